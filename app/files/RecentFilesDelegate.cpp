/*
 * Lays out the recent scene cards, paints them and fills in their thumbnails without blocking the
 * GUI thread. The grid is worked out afresh from the view's room and row count at each use, and
 * sizing, painting and pin hit-testing all build on it, so their arithmetic has to agree. Painting
 * asks for a thumbnail, which may queue a read; the result comes back through the application's
 * event queue, is matched by request number, stored and followed by a repaint. Reader threads work
 * on copies and the shared gone flag and never touch the cache.
 */
#include "files/RecentFilesDelegate.h"

#include "core/RegularFileReader.h"
#include "files/RecentFilesListView.h"
#include "files/RecentFilesWidget.h"
#include "storage/SceneThumbnail.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSvgRenderer>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <climits>

RecentFilesDelegate::RecentFilesDelegate(RecentFilesWidget* panel, RecentFilesListView* view)
    : ItemViewDelegate(view, {ItemViewDelegate::TextLeft})
    , panel(panel)
    , view(view)
    , pinIcon(QStringLiteral(":/yf/icons/pin.svg"))
    , pinOffIcon(QStringLiteral(":/yf/icons/pin_off.svg"))
{
}

RecentFilesDelegate::~RecentFilesDelegate()
{
    // Queued and running reads hold their own reference to this flag, so they can still poll it
    // after the delegate is freed. The destructor does not wait for them.
    gone->store(true);
}

QThreadPool& RecentFilesDelegate::thumbnailReaders()
{
    // Made on the GUI thread, which alone paints, and gone with the application.
    static QPointer<QThreadPool> readers;
    // The pointer clears itself when the application object deletes the pool, so a later
    // application object in the same process gets a new pool, not a dangling pointer.
    if (!readers) {
        readers = new QThreadPool(QCoreApplication::instance());
        readers->setObjectName(QStringLiteral("Thumbnail readers"));
        readers->setMaxThreadCount(2);
        readers->setThreadPriority(QThread::LowestPriority);
    }
    return *readers;
}

RecentFilesDelegate::Grid RecentFilesDelegate::grid() const
{
    const QSize available = view->availableSize();
    const int spacing = panel->spacing();
    Grid grid;
    grid.availableWidth = available.width();
    // At most 130 pixels, less in a narrow or low view (48 pixels of the height are held back),
    // but never under 60, even where that overflows the room.
    grid.thumbnailSide = std::max(60, std::min(available.height() - 48, std::min(available.width(), 130)));
    const int step = grid.thumbnailSide + spacing / 2;
    // The two outer columns need a side and half a gap each, every further one a side and a whole
    // gap. With 600 pixels, a side of 130 and a spacing of 10, step is 135 and (600 - 270) / 140 +
    // 2 gives 4 columns.
    if (available.width() > 2 * step)
        grid.columns = (available.width() - 2 * step) / (spacing + grid.thumbnailSide) + 2;
    else
        grid.columns = std::max(1, step > 0 ? available.width() / step : 1);
    const int cards = view->model() ? view->model()->rowCount() : 0;
    // Fewer cards than columns narrow the grid to the cards. An empty or absent model still gives
    // one column, as sizeHint and cardRect divide by this number.
    grid.columns = std::max(1, std::min(grid.columns, cards));
    return grid;
}

QSize RecentFilesDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const Grid g = grid();
    const int n = g.columns;
    const double spacing = panel->spacing();
    const double rowWidth =
        qMin(double(g.availableWidth), double(n) * g.thumbnailSide + double(n - 1) * spacing);
    // Items include their share of the gaps, so widths differ by column. In the example of 4
    // columns in 600 pixels rowWidth is 550: the first item gets 137.5 - 5 + 2.5 = 135, the others
    // 140, and cardRect trims each to a card of 130.
    double width = rowWidth / n;
    const double height = (rowWidth - (n - 1) * spacing) / n + panel->padding() + 38;
    const int column = index.row() % n;
    if (column == 0)
        width -= spacing / 2;
    // The last item keeps its right half gap only if the view has room for it: at 555 pixels, less
    // than 550 + 10, it shrinks to 135.
    if (column == n - 1 && g.availableWidth < rowWidth + spacing)
        width -= spacing / 2;
    width += spacing / n;
    return QSize(qRound(width), qRound(height));
}

QRect RecentFilesDelegate::cardRect(const QRect& itemRect, int row) const
{
    const Grid g = grid();
    const int n = g.columns;
    const int spacing = panel->spacing();
    QRect card = itemRect;
    const int column = row % n;
    if (column != 0)
        card.setLeft(card.left() + spacing / 2);
    // Has to be the same case as in sizeHint: a last item that was sized without a right half gap
    // must not be trimmed on that side, or its card would be narrower than the others.
    if (!(column == n - 1 && g.availableWidth < n * (spacing + g.thumbnailSide)))
        card.setRight(card.right() - spacing / 2);
    return card;
}

QRect RecentFilesDelegate::innerRect(const QRect& card) const
{
    const int padding = panel->padding();
    return card.adjusted(padding, padding, -padding, -padding);
}

QPointF RecentFilesDelegate::pinCentre(const QRect& card) const
{
    const QRectF inner(innerRect(card));
    return QPointF(inner.right() - panel->cornerRadius(), inner.top() + panel->cornerRadius());
}

bool RecentFilesDelegate::isOnPinButton(const QRect& itemRect, int row, const QPoint& position) const
{
    const QPointF centre = pinCentre(cardRect(itemRect, row));
    return QLineF(centre, QPointF(position)).length() <= panel->pinButtonSize() / 2.0;
}

QString RecentFilesDelegate::ageText(qint64 milliseconds)
{
    // The counts go in as plain variables: the translation tools stop reading at a division inside
    // the call.
    const qint64 age = qMax(qint64(0), milliseconds);
    const int seconds = int(age / 1000);
    const int minutes = int(age / 60000);
    const int hours = int(age / 3600000);
    const int days = int(qMin(age / 86400000, qint64(INT_MAX)));
    // Tested on the 64-bit age, as the count of seconds stops fitting an int after some 68 years.
    // 59999 ms reads as 59 seconds, 90000 ms as 1 minute.
    if (age < 60000)
        return QCoreApplication::translate("QObject", "Edited %n second(s) ago", nullptr, seconds);
    if (minutes < 60)
        return QCoreApplication::translate("QObject", "Edited %n minute(s) ago", nullptr, minutes);
    if (hours < 24)
        return QCoreApplication::translate("QObject", "Edited %n hour(s) ago", nullptr, hours);
    return QCoreApplication::translate("QObject", "Edited %n day(s) ago", nullptr, days);
}

RecentFilesDelegate::FileState RecentFilesDelegate::fileState(const QString& path)
{
    const QFileInfo info(path);
    // A missing path or a folder gives the default state with size -1, which differs from that of
    // any existing file, so a file that vanishes or returns counts as changed.
    if (!info.isFile())
        return {};
    return { info.lastModified(), info.metadataChangeTime(), info.size() };
}

void RecentFilesDelegate::forgetThumbnailChecks()
{
    // Images, states and request numbers stay: the next paint looks at the file again but reads it
    // only if its state differs.
    for (Thumbnail& entry : thumbnails)
        entry.checked = false;
}

QImage RecentFilesDelegate::thumbnail(const QString& path) const
{
    Thumbnail& entry = thumbnails[path];
    if (entry.checked)
        return entry.image;
    entry.checked = true;
    const FileState state = fileState(path);
    // Request 0 means never read. Without that test a missing file would match the default state
    // of a new entry and pass for already read. A read that failed is not repeated either until
    // the file changes.
    if (entry.request != 0 && state == entry.state)
        return entry.image;
    entry.state = state;
    entry.request = ++requests;
    ++reads;
    // The file may be anything a stranger made: the painting thread never waits for it, and its
    // reader gives up at the time limit or when the panel goes. Only a regular file is read, as
    // opening a pipe or a device would wait for a writer.
    const quint64 request = entry.request;
    const ThumbnailReader reader = thumbnailReader ? thumbnailReader : ThumbnailReader(&readSceneThumbnail);
    const QPointer<const RecentFilesDelegate> self(this);
    thumbnailReaders().start([self, path, request, reader, gone = gone]() {
        // The time limit starts when a reader thread takes the job, so waiting in the queue behind
        // slow files does not use it up.
        const QDeadlineTimer deadline(readTimeLimitMs);
        const std::function<bool()> stop = [&deadline, &gone] { return gone->load() || deadline.hasExpired(); };
        // The stop check comes first, so jobs still queued when the delegate goes end without
        // touching the file. A null image is reported too and leads to the placeholder.
        const QImage image = !stop() && RegularFileReader::isRegularFile(path) ? reader(path, stop) : QImage();
        // The delegate may be gone by then: it is looked for on its own thread only.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, path, request, image]() {
                if (self)
                    self->takeThumbnail(path, request, image);
            },
            Qt::QueuedConnection);
    });
    // Until the new read reports, a changed file keeps showing its previous image, and a new entry
    // a null one.
    return entry.image;
}

void RecentFilesDelegate::takeThumbnail(const QString& path, quint64 request, const QImage& image) const
{
    const auto found = thumbnails.find(path);
    // A newer read for the same path has raised the entry's number, so a late result of an older
    // one cannot overwrite it.
    if (found == thumbnails.end() || found->request != request)
        return;
    found->image = image;
    view->viewport()->update();
}

const QImage& RecentFilesDelegate::placeholder() const
{
    const QColor color = panel->thumbColor();
    // Redrawn only when the panel's colour changes. The 48 pixel icon sits centred in the 128
    // pixel square: (128 - 48) / 2 = 40.
    if (placeholderImage.isNull() || placeholderColor != color) {
        placeholderImage = QImage(128, 128, QImage::Format_ARGB32_Premultiplied);
        placeholderImage.fill(color.isValid() ? color : QColor(Qt::transparent));
        QPainter painter(&placeholderImage);
        painter.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer icon(QStringLiteral(":/icons/brimlow.svg"));
        icon.render(&painter, QRectF(40, 40, 48, 48));
        placeholderColor = color;
    }
    return placeholderImage;
}

void RecentFilesDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.isValid())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);

    const int row = index.row();
    const QRect card = cardRect(option.rect, row);
    const QRect inner = innerRect(card);
    const QRectF thumbnailSquare(inner.left(), inner.top(), inner.width(), inner.width());
    const int radius = panel->cornerRadius();
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    const bool pinned = index.data(RecentFilesWidget::PinnedRole).toBool();

    if (hovered && panel->hoverColor().isValid()) {
        QPainterPath cardPath;
        cardPath.addRoundedRect(QRectF(card), radius, radius);
        painter->fillPath(cardPath, panel->hoverColor());
    }

    QPainterPath thumbnailPath;
    thumbnailPath.addRoundedRect(thumbnailSquare, radius, radius);
    painter->setClipPath(thumbnailPath);
    const QImage image = thumbnail(index.data(RecentFilesWidget::PathRole).toString());
    painter->drawImage(thumbnailSquare, image.isNull() ? placeholder() : image);

    // Replaces the rounded thumbnail clip, which would otherwise cut away the text below it.
    painter->setClipRect(option.rect);
    const QColor textColor = option.palette.color(QPalette::Text);
    painter->setPen(textColor);
    QFont nameFont = option.font;
    nameFont.setWeight(QFont::Bold);
    nameFont.setPixelSize(13);
    const QFontMetrics nameMetrics(nameFont);
    const QPointF nameBaseline(inner.left(), thumbnailSquare.bottom() + panel->padding() + 16);
    painter->setFont(nameFont);
    painter->drawText(nameBaseline,
                      nameMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, inner.width()));

    QFont ageFont = option.font;
    ageFont.setWeight(QFont::Normal);
    ageFont.setPixelSize(9);
    // Taken at paint time, so the text moves on only when the card is repainted. The role has to
    // hold milliseconds since the epoch.
    const qint64 age =
        QDateTime::currentMSecsSinceEpoch() - index.data(RecentFilesWidget::ModifiedRole).toLongLong();
    painter->setFont(ageFont);
    painter->drawText(nameBaseline + QPointF(0, nameMetrics.height()),
                      QFontMetrics(ageFont).elidedText(ageText(age), Qt::ElideRight, inner.width()));

    const double pinSize = panel->pinButtonSize();
    const QPointF centre = pinCentre(card);
    const QRectF pinRect(centre.x() - pinSize / 2, centre.y() - pinSize / 2, pinSize, pinSize);
    painter->setPen(Qt::NoPen);
    // Under the mouse the icon shows what a click would do, so a pinned card gets the unpin icon.
    // Elsewhere it shows the state, and an unpinned card has no button.
    if (hovered) {
        // The hover state covers the whole card, so the button's highlight needs the cursor
        // itself, in the viewport coordinates that the item rectangles use.
        const QPoint cursor = view->viewport()->mapFromGlobal(QCursor::pos());
        const bool onPin = QLineF(centre, QPointF(cursor)).length() <= pinSize / 2;
        const QColor fill = onPin ? panel->pinColor() : panel->pinBackgroundColor();
        if (fill.isValid()) {
            painter->setBrush(fill);
            painter->drawEllipse(pinRect);
        }
        (pinned ? pinOffIcon : pinIcon).paint(painter, textColor, pinRect, 3, true);
    } else if (pinned) {
        if (panel->pinBackgroundColor().isValid()) {
            painter->setBrush(panel->pinBackgroundColor());
            painter->drawEllipse(pinRect);
        }
        pinIcon.paint(painter, panel->pinHoverColor(), pinRect, 3, true);
    }
    painter->restore();
}

QString RecentFilesDelegate::toolTip(const QModelIndex& index, const QPoint& position)
{
    if (!index.isValid())
        return ItemViewDelegate::toolTip(index, position);
    const QRect itemRect = view->visualRect(index);
    if (isOnPinButton(itemRect, index.row(), position)) {
        return index.data(RecentFilesWidget::PinnedRole).toBool() ? QCoreApplication::translate("QObject", "Unpin")
                                                                  : QCoreApplication::translate("QObject", "Pin");
    }
    // Covers the text at the foot of the item: with bottom at 199, y = 150 gets this tip and y =
    // 149 the base class's. Both strings go into one arg call, so a %2 within a file name is not
    // taken for a placeholder.
    if (itemRect.bottom() - position.y() < 50) {
        // Names and paths come from the file system: shown as text, never as markup.
        return QStringLiteral("<b>%1</b><br><br><small>%2</small>")
            .arg(index.data(Qt::DisplayRole).toString().toHtmlEscaped(),
                 index.data(RecentFilesWidget::PathRole).toString().toHtmlEscaped());
    }
    return ItemViewDelegate::toolTip(index, position);
}
