#include "core/SoftAssert.h"

#include <QDebug>
#include <QMutex>

namespace {

QMutex& hookMutex()
{
    static QMutex mutex;
    return mutex;
}

AssertHook& hookStorage()
{
    static AssertHook hook;
    return hook;
}

} // namespace

void setAssertHook(AssertHook hook)
{
    QMutexLocker locker(&hookMutex());
    hookStorage() = std::move(hook);
}

AssertHook assertHook()
{
    QMutexLocker locker(&hookMutex());
    return hookStorage();
}

void softAssert(const char* function, const char* condition, const QString& message)
{
    const QString cond = QString::fromUtf8(condition);
    qCritical().noquote().nospace() << function << ": Assert (" << cond << "): \"" << message << "\"";
    if (const AssertHook hook = assertHook())
        hook(QStringLiteral("Assert (") + cond + QStringLiteral("): ") + message);
}
