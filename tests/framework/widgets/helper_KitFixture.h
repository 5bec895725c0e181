#pragma once

#include "actions/Action.h"
#include "actions/ActionHandler.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <memory>

// The process-wide action registry the kit creates its actions through, an owner for the test's
// actions and a shown window, made afresh for every test function.
class KitFixture
{
public:
    bool setUp()
    {
        handler = new ActionHandler(qApp);
        ActionHandler::setInstance(handler);
        owner = std::make_unique<QObject>();
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }

    void tearDown()
    {
        window.reset();
        owner.reset();
        ActionHandler::setInstance(nullptr);
        delete handler;
        handler = nullptr;
    }

    // A trigger action with the keys as its default binding and, unless empty, the icon.
    Action* make(const QString& name, const QString& keys = QString(),
                 const QString& icon = QStringLiteral(":/yf/icons/check.svg"))
    {
        Action* action = handler->createAction(
            name, TrString(QStringLiteral("Action"), name), owner.get(),
            ActionBinding(QKeySequence(keys), Qt::NoButton, Qt::WindowShortcut, TriggerAction), ActionCondition(), {},
            TrString());
        action->setIconPath(icon);
        return action;
    }

    ActionHandler* handler = nullptr;
    std::unique_ptr<QObject> owner;
    std::unique_ptr<QWidget> window;
};
