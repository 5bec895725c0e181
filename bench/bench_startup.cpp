// Start-up of the program against a minimal Qt program with one widget, on a real X display
// (run it under Xvfb: xvfb-run -a build/bin/bench_startup): the time from starting the process to
// its window being mapped, the first run (cold) and the median of the runs after it (warm), and
// the resident memory after two seconds of idling. The program's figures should stay within three
// times the minimal program's. The two programs start in turns, so that a change of the machine's
// load during the run does not favour one of them.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct Figures
{
    double coldMs = 0;
    double warmMedianMs = 0;
    double rssKb = 0;
    // CPU time (user and system, all live threads) spent until the window mapped: less noisy than
    // the wall time on a shared machine.
    double coldCpuMs = 0;
    double warmMedianCpuMs = 0;
};

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Whether a viewable top-level window of the process is on the screen (Qt marks its windows with
// _NET_WM_PID).
bool windowMapped(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t pidAtom, qint64 pid)
{
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr), &std::free);
    if (!tree)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, children[i]), nullptr),
            &std::free);
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 0, children[i], pidAtom, XCB_ATOM_CARDINAL, 0, 1),
                                   nullptr),
            &std::free);
        if (property && xcb_get_property_value_length(property.get()) == 4
            && *static_cast<const uint32_t*>(xcb_get_property_value(property.get())) == uint32_t(pid))
            return true;
    }
    return false;
}

double residentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble();
    }
    return 0;
}

// The CPU time of the process's threads so far, in milliseconds, from the scheduler's nanosecond
// counters (the tick counts of /proc/<pid>/stat are too coarse for a start of a few dozen ms).
double cpuMs(qint64 pid)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    double total = 0;
    const QStringList threads = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& thread : threads) {
        QFile schedstat(tasks.filePath(thread + QStringLiteral("/schedstat")));
        if (schedstat.open(QIODevice::ReadOnly))
            total += schedstat.readAll().split(' ').first().toDouble() / 1e6;
    }
    return total;
}

// One start: milliseconds to the mapped window (negative when it never came), and the resident
// memory after idling when asked.
double startOnce(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t pidAtom, const QString& program,
                 const QStringList& arguments, const QProcessEnvironment& environment, double* rssKb,
                 double* mappedCpuMs)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForStarted(30000))
        return -1;
    double mappedMs = -1;
    while (clock.elapsed() < 60000 && process.state() == QProcess::Running) {
        if (windowMapped(connection, root, pidAtom, process.processId())) {
            mappedMs = double(clock.nsecsElapsed()) / 1e6;
            if (mappedCpuMs)
                *mappedCpuMs = cpuMs(process.processId());
            break;
        }
        QThread::usleep(500);
    }
    if (rssKb && mappedMs >= 0) {
        QThread::sleep(2);
        *rssKb = residentKb(process.processId());
    }
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
    return mappedMs;
}

struct Program
{
    QString path;
    QStringList arguments;
    Figures figures;
    std::vector<double> warm;
    std::vector<double> warmCpu;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The programs take turns at every step, so that a machine whose load changes while the bench
// runs weighs on both alike.
void measure(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t pidAtom, std::vector<Program*> programs,
             const QProcessEnvironment& environment)
{
    for (Program* p : programs)
        p->figures.coldMs = startOnce(connection, root, pidAtom, p->path, p->arguments, environment, nullptr,
                                      &p->figures.coldCpuMs);
    for (int i = 0; i < 9; ++i) {
        for (Program* p : programs) {
            double cpu = 0;
            p->warm.push_back(startOnce(connection, root, pidAtom, p->path, p->arguments, environment, nullptr, &cpu));
            p->warmCpu.push_back(cpu);
        }
    }
    for (Program* p : programs) {
        p->figures.warmMedianMs = median(p->warm);
        p->figures.warmMedianCpuMs = median(p->warmCpu);
        startOnce(connection, root, pidAtom, p->path, p->arguments, environment, &p->figures.rssKb, nullptr);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--minimal") == 0) {
        QApplication app(argc, argv);
        QWidget widget;
        widget.resize(600, 400);
        widget.show();
        return app.exec();
    }

    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench_startup needs an X display: xvfb-run -a %s\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "cannot reach the X display\n");
        return 2;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const xcb_atom_t pidAtom = internAtom(connection, "_NET_WM_PID");

    // A home of its own, so that no settings or scenes of the user are read or left behind.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    for (const char* folder : {"config", "data", "tmp", "run"})
        QDir(home.path()).mkpath(QLatin1String(folder));
    QFile::setPermissions(home.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The first-start consent question answered, as a returning user has it: the bench measures
    // the start, not a question.
    QDir(home.path()).mkpath(QStringLiteral("config/Brimlow"));
    QFile settings(home.filePath(QStringLiteral("config/Brimlow/Brimlow.ini")));
    if (settings.open(QIODevice::WriteOnly))
        settings.write("[Analytics_Settings]\nAllowAnalytics=false\n");
    settings.close();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("TMPDIR"), home.filePath(QStringLiteral("tmp")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));

    const QString self = QCoreApplication::applicationFilePath();
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/brimlow");
    Program minimalProgram{self, {QStringLiteral("--minimal")}, {}, {}, {}};
    Program brimlowProgram{program, {}, {}, {}, {}};
    measure(connection, root, pidAtom, {&minimalProgram, &brimlowProgram}, environment);
    xcb_disconnect(connection);
    const Figures& minimal = minimalProgram.figures;
    const Figures& brimlow = brimlowProgram.figures;

    const auto row = [](const char* name, const Figures& f) {
        std::printf("%-22s cold %8.1f ms   warm median %8.1f ms   RSS after 2 s idle %8.0f KiB\n", name, f.coldMs,
                    f.warmMedianMs, f.rssKb);
        std::printf("%-22s CPU to map: cold %8.1f ms   warm median %8.1f ms\n", "", f.coldCpuMs, f.warmMedianCpuMs);
    };
    row("minimal Qt program", minimal);
    row("brimlow", brimlow);
    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    const double coldRatio = ratio(brimlow.coldMs, minimal.coldMs);
    const double warmRatio = ratio(brimlow.warmMedianMs, minimal.warmMedianMs);
    const double rssRatio = ratio(brimlow.rssKb, minimal.rssKb);
    std::printf("ratio                  cold %8.2fx    warm median %8.2fx    RSS %8.2fx   (limit 3x: %s)\n", coldRatio,
                warmRatio, rssRatio,
                coldRatio <= 3 && warmRatio <= 3 && rssRatio <= 3 && coldRatio > 0 ? "within" : "exceeded");
    std::printf("CPU ratio              cold %8.2fx    warm median %8.2fx\n", ratio(brimlow.coldCpuMs, minimal.coldCpuMs),
                ratio(brimlow.warmMedianCpuMs, minimal.warmMedianCpuMs));
    return 0;
}
