#pragma once

#include "actions/ActionBinding.h"

#include <QAction>
#include <QList>

// Stands for several actions in a menu or toolbar: shows and triggers the first enabled one.
class ProxyAction : public QAction
{
    Q_OBJECT
public:
    ProxyAction(QObject* parent, QList<QAction*> sources);

    void update();
    ActionBinding binding() const;
    QString currentText() const;

    QAction* currentAction() const { return current; }
    QList<QAction*> sourceActions() const { return sources; }

private:
    void sourceDestroyed(QObject* source);

    QAction* current = nullptr;
    QList<QAction*> sources;
};
