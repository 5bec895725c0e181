#include "widgets/IconButton.h"

#include <QPainter>
#include <QStyleOption>

IconButton::IconButton(const QString& iconPath, QWidget* parent)
    : QPushButton(parent)
{
    setIconPath(iconPath);
}

void IconButton::setIconPath(const QString& path)
{
    if (path == icon.path())
        return;
    icon = SvgIcon(path);
    // Measured when a layout first asks: reading the icon costs a parse of its SVG, and many
    // buttons are made in toolbars and popups that are not shown yet.
    naturalSizeKnown = false;
    updateGeometry();
    update();
}

void IconButton::setIconColor(int index, const QColor& color)
{
    icon.setColor(index, color);
    update();
}

void IconButton::setSquare(bool value)
{
    square = value;
    updateGeometry();
}

QSize IconButton::sizeHint() const
{
    if (!naturalSizeKnown) {
        naturalIconSize = icon.size(palette().color(QPalette::Text));
        naturalSizeKnown = true;
    }
    QSize size = naturalIconSize;
    size.setWidth(std::max(std::min(maximumWidth(), size.width()), minimumWidth()));
    size.setHeight(std::max(std::min(maximumHeight(), size.height()), minimumHeight()));
    if (square) {
        const int side = std::min(size.width(), size.height());
        size = QSize(side, side);
    }
    return size;
}

void IconButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QStyleOption option;
    option.initFrom(this);
    QColor color = option.palette.color(QPalette::Text);
    const bool enabled = option.state & QStyle::State_Enabled;
    if (option.state & QStyle::State_MouseOver) {
        if (enabled)
            color = hover;
    } else if ((isChecked() || (option.state & QStyle::State_HasFocus)) && enabled) {
        color = hover;
    }
    // An unset hover colour leaves the icon in the text colour.
    if (!color.isValid())
        color = option.palette.color(QPalette::Text);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    icon.paint(&painter, color, QRectF(0, 0, width(), height()), padding, square);
}

void IconButton::showEvent(QShowEvent* event)
{
    setAttribute(Qt::WA_UnderMouse, false);
    QPushButton::showEvent(event);
}

#include "moc_IconButton.cpp"
