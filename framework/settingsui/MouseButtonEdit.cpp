#include "settingsui/MouseButtonEdit.h"

#include "actions/ActionBinding.h"

#include <QMouseEvent>

MouseButtonEdit::MouseButtonEdit(Qt::MouseButtons initial, QWidget* parent)
    : LineEdit(HasClearButton, parent)
{
    setFocusPolicy(Qt::NoFocus);
    // The right button is a button to capture, not the text menu.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    if (initial != Qt::NoButton)
        setButtons(initial);
}

MouseButtonEdit::~MouseButtonEdit() = default;

void MouseButtonEdit::setButtons(Qt::MouseButtons newButtons)
{
    if (newButtons == held)
        return;
    held = newButtons;
    setText(mouseButtonsText(held));
    setCursorPosition(0);
}

void MouseButtonEdit::clearValue()
{
    if (held != Qt::NoButton) {
        held = Qt::NoButton;
        setText(QString());
        setCursorPosition(0);
    }
    Q_EMIT buttonsChanged(held);
}

void MouseButtonEdit::endCapture()
{
    if (QWidget* owner = parentWidget())
        owner->setFocus(Qt::OtherFocusReason);
    Q_EMIT buttonsChanged(held);
}

void MouseButtonEdit::mousePressEvent(QMouseEvent* event)
{
    setButtons(event->buttons());
}

// The second click of a quick pair arrives as a double click; it is a press like any other.
void MouseButtonEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    setButtons(event->buttons());
}

void MouseButtonEdit::mouseReleaseEvent(QMouseEvent*)
{
    endCapture();
}

void MouseButtonEdit::mouseMoveEvent(QMouseEvent*) {}

void MouseButtonEdit::keyPressEvent(QKeyEvent*) {}

void MouseButtonEdit::keyReleaseEvent(QKeyEvent*) {}

#include "moc_MouseButtonEdit.cpp"
