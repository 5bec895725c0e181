/*
 * Drives the toast queue through its public calls and checks the widgets that appear under a 600
 * by 400 window. init() builds a fresh window, area provider and handler; a test then queues
 * entries, from its own thread or a worker, and runs the event loop so that they turn into toasts.
 * Dialogs, opened links, reported errors and asserts are diverted by hooks into fixture members or
 * test locals, and cleanup() takes the hooks away again. Tests that ask whether a toast is gone
 * hold it in a QPointer and flush deferred deletions first.
 */
#include "helper_WholeParentArea.h"

#include "actions/ActionHandler.h"
#include "core/ErrorCodes.h"
#include "core/SoftAssert.h"
#include "platform/LinkLauncher.h"
#include "scene/Toast.h"
#include "scene/ToastHandler.h"
#include "widgets/ErrorDialog.h"
#include "widgets/IconButton.h"
#include "widgets/ModalAnswerHook.h"
#include "widgets/OverlayLayoutProvider.h"
#include "widgets/RichTextLabel.h"
#include "widgets/WidgetFader.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QMap>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>
#include <vector>

namespace {

// Counts what would have been handed to the desktop.
class CountingLauncher : public LinkLauncher
{
public:
    explicit CountingLauncher(int* count)
        : count(count)
    {
        // Constructing the object is enough to put it in place for the whole process.
        LinkLauncher::setInstance(this);
    }
    // Sets null instead of restoring an earlier launcher, so the lifetimes of two of these must
    // not overlap.
    ~CountingLauncher() override { LinkLauncher::setInstance(nullptr); }
    // The comma expression counts the call and then yields true, so the caller sees a success
    // although nothing opens.
    bool openUrl(const QUrl&) override { return ++*count, true; }
    bool showInFolder(const QString&) override { return ++*count, true; }
    // Not owned: it points at the fixture's counter, which has to outlive the launcher.
    int* count;
};

// The argument holds markup, which errorFromAWorker() needs: those literal tags must not turn up
// in the label's text.
Error sampleError()
{
    return Error(ErrorCodes::thumbmisserr, {QStringLiteral("<b>handler</b>")});
}

// Processing events from a test function does not by itself carry out a pending deleteLater(), so
// these events are sent explicitly. The null receiver stands for every object of the calling
// thread.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Finds a label by object name and gives null when there is none, which errorFromAWorker() uses to
// show that no action link exists.
RichTextLabel* link(Toast* toast, const char* name)
{
    return toast->findChild<RichTextLabel*>(QString::fromLatin1(name));
}

// The text a toast was last given: its message, or its error's first argument.
QString shownText(Toast* toast)
{
    // isVisible() also depends on the parents, so the toast itself has to be on screen; for a
    // hidden one the message branch is taken even if it holds an error.
    return toast->links()->isVisible() ? toast->shownError().args().value(0).toString()
                                       : toast->message()->rawText();
}

// Counts the events of one type that reach an object.
class EventCount : public QObject
{
public:
    EventCount(QObject* watched, QEvent::Type type)
        : type(type)
    {
        // Both objects must live in the same thread. Qt drops the filter when this object is
        // destroyed, so a local in a test is enough.
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The comparison adds 1 for a match and 0 otherwise.
        count += event->type() == type;
        // False passes the event on, so counting leaves the watched object's behaviour as it was.
        return false;
    }
    QEvent::Type type;
    int count = 0;
};

// The children of a widget in the order they are made; a toast becomes one as it is made.
class ChildOrder : public QObject
{
public:
    explicit ChildOrder(QObject* watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The event can arrive while the child is still being constructed, so only the QObject is
        // stored; the cast to Toast has to wait until later.
        if (event->type() == QEvent::ChildAdded)
            children << static_cast<QChildEvent*>(event)->child();
        return false;
    }
    // An entry turns null when its object is deleted, so a toast that vanished fails the later
    // cast check instead of leaving a dangling pointer.
    QList<QPointer<QObject>> children;
};

} // namespace

// The notification queue: queueing from any thread, reuse by id, fading, links and layout.
class TestToasts : public QObject
{
    Q_OBJECT

private:
    ActionHandler* actions = nullptr;
    std::unique_ptr<QWidget> window;
    WholeParentArea* provider = nullptr;
    ToastHandler* handler = nullptr;
    QList<Error> dialogErrors;
    int opened = 0;
    std::unique_ptr<CountingLauncher> launcher;
    int hookedErrors = 0;

    // The list follows the window's current child order, which raising a toast changes, so a
    // position in it does not tell which toast is older.
    QList<Toast*> toasts() const { return window->findChildren<Toast*>(); }

    // Queues one error and lets the GUI thread take it. The last child is surely the new toast
    // only while no other is open, so call it first in a test. Gives null when no toast appeared.
    Toast* showOne(ToastOptions options, const Error& error = sampleError())
    {
        handler->queueError(error, std::move(options));
        QCoreApplication::processEvents();
        const QList<Toast*> all = toasts();
        return all.isEmpty() ? nullptr : all.last();
    }

private Q_SLOTS:
    void init()
    {
        // The error dialog's frame registers its actions.
        actions = new ActionHandler(qApp);
        ActionHandler::setInstance(actions);
        window = std::make_unique<QWidget>();
        window->resize(600, 400);
        window->show();
        // Later checks read visibility and geometry, which mean little before the window is really
        // on screen.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        provider = new WholeParentArea(window.get());
        handler = new ToastHandler(window.get(), provider);
        dialogErrors.clear();
        hookedErrors = 0;
        opened = 0;
        launcher = std::make_unique<CountingLauncher>(&opened);
        // Answers a dialog at once so that no test waits for a user; an error dialog first leaves
        // its error in dialogErrors.
        ModalAnswerHook::set([this](QDialog* dialog) {
            if (auto* errorDialog = qobject_cast<ErrorDialog*>(dialog))
                dialogErrors << errorDialog->shownError();
            dialog->accept();
            return true;
        });
        // Kept apart from dialogErrors because details() expects one dialog while this count stays
        // 0.
        ErrorDialog::setErrorHook([this](const Error&) { ++hookedErrors; });
    }

    void cleanup()
    {
        ModalAnswerHook::set({});
        ErrorDialog::setErrorHook({});
        // The assert hook refers to a list local to its test. Clearing it here also covers a test
        // that a failed QVERIFY left early.
        setAssertHook({});
        // Has to go before the next init(): the assignment there constructs the new launcher
        // first, and destroying an old one afterwards would set the instance back to null.
        launcher.reset();
        window.reset();
        // Objects waiting for deletion go while the action handler still exists.
        flushDeletes();
        // Unset before the delete, so the global pointer does not refer to a dead object.
        ActionHandler::setInstance(nullptr);
        delete actions;
        actions = nullptr;
    }

    // The worker's call returns with the signal emitted on its own thread; the toast appears on
    // the GUI thread with the error's message and the "Details" link.
    void errorFromAWorker()
    {
        QThread* emittedOn = nullptr;
        // A direct connection runs the lambda on the emitting thread. The default type would queue
        // it to the handler's thread, and the test would record the GUI thread instead.
        connect(handler, &ToastHandler::errorQueued, handler,
                [&emittedOn](const Error&) { emittedOn = QThread::currentThread(); }, Qt::DirectConnection);
        std::unique_ptr<QThread> worker(QThread::create([this] { handler->queueError(sampleError()); }));
        worker->start();
        QVERIFY(worker->wait(10000));
        // A plain pointer is enough here, since wait() returns only after the worker has finished
        // writing it.
        QCOMPARE(emittedOn, worker.get());
        // No events have run on the GUI thread yet, so a toast found here would have been made by
        // the worker.
        QVERIFY(toasts().isEmpty());

        QCoreApplication::processEvents();
        QCOMPARE(toasts().size(), 1);
        Toast* toast = toasts().first();
        QCOMPARE(toast->thread(), qApp->thread());
        QVERIFY(toast->isVisible());
        QCOMPARE(toast->message()->text().contains(sampleError().messageHtml()), true);
        // Together with the line above: the error's own text is there, but its argument arrives
        // escaped and is not rendered as bold.
        QVERIFY(!toast->message()->text().contains(QLatin1String("<b>handler</b>")));
        QVERIFY(toast->links()->isVisible());
        QVERIFY(link(toast, "detailsLink")->text().contains(QLatin1String("Details")));
        // Without an action in the options the link is not merely hidden, it does not exist.
        QVERIFY(!link(toast, "actionLink"));
    }

    void oneIdQueuedTwiceMakesOneToast()
    {
        ToastOptions options;
        options.id = QStringLiteral("saving");
        handler->queueMessage(QStringLiteral("first"), options);
        handler->queueMessage(QStringLiteral("second"), options);
        handler->queueMessage(QStringLiteral("no id"));
        QCoreApplication::processEvents();
        // Three entries make two toasts: the second "saving" replaces the text of the first, and
        // the entry without an id gets a toast of its own.
        QCOMPARE(toasts().size(), 2);
        Toast* toast = handler->toast(QStringLiteral("saving"));
        QVERIFY(toast);
        QCOMPARE(toast->message()->rawText(), QStringLiteral("second"));
        QVERIFY(toast->message()->isVisible());
        QVERIFY(!toast->links()->isVisible());
    }

    // Threads queue at once while the GUI thread keeps taking the queue: every entry shows
    // exactly once, a thread's entries keep their order, and entries of one id still end in one
    // toast with the text queued last.
    void manyThreadsQueueAtOnce()
    {
        constexpr int threadCount = 8;
        constexpr int perThread = 60;
        const QString shared = QStringLiteral("shared");
        // The index of a thread's last entry of a kind (0 no id, 1 own id, 2 shared id).
        const auto lastOfKind = [](int kind) {
            int i = perThread - 1;
            while (i % 3 != kind)
                --i;
            return i;
        };
        // Installed before the first worker starts, so no toast is missed. The order of creation
        // is needed because the child list can be reordered later.
        ChildOrder made(window.get());
        std::atomic<int> running = threadCount;
        std::vector<std::unique_ptr<QThread>> workers;
        for (int t = 0; t < threadCount; ++t) {
            // t is copied because the loop moves on while the thread runs.
            workers.emplace_back(QThread::create([this, t, &running, &shared] {
                // Entry i: no id, the thread's own id or the shared one, by turns; errors and
                // messages alternate.
                for (int i = 0; i < perThread; ++i) {
                    ToastOptions options;
                    options.timeout = 0; // nothing fades however long the test runs
                    if (i % 3 == 1)
                        options.id = QStringLiteral("thread %1").arg(t);
                    else if (i % 3 == 2)
                        options.id = shared;
                    // The text is "thread/index" and is split at the slash again below.
                    const QString text = QStringLiteral("%1/%2").arg(t).arg(i);
                    // Odd entries are messages, even ones errors. Steps of three flip the parity,
                    // so a toast reused by id keeps switching between the two: a thread's own id
                    // ends with error 58, the shared id with message 59.
                    if (i % 2)
                        handler->queueMessage(text, options);
                    else
                        handler->queueError(Error(ErrorCodes::thumbmisserr, {text}), options);
                }
                // Comes after the thread's last queue call, so 0 means that everything has been
                // queued.
                --running;
            }));
            workers.back()->start();
        }
        while (running > 0)
            QCoreApplication::processEvents();
        for (auto& worker : workers)
            QVERIFY(worker->wait(10000));
        // The last worker can queue between the loop's final pass and its decrement; this pass
        // takes what is left.
        QCoreApplication::processEvents();

        // Rounds up: indices 0, 3, ... 57 are (60 + 2) / 3 = 20 entries per thread. The total
        // below is then 8 * 20 + 8 own ids + 1 shared id = 169 toasts.
        const int unnamedPerThread = (perThread + 2) / 3;
        QCOMPARE(toasts().size(), threadCount * unnamedPerThread + threadCount + 1);
        // Equal counts mean that no toast was made and then thrown away, and that nothing else
        // became a child of the window.
        QCOMPARE(made.children.size(), toasts().size());

        // The toasts without an id, by thread, in the order they were made.
        QMap<int, QList<int>> unnamed;
        for (const QPointer<QObject>& child : std::as_const(made.children)) {
            auto* toast = qobject_cast<Toast*>(child.data());
            QVERIFY(toast);
            QVERIFY(toast->isVisible());
            // Toasts with an id are reused, so their place in the creation order says nothing
            // about their text; they are checked by id below.
            if (!toast->options().id.isEmpty())
                continue;
            const QStringList parts = shownText(toast).split(QLatin1Char('/'));
            unnamed[parts.value(0).toInt()] << parts.value(1).toInt();
        }
        QList<int> expected;
        for (int i = 0; i < perThread; i += 3)
            expected << i;
        QCOMPARE(unnamed.size(), threadCount);
        for (int t = 0; t < threadCount; ++t) {
            QCOMPARE(unnamed.value(t), expected);
            // A thread's own id shows its last entry of that id.
            Toast* own = handler->toast(QStringLiteral("thread %1").arg(t));
            QVERIFY(own);
            QCOMPARE(shownText(own), QStringLiteral("%1/%2").arg(t).arg(lastOfKind(1)));
        }
        // Whichever thread queued the shared id last, it was that thread's last entry of it.
        Toast* sharedToast = handler->toast(shared);
        QVERIFY(sharedToast);
        QVERIFY2(shownText(sharedToast).endsWith(QStringLiteral("/%1").arg(lastOfKind(2))),
                 qPrintable(shownText(sharedToast)));
    }

    // Only the entry that finds the queue empty wakes the GUI thread; that one call shows all.
    void oneShowCallPerEmptyQueue()
    {
        // A queued call reaches its receiver as a MetaCall event, so this counts how often the
        // handler is woken.
        EventCount calls(handler, QEvent::MetaCall);
        std::unique_ptr<QThread> worker(QThread::create([this] {
            for (int i = 0; i < 50; ++i)
                handler->queueMessage(QStringLiteral("burst %1").arg(i));
        }));
        worker->start();
        QVERIFY(worker->wait(10000));
        QCoreApplication::processEvents();
        QCOMPARE(calls.count, 1);
        QCOMPARE(toasts().size(), 50);

        handler->queueMessage(QStringLiteral("later"));
        // Queueing on the GUI thread itself also goes through the event loop: nothing is delivered
        // until events are processed.
        QCOMPARE(calls.count, 1);
        QCoreApplication::processEvents();
        QCOMPARE(calls.count, 2);
        QCOMPARE(toasts().size(), 51);
    }

    // More entries than the handler keeps ready are queued before the GUI thread takes any, twice
    // over: the extra entries still arrive in order, and the ready ones are used again.
    void moreEntriesThanReadyOnesArriveInOrder()
    {
        // Has to stay above the number of ready entries for the test to mean anything, and a
        // multiple of 10 so that the last ten entries carry ids 0 to 9 in order.
        const int count = 1100;
        for (int round = 0; round < 2; ++round) {
            std::unique_ptr<QThread> worker(QThread::create([this, round] {
                for (int i = 0; i < count; ++i) {
                    ToastOptions options;
                    options.id = QStringLiteral("id %1").arg(i % 10);
                    handler->queueMessage(QStringLiteral("round %1 message %2").arg(round).arg(i), options);
                }
            }));
            worker->start();
            QVERIFY(worker->wait(10000));
            QCoreApplication::processEvents();
            QCOMPARE(toasts().size(), 10);
            for (int id = 0; id < 10; ++id) {
                Toast* toast = handler->toast(QStringLiteral("id %1").arg(id));
                QVERIFY(toast);
                // The last entry of an id is 1100 - 10 + id, so id 3 shows message 1093. The round
                // in the text would expose an entry left over from the first round.
                QCOMPARE(toast->message()->rawText(),
                         QStringLiteral("round %1 message %2").arg(round).arg(count - 10 + id));
            }
        }
    }

    // The options of the first entry stay with the toast: the second one changes the text and
    // shows it again, but its closable and timeout values have no effect.
    void fadedToastIsReusedWithItsOwnOptions()
    {
        ToastOptions first;
        first.id = QStringLiteral("notice");
        first.closable = false;
        first.timeout = 50;
        handler->queueMessage(QStringLiteral("old"), first);
        QCoreApplication::processEvents();
        QPointer<Toast> toast = handler->toast(QStringLiteral("notice"));
        QVERIFY(toast);
        toast->hide(); // where a finished fade-out leaves it

        ToastOptions second;
        second.id = QStringLiteral("notice");
        second.closable = true;
        second.timeout = 0;
        handler->queueMessage(QStringLiteral("new"), second);
        QCoreApplication::processEvents();
        QCOMPARE(handler->toast(QStringLiteral("notice")), toast.data());
        QVERIFY(toast->isVisible());
        QCOMPARE(toast->message()->rawText(), QStringLiteral("new"));
        QVERIFY(!toast->closeIconButton());
        // The flag comes from the first timeout of 50; a timeout of 0 would leave it unset, as
        // fading() shows.
        QVERIFY(toast->widgetFader()->flags() & WidgetFader::IdleTimer);
        QCOMPARE(toasts().size(), 1);
    }

    // A toast gets an idle timer only with a positive timeout and no action: 5000 alone gives one,
    // 5000 with an action does not, nor do 0 and -1.
    void fading_data()
    {
        QTest::addColumn<bool>("withAction");
        QTest::addColumn<int>("timeout");
        QTest::addColumn<bool>("fades");
        QTest::newRow("default") << false << 5000 << true;
        QTest::newRow("action") << true << 5000 << false;
        QTest::newRow("zero") << false << 0 << false;
        QTest::newRow("negative") << false << -1 << false;
    }

    void fading()
    {
        QFETCH(bool, withAction);
        QFETCH(int, timeout);
        QFETCH(bool, fades);
        ToastOptions options;
        options.timeout = timeout;
        if (withAction)
            options.action = [] { return false; };
        Toast* toast = showOne(options);
        QVERIFY(toast);
        WidgetFader* fader = toast->widgetFader();
        // The flag test yields a flags value, and QCOMPARE wants both sides to be of one type.
        QCOMPARE(bool(fader->flags() & WidgetFader::IdleTimer), fades);
        QCOMPARE(fader->idleTimer()->isActive(), fades);
        if (fades)
            QCOMPARE(fader->idleTimer()->interval(), timeout);
    }

    // "Details" shows the error in a dialog that does not report it again; the toast closes first
    // only when it is closable and asks for it.
    void details_data()
    {
        QTest::addColumn<bool>("closable");
        QTest::addColumn<bool>("closeOnDetails");
        QTest::addColumn<bool>("closes");
        QTest::newRow("closable, close on details") << true << true << true;
        QTest::newRow("closable, stays") << true << false << false;
        QTest::newRow("not closable") << false << true << false;
    }

    void details()
    {
        QFETCH(bool, closable);
        QFETCH(bool, closeOnDetails);
        QFETCH(bool, closes);
        ToastOptions options;
        options.closable = closable;
        options.closeOnDetails = closeOnDetails;
        // Gives the toast a second link, whose survival is checked at the end, and keeps it from
        // fading meanwhile.
        options.action = [] { return false; };
        QPointer<Toast> toast = showOne(options);
        QVERIFY(toast);
        // Emitting the label's signal stands in for a click on the link.
        Q_EMIT link(toast, "detailsLink")->linkActivated(QStringLiteral("details"));
        flushDeletes();
        QCOMPARE(opened, 0);
        QCOMPARE(dialogErrors.size(), 1);
        QCOMPARE(dialogErrors.first().messageHtml(), sampleError().messageHtml());
        QCOMPARE(hookedErrors, 0);
        // The QPointer turns null only when the toast is really destroyed, so a toast that was
        // just hidden would not pass as closed.
        QCOMPARE(toast.isNull(), closes);
        QCOMPARE(toasts().isEmpty(), closes);
        if (!closes)
            QVERIFY(link(toast, "actionLink")->isVisible());
    }

    void action_data()
    {
        QTest::addColumn<QString>("actionText");
        QTest::addColumn<bool>("result");
        QTest::newRow("retry, true closes") << QString() << true;
        QTest::newRow("own text, false stays") << QStringLiteral("Open folder") << false;
    }

    void action()
    {
        QFETCH(QString, actionText);
        QFETCH(bool, result);
        int runs = 0;
        ToastOptions options;
        options.actionText = actionText;
        // The return value decides whether the toast closes: true removes it, false leaves it
        // open.
        options.action = [&runs, result] {
            ++runs;
            return result;
        };
        QPointer<Toast> toast = showOne(options);
        QVERIFY(toast);
        // Belongs to the toast, so it must not be used after the flush below, which may have
        // deleted both.
        RichTextLabel* actionLink = link(toast, "actionLink");
        QVERIFY(actionLink->text().contains(actionText.isEmpty() ? QStringLiteral("Retry") : actionText));
        Q_EMIT actionLink->linkActivated(QStringLiteral("action"));
        flushDeletes();
        QCOMPARE(runs, 1);
        QCOMPARE(opened, 0);
        QCOMPARE(toast.isNull(), result);
    }

    // QMargins takes left, top, right, bottom. The two top margins add up to 20 in both rows: 5 +
    // 15 with a close button, 20 + 0 without.
    void margins_data()
    {
        QTest::addColumn<bool>("closable");
        QTest::addColumn<QMargins>("row");
        QTest::addColumn<int>("contentTop");
        QTest::newRow("close button") << true << QMargins(20, 5, 5, 20) << 15;
        QTest::newRow("no close button") << false << QMargins(20, 20, 20, 20) << 0;
    }

    void margins()
    {
        QFETCH(bool, closable);
        ToastOptions options;
        options.closable = closable;
        Toast* toast = showOne(options);
        QVERIFY(toast);
        // QTEST compares with the named column itself, so "row" needs no QFETCH.
        QTEST(toast->rowBoxLayout()->contentsMargins(), "row");
        QFETCH(int, contentTop);
        QCOMPARE(toast->columnLayout()->contentsMargins().top(), contentTop);
        QCOMPARE(toast->objectName(), QStringLiteral("toast"));
    }

    void widgetToastTakesTheFrame()
    {
        // Made without a parent. Once the toast is its ancestor, Qt deletes the frame along with
        // it, so the test does not.
        auto* frame = new QFrame;
        handler->queueWidget(frame);
        QCoreApplication::processEvents();
        QCOMPARE(toasts().size(), 1);
        Toast* toast = toasts().first();
        QVERIFY(toast->isAncestorOf(frame));
        QVERIFY(frame->isVisible());
        QVERIFY(!toast->message()->isVisible());
        QVERIFY(!toast->links()->isVisible());
    }

    void closeToastById()
    {
        ToastOptions options;
        options.id = QStringLiteral("once");
        handler->queueMessage(QStringLiteral("text"), options);
        QCoreApplication::processEvents();
        QPointer<Toast> toast = handler->toast(QStringLiteral("once"));
        QVERIFY(toast);
        handler->closeToast(QStringLiteral("once"));
        flushDeletes();
        QVERIFY(toast.isNull());
        QVERIFY(!handler->toast(QStringLiteral("once")));
        // Closing an id whose toast is gone, or one that was never queued, has to be accepted; the
        // calls need only return.
        handler->closeToast(QStringLiteral("once"));
        handler->closeToast(QStringLiteral("never queued"));
    }

    void closeToastFromAnotherThreadAsserts()
    {
        QStringList asserts;
        // The hook appends on the worker's thread; the list is read only after wait(), so it needs
        // no lock.
        setAssertHook([&asserts](const QString& text) { asserts << text; });
        std::unique_ptr<QThread> worker(QThread::create([this] { handler->closeToast(QStringLiteral("x")); }));
        worker->start();
        QVERIFY(worker->wait(10000));
        QCOMPARE(asserts.size(), 1);
        // Matches the text of the asserted condition, so rewording that condition in the handler
        // means changing this string too.
        QVERIFY(asserts.first().contains(QLatin1String("QThread::currentThread() == this->thread()")));
        QVERIFY(asserts.first().contains(
            QLatin1String("Toasts can not be closed from any other thread than the main thread.")));
    }

    // Each toast is its own notification, stacked above those opened before it.
    void toastsStackUpwards()
    {
        handler->queueMessage(QStringLiteral("one"));
        handler->queueMessage(QStringLiteral("two"));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QList<Toast*> all = toasts();
        QCOMPARE(all.size(), 2);
        // Raising reorders the children: find them by their text.
        if (all.at(0)->message()->rawText() != QLatin1String("one"))
            std::swap(all[0], all[1]);
        // The later one sits above, the contents (the panels less their shadow) apart.
        const int shadow = all.at(0)->dropShadow();
        // The geometry includes the shadow, so the panels themselves may overlap: with a shadow of
        // 10, the upper bottom may lie up to 19 pixels below the lower top.
        QVERIFY(all.at(1)->geometry().bottom() - shadow < all.at(0)->geometry().top() + shadow);
        QVERIFY(window->rect().contains(all.at(0)->geometry()));
        QVERIFY(window->rect().contains(all.at(1)->geometry()));
    }

    // A message longer than the window is wide wraps inside the window, every word of it on
    // screen, instead of running off the window's left edge.
    void longMessageWrapsInsideTheWindow()
    {
        QStringList words;
        // Sixty words with their spaces come to 409 characters, far too many for one line in 600
        // pixels.
        for (int i = 0; i < 60; ++i)
            words << QStringLiteral("word%1").arg(i);
        handler->queueMessage(words.join(QLatin1Char(' ')));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const QList<Toast*> all = toasts();
        QCOMPARE(all.size(), 1);
        Toast* toast = all.first();
        QTRY_VERIFY(toast->isVisible());
        QVERIFY2(window->rect().contains(toast->geometry()),
                 qPrintable(QStringLiteral("toast at %1,%2 %3x%4 in a window %5 wide")
                                .arg(toast->geometry().x())
                                .arg(toast->geometry().y())
                                .arg(toast->geometry().width())
                                .arg(toast->geometry().height())
                                .arg(window->width())));
        RichTextLabel* label = toast->message();
        // A widget's geometry is relative to its parent, so the label is mapped to the window
        // before comparing.
        const QRect shown = QRect(label->mapTo(window.get(), QPoint()), label->size());
        QVERIFY(window->rect().contains(shown));
        // The label must be at least as high as its text needs at this width, or the last lines
        // would be cut off.
        QVERIFY(label->height() >= label->heightForWidth(label->width()));
    }

    // A toast reused with a taller message pushes up the toasts stacked above it, at once and
    // again when it shrinks back.
    void reusedToastRestacksThoseAbove()
    {
        ToastOptions lower;
        lower.id = QStringLiteral("lower");
        ToastOptions upper;
        upper.id = QStringLiteral("upper");
        handler->queueMessage(QStringLiteral("one"), lower);
        handler->queueMessage(QStringLiteral("two"), upper);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        Toast* first = handler->toast(lower.id);
        Toast* second = handler->toast(upper.id);
        QVERIFY(first && second);
        const int shadow = first->dropShadow();
        // Reads the geometry anew at each call, so the QTRY macros can poll it while the layout
        // settles.
        const auto apart = [&] {
            return second->geometry().bottom() - shadow < first->geometry().top() + shadow;
        };
        QTRY_VERIFY(apart());

        // The first message has six lines and pushes the upper toast up; the short one has to let
        // it come down again.
        for (const QString& message : {QStringLiteral("1<br>2<br>3<br>4<br>5<br>6"), QStringLiteral("short")}) {
            handler->queueMessage(message, lower);
            QTRY_COMPARE(first->message()->rawText(), message);
            QTRY_VERIFY2(apart(), qPrintable(QStringLiteral("upper bottom %1, lower top %2")
                                                 .arg(second->geometry().bottom())
                                                 .arg(first->geometry().top())));
            // Stacked on it, not left where it was.
            QTRY_VERIFY(first->geometry().top() - second->geometry().bottom() < 2 * shadow + 10);
        }
        QCOMPARE(toasts().size(), 2);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its meta-object code has to be included
// after it, or the test does not link.
QTEST_MAIN(TestToasts)
#include "tst_toasts.moc"
