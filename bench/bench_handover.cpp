// The second start's hand-over: the time from starting the program with a file to its exit, with
// 0, 1 and 5 instances running ("OpenFilesIn" CurrentWindow) and 50 lock files of dead instances
// in the temporary root, once older than the running instances' locks (asked last) and once newer
// (asked first). Every start also carries "--print-errors", so that a start that finds nobody to
// take its file ends after deciding instead of opening its window; a start without a file gives
// the floor. All programs run under the offscreen platform in a folder of the benchmark's own.
#include "helper_ProgramRoot.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr int rounds = 10;
constexpr int staleLocks = 50;

// The CPU time of the ended children that were waited for.
double childrenCpuMs()
{
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (double(usage.ru_utime.tv_sec) + double(usage.ru_stime.tv_sec)) * 1000.0
        + (double(usage.ru_utime.tv_usec) + double(usage.ru_stime.tv_usec)) / 1000.0;
}

class Bench
{
public:
    explicit Bench(const QString& program)
        : program(program)
    {
        ProgramRoot::prepare(dir.path());
        QDir().mkpath(path(QStringLiteral("work")));
        UserAccess::makePrivateFolder(temporaryRoot());
        QImage picture(32, 32, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        picture.save(path(QStringLiteral("work/picture.png")));
    }

    ~Bench()
    {
        for (const std::unique_ptr<QProcess>& instance : instances) {
            instance->kill();
            instance->waitForFinished(30000);
        }
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    QString temporaryRoot() const { return ProgramRoot::temporaryRoot(dir.path()); }

    std::unique_ptr<QProcess> process(const QString& settingsName, const QStringList& arguments) const
    {
        auto started = std::make_unique<QProcess>();
        started->setProcessEnvironment(ProgramRoot::environment(dir.path()));
        started->setWorkingDirectory(path(QStringLiteral("work")));
        started->setStandardOutputFile(QProcess::nullDevice());
        started->setStandardErrorFile(QProcess::nullDevice());
        started->setProgram(program);
        started->setArguments(QStringList { QStringLiteral("--settings"), path(settingsName + QStringLiteral(".ini")),
                                            QStringLiteral("--setting"), QStringLiteral("OpenFilesIn=CurrentWindow") }
                              + arguments);
        return started;
    }

    // Starts one more instance and returns once its set-up has ended: it removes a dead
    // instance's leftover folder as its last step.
    bool addInstance()
    {
        const QString leftover = temporaryRoot() + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::Id128)
            + QStringLiteral("_imagemagick.Xy12Ab");
        QDir().mkpath(leftover);
        instances.push_back(process(QStringLiteral("instance%0").arg(instances.size()), {}));
        QProcess& instance = *instances.back();
        instance.start();
        if (!instance.waitForStarted(30000))
            return false;
        QElapsedTimer timer;
        timer.start();
        // Waiting a little for the end also notices one.
        while (QFileInfo::exists(leftover) && !instance.waitForFinished(20) && timer.elapsed() < 120000) {
        }
        return !QFileInfo::exists(leftover) && instance.state() == QProcess::Running;
    }

    void plantStaleLocks(bool newerThanInstances)
    {
        const QDateTime when = newerThanInstances ? QDateTime::currentDateTime().addSecs(60)
                                                  : QDateTime::currentDateTime().addSecs(-3600);
        for (int i = 0; i < staleLocks; ++i) {
            QFile lock(temporaryRoot() + QStringLiteral("/%0.lock").arg(i, 32, 16, QLatin1Char('d')));
            lock.open(QIODevice::WriteOnly | QIODevice::Truncate);
            lock.write("999999999\nbrimlow\nnowhere\n");
            lock.flush();
            lock.setFileTime(when, QFileDevice::FileModificationTime);
        }
    }

    struct Figures
    {
        // CPU time (user and system) of the second start: less noisy than the wall time on a
        // shared machine.
        double medianCpuMs = 0;
        double medianMs = 0;
        double minMs = 0;
        double maxMs = 0;
        int failed = 0;
    };

    // Exec to exit of a start with the arguments, over the rounds.
    Figures measure(const QStringList& arguments) const
    {
        std::vector<double> times;
        std::vector<double> cpuTimes;
        Figures figures;
        for (int i = 0; i < rounds; ++i) {
            std::unique_ptr<QProcess> second = process(QStringLiteral("second"), arguments);
            const double cpuBefore = childrenCpuMs();
            QElapsedTimer timer;
            timer.start();
            second->start();
            const bool ended = second->waitForFinished(120000);
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            cpuTimes.push_back(childrenCpuMs() - cpuBefore);
            if (!ended || second->exitStatus() != QProcess::NormalExit || second->exitCode() != 0) {
                ++figures.failed;
                second->kill();
                second->waitForFinished(30000);
                continue;
            }
            times.push_back(ms);
        }
        if (times.empty())
            return figures;
        std::sort(times.begin(), times.end());
        std::sort(cpuTimes.begin(), cpuTimes.end());
        figures.medianCpuMs = cpuTimes[cpuTimes.size() / 2];
        figures.medianMs = times[times.size() / 2];
        figures.minMs = times.front();
        figures.maxMs = times.back();
        return figures;
    }

    int instanceCount() const { return int(instances.size()); }

private:
    QTemporaryDir dir;
    QString program;
    std::vector<std::unique_ptr<QProcess>> instances;
};

void report(const char* what, const Bench::Figures& figures)
{
    std::printf("%-62s median %6.1f ms  min %6.1f  max %6.1f  CPU median %6.1f ms%s\n", what, figures.medianMs,
                figures.minMs, figures.maxMs, figures.medianCpuMs, figures.failed ? "  (some runs failed)" : "");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/brimlow");
    if (!QFileInfo::exists(program)) {
        std::printf("no program at %s\n", qPrintable(program));
        return 1;
    }
    const QString listing = QDir::temp().filePath(QStringLiteral("bench_handover_errors.json"));
    const QStringList withFile { QStringLiteral("--print-errors"), listing, QStringLiteral("picture.png") };
    const QStringList withoutFile { QStringLiteral("--print-errors"), listing };

    std::printf("%d rounds each; exec to exit of the second start\n", rounds);
    for (const int running : { 0, 1, 5 }) {
        for (const bool newer : { false, true }) {
            if (running == 0 && newer)
                continue;
            Bench bench(program);
            while (bench.instanceCount() < running) {
                if (!bench.addInstance()) {
                    std::printf("an instance did not start\n");
                    return 1;
                }
            }
            bench.plantStaleLocks(newer);
            char label[128];
            if (running == 0) {
                report("no file (floor), 50 stale locks", bench.measure(withoutFile));
                std::snprintf(label, sizeof label, "0 instances, 50 stale locks: nobody takes the file");
            } else {
                std::snprintf(label, sizeof label, "%d instance%s, 50 stale locks %s: handed over", running,
                              running == 1 ? "" : "s", newer ? "newer (asked first)" : "older (asked last)");
            }
            report(label, bench.measure(withFile));
        }
    }
    QFile::remove(listing);
    return 0;
}
