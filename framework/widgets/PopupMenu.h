/*
 * Declares a popup whose body is one painted action list. The measures and the hover colour are
 * public because the list reads them directly when it lays out and paints its rows.
 */
#pragma once

#include "widgets/PopupWidget.h"

#include <QColor>

class PopupMenuContent;
class QAction;

// A popup holding a painted list of actions.
class PopupMenu : public PopupWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor hoverColor MEMBER hoverColor)
    Q_PROPERTY(int itemHMargin MEMBER itemHMargin)
    Q_PROPERTY(int itemVMargin MEMBER itemVMargin)
    Q_PROPERTY(int iconWidth MEMBER iconWidth)
    Q_PROPERTY(int iconMargin MEMBER iconMargin)
public:
    PopupMenu(QWidget* parent, QObject* target);

    void addAction(QAction* action);
    PopupMenuContent* menuContent() const { return menu; }

    QColor hoverColor{255, 0, 0, 255};
    // Both margins count twice: a text of 100 by 14 without icon makes a row of 130 by 26.
    int itemHMargin = 15;
    int itemVMargin = 6;
    int iconWidth = 15;
    int iconMargin = 6;

private:
    PopupMenuContent* menu = nullptr;
};
