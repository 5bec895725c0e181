// The main window as the program builds it: its widget tree, its collaborators, the process-wide
// pointers it publishes, the canvas lock, the empty-scene hint and a teardown that never waits on
// a loader which waits on the window.
#include "files/EmptySceneIcon.h"
#include "files/EmptySceneWidget.h"
#include "files/RecentFilesListView.h"
#include "files/RecentFilesWidget.h"
#include "helper_MainWindowFixture.h"

#include "actions/ActionState.h"
#include "core/ErrorCodes.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "core/TrString.h"
#include "export/ImageExporter.h"
#include "files/RecentFilesHandler.h"
#include "files/SaveFileLoader.h"
#include "online/FeedbackToast.h"
#include "files/SaveLoadHandler.h"
#include "history/CommandHandler.h"
#include "imagemanagement/CopyPasteHandler.h"
#include "transfer/PasteLoader.h"
#include "imagemanagement/ImageManagementHandler.h"
#include "imagemanagement/RelinkHandler.h"
#include "imagemanagement/Relinker.h"
#include "images/ImageModifier.h"
#include "images/BaseLoader.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageLoader.h"
#include "images/ImageResources.h"
#include "images/LoadJob.h"
#include "images/LoadSource.h"
#include "scene/DebugRenderer.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "scene/GridHandler.h"
#include "scene/ToastHandler.h"
#include "settingsui/ColorCustomizer.h"
#include "settingsui/MainFrame.h"
#include "shell/TitleBarHandler.h"
#include "widgets/IconButton.h"
#include "online/AnalyticsHandler.h"
#include "online/FeedbackToast.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"
#include "shell/OverlayLayoutHandler.h"
#include "storage/SceneSerializerSqlite.h"
#include "tools/PlatformHandler.h"
#include "tools/SlideshowControls.h"
#include "view/GraphicsView.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/ModalAnswerHook.h"
#include "widgets/PopupLabel.h"
#include "widgets/ProgressWidget.h"

#include <functional>
#include <QBoxLayout>
#include <QDeadlineTimer>
#include <QDialog>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QApplication>
#include <QLabel>
#include <QCursor>
#include <QFile>
#include <QMenu>
#include <QGuiApplication>
#include <QIcon>
#include <QPointer>
#include <QSemaphore>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

// A loader whose job blocks on the window: either in its start, which the scheduler takes in
// with a blocking call, or in a blocking signal of its own.
class BlockingLoader : public BaseLoader
{
    Q_OBJECT

public:
    // Loader thread.
    void runStart(LoadJob* job)
    {
        // The semaphore is released first because startJob() does not come back until the window
        // has taken the job in. A release after it would come too late to tell the test that the
        // loader is about to wait.
        aboutToBlock.release();
        startJob(job, TrString("MainWindow", "Blocking job"));
    }
    // Same order as in runStart(). Whether the signal blocks is decided by the connection: the
    // teardown test connects it as blocking queued, which holds this thread until the window's
    // thread has handled the call or dropped it.
    void runAsk()
    {
        aboutToBlock.release();
        Q_EMIT askWindow();
    }

    // Starts at zero. The loader thread releases it just before its blocking step, and the test
    // thread acquires it to know that the teardown can begin.
    QSemaphore aboutToBlock;

Q_SIGNALS:
    void askWindow();
};

// Ends the process when the guarded block does not finish in time: a hang is a failure with a
// message, not a run that ctest has to kill.
class Watchdog
{
public:
    // The thread starts inside the initializer list and uses the other members at once. The text
    // is kept as a plain pointer, so it must outlive the guard, as a string literal does.
    explicit Watchdog(const char* what)
        : thread([this, what] {
            std::unique_lock lock(mutex);
            // With the predicate, a wakeup without a cause does not end the wait, and a block that
            // finished before the wait began is noticed at once. The result is false only when 60
            // seconds have passed and done is still unset.
            if (!condition.wait_for(lock, std::chrono::seconds(60), [this] { return done; })) {
                std::fprintf(stderr, "FAIL: %s did not finish\n", what);
                std::fflush(stderr);
                // Leaves without running destructors or exit handlers, which could get stuck on
                // the same hang. Since it need not flush the streams either, stderr is flushed by
                // hand before.
                std::_Exit(3);
            }
        })
    {
    }
    ~Watchdog()
    {
        {
            // done is set under the mutex, so the change cannot slip in between the thread's check
            // and its sleep. The lock ends with this inner block: holding it through join() would
            // deadlock, as the thread needs the mutex to wake up.
            std::lock_guard lock(mutex);
            done = true;
        }
        condition.notify_all();
        // A std::thread that is destroyed while still joinable ends the program, so the join is
        // required even when the guarded block finished at once.
        thread.join();
    }

private:
    std::mutex mutex;
    std::condition_variable condition;
    bool done = false;
    // Declared last on purpose: members are built in order of declaration, and the thread may
    // touch the mutex, the condition and the flag as soon as it exists.
    std::thread thread;
};

// Sees the events of the object it filters and lets them pass.
class ViewportEventTap : public QObject
{
public:
    // The callback runs inside event delivery, before the filtered object sees the event, and must
    // not keep the pointer beyond the call.
    explicit ViewportEventTap(std::function<void(QEvent*)> seen)
        : seen(std::move(seen))
    {
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        seen(event);
        // False passes the event on to the object. Returning true would swallow it and change the
        // behaviour being observed.
        return false;
    }

private:
    std::function<void(QEvent*)> seen;
};

} // namespace

// Each test gets a fresh window from init() and reaches its parts through MainWindowTestAccess.
// Many tests emit a collaborator's signal by hand and look at what the window makes of it, so no
// real save, load or export has to run. Where a check uses QTRY_ or runs events first, the
// reaction may arrive through the event loop; a plain check straight after an emit requires it to
// be immediate.
class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    MainWindowFixture fixture;
    // A guarded pointer because several tests delete the window themselves. It turns null then,
    // and cleanup() deletes a null pointer, which does nothing.
    QPointer<MainWindow> window;

    // The objects of the widget tree by the names the rows use.
    QObject* part(const QString& name) const
    {
        MainWindow* w = window;
        if (name == QLatin1String("window"))
            return w;
        if (name == QLatin1String("frame"))
            return MainWindowTestAccess::frame(*w).get();
        if (name == QLatin1String("splitter"))
            return MainWindowTestAccess::splitter(*w);
        if (name == QLatin1String("view"))
            return MainWindowTestAccess::view(*w);
        if (name == QLatin1String("viewport"))
            return MainWindowTestAccess::view(*w)->viewport();
        if (name == QLatin1String("grid"))
            return MainWindowTestAccess::gridHandler(*w);
        if (name == QLatin1String("toasts"))
            return MainWindowTestAccess::toastHandler(*w);
        if (name == QLatin1String("slideshow"))
            return MainWindowTestAccess::slideshowControls(*w);
        if (name == QLatin1String("emptyScene"))
            return MainWindowTestAccess::emptySceneWidget(*w);
        if (name == QLatin1String("hierarchyTimer"))
            return MainWindowTestAccess::hierarchyWidthTimer(*w);
        if (name == QLatin1String("progress"))
            return MainWindowTestAccess::progressWidget(*w);
        if (name == QLatin1String("none"))
            return nullptr;
        // A name from this table is answered from it even when the handler is null. It then does
        // not fall through to the search by object name below, which could find something else
        // under that name.
        const QHash<QString, QObject*> handlers = {
            {QStringLiteral("serializer"), MainWindowTestAccess::serializer(*w)},
            {QStringLiteral("history"), MainWindowTestAccess::commandHandler(*w)},
            {QStringLiteral("platform"), MainWindowTestAccess::platformHandler(*w)},
            {QStringLiteral("overlayLayout"), MainWindowTestAccess::overlayLayoutHandler(*w)},
            {QStringLiteral("scene"), MainWindowTestAccess::scene(*w)},
            {QStringLiteral("imageCache"), MainWindowTestAccess::imageCache(*w)},
            {QStringLiteral("saveLoad"), MainWindowTestAccess::saveLoadHandler(*w)},
            {QStringLiteral("analytics"), MainWindowTestAccess::analyticsHandler(*w)},
            {QStringLiteral("imageLoader"), MainWindowTestAccess::imageLoader(*w)},
            {QStringLiteral("saveFileLoader"), MainWindowTestAccess::saveFileLoader(*w)},
            {QStringLiteral("imageExporter"), MainWindowTestAccess::imageExporter(*w)},
        };
        if (handlers.contains(name))
            return handlers.value(name);
        // The settings window has a frame of its own with the same names.
        return MainWindowTestAccess::frame(*w)->findChild<QObject*>(name);
    }

    // A negative value leaves the member as it is, which the tests use for a setting that was not
    // made yet; 0 makes it off and 1 makes it on. The member is taken by reference so that the
    // window itself sees the new object.
    void setSetting(Setting*& member, const QString& name, int value)
    {
        if (value < 0)
            return;
        // The old setting is deleted before another one with the same name is built.
        delete member;
        member = new Setting(name, false, 2, 0, QStringLiteral("General Settings"));
        member->setValue(value == 1);
    }


    // The newest popup message of the frame: the last waiting one, else the one on screen.
    QStringList lastPopup() const
    {
        // Waiting messages are newer than the one on screen, so they are looked at first. The
        // result lists category, text and icon in that order, and is empty when there is no
        // message at all.
        PopupLabel* popup = MainWindowTestAccess::frame(*window)->popupLabel();
        if (!popup->queuedMessages().isEmpty()) {
            const PopupMessage& message = popup->queuedMessages().constLast();
            return {message.category, message.text, message.iconPath};
        }
        if (popup->shownText().isEmpty())
            return {};
        return {popup->shownCategory(), popup->shownText(), popup->shownIconPath()};
    }

    // An image item whose picture has not finished loading, in the scene.
    GraphicsImageItem* addLoadingImage(qint64 id)
    {
        // The item is given no picture and its imageLoadFinished() is not emitted here, so the
        // window goes on counting it as loading until the test emits the signal or removes the
        // item.
        auto* image = new GraphicsImageItem(QStringLiteral("picture"));
        image->setId(id);
        MainWindowTestAccess::scene(*window)->addItem(image, false);
        return image;
    }

    // Runs fn on the loader thread and waits until it has returned there.
    void onLoaderThread(const std::function<void()>& fn)
    {
        QSemaphore done;
        // The image loader lives on the loader thread, so the call is queued there instead of
        // running in place.
        QMetaObject::invokeMethod(MainWindowTestAccess::imageLoader(*window), [&fn, &done] {
            fn();
            done.release();
        });
        // Waits while running events. The function may emit a signal that blocks until this thread
        // answers, and a plain acquire() here would leave both threads waiting for each other.
        QVERIFY(QTest::qWaitFor([&done] { return done.tryAcquire(); }, 30000));
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(fixture.setUp());
        window = fixture.createWindow();
    }

    void cleanup()
    {
        // The hook is cleared before the window goes. A test's hook may refer to local variables
        // that no longer exist, and a dialog raised during the teardown must not reach it.
        ModalAnswerHook::set({});
        // The window has to be gone before the fixture takes down what the window was built on.
        delete window.data();
        fixture.tearDown();
    }

    void windowIsFramelessAndSized()
    {
        QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
        // Closing the window also deletes it, another reason to hold it by a guarded pointer.
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        QVERIFY(window->acceptDrops());
        QCOMPARE(window->windowTitle(), QStringLiteral("Brimlow"));
        QCOMPARE(window->property("originalTitle").toString(), QStringLiteral("Brimlow"));
        QCOMPARE(window->minimumSize(), QSize(50, 50));
        QVERIFY(!QGuiApplication::windowIcon().pixmap(32).isNull());
        // Every size of the icon file, each as an icon reading the file itself holds it.
        const QIcon fromFile(QStringLiteral(":/icons/brimlow.ico"));
        // The sizes are read from the icon file, so the test needs no list of its own. The check
        // that there are some keeps the loop below from passing on nothing.
        const QList<QSize> sizes = fromFile.availableSizes();
        QVERIFY(!sizes.isEmpty());
        QCOMPARE(QGuiApplication::windowIcon().availableSizes(), sizes);
        for (const QSize& size : sizes)
            QCOMPARE(QGuiApplication::windowIcon().pixmap(size).toImage(), fromFile.pixmap(size).toImage());
        // The frame's theme is in place, so the window is drawn in the preset's colours, and the
        // application's own roles are part of it.
        QVERIFY(!qApp->styleSheet().isEmpty());
        QVERIFY(MainWindowTestAccess::frame(*window)->appearancePage()->colorRole(QStringLiteral("Item background"), QStringLiteral("Light")));
        QVERIFY(qApp->styleSheet().contains(QLatin1String("GraphicsView")));

        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->size(), QSize(600, 400));
        // Asks for less than the minimum of 50 by 50. The request is raised to the minimum, not
        // refused.
        window->resize(10, 10);
        QVERIFY(window->width() >= 50 && window->height() >= 50);
    }

    void titleBarShowsItsTitleAndButtonsInEveryMode_data()
    {
        // The strings are the values of the title bar's visibility setting, as the test writes
        // them into it.
        QTest::addColumn<QString>("mode");
        QTest::newRow("always") << "Always";
        QTest::newRow("mouse over") << "MouseOver";
        QTest::newRow("mouse move") << "MouseMove";
    }

    // What of a widget the window shows: its rectangle clipped by each of its ancestors.
    static QRect shownPart(QWidget* widget)
    {
        // The loop takes in the window itself too, so a part hanging over its edge counts as cut
        // off. Clipping by ancestors is all this sees: a sibling lying on top goes unnoticed,
        // which is why the buttons are also looked up with childAt().
        QRect shown(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
        for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
            shown &= QRect(up->mapTo(up->window(), QPoint(0, 0)), up->size());
        return shown;
    }

    void titleBarShowsItsTitleAndButtonsInEveryMode()
    {
        QFETCH(QString, mode);
        window->resize(700, 500);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The mode is changed on a window already shown, so the title bar has to follow the
        // setting at run time.
        MainWindowTestAccess::titleBarHandler(*window)->visibilitySetting()->setValue(mode);
        QCoreApplication::processEvents();
        QFrame* header = MainWindowTestAccess::frame(*window)->header();
        QVERIFY(header->isVisible());

        QList<IconButton*> buttons;
        // isVisibleTo() leaves out the buttons that are hidden themselves or sit in a hidden
        // parent inside the window, so a button switched off for some reason does not enter the
        // count.
        for (IconButton* button : header->findChildren<IconButton*>())
            if (button->isVisibleTo(window))
                buttons << button;
        QCOMPARE(buttons.size(), 5); // feedback, pin, minimise, maximise, close
        for (IconButton* button : buttons) {
            const QRect whole(button->mapTo(window, QPoint(0, 0)), button->size());
            // Equal rectangles mean that no ancestor cuts off any of the button. Without this a
            // button pushed half out of the strip would still count as visible.
            QCOMPARE(shownPart(button), whole);
            QVERIFY(whole.width() >= 18 && whole.height() >= 18);
            // A click there reaches the button, not the canvas below the strip.
            QCOMPARE(window->childAt(whole.center()), button);
        }
        QLabel* title = MainWindowTestAccess::frame(*window)->titleLabel();
        title->setText(QStringLiteral("*Untitled"));
        QCoreApplication::processEvents();
        const QRect titlePart = shownPart(title);
        // The label's contents moved to window coordinates, the system shownPart() uses. What must
        // show is the full contents width over one line of the font, measured from the top; a
        // label taller than that may be clipped below it.
        const QRect titleText = title->contentsRect().translated(title->mapTo(window, QPoint(0, 0)));
        QVERIFY2(titlePart.contains(QRect(titleText.topLeft(), QSize(titleText.width(), title->fontMetrics().height()))),
                 qPrintable(QStringLiteral("title shown %1,%2 %3x%4").arg(titlePart.x()).arg(titlePart.y())
                                .arg(titlePart.width()).arg(titlePart.height())));
    }

    void treeParents_data()
    {
        // Both columns hold names that part() turns into objects. The row "none" stands for having
        // no parent.
        QTest::addColumn<QString>("child");
        QTest::addColumn<QString>("parent");
        QTest::newRow("frame in the window") << "frame" << "window";
        QTest::newRow("splitter in the window content") << "splitter" << "windowContent";
        QTest::newRow("view container in the splitter") << "viewContainer" << "splitter";
        QTest::newRow("view in its container") << "view" << "viewContainer";
        QTest::newRow("grid on the view container") << "grid" << "viewContainer";
        QTest::newRow("notifications on the view container") << "toasts" << "viewContainer";
        QTest::newRow("slideshow on the window content") << "slideshow" << "windowContent";
        QTest::newRow("empty-scene hint on the viewport") << "emptyScene" << "viewport";
        QTest::newRow("hierarchy timer on the splitter") << "hierarchyTimer" << "splitter";
        QTest::newRow("progress on the view container") << "progress" << "viewContainer";
        // Handlers made with the window as parent end with it; the loaders move to the loader
        // thread and so have none.
        for (const char* handler : {"serializer", "history", "platform", "overlayLayout", "imageCache", "saveLoad",
                                    "analytics"})
            QTest::newRow(handler) << handler << "window";
        // The view takes the scene over, so that the scene ends with it.
        QTest::newRow("scene") << "scene" << "view";
        for (const char* loader : {"imageLoader", "saveFileLoader", "imageExporter"})
            QTest::newRow(loader) << loader << "none";
    }

    void treeParents()
    {
        QFETCH(QString, child);
        QFETCH(QString, parent);
        QObject* childObject = part(child);
        QObject* parentObject = part(parent);
        QVERIFY2(childObject, qPrintable(child));
        // A parent that was not found is null just like "none". Without this check a mistyped
        // parent name would match any object that has no parent.
        QVERIFY2(parentObject || parent == QLatin1String("none"), qPrintable(parent));
        QCOMPARE(childObject->parent(), parentObject);
    }

    void treeLayout()
    {
        auto* layout = qobject_cast<QBoxLayout*>(window->layout());
        QVERIFY(layout);
        QCOMPARE(layout->direction(), QBoxLayout::TopToBottom);
        QCOMPARE(layout->contentsMargins(), QMargins());
        // The frame is the only thing in the window's layout, and with no margins outside it the
        // frame reaches the window's edges. The one-pixel margin checked below is inside the
        // frame.
        QCOMPARE(layout->count(), 1);
        QCOMPARE(layout->itemAt(0)->widget(), MainWindowTestAccess::frame(*window).get());
        QCOMPARE(MainWindowTestAccess::frame(*window)->objectName(), QStringLiteral("mainWindow"));
        QCOMPARE(MainWindowTestAccess::frame(*window)->layout()->contentsMargins(), QMargins(1, 1, 1, 1));

        auto* windowContent = MainWindowTestAccess::frame(*window)->findChild<QWidget*>(QStringLiteral("windowContent"));
        // indexOf() gives -1 for a widget the layout does not manage, so this tells being laid out
        // apart from merely being a child.
        QVERIFY(windowContent->layout()->indexOf(MainWindowTestAccess::splitter(*window)) >= 0);
        QCOMPARE(MainWindowTestAccess::splitter(*window)->count(), 1);
        QCOMPARE(MainWindowTestAccess::splitter(*window)->widget(0)->objectName(), QStringLiteral("viewContainer"));

        QWidget* container = MainWindowTestAccess::splitter(*window)->widget(0);
        QVERIFY(container->layout()->indexOf(MainWindowTestAccess::view(*window)) >= 0);
        QCOMPARE(container->layout()->contentsMargins(), QMargins());
        // Focus given to the container lands on the view. The test that focuses the container
        // relies on this.
        QCOMPARE(container->focusProxy(), MainWindowTestAccess::view(*window));
        QCOMPARE(MainWindowTestAccess::view(*window)->sizePolicy().horizontalStretch(), 1);
        QCOMPARE(MainWindowTestAccess::view(*window)->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
        QCOMPARE(MainWindowTestAccess::view(*window)->frameShape(), QFrame::NoFrame);
        QCOMPARE(MainWindowTestAccess::view(*window)->alignmentPadding(), 10);

        QVERIFY(MainWindowTestAccess::hierarchyWidthTimer(*window)->isSingleShot());
        QCOMPARE(MainWindowTestAccess::hierarchyWidthTimer(*window)->interval(), 2000);
        // With nothing loading, the progress timer is idle and the progress display is hidden. The
        // timer fires once per start, after half a second.
        QVERIFY(!MainWindowTestAccess::progressTimer(*window)->isActive());
        QVERIFY(MainWindowTestAccess::progressTimer(*window)->isSingleShot());
        QCOMPARE(MainWindowTestAccess::progressTimer(*window)->interval(), 500);
        QVERIFY(MainWindowTestAccess::progressWidget(*window)->isHidden());
    }

    void splitterNeverCollapses()
    {
        // The hierarchy panel goes before the view container, as the panel does when it opens.
        auto* panel = new QWidget;
        panel->setMinimumWidth(30);
        MainWindowTestAccess::splitter(*window)->insertWidget(0, panel);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(!MainWindowTestAccess::splitter(*window)->childrenCollapsible());
        // Asks for no width at all for the panel. Since its children may not collapse, the
        // splitter has to keep the panel at a usable width and take the rest from the view.
        MainWindowTestAccess::splitter(*window)->setSizes({0, 600});
        const QList<int> sizes = MainWindowTestAccess::splitter(*window)->sizes();
        QVERIFY2(sizes.at(0) > 0 && sizes.at(1) > 0, qPrintable(QStringLiteral("%1 %2").arg(sizes.at(0)).arg(sizes.at(1))));
    }

    void clickInContainerFocusesView()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // A widget gets keyboard focus only in an active window. Activation depends on the
        // platform and takes time, so the focus is awaited below instead of checked at once.
        window->activateWindow();
        QWidget* container = MainWindowTestAccess::splitter(*window)->widget(0);
        container->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(MainWindowTestAccess::view(*window)->hasFocus());
    }

    void collaboratorsExist()
    {
        MainWindow* w = window;
        // The pointers are kept as void pointers so that unrelated types fit in one list. Only
        // their presence is tested, and the name beside each is printed when one is missing.
        const QList<QPair<const char*, const void*>> members = {
            {"serializer", MainWindowTestAccess::serializer(*w)},
            {"titleBarHandler", MainWindowTestAccess::titleBarHandler(*w)},
            {"imageCache", MainWindowTestAccess::imageCache(*w)},
            {"movieCache", MainWindowTestAccess::movieCache(*w)},
            {"resourceLoader", MainWindowTestAccess::resourceLoader(*w)},
            {"toastHandler", MainWindowTestAccess::toastHandler(*w)},
            {"imageLoader", MainWindowTestAccess::imageLoader(*w)},
            {"commandLineExecutor", MainWindowTestAccess::commandLineExecutor(*w)},
            {"overlayLayoutHandler", MainWindowTestAccess::overlayLayoutHandler(*w)},
            {"slideshowControls", MainWindowTestAccess::slideshowControls(*w)},
            {"view", MainWindowTestAccess::view(*w)},
            {"scene", MainWindowTestAccess::scene(*w)},
            {"gridHandler", MainWindowTestAccess::gridHandler(*w)},
            {"splitter", MainWindowTestAccess::splitter(*w)},
            {"hierarchyWidthTimer", MainWindowTestAccess::hierarchyWidthTimer(*w)},
            {"saveFileLoader", MainWindowTestAccess::saveFileLoader(*w)},
            {"copyPasteHandler", MainWindowTestAccess::copyPasteHandler(*w)},
            {"imageExporter", MainWindowTestAccess::imageExporter(*w)},
            {"commandHandler", MainWindowTestAccess::commandHandler(*w)},
            {"canUndoState", MainWindowTestAccess::canUndoState(*w)},
            {"canRedoState", MainWindowTestAccess::canRedoState(*w)},
            {"platformHandler", MainWindowTestAccess::platformHandler(*w)},
            {"saveLoadHandler", MainWindowTestAccess::saveLoadHandler(*w)},
            {"relinkHandler", MainWindowTestAccess::relinkHandler(*w)},
            {"imageManagementHandler", MainWindowTestAccess::imageManagementHandler(*w)},
            {"imagesLoadingState", MainWindowTestAccess::imagesLoadingState(*w)},
            {"sceneStatusIcon", MainWindowTestAccess::sceneStatusIcon(*w)},
            {"recentFilesHandler", MainWindowTestAccess::recentFilesHandler(*w)},
            {"emptySceneWidget", MainWindowTestAccess::emptySceneWidget(*w)},
            {"analyticsHandler", MainWindowTestAccess::analyticsHandler(*w)},
            {"loadingState", MainWindowTestAccess::loadingState(*w)},
            {"progressWidget", MainWindowTestAccess::progressWidget(*w)},
            {"progressTimer", MainWindowTestAccess::progressTimer(*w)},
        };
        for (const auto& member : members)
            QVERIFY2(member.second, member.first);
        // The hierarchy view is the exception: a new window starts without one.
        QVERIFY(!MainWindowTestAccess::hierarchyView(*w));
        // Made last: the file dialogs' remembered folder and the feedback invitation.
        QVERIFY(settingsHandler->setting(QStringLiteral("General Settings/Last Browse Path")));
        // Only direct children of the frame are counted, so a toast nested deeper does not enter
        // the number.
        QCOMPARE(MainWindowTestAccess::frame(*w)->findChildren<FeedbackToast*>(Qt::FindDirectChildrenOnly).size(), 1);
        QCOMPARE(MainWindowTestAccess::sceneName(*w), QStringLiteral("Untitled"));

        // The loaders run on the loader thread, which runs at low priority.
        QVERIFY(MainWindowTestAccess::loaderThread(*w)->isRunning());
        QCOMPARE(MainWindowTestAccess::loaderThread(*w)->priority(), QThread::LowPriority);
        // An object's queued calls run on the thread it belongs to, so these checks settle where
        // the loaders' work is done.
        QCOMPARE(MainWindowTestAccess::imageLoader(*w)->thread(), MainWindowTestAccess::loaderThread(*w));
        QCOMPARE(MainWindowTestAccess::saveFileLoader(*w)->thread(), MainWindowTestAccess::loaderThread(*w));
        QCOMPARE(MainWindowTestAccess::imageExporter(*w)->thread(), MainWindowTestAccess::loaderThread(*w));
        QCOMPARE(MainWindowTestAccess::relinkHandler(*w)->relinker()->thread(), MainWindowTestAccess::loaderThread(*w));
        QCOMPARE(MainWindowTestAccess::copyPasteHandler(*w)->pasteLoader()->thread(), MainWindowTestAccess::loaderThread(*w));
        QCOMPARE(MainWindowTestAccess::imageManagementHandler(*w)->modifier()->thread(), MainWindowTestAccess::loaderThread(*w));
        // Matches the six objects whose thread is compared just above. A further loader needs both
        // a thread check and a new count here.
        QCOMPARE(MainWindowTestAccess::loaders(*w).size(), 6);
    }

    void actionStatesStartAndFollowTheHistory()
    {
        // Owned by the action registry, so that they outlive the window's actions.
        const QList<QPair<ActionState*, QString>> states = {{MainWindowTestAccess::canUndoState(*window), QStringLiteral("Can undo")},
                                                             {MainWindowTestAccess::canRedoState(*window), QStringLiteral("Can redo")},
                                                             {MainWindowTestAccess::imagesLoadingState(*window), QStringLiteral("Images Loading")},
                                                             {MainWindowTestAccess::loadingState(*window), QStringLiteral("Loading")}};
        for (const auto& [state, name] : states) {
            QCOMPARE(state->name(), name);
            QCOMPARE(state->parent(), ActionHandler::instance());
        }
        // Undo and redo start enabled until the history first reports.
        QCOMPARE(MainWindowTestAccess::canUndoState(*window)->value(), QVariant(true));
        QCOMPARE(MainWindowTestAccess::canRedoState(*window)->value(), QVariant(true));
        QCOMPARE(MainWindowTestAccess::imagesLoadingState(*window)->value(), QVariant(false));
        QCOMPARE(MainWindowTestAccess::loadingState(*window)->value(), QVariant(false));
        QVERIFY(!window->isLoading());

        // The history is empty, so its first report turns both states off. The values are read
        // without running events, so the window has to update them during the signal.
        Q_EMIT MainWindowTestAccess::commandHandler(*window)->changed();
        QCOMPARE(MainWindowTestAccess::canUndoState(*window)->value(), QVariant(false));
        QCOMPARE(MainWindowTestAccess::canRedoState(*window)->value(), QVariant(false));
    }

    void processWidePointers()
    {
        QCOMPARE(ImageResources::imageCache(), MainWindowTestAccess::imageCache(*window));
        QCOMPARE(ImageResources::movieCache(), MainWindowTestAccess::movieCache(*window));
        QCOMPARE(ImageResources::resourceLoader(), MainWindowTestAccess::resourceLoader(*window));
        QVERIFY(DebugRenderer::instance());
        QCOMPARE(DebugRenderer::instance()->parent(), window.data());

        // Nothing left pointing into a window that is gone; the movie cache stays for the process.
        MovieCache* movies = MainWindowTestAccess::movieCache(*window);
        // Deletes the window early to see what it withdraws. cleanup() then finds a null pointer.
        delete window.data();
        QVERIFY(!ImageResources::imageCache());
        QVERIFY(!ImageResources::resourceLoader());
        QVERIFY(!DebugRenderer::instance());
        QCOMPARE(ImageResources::movieCache(), movies);
    }

    void emptySceneHintFollowsTheScene()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(MainWindowTestAccess::scene(*window)->items().isEmpty());
        QVERIFY(MainWindowTestAccess::emptySceneWidget(*window)->isVisible());
        // Centred on the part of the canvas that no floating title bar or bottom toolbar takes,
        // within it.
        const QRect viewportRect = MainWindowTestAccess::view(*window)->viewport()->rect();
        // The available rectangle is cut down to the viewport, so the hint is measured against
        // canvas that can be seen. It must not be empty, or the checks after it would say nothing
        // about the position.
        const QRect free = MainWindowTestAccess::overlayLayoutHandler(*window)->availableRect().intersected(viewportRect);
        QVERIFY(!free.isEmpty());
        QVERIFY(free.contains(MainWindowTestAccess::emptySceneWidget(*window)->geometry()));
        QCOMPARE(MainWindowTestAccess::emptySceneWidget(*window)->geometry().center(), free.center());

        // The scene stays empty throughout. The signal is sent by hand, so what is tested is the
        // window's answer to it, and QTRY_ allows that answer to be queued.
        Q_EMIT MainWindowTestAccess::scene(*window)->clearedChanged(false);
        QTRY_VERIFY(MainWindowTestAccess::emptySceneWidget(*window)->isHidden());
        Q_EMIT MainWindowTestAccess::scene(*window)->clearedChanged(true);
        QTRY_VERIFY(MainWindowTestAccess::emptySceneWidget(*window)->isVisible());
    }

    void emptySceneHintWaitsForADragOnIt()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(MainWindowTestAccess::emptySceneWidget(*window)->isVisible());
        QWidget* viewport = MainWindowTestAccess::view(*window)->viewport();
        int moves = 0;
        int releases = 0;
        // Counts what reaches the viewport, which shows whether a drag that began on the hint
        // still gets to the canvas.
        ViewportEventTap counter([&](QEvent* event) {
            if (event->type() == QEvent::MouseMove)
                ++moves;
            else if (event->type() == QEvent::MouseButtonRelease)
                ++releases;
        });
        viewport->installEventFilter(&counter);

        // A press on the hint's free area, then the scene gets its first item under the drag (as a
        // first stroke does): the drag goes on reaching the canvas, and the hint goes after it.
        QWindow* handle = window->windowHandle();
        const QRect hint = MainWindowTestAccess::emptySceneWidget(*window)->geometry();
        // The hint is a child of the viewport, so its geometry is in viewport coordinates and is
        // mapped to the window's. The point lies four pixels inside the left edge at half height.
        const QPoint start = viewport->mapTo(window, QPoint(hint.left() + 4, hint.center().y()));
        // Makes sure that the press really lands on the hint or on something inside it. Otherwise
        // the canvas would get the drag anyway and the test would prove nothing.
        QVERIFY(MainWindowTestAccess::emptySceneWidget(*window)->isAncestorOf(window->childAt(start))
                || window->childAt(start) == MainWindowTestAccess::emptySceneWidget(*window));
        QTest::mousePress(handle, Qt::LeftButton, {}, start);
        Q_EMIT MainWindowTestAccess::scene(*window)->clearedChanged(false);
        // Gives a queued hide its chance to run. The hint has to be still there after it, because
        // the button is held down.
        QCoreApplication::processEvents();
        QVERIFY(MainWindowTestAccess::emptySceneWidget(*window)->isVisible());
        QTest::mouseMove(handle, start + QPoint(40, 20));
        QTest::mouseMove(handle, start + QPoint(80, 40));
        // Exactly two: each move arrives once, neither lost on the hint nor delivered a second
        // time.
        QCOMPARE(moves, 2);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, start + QPoint(80, 40));
        QCOMPARE(releases, 1);
        QTRY_VERIFY(MainWindowTestAccess::emptySceneWidget(*window)->isHidden());

        // Without a press the hint goes at once, and comes back with an empty scene.
        Q_EMIT MainWindowTestAccess::scene(*window)->clearedChanged(true);
        QTRY_VERIFY(MainWindowTestAccess::emptySceneWidget(*window)->isVisible());
        Q_EMIT MainWindowTestAccess::scene(*window)->clearedChanged(false);
        QTRY_VERIFY(MainWindowTestAccess::emptySceneWidget(*window)->isHidden());
        // The filter counts into local variables, so it is taken off before they go out of scope.
        viewport->removeEventFilter(&counter);
    }

    void scenePathsGoToTheRecentFiles()
    {
        // The paths are only recorded and nothing is opened, so the files need not exist.
        const QString first = fixture.settings.dir->filePath(QStringLiteral("first.brw"));
        const QString second = fixture.settings.dir->filePath(QStringLiteral("second.brw"));
        window->setScenePath(first);
        window->setScenePath(second);
        window->setScenePath(QString());
        window->setScenePath(first);
        const QStringList recent = MainWindowTestAccess::recentFilesHandler(*window)->recentFiles();
        // After first, second, an empty path and first again, the repeated path stands in front
        // and second follows it directly. So a path used again moves to the front, and the empty
        // one does not take a place ahead of a real scene. Only the first three entries are
        // compared.
        QCOMPARE(recent.mid(0, 3), QStringList({first, second, QString()}));
    }

    void contextMenuOverTheRecentScenes_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("menu");
        QTest::newRow("a card") << "card" << "card";
        QTest::newRow("the panel off the cards") << "panel" << "settings";
        QTest::newRow("the hint off the panel") << "hint" << "main";
    }

    void contextMenuOverTheRecentScenes()
    {
        QFETCH(QString, place);
        QFETCH(QString, menu);
        // An empty file is enough, since this test lists the scene and asks for a menu but does
        // not open it.
        QFile scene(fixture.settings.dir->filePath(QStringLiteral("recent.brw")));
        QVERIFY(scene.open(QIODevice::WriteOnly));
        scene.close();
        MainWindowTestAccess::recentFilesHandler(*window)->addRecentFile(scene.fileName());
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        RecentFilesWidget* panel = MainWindowTestAccess::emptySceneWidget(*window)->recentFilesWidget();
        QTRY_VERIFY(panel->isVisible());
        RecentFilesListView* cards = panel->listView();
        // The cards have no usable rectangle until the list has a row and has been laid out, and
        // the position below is computed from it.
        QTRY_VERIFY(cards->visualRect(cards->model()->index(0, 0)).isValid());

        QPoint global;
        if (place == QLatin1String("card"))
            global = cards->viewport()->mapToGlobal(cards->visualRect(cards->model()->index(0, 0)).center());
        else if (place == QLatin1String("panel"))
            global = panel->mapToGlobal(QPoint(panel->width() - 2, 2));
        else
            global = MainWindowTestAccess::emptySceneWidget(*window)->drawing()->mapToGlobal(MainWindowTestAccess::emptySceneWidget(*window)->drawing()->rect().center());
        // The request carries no position, so the pointer is put in place beforehand. Where the
        // platform ignores that, the test is skipped, because a failure would say nothing about
        // the menus.
        QCursor::setPos(global);
        if (QCursor::pos() != global)
            QSKIP("The platform cannot place the cursor.");
        Q_EMIT MainWindowTestAccess::frame(*window)->contextMenuRequested();
        const QHash<QString, QMenu*> menus{{QStringLiteral("card"), panel->fileMenu()},
                                           {QStringLiteral("settings"), panel->settingsMenu()},
                                           {QStringLiteral("main"), MainWindowTestAccess::mainMenu(*window)}};
        // All three menus are checked in each row, so the right one opening together with a wrong
        // one fails too. Each is hidden afterwards so that none stays open.
        for (auto it = menus.begin(); it != menus.end(); ++it) {
            QCOMPARE(it.value()->isVisible(), it.key() == menu);
            it.value()->hide();
        }
    }

    void emptySceneHintConditions_data()
    {
        QTest::addColumn<int>("setting"); // -1: not made yet
        QTest::addColumn<bool>("clearedForLoad");
        QTest::addColumn<bool>("isCleared");
        QTest::addColumn<bool>("visible");
        // A setting not made yet counts as on. A scene load outweighs the setting, as the fourth
        // row shows, and a scene that is not empty shows no hint whatever the rest says.
        QTest::newRow("cleared, setting not made") << -1 << false << true << true;
        QTest::newRow("cleared, setting on") << 1 << false << true << true;
        QTest::newRow("cleared, setting off") << 0 << false << true << false;
        QTest::newRow("cleared by a scene load") << 1 << true << true << false;
        QTest::newRow("not cleared") << 1 << false << false << false;
    }

    void emptySceneHintConditions()
    {
        QFETCH(int, setting);
        QFETCH(bool, clearedForLoad);
        QFETCH(bool, isCleared);
        QFETCH(bool, visible);
        // With -1 this leaves the member as the window made it, which is the case of the first
        // row.
        setSetting(MainWindowTestAccess::showEmptyScenePlaceholderSetting(*window), QStringLiteral("ShowEmptyScenePlaceholder"), setting);
        MainWindowTestAccess::sceneClearedForLoad(*window) = clearedForLoad;
        // Starts from the opposite, so that the queued update has something to change.
        MainWindowTestAccess::emptySceneWidget(*window)->setVisible(!visible);
        Q_EMIT MainWindowTestAccess::scene(*window)->clearedChanged(isCleared);
        // Asks whether the hint itself is hidden, not whether it is visible. The window is not
        // shown in this test, and a child of an unshown window is never visible.
        QTRY_COMPARE(!MainWindowTestAccess::emptySceneWidget(*window)->isHidden(), visible);
    }

    // The relink window over one image whose file is missing.
    void openRelinkWindow()
    {
        // The image must carry its error and be in the scene before the relink handler is called,
        // because the handler looks for images whose file is missing.
        ResourceHandle missing;
        missing.setError(Error(Error::Recoverable, ErrorCodes::imgdatafilemissing, QList<QVariant>{QStringLiteral("/gone/a.png")}));
        auto* image = new GraphicsImageItem(QStringLiteral("a.png"));
        image->setId(4242);
        image->setImage(missing);
        MainWindowTestAccess::scene(*window)->addItem(image, false);
        MainWindowTestAccess::relinkHandler(*window)->relinkMissingImages();
        QVERIFY(MainWindowTestAccess::relinkHandler(*window)->isRelinking());
    }

    void canvasLock_data()
    {
        QTest::addColumn<bool>("saveFailed");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<int>("setting"); // -1: not made yet
        QTest::addColumn<bool>("relinking");
        QTest::addColumn<bool>("locked");
        // The causes are joined by "or": each one alone locks the canvas, and a setting that is
        // off is no different from one not made.
        QTest::newRow("nothing") << false << false << -1 << false << false;
        QTest::newRow("setting off") << false << false << 0 << false << false;
        QTest::newRow("failed save") << true << false << -1 << false << true;
        QTest::newRow("loading") << false << true << -1 << false << true;
        QTest::newRow("setting on") << false << false << 1 << false << true;
        QTest::newRow("relinking") << false << false << -1 << true << true;
        QTest::newRow("all") << true << true << 1 << true << true;
    }

    void canvasLock()
    {
        QFETCH(bool, saveFailed);
        QFETCH(bool, loading);
        QFETCH(int, setting);
        QFETCH(bool, relinking);
        QFETCH(bool, locked);
        ActionState* canvasLocked = MainWindowTestAccess::view(*window)->canvasLockedState();
        QCOMPARE(canvasLocked->value(), QVariant(false));

        setSetting(MainWindowTestAccess::canvasLockedSetting(*window), QStringLiteral("CanvasLocked"), setting);
        MainWindowTestAccess::loadingState(*window)->setValue(loading);
        if (relinking)
            openRelinkWindow();
        // Reads in the causes prepared above. The failed save comes after it without another call,
        // so in that row the signal has to lock the canvas by itself.
        window->updateCanvasLock();
        if (saveFailed)
            Q_EMIT MainWindowTestAccess::saveLoadHandler(*window)->saveFailed();
        QCOMPARE(canvasLocked->value(), QVariant(locked));
        QCOMPARE(window->isLoading(), loading);
    }

    void canvasUnlocksWhenTheCausesEnd()
    {
        ActionState* canvasLocked = MainWindowTestAccess::view(*window)->canvasLockedState();
        // Two causes at once. When the save failure is resolved the open relink window still holds
        // the lock, so ending one cause must not simply unlock. No updateCanvasLock() is called
        // here: the signals and the closing dialog have to bring the change about.
        Q_EMIT MainWindowTestAccess::saveLoadHandler(*window)->saveFailed();
        openRelinkWindow();
        QCOMPARE(canvasLocked->value(), QVariant(true));
        Q_EMIT MainWindowTestAccess::saveLoadHandler(*window)->saveFailureResolved();
        QCOMPARE(canvasLocked->value(), QVariant(true));
        MainWindowTestAccess::relinkHandler(*window)->dialog()->close();
        QVERIFY(!MainWindowTestAccess::relinkHandler(*window)->isRelinking());
        QCOMPARE(canvasLocked->value(), QVariant(false));
    }

    void imagesLoadingFollowsTheImages_data()
    {
        // Steps on three loading images: "f1" image 1 finished, "r1" image 1 removed. After each
        // step, "Images Loading" as 1 or 0.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("states");
        // With three images the state goes off at the third ending, so the digits are 1, 1, 0.
        QTest::newRow("all three finish") << QStringList{"f0", "f1", "f2"} << "110";
        QTest::newRow("removed while loading") << QStringList{"r1", "f0", "r2"} << "110";
        // The removal of image 0 after it finished must not count again: two are left after f0,
        // still two after r0, one after f1 and none after f2. Counting it twice would make the
        // third digit 0.
        QTest::newRow("a finished image removed") << QStringList{"f0", "r0", "f1", "f2"} << "1110";
        QTest::newRow("finished twice") << QStringList{"f0", "f0", "f1", "f2"} << "1110";
    }

    void imagesLoadingFollowsTheImages()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, states);
        ActionState* loading = MainWindowTestAccess::imagesLoadingState(*window);
        QList<GraphicsImageItem*> images;
        for (int i = 0; i < 3; ++i)
            images << addLoadingImage(500 + i);
        QCOMPARE(loading->value(), QVariant(true));
        // Other items leave it alone.
        auto* note = new GraphicsTextItem();
        note->setId(600);
        MainWindowTestAccess::scene(*window)->addItem(note, false);
        MainWindowTestAccess::scene(*window)->removeItem(note);
        delete note;

        QString seen;
        for (const QString& step : steps) {
            // The digit after the letter is an index into the list, so "r1" removes the second
            // image.
            GraphicsImageItem* image = images.at(step.mid(1).toInt());
            if (step.startsWith(QLatin1Char('f')))
                Q_EMIT image->imageLoadFinished();
            else
                MainWindowTestAccess::scene(*window)->removeItem(image);
            seen += loading->value().toBool() ? QLatin1Char('1') : QLatin1Char('0');
        }
        QCOMPARE(seen, states);
        // The state reads off for a negative count as well as for zero, so the number itself is
        // checked to catch an image counted down twice.
        QCOMPARE(MainWindowTestAccess::loadingImageCount(*window), 0);
        for (GraphicsImageItem* image : std::as_const(images))
            if (!image->scene())
                delete image;
    }

    void loadRequestsWaitForNoLoad_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("loading");
        // Three places can ask for a scene, and each is tried with and without a load running,
        // because each has its own signal that must respect the running load.
        for (const char* source : {"platform", "recent files", "empty scene"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, idle").arg(source))) << source << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, while loading").arg(source))) << source << true;
        }
    }

    void loadRequestsWaitForNoLoad()
    {
        QFETCH(QString, source);
        QFETCH(bool, loading);
        // The failed load of the missing file is answered, never shown.
        ModalAnswerHook::set([](QDialog* dialog) {
            dialog->reject();
            return true;
        });
        MainWindowTestAccess::loadingState(*window)->setValue(loading);
        QSignalSpy started(MainWindowTestAccess::saveLoadHandler(*window), &SaveLoadHandler::loadStarted);
        const QString path = fixture.settings.dir->filePath(QStringLiteral("missing.brw"));
        if (source == QLatin1String("platform"))
            Q_EMIT MainWindowTestAccess::platformHandler(*window)->loadRequested(path);
        else if (source == QLatin1String("recent files"))
            Q_EMIT MainWindowTestAccess::recentFilesHandler(*window)->loadRequested(path);
        else
            Q_EMIT MainWindowTestAccess::emptySceneWidget(*window)->loadRequested(path);
        // Read directly after the emit, so an accepted request must start its load during the
        // signal, with no event loop in between.
        QCOMPARE(started.count(), loading ? 0 : 1);
        // Dropped, not queued for later.
        MainWindowTestAccess::loadingState(*window)->setValue(false);
        QCoreApplication::processEvents();
        QCOMPARE(started.count(), loading ? 0 : 1);
        // In the idle rows a real load of the missing file has begun. It is allowed to end before
        // cleanup() takes the window down.
        if (!loading)
            QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), 30000);
    }

    void undoRedoFromTheViewWaitForTheLock_data()
    {
        QTest::addColumn<bool>("redo");
        QTest::addColumn<bool>("locked");
        QTest::newRow("undo") << false << false;
        QTest::newRow("undo, canvas locked") << false << true;
        QTest::newRow("redo") << true << false;
        QTest::newRow("redo, canvas locked") << true << true;
    }

    void undoRedoFromTheViewWaitForTheLock()
    {
        QFETCH(bool, redo);
        QFETCH(bool, locked);
        auto* image = new GraphicsImageItem(QStringLiteral("picture"));
        image->setId(700);
        // Added with true, unlike the other helpers here, and the next check confirms that this
        // leaves something to undo.
        MainWindowTestAccess::scene(*window)->addItems({image}, true);
        QVERIFY(MainWindowTestAccess::commandHandler(*window)->canUndo());
        // There is something to redo only after an undo. It goes straight to the history and
        // before the lock, so the row tests nothing but the view's own request.
        if (redo)
            MainWindowTestAccess::commandHandler(*window)->undo();

        setSetting(MainWindowTestAccess::canvasLockedSetting(*window), QStringLiteral("CanvasLocked"), locked ? 1 : 0);
        window->updateCanvasLock();
        QCOMPARE(MainWindowTestAccess::view(*window)->isCanvasLocked(), locked);
        if (redo)
            Q_EMIT MainWindowTestAccess::view(*window)->requestRedo();
        else
            Q_EMIT MainWindowTestAccess::view(*window)->requestUndo();
        const bool ran = !locked;
        // Undone means in the scene no longer; redone means back in it.
        QCOMPARE(image->scene() == MainWindowTestAccess::scene(*window), redo == ran);
    }

    void emptySceneHintStaysHiddenInAClearingLoad_data()
    {
        QTest::addColumn<bool>("byLoad");
        QTest::newRow("cleared by a scene load") << true;
        QTest::newRow("cleared by the user") << false;
    }

    void emptySceneHintStaysHiddenInAClearingLoad()
    {
        QFETCH(bool, byLoad);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // An item in the scene makes the hint disappear first, so that a hint seen after the
        // clearing must have come back.
        addLoadingImage(800);
        QTRY_VERIFY(MainWindowTestAccess::emptySceneWidget(*window)->isHidden());

        if (byLoad) {
            // Announces the load, so that the clearing that follows counts as part of it and not
            // as an act of the user.
            Q_EMIT MainWindowTestAccess::saveLoadHandler(*window)->loadStarted(QStringLiteral("scene.brw"));
            // As the scene-file loader asks, from its thread, waiting for the answer.
            SaveFileLoader* loader = MainWindowTestAccess::saveFileLoader(*window);
            // The helper goes on running events on this thread while it waits, and that is what
            // lets the window answer the request.
            onLoaderThread([loader] { Q_EMIT loader->sceneClearRequested(false); });
        } else {
            window->clearForRestart();
        }
        QVERIFY(MainWindowTestAccess::scene(*window)->items().isEmpty());
        QVERIFY(MainWindowTestAccess::scene(*window)->isCleared());
        // In the load row nothing is supposed to happen, so there is no condition to wait for. The
        // pending events are run instead, so that a wrongly queued update would show itself before
        // the check.
        QTest::qWait(0);
        QCoreApplication::processEvents();
        QCOMPARE(MainWindowTestAccess::emptySceneWidget(*window)->isVisible(), !byLoad);
    }

    void savedAndExportedPopups_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QStringList>("popup");
        const QString success = QStringLiteral(":/icons/load_success.svg");
        QTest::newRow("saved") << "save" << QStringList{"Save", "Save successful!", success};
        // An empty list means that no message may appear. Failures and cancelling are silent here,
        // and so is a job named "Rendering scene" even though it succeeds.
        QTest::newRow("save failed") << "save failed" << QStringList();
        QTest::newRow("images exported") << "Exporting images" << QStringList{"Export", "Export successful!", success};
        QTest::newRow("scene exported") << "Exporting scene" << QStringList{"Export", "Export successful!", success};
        QTest::newRow("export canceled") << "canceled" << QStringList();
        QTest::newRow("export failed") << "error" << QStringList();
        QTest::newRow("thumbnail rendered") << "Rendering scene" << QStringList();
    }

    void savedAndExportedPopups()
    {
        QFETCH(QString, event);
        QFETCH(QStringList, popup);
        // Catches both "save" and "save failed". The signal's last argument tells them apart.
        if (event.startsWith(QLatin1String("save"))) {
            Q_EMIT MainWindowTestAccess::saveLoadHandler(*window)->saveFinished(QStringLiteral("scene.brw"), 12, event == QLatin1String("save"));
        } else {
            // The exporter's job as its start callback sees it.
            LoadJob job;
            // The cancelled and the failed job keep the name of an export that would show a
            // message, so its absence must come from the cancelling or the error and not from the
            // name.
            job.name = QStringLiteral("Exporting images");
            if (event == QLatin1String("canceled"))
                job.cancel();
            else if (event == QLatin1String("error"))
                job.addError(Error(ErrorCodes::filerr, QList<QVariant>{QStringLiteral("disk full")}));
            else
                job.name = event;
            // The start callback runs first, because it gives the window its chance to attach to
            // the job. Only then does finished() have a listener.
            MainWindowTestAccess::jobStartedCallbacks(*window).value(MainWindowTestAccess::imageExporter(*window))(&job);
            Q_EMIT job.finished();
        }
        QCOMPARE(lastPopup(), popup);
    }

    void pastedTextBecomesANote_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("link");
        QTest::newRow("web address") << "https://example.com/a?b=1&c=2" << true;
        // The tags belong to the address. They have to appear in the note and in the link target
        // as typed instead of turning into bold text.
        QTest::newRow("markup in the address") << "https://example.com/<b>x</b>" << true;
        QTest::newRow("sentence") << "a sentence with spaces and no dot" << false;
    }

    void pastedTextBecomesANote()
    {
        QFETCH(QString, text);
        QFETCH(bool, link);
        // Made on the loader thread and set up through the loader's blocking request, as the
        // image loader does for a pasted text.
        GraphicsTextItem* note = nullptr;
        ImageLoader* loader = MainWindowTestAccess::imageLoader(*window);
        // The pointer is captured by reference, so the note made on the loader thread is at hand
        // here once the helper returns.
        onLoaderThread([&note, loader, text] {
            note = new GraphicsTextItem();
            Q_EMIT loader->textItemSetupRequested(note, text, false);
        });
        QVERIFY(note);
        // The note was created on the loader thread and must belong to this one by the time the
        // request is answered, since its document is read here from now on.
        QCOMPARE(note->thread(), QThread::currentThread());
        // The whole text is shown as it was pasted; markup in it is text.
        QCOMPARE(note->toPlainText(), text);
        QStringList anchors;
        // Walks each run of equally formatted text and notes the links as target and text joined
        // by a bar. The comparison then asks for exactly one link that covers the whole text, or
        // for none in the sentence.
        for (QTextBlock block = note->document()->begin(); block.isValid(); block = block.next())
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
                if (fragment.fragment().charFormat().isAnchor())
                    anchors << fragment.fragment().charFormat().anchorHref() + QLatin1Char('|') + fragment.fragment().text();
        QCOMPARE(anchors, link ? QStringList{text + QLatin1Char('|') + text} : QStringList());
        // The note was not added to the scene, so the test still owns it.
        delete note;
    }

    void longPastedTextAsksBeforeBecomingANote_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("cancelled");
        // The question starts above 10000 characters: 10000 pass without it and 10001 do not. The
        // answer "Cancel" is kept where no question is expected, so that an unwanted one would
        // cancel the job and be noticed twice.
        QTest::newRow("short") << 10000 << false << "Cancel" << false << false;
        QTest::newRow("long, pasted") << 10001 << false << "Paste" << true << false;
        QTest::newRow("long, cancelled") << 10001 << false << "Cancel" << true << true;
        QTest::newRow("long, warning hidden") << 10001 << true << "Cancel" << false << false;
    }

    void longPastedTextAsksBeforeBecomingANote()
    {
        QFETCH(int, length);
        QFETCH(bool, hidden);
        QFETCH(QString, answer);
        QFETCH(bool, asked);
        QFETCH(bool, cancelled);
        // The setting is not handed to the window; making it under this name and group is what
        // puts it in force. It has to live until the request is answered.
        Setting hideWarning(QStringLiteral("HidePasteWarning"), false, 1, 0, QStringLiteral("General Settings"));
        hideWarning.setValue(hidden);
        QStringList questions;
        ModalAnswerHook::set([&questions, answer](QDialog* dialog) {
            auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
            // Any other dialog is reported as not answered by this hook, so the list holds paste
            // questions and nothing else.
            if (!confirm)
                return false;
            // The untranslated source text is compared, so the test does not depend on the
            // language in use.
            questions << confirm->title().sourceText;
            confirm->buttonByText(answer)->click();
            return true;
        });
        // Asked from the loader thread through the loader's blocking request, as for a paste.
        LoadJob job;
        ImageLoader* loader = MainWindowTestAccess::imageLoader(*window);
        const QString text(length, u'a');
        onLoaderThread([loader, text, &job] { Q_EMIT loader->validatePasteText(text, &job); });
        QCOMPARE(questions, asked ? QStringList{QStringLiteral("Paste warning")} : QStringList());
        QCOMPARE(job.isCanceled(), cancelled);
    }

    void linkOpensInANewWindowAfterTheOptions_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("scene file") << "/boards/scene.brw";
        // A link is text from a board and may look like anything. After the "--" it is a plain
        // argument, so this one cannot be taken for a settings file.
        QTest::newRow("looks like an option") << "-settings=/tmp/other.ini";
        QTest::newRow("looks like the end of options") << "--";
    }

    void linkOpensInANewWindowAfterTheOptions()
    {
        QFETCH(QString, link);
        QList<QStringList> started;
        // Replaces the start of a process with a recorder that reports success, so no second
        // program runs. The program path is stored in front of its arguments.
        MainWindowTestAccess::processStarter(*window) = [&started](const QString& program, const QStringList& arguments) {
            started << (QStringList{program} + arguments);
            return true;
        };
        Q_EMIT MainWindowTestAccess::view(*window)->brwLinkClicked(link, true);
        QCOMPARE(started.size(), 1);
        const QStringList command = started.first();
        QCOMPARE(command.first(), QCoreApplication::applicationFilePath());
        // The link is the only argument after the first "--", and the last one.
        const qsizetype end = command.indexOf(QStringLiteral("--"));
        // Position 0 is the program itself and -1 would mean that no separator was passed, so a
        // valid separator has an index above 0.
        QVERIFY(end > 0);
        // indexOf() finds the first "--", so the row whose link is "--" works too: the command
        // ends in two of them, the first is the separator and the rest is the link alone.
        QCOMPARE(command.mid(end + 1), QStringList{link});

        // In this window the link is a load, which waits while another load runs.
        MainWindowTestAccess::loadingState(*window)->setValue(true);
        QSignalSpy loads(MainWindowTestAccess::saveLoadHandler(*window), &SaveLoadHandler::loadStarted);
        Q_EMIT MainWindowTestAccess::view(*window)->brwLinkClicked(link, false);
        // Still the one start from before. A link for this window must not launch another, and
        // with a load running it is dropped instead of loaded.
        QCOMPARE(started.size(), 1);
        QCOMPARE(loads.count(), 0);
    }

    void dropOnTheCanvas_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QPointF>("dropPos");
        QTest::addColumn<QPoint>("pixel");
        // The drop position is rounded to the nearest pixel, with halves going away from zero:
        // -0.5 becomes -1 and 10.5 becomes 11. Cutting off the fraction would give 0 and 10.
        QTest::newRow("between pixels") << false << QPointF(-0.5, 10.5) << QPoint(-1, 11);
        QTest::newRow("inside a pixel") << false << QPointF(20.2, 30.7) << QPoint(20, 31);
        QTest::newRow("canvas locked") << true << QPointF(5, 5) << QPoint(5, 5);
    }

    // A file dropped on the canvas is loaded by the image loader and its item starts at the drop
    // point; on a locked canvas nothing is loaded and the frame says why.
    void dropOnTheCanvas()
    {
        QFETCH(bool, locked);
        QFETCH(QPointF, dropPos);
        QFETCH(QPoint, pixel);
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString file = fixture.settings.dir->filePath(QStringLiteral("dropped.png"));
        QVERIFY(picture.save(file));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});

        setSetting(MainWindowTestAccess::canvasLockedSetting(*window), QStringLiteral("CanvasLocked"), locked ? 1 : 0);
        window->updateCanvasLock();
        // Follows the path of the drop: from the pixel to the scene, then to the grid with the
        // view's current scale. Computed before the drop, so a change of the view by the load
        // cannot alter what is expected.
        const QPointF expected = MainWindowTestAccess::gridHandler(*window)->snapPoint(MainWindowTestAccess::view(*window)->mapToScene(pixel), MainWindowTestAccess::view(*window)->transform());
        Q_EMIT MainWindowTestAccess::view(*window)->dropRequested(&data, dropPos);
        if (locked) {
            // Checked straight after the signal, without running events, so a refused drop must
            // not even begin to load.
            QVERIFY(!window->isLoading());
            QCOMPARE(lastPopup(), QStringList({"Canvas", "Canvas locked", ":/yf/icons/lock.svg"}));
            QVERIFY(MainWindowTestAccess::scene(*window)->items().isEmpty());
            return;
        }
        // The loading state must be on as soon as the drop has been handled. Waiting for it to go
        // off would otherwise succeed before the load had begun.
        QVERIFY(window->isLoading());
        QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), 30000);
        const QList<GraphicsItem*> items = MainWindowTestAccess::scene(*window)->graphicsItems();
        QCOMPARE(items.size(), 1);
        QVERIFY(qobject_cast<GraphicsImageItem*>(items.first()));
        QCOMPARE(items.first()->position(), expected);
    }

    void teardownReleasesBlockedLoader_data()
    {
        QTest::addColumn<QString>("blockedIn");
        // Three ways for the loader thread to be stuck waiting for this thread: in the start of a
        // job, in a question through a signal, and in the set-up of a pasted note.
        QTest::newRow("job start taken in by the window") << "start";
        QTest::newRow("loader's own blocking question") << "question";
        QTest::newRow("pasted note waiting for its set-up") << "note";
    }

    void teardownReleasesBlockedLoader()
    {
        QFETCH(QString, blockedIn);
        const bool inJobStart = blockedIn == QLatin1String("start");
        auto* loader = new BlockingLoader;
        // Guarded pointers, because the teardown is expected to delete both loaders and the test
        // may look at no more than whether they are gone.
        QPointer<BlockingLoader> loaderAlive(loader);
        QPointer<ImageLoader> imageLoaderAlive(MainWindowTestAccess::imageLoader(*window));
        // From here on the loader belongs to the window, which ends and deletes it. The test does
        // not delete it.
        window->scheduleLoader(loader, {});
        bool asked = false;
        // The window is the context of the connection, so the call is queued to this thread and
        // goes away with the window. The flag shows whether it ever ran.
        connect(loader, &BlockingLoader::askWindow, window, [&asked] { asked = true; }, Qt::BlockingQueuedConnection);

        auto* job = new LoadJob;
        QPointer<LoadJob> jobAlive(job);
        // Written on the loader thread and read on this one, hence atomic.
        std::atomic<GraphicsTextItem*> note = nullptr;
        if (inJobStart) {
            // Handing the job over makes the window its owner. In the other two rows the job is
            // not passed on and stays with the test.
            window->runJob(loader, job, [loader, job] { loader->runStart(job); });
        } else if (blockedIn == QLatin1String("question")) {
            QMetaObject::invokeMethod(loader, [loader] { loader->runAsk(); });
        } else {
            ImageLoader* images = MainWindowTestAccess::imageLoader(*window);
            QMetaObject::invokeMethod(images, [images, loader, &note] {
                note = new GraphicsTextItem();
                loader->aboutToBlock.release();
                Q_EMIT images->textItemSetupRequested(note, QStringLiteral("https://example.com"), false);
            });
        }
        // Waits without running events, unlike onLoaderThread(). Served events would let the
        // window answer the loader, and nothing would be blocked when the teardown starts.
        QVERIFY(loader->aboutToBlock.tryAcquire(1, 30000));
        // The note changes threads right before its loader waits for the window. No events run
        // here, so the set-up the loader waits for stays pending.
        if (blockedIn == QLatin1String("note")) {
            QDeadlineTimer limit(30000);
            // The note is stored before the semaphore is released, so the pointer is set here. The
            // loop watches for its change of thread and gives up after 30 seconds, when the
            // comparison below fails.
            while (note.load()->thread() != QThread::currentThread() && !limit.hasExpired())
                QThread::yieldCurrentThread();
            QCOMPARE(note.load()->thread(), QThread::currentThread());
        }

        {
            // Destroying the window has to wake the loader before it waits for the loader thread
            // to end, or each would wait for the other. The guard's block covers just the
            // deletion, so its thread is joined before the checks.
            Watchdog watchdog("destroying the window while a loader waits on it");
            delete window.data();
        }
        QVERIFY(!window);
        // The loaders were let go, ended with their thread and were deleted there; the window's
        // side of the call never ran on a half-destroyed window.
        QVERIFY(!loaderAlive);
        QVERIFY(!imageLoaderAlive);
        QVERIFY(!asked);
        // Set in the "note" row alone. The note never reached a scene, so the test reads it and
        // deletes it.
        if (GraphicsTextItem* pasted = note.load()) {
            // Its set-up was dropped with the window, never run on what was left of it.
            QVERIFY(pasted->toPlainText().isEmpty());
            delete pasted;
        }
        // A job handed to the window is the window's; the teardown deleted it.
        QCOMPARE(jobAlive.isNull(), inJobStart);
        // Null when the window has already deleted the job, otherwise the test's own job, so
        // either way it is deleted once.
        delete jobAlive.data();
    }

    void deliveredNotesGetTheirTextBeforeTheyAreShown_data()
    {
        // How deep in the delivered item the note sits: 0 the item itself, 1 a child of an image,
        // 2 a grandchild.
        QTest::addColumn<int>("depth");
        QTest::newRow("note") << 0;
        QTest::newRow("note on an image") << 1;
        QTest::newRow("note on an image on an image") << 2;
    }

    void deliveredNotesGetTheirTextBeforeTheyAreShown()
    {
        QFETCH(int, depth);
        // Built as the loaders build them: the text only pending, no control yet.
        auto* note = new GraphicsTextItem();
        note->setId(100);
        note->setPlainText(QStringLiteral("delivered"));
        GraphicsItem* top = note;
        // Wraps the item one image deeper per round and leaves top at the outermost one. For depth
        // 2 the note sits in image 1, which sits in image 2. The ids stay clear of the note's 100.
        for (int level = 0; level < depth; ++level) {
            auto* image = new GraphicsImageItem(QStringLiteral("picture"));
            image->setId(level + 1);
            top->setParentItem(image);
            top = image;
        }
        QVERIFY(!note->hasControl());
        LoadJob job;
        // Only the outermost item is handed over, so the window has to find a note nested inside
        // it by itself.
        MainWindowTestAccess::addGeneratedItem(*window, &job, top);
        QVERIFY(note->hasControl());
        QCOMPARE(note->document()->toPlainText(), QStringLiteral("delivered"));
        QVERIFY(!note->boundingRect().isEmpty());
        QCOMPARE(MainWindowTestAccess::scene(*window)->itemById(100), note);
        // The list for the job holds the outermost item and not the note inside it; the children
        // go along with their parent.
        QCOMPARE(MainWindowTestAccess::jobItems(*window).value(&job), QList<GraphicsItem*>{top});
        // The job is a local that ends with this function, while the window lives on until
        // cleanup(). Its entry is taken out so that the window keeps no pointer to it.
        MainWindowTestAccess::jobItems(*window).remove(&job);
    }

    void savedSceneOpensWithItsItemsDrawn()
    {
        // A board saved through the window and opened again in a fresh one, as a user does it
        // across two runs of the program.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString picturePath = dir.filePath(QStringLiteral("picture.png"));
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(QColor(200, 30, 30));
        QVERIFY(picture.save(picturePath));
        const QString scenePath = dir.filePath(QStringLiteral("one.brw"));

        window->resize(900, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The note goes where the pointer is, away from the picture dropped at the centre.
        QTest::mouseMove(MainWindowTestAccess::view(*window)->viewport(), QPoint(150, 150));
        GraphicsTextItem* note = MainWindowTestAccess::view(*window)->addNote(false);
        QVERIFY(note);
        QTest::keyClicks(MainWindowTestAccess::view(*window)->viewport(), QStringLiteral("hello"));
        QCOMPARE(note->toPlainText(), QStringLiteral("hello"));
        // Typing puts the note into editing. That is ended here, before the picture is dropped and
        // the scene is saved.
        MainWindowTestAccess::view(*window)->finishEditing();
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(picturePath)});
        MainWindowTestAccess::dropAt(*window, LoadSource::fromMimeData(mime), QRectF(MainWindowTestAccess::view(*window)->viewport()->rect()).center());
        // The load's end and the count are awaited together: the note is already there, so the
        // second item is the picture.
        QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading() && MainWindowTestAccess::scene(*window)->graphicsItems().size() == 2, 30000);
        QPointer<GraphicsImageItem> image;
        for (GraphicsItem* item : MainWindowTestAccess::scene(*window)->graphicsItems())
            if (auto* found = qobject_cast<GraphicsImageItem*>(item))
                image = found;
        QVERIFY(image);
        QTRY_VERIFY_WITH_TIMEOUT(image->isLoadFinished(), 30000);
        // The rectangles and ids are copied out now, because the items are gone with this window
        // and the reopened scene is compared with them.
        const QRectF noteRect = note->globalBoundingRect();
        const QRectF imageRect = image->globalBoundingRect();
        // A note under or over the picture would spoil the later checks, which count pixels inside
        // the note and click at its centre.
        QVERIFY(!noteRect.intersects(imageRect));
        const qint64 noteId = note->getId();
        const qint64 imageId = image->getId();

        // The spy is in place before the save starts, so a quick end of it is not missed.
        QSignalSpy saved(MainWindowTestAccess::saveLoadHandler(*window), &SaveLoadHandler::saveFinished);
        MainWindowTestAccess::saveLoadHandler(*window)->save(scenePath);
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 30000);
        // The third argument of the signal is the success flag. Without this check a failed save
        // would show up only later, as a failure to load.
        QVERIFY(saved.first().at(2).toBool());
        QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), 30000);
        window->hide();
        QCoreApplication::processEvents();
        // The first window is destroyed with its whole scene, so what the second one shows can
        // have come only from the file.
        delete window.data();
        QCoreApplication::processEvents();

        window = fixture.createWindow();
        window->resize(900, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QSignalSpy loaded(MainWindowTestAccess::saveLoadHandler(*window), &SaveLoadHandler::loadFinished);
        MainWindowTestAccess::saveLoadHandler(*window)->load(scenePath);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 30000);
        QVERIFY(loaded.first().at(2).toBool());
        QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), 30000);
        // A load locks the canvas while it runs. The lock must be gone again, or the click at the
        // end could not select the note.
        QVERIFY(!MainWindowTestAccess::view(*window)->isCanvasLocked());
        QTRY_VERIFY(MainWindowTestAccess::emptySceneWidget(*window)->isHidden());

        QCOMPARE(MainWindowTestAccess::scene(*window)->graphicsItems().size(), 2);
        // Looked up by the ids from before the save, which have to survive the file. The casts
        // then confirm that each id still names the same kind of item.
        auto* loadedNote = qobject_cast<GraphicsTextItem*>(MainWindowTestAccess::scene(*window)->itemById(noteId));
        auto* loadedImage = qobject_cast<GraphicsImageItem*>(MainWindowTestAccess::scene(*window)->itemById(imageId));
        QVERIFY(loadedNote);
        QVERIFY(loadedImage);
        QCOMPARE(loadedNote->thread(), window->thread());
        // Its text lives in a document made on this thread, which lays it out and draws it.
        QVERIFY(loadedNote->document());
        QCOMPARE(loadedNote->document()->thread(), window->thread());
        QCOMPARE(loadedNote->toPlainText(), QStringLiteral("hello"));
        QCOMPARE(loadedNote->globalBoundingRect(), noteRect);
        QCOMPARE(loadedImage->globalBoundingRect(), imageRect);
        QVERIFY(loadedNote->isVisible());
        QVERIFY(loadedImage->isVisible());

        // The note is drawn: inside it, pixels of its text colour, which no empty note shows.
        QTRY_VERIFY_WITH_TIMEOUT(loadedImage->isLoadFinished(), 30000);
        MainWindowTestAccess::view(*window)->centerOn(loadedNote);
        QCoreApplication::processEvents();
        // The part of the note that lies inside the viewport, since the screenshot below holds
        // nothing outside it.
        const QRect onScreen = MainWindowTestAccess::view(*window)->mapFromScene(loadedNote->sceneBoundingRect()).boundingRect()
                                   & MainWindowTestAccess::view(*window)->viewport()->rect();
        QVERIFY(!onScreen.isEmpty());
        const QImage shot = MainWindowTestAccess::view(*window)->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The screenshot is in device pixels while the rectangle is in logical ones. With a ratio
        // of 2, column 100 of the view is column 200 of the image, so the loop bounds are scaled,
        // and they are held inside the image too.
        const qreal ratio = shot.devicePixelRatio();
        const QColor background = loadedNote->backgroundColor();
        // A note without a colour of its own is written in the scene's note text colour, else in
        // the view's.
        QColor ink = MainWindowTestAccess::scene(*window)->itemPlaceholderTextColor();
        if (!ink.isValid())
            ink = MainWindowTestAccess::view(*window)->viewport()->palette().color(QPalette::Text);
        int inked = 0;
        for (int y = int(onScreen.top() * ratio); y < int(onScreen.bottom() * ratio) && y < shot.height(); ++y)
            for (int x = int(onScreen.left() * ratio); x < int(onScreen.right() * ratio) && x < shot.width(); ++x) {
                const QColor pixel = shot.pixelColor(x, y);
                // Adds up the differences of the three channels. With black ink a pixel of 19, 20,
                // 20 differs by 59 and counts, while 20, 20, 20 differs by 60 and does not. The
                // margin takes in letter edges softened by smoothing.
                if (std::abs(pixel.red() - ink.red()) + std::abs(pixel.green() - ink.green())
                        + std::abs(pixel.blue() - ink.blue()) < 60)
                    ++inked;
            }
        // Ten pixels are asked for instead of one, so that a stray match does not pass for text.
        // The background colour serves only the message.
        QVERIFY2(inked >= 10, qPrintable(QStringLiteral("%1 text pixels in the note (ink %2, background %3)")
                                             .arg(inked).arg(ink.name(), background.name())));

        // And it can be picked: a click on it selects it.
        const QPoint centre = MainWindowTestAccess::view(*window)->mapFromScene(loadedNote->sceneBoundingRect().center());
        QTest::mouseClick(MainWindowTestAccess::view(*window)->viewport(), Qt::LeftButton, {}, centre);
        QTRY_VERIFY(loadedNote->isSelected());
    }
};

// The moc file included below serves both classes here that carry Q_OBJECT, the test class and the
// blocking loader. The latter needs it for its signal.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
