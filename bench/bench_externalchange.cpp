// Another program changing a 2 GB scene file while it is open: the longest stall of the GUI
// thread's event loop from the change until the question, and the time until the reload question
// shows. The file is a saved scene grown sparse to 2 GB, so it costs no disk writes; the first
// change grows it, the second rewrites a block in its middle. The first argument chooses the
// parent of the temporary folder, which goes with the file at the end.
#include "BenchSceneFiles.h"
#include "BenchStallMeter.h"
#include "files/SaveLoadHandler.h"
#include "helper_TestLoadScheduler.h"
#include "helper_ViewFixture.h"
#include "scene/GraphicsScene.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/ModalAnswerHook.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileInfo>

#include <cstdio>
#include <functional>

namespace {

struct Outcome
{
    bool asked = false;
    double questionMs = -1;
    double handledMs = -1;
    double longestStall = -1;
};

// Changes the file, then runs the event loop until the handler has examined the change.
Outcome measure(SaveLoadHandler& handler, const std::function<bool()>& change)
{
    Outcome outcome;
    StallMeter meter;
    QElapsedTimer clock;
    QEventLoop loop;
    ModalAnswerHook::set([&](QDialog* dialog) {
        outcome.questionMs = since(clock);
        auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
        if (DialogButton* ignore = confirm ? confirm->buttonByText(QStringLiteral("Ignore")) : nullptr)
            ignore->click();
        else
            dialog->reject();
        return true;
    });
    const auto connection = QObject::connect(&handler, &SaveLoadHandler::externalChangeHandled, &loop,
                                             [&](const QString&, bool asked) {
                                                 outcome.asked = asked;
                                                 outcome.handledMs = since(clock);
                                                 loop.quit();
                                             });
    meter.start();
    clock.start();
    if (change())
        loop.exec();
    meter.stop();
    outcome.longestStall = meter.longest;
    QObject::disconnect(connection);
    ModalAnswerHook::set({});
    return outcome;
}

void report(const char* what, const Outcome& outcome)
{
    std::printf("%s: %s; question after %.0f ms, examined after %.0f ms, longest GUI stall %.1f ms (limit 50)\n",
                what, outcome.asked ? "asked" : "NOT ASKED", outcome.questionMs, outcome.handledMs,
                outcome.longestStall);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ViewFixture v;
    SceneFileBench bench(app.arguments().value(1), 256 << 20);
    if (!bench.ok)
        return 1;
    for (int i = 0; i < 100; ++i)
        v.scene->addItem(new RectItem(i + 10, QRectF((i % 10) * 50, (i / 10) * 50, 40, 40)), false);

    TestLoadScheduler scheduler;
    SaveFileLoader loader(&bench.pool, bench.serializer.get());
    SaveLoadHandler handler(nullptr, &loader, *v.history, &scheduler, *v.scene, nullptr, nullptr, nullptr, *v.view,
                            *bench.serializer);
    scheduler.scheduleLoader(&loader, [](LoadJob*) { });
    const QString path = bench.dir.filePath(QStringLiteral("scene.brw"));
    QEventLoop loop;
    bool saved = false;
    QObject::connect(&handler, &SaveLoadHandler::saveFinished, &loop, [&](const QString&, qint64, bool ok) {
        saved = ok;
        loop.quit();
    });
    handler.save(path, SaveLoadHandler::SaveAs);
    loop.exec();
    while (!saved || !handler.canAutoSave()) {
        if (!saved) {
            std::fprintf(stderr, "The save failed.\n");
            return 1;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    const Outcome grown = measure(handler, [&]() {
        QFile file(path);
        return file.open(QIODevice::ReadWrite) && file.resize(targetSize);
    });
    report("grown to 2 GB by another program", grown);
    const Outcome rewritten = measure(handler, [&]() {
        QFile file(path);
        return file.open(QIODevice::ReadWrite) && file.seek(targetSize / 2)
            && file.write(randomBlock(blockSize)) == blockSize;
    });
    report("a block in the middle of the 2 GB file rewritten", rewritten);
    std::printf("file of %.2f GB; md5sum over it: %.0f ms\n", QFileInfo(path).size() / 1e9, md5sumMs(path));
    QFile::remove(path);
    return grown.asked && rewritten.asked ? 0 : 1;
}
