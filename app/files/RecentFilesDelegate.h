#pragma once

#include "widgets/ItemViewDelegate.h"
#include "widgets/SvgIcon.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QThreadPool;
class RecentFilesListView;
class RecentFilesWidget;

// Paints the recent scene cards: the thumbnail read from the scene file (a placeholder when it has
// none, cannot be read in time, or until it is read), the name, how long ago the file changed and
// the pin button. A scene file is someone else's: its thumbnail is read on a thread of the
// thumbnail readers, once for each state of the file, and given up after readTimeLimitMs. The
// first paint of a card starts the read; while the panel shows, a card keeps what was read, and at
// the next showing a file that changed meanwhile is read again.
class RecentFilesDelegate : public ItemViewDelegate
{
public:
    // The card grid for the room the view offers.
    struct Grid
    {
        int thumbnailSide = 0;
        int columns = 1;
        int availableWidth = 0;
    };

    // How long one thumbnail is read at most; a read of our own thumbnails takes milliseconds.
    static constexpr int readTimeLimitMs = 5000;

    RecentFilesDelegate(RecentFilesWidget* panel, RecentFilesListView* view);
    // Reads still under way stop at once.
    ~RecentFilesDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QString toolTip(const QModelIndex& index, const QPoint& position) override;

    Grid grid() const;
    // The part of the item's rectangle the card takes; the rest is the gap between cards.
    QRect cardRect(const QRect& itemRect, int row) const;
    bool isOnPinButton(const QRect& itemRect, int row, const QPoint& position) const;

    // "Edited ... ago" for a file changed that many milliseconds ago; a time in the future reads
    // as just now.
    static QString ageText(qint64 milliseconds);

    // The panel hides: at the next showing each file is looked at again for a change.
    void forgetThumbnailChecks();
    // How many thumbnail reads were started, for tests and diagnostics.
    int thumbnailReads() const { return reads; }

    // What reads a scene file's thumbnail on a reader thread, giving up once the stop check says
    // so; readSceneThumbnail unless a test replaces it.
    using ThumbnailReader = std::function<QImage(const QString& path, const std::function<bool()>& stop)>;
    void setThumbnailReader(ThumbnailReader reader) { thumbnailReader = std::move(reader); }
    // The threads that read the thumbnails of every panel: their own, so that files which take
    // them the whole time limit hold up no other work, and no paint waits for a pool they fill
    // (Qt draws large pictures with the help of its global pool).
    static QThreadPool& thumbnailReaders();

private:
    QRect innerRect(const QRect& card) const;
    QPointF pinCentre(const QRect& card) const;
    QImage thumbnail(const QString& path) const;
    const QImage& placeholder() const;

    RecentFilesWidget* panel = nullptr;
    RecentFilesListView* view = nullptr;
    mutable QImage placeholderImage;
    mutable QColor placeholderColor;
    // What a file's thumbnail came from: a changed file differs in one of these.
    struct FileState
    {
        QDateTime modified;
        QDateTime metadataChanged;
        qint64 size = -1;
        bool operator==(const FileState&) const = default;
    };
    struct Thumbnail
    {
        QImage image;
        FileState state;
        // The read whose result is awaited; results of older ones are dropped.
        quint64 request = 0;
        // Whether the file was looked at since the panel last showed.
        bool checked = false;
    };
    static FileState fileState(const QString& path);
    void takeThumbnail(const QString& path, quint64 request, const QImage& image) const;

    // Set when the delegate goes, for the reads it started.
    std::shared_ptr<std::atomic<bool>> gone = std::make_shared<std::atomic<bool>>(false);
    mutable QHash<QString, Thumbnail> thumbnails;
    mutable quint64 requests = 0;
    mutable int reads = 0;
    ThumbnailReader thumbnailReader;
    mutable SvgIcon pinIcon;
    mutable SvgIcon pinOffIcon;
};
