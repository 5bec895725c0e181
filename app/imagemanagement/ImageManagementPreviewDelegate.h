#pragma once

#include "widgets/ItemViewDelegate.h"
#include "widgets/SvgIcon.h"

#include <QColor>
#include <optional>

// Paints the rows of the image management preview: a change row as its old value (greyed,
// elided), an arrow and its new value; an image row whose data will be re-encoded with a warning
// icon at its right end. Image names are painted as the kit paints text.
class ImageManagementPreviewDelegate : public ItemViewDelegate
{
    Q_OBJECT

public:
    // Data roles of the preview's model, after the kit delegate's own.
    static constexpr int OldValueRole = Qt::UserRole + 6;
    static constexpr int NewValueRole = Qt::UserRole + 7;
    static constexpr int WarningRole = Qt::UserRole + 8;
    static constexpr int ImageIdRole = Qt::UserRole + 9;

    // Widths of a change row, in pixels: the old value at most, where the arrow starts, the arrow,
    // and where the new value starts.
    static constexpr int OldValueWidth = 100;
    static constexpr int ArrowOffset = 112;
    static constexpr int ArrowWidth = 20;
    static constexpr int NewValueOffset = 144;
    // The warning icon at the right end of an image row and the gap before it.
    static constexpr int WarningIconWidth = 20;
    static constexpr int WarningGap = 12;

    explicit ImageManagementPreviewDelegate(QObject* parent);
    ~ImageManagementPreviewDelegate() override;

    QColor oldValueColor() const { return oldColor; }
    void setOldValueColor(const QColor& color) { oldColor = color; }
    QColor warningColor() const { return warnColor; }
    void setWarningColor(const QColor& color) { warnColor = color; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paintTextCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                       Qt::Alignment alignment) const override;

private:
    QColor oldColor;
    QColor warnColor;
    // Loaded at their first paint.
    mutable std::optional<SvgIcon> arrowIcon;
    mutable std::optional<SvgIcon> warningIcon;
};
