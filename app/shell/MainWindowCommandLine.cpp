// The commands a script runs through the command line: their table and the load and export
// commands.

#include "shell/MainWindow.h"

#include "core/FileUtils.h"
#include "export/CommandLineExecutor.h"
#include "export/ImageExporter.h"
#include "files/SaveFileLoader.h"
#include "files/SaveLoadHandler.h"
#include "images/ImageLoader.h"
#include "images/LoadJob.h"
#include "images/LoadSource.h"
#include "scene/GridHandler.h"
#include "view/GraphicsView.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

using Parameter = CommandLineExecutor::Parameter;

// The largest width or height the scene export takes, as its help says.
constexpr int maximumExportSide = 20000;

// Relative to the folder the program runs in, as the user typed it there; stored as given, the
// scene path, the recent files and the images' sources would mean nothing from any other folder.
QString absolutePath(const QString& path)
{
    return path.isEmpty() ? path : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

void MainWindow::registerCommands()
{
    // No command runs while a job is queued or running, whoever started it.
    commandLineExecutor->setJobsPending([this] { return isLoading(); });
    connect(commandLineExecutor, &CommandLineExecutor::commandLineFailed, this, [this] {
        qCritical().noquote() << "Exiting with code 1: commands of the command line failed.";
        endCommandLine(1);
    });

    CommandLineExecutor::Command load;
    load.description = QStringLiteral("Loads given files. Additionally, If the files are images, you can provide x and "
                                      "y coordinates for where to place the loaded images.");
    load.parameters = {
        Parameter { QStringList(), QStringLiteral("Paths"), QStringLiteral("Files to load."), false },
        Parameter { 0, QStringLiteral("X"), QStringLiteral("X-coordinate of the center of the loaded images"), true },
        Parameter { 0, QStringLiteral("Y"), QStringLiteral("Y-coordinate of the center of the loaded images"), true },
    };
    load.loaders = { imageLoader, saveFileLoader };
    load.function = [this](const QList<QVariant>& arguments) {
        if (arguments.size() != 3)
            return;
        QStringList paths;
        for (const QString& path : arguments.at(0).toStringList()) {
            // An empty entry would name the current folder and load everything in it.
            if (!path.isEmpty())
                paths << absolutePath(path);
        }
        // Snapped here, where the view's transform lives, and taken over when the job starts: the
        // job's items are placed as they arrive, after anything loaded before it.
        const QPointF placement =
            gridHandler->snapPoint(QPointF(arguments.at(1).toFloat(), arguments.at(2).toFloat()), view->transform());
        auto* job = new LoadJob();
        connect(job, &LoadJob::started, this, [this, placement] { placementPosition = placement; });
        runJob(imageLoader, job, [this, paths, job] { runLoadCommand(paths, job); });
    };
    commandLineExecutor->addCommand(QStringLiteral("load"), load);

    CommandLineExecutor::Command save;
    save.description = QStringLiteral("Saves the current scene.");
    save.parameters = { Parameter { QString(), QStringLiteral("Path"), QStringLiteral("Output file path."), false } };
    // The save renders its thumbnail before the scene file loader writes: the end of the whole
    // save, not a loader's job, lets the next command run.
    save.finishing = [this](const QList<QVariant>& arguments, const CommandLineExecutor::Done& done) {
        if (arguments.size() != 1) {
            done(false);
            return;
        }
        const QString path = absolutePath(arguments.at(0).toString());
        auto ended = std::make_shared<QMetaObject::Connection>();
        *ended = connect(saveLoadHandler, &SaveLoadHandler::saveFinished, this,
                         [ended, done, path](const QString& saved, qint64, bool success) {
                             if (saved != path)
                                 return;
                             disconnect(*ended);
                             done(success);
                         });
        saveLoadHandler->save(path);
    };
    commandLineExecutor->addCommand(QStringLiteral("save"), save);

    CommandLineExecutor::Command exportScene;
    const CommandLineExecutor::Range sizeRange { 1, maximumExportSide };
    exportScene.description = QStringLiteral("Exports the current scene.");
    exportScene.parameters = {
        Parameter { QString(), QStringLiteral("Path"), QStringLiteral("Output file path."), false },
        Parameter { -1, QStringLiteral("Width"),
                    QStringLiteral("Width of the output image (1-20000). If set to -1 it will try to use the width of "
                                   "the scene."),
                    true, sizeRange },
        Parameter { -1, QStringLiteral("Height"),
                    QStringLiteral("Height of the output image (1-20000). If set to -1 it will try to use the height "
                                   "of the scene."),
                    true, sizeRange },
        Parameter { true, QStringLiteral("Canvas background"), QStringLiteral("Include canvas background."), true },
        Parameter { true, QStringLiteral("Image borders"), QStringLiteral("Include image borders."), true },
        Parameter { true, QStringLiteral("Include children"), QStringLiteral("Include child items."), true },
    };
    // The render job, then the job that writes the picture.
    exportScene.loaders = { imageExporter, imageExporter };
    exportScene.function = [this](const QList<QVariant>& arguments) { runExportSceneCommand(arguments); };
    // Of a scene without items only the canvas is left, and it has no size to take.
    exportScene.refusal = [this](const QList<QVariant>&) {
        return scene->graphicsItems().isEmpty() ? QStringLiteral("the scene is empty: there is nothing to export.")
                                                : QString();
    };
    commandLineExecutor->addCommand(QStringLiteral("exportScene"), exportScene);

    CommandLineExecutor::Command exportImages;
    exportImages.description = QStringLiteral("Exports all images in the current scene to individual png files.");
    exportImages.parameters = {
        Parameter { QString(), QStringLiteral("Output directory"),
                    QStringLiteral("The directory must exist for the export to succeed."), false },
        Parameter { true, QStringLiteral("Export cropping"),
                    QStringLiteral("If this is set to false the images will be exported unmodified."), true },
        Parameter { QString(), QStringLiteral("Name override"),
                    QStringLiteral("If this is provided all exported images will be named according to this string. "
                                   "%0 = Original name, %1 = Sequence number, %2 = Sequence number with leading "
                                   "zeroes, and %3 = Scene name. An empty template will result in the original name. "
                                   "The names stay inside the output directory: a template may not contain \"/\" or "
                                   "\"\\\", nor be \".\" or \"..\"."),
                    true },
    };
    exportImages.loaders = { imageExporter };
    exportImages.function = [this](const QList<QVariant>& arguments) { runExportImagesCommand(arguments); };
    // Every file goes into the directory given: a template that names another place is refused.
    exportImages.refusal = [](const QList<QVariant>& arguments) {
        const Error refusal = nameTemplateError(arguments.value(2).toString());
        return refusal.isSet() ? refusal.message() : QString();
    };
    commandLineExecutor->addCommand(QStringLiteral("exportImages"), exportImages);

    CommandLineExecutor::Command exit;
    exit.description = QStringLiteral("Closes the application.");
    // A process ends with a code of one byte: any other would reach the script as another number.
    exit.parameters = { Parameter { 0, QStringLiteral("Exit code"), QString(), true, CommandLineExecutor::Range { 0, 255 } } };
    exit.function = [this](const QList<QVariant>& arguments) {
        if (arguments.size() != 1)
            return;
        int code = arguments.at(0).toInt();
        // A script must be able to tell that something it asked for failed.
        if (code == 0 && commandLineExecutor->hasFailures()) {
            qCritical().noquote() << "Exiting with code 1: commands of the command line failed.";
            code = 1;
        }
        endCommandLine(code);
    };
    commandLineExecutor->addCommand(QStringLiteral("exit"), exit);

    CommandLineExecutor::Command clear;
    clear.description = QStringLiteral("Clears the current scene.");
    clear.function = [this](const QList<QVariant>& arguments) {
        if (!arguments.isEmpty())
            return;
        clearForRestart();
    };
    commandLineExecutor->addCommand(QStringLiteral("clearScene"), clear);
}

void MainWindow::endCommandLine(int code)
{
    // A failed command may leave a job of the command line behind it (a scene file after a
    // missing picture); the scene is cleared only once nothing writes to it any more.
    cancelAndWaitForLoadJobs();
    clearForRestart();
    QCoreApplication::exit(code);
}

void MainWindow::runLoadCommand(const QStringList& paths, LoadJob* job)
{
    LoadSource source;
    for (const QString& path : paths)
        source.urls << QUrl::fromLocalFile(path);
    imageLoader->load(source, job);
}

int MainWindow::exportSceneRenderOptions(const QList<QVariant>& arguments)
{
    ImageExporter::GraphicsItemsRenderOptions options;
    options.setFlag(ImageExporter::Borders, arguments.value(4).toBool());
    options.setFlag(ImageExporter::Background, arguments.value(3).toBool());
    options.setFlag(ImageExporter::Children, arguments.value(5).toBool());
    return options.toInt();
}

void MainWindow::runExportSceneCommand(const QList<QVariant>& arguments)
{
    if (arguments.size() < 6)
        return;
    imageExporter->exportScene(absolutePath(arguments.at(0).toString()), arguments.at(1).toInt(),
                               arguments.at(2).toInt(),
                               ImageExporter::GraphicsItemsRenderOptions(exportSceneRenderOptions(arguments)), {});
}

void MainWindow::runExportImagesCommand(const QList<QVariant>& arguments)
{
    if (arguments.size() < 3)
        return;
    // Replaces what the folder holds under the same names without asking: a script has nobody
    // to answer.
    imageExporter->exportAllImages(absolutePath(arguments.at(0).toString()), arguments.at(1).toBool(),
                                   arguments.at(2).toString(), sceneName, true);
}
