#pragma once

#include "widgets/SvgIcon.h"

#include <QFrame>
#include <QHash>
#include <QList>
#include <QRect>

class PopupMenu;
class QAction;

// The painted list of a popup menu: one row per visible action, triggered on release.
class PopupMenuContent : public QFrame
{
    Q_OBJECT
public:
    explicit PopupMenuContent(PopupMenu* menu);

    void appendAction(QAction* action);
    QAction* actionAt(QPoint pos);
    QList<QAction*> menuActions() const { return items; }
    // The row of an action in the content's coordinates; null for hidden ones.
    QRect itemRect(QAction* action);

    QSize sizeHint() const override;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void actionEvent(QActionEvent* event) override;

private:
    void layoutItems() const;
    void setHovered(QAction* action);

    PopupMenu* menu;
    QList<QAction*> items;
    mutable bool layoutDirty = true;
    mutable QList<QRect> itemRects;
    QAction* hoveredAction = nullptr;
    QHash<QString, SvgIcon> icons;
};
