// The input filter on an X server of the test's own (Xvfb), with keys and buttons pressed through
// the server as a keyboard and a mouse press them: releases that reach no window of the program,
// and held keys that the server repeats. The whole case runs on that server; without Xvfb its
// functions are skipped.
#include "helper_HandlerFixture.h"

#include "platform/FreeDeleter.h"
#include "platform/KeyLayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QVBoxLayout>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <memory>
#include <spawn.h>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace x11keystest {

template<typename T>
using XReply = std::unique_ptr<T, FreeDeleter>;

constexpr xcb_keysym_t shiftKeysym = 0xffe1;
constexpr xcb_keysym_t controlKeysym = 0xffe3;
constexpr xcb_keysym_t returnKeysym = 0xff0d;
constexpr xcb_keysym_t keypad5Keysym = 0xff9d; // KP_Begin, Num Lock off
// Generous for a loaded machine; the conditions waited for come at once on an idle one.
constexpr int waitMs = 20000;

// An Xvfb of its own, started before the application so that the application connects to it.
struct Server
{
    pid_t pid = 0;
    QByteArray display;

    bool start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        const QByteArray fd = QByteArray::number(fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.constData(), "-screen", "0", "1024x768x24",
                              "-nolisten", "tcp", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            pid = 0;
            close(fds[0]);
            return false;
        }
        // The server writes its display number once it listens.
        char buffer[32] = {};
        ssize_t total = 0;
        while (total < ssize_t(sizeof(buffer)) - 1) {
            const ssize_t got = read(fds[0], buffer + total, sizeof(buffer) - 1 - total);
            if (got <= 0)
                break;
            total += got;
            if (buffer[total - 1] == '\n')
                break;
        }
        close(fds[0]);
        display = ':' + QByteArray(buffer, total).trimmed();
        if (display.size() < 2) {
            stop();
            return false;
        }
        return true;
    }

    void stop()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            pid = 0;
        }
    }
};

Server server;

xcb_keycode_t keycodeFor(xcb_connection_t* connection, xcb_keysym_t keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const XReply<xcb_get_keyboard_mapping_reply_t> mapping(xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, uint8_t(count)), nullptr));
    if (!mapping)
        return 0;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perCode = mapping->keysyms_per_keycode;
    for (int code = 0; code < count; ++code) {
        if (keysyms[code * perCode] == keysym)
            return xcb_keycode_t(setup->min_keycode + code);
    }
    return 0;
}

// Counts the key events of one key that reach the program, repeats included.
class KeyCounter : public QObject
{
public:
    explicit KeyCounter(int key)
        : key(key)
    {
        qApp->installEventFilter(this);
    }
    int releases = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Each event once, at its first receiver (a window), however far it propagates.
        if (event->type() == QEvent::KeyRelease && watched->isWindowType()
            && static_cast<QKeyEvent*>(event)->key() == key)
            ++releases;
        return false;
    }

private:
    int key;
};

} // namespace x11keystest

class TestX11Keys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void serverKeyState_data();
    void serverKeyState();
    void releaseThatNoWindowGot();
    void heldKeyRepeatsKeepDrag_data();
    void heldKeyRepeatsKeepDrag();
    void fastUndoRedoBatches();

private:
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    ActionHandler* handler = nullptr;
    QWidget* window = nullptr;
    RecordingWidget* frame = nullptr;

    // Sends one fake event through the server and waits until the server has taken it.
    void fake(uint8_t type, uint8_t detail, int x = 0, int y = 0)
    {
        xcb_test_fake_input(connection, type, detail, XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? root : XCB_NONE,
                            int16_t(x), int16_t(y), 0);
        sync();
    }
    void setAutoRepeat(bool on)
    {
        const uint32_t mode = on ? XCB_AUTO_REPEAT_MODE_ON : XCB_AUTO_REPEAT_MODE_OFF;
        xcb_change_keyboard_control(connection, XCB_KB_AUTO_REPEAT_MODE, &mode);
        sync();
    }
    void sync()
    {
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
    void moveTo(QPoint framePoint)
    {
        const QPoint global = frame->mapToGlobal(framePoint);
        fake(XCB_MOTION_NOTIFY, 0, global.x(), global.y());
    }
    // The keyboard goes nowhere: the focus is on no window.
    void focusNowhere()
    {
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_NONE, XCB_NONE, XCB_CURRENT_TIME);
        sync();
    }
    Action* createControl(const QString& name, const QKeySequence& keys)
    {
        return handler->createAction(name, TrString("T", name), frame,
                                     ActionBinding(keys, Qt::LeftButton, Qt::WindowShortcut, ContinuousAction),
                                     ActionCondition(), Action::ActionFlags(), TrString());
    }
};

void TestX11Keys::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("Xvfb is not installed.");
    connection = xcb_connect(x11keystest::server.display.constData(), nullptr);
    QVERIFY(connection && !xcb_connection_has_error(connection));
    root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const x11keystest::XReply<xcb_query_extension_reply_t> xtest(
        xcb_query_extension_reply(connection, xcb_query_extension(connection, 5, "XTEST"), nullptr));
    QVERIFY(xtest && xtest->present);
}

void TestX11Keys::cleanupTestCase()
{
    if (connection)
        xcb_disconnect(connection);
}

void TestX11Keys::init()
{
    handler = new ActionHandler(qApp);
    window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    frame = new RecordingWidget(window);
    frame->setMinimumSize(300, 300);
    layout->addWidget(frame);
    window->move(50, 50);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    frame->setFocus();
    // The server repeats held keys, as a desktop's does.
    QVERIFY(QTest::qWaitForWindowActive(window));
    moveTo(QPoint(5, 5));
    setAutoRepeat(true);
}

void TestX11Keys::cleanup()
{
    delete window;
    window = nullptr;
    delete handler;
    handler = nullptr;
}

void TestX11Keys::serverKeyState_data()
{
    QTest::addColumn<quint32>("keysym");
    QTest::addColumn<int>("virtualKey");
    QTest::newRow("letter") << quint32('a') << 0x41;
    QTest::newRow("return") << x11keystest::returnKeysym << 0x0D;
    QTest::newRow("shift") << x11keystest::shiftKeysym << 0x10;
    // The pad key counts whatever Num Lock makes of it.
    QTest::newRow("keypad 5 as a digit") << x11keystest::keypad5Keysym << 0x65;
    QTest::newRow("keypad 5 unlocked") << x11keystest::keypad5Keysym << 0x0C;
}

void TestX11Keys::serverKeyState()
{
    QFETCH(quint32, keysym);
    QFETCH(int, virtualKey);
    const xcb_keycode_t keycode = x11keystest::keycodeFor(connection, keysym);
    QVERIFY(keycode != 0);
    // The program receives none of these events; the server still knows the key is down.
    focusNowhere();
    QVERIFY(!KeyLayer::isKeyDown(virtualKey));
    fake(XCB_KEY_PRESS, keycode);
    QVERIFY(KeyLayer::isKeyDown(virtualKey));
    QVERIFY(!KeyLayer::isKeyDown(virtualKey == 0x41 ? 0x42 : 0x41));
    fake(XCB_KEY_RELEASE, keycode);
    QVERIFY(!KeyLayer::isKeyDown(virtualKey));
}

void TestX11Keys::releaseThatNoWindowGot()
{
    // As when a dialog answered with Return closes on the press: the release reaches no window of
    // the program. Here another client holds the keyboard while the key goes up.
    Action* select = createControl(QStringLiteral("Select"), QKeySequence());
    ContinuousLog log;
    log.watch(select);
    // Without repeats: a repeated release would reach the program before the grab.
    setAutoRepeat(false);
    const xcb_keycode_t returnKey = x11keystest::keycodeFor(connection, x11keystest::returnKeysym);
    fake(XCB_KEY_PRESS, returnKey);
    QVERIFY(QTest::qWaitFor([&] { return handler->triggerInputState().key == Qt::Key_Return; }, x11keystest::waitMs));
    x11keystest::KeyCounter counter(Qt::Key_Return);
    const x11keystest::XReply<xcb_grab_keyboard_reply_t> grab(xcb_grab_keyboard_reply(
        connection,
        xcb_grab_keyboard(connection, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC), nullptr));
    QVERIFY(grab && grab->status == XCB_GRAB_STATUS_SUCCESS);
    fake(XCB_KEY_RELEASE, returnKey);
    xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
    sync();
    QTest::qWait(50);
    QCOMPARE(counter.releases, 0);
    QCOMPARE(handler->triggerInputState().key, int(Qt::Key_Return));

    // A press on the window's canvas selects at once.
    moveTo(QPoint(100, 100));
    fake(XCB_BUTTON_PRESS, 1);
    QVERIFY(QTest::qWaitFor([&] { return log.begins == 1; }, x11keystest::waitMs));
    QCOMPARE(handler->triggerInputState().key, 0);
    fake(XCB_BUTTON_RELEASE, 1);
    QVERIFY(QTest::qWaitFor([&] { return log.ends == 1; }, x11keystest::waitMs));
}

void TestX11Keys::heldKeyRepeatsKeepDrag_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::newRow("C") << int(Qt::Key_C) << false;
    QTest::newRow("S") << int(Qt::Key_S) << false;
    QTest::newRow("D") << int(Qt::Key_D) << false;
    QTest::newRow("Z") << int(Qt::Key_Z) << false;
    QTest::newRow("V") << int(Qt::Key_V) << false;
    QTest::newRow("Shift+Space") << int(Qt::Key_Space) << true;
}

void TestX11Keys::heldKeyRepeatsKeepDrag()
{
    QFETCH(int, key);
    QFETCH(bool, shift);
    const QKeySequence keys(shift ? QKeyCombination(Qt::ShiftModifier, Qt::Key(key)) : QKeyCombination(Qt::Key(key)));
    Action* control = createControl(QStringLiteral("Control"), keys);
    // What the same drag without the key would begin.
    Action* select = createControl(QStringLiteral("Select"), QKeySequence());
    ContinuousLog log;
    log.watch(control);
    ContinuousLog selectLog;
    selectLog.watch(select);

    const xcb_keycode_t keycode =
        x11keystest::keycodeFor(connection, key == Qt::Key_Space ? xcb_keysym_t(' ') : xcb_keysym_t(key - 'A' + 'a'));
    const xcb_keycode_t shiftKey = x11keystest::keycodeFor(connection, x11keystest::shiftKeysym);
    QVERIFY(keycode != 0 && shiftKey != 0);
    x11keystest::KeyCounter counter(key);

    moveTo(QPoint(20, 20));
    if (shift)
        fake(XCB_KEY_PRESS, shiftKey);
    fake(XCB_KEY_PRESS, keycode);
    QVERIFY(QTest::qWaitFor([&] { return handler->continuousInputState().key == key; }, x11keystest::waitMs));
    fake(XCB_BUTTON_PRESS, 1);
    QVERIFY(QTest::qWaitFor([&] { return log.begins > 0; }, x11keystest::waitMs));
    moveTo(QPoint(60, 80));

    // Held until the server has repeated it a few times, the pointer moving meanwhile.
    int step = 0;
    QVERIFY(QTest::qWaitFor(
        [&] {
            moveTo(QPoint(60 + step % 40, 80 + step % 30));
            ++step;
            return counter.releases >= 4;
        },
        x11keystest::waitMs));
    moveTo(QPoint(180, 260));
    const QPointF end(frame->mapToGlobal(QPoint(180, 260)));
    QVERIFY(QTest::qWaitFor([&] { return !log.entries.isEmpty() && log.entries.last().data.pos == end; },
                            x11keystest::waitMs));

    // One drag from the press to here, never handed to the selection.
    QCOMPARE(log.begins, 1);
    QCOMPARE(log.ends, 0);
    QCOMPARE(selectLog.begins, 0);
    QCOMPARE(log.entries.last().data.startPos, QPointF(frame->mapToGlobal(QPoint(20, 20))));

    fake(XCB_BUTTON_RELEASE, 1);
    fake(XCB_KEY_RELEASE, keycode);
    if (shift)
        fake(XCB_KEY_RELEASE, shiftKey);
    QVERIFY(QTest::qWaitFor([&] { return log.ends == 1 && handler->continuousInputState().key == 0; }, x11keystest::waitMs));
    QVERIFY(!log.brokenPairing);
}

void TestX11Keys::fastUndoRedoBatches()
{
    // A history of twelve steps, walked with Ctrl+Shift+Z and Ctrl+Z typed as automation tools type
    // them, a key every few milliseconds, while each step keeps the program busy longer than that:
    // by the time a release is read, the server already holds the next stroke's keys down.
    constexpr int steps = 12;
    constexpr int rounds = 4;
    int position = 0;
    int undos = 0;
    int redos = 0;
    const auto busy = [] {
        QElapsedTimer applying;
        applying.start();
        while (applying.elapsed() < 60) {
        }
    };
    Action* undo = handler->createAction(QStringLiteral("Undo"), TrString("T", "Undo"), frame,
                                         ActionBinding(QKeySequence(Qt::CTRL | Qt::Key_Z), TriggerAction),
                                         ActionCondition(), Action::ActionFlags(), TrString());
    Action* redo = handler->createAction(QStringLiteral("Redo"), TrString("T", "Redo"), frame,
                                         ActionBinding(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), TriggerAction),
                                         ActionCondition(), Action::ActionFlags(), TrString());
    connect(undo, &QAction::triggered, frame, [&] {
        ++undos;
        position = std::max(0, position - 1);
        busy();
    });
    connect(redo, &QAction::triggered, frame, [&] {
        ++redos;
        position = std::min(steps, position + 1);
        busy();
    });

    const xcb_keycode_t control = x11keystest::keycodeFor(connection, x11keystest::controlKeysym);
    const xcb_keycode_t shift = x11keystest::keycodeFor(connection, x11keystest::shiftKeysym);
    const xcb_keycode_t z = x11keystest::keycodeFor(connection, xcb_keysym_t('z'));
    QVERIFY(control != 0 && shift != 0 && z != 0);
    // Typed from another client, as a tool types, while this program works through what came: each
    // key goes down and up in the order the tools use, a few milliseconds apart.
    std::atomic<bool> typed{false};
    std::thread typist([&] {
        xcb_connection_t* tool = xcb_connect(x11keystest::server.display.constData(), nullptr);
        const auto paced = [tool](uint8_t type, xcb_keycode_t key) {
            xcb_test_fake_input(tool, type, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
            xcb_flush(tool);
            usleep(5000);
        };
        const auto stroke = [&](bool withShift) {
            paced(XCB_KEY_PRESS, control);
            if (withShift)
                paced(XCB_KEY_PRESS, shift);
            paced(XCB_KEY_PRESS, z);
            if (withShift)
                paced(XCB_KEY_RELEASE, shift);
            paced(XCB_KEY_RELEASE, control);
            paced(XCB_KEY_RELEASE, z);
        };
        for (int round = 0; round < rounds; ++round) {
            for (int i = 0; i < steps; ++i)
                stroke(true);
            for (int i = 0; i < steps; ++i)
                stroke(false);
        }
        free(xcb_get_input_focus_reply(tool, xcb_get_input_focus(tool), nullptr));
        xcb_disconnect(tool);
        typed = true;
    });
    const bool allTyped = QTest::qWaitFor([&] { return typed.load(); }, x11keystest::waitMs);
    typist.join();
    QVERIFY(allTyped);
    constexpr int expected = rounds * steps;
    QVERIFY(QTest::qWaitFor([&] { return undos + redos >= 2 * expected && handler->triggerInputState().key == 0; },
                            x11keystest::waitMs));
    // Whatever was still on its way has arrived.
    sync();
    QCoreApplication::processEvents();
    QCOMPARE(redos, expected);
    QCOMPARE(undos, expected);
    QCOMPARE(position, 0);
    delete undo;
    delete redo;
}

// Runs on the test's own X server, so that the application is an X client from its start.
int main(int argc, char** argv)
{
    const bool onX11 = x11keystest::server.start();
    if (onX11) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", x11keystest::server.display);
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        TestX11Keys test;
        result = QTest::qExec(&test, argc, argv);
    }
    x11keystest::server.stop();
    return result;
}

#include "tst_x11keys.moc"
