#include "actions/GlobalKeyEventHandler.h"

#include "actions/KeyListener.h"
#include "core/ErrorCodes.h"

#include <QMutex>
#include <QThread>

namespace {

// The listener thread lives for the whole run; each handler starts it again when it is idle.
// Handlers are counted so that one going away does not stop the thread under another.
QMutex threadMutex;
int threadUsers = 0;

QThread* listenerThread()
{
    static QThread* thread = [] {
        auto* t = new QThread();
        t->setObjectName(QStringLiteral("Global key listener"));
        return t;
    }();
    return thread;
}

} // namespace

GlobalKeyEventHandler::GlobalKeyEventHandler(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<Qt::Key>("Qt::Key");
    qRegisterMetaType<Qt::KeyboardModifiers>("Qt::KeyboardModifiers");
    qRegisterMetaType<Qt::MouseButtons>("Qt::MouseButtons");
    keyListener = new KeyListener();
    keyListener->moveToThread(listenerThread());
    connect(keyListener, &KeyListener::keysPressed, this, &GlobalKeyEventHandler::keysPressed);
    connect(keyListener, &KeyListener::failed, this, &GlobalKeyEventHandler::onListenerFailed);
    connect(this, &GlobalKeyEventHandler::startListening, keyListener, &KeyListener::installHooks);
    {
        QMutexLocker lock(&threadMutex);
        if (threadUsers++ == 0)
            listenerThread()->start(QThread::InheritPriority);
    }
    Q_EMIT startListening();
}

GlobalKeyEventHandler::~GlobalKeyEventHandler()
{
    // The source owns thread-bound objects (socket notifiers), so it goes away on its own thread.
    QMetaObject::invokeMethod(keyListener, &KeyListener::removeHooks, Qt::BlockingQueuedConnection);
    {
        QMutexLocker lock(&threadMutex);
        if (--threadUsers == 0) {
            listenerThread()->quit();
            listenerThread()->wait();
        }
    }
    if (listenerThread()->isRunning()) {
        KeyListener* listener = keyListener;
        QMetaObject::invokeMethod(listener, [listener] { delete listener; }, Qt::BlockingQueuedConnection);
    } else {
        delete keyListener;
    }
    keyListener = nullptr;
}

void GlobalKeyEventHandler::setCombinations(const QList<GlobalKeyCombination>& combinations)
{
    KeyListener* listener = keyListener;
    QMetaObject::invokeMethod(
        listener, [listener, combinations] { listener->setCombinations(combinations); }, Qt::QueuedConnection);
}

void GlobalKeyEventHandler::onListenerFailed(const QString& reason)
{
    sourceError = Error(Error::Failure, ErrorCodes::filerr, QList<QVariant>{reason});
    Q_EMIT errorEncountered(sourceError);
}

#include "moc_GlobalKeyEventHandler.cpp"
