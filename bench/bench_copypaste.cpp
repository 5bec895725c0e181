// Ctrl+C of 1 and 100 images until the clipboard holds the copy, with the longest stall of the GUI
// thread meanwhile and while another application reads the copy's PNG as a clipboard manager
// does; then Ctrl+V of the 100 copied items in the same instance, and in it from a second, real
// instance that copied them, beside the floors of dropping the same files fresh from disk and of
// moving their bytes through a local socket.
//
// The benchmark starts an X server of its own (Xvfb), so that the two instances share a clipboard;
// without Xvfb it runs on the offscreen platform and leaves out what needs a shared clipboard.
#include "helper_MainWindowFixture.h"
#include "helper_ProgramRoot.h"
#include "helper_X11Display.h"

#include "BenchStallMeter.h"

#include "history/CommandHandler.h"
#include "imagemanagement/CopyPasteHandler.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"
#include "view/GraphicsView.h"

#include <QApplication>
#include <QClipboard>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>

namespace {

const QString program = QStringLiteral(BRIMLOW_BIN_DIR "/brimlow");

// Starts Xvfb before any Qt application exists; the display name, or empty.
QString startServer(QProcess& server)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return QString();
    server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
    if (!server.waitForStarted())
        return QString();
    QElapsedTimer clock;
    clock.start();
    while (!server.canReadLine() && clock.elapsed() < 30000)
        server.waitForReadyRead(1000);
    return server.canReadLine() ? QLatin1Char(':') + QString::fromLatin1(server.readLine().trimmed()) : QString();
}

// Reads the clipboard's PNG as another X client, on a thread of its own so that the GUI thread
// that serves it keeps running; large data comes in increments. Returns the byte count, or -1.
qint64 readPngAsAnotherClient(const QByteArray& display)
{
    using namespace x11display;
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return -1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &events);
    const xcb_atom_t property = internAtom(connection, "BENCH_CLIPBOARD");
    const xcb_atom_t incr = internAtom(connection, "INCR");
    xcb_convert_selection(connection, window, internAtom(connection, "CLIPBOARD"), internAtom(connection, "image/png"),
                          property, XCB_CURRENT_TIME);
    xcb_flush(connection);

    qint64 total = -1;
    bool incremental = false;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const std::unique_ptr<xcb_generic_event_t, FreeDeleter> owned(event);
        const int type = event->response_type & 0x7f;
        const bool notified = type == XCB_SELECTION_NOTIFY;
        if (notified && reinterpret_cast<xcb_selection_notify_event_t*>(event)->property == XCB_NONE)
            break;
        const bool chunk = type == XCB_PROPERTY_NOTIFY && incremental
            && reinterpret_cast<xcb_property_notify_event_t*>(event)->state == XCB_PROPERTY_NEW_VALUE
            && reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == property;
        if (!notified && !chunk)
            continue;
        const XReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection, xcb_get_property(connection, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 24),
            nullptr));
        xcb_flush(connection);
        if (!reply)
            break;
        if (notified && reply->type == incr) {
            incremental = true;
            total = 0;
            continue;
        }
        const int length = xcb_get_property_value_length(reply.get());
        total = std::max<qint64>(total, 0) + length;
        if (!incremental || length == 0)
            break;
    }
    xcb_disconnect(connection);
    return total;
}

// Milliseconds to move the bytes from one thread to another through a local socket: what any
// transfer of the pictures between two processes costs at least.
double socketFloor(const QByteArray& bytes)
{
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0)
        return -1;
    QElapsedTimer clock;
    clock.start();
    std::thread writer([&bytes, fd = pair[0]] {
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.constData() + sent, size_t(bytes.size() - sent));
            if (n <= 0)
                break;
            sent += n;
        }
        ::close(fd);
    });
    QByteArray received(bytes.size(), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < received.size()) {
        const ssize_t n = ::read(pair[1], received.data() + got, size_t(received.size() - got));
        if (n <= 0)
            break;
        got += n;
    }
    writer.join();
    ::close(pair[1]);
    return clock.nsecsElapsed() / 1e6;
}

qint32 payloadCount(const QMimeData* data)
{
    if (!data || !data->hasFormat(CopyPasteHandler::clipboardFormat))
        return -1;
    QDataStream stream(data->data(CopyPasteHandler::clipboardFormat));
    stream.setVersion(QDataStream::Qt_5_15);
    stream.setByteOrder(QDataStream::BigEndian);
    QString key;
    qint32 count = -1;
    stream >> key >> count;
    return count;
}

} // namespace

struct CopyPasteBench
{
    MainWindow& window;
    QByteArray display;

    void waitIdle()
    {
        while (window.isLoading())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    // Milliseconds from the drop to the end of its loading.
    double drop(const QString& folder)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(folder)});
        QElapsedTimer clock;
        clock.start();
        Q_EMIT MainWindowTestAccess::view(window)->dropRequested(&data, QPointF(450, 350));
        waitIdle();
        return clock.nsecsElapsed() / 1e6;
    }

    struct CopyFigures
    {
        double toClipboard = -1;
        double stall = 0;
        // With another application reading the PNG at once: until it has all the bytes.
        double readerDone = -1;
        double readerStall = 0;
        qint64 pngBytes = -1;
    };

    // Ctrl+C until the clipboard holds the copy, and the longest stall meanwhile.
    CopyFigures copy(int count)
    {
        MainWindowTestAccess::scene(window)->clearSelection();
        const QList<GraphicsItem*> items = MainWindowTestAccess::scene(window)->graphicsItems();
        for (int i = 0; i < count && i < items.size(); ++i)
            items[i]->setSelected(true);
        QGuiApplication::clipboard()->clear();
        CopyFigures figures;
        StallMeter stalls;
        QElapsedTimer clock;
        QEventLoop loop;
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &loop, [&] {
            const QMimeData* data = QGuiApplication::clipboard()->mimeData();
            if (figures.toClipboard < 0 && data && data->hasFormat(CopyPasteHandler::clipboardFormat)) {
                figures.toClipboard = clock.nsecsElapsed() / 1e6;
                loop.quit();
            }
        });
        stalls.start();
        clock.start();
        MainWindowTestAccess::copyPasteHandler(window)->copy();
        if (figures.toClipboard < 0)
            loop.exec();
        figures.stall = stalls.longest;

        if (!display.isEmpty()) {
            // A clipboard manager asks for the picture as soon as the clipboard changes.
            std::atomic<bool> done{false};
            std::thread reader([&] {
                figures.pngBytes = readPngAsAnotherClient(display);
                done = true;
            });
            stalls.start();
            while (!done)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            reader.join();
            figures.readerDone = clock.nsecsElapsed() / 1e6;
            figures.readerStall = stalls.longest;
        }
        stalls.stop();
        waitIdle();
        return figures;
    }

    // Milliseconds from Ctrl+V to the end of the paste's loading, with the items it added.
    std::pair<double, int> paste()
    {
        const qsizetype before = MainWindowTestAccess::scene(window)->graphicsItems().size();
        QElapsedTimer clock;
        clock.start();
        MainWindowTestAccess::copyPasteHandler(window)->paste(QPointF(MainWindowTestAccess::view(window)->mapToGlobal(MainWindowTestAccess::view(window)->rect().center())));
        waitIdle();
        return {clock.nsecsElapsed() / 1e6, int(MainWindowTestAccess::scene(window)->graphicsItems().size() - before)};
    }
};

int main(int argc, char** argv)
{
    QTemporaryDir root;
    if (!root.isValid() || !ProgramRoot::prepare(root.path()))
        return 1;
    // This process and the second instance share the socket folder and the temporary root.
    const QProcessEnvironment programEnvironment = ProgramRoot::environment(root.path());
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "TMPDIR"})
        qputenv(name, programEnvironment.value(QString::fromLatin1(name)).toLocal8Bit());
    QProcess server;
    const QString display = startServer(server);
    if (!display.isEmpty()) {
        qputenv("DISPLAY", display.toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    int result = 0;
    {
        QApplication app(argc, argv);
        QTemporaryDir dir;
        MainWindowFixture fixture;
        if (!dir.isValid() || !fixture.setUp())
            return 1;
        MainWindow* window = fixture.createWindow();
        window->resize(1200, 800);
        window->show();
        CopyPasteBench bench{*window, display.toLocal8Bit()};

        const QString folder = dir.filePath(QStringLiteral("pictures"));
        QDir().mkpath(folder);
        QStringList files;
        QByteArray allBytes;
        for (int i = 0; i < 100; ++i) {
            QImage picture(400 + i, 300 + i % 37, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv((i * 7) % 360, 180, 200));
            files << QDir(folder).filePath(QStringLiteral("p%1.png").arg(i, 3, 10, QLatin1Char('0')));
            if (!picture.save(files.last()))
                return 1;
            QFile file(files.last());
            if (file.open(QIODevice::ReadOnly))
                allBytes += file.readAll();
        }
        std::printf("Platform: %s\n", qPrintable(QGuiApplication::platformName()));
        const double floor = bench.drop(folder);
        for (int count : {1, 100}) {
            // The first copy also starts the render path; not measured.
            bench.copy(count);
            const CopyPasteBench::CopyFigures figures = bench.copy(count);
            std::printf("Copy of %3d images: %8.1f ms to the clipboard, longest stall %6.1f ms (goal <= 50)\n", count,
                        figures.toClipboard, figures.stall);
            if (figures.readerDone >= 0)
                std::printf("    read by another application as PNG (%lld bytes) at %8.1f ms, longest stall until "
                            "then %6.1f ms (goal <= 50)\n",
                            static_cast<long long>(figures.pngBytes), figures.readerDone, figures.readerStall);
            std::fflush(stdout);
        }
        const auto [pasted, pastedItems] = bench.paste();
        std::printf("Paste of 100 copied items in one instance: %8.1f ms (%d items), %6.2f ms per image; floor "
                    "(drop of the 100 files): %8.1f ms, %6.2f ms per image\n",
                    pasted, pastedItems, pasted / 100, floor, floor / 100);
        std::fflush(stdout);

        if (!display.isEmpty()) {
            // The second instance loads the same files, copies them all, and this one pastes.
            QProcess other;
            QProcessEnvironment env = programEnvironment;
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            env.insert(QStringLiteral("DISPLAY"), display);
            other.setProcessEnvironment(env);
            other.setStandardOutputFile(QProcess::nullDevice());
            other.setStandardErrorFile(QProcess::nullDevice());
            const QString settings = root.filePath(QStringLiteral("other.ini"));
            QFile settingsFile(settings);
            if (settingsFile.open(QIODevice::WriteOnly))
                settingsFile.write("[Analytics_Settings]\nAllowAnalytics=false\n");
            settingsFile.close();
            other.start(program, QStringList{QStringLiteral("--settings"), settings, QStringLiteral("--setting"),
                                             QStringLiteral("OpenFilesIn=NewWindow"), QStringLiteral("--setting"),
                                             QStringLiteral("Unsaved Scene Behavior=Discard"),
                                             // The instances reach only those that share their temporary root.
                                             QStringLiteral("--setting"),
                                             QStringLiteral("TemporaryDirectory=")
                                                 + fixture.settings.dir->filePath(QStringLiteral("temp"))}
                                     + files);
            xcb_connection_t* connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
            xcb_window_t otherWindow = 0;
            QElapsedTimer waited;
            waited.start();
            QElapsedTimer sinceKeys;
            bool copied = false;
            while (!copied && waited.elapsed() < 300000 && other.state() != QProcess::NotRunning) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                if (!otherWindow) {
                    otherWindow = x11display::windowOfProcess(connection, other.processId());
                    continue;
                }
                const QClipboard* clipboard = QGuiApplication::clipboard();
                copied = !clipboard->ownsClipboard() && payloadCount(clipboard->mimeData()) == 100;
                // Keys sent while it still loads are not acted on; sent again until the copy is there.
                if (!copied && (!sinceKeys.isValid() || sinceKeys.elapsed() > 3000)) {
                    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, otherWindow, XCB_CURRENT_TIME);
                    x11display::controlKey(connection, otherWindow, 'a');
                    x11display::controlKey(connection, otherWindow, 'c');
                    sinceKeys.start();
                }
            }
            if (copied) {
                // Its copy image is rendered and set by now; the paste alone is timed.
                const auto [across, arrived] = bench.paste();
                const double transfer = socketFloor(allBytes);
                std::printf("Paste of 100 items copied in another instance: %8.1f ms (%d items), %6.2f ms per image; "
                            "beyond the transfer of their %lld bytes (%6.1f ms through a local socket): %6.2f ms per "
                            "image\n",
                            across, arrived, across / 100, static_cast<long long>(allBytes.size()), transfer,
                            (across - transfer) / 100);
            } else {
                std::printf("Paste across two instances: the second instance did not copy in time\n");
                result = 1;
            }
            xcb_disconnect(connection);
            other.kill();
            other.waitForFinished();
        } else {
            std::printf("Paste across two instances: left out, no Xvfb to share a clipboard\n");
        }
        delete window;
        fixture.tearDown();
    }
    if (server.state() != QProcess::NotRunning) {
        server.terminate();
        server.waitForFinished(5000);
    }
    return result;
}
