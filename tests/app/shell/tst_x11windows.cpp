// The real program on an X server of the test's own (Xvfb) without a window manager, looked at the
// way automation looks at a desktop: windows found by their titles, the keyboard focus given to a
// window from outside, keys sent to it. Skipped where no Xvfb is installed.
#include "helper_ProgramRoot.h"
#include "helper_X11Display.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <memory>

namespace x11windowstest {

const QString program = QStringLiteral(BRIMLOW_BIN_DIR "/brimlow");
// Generous: a start of the program on a busy machine.
constexpr int startTimeoutMs = 120000;
constexpr xcb_keysym_t escapeKeysym = 0xff1b;
using x11display::controlKeysym;
using x11display::keycodeFor;
using x11display::sendKey;

using x11display::XReply;

struct TopLevel
{
    xcb_window_t id = 0;
    QString title;
    bool viewable = false;
};

QString property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    const XReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, name, type, 0, 1024), nullptr));
    if (!reply || reply->format != 8)
        return QString();
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get()));
}

// The root's children in the server's order, each with the title a name search would match.
QList<TopLevel> topLevels(xcb_connection_t* connection)
{
    QList<TopLevel> result;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const XReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
    if (!tree)
        return result;
    const xcb_atom_t netName = x11display::internAtom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = x11display::internAtom(connection, "UTF8_STRING");
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        TopLevel window;
        window.id = children[i];
        window.title = property(connection, window.id, netName, utf8);
        if (window.title.isEmpty())
            window.title = property(connection, window.id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        const XReply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, window.id), nullptr));
        window.viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        result.append(window);
    }
    return result;
}

xcb_window_t focusedWindow(xcb_connection_t* connection)
{
    const XReply<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    return reply ? reply->focus : xcb_window_t(0);
}

} // namespace x11windowstest

class TestX11Windows : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> root;
    QProcess server;
    QProcess brimlow;
    QString display;
    xcb_connection_t* connection = nullptr;

    QString path(const QString& name) const { return root->filePath(name); }

    const x11windowstest::TopLevel* find(const QList<x11windowstest::TopLevel>& windows, const QString& title)
    {
        for (const auto& window : windows) {
            if (window.viewable && window.title == title)
                return &window;
        }
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QFileInfo::exists(x11windowstest::program), qPrintable(x11windowstest::program));
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            QSKIP("Xvfb is not installed.");
        root = std::make_unique<QTemporaryDir>();
        QVERIFY(root->isValid());
        QVERIFY(ProgramRoot::prepare(root->path()));

        display = x11display::startXvfb(server, xvfb);
        QVERIFY(!display.isEmpty());
        connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
        QVERIFY(connection && !xcb_connection_has_error(connection));
    }

    void cleanupTestCase()
    {
        if (brimlow.state() != QProcess::NotRunning) {
            brimlow.kill();
            brimlow.waitForFinished();
        }
        if (connection)
            xcb_disconnect(connection);
        if (server.state() != QProcess::NotRunning) {
            server.terminate();
            if (!server.waitForFinished(5000))
                server.kill();
        }
    }

    void windowsFoundByTitleAndFocusedFromOutside()
    {
        using namespace x11windowstest;
        QProcessEnvironment env = ProgramRoot::environment(root->path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), display);
        brimlow.setProcessEnvironment(env);
        brimlow.setProcessChannelMode(QProcess::MergedChannels);
        // A first start: the consent question stands over the window.
        const QString settings = path(QStringLiteral("brimlow.ini"));
        brimlow.start(x11windowstest::program, {QStringLiteral("--settings"), settings});
        QVERIFY(brimlow.waitForStarted());

        const QString question = QStringLiteral("Help improve Brimlow with data?");
        QVERIFY2(QTest::qWaitFor([&] { return find(topLevels(connection), question) != nullptr; }, startTimeoutMs),
                 brimlow.readAll().constData());
        const QList<TopLevel> windows = topLevels(connection);
        const TopLevel* main = find(windows, QStringLiteral("Brimlow"));
        const TopLevel* dialog = find(windows, question);
        QVERIFY(main && dialog);

        // The first window a search for the program's name finds is the main window, and every
        // match is one a person can see: the platform's hidden windows do not carry the name.
        QStringList matches;
        for (const TopLevel& window : windows) {
            if (window.title.contains(QLatin1String("brimlow"), Qt::CaseInsensitive))
                matches.append(window.title + (window.viewable ? QString() : QStringLiteral(" (hidden)")));
        }
        QCOMPARE(matches, QStringList({QStringLiteral("Brimlow"), question}));

        // The focus given to the blocked window from outside goes on to the question, and a key
        // sent to the window answers it.
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, main->id, XCB_CURRENT_TIME);
        xcb_flush(connection);
        QVERIFY(QTest::qWaitFor([&] { return focusedWindow(connection) == dialog->id; }, 10000));
        const xcb_keycode_t escape = keycodeFor(connection, escapeKeysym);
        QVERIFY(escape != 0);
        sendKey(connection, main->id, escape);
        QVERIFY(QTest::qWaitFor([&] { return find(topLevels(connection), question) == nullptr; }, 10000));
        QCOMPARE(brimlow.state(), QProcess::Running);

        // Unblocked, the window takes keys sent to it: Ctrl+Q closes the empty scene at once, and
        // the answer is in the settings the program leaves behind.
        const xcb_keycode_t q = keycodeFor(connection, 'q');
        const xcb_keycode_t control = keycodeFor(connection, controlKeysym);
        QVERIFY(q != 0 && control != 0);
        sendKey(connection, main->id, q, control);
        QVERIFY2(brimlow.waitForFinished(startTimeoutMs), brimlow.readAll().constData());
        QCOMPARE(brimlow.exitStatus(), QProcess::NormalExit);
        QCOMPARE(brimlow.exitCode(), 0);
        QCOMPARE(QSettings(settings, QSettings::IniFormat).value(QStringLiteral("Analytics_Settings/AllowAnalytics")),
                 QVariant(QStringLiteral("false")));
    }
};

QTEST_GUILESS_MAIN(TestX11Windows)
#include "tst_x11windows.moc"
