#pragma once

#include "images/BaseLoader.h"
#include "images/ResourceHandle.h"

#include <QList>
#include <QSize>
#include <QString>

class FileLayer;
class GraphicsImageItem;
class SceneSerializer;

// Carries out a batch of changes to stored images on the loader thread: re-encoding in another
// format or size (optionally from an item's cropped picture), writing the bytes to a file and
// linking the image to it, or embedding a linked image again. Each result is cached as a new or
// refreshed image, and the items that show it are told of their new handle.
class ImageModifier : public BaseLoader
{
    Q_OBJECT

public:
    // One request.
    struct ImageModifyData
    {
        qint64 imageId = -1;
        // The items that show the image.
        QList<GraphicsImageItem*> items;
        // Target format of a re-encode; empty keeps the bytes.
        QString format;
        // Target pixel size; invalid keeps the size.
        QSize size { -1, -1 };
        // File to write the bytes to, which then becomes the image's source; empty writes none.
        QString path;
        // 1: the result is linked; 0: embedded.
        qint32 linked = 0;
        // Re-encode the first item's picture as it shows (with its crop) instead of the stored one,
        // so that the cropped-away pixels are dropped.
        bool useRendered = false;
    };

    // Values of itemModified's option.
    enum ModifyOption : int {
        RenderedCrop = 1,
        StoredImage = 2,
    };

    explicit ImageModifier(SceneSerializer& serializer);

    // Loader thread: the whole batch, in order (a new job when none is given).
    void modify(QList<ImageModifyData> requests, LoadJob* loadJob);
    // The file-system layer of the safe saves (not owned); for tests that make single steps fail.
    void setFileLayer(FileLayer* layer) { m_fileLayer = layer; }

Q_SIGNALS:
    // option 1: the item's cropped picture was used, so the crop is now part of the image.
    void itemModified(GraphicsImageItem* item, ResourceHandle imageHandle, int option, LoadJob* loadJob);
    // A picture's file was written, but the system could not confirm that it reached the disk.
    void saveWarning(const QString& warning, LoadJob* loadJob);

private:
    // False when the batch must stop (a locked image or database).
    bool modifyOne(ImageModifyData& request, LoadJob* loadJob);

    SceneSerializer& serializer;
    FileLayer* m_fileLayer = nullptr;
};
