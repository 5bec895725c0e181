#pragma once

#include "core/TrString.h"
#include "widgets/PopupWidget.h"

#include <QList>
#include <QString>

class QFrame;
class QGridLayout;
class QLabel;
class QTabWidget;

// The popup that gathers the canvas's arranging actions: tab buttons switch between pages of
// buttons, each running an action that the canvas view registered under its name. It keeps its
// page between openings.
class OrganizeMenu : public PopupWidget
{
    Q_OBJECT

public:
    explicit OrganizeMenu(QWidget* parent);

    // A tab button at the next free cell from the given grid row on, and its page of the named
    // actions; a name that is not registered leaves its cell empty.
    void addTab(int row, int index, TrString title, QList<QString> actionNames);

    QTabWidget* pageStack() const { return pages; }
    QList<QWidget*> tabButtonList() const { return tabButtons; }
    QWidget* activeTab() const { return activeTabButton; }
    QGridLayout* gridLayout() const { return grid; }
    QLabel* titleLabel() const { return title; }

private:
    void highlightTab(int index);

    QGridLayout* grid = nullptr;
    QFrame* content = nullptr;
    QTabWidget* pages = nullptr;
    QList<QWidget*> tabButtons;
    QWidget* activeTabButton = nullptr;
    QLabel* title = nullptr;
};
