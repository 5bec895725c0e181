#pragma once

#include "settingsui/ItemViewLookProperties.h"
#include "widgets/ItemViewLook.h"

#include <QColor>
#include <QSize>
#include <QTableView>

class ConvertRulesDelegate;

// The table of the convert rules dialog: one rule per row, its widgets set as index widgets; the
// look properties of a style sheet reach the delegate through this view.
class ConvertRulesTable : public QTableView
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
    ConvertRulesTable();
    ~ConvertRulesTable() override;

    ConvertRulesDelegate* delegate() const { return rulesDelegate; }
    // The width that shows every column of the rows whole, their widgets included, with the frame
    // and a vertical scroll bar when the rows need one.
    int rowsWidth() const;

    ITEM_VIEW_LOOK_ACCESSORS

protected:
    // The rows are edited through their widgets only: a click never opens an item editor.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    void applyLook();

    ConvertRulesDelegate* rulesDelegate = nullptr;
    ItemViewLook look;
};
