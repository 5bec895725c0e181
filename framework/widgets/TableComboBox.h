#pragma once

#include "widgets/ComboBox.h"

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

    QColor buttonColor() const { return buttonColorValue; }
    void setButtonColor(const QColor& v) { buttonColorValue = v; applyProperties(); }
    QColor buttonHoverColor() const { return buttonHoverColorValue; }
    void setButtonHoverColor(const QColor& v) { buttonHoverColorValue = v; applyProperties(); }
    QColor buttonHoverBackgroundColor() const { return buttonHoverBackgroundColorValue; }
    void setButtonHoverBackgroundColor(const QColor& v) { buttonHoverBackgroundColorValue = v; applyProperties(); }
    QColor hoverColor() const { return hoverColorValue; }
    void setHoverColor(const QColor& v) { hoverColorValue = v; applyProperties(); }
    QColor textHoverColor() const { return textHoverColorValue; }
    void setTextHoverColor(const QColor& v) { textHoverColorValue = v; applyProperties(); }
    QColor textSelectedColor() const { return textSelectedColorValue; }
    void setTextSelectedColor(const QColor& v) { textSelectedColorValue = v; applyProperties(); }
    int buttonBorderRadius() const { return buttonBorderRadiusValue; }
    void setButtonBorderRadius(int v) { buttonBorderRadiusValue = v; applyProperties(); }
    QSize buttonPadding() const { return buttonPaddingValue; }
    void setButtonPadding(const QSize& v) { buttonPaddingValue = v; applyProperties(); }
    int rowPadding() const { return rowPaddingValue; }
    void setRowPadding(int v) { rowPaddingValue = v; applyProperties(); }
    int rowMinHeight() const { return rowMinHeightValue; }
    void setRowMinHeight(int v) { rowMinHeightValue = v; applyProperties(); }
    int columnSpacing() const { return columnSpacingValue; }
    void setColumnSpacing(int v) { columnSpacingValue = v; applyProperties(); }
    int iconPadding() const { return iconPaddingValue; }
    void setIconPadding(int v) { iconPaddingValue = v; applyProperties(); }

protected:
    bool event(QEvent* event) override;

private:
    // Every value goes to the delegate together, so the first one set hands over the defaults too.
    void applyProperties();

    QColor buttonColorValue;
    QColor buttonHoverColorValue;
    QColor buttonHoverBackgroundColorValue;
    QColor hoverColorValue;
    QColor textHoverColorValue;
    QColor textSelectedColorValue;
    int buttonBorderRadiusValue = 0;
    QSize buttonPaddingValue{8, 4};
    int rowPaddingValue = 20;
    int rowMinHeightValue = 30;
    int columnSpacingValue = 5;
    int iconPaddingValue = 6;

    QTableView* table = nullptr;
    QStandardItemModel* itemModel = nullptr;
    ItemViewDelegate* delegate = nullptr;
};
