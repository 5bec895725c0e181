#pragma once

#include "actions/Action.h"

// Actions are normally made by the registry; tests build them directly.
class ExposedAction : public Action
{
public:
    ExposedAction(const QString& name, const ActionBinding& binding, QObject* parent,
                  const TrString& category = TrString())
        : Action(name, binding, category, parent)
    {
    }
};
