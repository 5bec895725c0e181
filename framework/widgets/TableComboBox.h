#pragma once

#include "widgets/ComboBox.h"
#include "widgets/ItemViewLook.h"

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
    Q_PROPERTY(QColor buttonColor READ buttonColor WRITE setButtonColor)
    Q_PROPERTY(QColor buttonHoverColor READ buttonHoverColor WRITE setButtonHoverColor)
    Q_PROPERTY(QColor buttonHoverBackgroundColor READ buttonHoverBackgroundColor WRITE setButtonHoverBackgroundColor)
    Q_PROPERTY(QColor hoverColor READ hoverColor WRITE setHoverColor)
    Q_PROPERTY(QColor textHoverColor READ textHoverColor WRITE setTextHoverColor)
    Q_PROPERTY(QColor textSelectedColor READ textSelectedColor WRITE setTextSelectedColor)
    Q_PROPERTY(int buttonBorderRadius READ buttonBorderRadius WRITE setButtonBorderRadius)
    Q_PROPERTY(QSize buttonPadding READ buttonPadding WRITE setButtonPadding)
    Q_PROPERTY(int rowPadding READ rowPadding WRITE setRowPadding)
    Q_PROPERTY(int rowMinHeight READ rowMinHeight WRITE setRowMinHeight)
    Q_PROPERTY(int columnSpacing READ columnSpacing WRITE setColumnSpacing)
    Q_PROPERTY(int iconPadding READ iconPadding WRITE setIconPadding)
public:
    // One option: its value (the item data) and the texts of its columns.
    using Option = QPair<QString, QStringList>;

    explicit TableComboBox(QWidget* parent = nullptr);
    ~TableComboBox() override;

    void setOptions(const QList<Option>& options);

    QTableView* tableView() const { return table; }
    ItemViewDelegate* itemDelegate() const { return delegate; }

    QColor buttonColor() const { return look.buttonColor; }
    void setButtonColor(const QColor& v) { look.buttonColor = v; applyProperties(); }
    QColor buttonHoverColor() const { return look.buttonHoverColor; }
    void setButtonHoverColor(const QColor& v) { look.buttonHoverColor = v; applyProperties(); }
    QColor buttonHoverBackgroundColor() const { return look.buttonHoverBackgroundColor; }
    void setButtonHoverBackgroundColor(const QColor& v) { look.buttonHoverBackgroundColor = v; applyProperties(); }
    QColor hoverColor() const { return look.hoverColor; }
    void setHoverColor(const QColor& v) { look.hoverColor = v; applyProperties(); }
    QColor textHoverColor() const { return look.textHoverColor; }
    void setTextHoverColor(const QColor& v) { look.textHoverColor = v; applyProperties(); }
    QColor textSelectedColor() const { return look.textSelectedColor; }
    void setTextSelectedColor(const QColor& v) { look.textSelectedColor = v; applyProperties(); }
    int buttonBorderRadius() const { return look.buttonBorderRadius; }
    void setButtonBorderRadius(int v) { look.buttonBorderRadius = v; applyProperties(); }
    QSize buttonPadding() const { return look.buttonPadding; }
    void setButtonPadding(const QSize& v) { look.buttonPadding = v; applyProperties(); }
    int rowPadding() const { return look.rowPadding; }
    void setRowPadding(int v) { look.rowPadding = v; applyProperties(); }
    int rowMinHeight() const { return look.rowMinHeight; }
    void setRowMinHeight(int v) { look.rowMinHeight = v; applyProperties(); }
    int columnSpacing() const { return look.columnSpacing; }
    void setColumnSpacing(int v) { look.columnSpacing = v; applyProperties(); }
    int iconPadding() const { return look.iconPadding; }
    void setIconPadding(int v) { look.iconPadding = v; applyProperties(); }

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
