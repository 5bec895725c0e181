#pragma once

#include "platform/GlobalInputSource.h"

// The source on platforms without a way to observe system-wide input: it says so and reports nothing.
class UnavailableGlobalInputSource : public GlobalInputSource
{
    Q_OBJECT

public:
    explicit UnavailableGlobalInputSource(QString reason, QObject* parent = nullptr);

    QString start() override;
    QString setCombinations(const QList<GlobalKeyCombination>& combinations) override;

private:
    QString reason;
};
