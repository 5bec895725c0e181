// The stored form of the key binder's rows in the group "Key_Bindings", the application's entry
// points for default aliases and migrated bindings, the reload after outside changes and the JSON
// listing of every binding.
#include "settingsui/KeyBinder.h"

#include "actions/Action.h"
#include "actions/ActionHandler.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "core/SettingsStoreInterface.h"
#include "settingsui/KeyBinderFilterModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStandardItem>

namespace {

const QString bindingsGroup = QStringLiteral("Key_Bindings");

// The main row, number 0, has no digit in its key: an action "copy" stores "copyShortcut" for it
// and "copy2Shortcut" for row 2. The number is the row's position in its record, so changing the
// order of rows changes which values they own.
QString rowKeyName(const QString& name, qsizetype number, const char* part)
{
    return name + (number > 0 ? QString::number(number) : QString()) + QLatin1String(part);
}

// False as well when there is no settings handler.
bool isStored(const QString& keyName)
{
    return settingsHandler && settingsHandler->value(bindingsGroup + QLatin1Char('/') + keyName).isValid();
}

// A modifier-only sequence would otherwise end in a plus sign that reads back as the plus key.
QString portableText(const QKeySequence& keys)
{
    QString text = keys.toString(QKeySequence::PortableText);
    // "Ctrl+Shift+" becomes "Ctrl+Shift", while "Ctrl++" keeps its end because the character
    // before it is a plus too, and a lone "+" is kept by the size check.
    if (text.size() > 1 && text.endsWith(QLatin1Char('+')) && text.at(text.size() - 2) != QLatin1Char('+'))
        text.chop(1);
    return text;
}

// The counterpart of portableText: sequences with an ordinary key come back as Qt parsed them, and
// modifiers held alone are rebuilt from their names.
QKeySequence parsePortableText(const QString& text)
{
    const QKeySequence parsed = QKeySequence::fromString(text, QKeySequence::PortableText);
    // Qt reads a trailing modifier name as the modifier's own key; stored, it meant the modifiers
    // held alone.
    if (parsed.isEmpty())
        return parsed;
    const Qt::Key key = parsed[0].key();
    if (key != Qt::Key_unknown && key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt &&
        key != Qt::Key_Meta)
        return parsed;
    // "Ctrl+Shift" splits into two parts and yields the Control and Shift bits with no key. Names
    // other than these four add nothing, and if none is known the result is an empty sequence.
    int modifiers = 0;
    const QStringList parts = text.split(QLatin1Char('+'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String("Alt"))
            modifiers |= Qt::AltModifier;
        else if (part == QLatin1String("Shift"))
            modifiers |= Qt::ShiftModifier;
        else if (part == QLatin1String("Ctrl"))
            modifiers |= Qt::ControlModifier;
        else if (part == QLatin1String("Meta"))
            modifiers |= Qt::MetaModifier;
    }
    return modifiers ? QKeySequence(modifiers) : QKeySequence();
}

} // namespace

// The position that goes into the row's setting names. With rows 0 and 1 in the record, a row
// still being made gets 2; a name without a record gives 0.
qsizetype KeyBinder::rowNumber(const BindingData* row) const
{
    const auto it = records.constFind(row->name);
    if (it == records.constEnd())
        return 0;
    // A row being made is not in its record yet: it goes last.
    const qsizetype number = it->rows.indexOf(row);
    return number < 0 ? it->rows.size() : number;
}

// Makes the three settings of one row under a single number. New settings are allowed just for
// this call, so the permission must be withdrawn at the end. The default is an invalid QVariant,
// which lets loadRow tell "nothing stored" from a stored value.
void KeyBinder::createRowSettings(BindingData* row)
{
    const qsizetype number = rowNumber(row);
    if (settingsHandler)
        settingsHandler->allowNewSettings(this, true);
    const auto create = [this, row, number](std::unique_ptr<Setting>& setting, const char* part) {
        // The old objects go first, so the new ones take the value stored under their own number.
        setting.reset();
        Setting::createConnected(setting, rowKeyName(row->name, number, part), QVariant(), 2, 0, bindingsGroup,
                                 QVariantMap(), this, &KeyBinder::onRowSettingChanged, Setting::ConnectAfterInit);
    };
    create(row->contextSetting, "Context");
    create(row->shortcutSetting, "Shortcut");
    create(row->buttonsSetting, "Buttons");
    if (settingsHandler)
        settingsHandler->allowNewSettings(this, false);
}

// Setting objects are put off until storeKeys or storeContext needs them; before that, storedValue
// reads the same keys straight from the handler.
void KeyBinder::ensureRowSettings()
{
    if (rowSettingsMade)
        return;
    // Every binder of the process at once: they all follow the same keys.
    if (settingsHandler)
        settingsHandler->makePendingSettings();
    makeRowSettings();
}

// May run when some rows already have their settings: shortcutSetting stands for all three, as
// createRowSettings makes them together, and such rows are skipped.
void KeyBinder::makeRowSettings()
{
    rowSettingsMade = true;
    for (ActionData& data : records)
        for (BindingData* row : std::as_const(data.rows))
            if (!row->shortcutSetting)
                createRowSettings(row);
}

// Gives the same answer before and after the setting objects exist. An invalid value means that
// nothing is stored or that there is no handler.
QVariant KeyBinder::storedValue(const BindingData* row, const Setting* setting, const char* part) const
{
    if (setting)
        return setting->value();
    return settingsHandler ? settingsHandler->value(bindingsGroup + QLatin1Char('/') +
                                                    rowKeyName(row->name, rowNumber(row), part))
                           : QVariant();
}

// Each part overrides the binding on its own, and a missing part leaves what the row already has.
// A stored empty text is still a valid value, so it clears the keys instead of keeping the
// default.
void KeyBinder::loadRow(BindingData* row)
{
    if (const QVariant context = storedValue(row, row->contextSetting.get(), "Context"); context.isValid())
        row->binding.setContext(context.toInt());
    if (const QVariant keys = storedValue(row, row->shortcutSetting.get(), "Shortcut"); keys.isValid())
        row->binding.setKeySequence(parsePortableText(keys.toString()));
    if (const QVariant buttons = storedValue(row, row->buttonsSetting.get(), "Buttons"); buttons.isValid())
        row->binding.setMouseButtons(Qt::MouseButtons(buttons.toInt()));
    updateRow(row);
}

// Carries on after the rows already present, so default aliases must be in place first. Row 0 is
// made even with nothing stored; after it, the first number with none of its three values ends the
// search. With 1, 2 and 4 stored, rows 1 and 2 are made and 4 is not reached.
void KeyBinder::loadAliases(ActionData& data)
{
    if (data.defaultBindings.isEmpty())
        return;
    const ActionBinding first = data.defaultBindings.first();
    for (qsizetype i = data.rows.size();; ++i) {
        if (i != 0 && !isStored(rowKeyName(data.name, i, "Context")) && !isStored(rowKeyName(data.name, i, "Shortcut")) &&
            !isStored(rowKeyName(data.name, i, "Buttons")))
            break;
        // Tested after the stored check, so a record that is exactly full gives no warning unless
        // a further row is stored.
        if (i >= maxRowsPerAction) {
            // A file edited by hand or written by another program may list thousands; every row
            // kept costs the binder and each action on every start.
            if (!ignoredNames.contains(data.name)) {
                // Each name is added and warned about once; the signal carries the whole list so
                // far.
                ignoredNames.append(data.name);
                qWarning().noquote() << QStringLiteral("KeyBinder: The settings hold more than %1 bindings of '%2'; "
                                                       "the rest are ignored.")
                                            .arg(maxRowsPerAction)
                                            .arg(data.name);
                emit rowsIgnored(ignoredNames);
            }
            break;
        }
        createRow(data, first, i == 0);
    }
}

// Stores input that differs from the default and resets both settings when the row is back on it,
// so untouched rows leave no values. A row without a default is written every time, because
// loadAliases finds it just by its stored values.
void KeyBinder::storeKeys(BindingData* row)
{
    ensureRowSettings();
    if (!row->shortcutSetting || !row->buttonsSetting)
        return;
    // Keeps onRowSettingChanged from taking the binder's own writes for an outside change and
    // queuing a reload.
    writingSettings = true;
    if (!row->hasDefault() || row->binding != row->defaultBinding) {
        row->shortcutSetting->setValue(portableText(row->binding.keySequence()));
        row->buttonsSetting->setValue(int(row->binding.mouseButtons().toInt()));
    } else {
        row->shortcutSetting->reset();
        row->buttonsSetting->reset();
    }
    writingSettings = false;
}

// The context is judged apart from keys and buttons, so a row with changed keys but the default
// context stores no context.
void KeyBinder::storeContext(BindingData* row)
{
    ensureRowSettings();
    if (!row->contextSetting)
        return;
    writingSettings = true;
    if (row->binding.context() == row->defaultBinding.context())
        row->contextSetting->reset();
    else
        row->contextSetting->setValue(row->binding.context());
    writingSettings = false;
}

// Gathers a burst of changes into one reload: if all three settings of a row change, the first
// queues it and the other two return here.
void KeyBinder::onRowSettingChanged()
{
    if (writingSettings || reloadQueued)
        return;
    reloadQueued = true;
    QMetaObject::invokeMethod(this, &KeyBinder::reload, Qt::QueuedConnection);
}

// Default aliases come straight after the main row, ahead of those the user added, because stored
// values belong to positions. If 1 and 2 are stored and were loaded as plain aliases, the first
// default alias removes both, becomes row 1 itself, and loadAliases makes row 2 again.
void KeyBinder::addDefaultAlias(Action* action, const ActionBinding& binding)
{
    if (!action || !binding.isValid() || binding.isEmpty())
        return;
    const QString name = action->name();
    ActionData* data = record(name);
    if (!data || data->rows.isEmpty()) {
        qWarning().noquote() << "KeyBinder: Tried to default add alias for '" + name + "' which was not found.";
        return;
    }
    // Type and context come from the main row's default; the given binding supplies the input.
    ActionBinding alias = data->rows.first()->defaultBinding;
    alias.assignInput(binding);

    // Finds the first position after the default rows, starting at 1 because row 0 is the main
    // one. Removal then runs from the back, so the indexes still to be visited stay valid.
    qsizetype end = 1;
    while (end < data->rows.size() && data->rows.at(end)->hasDefault())
        ++end;
    for (qsizetype i = data->rows.size() - 1; i >= end; --i)
        removeRow(data->rows.at(i), false);

    BindingData* row = createRow(*data, alias, true);
    const QString marker = name + QStringLiteral("_Default") + QString::number(end) + QStringLiteral("_Deleted");
    if (isStored(marker)) {
        // The user deleted this default alias in an older release: keep it deleted.
        if (settingsHandler && settingsHandler->store())
            settingsHandler->store()->remove(bindingsGroup + QLatin1Char('/') + marker);
        unbind(row, true);
        loadRow(row);
    }
    // The later rows must be back before the bindings are applied and registered, or the action
    // would go without them.
    loadAliases(*data);
    applyBindings(*data);
    registerBindings(*data);
}

// Unlike addDefaultAlias, it stores the alias at once and leaves the rows before it alone. Input
// that another row already holds is refused with a warning, not taken over.
void KeyBinder::addAlias(QAction* action, const ActionBinding& binding)
{
    if (!action || !binding.isValid() || binding.isEmpty())
        return;
    auto* bindable = qobject_cast<Action*>(action);
    const QString actionName = bindable ? bindable->name() : action->objectName();
    ActionData* data = record(actionName);
    if (!data || data->rows.isEmpty()) {
        qWarning().noquote() << "KeyBinder: Tried to add alias for '" + actionName + "' which was not found.";
        return;
    }
    ActionBinding alias = data->rows.first()->defaultBinding;
    alias.assignInput(binding);
    if (BindingData* other = findConflicting(bindingKey(*data, alias))) {
        qWarning().noquote() << "KeyBinder: Tried to add alias for '" + actionName + "' but '" + alias.toString() +
                                    "' was already bound to '" + other->name + "'.";
        return;
    }
    BindingData* row = createRow(*data, alias, false);
    storeKeys(row);
    storeContext(row);
    applyBindings(*data);
    registerBindings(*data);
}

// Compares the default, not the current input, so a row the user has rebound is unbound too if its
// default matches. The list is copied, and each row checked again, because unbinding may change
// the record.
void KeyBinder::unbindDefault(Action* action, const ActionBinding& binding)
{
    if (!action)
        return;
    ActionData* data = record(action->name());
    if (!data)
        return;
    const QString name = data->name;
    const QList<BindingData*> rows = data->rows;
    for (BindingData* row : rows)
        if (holdsRow(name, row) && row->hasDefault() && row->defaultBinding == binding)
            unbind(row, true);
}

// Rows without a default are unbound first, from last to first, then the remaining rows get their
// defaults. Names and rows are walked as copies, since both steps can remove entries. The tree is
// sorted once at the end.
void KeyBinder::resetToDefaults()
{
    resetting = true;
    const QList<QString> names = records.keys();
    for (const QString& name : names) {
        ActionData* data = record(name);
        if (!data)
            continue;
        const QList<BindingData*> rows = data->rows;
        for (qsizetype i = rows.size() - 1; i >= 0; --i)
            if (holdsRow(name, rows.at(i)) && !rows.at(i)->hasDefault())
                unbind(rows.at(i), false);
        const QList<BindingData*> kept = data->rows;
        for (BindingData* row : kept)
            if (holdsRow(name, row)) {
                BindingData* changed = row;
                setBinding(changed, row->defaultBinding, false);
            }
    }
    resetting = false;
    sortTree();
}

// Goes back to defaults, takes out all bindable actions and adds them again so that the stored
// values are read afresh.
void KeyBinder::reload()
{
    // The open dialogs hold row pointers that a reload would invalidate; the outermost one queues
    // it again when it closes.
    if (!editingNames.isEmpty()) {
        reloadAfterDialogs = true;
        return;
    }
    // Set also when the reload comes from elsewhere, so that nothing it does is stored.
    reloadQueued = true;
    resetToDefaults();

    // Default aliases come from addDefaultAlias calls, not from the actions, so they are noted
    // before removeAction can drop the record. Index 0 is left out: the main row returns with its
    // action.
    QList<QPair<Action*, QList<ActionBinding>>> defaultAliases;
    // A name's default aliases are added back once: a second action of the name would double them.
    QSet<QString> collected;
    if (ActionHandler* handler = ActionHandler::instance()) {
        const QMap<QString, QList<QAction*>> actions = handler->actionMap();
        for (const QList<QAction*>& list : actions)
            for (QAction* candidate : list) {
                auto* action = qobject_cast<Action*>(candidate);
                if (!action)
                    continue;
                ActionData* data = record(action->name());
                if (data && !collected.contains(data->name)) {
                    collected.insert(data->name);
                    QList<ActionBinding> aliases;
                    for (qsizetype i = 1; i < data->rows.size(); ++i)
                        if (data->rows.at(i)->hasDefault())
                            aliases.append(data->rows.at(i)->defaultBinding);
                    if (!aliases.isEmpty())
                        defaultAliases.append({action, aliases});
                }
                removeAction(action);
            }
    }
    // Actions first: addDefaultAlias needs a record with rows and would otherwise just warn.
    addExistingActions();
    for (const auto& [action, aliases] : std::as_const(defaultAliases))
        for (const ActionBinding& binding : aliases)
            addDefaultAlias(action, binding);
    // The rows are new, so the last search is run on them again. The flag is cleared after that,
    // so setting changes caused by the reload itself queue no other.
    filter(lastFilterText, lastTitleMatched);
    reloadQueued = false;
}

// Builds an object of categories, each mapping an action's internal name to its texts and
// bindings. The texts are translated, so the output depends on the language.
QString KeyBinder::keyBindingsToJson() const
{
    ensureTree();
    QJsonObject document;
    for (auto it = categories.cbegin(); it != categories.cend(); ++it) {
        QStandardItem* category = it.value();
        QJsonObject listed;
        for (int r = 0; r < category->rowCount(); ++r) {
            const auto* row = category->child(r, 0)->data(RowRole).value<BindingData*>();
            const auto found = row ? records.constFind(row->name) : records.constEnd();
            if (found == records.constEnd() || found->actions.isEmpty())
                continue;
            QString text;
            QString help;
            QJsonObject menuPaths;
            // When several actions share the record, the last non-empty text and help win, and
            // menu paths are merged with later values replacing equal keys.
            for (Action* action : found->actions) {
                const QString described = action->descriptionOrText().translate();
                if (!described.isEmpty())
                    text = described;
                const QString helpText = action->helpText().translate();
                if (!helpText.isEmpty())
                    help = helpText;
                const QMap<QString, QString> metadata = action->metadata();
                for (auto m = metadata.cbegin(); m != metadata.cend(); ++m)
                    menuPaths.insert(m.key(), m.value());
            }
            QJsonArray bindings;
            // Taken from the first action's applied bindings, not from the tree rows.
            for (const ActionBinding& binding : found->actions.first()->bindings())
                bindings.append(binding.toString());
            QJsonObject entry;
            entry.insert(QStringLiteral("name"), text);
            entry.insert(QStringLiteral("description"), help);
            if (!menuPaths.isEmpty())
                entry.insert(QStringLiteral("menuPaths"), menuPaths);
            entry.insert(QStringLiteral("bindings"), bindings);
            listed.insert(found->actions.first()->name(), entry);
        }
        document.insert(category->text(), listed);
    }
    return QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented));
}
