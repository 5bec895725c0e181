/*
 * Keeps one record for each action name, with a row for each of its bindings, shows the rows in a
 * filtered tree and writes them back into the actions. Actions come from the handler's signals or
 * from the first walk over its map; addAction then opens or joins a record, copies the rows into
 * the action and enters them in the conflict index. The cells of the tree are a later layer over
 * the rows: until fillTree runs their pointers are null, and code that touches them has to test
 * for that. Sorting again after a single row changed and fitting the binding column are queued, so
 * that many requests end in one pass.
 */
#include "settingsui/KeyBinder.h"

#include "actions/Action.h"
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "core/Translator.h"
#include "settingsui/KeyBinderFilterModel.h"
#include "settingsui/KeyBinderItemViewDelegate.h"
#include "settingsui/MouseButtonEdit.h"
#include "widgets/TreeView.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// The variable exists for its initializer, which registers the row pointer type by name when the
// program's static objects are set up.
[[maybe_unused]] const int rowMetaTypeId = qRegisterMetaType<KeyBinder::BindingData*>("KeyBinder::BindingData*");

// Looks the text up when called, so the result is in the language of that moment; whoever keeps it
// in a cell has to set it again in retranslate.
QString translated(const char* text)
{
    return TrString("KeyBinder", text).translate();
}

// Every position of every occurrence, overlapping ones included, compared without case.
QList<int> matchPositions(const QString& text, const QString& query)
{
    QList<int> positions;
    // An empty query would add no positions and so look like a miss; filter deals with empty text
    // before it calls this.
    qsizetype start = text.indexOf(query, 0, Qt::CaseInsensitive);
    while (start >= 0) {
        for (qsizetype i = 0; i < query.size(); ++i)
            positions.append(int(start + i));
        // Moving on by one character instead of the query's length finds overlaps. For "aa" in
        // "aaa" the starts are 0 and 1 and the list is 0, 1, 1, 2, so a position can appear twice.
        start = text.indexOf(query, start + 1, Qt::CaseInsensitive);
    }
    return positions;
}

} // namespace

// Constructor and destructor are defined here because the header only declares Setting, and
// destroying the unique_ptr members needs the whole type.
KeyBinder::BindingData::BindingData() = default;
KeyBinder::BindingData::~BindingData() = default;

KeyBinder::KeyBinder(QWidget* parent)
    : QWidget(parent)
{
    // Written straight to the field, since applyLook works on the delegate and the view, which do
    // not exist yet.
    look.columnSpacing = 5;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    treeView = new TreeView(this);
    treeView->setMouseTracking(true);

    // The columns are the action text, the mark for a system global shortcut, the binding, and the
    // button that adds or removes an alias. The same numbers index BindingData::items.
    itemDelegate = new KeyBinderItemViewDelegate(treeView, {ItemViewDelegate::TextLeft, ItemViewDelegate::TextLeft,
                                                            ItemViewDelegate::Button, ItemViewDelegate::Button});
    itemDelegate->setButtonFill(2, true);
    itemDelegate->setButtonFill(3, true);
    treeView->setItemDelegate(itemDelegate);

    itemModel = new QStandardItemModel(0, 4, treeView);
    proxyModel = new KeyBinderFilterModel(this);
    proxyModel->setSourceModel(itemModel);
    // A category or main row stays visible when something below it is accepted, even if it would
    // be rejected by itself.
    proxyModel->setRecursiveFilteringEnabled(true);
    // Changed cell data neither sorts nor filters by itself, so roles can be set on many rows at
    // the price of one pass. Whoever changes a role that the filter reads has to call sortTree or
    // scheduleRefilter.
    proxyModel->setDynamicSortFilter(false);
    treeView->setModel(proxyModel);

    treeView->setSelectionBehavior(QAbstractItemView::SelectItems);
    QHeaderView* header = treeView->header();
    // The first column takes what the three fixed ones leave, so a wider binding column makes the
    // action text narrower.
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < 4; ++column)
        header->setSectionResizeMode(column, QHeaderView::Fixed);
    header->setStretchLastSection(false);
    header->resizeSection(1, 40);
    header->resizeSection(2, bindingColumnWidth);
    header->resizeSection(3, 40);
    layout->addWidget(treeView);

    connect(itemDelegate, &ItemViewDelegate::buttonPressed, this, &KeyBinder::onButtonPressed);
    ActionHandler* handler = ActionHandler::instance();
    // Without a handler the tab is still built, but it has no records and bindingKeysState stays
    // null, which the destructor and eventFilter test for.
    if (handler) {
        connect(handler, &ActionHandler::actionCreated, this, &KeyBinder::addAction);
        connect(handler, &ActionHandler::actionRemoved, this, &KeyBinder::removeAction);
        // While a capture field records a combination, that combination must trigger nothing. A
        // later tab (the settings window built again) shares the state rather than adding another
        // condition to every action.
        const QList<ActionState*> states = handler->findChildren<ActionState*>(Qt::FindDirectChildrenOnly);
        for (ActionState* state : states)
            if (state->name() == QLatin1String("Binding Keys"))
                bindingKeysState = state;
        if (!bindingKeysState) {
            bindingKeysState = handler->createActionState(QStringLiteral("Binding Keys"), false);
            handler->addGroupCondition(QStringLiteral("All"),
                                       ActionCondition(bindingKeysState, false, ActionCondition::Disable));
        }
    }
    new Translator(this, [this] { retranslate(); });
    if (settingsHandler)
        settingsHandler->addSettingsMaker(this, [this] { makeRowSettings(); });

    // Comes after the models are set up, because the walk ends in sortTree, which uses the proxy.
    addExistingActions();
}

KeyBinder::~KeyBinder()
{
    // The state outlives the tab in the handler; left true it would keep every action disabled.
    if (bindingKeysState)
        bindingKeysState->setValue(false);
    // The maker's function captures this binder, so it must be withdrawn before the binder is
    // gone.
    if (settingsHandler)
        settingsHandler->removeSettingsMaker(this);
    // The records own their rows. The mainRow and aliases members are plain pointers between rows,
    // and the cells belong to the item model.
    for (ActionData& record : records)
        qDeleteAll(record.rows);
}

// Walks over a copy of the registry. A plain QAction fails the cast and is left out, and sorting
// waits until all actions are in.
void KeyBinder::addExistingActions()
{
    if (ActionHandler* handler = ActionHandler::instance()) {
        const QMap<QString, QList<QAction*>> actions = handler->actionMap();
        for (const QList<QAction*>& list : actions)
            for (QAction* action : list)
                if (auto* bindable = qobject_cast<Action*>(action))
                    addAction(bindable);
    }
    sortTree();
}

void KeyBinder::sortTree()
{
    // Sorting alone would keep the rows that were let through before; invalidating makes the proxy
    // filter them again.
    proxyModel->invalidate();
    proxyModel->sort(0, Qt::AscendingOrder);
}

// The pointer leads into the map, so it must not be kept across a call that can erase the record,
// such as dropRecordIfOrphaned.
KeyBinder::ActionData* KeyBinder::record(const QString& name)
{
    const auto it = records.find(name);
    return it == records.end() ? nullptr : &*it;
}

// For a name already known the existing rows win: the new action gets their bindings, so what the
// user chose also reaches an action that is created later or again under the same name.
void KeyBinder::addAction(Action* action)
{
    if (!action || !(action->flags() & (Action::Customizable | Action::GlobalBindable)))
        return;
    const QString name = action->name();
    // Read before applyBindings replaces binding 0 with the row's, because this is the value kept
    // as the action's default.
    const ActionBinding defaultBinding = action->binding(0);
    auto it = records.find(name);
    if (it != records.end()) {
        ActionData& existing = *it;
        if (!existing.rows.isEmpty() && existing.rows.first()->defaultBinding != defaultBinding)
            qWarning().noquote() << "KeyBinder: Binding '" + name +
                                        "' was already added to the keybinder but with another default binding. "
                                        "Make sure separate actions don't use the same name.";
        // The index holds copies of keys that do not know the new action. The rows are taken out
        // here, get new keys below and are stored again by registerBindings.
        for (BindingData* row : existing.rows)
            if (!row->binding.isEmpty())
                removeFromIndex(row);
        existing.actions.append(action);
        existing.defaultBindings.append(defaultBinding);
        for (BindingData* row : existing.rows)
            row->key = bindingKey(existing, row->binding);
    } else {
        ActionData fresh;
        fresh.name = name;
        fresh.actions = {action};
        fresh.defaultBindings = {defaultBinding};
        // Only a clash of two equal defaults is reported here. The conflict itself is settled
        // later, when registerBindings stores the rows.
        if (BindingData* other = findConflicting(bindingKey(fresh, defaultBinding));
            other && other->defaultBinding == defaultBinding)
            qWarning().noquote() << "KeyBinder: Binding '" + name + "' (" + defaultBinding.toString() +
                                        ") conflicts with '" + other->name +
                                        "'. Make sure no default bindings are conflicting to avoid undefined "
                                        "behavior.";
        // The record goes into the map before its rows are loaded, so that loadAliases works on
        // the kept record and not on the local copy.
        it = records.insert(name, fresh);
        loadAliases(*it);
    }
    // Captures the name and not the record. The record is looked up on each change, so one that
    // was dropped in the meantime is simply not found.
    connect(action, &Action::metadataChanged, this, [this, name, action] { updateActionText(name, action); });
    updateActionText(name, action);
    // The other actions of the record already have these bindings, so only the new one is written.
    // Registration comes last, as settling a conflict can change rows and then writes the actions
    // again.
    applyBindings(*it, action);
    registerBindings(*it);
}

void KeyBinder::removeAction(Action* action)
{
    if (!action)
        return;
    const QString name = action->name();
    const auto it = records.find(name);
    if (it == records.end())
        return;
    ActionData& data = *it;
    const qsizetype index = data.actions.indexOf(action);
    if (index < 0)
        return;
    // Takes the rows out of the index under their old keys, which still count the action that is
    // leaving.
    for (BindingData* row : data.rows)
        if (!row->binding.isEmpty())
            removeFromIndex(row);
    data.actions.removeAt(index);
    data.defaultBindings.removeAt(index);
    disconnect(action, &Action::metadataChanged, this, nullptr);
    // A key has one condition, context and parent for each action, so it is rebuilt from those
    // left. With no action left it can conflict with nothing, and the row stays out of the index.
    for (BindingData* row : data.rows) {
        row->key = bindingKey(data, row->binding);
        if (!data.actions.isEmpty() && !row->binding.isEmpty())
            storeInIndex(row->key, row);
    }
    // This can erase the record, so neither data nor the iterator may be used after it.
    dropRecordIfOrphaned(name);
}

void KeyBinder::dropRecordIfOrphaned(const QString& name)
{
    const auto it = records.find(name);
    if (it == records.end() || !it->actions.isEmpty())
        return;
    // An open set dialog still holds one of these rows; they go when it closes.
    if (editingNames.contains(name))
        return;
    // A copy, since removeRow shortens the record's own list. Going backwards deletes the aliases
    // before the main row they point to. Nothing is persisted, so the stored bindings are still
    // there when an action of this name is registered again.
    const QList<BindingData*> rows = it->rows;
    for (qsizetype i = rows.size() - 1; i >= 0; --i)
        removeRow(rows.at(i), false);
    records.erase(records.find(name));
}

// Compares the row by address and does not read through it, so a pointer to a row that was deleted
// may be passed.
bool KeyBinder::holdsRow(const QString& name, const BindingData* row) const
{
    const auto it = records.constFind(name);
    return it != records.constEnd() && it->rows.contains(row);
}

// The first row made for a record becomes its main row and the later ones its aliases, so the
// order of the calls decides which binding number a row has in applyBindings.
KeyBinder::BindingData* KeyBinder::createRow(ActionData& data, const ActionBinding& binding, bool isDefault)
{
    auto* row = new BindingData();
    row->name = data.name;
    row->binding = binding;
    row->defaultBinding = isDefault ? binding : ActionBinding();
    if (!data.rows.isEmpty()) {
        row->mainRow = data.rows.first();
        row->mainRow->aliases.append(row);
    } else {
        row->category = data.actions.isEmpty() ? TrString() : data.actions.first()->category();
        row->order = nextRowOrder++;
    }
    if (rowSettingsMade)
        createRowSettings(row);
    if (treeFilled)
        addRowItems(row);
    loadRow(row);
    // Tested after loadRow, because the binding to judge is the one the row holds after loading.
    // The proxy does not react to the role by itself, hence the refilter.
    if (row->mainRow && row->binding.isEmpty() && treeFilled) {
        row->items[0]->setData(true, EmptyAliasRole);
        scheduleRefilter();
    }
    // The key is built from the loaded binding, not from the argument. The row is not in the
    // conflict index yet; addAction leaves that to registerBindings.
    row->key = bindingKey(data, row->binding);
    data.rows.append(row);
    return row;
}

// Hangs an alias below its main row and a main row below its category, so a main row needs its
// cells before its aliases get theirs.
void KeyBinder::addRowItems(BindingData* row)
{
    const QVariant pointer = QVariant::fromValue(row);
    for (QStandardItem*& item : row->items) {
        item = new QStandardItem();
        item->setFlags(Qt::ItemIsEnabled);
        // Carried by all four cells, so that onButtonPressed finds the row from whichever column
        // was pressed.
        item->setData(pointer, RowRole);
    }
    row->items[1]->setData(QStringLiteral(":/yf/icons/global.svg"), ButtonIconRole);
    row->items[1]->setData(true, ButtonHiddenRole);
    row->items[2]->setText(row->binding.toString());
    row->items[3]->setData(row->mainRow ? QStringLiteral(":/yf/icons/minus.svg") : QStringLiteral(":/yf/icons/plus.svg"),
                           ButtonIconRole);
    row->items[3]->setToolTip(row->mainRow ? translated(QT_TRANSLATE_NOOP("KeyBinder", "Remove alias"))
                                           : translated(QT_TRANSLATE_NOOP("KeyBinder", "Add alias")));
    const QList<QStandardItem*> cells(std::begin(row->items), std::end(row->items));
    if (row->mainRow) {
        row->mainRow->items[0]->appendRow(cells);
        // The mapped index is invalid while the filter hides the main row, and then there is
        // nothing to expand.
        const QModelIndex shown = proxyModel->mapFromSource(row->mainRow->items[0]->index());
        if (shown.isValid())
            treeView->expand(shown);
    } else {
        // Categories are found by their untranslated text, which stays the same when the language
        // changes.
        QStandardItem* categoryRow = categories.value(row->category.sourceText);
        if (!categoryRow)
            categoryRow = addCategory(row->category);
        categoryRow->appendRow(cells);
    }
}

// Const so that the const getters can fill the tree when it is first asked for; only cells are
// made, and the bindings stay as they are.
void KeyBinder::ensureTree() const
{
    if (!treeFilled)
        const_cast<KeyBinder*>(this)->fillTree();
}

void KeyBinder::fillTree()
{
    // Set before any cell is made, so that a getter called during the fill does not start a second
    // one.
    treeFilled = true;
    QList<BindingData*> mainRows;
    for (const ActionData& data : std::as_const(records))
        if (!data.rows.isEmpty())
            mainRows.append(data.rows.first());
    // The map runs by name, so the main rows are put back into the order in which they were made,
    // which is also the order in which new categories appear.
    std::sort(mainRows.begin(), mainRows.end(),
              [](const BindingData* a, const BindingData* b) { return a->order < b->order; });
    for (BindingData* main : std::as_const(mainRows)) {
        ActionData& data = *records.find(main->name);
        // The main row is first in the list, so its cells exist when the aliases are attached to
        // them.
        for (BindingData* row : std::as_const(data.rows)) {
            addRowItems(row);
            updateRow(row);
            if (row->mainRow && row->binding.isEmpty())
                row->items[0]->setData(true, EmptyAliasRole);
        }
        // The pointer is null once that action is destroyed; the first remaining action then gives
        // the text, and with none left the text is not set.
        if (Action* source = data.textAction ? data.textAction.data() : data.actions.value(0))
            updateActionText(data.name, source);
    }
    sortTree();
}

void KeyBinder::setVisible(bool visible)
{
    // Filled before the base class shows the widget, so the first display already has its rows.
    if (visible) {
        ensureTree();
        // The style sheet may have given the tree another font since the bindings were measured.
        scheduleBindingColumnFit();
    }
    QWidget::setVisible(visible);
}

QStandardItem* KeyBinder::addCategory(const TrString& category)
{
    auto* item = new QStandardItem(category.translate());
    item->setFlags(Qt::ItemIsEnabled);
    itemModel->appendRow(item);
    categories.insert(category.sourceText, item);
    categoryTexts.insert(category.sourceText, category);
    // The item has to be in the model before it has an index that can be mapped and expanded.
    const QModelIndex shown = proxyModel->mapFromSource(item->index());
    if (shown.isValid())
        treeView->expand(shown);
    return item;
}

// Before the tree is filled there are no cells to change, and fillTree will use the language
// current by then. The binding texts are set again too, and updateRow has the column measured for
// them.
void KeyBinder::retranslate()
{
    if (!treeFilled)
        return;
    for (auto it = categories.cbegin(); it != categories.cend(); ++it)
        it.value()->setText(categoryTexts.value(it.key()).translate());
    for (ActionData& data : records)
        for (BindingData* row : data.rows) {
            row->items[3]->setToolTip(row->mainRow ? translated(QT_TRANSLATE_NOOP("KeyBinder", "Remove alias"))
                                                   : translated(QT_TRANSLATE_NOOP("KeyBinder", "Add alias")));
            updateRow(row);
        }
}

// Without cells there is nothing to do, since fillTree calls this for each row after making them.
void KeyBinder::updateRow(BindingData* row)
{
    if (!row->items[0])
        return;
    const bool global = row->binding.context() == SystemGlobalShortcut;
    // An unbound main row shows dots, so its button is not blank; an unbound alias gets the text
    // of its empty binding.
    row->items[2]->setText(!row->mainRow && row->binding.isEmpty() ? QStringLiteral("...") : row->binding.toString());
    scheduleBindingColumnFit();
    row->items[1]->setData(!global, ButtonHiddenRole);
    row->items[1]->setToolTip(global ? translated(QT_TRANSLATE_NOOP("KeyBinder", "System global shortcut."))
                                     : QString());
}

void KeyBinder::updateActionText(const QString& name, Action* action)
{
    const auto it = records.find(name);
    if (it == records.end() || it->rows.isEmpty())
        return;
    // Remembered even when there are no cells yet, so that fillTree can show the text of the same
    // action.
    it->textAction = action;
    QStandardItem* item = it->rows.first()->items[0];
    if (!item)
        return;
    const QString text = action->descriptionOrText().translate();
    item->setText(text);
    const TrString help = action->helpText();
    item->setToolTip(help.isEmpty() ? QString()
                                    : QStringLiteral("<b>") + text + QStringLiteral("</b><p>") + help.translate() +
                                          QStringLiteral("</p>"));
}

// Makes row j the binding j of each action, or of the one given.
void KeyBinder::applyBindings(ActionData& data, Action* only)
{
    for (qsizetype i = 0; i < data.actions.size(); ++i) {
        Action* action = data.actions.at(i);
        if (only && action != only)
            continue;
        for (qsizetype j = 0; j < data.rows.size(); ++j) {
            // Starts from the action's own binding 0 and takes only the input from the row.
            ActionBinding binding = action->binding(0);
            binding.assignInput(data.rows.at(j)->binding);
            // A system global shortcut keeps its context. Otherwise each action returns to the
            // context it was registered with, as actions of one name may differ in it.
            if (binding.context() != SystemGlobalShortcut)
                binding.setContext(data.defaultBindings.at(i).context());
            // With three rows and an action that has one binding, row 0 replaces it and rows 1 and
            // 2 are added. Surplus bindings are not removed here; removeRow does that.
            if (j < action->bindingCount())
                action->setBinding(binding, int(j));
            else
                action->addBinding(binding);
        }
    }
}

// Prefers the text of the first action in the current language, then the text left in the main
// row's cell, and last the bare name.
QString KeyBinder::actionDisplayText(const QString& name) const
{
    const auto it = records.constFind(name);
    if (it == records.constEnd())
        return name;
    if (!it->actions.isEmpty())
        return it->actions.first()->descriptionOrText().translate();
    // Its actions are gone while a dialog still shows the rows: the row keeps the last text.
    ensureTree();
    return it->rows.isEmpty() ? name : it->rows.first()->items[0]->text();
}

void KeyBinder::onButtonPressed(const QModelIndex& index)
{
    auto* row = index.data(RowRole).value<BindingData*>();
    // Category rows carry no row pointer, so a press on one ends here.
    if (!row)
        return;
    if (index.column() == 2)
        showSetDialog(row, this, false);
    else if (index.column() == 3 && row->mainRow)
        confirmRemoveAlias(row);
    else if (index.column() == 3)
        // An empty main row is bound first.
        showSetDialog(row, this, !row->binding.isEmpty());
}

// Marks the source items with their matches, leaves the hiding to the proxy and answers whether a
// row is left to show.
bool KeyBinder::filter(const QString& text, bool titleMatched)
{
    ensureTree();
    lastFilterText = text;
    lastTitleMatched = titleMatched;
    for (QStandardItem* category : std::as_const(categories)) {
        bool anyMatched = false;
        for (int r = 0; r < category->rowCount(); ++r) {
            QStandardItem* main = category->child(r, 0);
            QVariant value;
            bool matched = true;
            if (!text.isEmpty()) {
                const QList<int> positions = matchPositions(main->text(), text);
                matched = !positions.isEmpty();
                // The value stays unset when there is no search text, or when only the title
                // matched. An empty list is stored only for a miss without a title match, so the
                // two cases can be told apart.
                if (matched || !titleMatched)
                    value = QVariant::fromValue(positions);
            }
            main->setData(value, MatchPositionsRole);
            // The first cell of an alias has no text of its own to search, so aliases share the
            // result of their main row.
            for (int a = 0; a < main->rowCount(); ++a)
                main->child(a, 0)->setData(value, MatchPositionsRole);
            anyMatched = anyMatched || matched;
        }
        category->setData(!anyMatched && !titleMatched, CategoryHiddenRole);
    }
    sortTree();
    // The proxy indexes are taken only now, because sortTree makes earlier ones stale.
    QList<QModelIndex> topLevel;
    for (int r = 0; r < proxyModel->rowCount(); ++r)
        topLevel.append(proxyModel->index(r, 0));
    treeView->expandRecursive(topLevel);
    return proxyModel->rowCount() > 0;
}

// The queued call is tied to this object and is dropped if the binder is destroyed first.
void KeyBinder::scheduleRefilter()
{
    if (refilterQueued)
        return;
    refilterQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            sortTree();
            refilterQueued = false;
        },
        Qt::QueuedConnection);
}

// Switches the state for the fields it watches and returns false throughout, so the fields still
// receive their events.
bool KeyBinder::eventFilter(QObject* watched, QEvent* event)
{
    if (!bindingKeysState)
        return false;
    const bool mouseField = qobject_cast<MouseButtonEdit*>(watched) != nullptr;
    switch (event->type()) {
    case QEvent::FocusIn:
        bindingKeysState->setValue(true);
        break;
    // A mouse field records while the pointer is over it, even without focus. For other fields the
    // pointer does not matter, so Enter and Leave change nothing there.
    case QEvent::Enter:
        if (mouseField)
            bindingKeysState->setValue(true);
        break;
    case QEvent::FocusOut:
        // When focus goes while the pointer rests on a mouse field, that field can still record,
        // so the state stays on until Leave or Hide ends it.
        if (!qobject_cast<MouseButtonEdit*>(QApplication::widgetAt(QCursor::pos())))
            bindingKeysState->setValue(false);
        break;
    case QEvent::Hide:
        bindingKeysState->setValue(false);
        break;
    case QEvent::Leave:
        if (mouseField)
            bindingKeysState->setValue(false);
        break;
    default:
        break;
    }
    return false;
}

// Each updateRow asks for this, so a change of many rows is measured in one pass.
void KeyBinder::scheduleBindingColumnFit()
{
    if (bindingFitQueued)
        return;
    bindingFitQueued = true;
    QMetaObject::invokeMethod(this, [this] { fitBindingColumn(); }, Qt::QueuedConnection);
}

void KeyBinder::fitBindingColumn()
{
    // Cleared before the early return, so that a later request can be queued again.
    bindingFitQueued = false;
    if (!treeFilled)
        return;
    // The binding buttons are as wide as the longest binding shows in the current language and
    // font ("Ctrl+Alt+Shift+..." spelled out in some languages), never narrower than the default.
    const QFontMetrics metrics = treeView->fontMetrics();
    int widest = 0;
    for (const ActionData& data : std::as_const(records))
        for (const BindingData* row : data.rows)
            if (row->items[2])
                widest = std::max(widest, metrics.horizontalAdvance(row->items[2]->text()));
    // The delegate keeps half its column spacing on each side of the cell and pads the button.
    const int width = widest + 2 * itemDelegate->buttonPadding().width() + 2 * (itemDelegate->columnSpacing() / 2) + 2;
    QHeaderView* header = treeView->header();
    // With a widest text of 160, a padding width of 8 and a spacing of 4, the width is 160 + 16 +
    // 4 + 2 = 182 and is used. A text of 60 gives 82, and the column goes back to 150.
    const int wanted = std::max(bindingColumnWidth, width);
    if (header->sectionSize(2) != wanted)
        header->resizeSection(2, wanted);
}

// Spacing and padding count in the width of the binding column, so it is fitted again. The view
// paints its rows on its viewport, a widget of its own that needs its own update.
void KeyBinder::applyLook()
{
    itemDelegate->setLook(look);
    scheduleBindingColumnFit();
    update();
    treeView->viewport()->update();
}


#include "moc_KeyBinder.cpp"
