#pragma once

#include "widgets/ComboBox.h"
#include "widgets/ItemViewLookProperties.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QSize>
#include <QStringList>

class ItemViewDelegate;
class QStandardItemModel;
class QTableView;

// A combo box whose popup is a table: each option is a row of texts, the first left-aligned and
// the others right-aligned, painted by the kit's item delegate.
class TableComboBox : public ComboBox
{
    Q_OBJECT
    ITEM_VIEW_LOOK_PROPERTIES(applyProperties())
public:
    // One option: its value (the item data) and the texts of its columns.
    using Option = QPair<QString, QStringList>;

    explicit TableComboBox(QWidget* parent = nullptr);
    ~TableComboBox() override;

    void setOptions(const QList<Option>& options);

    QTableView* tableView() const { return table; }
    ItemViewDelegate* itemDelegate() const { return delegate; }

protected:
    bool event(QEvent* event) override;

private:
    // Every value goes to the delegate together, so the first one set hands over the defaults too.
    void applyProperties();


    ItemViewLook look;
    QTableView* table = nullptr;
    QStandardItemModel* itemModel = nullptr;
    ItemViewDelegate* delegate = nullptr;
};
