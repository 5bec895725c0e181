#pragma once

#include "actions/Action.h"
#include "actions/ActionHandler.h"
#include "actions/ProxyAction.h"
#include "core/Translator.h"
#include "core/TrString.h"

#include <QAction>
#include <QHash>
#include <QList>
#include <QMenu>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <utility>

// Context-menu helpers.
namespace MenuUtils {

// An entry item of exactly this text in a list of context-menu entries makes a separator; it
// never names an action, so a menu may hold any number of them.
extern const QString separatorItem;

// The first action registered under the name; null (and logged) when there is none or it is not
// one of the program's own actions.
Action* getActionByName(ActionHandler& handler, const QString& name);
// The same among the actions of that name below the context object, nearest first.
Action* getActionByName(ActionHandler& handler, const QString& name, QObject* context);

// Titles of the submenus that menu paths name ("Mode", "Window", ...).
void registerMenuTitle(const QString& name, const TrString& title);
TrString menuTitle(const QString& name);

namespace detail {
void logActionNotRegistered(const char* function, const QString& name);
void setMenuPathMetadata(Action* action, const QString& menuName, const QString& path);
} // namespace detail

// Builds a context menu from entries of the form "Sub/Menu/Item": the item is an action name or
// the separator item, the path names the submenus. Several actions of one name below the parent
// widget become one ProxyAction.
template <typename MenuType, typename SubMenuType>
MenuType* createContextMenu(const QString& name, QWidget* parent, ActionHandler& handler, const QStringList& entries)
{
    auto* top = new MenuType(parent);
    QHash<QString, QMenu*> menus;
    QHash<QString, QHash<QString, QAction*>> added;
    menus.insert(QString(), top);

    std::function<QMenu*(const QString&)> menuFor = [&](const QString& path) -> QMenu* {
        if (QMenu* existing = menus.value(path))
            return existing;
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        const QString subName = slash < 0 ? path : path.mid(slash + 1);
        const QString parentPath = slash < 0 ? QString() : path.left(slash);
        QMenu* parentMenu = menuFor(parentPath);
        auto* sub = new SubMenuType(parentMenu->parentWidget());
        if (QAction* owner = added.value(parentPath).value(subName)) {
            owner->setMenu(sub);
        } else {
            QAction* menuAction = sub->menuAction();
            const TrString title = menuTitle(subName);
            menuAction->setText(title.translate());
            new Translator(menuAction, [menuAction, title] { menuAction->setText(title.translate()); });
            parentMenu->addAction(menuAction);
            added[parentPath].insert(subName, menuAction);
        }
        menus.insert(path, sub);
        return sub;
    };

    for (const QString& entry : entries) {
        const qsizetype slash = entry.lastIndexOf(QLatin1Char('/'));
        const QString item = slash < 0 ? entry : entry.mid(slash + 1);
        const QString path = slash < 0 ? QString() : entry.left(slash);
        QMenu* menu = menuFor(path);
        if (item == separatorItem) {
            auto* separator = new QAction(menu);
            separator->setSeparator(true);
            menu->addAction(separator);
            continue;
        }
        const QList<QAction*> found = handler.actions(item, parent);
        if (found.isEmpty()) {
            detail::logActionNotRegistered(Q_FUNC_INFO, item);
            continue;
        }
        for (QAction* action : found) {
            if (auto* a = qobject_cast<Action*>(action))
                detail::setMenuPathMetadata(a, name, path);
        }
        QAction* entryAction = found.size() == 1 ? found.first() : new ProxyAction(menu, found);
        menu->addAction(entryAction);
        added[path].insert(item, entryAction);
    }
    return top;
}

// A popup menu of the named actions and, when the title is not empty, an action that opens it
// (the caller connects it to showing the menu).
template <typename PopupMenuType>
std::pair<PopupMenuType*, Action*> createPopupMenu(QObject* parent, ActionHandler& handler, const TrString& title,
                                                  const QStringList& names)
{
    auto* menu = new PopupMenuType(qobject_cast<QWidget*>(parent), nullptr);
    Action* opener = nullptr;
    if (!title.isEmpty()) {
        opener = handler.createAction(title.sourceText, title, parent, ActionBinding(TriggerAction), ActionCondition(),
                                      Action::ActionFlags(), TrString());
    }
    for (const QString& name : names) {
        if (Action* action = getActionByName(handler, name, parent))
            menu->addAction(action);
    }
    return {menu, opener};
}

} // namespace MenuUtils
