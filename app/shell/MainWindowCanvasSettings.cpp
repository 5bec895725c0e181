// The settings that change how the canvas renders and responds: the performance mode, the share
// of processor threads, trackpad gestures and the monitor's colour profile.

#include "shell/MainWindow.h"

#include "core/Setting.h"
#include "images/ImageCache.h"
#include "images/ImageLoader.h"
#include "images/ImageUtils.h"
#include "platform/PlatformHelpers.h"
#include "scene/GraphicsScene.h"
#include "view/DirectManipulation.h"

#include <QColorSpace>
#include <QDebug>
#include <QThread>
#include <QThreadPool>
#include <QWindow>

#include <algorithm>
#include <cmath>

int (*MainWindow::idealThreadCountSource)() = &QThread::idealThreadCount;

int MainWindow::workerThreadCount(const QVariant& usage, int idealThreadCount)
{
    bool isNumber = false;
    double share = usage.toDouble(&isNumber);
    // A value edited into the settings file by hand may be anything; it still leaves the pools
    // with a sane count.
    if (!isNumber || std::isnan(share))
        share = 1.0;
    share = std::clamp(share, 0.1, 1.0);
    const int count = int(float(share) * float(idealThreadCount));
    return std::max(count, 4);
}

void MainWindow::applyCpuUsage(const QVariant& usage)
{
    const int count = workerThreadCount(usage, idealThreadCountSource());
    workerPool.setMaxThreadCount(count);
    QThreadPool::globalInstance()->setMaxThreadCount(count);
    imageLoader->setDecodeThreadCount(count);
}

void MainWindow::applyPerformanceMode(const QVariant& value)
{
    bool isNumber = false;
    const int mode = value.toInt(&isNumber);
    if (!isNumber)
        return;
    imageCache->setMipsEnabled(mode != InMemoryNoMips);
    scene->setLargeNoteCache(true);
    switch (mode) {
    case NoCache:
        imageCache->setCacheMode(ImageCache::NoCache);
        scene->setLargeNoteCache(false);
        break;
    case OnDisk:
        imageCache->setCacheMode(ImageCache::OnDisk);
        break;
    case InMemory:
    case InMemoryNoMips:
        imageCache->setCacheMode(ImageCache::InMemory);
        break;
    default:
        break;
    }
}

void MainWindow::applyTrackpadGestures(bool enabled)
{
    if (enabled && !directManipulation) {
        directManipulation = new DirectManipulation(this);
    } else if (!enabled && directManipulation) {
        delete directManipulation;
        directManipulation = nullptr;
    }
}

void MainWindow::updateColorProfile()
{
    QWindow* nativeWindow = windowHandle();
    if (!nativeWindow)
        return;
    const Setting* useScreenProfile = applicationSetting(QStringLiteral("UseScreenColorProfile"));
    // Before the settings exist the target stays as it is.
    if (!useScreenProfile)
        return;
    QColorSpace target = QColorSpace::SRgb;
    if (useScreenProfile->value().toBool()) {
        const QByteArray profile = monitorProfileSource ? monitorProfileSource(nativeWindow)
                                                        : PlatformHelpers::monitorColorProfile(nativeWindow);
        const QColorSpace screenSpace = QColorSpace::fromIccProfile(profile);
        if (screenSpace.isValid())
            target = screenSpace;
    }
    const QColorSpace current = ImageUtils::targetColorSpace();
    if (target == current)
        return;
    qInfo().noquote() << "Target color profile changed from" << current.description() << "to" << target.description();
    ImageUtils::setTargetColorSpace(target);
    // Decoded images were converted for the old target.
    imageCache->recreateStore();
}
