#include "images/LoadJob.h"

LoadJob::LoadJob()
    : QObject(nullptr)
{
}

LoadJob::~LoadJob() = default;

void LoadJob::cancel()
{
    bool expected = false;
    if (canceled.compare_exchange_strong(expected, true))
        Q_EMIT canceledCalled();
}

void LoadJob::addError(Error error)
{
    errors.append(std::move(error));
}

#include "moc_LoadJob.cpp"
