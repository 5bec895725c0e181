/*
 * Fills a combo box's popup table from lists of texts. The model, view and delegate are created
 * once in the constructor; setOptions() then adds the rows, sets up the columns and fits the
 * table's minimum width to them. Changes to the look reach the delegate through applyProperties().
 */
#include "widgets/TableComboBox.h"

#include "widgets/ItemViewDelegate.h"

#include <QEvent>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

TableComboBox::TableComboBox(QWidget* parent)
    : ComboBox(parent)
{
    // The delegate's defaults, with more space between the columns.
    look.columnSpacing = 5;
    itemModel = new QStandardItemModel(this);
    setModel(itemModel);
    table = new QTableView(this);
    setView(table);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setShowGrid(false);
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    delegate = new ItemViewDelegate(table, {});
    table->setItemDelegate(delegate);
}

TableComboBox::~TableComboBox() = default;

void TableComboBox::applyProperties()
{
    delegate->setLook(look);
    update();
}

void TableComboBox::setOptions(const QList<Option>& options)
{
    int columns = 1;
    for (const Option& option : options) {
        QList<QStandardItem*> row;
        for (const QString& text : option.second)
            row.append(new QStandardItem(text));
        // An option without texts still needs a first item, since that is where its value is
        // stored.
        if (row.isEmpty())
            row.append(new QStandardItem());
        row.first()->setData(option.first, Qt::UserRole);
        columns = std::max(columns, int(option.second.size()));
        itemModel->appendRow(row);
    }
    // The option with the most texts decides: 1 and 3 texts give 3 columns. This has to come
    // before the loop below, which takes its sections from the model's columns.
    itemModel->setColumnCount(columns);

    QHeaderView* header = table->horizontalHeader();
    QList<int> types;
    for (int section = 0; section < header->count(); ++section) {
        header->setSectionResizeMode(section, QHeaderView::ResizeToContents);
        types.append(section == 0 ? ItemViewDelegate::TextLeft : ItemViewDelegate::TextRight);
    }
    delegate->setColumnTypes(types);
    header->setStretchLastSection(true);
    // The size hint follows the contents under AdjustToContents, so the popup cannot become
    // narrower than its columns.
    table->setMinimumWidth(table->sizeHint().width());
}

bool TableComboBox::event(QEvent* event)
{
    // A new style can change fonts and spacing, so the width is measured again.
    if (event->type() == QEvent::StyleChange)
        table->setMinimumWidth(table->sizeHint().width());
    return QComboBox::event(event);
}

#include "moc_TableComboBox.cpp"
