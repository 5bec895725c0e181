// The key binder's set dialog: rebinding a row or adding an alias, with the live list of the
// actions the chosen binding would take from.
#include "settingsui/KeyBinder.h"

#include "actions/Action.h"
#include "actions/ActionState.h"
#include "settingsui/CustomizeSettings.h"
#include "settingsui/KeyEdit.h"
#include "settingsui/MouseButtonEdit.h"
#include "widgets/CheckBox.h"
#include "widgets/ConfirmButton.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/RichTextLabel.h"

#include <QFrame>

namespace {

// QT_TRANSLATE_NOOP merely marks a text for extraction; the lookup happens here, so the context
// has to be the same "KeyBinder" that the macros name, or no translation is found.
TrString dialogText(const char* source)
{
    return TrString("KeyBinder", source);
}

// Links to nested dialogs stop at this depth.
constexpr int maxLinkedDialogs = 6;

} // namespace

// Blocks until the dialog closes, then applies the result. Links to conflicting actions call it
// again from inside the open dialog, so dialogs can nest. A nested dialog or the Remove button may
// delete the row meanwhile; that is why its name is copied first and holdsRow is asked again
// before the result is applied.
void KeyBinder::showSetDialog(BindingData* row, QWidget* parent, bool addAlias)
{
    ActionData* data = record(row->name);
    if (!data || data->actions.isEmpty())
        return;
    const QString name = row->name;
    const Action::ActionFlags flags = data->actions.first()->flags();
    QWidget* dialogParent = parent ? parent : this;

    auto* page = new CustomizeSettings();
    CheckBox* globalBox = nullptr;
    MouseButtonEdit* mouseEdit = nullptr;
    KeyEdit* keyEdit = nullptr;
    RichTextLabel* conflictLabel = nullptr;
    QFrame* conflictRow = nullptr;

    const bool defaultGlobal = row->defaultBinding.context() == SystemGlobalShortcut;
    // A continuous binding gets no box even if the action is GlobalBindable; offersGlobal is then
    // false and the context stays as the row has it.
    if (flags.testFlag(Action::GlobalBindable) && row->binding.type() != ContinuousAction) {
        globalBox = page->addCheckBox(
            dialogText(QT_TRANSLATE_NOOP("KeyBinder", "System global")),
            dialogText(QT_TRANSLATE_NOOP("KeyBinder",
                                         "Makes the shortcut work no matter which application is currently in "
                                         "focus on your desktop.")),
            defaultGlobal);
        if (!addAlias)
            globalBox->setChecked(row->binding.context() == SystemGlobalShortcut);
    }
    // Both editors and the conflict label are made together or not at all, so the later check of
    // keyEdit alone covers all three.
    if (flags.testFlag(Action::Customizable)) {
        const QString emptyText = dialogText(QT_TRANSLATE_NOOP("KeyBinder", "Empty")).translate();
        // An alias starts with empty editors: repeating the row's own input would be no new
        // binding.
        mouseEdit = new MouseButtonEdit(addAlias ? Qt::NoButton : row->binding.mouseButtons(), page);
        mouseEdit->setFixedWidth(140);
        const QString buttonsDefault = row->defaultBinding.buttonsText();
        page->addWidgetRow(mouseEdit, dialogText(QT_TRANSLATE_NOOP("KeyBinder", "Mouse buttons")),
                           dialogText(QT_TRANSLATE_NOOP(
                               "KeyBinder",
                               "Mouse buttons can be used for both continuous and trigger actions. Extra mouse "
                               "buttons can also be bound.")),
                           buttonsDefault.isEmpty() ? emptyText : buttonsDefault);
        keyEdit = new KeyEdit(addAlias ? QKeySequence() : row->binding.keySequence(), page, true);
        keyEdit->setFixedWidth(140);
        const QString keysDefault = keySequenceText(row->defaultBinding.keySequence());
        page->addWidgetRow(keyEdit, dialogText(QT_TRANSLATE_NOOP("KeyBinder", "Keyboard keys")),
                           dialogText(QT_TRANSLATE_NOOP(
                               "KeyBinder",
                               "Specifies which keyboard keys that needs to be pressed to trigger the action.<br><br>"
                               "For non-English letter keys Brimlow will try to figure out if it is a standard "
                               "shortcut key or, if not, allow you to use that letter key when binding your "
                               "shortcuts.")),
                           keysDefault.isEmpty() ? emptyText : keysDefault);
        keyEdit->installEventFilter(this);
        mouseEdit->installEventFilter(this);
        conflictLabel = new RichTextLabel(QString(), page);
        conflictLabel->setObjectName(QStringLiteral("conflictLabel"));
        conflictLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        // The links name actions to open here, not addresses to open elsewhere.
        disconnect(conflictLabel, &QLabel::linkActivated, conflictLabel, nullptr);
        conflictRow = page->addWidgetRow(conflictLabel, TrString());
        conflictRow->hide();
    }

    // Starts from the row's binding, so type and context carry over and just keys and buttons are
    // replaced: a row on Ctrl+S with Ctrl+D in the editor gives Ctrl+D with the row's context. It
    // reads the row and the editors, so both must still exist when it runs.
    auto candidate = [row, keyEdit, mouseEdit] {
        ActionBinding binding = row->binding;
        if (keyEdit)
            binding.setKeySequence(keyEdit->keySequence());
        if (mouseEdit)
            binding.setMouseButtons(mouseEdit->buttons());
        return binding;
    };

    // The number is the dialog's result: 1 lets the code at the end save, while Remove and Cancel
    // give 0.
    QList<ConfirmButton> buttons{
        ConfirmButton(dialogText(QT_TRANSLATE_NOOP("KeyBinder", "Apply")), 1, ConfirmButton::Primary)};
    if (!addAlias && row->hasDefault()) {
        ConfirmButton reset(dialogText(QT_TRANSLATE_NOOP("KeyBinder", "Default")), 1, ConfirmButton::Plain);
        // The dialog stays open, so Default just fills the editors; nothing is saved until Apply,
        // and Cancel still drops it.
        reset.setClosesDialog(false);
        // Captured by value, so the click handler does not depend on the row still existing.
        const ActionBinding defaults = row->defaultBinding;
        reset.setOnClicked([mouseEdit, keyEdit, globalBox, defaults] {
            if (mouseEdit)
                mouseEdit->setButtons(defaults.mouseButtons());
            if (keyEdit)
                keyEdit->setKeySequence(defaults.keySequence());
            if (globalBox)
                globalBox->setChecked(defaults.context() == SystemGlobalShortcut);
        });
        buttons.append(reset);
    } else if (!addAlias) {
        // Without a default the row has nothing to go back to, so it offers removal instead. The
        // handler checks the row first, as a nested dialog may already have taken it.
        ConfirmButton remove(dialogText(QT_TRANSLATE_NOOP("KeyBinder", "Remove")), 0, ConfirmButton::Plain);
        remove.setOnClicked([this, row, name] {
            if (holdsRow(name, row))
                confirmRemoveAlias(row);
        });
        buttons.append(remove);
    }
    buttons.append(ConfirmButton(dialogText(QT_TRANSLATE_NOOP("KeyBinder", "Cancel")), 0, ConfirmButton::Plain));

    // A stack of the open dialogs' actions, outermost first. It must be pushed before
    // fillConflicts runs, which takes the last entry for its own, and popped once the dialog is
    // gone; reload puts itself off while the list holds anything.
    editingNames.append(name);
    const TrString title = dialogText(addAlias ? QT_TRANSLATE_NOOP("KeyBinder", "Add alias for %0")
                                               : QT_TRANSLATE_NOOP("KeyBinder", "Rebind %0"))
                               .arg(actionDisplayText(name));
    // This flag, the chosen binding and the box's state are copied out while the dialog lives, so
    // nothing after the block reads the page's widgets.
    const bool offersGlobal = globalBox != nullptr;
    int result = 0;
    ActionBinding chosen;
    bool globalChecked = false;
    {
        ConfirmDialog dialog(dialogParent, title, buttons);
        DialogButton* apply = dialog.buttonByText(QStringLiteral("Apply"));

        // Rebuilds the conflict list for the current input and sets Apply to match. It runs at the
        // start, on each edit, after Default and after a nested dialog, and does nothing once the
        // row is gone.
        auto fillConflicts = [this, row, name, conflictLabel, conflictRow, apply, candidate] {
            if (!conflictLabel || !holdsRow(name, row))
                return;
            const ActionBinding binding = candidate();
            QList<QString> names;
            if (const ActionData* data = record(name))
                names = conflictingActions(bindingKey(*data, binding));
            names.removeOne(name);
            bool marked = false;
            // An unchanged binding lists no conflicts, even if other actions share it.
            if (!names.isEmpty() && binding != row->binding) {
                QString html = dialogText(QT_TRANSLATE_NOOP("KeyBinder", "Binding is already in use by:")).translate() +
                    QStringLiteral("<br>");
                for (const QString& other : std::as_const(names)) {
                    const QString display = actionDisplayText(other).toHtmlEscaped();
                    // The last entry is this dialog, so a smaller index means an outer one: with A
                    // and B open, B finds A at 0, below 1, and shows it without a link. An action
                    // not being edited gives -1.
                    const qsizetype open = editingNames.indexOf(other);
                    if (open >= 0 && open < editingNames.size() - 1) {
                        // Taken by an action whose own dialog is open further out.
                        html += display + QStringLiteral("<br>");
                        marked = true;
                    } else if (editingNames.size() < maxLinkedDialogs) {
                        // With five dialogs open a link may still open the sixth; there the size
                        // is 6, no longer below the limit, and names appear as plain text.
                        html += QStringLiteral("<a href=\"") + other.toHtmlEscaped() + QStringLiteral("\">") + display +
                                QStringLiteral("</a><br>");
                    } else {
                        html += display + QStringLiteral("<br>");
                    }
                }
                // Cuts the last "<br>", four characters; names is not empty here, so the text ends
                // in one.
                html.chop(4);
                conflictLabel->setText(html);
                conflictRow->show();
            } else {
                conflictLabel->setText(QString());
                conflictRow->hide();
            }
            if (apply) {
                // Just a conflict with an outer dialog blocks Apply, since taking that binding
                // would change a row still being edited there. Other conflicts leave it enabled.
                apply->setEnabled(!marked);
                apply->setToolTip(
                    marked ? dialogText(QT_TRANSLATE_NOOP(
                                            "KeyBinder",
                                            "Selected shortcut conflicts with a shortcut that you're currently "
                                            "editing. Assign a different shortcut or finish editing the previous "
                                            "shortcut first."))
                                 .translate()
                           : QString());
            }
        };
        fillConflicts();
        if (keyEdit) {
            // The dialog is the context object, so these connections end with it and the captured
            // pointers are not used afterwards.
            connect(keyEdit, &KeyEdit::keySequenceChanged, &dialog, fillConflicts);
            connect(mouseEdit, &MouseButtonEdit::buttonsChanged, &dialog, fillConflicts);
            connect(conflictLabel, &QLabel::linkActivated, &dialog,
                    [this, dialogParent, candidate, fillConflicts](const QString& link) {
                        const ActionData* other = record(link);
                        if (!other)
                            return;
                        // The other action's row that clashes with the current input opens in a
                        // nested dialog. Afterwards the list is rebuilt, because that edit may
                        // have freed the input.
                        if (BindingData* target = findConflicting(bindingKey(*other, candidate())))
                            showSetDialog(target, dialogParent, false);
                        fillConflicts();
                    });
        }
        if (DialogButton* reset = dialog.buttonByText(QStringLiteral("Default")))
            // The default's buttons alone change nothing that announces itself.
            connect(reset, &QAbstractButton::clicked, &dialog, fillConflicts);

        result = dialog.runWithWidget(page, keyEdit, nullptr, 0);
        if (bindingKeysState)
            bindingKeysState->setValue(false);
        // The dialog's Remove button may have taken the row with it.
        if (holdsRow(name, row))
            chosen = candidate();
        globalChecked = globalBox && globalBox->isChecked();
    }
    editingNames.removeLast();
    // A reload that arrived during editing waits for the outermost dialog. It is queued rather
    // than called, because it removes rows while the code below still uses this one.
    if (editingNames.isEmpty() && reloadAfterDialogs) {
        reloadAfterDialogs = false;
        QMetaObject::invokeMethod(this, &KeyBinder::reload, Qt::QueuedConnection);
    }
    if (bindingKeysState)
        bindingKeysState->setValue(false);

    // Looked up again: the record may have changed or gone while the dialog was open, leaving the
    // earlier pointer stale.
    data = record(name);
    if (result == 1 && data && !data->actions.isEmpty() && holdsRow(name, row)) {
        // An empty binding takes the default context whatever the box says, and a ticked box gives
        // the global one. Unticked, the row's own default decides, or for an alias without a
        // default that of its main row.
        if (offersGlobal) {
            int context;
            if (chosen.isEmpty())
                context = row->defaultBinding.context();
            else if (globalChecked)
                context = SystemGlobalShortcut;
            else if (row->hasDefault())
                context = row->defaultBinding.context();
            else
                context = row->mainRow ? row->mainRow->defaultBinding.context() : row->defaultBinding.context();
            chosen.setContext(context);
        }
        if (!addAlias) {
            setBinding(row, chosen, true);
        } else if (!chosen.isEmpty() && chosen != row->binding) {
            // The new row first copies the source row's binding and then gets the chosen one. An
            // empty choice, or one equal to the source, makes no alias.
            BindingData* alias = createRow(*data, row->binding, false);
            const int changed = setBinding(alias, chosen, true);
            // A result of 0 means the binding was not taken, so the provisional row is removed
            // again. Otherwise the alias is stored and passed on to the actions, provided it still
            // exists.
            if (changed != 0 && alias && holdsRow(name, alias)) {
                storeKeys(alias);
                storeContext(alias);
                applyBindings(*data);
                registerBindings(*data);
            } else if (changed == 0 && holdsRow(name, alias)) {
                removeRow(alias, true);
            }
        }
    }
    // Comes last and goes by name, as data must not be used once the record may be gone.
    dropRecordIfOrphaned(name);
}
