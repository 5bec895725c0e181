/*
 * Drives an image exporter from a test and limits process memory for allocation-failure cases. The
 * constructor hands the exporter to the scheduler, tests add items and call a render that waits
 * for its completion, and the destructor drains the jobs before deleting the exporter. Error
 * notices gather in a mutex-guarded list, since they may be queued from another thread.
 */
#include "helper_ExportRig.h"

#include "images/LoadJob.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QThread>

ExportRig::ExportRig(bool startLibrary, SceneSerializer* images)
    : library(startLibrary ? std::make_unique<ImageLibraryFixture>() : nullptr)
    , scene(nullptr, nullptr, &grid)
    , toasts(&window, nullptr)
    , platform(&window)
{
    // The direct connection runs this in whichever thread emits the signal, so notices are
    // recorded without an event loop turn, and the lock is needed.
    QObject::connect(&toasts, &ToastHandler::errorQueued, &toasts, [this](const Error& error) {
        QMutexLocker locker(&mutex);
        errors.append(error);
    }, Qt::DirectConnection);
    exporter = new ImageExporter(images ? *images : serializer, &toasts, scheduler, &scene, &window, &platform);
    scheduler.scheduleLoader(exporter, {});
}

ExportRig::~ExportRig()
{
    waitIdle();
    ImageExporter* doomed = exporter;
    // Deletion runs in the exporter's own thread while this one blocks; it would deadlock if both
    // were the same thread.
    QMetaObject::invokeMethod(doomed, [doomed] { delete doomed; }, Qt::BlockingQueuedConnection);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

SolidItem* ExportRig::addSolid(const QRectF& rect, const QColor& fill, GraphicsItem* parent)
{
    auto* item = new SolidItem(rect, fill);
    item->setId(nextId++);
    if (parent)
        item->setParentItem(parent);
    else
        scene.addItem(item, false);
    return item;
}

RenderOutcome ExportRig::render(const QList<GraphicsItem*>& items, ImageExporter::GraphicsItemsRenderOptions options,
                                const QRectF& source, QSize size, QSize maxSize, bool exact)
{
    // Shared with the completion, so a report arriving after the wait timed out still writes to
    // live memory.
    auto outcome = std::make_shared<RenderOutcome>();
    exporter->exportScene(
        Tr("ImageExporter", "Rendering scene"), items,
        [outcome](LoadJob* job, const QImage& image) {
            outcome->called = true;
            outcome->image = image;
            outcome->canceled = job->isCanceled();
            outcome->errors = job->errors;
            outcome->onGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        },
        options, source, size, maxSize, exact);
    // The caller checks the outcome, which says whether the render reported at all.
    (void)QTest::qWaitFor([&] { return outcome->called; }, 30000);
    return *outcome;
}

bool ExportRig::waitIdle()
{
    return QTest::qWaitFor([this] { return !scheduler.isLoading(); }, 30000);
}

QList<Error> ExportRig::queuedErrors()
{
    QMutexLocker locker(&mutex);
    return errors;
}

bool sameColor(QRgb pixel, const QColor& color, int tolerance)
{
    // Alpha counts too: with tolerance 2, a red of 200 matches 198 to 202.
    return qAbs(qRed(pixel) - color.red()) <= tolerance && qAbs(qGreen(pixel) - color.green()) <= tolerance
        && qAbs(qBlue(pixel) - color.blue()) <= tolerance && qAbs(qAlpha(pixel) - color.alpha()) <= tolerance;
}

AddressSpaceCap::AddressSpaceCap(qint64 headroom)
{
    getrlimit(RLIMIT_AS, &saved);
    QFile status(QStringLiteral("/proc/self/status"));
    qint64 used = 0;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmSize:"))
                used = line.mid(7).trimmed().split(' ').first().toLongLong() * 1024;
    }
    rlimit capped = saved;
    capped.rlim_cur = rlim_t(used + headroom);
    // Only the soft limit is lowered, so the destructor can raise it again. An unread size leaves
    // the limit untouched and active false.
    active = used > 0 && setrlimit(RLIMIT_AS, &capped) == 0;
}

AddressSpaceCap::~AddressSpaceCap()
{
    setrlimit(RLIMIT_AS, &saved);
}
