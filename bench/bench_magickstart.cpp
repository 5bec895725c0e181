// What starting the image library adds to the program's start: each run is a fresh process that
// starts the library as the program does (ImageMagickHandler: the library's initialisation, its
// security policy and temporary folder) and reports the time and CPU time that took. The first
// run is cold, the median of the others warm. The libraries themselves are loaded with the
// program already, so their loading is part of bench_startup's figures, not of these.
#include "BenchPhotoFiles.h"
#include "core/TempResourceRegistry.h"
#include "images/ImageMagickHandler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

class FolderRegistry : public TempResourceRegistry
{
public:
    explicit FolderRegistry(const QString& root)
        : root(root)
    {
    }
    void registerTempResource(const QString&, int) override {}
    QString getTempFolder(const QString& name) const override { return root + QStringLiteral("/bench_") + name; }

private:
    QString root;
};

int startOnce()
{
    QTemporaryDir root;
    FolderRegistry registry(root.path());
    const double cpuBefore = processCpuMs();
    QElapsedTimer clock;
    clock.start();
    {
        ImageMagickHandler handler(registry);
        const double wallMs = double(clock.nsecsElapsed()) / 1e6;
        std::printf("%f %f\n", wallMs, processCpuMs() - cpuBefore);
    }
    return 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--once") == 0)
        return startOnce();

    QCoreApplication app(argc, argv);
    constexpr int runs = 11;
    std::vector<double> wall;
    std::vector<double> cpu;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--once")});
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            std::fprintf(stderr, "the measuring process failed\n");
            return 1;
        }
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        if (figures.size() != 2)
            return 1;
        wall.push_back(figures[0].toDouble());
        cpu.push_back(figures[1].toDouble());
    }
    std::printf("image library start (ImageMagickHandler): cold %.1f ms (CPU %.1f ms), warm median %.1f ms "
                "(CPU %.1f ms)\n",
                wall.front(), cpu.front(), median({wall.begin() + 1, wall.end()}),
                median({cpu.begin() + 1, cpu.end()}));
    return 0;
}
