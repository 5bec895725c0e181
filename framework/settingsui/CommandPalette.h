#pragma once

#include "widgets/ItemViewLookProperties.h"
#include "widgets/ToolWindow.h"

#include <QColor>
#include <QModelIndex>
#include <QSize>
#include <QString>

class CommandPaletteModel;
class ItemViewDelegate;
class LineEdit;
class QStandardItemModel;
class TreeView;

// A tool window over the main window that lists every action the user may run, ranks the list by
// a fuzzy match of the typed query and runs the chosen action. It hides after a run, on Escape and
// when it loses activation.
class CommandPalette : public ToolWindow
{
    Q_OBJECT
    ITEM_VIEW_LOOK_PROPERTIES(updateDelegate())
    Q_PROPERTY(QColor disabledColor READ disabledColor WRITE setDisabledColor)

public:
    // Model roles after the delegate's own.
    enum Role {
        MatchPositionsRole = Qt::UserRole + 4,
        DisabledRole = Qt::UserRole + 5,
        ScoreRole = Qt::UserRole + 6,
        ActionRole = Qt::UserRole + 7,
    };

    explicit CommandPalette(QWidget* parent);
    ~CommandPalette() override;

    // Lists the current actions, applies the query (an empty one keeps the previous query and row)
    // and shows the palette centred over its parent.
    void open(const QString& query = QString());

    // Routes the query field's and the list's keys. Unlike a plain tool window it lets the main
    // window's activation pass: the palette takes the activation when shown and hides through its
    // own deactivation, so a main window that activates late (after a closing context menu) does
    // not take away the palette it has just opened.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The parts, for the owner's style and for tests.
    LineEdit* queryField() const { return field; }
    TreeView* list() const { return listView; }
    QStandardItemModel* sourceModel() const { return rows; }
    CommandPaletteModel* filterModel() const { return ranked; }
    ItemViewDelegate* delegate() const { return itemDelegate; }

    QColor disabledColor() const { return disabled; }
    void setDisabledColor(const QColor& value);

    void updateQuery(const QString& text);
    void triggerIndex(const QModelIndex& index);
    void rebuildRows();

private:
    void updateDelegate();

    ItemViewLook look;
    QColor disabled;
    QStandardItemModel* rows = nullptr;
    CommandPaletteModel* ranked = nullptr;
    LineEdit* field = nullptr;
    TreeView* listView = nullptr;
    ItemViewDelegate* itemDelegate = nullptr;
};
