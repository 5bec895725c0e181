#include "settingsui/KeyEdit.h"

#include "actions/KeyFunctions.h"
#include "actions/ActionBinding.h"

#include <QKeyEvent>

namespace {
Qt::KeyboardModifiers modifierOfKey(int key)
{
    switch (key) {
    case Qt::Key_Shift: return Qt::ShiftModifier;
    case Qt::Key_Control: return Qt::ControlModifier;
    case Qt::Key_Meta: return Qt::MetaModifier;
    case Qt::Key_Alt: return Qt::AltModifier;
    default: return Qt::NoModifier;
    }
}
} // namespace

KeyEdit::KeyEdit(const QKeySequence& initial, QWidget* parent, bool modifierOnly)
    : LineEdit(HasClearButton, parent)
    , allowModifierOnly(modifierOnly)
{
    // A right click would otherwise open the text menu of a field whose text is not editable.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    if (!initial.isEmpty())
        display(initial);
}

KeyEdit::~KeyEdit() = default;

void KeyEdit::setKeySequence(const QKeySequence& newSequence)
{
    if (newSequence == sequence)
        return;
    display(newSequence);
    Q_EMIT keySequenceChanged(sequence);
}

void KeyEdit::clearValue()
{
    const bool held = !sequence.isEmpty();
    display(QKeySequence());
    if (held)
        Q_EMIT keySequenceChanged(sequence);
}

void KeyEdit::display(const QKeySequence& newSequence)
{
    sequence = newSequence;
    setText(keySequenceText(sequence));
    setCursorPosition(0);
}

void KeyEdit::endCapture()
{
    if (QWidget* owner = parentWidget())
        owner->setFocus(Qt::OtherFocusReason);
}

void KeyEdit::mousePressEvent(QMouseEvent*) {}

void KeyEdit::mouseMoveEvent(QMouseEvent*) {}

// Neither selects text nor pastes the selection (the middle button) into the field.
void KeyEdit::mouseReleaseEvent(QMouseEvent*) {}

void KeyEdit::mouseDoubleClickEvent(QMouseEvent*) {}

bool KeyEdit::focusNextPrevChild(bool)
{
    return false;
}

void KeyEdit::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    // Through the key layer, so that a shifted digit is captured as Shift with the digit, and
    // capture reads the same physical keys that the actions are matched against.
    const int key = qtKeyFromEvent(event);
    if (key == 0)
        return;
    if (isModifierKey(key)) {
        // X11 reports a modifier's press with the modifiers held before it; the key's own
        // modifier is added so that Ctrl alone reads Ctrl on every platform.
        if (allowModifierOnly)
            display(QKeySequence(QKeyCombination(modifiers | modifierOfKey(key), Qt::Key(0))));
        return;
    }
    const QKeySequence captured(QKeyCombination(modifiers, Qt::Key(key)));
    const bool changed = captured != sequence;
    display(captured);
    if (changed)
        Q_EMIT keySequenceChanged(sequence);
    endCapture();
}

void KeyEdit::keyReleaseEvent(QKeyEvent* event)
{
    // The release of the Tab press that brought the focus here.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return;
    if (!allowModifierOnly && isModifierKey(qtKeyFromEvent(event)))
        return;
    endCapture();
    Q_EMIT keySequenceChanged(sequence);
}

#include "moc_KeyEdit.cpp"
