// A command script run by the real program: loading 200 pictures, exporting the scene at
// 4000 x 4000, saving and exiting. Prints the wall time and the peak resident size of the run,
// beside the floor of a run that only exits, and the executor's gaps between the end of a
// command's last job and the start of the next command, read from the run's own debug log. The
// programs run under the offscreen platform in a folder of the benchmark's own.
#include "helper_ProgramRoot.h"

#include <QColor>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr int pictureCount = 200;
constexpr int rounds = 3;

// One run's results. The initial values stay in place when a run does not start or finish in time,
// so an exit code of -1 and a wall time of 0 mean nothing was measured.
struct ScriptFigures
{
    double wallMs = 0;
    long peakRssKb = 0;
    int exitCode = -1;
    // Between a command's last job end and the next command's start.
    std::vector<double> gapsMs;
    // Stays -1 when the log has no thumbnail line.
    double thumbnailMs = -1;
};

// Owns the folder that the runs share: the constructor fills it with the settings file and the
// pictures, then each run starts one child process in it and reads that child's log back.
class CommandScriptBench
{
public:
    explicit CommandScriptBench(QString program)
        : program(std::move(program))
    {
        ProgramRoot::prepare(dir.path());
        QDir().mkpath(path(QStringLiteral("work")));
        QFile settings(path(QStringLiteral("s.ini")));
        if (settings.open(QIODevice::WriteOnly))
            settings.write("[Analytics_Settings]\nAllowAnalytics=false\n");
        for (int i = 0; i < pictureCount; ++i) {
            QImage picture(640, 480, QImage::Format_RGB32);
            // 37 and 360 share no factor, so the 200 hues all differ; picture 10 gets 370 % 360 =
            // 10.
            picture.fill(QColor::fromHsv((i * 37) % 360, 180, 200));
            const QString name = QStringLiteral("p%1.png").arg(i, 3, 10, QLatin1Char('0'));
            picture.save(path(QStringLiteral("work/") + name));
            // Kept without the folder, because the child runs inside "work" and resolves the names
            // there.
            names << name;
        }
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Runs the program with the commands; the peak size is the largest of every child so far.
    ScriptFigures run(const QStringList& commands, const QString& logName)
    {
        const QString log = path(logName);
        // Rounds reuse the log name, so an old log must go first or its gaps could be counted
        // again.
        QFile::remove(log);
        QStringList arguments { QStringLiteral("--settings"), path(QStringLiteral("s.ini")),
                                QStringLiteral("--debug-log"), QStringLiteral("--logfile"), log };
        for (const QString& command : commands)
            arguments << QStringLiteral("-c") << command;
        QProcess process;
        process.setProcessEnvironment(ProgramRoot::environment(dir.path()));
        process.setWorkingDirectory(path(QStringLiteral("work")));
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer clock;
        // Started before the process, so the wall time includes launching and exiting.
        clock.start();
        process.start(program, arguments);
        ScriptFigures figures;
        // Gives up after 300000 ms, five minutes. A program that cannot be started also ends up
        // here.
        if (!process.waitForFinished(300000)) {
            process.kill();
            process.waitForFinished();
            return figures;
        }
        figures.wallMs = double(clock.nsecsElapsed()) / 1e6;
        figures.exitCode = process.exitCode();
        rusage usage {};
        // Covers only children that have ended and been waited for, so this must follow
        // waitForFinished. The value never falls from one run to the next, so a small run after a
        // large one would report the large one's peak.
        getrusage(RUSAGE_CHILDREN, &usage);
        figures.peakRssKb = usage.ru_maxrss;
        readLog(log, figures);
        return figures;
    }

    QStringList names;

private:
    // Walks the log in order, remembering when the last command ended. An end at .100 s followed
    // by a start at .112 s adds a gap of 12 ms.
    static void readLog(const QString& log, ScriptFigures& figures)
    {
        QFile file(log);
        if (!file.open(QIODevice::ReadOnly))
            return;
        // Captures the timestamp, which has no spaces, and the message of a debug line; other
        // lines are skipped.
        static const QRegularExpression line(QStringLiteral("^(\\S+) \\[Debug\\]: (.*)$"));
        QDateTime lastEnd;
        for (const QByteArray& raw : file.readAll().split('\n')) {
            const QRegularExpressionMatch match = line.match(QString::fromUtf8(raw));
            if (!match.hasMatch())
                continue;
            const QDateTime time = QDateTime::fromString(match.captured(1), Qt::ISODateWithMs);
            const QString text = match.captured(2);
            if (text.startsWith(QLatin1String("Command '")) && text.endsWith(QLatin1String("' ended"))) {
                lastEnd = time;
            } else if (text.startsWith(QLatin1String("Running command '"))) {
                if (lastEnd.isValid())
                    figures.gapsMs.push_back(double(lastEnd.msecsTo(time)));
                // Cleared so that one end pairs with one start at most; the first command, with no
                // end before it, adds no gap.
                lastEnd = QDateTime();
            } else if (text.startsWith(QLatin1String("Rendering thumbnail took: "))) {
                // The prefix is 26 characters long; the last two characters, after the number, are
                // cut off before the conversion.
                figures.thumbnailMs = text.mid(26).chopped(2).toDouble();
            }
        }
    }

    // Deletes the folder with everything in it when the bench is destroyed.
    QTemporaryDir dir;
    QString program;
};

// Sorts its own copy. An even count gives the upper of the two middle values: 1, 2, 3, 4 gives 3.
// No values give -1.
double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    CommandScriptBench bench(QCoreApplication::applicationDirPath() + QStringLiteral("/brimlow"));

    std::vector<double> floorWall;
    long floorRss = 0;
    // The floor has to run before the script, since the peak size covers all children so far and
    // would otherwise include the script's.
    for (int round = 0; round < rounds; ++round) {
        const ScriptFigures floor = bench.run({ QStringLiteral("exit") }, QStringLiteral("floor.log"));
        floorWall.push_back(floor.wallMs);
        floorRss = floor.peakRssKb;
    }

    // The first command becomes "load;p000.png,p001.png,..." with all the names the constructor
    // collected.
    const QStringList script { QStringLiteral("load;") + bench.names.join(QLatin1Char(',')),
                               QStringLiteral("exportScene;out.png;4000;4000"), QStringLiteral("save;s.brw"),
                               QStringLiteral("exit") };
    std::vector<double> wall;
    std::vector<double> gaps;
    std::vector<double> thumbnails;
    long rss = 0;
    bool complete = true;
    for (int round = 0; round < rounds; ++round) {
        // Both outputs are removed before each round, so finding them afterwards proves that this
        // round wrote them.
        QFile::remove(bench.path(QStringLiteral("work/out.png")));
        QFile::remove(bench.path(QStringLiteral("work/s.brw")));
        const ScriptFigures figures = bench.run(script, QStringLiteral("script.log"));
        // One failed round keeps this false for good, which prints INCOMPLETE and makes the
        // benchmark exit with 1.
        complete = complete && figures.exitCode == 0 && QFile::exists(bench.path(QStringLiteral("work/out.png")))
            && QFile::exists(bench.path(QStringLiteral("work/s.brw")));
        wall.push_back(figures.wallMs);
        gaps.insert(gaps.end(), figures.gapsMs.begin(), figures.gapsMs.end());
        thumbnails.push_back(figures.thumbnailMs);
        // The last round's value is enough, as it is already the largest so far.
        rss = figures.peakRssKb;
    }
    // With no gaps max_element returns the end iterator, which must not be dereferenced.
    const double worstGap = gaps.empty() ? -1 : *std::max_element(gaps.begin(), gaps.end());

    std::printf("command script, %d pictures of 640 x 480, scene export at 4000 x 4000, save, exit (%d rounds)\n",
                pictureCount, rounds);
    std::printf("  floor (exit only):   wall %8.1f ms   peak RSS %7.1f MB\n", median(floorWall), floorRss / 1024.0);
    std::printf("  script:              wall %8.1f ms   peak RSS %7.1f MB   %s\n", median(wall), rss / 1024.0,
                complete ? "all files written, exit 0" : "INCOMPLETE");
    std::printf("  executor step gaps:  median %5.1f ms   worst %5.1f ms over %zu steps   (goal < 50 ms a step)\n",
                median(gaps), worstGap, gaps.size());
    std::printf("  save thumbnail render before the save job: median %.0f ms (the save job's start is waited for "
                "at most 2000 ms)\n",
                median(thumbnails));
    return complete ? 0 : 1;
}
