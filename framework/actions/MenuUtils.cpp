/*
 * Looks up actions by name, logging the ones that cannot be used, and keeps a process-wide table
 * of submenu titles. createContextMenu reads the titles as it builds submenus, so they must be
 * registered first.
 */
#include "actions/MenuUtils.h"

#include <QDebug>

namespace MenuUtils {

const QString separatorItem = QStringLiteral("-");

namespace {

QHash<QString, TrString>& menuTitles()
{
    // A local static is built on first use, so titles can be registered even during static
    // initialization.
    static QHash<QString, TrString> titles;
    return titles;
}

Action* firstAsAction(const QList<QAction*>& found, const char* function, const QString& name)
{
    if (found.isEmpty()) {
        detail::logActionNotRegistered(function, name);
        return nullptr;
    }
    // Only the first match is examined; a later one of the right type is not tried.
    auto* action = qobject_cast<Action*>(found.first());
    if (!action) {
        qDebug().noquote().nospace() << function << ": ";
        qCritical().noquote().nospace() << "Action with name '" << name
                                        << "' is an unknown action type, toolbars only support known types.";
    }
    return action;
}

} // namespace

namespace detail {

void logActionNotRegistered(const char* function, const QString& name)
{
    qDebug().noquote().nospace() << function << ": ";
    qCritical().noquote().nospace() << "Action with name '" << name << "' has not been registered.";
}

void setMenuPathMetadata(Action* action, const QString& menuName, const QString& path)
{
    const QString text = action->translatableText().translate();
    // For path "Sub/Menu" and text "Open" this stores "Sub/Menu/Open"; without a path, just the
    // text.
    action->setMetadata(menuName, path.isEmpty() ? text : path + QLatin1Char('/') + text);
}

} // namespace detail

Action* getActionByName(ActionHandler& handler, const QString& name)
{
    return firstAsAction(handler.actions(name), Q_FUNC_INFO, name);
}

Action* getActionByName(ActionHandler& handler, const QString& name, QObject* context)
{
    return firstAsAction(handler.actions(name, context), Q_FUNC_INFO, name);
}

void registerMenuTitle(const QString& name, const TrString& title)
{
    menuTitles().insert(name, title);
}

TrString menuTitle(const QString& name)
{
    const auto it = menuTitles().constFind(name);
    if (it != menuTitles().constEnd())
        return *it;
    // An unregistered name serves as its own title.
    return TrString(QString(), name);
}

} // namespace MenuUtils
