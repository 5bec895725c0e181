/*
 * Draws the parent field's panel behind the button, then lets the base class paint the button over
 * it.
 */
#include "widgets/ClearButton.h"

#include <QPainter>
#include <QStyleOptionFrame>

ClearButton::~ClearButton() = default;

void ClearButton::paintEvent(QPaintEvent* event)
{
    if (QWidget* field = parentWidget()) {
        QPainter painter(this);
        QStyleOptionFrame option;
        option.initFrom(this);
        option.palette = field->palette();
        painter.setClipRect(option.rect);
        // The clip is already set, so moving the left edge 10 pixels outside it keeps the panel's
        // left border from showing.
        option.rect.adjust(-10, 0, 0, 0);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, field);
    }
    IconButton::paintEvent(event);
}
