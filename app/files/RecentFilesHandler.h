#pragma once

#include "actions/Action.h"
#include "actions/ActionState.h"
#include "widgets/ContextMenu.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;
class Setting;

// The list of recently opened or saved scenes, most recent first, kept in "General Settings" under
// "RecentFiles0", "RecentFiles1" ... It is always "NumOfRecentFiles" long once sized: empty
// entries stand for free places, and a removed entry leaves one at the end. Each place has an
// action of the "Open recent" submenu; the first one also carries the bindings of "Load Most
// Recent", so that the binding opens the newest scene.
//
// Created without a Qt parent and deleted by its owner; its actions belong to the parent widget.
class RecentFilesHandler : public QObject
{
    Q_OBJECT

public:
    explicit RecentFilesHandler(QWidget* parent);
    ~RecentFilesHandler() override;

    // Puts the path at the top; an equal entry (compared exactly) or the first free place makes
    // room for it.
    void addRecentFile(const QString& path);
    // Forgets the first entry equal to the path; the length stays.
    void removeRecentFile(const QString& path);
    QStringList recentFiles() const { return entries; }
    // True when loadRequested was emitted: only for an entry whose file exists. A missing file
    // asks whether to forget it.
    bool loadRecent(int index);
    void loadMostRecent();
    // The list is not empty and its first entry is not empty.
    bool hasRecentFiles() const;
    // Makes the list, its actions and the stored keys match "NumOfRecentFiles".
    void resizeList();
    // Brings the actions up to date and writes every entry.
    void storeRecentFiles();
    // Gives the first recent-file action the bindings of "Load Most Recent".
    void updateShortcuts();

    ContextMenu* recentMenu() const { return submenu; }
    Action* loadMostRecentAction() const { return loadMostRecentEntry; }
    QList<Action*> recentFileActions() const;
    Setting* recentCountSetting() const { return countSetting.get(); }

Q_SIGNALS:
    void loadRequested(const QString& sceneName);

private:
    void updateMenuEnabled(bool enabled);
    ActionCondition placeCondition(ActionState* place);
    void updateListedState();

    QPointer<QWidget> parentWidget;
    QPointer<ContextMenu> submenu;
    QStringList entries;
    QList<QPointer<Action>> fileActions;
    QList<QPointer<ActionState>> enablingStates;
    // True while some place holds a file.
    QPointer<ActionState> anyListedState;
    QPointer<Action> loadMostRecentEntry;
    std::unique_ptr<Setting> countSetting;
    std::unique_ptr<Setting> missingFileWarning;
};
