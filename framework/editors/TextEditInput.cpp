#include "editors/TextEditInput.h"

#include "editors/TextEdit.h"
#include "editors/TextEditControl.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPaintEvent>
#include <QScrollBar>

TextEditInput::TextEditInput(QWidget* parent)
    : QTextEdit(parent)
{
}

void TextEditInput::setOwner(TextEdit* editor, TextEditControl* textControl)
{
    owner = editor;
    control = textControl;
}

QPointF TextEditInput::scrollOffset() const
{
    const QScrollBar* horizontal = horizontalScrollBar();
    const int x = isRightToLeft() ? horizontal->maximum() - horizontal->value() : horizontal->value();
    return QPointF(x, verticalScrollBar()->value());
}

void TextEditInput::updateLinkCursor(Qt::KeyboardModifiers modifiers, QPoint position)
{
    QWidget* area = viewport();
    if (modifiers.testFlag(Qt::ControlModifier) && !anchorAt(position).isEmpty()) {
        const Qt::CursorShape shape = area->cursor().shape();
        if (shape != Qt::PointingHandCursor)
            savedCursorShape = shape;
        area->setCursor(Qt::PointingHandCursor);
        return;
    }
    if (savedCursorShape != Qt::CustomCursor && savedCursorShape != area->cursor().shape()) {
        area->setCursor(Qt::CursorShape(savedCursorShape));
        savedCursorShape = Qt::CustomCursor;
    }
}

void TextEditInput::keyPressEvent(QKeyEvent* event)
{
    updateLinkCursor(event->modifiers(), viewport()->mapFromGlobal(QCursor::pos()));
    if (control)
        control->processEvent(event, scrollOffset(), viewport());
    else
        QTextEdit::keyPressEvent(event);
}

void TextEditInput::keyReleaseEvent(QKeyEvent* event)
{
    updateLinkCursor(event->modifiers(), viewport()->mapFromGlobal(QCursor::pos()));
    QTextEdit::keyReleaseEvent(event);
}

void TextEditInput::mouseMoveEvent(QMouseEvent* event)
{
    updateLinkCursor(event->modifiers(), event->position().toPoint());
    QTextEdit::mouseMoveEvent(event);
}

void TextEditInput::mousePressEvent(QMouseEvent* event)
{
    pressPosition = event->position().toPoint();
    const QString anchor = event->button() == Qt::LeftButton ? anchorAt(pressPosition) : QString();
    pressedAnchor = anchor;
    QTextEdit::mousePressEvent(event);
}

void TextEditInput::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && owner) {
        const QPoint position = event->position().toPoint();
        const QPoint moved = position - pressPosition;
        const QString anchor = anchorAt(position);
        if (moved.manhattanLength() <= 10 && !anchor.isEmpty() && anchor == pressedAnchor) {
            // The owner may close its window on a click, taking the input with it.
            const QPointer<TextEditInput> alive(this);
            Q_EMIT owner->linkClicked(anchor);
            if (!alive)
                return;
        }
    }
    QTextEdit::mouseReleaseEvent(event);
}

void TextEditInput::paintEvent(QPaintEvent* event)
{
    if (!control) {
        QTextEdit::paintEvent(event);
        return;
    }
    QPainter painter(viewport());
    const QPointF offset = scrollOffset();
    painter.translate(-offset);
    // Without a widget, so that the control's palette, which previews selection colours, applies.
    control->drawContents(&painter, QRectF(event->rect()).translated(offset));
}
