#pragma once

#include "widgets/ItemViewLookProperties.h"

#include <QColor>
#include <QSize>
#include <QTableView>

class ConvertRulesDelegate;

// The table of the convert rules dialog: one rule per row, its widgets set as index widgets; the
// look properties of a style sheet reach the delegate through this view.
class ConvertRulesTable : public QTableView
{
    Q_OBJECT
    ITEM_VIEW_LOOK_PROPERTIES(applyLook())

public:
    ConvertRulesTable();
    ~ConvertRulesTable() override;

    ConvertRulesDelegate* delegate() const { return rulesDelegate; }
    // The width that shows every column of the rows whole, their widgets included, with the frame
    // and a vertical scroll bar when the rows need one.
    int rowsWidth() const;


protected:
    // The rows are edited through their widgets only: a click never opens an item editor.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    void applyLook();

    ConvertRulesDelegate* rulesDelegate = nullptr;
    ItemViewLook look;
};
