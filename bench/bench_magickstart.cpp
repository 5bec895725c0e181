// What the image library costs the program: each run is a fresh process that makes the
// ImageMagickHandler as the program's start does (the library's temporary folder; the library
// stays unloaded), then makes the first call into the library as the first image needing it does
// (loading the library's module with the libraries it brings, the library's initialisation, its
// security policy), and reports the time and CPU time of each. The first run is cold, the median
// of the others warm. The start's share should stay near nothing.
#include "BenchPhotoFiles.h"
#include "core/TempResourceRegistry.h"
#include "images/ImageMagickHandler.h"
#include "images/MagickAdapter.h"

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
        const double startMs = double(clock.nsecsElapsed()) / 1e6;
        const double startCpuMs = processCpuMs() - cpuBefore;
        clock.restart();
        if (!MagickAdapter::start())
            return 1;
        const double firstUseMs = double(clock.nsecsElapsed()) / 1e6;
        std::printf("%f %f %f %f\n", startMs, startCpuMs, firstUseMs, processCpuMs() - cpuBefore - startCpuMs);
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
    // Per run: the start's wall and CPU time, then the first use's.
    std::vector<std::vector<double>> figures(4);
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--once")});
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            std::fprintf(stderr, "the measuring process failed\n");
            return 1;
        }
        const QList<QByteArray> values = child.readAllStandardOutput().trimmed().split(' ');
        if (values.size() != 4)
            return 1;
        for (int k = 0; k < 4; ++k)
            figures[k].push_back(values[k].toDouble());
    }
    const auto warm = [](const std::vector<double>& values) { return median({values.begin() + 1, values.end()}); };
    std::printf("image library at the program's start (ImageMagickHandler): cold %.1f ms (CPU %.1f ms), warm median "
                "%.1f ms (CPU %.1f ms)\n",
                figures[0].front(), figures[1].front(), warm(figures[0]), warm(figures[1]));
    std::printf("image library's first use (module loaded and started):   cold %.1f ms (CPU %.1f ms), warm median "
                "%.1f ms (CPU %.1f ms)\n",
                figures[2].front(), figures[3].front(), warm(figures[2]), warm(figures[3]));
    return 0;
}
