/*
 * Draws the rows of the relink window on top of the general item delegate. Column 0 gets an icon
 * centred over the cell and a tooltip, both chosen by the row's status role; column 1 is shifted
 * right by the row's depth role, in painting and in the size hint alike. The icons are built by
 * the colour setters, so a status has nothing to draw until its colour has been set.
 */
#include "imagemanagement/RelinkTableDelegate.h"

#include "core/TrString.h"
#include "imagemanagement/RelinkDialog.h"
#include "widgets/SvgIcon.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QStyle>
#include <QSvgRenderer>

namespace {

constexpr int cellDepthIndent = 20;
constexpr int statusIconSide = 13;

// A renderer of the icon in the colour; the icons are drawn with strokes, so both paints change.
void loadStatusIcon(QSvgRenderer*& renderer, QObject* parent, const QString& path, const QColor& color)
{
    // Created once and reloaded on later colour changes, so a pointer that statusIcon() returned
    // earlier stays valid and shows the new colour. The parent owns it.
    if (!renderer)
        renderer = new QSvgRenderer(parent);
    QFile file(path);
    QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    text = rewriteSvgColor(text, QStringLiteral("fill"), color, 2, {});
    text = rewriteSvgColor(text, QStringLiteral("stroke"), color, 2, {});
    // An unreadable resource leaves an empty document, which draws nothing.
    renderer->load(text.toUtf8());
}

} // namespace

RelinkTableDelegate::RelinkTableDelegate(QObject* parent)
    : ItemViewDelegate(parent, { Empty, TextLeft, Button })
{
}

RelinkTableDelegate::~RelinkTableDelegate() = default;

void RelinkTableDelegate::setFailColor(const QColor& color)
{
    fail = color;
    loadStatusIcon(failIcon, this, QStringLiteral(":/icons/failed.svg"), color);
}

void RelinkTableDelegate::setNotFoundColor(const QColor& color)
{
    notFound = color;
    loadStatusIcon(notFoundIcon, this, QStringLiteral(":/icons/notfound.svg"), color);
}

void RelinkTableDelegate::setRelinkedColor(const QColor& color)
{
    relinked = color;
    loadStatusIcon(relinkedIcon, this, QStringLiteral(":/icons/success.svg"), color);
}

QSvgRenderer* RelinkTableDelegate::statusIcon(int status) const
{
    switch (status) {
    case RelinkDialog::StatusRelinked:
        return relinkedIcon;
    // A row still being relinked shares the not-found icon; only its tooltip tells the two apart.
    case RelinkDialog::StatusRelinking:
    case RelinkDialog::StatusNotFound:
        return notFoundIcon;
    case RelinkDialog::StatusFailed:
        return failIcon;
    default:
        return nullptr;
    }
}

void RelinkTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    if (index.column() == 1) {
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        // The panel is drawn first over the full cell, one pixel wider on both sides, because the
        // base class then paints from the indent on and would leave the strip to its left without
        // background or selection.
        QStyleOptionViewItem panel = option;
        panel.rect = option.rect.adjusted(-1, 0, 1, 0);
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, widget);
        // At depth 2 the content starts 40 pixels further right. A missing depth reads as 0, and
        // qMax keeps a negative one from moving the content left out of its cell.
        cell.rect.setLeft(cell.rect.left() + cellDepthIndent * qMax(0, index.data(RelinkDialog::DepthRole).toInt()));
    }
    ItemViewDelegate::paint(painter, cell, index);
    if (index.column() != 0)
        return;
    QSvgRenderer* icon = statusIcon(index.data(RelinkDialog::StatusRole).toInt());
    if (!icon || !icon->isValid())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    QRectF square(0, 0, statusIconSide, statusIconSide);
    // Centred in floating point: in a 30 by 20 cell at the origin the icon's corner falls on (8.5,
    // 3.5).
    square.moveCenter(QRectF(option.rect).center());
    icon->render(painter, square);
    painter->restore();
}

QSize RelinkTableDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = ItemViewDelegate::sizeHint(option, index);
    // Must grow by the same indent that paint() takes away, or deep rows would have too little
    // room for their text: depth 3 adds 60 pixels.
    if (index.column() == 1)
        size.rwidth() += cellDepthIndent * qMax(0, index.data(RelinkDialog::DepthRole).toInt());
    return size;
}

QString RelinkTableDelegate::toolTip(const QModelIndex& index, const QPoint& pos)
{
    if (index.column() != 0)
        return ItemViewDelegate::toolTip(index, pos);
    switch (index.data(RelinkDialog::StatusRole).toInt()) {
    case RelinkDialog::StatusRelinking:
        return TrString("RelinkTableDelegate", "Re-linking...").translate();
    case RelinkDialog::StatusRelinked:
        return TrString("RelinkTableDelegate", "Successfully re-linked!").translate();
    case RelinkDialog::StatusNotFound:
        return TrString("RelinkTableDelegate", "Could not find image on disk.").translate();
    case RelinkDialog::StatusFailed:
        // The reason comes from the model's own tooltip role for this cell.
        return TrString("RelinkTableDelegate", "Failed to open file: %0")
            .arg(index.data(Qt::ToolTipRole).toString())
            .translate();
    default:
        return QString();
    }
}

#include "moc_RelinkTableDelegate.cpp"
