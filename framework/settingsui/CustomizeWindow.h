#pragma once

#include "core/TrString.h"
#include "widgets/Dialog.h"

#include <QHash>
#include <QList>
#include <QString>

class BaseFrame;
class CustomizeWindowTab;
class DialogButton;
class QBoxLayout;
class QFrame;
class QTabWidget;
class ScrollArea;
class TimedLineEdit;

// The settings dialog: a search field and one button per page on the left, the selected page on
// the right. The search filters the page titles here and the pages' contents through their
// CustomizeWindowTab interface.
class CustomizeWindow : public Dialog
{
    Q_OBJECT
public:
    struct TabInfo
    {
        TrString title;
        CustomizeWindowTab* tab = nullptr;
    };

    CustomizeWindow(QWidget* parent, TrString title);
    ~CustomizeWindow() override;

    // index -1, or one past the last page, appends.
    void addTab(CustomizeWindowTab* tab, TrString title, const QString& iconPath = QString(), int index = -1);
    void search(const QString& text);
    void setSearchText(const QString& text);
    void setCurrentIndex(int index);
    void setCurrentWidget(QWidget* page);
    void setSearchVisible(bool visible);
    void addTabBarWidget(QWidget* widget);

    int currentIndex() const;
    int count() const { return int(tabButtons.size()); }
    DialogButton* tabButton(int index) const { return tabButtons.value(index); }
    // The page at the index with the title it was added under; empty past the last page.
    TabInfo tabInfo(int index) const { return tabs.value(tabButtons.value(index)); }
    TimedLineEdit* searchLineEdit() const { return searchField; }
    QTabWidget* pageStack() const { return pages; }
    BaseFrame* windowFrame() const { return frame; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void markActiveButton(int index);

    BaseFrame* frame = nullptr;
    QFrame* searchFrame = nullptr;
    TimedLineEdit* searchField = nullptr;
    QTabWidget* pages = nullptr;
    QBoxLayout* tabBarLayout = nullptr;
    QBoxLayout* buttonsLayout = nullptr;
    ScrollArea* buttonsScrollArea = nullptr;
    bool opened = false;
    QList<DialogButton*> tabButtons;
    DialogButton* activeButton = nullptr;
    QHash<DialogButton*, TabInfo> tabs;
};
