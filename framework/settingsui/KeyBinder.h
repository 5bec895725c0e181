#pragma once

#include "actions/ActionBinding.h"
#include "actions/ActionCondition.h"
#include "actions/ActionState.h"
#include "core/TrString.h"
#include "settingsui/CustomizeWindowTab.h"
#include "widgets/ItemViewLookProperties.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class Action;
class ConfirmButton;
class KeyBinderFilterModel;
class KeyBinderItemViewDelegate;
class QModelIndex;
class QStandardItem;
class QStandardItemModel;
class Setting;
class TreeView;

// The settings tab in which the user sees every listed action with its key and mouse bindings by
// category, searches them, rebinds them and adds or removes aliases (further bindings of the same
// action). It is the one writer of user bindings: it follows the action registry and keeps every
// action's bindings in step with its rows.
class KeyBinder : public QWidget, public CustomizeWindowTab
{
    Q_OBJECT
    ITEM_VIEW_LOOK_PROPERTIES(applyLook())

public:
    // Model roles of the tree, after the delegate's own.
    enum Role {
        ButtonHiddenRole = Qt::UserRole + 1,
        ButtonIconRole = Qt::UserRole + 2,
        MatchPositionsRole = Qt::UserRole + 4,
        RowRole = Qt::UserRole + 6,
        CategoryHiddenRole = Qt::UserRole + 7,
        EmptyAliasRole = Qt::UserRole + 8,
    };

    struct BindingData;

    // What decides whether two bindings of two action names collide: the input, and per action of
    // the name its conditions, the context of its default binding and its parent.
    struct BindingKey
    {
        QList<ActionCondition> conditions;
        QList<int> contexts;
        QList<QObject*> parents;
        ActionBinding binding;

        // Same input, and some pair of the two names' actions can be enabled together and reach
        // each other through their contexts. Not transitive.
        static bool conflictsWith(const BindingKey& a, const BindingKey& b);
    };

    // One row of the tree: the main binding of an action name, or one of its aliases.
    struct BindingData
    {
        BindingData();
        ~BindingData();

        bool hasDefault() const { return defaultBinding.isValid(); }

        BindingKey key;
        BindingData* mainRow = nullptr;
        QList<BindingData*> aliases;
        QString name;
        ActionBinding binding;
        ActionBinding defaultBinding;
        std::unique_ptr<Setting> contextSetting;
        std::unique_ptr<Setting> shortcutSetting;
        std::unique_ptr<Setting> buttonsSetting;
        // The row's cells in the tree, made when the tree is first needed.
        QStandardItem* items[4] = {nullptr, nullptr, nullptr, nullptr};
        // For a main row: its category when it was made, and its place among the main rows, so
        // that a tree made later holds them as a tree made at once would.
        TrString category;
        quint64 order = 0;
    };

    // Everything registered under one action name; several actions may share it.
    struct ActionData
    {
        QString name;
        QList<Action*> actions;
        // Binding 0 of each action (same index) when it was registered.
        QList<ActionBinding> defaultBindings;
        // The main row first, then the aliases; row i is each action's binding i.
        QList<BindingData*> rows;
        // The action whose text the main row shows: the last one added or changed.
        QPointer<Action> textAction;
    };

    // The rows one action name keeps, its main row included. A settings file may hold any number
    // of them; those past this are left in the file, unread.
    static constexpr int maxRowsPerAction = 100;

    explicit KeyBinder(QWidget* parent = nullptr);
    ~KeyBinder() override;

    bool filter(const QString& text, bool titleMatched) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Registration.
    void addAction(Action* action);
    void removeAction(Action* action);
    BindingData* createRow(ActionData& record, const ActionBinding& binding, bool isDefault);
    void updateRow(BindingData* row);
    void updateActionText(const QString& name, Action* action);
    // Writes the rows into the record's actions, or into only that one.
    void applyBindings(ActionData& record, Action* only = nullptr);
    QString actionDisplayText(const QString& name) const;
    void scheduleRefilter();

    // Changes of bindings. setBinding answers 0 when it refused or changed nothing, 1 when the row
    // was unbound or removed instead (row is then null) and 2 after a change.
    void showSetDialog(BindingData* row, QWidget* parent, bool addAlias);
    int setBinding(BindingData*& row, const ActionBinding& binding, bool persist);
    void unbind(BindingData* row, bool persist);
    void removeRow(BindingData* row, bool persist);
    void confirmRemoveAlias(BindingData* row);
    void registerBindings(ActionData& record);
    bool confirm(const TrString& title, const QString& text, const QList<ConfirmButton>& buttons);

    // The conflict index.
    BindingKey bindingKey(const ActionData& record, const ActionBinding& binding) const;
    BindingData* findConflicting(const BindingKey& key) const;
    QList<QString> conflictingActions(const BindingKey& key) const;

    // Stored form of the rows. Every start registers each action's rows, but their Setting objects
    // are made only when something first writes, restores, imports or exports them; until then
    // the rows read the stored values directly.
    void createRowSettings(BindingData* row);
    void ensureRowSettings();
    void loadRow(BindingData* row);
    void loadAliases(ActionData& record);
    void storeKeys(BindingData* row);
    void storeContext(BindingData* row);

    // For the application: its own further default bindings, and what its settings migrator turns
    // into bindings.
    void addDefaultAlias(Action* action, const ActionBinding& binding);
    void addAlias(QAction* action, const ActionBinding& binding);
    void unbindDefault(Action* action, const ActionBinding& binding);
    // Every listed action's names, help, menu paths and bindings by category, as indented JSON.
    QString keyBindingsToJson() const;
    // Rebuilds every row from the stored keys after they changed outside the tab.
    void reload();
    // The action names whose stored rows passed maxRowsPerAction, in the order they were met.
    QStringList ignoredRowNames() const { return ignoredNames; }

    // The rows' cells in the tree. A binder made at start for its bindings may never be shown, so
    // it fills its tree when first shown or asked for it.
    void ensureTree() const;
    void setVisible(bool visible) override;

    // What the tab holds, for its owner and for tests; the tree's parts come filled.
    ActionData* record(const QString& name);
    QList<QString> recordNames() const { return records.keys(); }
    QStandardItemModel* model() const
    {
        ensureTree();
        return itemModel;
    }
    KeyBinderFilterModel* filterModel() const
    {
        ensureTree();
        return proxyModel;
    }
    TreeView* view() const
    {
        ensureTree();
        return treeView;
    }
    KeyBinderItemViewDelegate* delegate() const { return itemDelegate; }
    ActionState* keyBindingsState() const { return bindingKeysState; }
    QList<QString> editingNameList() const { return editingNames; }
    QStandardItem* categoryItem(const QString& sourceText) const
    {
        ensureTree();
        return categories.value(sourceText);
    }

Q_SIGNALS:
    // A name joined ignoredRowNames(); names holds all of them. Each name is said once a process.
    void rowsIgnored(const QStringList& names);

private:
    struct IndexEntry
    {
        BindingKey key;
        BindingData* row = nullptr;
    };

    void addExistingActions();
    void fillTree();
    void addRowItems(BindingData* row);
    QStandardItem* addCategory(const TrString& category);
    void onButtonPressed(const QModelIndex& index);
    void applyLook();
    void retranslate();
    void scheduleBindingColumnFit();
    void fitBindingColumn();
    void sortTree();
    // Whether the row still belongs to its name's record (dialogs may outlive rows).
    bool holdsRow(const QString& name, const BindingData* row) const;
    // Drops a record whose actions are all gone, rows and all, unless a dialog still edits it.
    void dropRecordIfOrphaned(const QString& name);
    void storeInIndex(const BindingKey& key, BindingData* row);
    void removeFromIndex(const BindingData* row);
    void resetToDefaults();
    void onRowSettingChanged();
    void makeRowSettings();
    qsizetype rowNumber(const BindingData* row) const;
    QVariant storedValue(const BindingData* row, const Setting* setting, const char* part) const;

    // Until the first write the delegate keeps its own values.
    ItemViewLook look;
    bool refilterQueued = false;
    bool bindingFitQueued = false;
    // The binding column's least width; it grows to the longest binding text.
    static constexpr int bindingColumnWidth = 150;
    bool reloadQueued = false;
    // A reload deletes rows, so it waits for the last set dialog to close.
    bool reloadAfterDialogs = false;
    bool writingSettings = false;
    bool rowSettingsMade = false;
    mutable bool treeFilled = false;
    quint64 nextRowOrder = 0;
    bool resetting = false;
    QMap<QString, ActionData> records;
    // Rows by the display text of their binding, each list in the order the rows were stored, so
    // that a lookup finds the first stored row that conflicts with a key.
    QHash<QString, QList<IndexEntry>> conflictIndex;
    TreeView* treeView = nullptr;
    KeyBinderItemViewDelegate* itemDelegate = nullptr;
    QStandardItemModel* itemModel = nullptr;
    KeyBinderFilterModel* proxyModel = nullptr;
    QMap<QString, QStandardItem*> categories;
    QMap<QString, TrString> categoryTexts;
    // Owned by the action handler, which may go first.
    QPointer<ActionState> bindingKeysState;
    QList<QString> editingNames;
    QStringList ignoredNames;
    QString lastFilterText;
    bool lastTitleMatched = false;
};

Q_DECLARE_METATYPE(KeyBinder::BindingData*)
