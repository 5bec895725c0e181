#pragma once

#include "widgets/ItemViewDelegate.h"
#include "widgets/SvgIcon.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>

#include <optional>

class RecentFilesListView;
class RecentFilesWidget;

// Paints the recent scene cards: the thumbnail read from the scene file (a placeholder when it has
// none), the name, how long ago the file changed and the pin button. Thumbnails are read on the
// first paint of a card and kept until the panel hides, so that every showing reads them afresh.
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

    RecentFilesDelegate(RecentFilesWidget* panel, RecentFilesListView* view);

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

    void clearThumbnails()
    {
        thumbnails.reset();
        reads = 0;
    }
    // How many thumbnails were read since the last clear, for tests and diagnostics.
    int thumbnailReads() const { return reads; }

private:
    QRect innerRect(const QRect& card) const;
    QPointF pinCentre(const QRect& card) const;
    QImage thumbnail(const QString& path) const;
    const QImage& placeholder() const;

    RecentFilesWidget* panel = nullptr;
    RecentFilesListView* view = nullptr;
    mutable QImage placeholderImage;
    mutable QColor placeholderColor;
    mutable std::optional<QHash<QString, QImage>> thumbnails;
    mutable int reads = 0;
    mutable SvgIcon pinIcon;
    mutable SvgIcon pinOffIcon;
};
