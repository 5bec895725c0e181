#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMenu>

// The program's pop-up menu: a frameless, rounded menu that paints its own items, with texts
// from the program's actions, their bindings right-aligned in a reserved column, and hover
// colours from the style sheet. An action with the property "noHideOnClick" keeps the menu
// open; an action that carries a submenu is triggered by a click on it.
class ContextMenu : public QMenu
{
    Q_OBJECT
    Q_PROPERTY(QImage checkIcon MEMBER checkIcon)
    Q_PROPERTY(QColor hoverColor MEMBER hoverColor)
    Q_PROPERTY(QColor hoverBackgroundColor MEMBER hoverBackgroundColor)
    Q_PROPERTY(int itemHMargin MEMBER itemHMargin)
    Q_PROPERTY(int itemCheckExtraSpace MEMBER itemCheckExtraSpace)
    Q_PROPERTY(int itemCheckPadding MEMBER itemCheckPadding)
    Q_PROPERTY(int itemVMargin MEMBER itemVMargin)
    Q_PROPERTY(int separatorHMargin MEMBER separatorHMargin)
    Q_PROPERTY(int separatorHeight MEMBER separatorHeight)
    Q_PROPERTY(int borderRadius MEMBER borderRadius)
public:
    explicit ContextMenu(QWidget* parent = nullptr);
    ~ContextMenu() override;

    // The width of the bindings' column: the widest binding text, in the menu's font, and a gap.
    int reservedBindingWidth() const;
    // The binding shown beside an action: an action's default binding, a proxy's binding, a plain
    // action's shortcut; empty when there is none.
    static QString bindingText(QAction* action);

    QImage checkIcon;
    QColor hoverColor{255, 0, 0, 255};
    QColor hoverBackgroundColor{255, 0, 0, 255};
    int itemHMargin = 15;
    int itemCheckExtraSpace = 10;
    int itemCheckPadding = 5;
    int itemVMargin = 6;
    int separatorHMargin = 10;
    int separatorHeight = 13;
    int borderRadius = 0;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void actionEvent(QActionEvent* event) override;
    // A submenu of a cascade that turned towards the left at the screen's edge opens on the left
    // of its parent too, rather than back over the menus before it.
    void showEvent(QShowEvent* event) override;

private:
    void drawItem(QPainter* painter, const QStyleOptionMenuItem& option, QAction* action, bool hasCheckable);

    // Measured on first need after the actions changed, and again for another font.
    mutable int bindingWidth = 0;
    mutable bool bindingsMeasured = false;
    mutable QFont measuredFont;
    bool anyActionVisible = false;
    bool visibilityKnown = false;
    // Whether this menu, shown as a submenu, lies left of the menu it came from.
    bool opensLeftward = false;
};
