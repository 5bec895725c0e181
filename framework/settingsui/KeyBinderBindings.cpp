// The key binder's conflict index and every change of a row's binding.
#include "settingsui/KeyBinder.h"

#include "actions/Action.h"
#include "actions/ActionGroup.h"
#include "actions/KeyFunctions.h"
#include "core/Setting.h"
#include "widgets/ConfirmButton.h"
#include "widgets/ConfirmDialog.h"

#include <QStandardItem>

namespace {

// Returns the string untranslated, so that arguments can be added before translate is called.
TrString changeText(const char* source)
{
    return TrString("KeyBinder", source);
}

} // namespace

bool KeyBinder::BindingKey::conflictsWith(const BindingKey& a, const BindingKey& b)
{
    if (a.binding != b.binding)
        return false;
    // The three lists of a key run in step, one place for each action, and two actions against
    // three give up to six pairs. A key without actions never enters the loop and so conflicts
    // with nothing.
    for (qsizetype i = 0; i < a.conditions.size(); ++i)
        for (qsizetype j = 0; j < b.conditions.size(); ++j) {
            if (!a.conditions.at(i).conflicts(b.conditions.at(j)))
                continue;
            // Asked in both directions, since one action's context may reach the other's parent
            // without the reverse being true; one of them is enough.
            if (shortcutContextMatches(a.parents.at(i), a.contexts.at(i), b.parents.at(j)) ||
                shortcutContextMatches(b.parents.at(j), b.contexts.at(j), a.parents.at(i)))
                return true;
        }
    return false;
}

// The key is a snapshot of the record's actions, so addAction and removeAction have to build it
// again when the list changes.
KeyBinder::BindingKey KeyBinder::bindingKey(const ActionData& data, const ActionBinding& binding) const
{
    BindingKey key;
    key.binding = binding;
    for (qsizetype i = 0; i < data.actions.size(); ++i) {
        Action* action = data.actions.at(i);
        // Joins the conditions of the action, the binding and each group the action is in, so that
        // two bindings that cannot be active together are not taken for a conflict.
        ActionCondition condition = action->condition() && binding.condition();
        for (ActionGroup* group : action->groups())
            condition = condition && group->condition() && group->bindingCondition();
        key.conditions.append(condition);
        // The context is that of the registered default, not of the binding passed in.
        key.contexts.append(data.defaultBindings.at(i).context());
        key.parents.append(action->parent());
    }
    return key;
}

// An empty binding conflicts with nothing, so many rows can be unbound at once. The display text
// only picks the bucket; conflictsWith decides. The answer can be the asking row itself if it is
// already stored, which registerBindings tests for.
KeyBinder::BindingData* KeyBinder::findConflicting(const BindingKey& key) const
{
    if (key.binding.isEmpty())
        return nullptr;
    const auto bucket = conflictIndex.constFind(key.binding.toString());
    if (bucket == conflictIndex.constEnd())
        return nullptr;
    for (const IndexEntry& entry : *bucket)
        if (BindingKey::conflictsWith(entry.key, key))
            return entry.row;
    return nullptr;
}

QList<QString> KeyBinder::conflictingActions(const BindingKey& key) const
{
    QList<QString> names;
    if (key.binding.isEmpty())
        return names;
    const auto bucket = conflictIndex.constFind(key.binding.toString());
    if (bucket == conflictIndex.constEnd())
        return names;
    for (const IndexEntry& entry : *bucket)
        if (BindingKey::conflictsWith(entry.key, key))
            names.append(entry.row->name);
    // Sorted, so the order of names in the question to the user does not depend on the order in
    // which rows were stored.
    std::sort(names.begin(), names.end());
    return names;
}

// Replaces the first entry that conflicts instead of adding a second, so storing a row again does
// not double it. That entry may belong to another row, which then can no longer be found, so
// conflicts have to be settled before storing.
void KeyBinder::storeInIndex(const BindingKey& key, BindingData* row)
{
    QList<IndexEntry>& bucket = conflictIndex[key.binding.toString()];
    for (IndexEntry& entry : bucket)
        if (BindingKey::conflictsWith(entry.key, key)) {
            entry = IndexEntry{key, row};
            return;
        }
    bucket.append(IndexEntry{key, row});
}

void KeyBinder::removeFromIndex(const BindingData* row)
{
    // By the row itself: with a non-transitive test the first conflicting entry may be another
    // row's.
    const QString text = row->key.binding.toString();
    // The bucket is found by the text of the row's key, so the key must not change before this
    // call; otherwise the entry would stay behind in its old bucket.
    const auto bucket = conflictIndex.find(text);
    if (bucket == conflictIndex.end())
        return;
    bucket->removeIf([row](const IndexEntry& entry) { return entry.row == row; });
    if (bucket->isEmpty())
        conflictIndex.erase(bucket);
}

bool KeyBinder::confirm(const TrString& title, const QString& message, const QList<ConfirmButton>& buttons)
{
    ConfirmDialog dialog(this, title, buttons);
    // Only a button with the value 1 counts as consent; Cancel and the OK of a plain notice have
    // 0.
    return dialog.runWithText(message, nullptr, 0) == 1;
}

// First come the checks that can refuse, then the conflicts, then the index, the row with its
// settings, and last the actions. The row is passed by reference because it can be deleted on the
// way, so callers must test it after the call.
int KeyBinder::setBinding(BindingData*& row, const ActionBinding& binding, bool persist)
{
    if (!row)
        return 0;
    // Comparing two bindings leaves out their context, so it is compared separately and a change
    // of context alone still goes through.
    if (binding == row->binding && binding.context() == row->binding.context())
        return 0;

    const bool leftOnly = binding.keySequence().isEmpty() && binding.mouseButtons() == Qt::LeftButton;
    const bool defaultLeftOnly =
        row->defaultBinding.keySequence().isEmpty() && row->defaultBinding.mouseButtons() == Qt::LeftButton;
    // A row whose default is the left button alone is exempt. For others a blocking binding is
    // refused outright, while one that triggers the action needs the user's consent.
    if (leftOnly && !defaultLeftOnly && (binding.type() == TriggerAction || binding.blocking())) {
        const QString display = actionDisplayText(row->name).toHtmlEscaped();
        if (binding.blocking()) {
            confirm(
                changeText(QT_TRANSLATE_NOOP("KeyBinder", "Bind error")),
                changeText(QT_TRANSLATE_NOOP(
                               "KeyBinder",
                               "%0 can't be bound to left mouse button only. Doing this would impair your ability to "
                               "click on things in the interface like buttons or input fields."))
                    .arg(display)
                    .translate(),
                {ConfirmButton(changeText(QT_TRANSLATE_NOOP("KeyBinder", "OK")), 0, ConfirmButton::Plain)});
            return 0;
        }
        if (!confirm(changeText(QT_TRANSLATE_NOOP("KeyBinder", "Bind warning")),
                     changeText(
                         QT_TRANSLATE_NOOP(
                             "KeyBinder",
                             "Are you sure you want to bind %0 to the left mouse button only? Doing this might impair "
                             "your ability to click on things in the interface like buttons or input fields."))
                         .arg(display)
                         .translate(),
                     {ConfirmButton(changeText(QT_TRANSLATE_NOOP("KeyBinder", "Bind")), 1, ConfirmButton::Primary),
                      ConfirmButton(changeText(QT_TRANSLATE_NOOP("KeyBinder", "Cancel")), 0, ConfirmButton::Plain)}))
            return 0;
    }

    // Keeps the row's conditions, contexts and parents and changes only the input, so the new
    // binding can be tested while the row is still untouched.
    BindingKey candidate = row->key;
    candidate.binding = binding;
    // A change of context alone keeps the input that was already settled, and a reset asks no
    // questions.
    if (!resetting && !binding.isEmpty() && binding != row->binding) {
        const QList<QString> names = conflictingActions(candidate);
        if (names.contains(row->name)) {
            // The action already has this binding on another of its rows.
            if (row->mainRow) {
                // An alias that would repeat a binding of its own action is given up instead of
                // changed.
                unbind(row, persist);
                row = nullptr;
                return 1;
            }
            // A main row takes the binding and the alias that had it is unbound. The list is
            // copied because unbinding can delete an alias and shorten the original.
            const QList<BindingData*> aliases = row->aliases;
            for (BindingData* alias : aliases)
                if (holdsRow(row->name, alias) && alias->binding == binding)
                    unbind(alias, persist);
        } else if (!names.isEmpty()) {
            QString message;
            if (names.size() == 1) {
                message = changeText(QT_TRANSLATE_NOOP("KeyBinder", "Are you sure you want to unbind %0?"))
                              .arg(names.first().toHtmlEscaped())
                              .translate();
            } else {
                message = changeText(QT_TRANSLATE_NOOP("KeyBinder", "Binding is already in use by:")).translate() +
                    QStringLiteral("<br><br>");
                for (const QString& name : names)
                    message += actionDisplayText(name).toHtmlEscaped() + QStringLiteral("<br>");
                message += QStringLiteral("<br>") +
                    changeText(QT_TRANSLATE_NOOP("KeyBinder", "Are you sure you want to unbind them?")).translate();
            }
            if (!confirm(
                    changeText(QT_TRANSLATE_NOOP("KeyBinder", "Unbind warning")), message,
                    {ConfirmButton(changeText(QT_TRANSLATE_NOOP("KeyBinder", "Unbind")), 1,
                                   names.size() == 1 ? ConfirmButton::Primary : ConfirmButton::Dangerous),
                     ConfirmButton(changeText(QT_TRANSLATE_NOOP("KeyBinder", "Cancel")), 0, ConfirmButton::Plain)}))
                return 0;
            for (const QString& name : names) {
                ActionData* other = record(name);
                if (!other)
                    continue;
                // Walks a copy from the back, so aliases go before their main row. Each row is
                // checked again, because unbinding a main row can move an alias's binding up and
                // delete that alias.
                const QList<BindingData*> rows = other->rows;
                for (qsizetype i = rows.size() - 1; i >= 0; --i)
                    if (holdsRow(name, rows.at(i)) && rows.at(i)->binding == binding)
                        unbind(rows.at(i), persist);
            }
        }
    }

    // The old entry goes while the key still names its bucket. All refusals are behind this point,
    // so a cancelled change leaves the index as it was.
    if (!row->binding.isEmpty())
        removeFromIndex(row);

    if (binding.isEmpty()) {
        // A row without a default is deleted when it is emptied, as there is no default to keep it
        // for.
        if (!row->hasDefault()) {
            unbind(row, persist);
            row = nullptr;
            return 1;
        }
        if (!row->mainRow) {
            // A main row does not stay empty while an alias is bound. With Ctrl+A on the main row
            // and Ctrl+B on an alias without a default, clearing the main row gives it Ctrl+B;
            // outside a reset the nested call finds the alias as a conflict within the same name
            // and removes it.
            for (BindingData* alias : std::as_const(row->aliases))
                if (!alias->binding.isEmpty()) {
                    // Copied, because the nested call can delete the alias that holds it.
                    const ActionBinding taken = alias->binding;
                    return setBinding(row, taken, persist);
                }
        } else if (row->items[0]) {
            // An alias with a default stays in the record when it is emptied; the role in its
            // first cell marks it for the proxy.
            row->items[0]->setData(true, EmptyAliasRole);
            scheduleRefilter();
        }
    } else {
        row->key = candidate;
        storeInIndex(row->key, row);
        if (row->binding.isEmpty() && row->mainRow && row->items[0]) {
            row->items[0]->setData(false, EmptyAliasRole);
            scheduleRefilter();
        }
    }
    // Needed for the empty case, where the branch above left the old input in the key.
    row->key.binding = binding;

    // Input and context are stored separately, so each is written only if it changed. The new
    // input is first combined with the old context, and the context follows in its own step.
    const int previousContext = row->binding.context();
    if (binding != row->binding) {
        ActionBinding changed = binding;
        changed.setContext(previousContext);
        row->binding = changed;
        if (persist)
            storeKeys(row);
    }
    if (binding.context() != previousContext) {
        row->binding.setContext(binding.context());
        if (persist)
            storeContext(row);
    }
    // The cells and the actions are brought up to date last, since both are filled from the row's
    // binding.
    updateRow(row);
    if (ActionData* data = record(row->name))
        applyBindings(*data);
    return 2;
}

// Deletes a row without a default and empties one that has it, so the row may be gone afterwards.
// It calls setBinding only for rows with a default, and setBinding calls back only for those
// without, so the two do not go round in circles.
void KeyBinder::unbind(BindingData* row, bool persist)
{
    if (!row->hasDefault()) {
        removeRow(row, persist);
        return;
    }
    // Only the input is emptied; context and type are carried over, so setBinding sees no change
    // of context.
    ActionBinding empty = row->binding;
    empty.assignInput(ActionBinding(QKeySequence(), Qt::NoButton, row->binding.context(), ActionType(row->binding.type())));
    setBinding(row, empty, persist);
}

void KeyBinder::removeRow(BindingData* row, bool persist)
{
    ActionData* data = record(row->name);
    if (!data)
        return;
    const qsizetype position = data->rows.indexOf(row);
    if (position < 0)
        return;
    // Its keys and those of the rows after it are written or kept in the settings.
    ensureRowSettings();
    // Done while the row is still in the list: equal counts mean that the binding at this position
    // is the row's. An action's last binding is never removed here.
    for (Action* action : std::as_const(data->actions))
        if (action->bindingCount() == data->rows.size() && action->bindingCount() > 1)
            action->removeBinding(int(position));
    data->rows.removeAt(position);
    if (persist) {
        writingSettings = true;
        for (Setting* setting : {row->shortcutSetting.get(), row->buttonsSetting.get(), row->contextSetting.get()})
            if (setting)
                setting->reset();
        writingSettings = false;
    }
    // The index and the main row's list hold plain pointers to this row, so both have to let go
    // before it is deleted.
    if (!row->binding.isEmpty())
        removeFromIndex(row);
    if (row->mainRow)
        row->mainRow->aliases.removeOne(row);

    // Removing the row from its parent item deletes its cells, so they must not be used
    // afterwards. A row without cells skips this.
    if (QStandardItem* parent = row->items[0] ? row->items[0]->parent() : nullptr) {
        parent->removeRow(row->items[0]->row());
        // A category whose last action went leaves the tree with it.
        if (!row->mainRow && parent->rowCount() == 0) {
            // The category's key is looked up by the item's address, while the item still exists.
            const QString source = categories.key(parent);
            categories.remove(source);
            categoryTexts.remove(source);
            itemModel->removeRow(parent->row());
        }
    }
    delete row;

    if (persist) {
        // The later rows each moved down one place and are stored again under it. With rows 0 to 3
        // and row 1 removed, old rows 2 and 3 become 1 and 2. Going forwards matters: old row 2
        // clears its former place before old row 3 is written there, while going backwards would
        // wipe what was just written.
        for (qsizetype i = position; i < data->rows.size(); ++i) {
            BindingData* moved = data->rows.at(i);
            writingSettings = true;
            for (Setting* setting :
                 {moved->shortcutSetting.get(), moved->buttonsSetting.get(), moved->contextSetting.get()})
                if (setting)
                    setting->reset();
            writingSettings = false;
            createRowSettings(moved);
            storeKeys(moved);
            storeContext(moved);
        }
    }
}

void KeyBinder::confirmRemoveAlias(BindingData* row)
{
    ConfirmDialog dialog(
        this, changeText(QT_TRANSLATE_NOOP("KeyBinder", "Remove alias")),
        {ConfirmButton(changeText(QT_TRANSLATE_NOOP("KeyBinder", "Remove")), 1, ConfirmButton::Dangerous),
         ConfirmButton(changeText(QT_TRANSLATE_NOOP("KeyBinder", "Cancel")), 0, ConfirmButton::Plain)});
    // The binding and the action text are escaped because the dialog's messages can hold markup,
    // as the line breaks in setBinding's question do.
    const QString message =
        changeText(QT_TRANSLATE_NOOP("KeyBinder", "Are you sure you want to remove the alias %0 from %1?"))
            .arg(row->binding.toString().toHtmlEscaped())
            .arg(actionDisplayText(row->name).toHtmlEscaped())
            .translate();
    if (dialog.runWithText(message, nullptr, 0) == 1 && holdsRow(row->name, row))
        unbind(row, true);
}

// Enters the rows into the index one at a time and decides who yields when a place is taken. A row
// on its default yields to whichever row is stored. A changed binding yields to another changed
// one stored earlier, but displaces a default.
void KeyBinder::registerBindings(ActionData& data)
{
    const QString name = data.name;
    // A copy, since unbinding can delete rows of this very record; for the same reason each row is
    // checked before it is used.
    const QList<BindingData*> rows = data.rows;
    // A reload only re-reads what is stored; what it finds in conflict is settled again next time.
    const bool persist = !reloadQueued;
    for (BindingData* row : rows) {
        if (!holdsRow(name, row))
            continue;
        BindingData* other = findConflicting(row->key);
        // Finding the row itself means that it is already stored, and storing it again only
        // refreshes its entry.
        if (!other || other == row) {
            if (!row->binding.isEmpty())
                storeInIndex(row->key, row);
            continue;
        }
        // An alias that repeats its main row's binding is dropped without a warning.
        if (other == row->mainRow) {
            unbind(row, persist);
            continue;
        }
        const QString conflict = "KeyBinder: Binding '" + row->name + "' (" + row->binding.toString() + ") ";
        const QString with = "conflicts with '" + other->name + "' (" + other->binding.toString() + "). '";
        if (row->binding == row->defaultBinding) {
            if (other->binding == other->defaultBinding)
                qWarning().noquote() << conflict + "was added with a conflicting default shortcut, " + with +
                                            row->name + "' has been unbound.";
            unbind(row, persist);
        } else if (other->binding != other->defaultBinding) {
            qWarning().noquote() << conflict + "has loaded a conflicting binding, " + with + row->name +
                                        "' has been unbound.";
            unbind(row, persist);
        } else {
            // The user's choice wins whichever comes first. If one action was changed to Ctrl+K
            // and another has it as default, the default is unbound here when it was stored
            // earlier, and in the first branch when it arrives later.
            unbind(other, persist);
            // Unbinding the other row can change further rows, so this one is checked again before
            // it is stored.
            if (holdsRow(name, row) && !row->binding.isEmpty())
                storeInIndex(row->key, row);
        }
    }
}
