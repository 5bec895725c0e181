#pragma once

#include "widgets/ItemViewLookProperties.h"
#include "widgets/SvgIcon.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QSize>
#include <QStyledItemDelegate>

// The styled delegate of the kit's lists, tables and trees: cells painted per column type (text
// with an optional icon and bold search matches, or a rounded button), and button cells that
// report clicks and key presses as one signal so that rows need no real button widgets.
class ItemViewDelegate : public QStyledItemDelegate
{
    Q_OBJECT
    ITEM_VIEW_LOOK_PROPERTIES()
public:
    enum ColumnType { Empty = 0, TextLeft = 1, TextCenter = 2, TextRight = 3, Button = 4 };
    // Roles up to Qt::UserRole + 5 are the delegate's; models number their own from + 6.
    enum Role {
        InactiveRole = Qt::UserRole,
        HiddenRole = Qt::UserRole + 1,
        IconRole = Qt::UserRole + 2,
        IconCenteredRole = Qt::UserRole + 3,
        MatchPositionsRole = Qt::UserRole + 4,
        PlainColorsRole = Qt::UserRole + 5,
    };

    ItemViewDelegate(QObject* parent, const QList<int>& columnTypes);
    ~ItemViewDelegate() override;

    void setColumnTypes(const QList<int>& types);
    QList<int> columnTypeList() const { return columnTypes; }
    void setButtonFill(int column, bool fill);

    // The row and column insets of painting applied to the option's rectangle.
    void adjustCellRect(QStyleOptionViewItem& option, const QModelIndex& index) const;
    virtual QColor textColor(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // A colour role's value, whether the model stored a colour or a brush.
    static QColor colorFromData(const QVariant& value);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    virtual QString toolTip(const QModelIndex& index, const QPoint& pos);
    virtual void paintButtonCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    virtual void paintTextCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                               Qt::Alignment alignment) const;

    ItemViewLook lookValues() const { return look; }
    void setLook(const ItemViewLook& values) { look = values; }

Q_SIGNALS:
    void buttonPressed(const QModelIndex& index);

protected:
    // The type of the index's column; a column the list does not cover counts as empty.
    int columnType(const QModelIndex& index) const;
    SvgIcon& cachedIcon(const QString& path) const;

private:
    bool isButtonCell(const QModelIndex& index) const;
    void emitPressUnlessDisabled(const QModelIndex& index);


    ItemViewLook look;
    QList<bool> buttonFill;
    QModelIndex pressedIndex;
    QList<int> columnTypes;
    mutable QHash<QString, SvgIcon> iconCache;
};
