/*
 * Describes the input that fires an action, compares such inputs, writes them as text and checks
 * whether one may fire now. The text passes through fixed stages: button and key names are joined
 * by toString, and formatWithActionBinding takes that string apart again to space it for a
 * message. Both therefore depend on the same separator. The firing check combines the visibility
 * of the action's widget with the binding conditions of its groups and the binding's own
 * condition.
 */
#include "actions/ActionBinding.h"

#include "actions/Action.h"
#include "actions/ActionGroup.h"

#include <QStringList>
#include <QWidget>

namespace {

const int actionBindingMetaTypes = [] {
    qRegisterMetaType<ActionBinding>();
    qRegisterMetaType<QList<ActionBinding>>();
    return 0;
}();

QList<QString> buildMouseButtonNames()
{
    QList<QString> names = {"Left", "Right", "Middle", "Back", "Forward", "Task"};
    // Bits 0 to 5 have the names above; bits 6 to 26 become "Extra 4" to "Extra 24", which makes
    // 27 entries.
    for (int bit = 6; bit <= 26; ++bit)
        names.append(QStringLiteral("Extra %1").arg(bit - 2));
    return names;
}

// Built before main runs, so that every thread reads a finished table.
const QList<QString> buttonNames = buildMouseButtonNames();

} // namespace

QWidget* nearestWidgetAncestor(const QObject* object)
{
    // A null object has no parents to search and gives null.
    for (QObject* p = object ? object->parent() : nullptr; p; p = p->parent())
        if (p->isWidgetType())
            return static_cast<QWidget*>(p);
    return nullptr;
}

const QList<QString>& mouseButtonNames()
{
    return buttonNames;
}

ActionBinding::ActionBinding() = default;

// Naming a kind is enough to make a binding valid, even though it is still empty. Only the default
// constructor leaves valid false.
ActionBinding::ActionBinding(ActionType type)
    : actionType(type)
    , valid(true)
{
}

ActionBinding::ActionBinding(QKeySequence keySequence, ActionType type)
    : actionType(type)
    , keys(std::move(keySequence))
    , valid(true)
{
}

ActionBinding::ActionBinding(QKeySequence keySequence, int context, ActionType type)
    : actionType(type)
    , keys(std::move(keySequence))
    , shortcutContext(context)
    , valid(true)
{
}

ActionBinding::ActionBinding(QKeySequence keySequence, Qt::MouseButtons mouseButtons, int context, ActionType type)
    : actionType(type)
    , keys(std::move(keySequence))
    , buttons(mouseButtons)
    , shortcutContext(context)
    , valid(true)
{
}

ActionBinding::ActionBinding(QKeySequence keySequence, Qt::MouseButtons mouseButtons, int context, ActionType type,
                             ActionCondition condition)
    : actionType(type)
    , keys(std::move(keySequence))
    , buttons(mouseButtons)
    , shortcutContext(context)
    , valid(true)
    , cond(std::move(condition))
{
}

bool ActionBinding::isEmpty() const
{
    return keys.isEmpty() && buttons == Qt::NoButton;
}

bool ActionBinding::operator==(const ActionBinding& other) const
{
    return keys == other.keys && buttons == other.buttons && block == other.block;
}

bool ActionBinding::isIdentical(const ActionBinding& other) const
{
    return *this == other && shortcutContext == other.shortcutContext && cond == other.cond;
}

void ActionBinding::assignInput(const ActionBinding& other)
{
    buttons = other.buttons;
    keys = other.keys;
    shortcutContext = other.shortcutContext;
    valid = other.valid;
}

QString ActionBinding::keySequenceText() const
{
    // The :: is needed: inside the class the bare name finds the member, which takes no argument.
    return ::keySequenceText(keys);
}

QString ActionBinding::buttonsText() const
{
    return mouseButtonsText(buttons);
}

// Buttons come first, then keys, as in "Left MB  +  Ctrl+A". formatWithActionBinding splits at
// this separator with two blanks on each side, so the two must change together.
QString ActionBinding::toString() const
{
    QString text;
    const QString buttonText = buttonsText();
    if (!buttonText.isEmpty())
        text += buttonText + QStringLiteral(" MB");
    const QString keyText = keySequenceText();
    if (!keyText.isEmpty()) {
        if (!text.isEmpty())
            text += QStringLiteral("  +  ");
        text += keyText;
    }
    return text;
}

bool ActionBinding::isTriggerableFor(Action* action) const
{
    if (!action)
        return false;
    QWidget* widget = nearestWidgetAncestor(action);
    if (!widget || !widget->isVisible())
        return false;
    // Any result other than 0 refuses the binding, whether it means disabled or hidden. No list of
    // blocking states is asked for, since only yes or no matters here.
    for (ActionGroup* group : action->groups())
        if (group->bindingCondition().evaluate(action, this, nullptr) != 0)
            return false;
    return cond.evaluate(action, this, nullptr) == 0;
}

QString keySequenceText(const QKeySequence& keySequence)
{
    QString text = keySequence.toString(QKeySequence::NativeText);
    // A modifier-only sequence reads "Shift+"; the plus key itself ("Ctrl++") keeps its sign.
    if (text.size() > 1 && text.endsWith(QLatin1Char('+')) && text.at(text.size() - 2) != QLatin1Char('+'))
        text.chop(1);
    return text;
}

QString mouseButtonsText(Qt::MouseButtons buttons)
{
    QString text;
    const quint32 bits = quint32(buttons.toInt());
    // Going from the highest bit down while prepending puts the lowest bit first. For Left and
    // Middle (bits 0 and 2) the text grows from "Middle+" to "Left+Middle+", and the last plus is
    // cut below.
    for (int bit = 26; bit >= 0; --bit)
        if (bits & (1u << bit))
            text.prepend(buttonNames.at(bit) + QLatin1Char('+'));
    if (!text.isEmpty())
        text.chop(1);
    return text;
}

QString formatWithActionBinding(Action* action, const QString& format, const QString& fallback)
{
    // A null action is treated like one without a binding and yields the fallback.
    const QString bindingText = action ? action->bindingText() : QString();
    if (bindingText.isEmpty())
        return fallback;

    QStringList parts = bindingText.split(QStringLiteral("  +  "), Qt::KeepEmptyParts);
    QString readable;
    // With both buttons and keys the button part is taken off unchanged, so "Left+Right MB  +
    // Ctrl+A" becomes "Left+Right MB + Ctrl + A".
    if (parts.size() >= 2)
        readable = parts.takeFirst() + QStringLiteral(" + ");

    // One part is left in either case, because the text is not empty. With buttons alone it is the
    // button part: "Left+Right MB" turns into "Left + Right MB".
    QStringList pieces = parts.first().split(QLatin1Char('+'), Qt::KeepEmptyParts);
    const bool endsWithPlus = pieces.last().isEmpty();
    pieces.removeAll(QString());
    readable += pieces.join(QStringLiteral(" + "));
    if (endsWithPlus)
        readable += QStringLiteral(" +");

    return format.arg(readable, 0, QLatin1Char(' '));
}
