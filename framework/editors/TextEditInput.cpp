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
    updateViewportOpacity();
}

void TextEditInput::updateViewportOpacity()
{
    // A viewport that paints its own opaque background lets a scroll move the pixels already shown
    // and paint only the strip it uncovers, where a see-through one is painted whole, with all that
    // lies below it, on every scroll: the cursor walking a long text scrolls on each line. The Base
    // brush is what the style paints behind the text (a style sheet's background colour puts its
    // colour there, and no brush when the colour is see-through). Only a flat, opaque colour in
    // every state of the window can be filled in its place; anything else keeps the whole repaint.
    const QPalette& palette = viewport()->palette();
    bool opaque = true;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QBrush& brush = palette.brush(group, QPalette::Base);
        opaque = opaque && brush.style() == Qt::SolidPattern && brush.isOpaque();
    }
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

bool TextEditInput::viewportEvent(QEvent* event)
{
    // The viewport's own palette: a style or theme change reaches it after the input.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        updateViewportOpacity();
    return QTextEdit::viewportEvent(event);
}

void TextEditInput::insertFromMimeData(const QMimeData* source)
{
    QTextCursor cursor = textCursor();
    if (!TextEditControl::insertMarkupPastLimits(source, cursor)) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    setTextCursor(cursor);
    ensureCursorVisible();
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
    // Nothing is painted below an opaque viewport: its background is this painting's first part.
    if (viewport()->testAttribute(Qt::WA_OpaquePaintEvent))
        QPainter(viewport()).fillRect(event->rect(), viewport()->palette().brush(QPalette::Base));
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
