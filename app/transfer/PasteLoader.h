#pragma once

#include "images/BaseLoader.h"
#include "images/ResourceHandle.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QReadWriteLock>
#include <QString>
#include <QThreadPool>

#include <memory>

class GraphicsImageItem;
class GraphicsItem;
class ImageRowWriter;
class ItemStreamLoader;
class LocalCommandHandler;
class LocalServer;
class SceneSerializer;
class ToastHandler;

// Turns the program's own clipboard data back into items, on the loader thread. The clipboard
// carries the items in the item stream, not their pictures: a paste in the copying instance takes
// the copied handles it kept, a paste in another instance asks the copying one for the pictures
// over the local server, one image per message. The same loader serves those requests for the
// items copied here.
class PasteLoader : public BaseLoader
{
    Q_OBJECT

public:
    PasteLoader(ItemStreamLoader& itemStreamLoader, LocalServer& localServer, SceneSerializer& serializer,
                ToastHandler& toastHandler);
    ~PasteLoader() override;

    // Loader thread: the clipboard bytes and the paste position in scene coordinates; a new job
    // when none is given.
    void paste(QByteArray data, QPointF position, LoadJob* job);
    // Any thread: the image handles of the image items of the copy just made, by item id.
    void setCopiedImages(QMap<qint64, ResourceHandle> images);
    // A copy of the handles kept now.
    QMap<qint64, ResourceHandle> copiedImageHandles() const;

    // Whether a key can name another instance's server: the form the local server gives its own.
    static bool isServerKey(const QString& key);

private:
    struct RemotePaste;
    struct ReadAhead;
    struct ServeState;

    // Records read at once for another instance. SQLite reads a large row a page at a time, about
    // a millisecond per megabyte: once the other side takes records in as fast as they come, a
    // single reader is what the exchange waits for. A third gains nothing more.
    static constexpr int readerThreads = 2;

    // showing, when given, receives the pasted image items by the image id they show.
    void performPaste(QList<GraphicsItem*> items, LoadJob* job,
                      QHash<qint64, QList<GraphicsImageItem*>>* showing = nullptr);
    bool prepareItem(GraphicsItem* item, int index);
    void finishPaste(LoadJob* job);
    // A notice of the code with the errors as its details; nothing when there are none.
    void queueErrorNotice(const Error::Code& code, const QList<Error>& errors);
    void discard(QList<GraphicsItem*>& items);

    void receiveHeader(const std::shared_ptr<RemotePaste>& state, const QByteArray& reply,
                       LocalCommandHandler* handler);
    void receiveImage(const std::shared_ptr<RemotePaste>& state, const QByteArray& reply,
                      LocalCommandHandler* handler);
    // Asks for further records, up to a few ahead of those received.
    void requestImages(const std::shared_ptr<RemotePaste>& state, LocalCommandHandler* handler);
    void endRemotePaste(const std::shared_ptr<RemotePaste>& state);
    // Ends the paste's job once every row of its pictures is written.
    void finishWhenWritten(const std::shared_ptr<RemotePaste>& state);
    // Takes the picture of a failed row from the items that show it.
    void applyRowOutcomes(const std::shared_ptr<RemotePaste>& state);

    void serveRequest(const QByteArray& data, LocalCommandHandler* handler);
    // Answers the requests received so far in order, as far as their records were read.
    void sendReady(const std::shared_ptr<ServeState>& state, LocalCommandHandler* handler);
    void endServing(const std::shared_ptr<ServeState>& state, LocalCommandHandler* handler);

    ItemStreamLoader& itemStreamLoader;
    LocalServer& localServer;
    SceneSerializer& serializer;
    ToastHandler& toastHandler;
    mutable QReadWriteLock lock { QReadWriteLock::Recursive };
    // Received pictures are decoded here and shown at once; their rows are written after.
    QThreadPool decoders;
    // The records of a copy are read here for another instance ahead of its requests.
    QThreadPool readers;
    // The reader threads have opened their connections to the scene database, or are about to.
    bool readerPrepared = false;
    std::unique_ptr<ImageRowWriter> rowWriter;
    QMap<qint64, ResourceHandle> copiedImages;
    QPointF pasteOffset;
    qint32 receivedCount = 0;
    qint32 expectedCount = 0;
    qint32 sentCount = 0;
};
