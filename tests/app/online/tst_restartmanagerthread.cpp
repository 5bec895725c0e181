#include "online/RestartManagerThread.h"

#include <QtTest>

class TestRestartManagerThread : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createdNotStarted();
    void runsQueuedWorkAndStopsOnEveryPath();
};

void TestRestartManagerThread::createdNotStarted()
{
    QVERIFY(!restartManagerThread.isRunning());
    QVERIFY(!restartManagerThread.isFinished());
    QCOMPARE(restartManagerThread.parent(), nullptr);
}

void TestRestartManagerThread::runsQueuedWorkAndStopsOnEveryPath()
{
    // As the updater uses it: a parentless handler moved to the thread, work queued to it, then quit,
    // an unbounded wait and the handler deleted. Twice, since the step may run more than once.
    for (int round = 0; round < 2; ++round) {
        auto* handler = new QObject;
        handler->moveToThread(&restartManagerThread);
        restartManagerThread.start(QThread::InheritPriority);

        QThread* ranOn = nullptr;
        QEventLoop loop;
        QMetaObject::invokeMethod(handler, [&]() {
            ranOn = QThread::currentThread();
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        }, Qt::QueuedConnection);
        loop.exec();
        QCOMPARE(ranOn, &restartManagerThread);

        restartManagerThread.quit();
        QVERIFY(restartManagerThread.wait(QDeadlineTimer(QDeadlineTimer::Forever)));
        delete handler;
        QVERIFY(!restartManagerThread.isRunning());
    }
}

QTEST_GUILESS_MAIN(TestRestartManagerThread)
#include "tst_restartmanagerthread.moc"
