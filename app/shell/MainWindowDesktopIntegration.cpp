// The desktop's knowledge of scene files: their file type with this program as the default, and
// the thumbnailer beside the program that draws their previews in file managers.

#include "shell/MainWindow.h"

#include "core/Error.h"
#include "core/ErrorCodes.h"
#include "core/TrString.h"
#include "platform/DesktopIntegration.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/ErrorDialog.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

// Named, not anonymous: the library compiles its sources in batches, whose anonymous namespaces
// are shared.
namespace desktopIntegration {

// Installs and removes the desktop's file association and thumbnailer for scene files, with one
// toggle for each. A stored flag, filled by readDesktopIntegrationState, decides which way a
// toggle goes; the toggle then asks for confirmation, calls DesktopIntegration and shows an error
// dialog on failure. It changes its flag and its button's caption only after success, so a refused
// or failed change leaves both as they were and the next click tries the same direction again.
TrString text(const char* source)
{
    return TrString("MainWindow", source);
}

// The cause becomes the single nested error of the outer one, so the dialog gets both what was
// attempted and why it failed.
void showError(QWidget* parent, Error::Code outer, const Error& cause)
{
    ErrorDialog dialog(parent);
    dialog.showError(Error(outer, QList<Error>{cause}));
}

// The icon that scene files show in file managers.
QByteArray programIcon()
{
    QFile icon(QStringLiteral(":/icons/brimlow.svg"));
    // An icon that cannot be opened yields an empty array, and the installation is still called
    // with it.
    return icon.open(QIODevice::ReadOnly) ? icon.readAll() : QByteArray();
}

} // namespace desktopIntegration

namespace di = desktopIntegration;

QString MainWindow::thumbnailerProgram() const
{
    // A path set in the member wins over the program beside the executable. Whether the file
    // exists is left to toggleThumbnailProvider.
    if (!thumbnailerProgramPath.isEmpty())
        return thumbnailerProgramPath;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/brimlow-thumbnailer");
}

// Has to run before the first toggle: the toggles trust these two flags and do not ask the desktop
// again.
void MainWindow::readDesktopIntegrationState()
{
    DesktopIntegration* desktop = DesktopIntegration::instance();
    associationsInstalled = desktop->isAssociationInstalled();
    thumbnailProviderInstalled = desktop->isThumbnailerInstalled();
}

// The question must contain %0, which receives the translated verb. Only the result 1, the value
// of the confirming button, counts as consent; Cancel carries 0.
bool MainWindow::confirmDesktopChange(QWidget* dialogParent, bool uninstall, const QString& question)
{
    const TrString word = uninstall ? di::text(QT_TRANSLATE_NOOP("MainWindow", "Uninstall"))
                                    : di::text(QT_TRANSLATE_NOOP("MainWindow", "Install"));
    ConfirmDialog dialog(dialogParent, word,
                         {ConfirmButton(word, 1, ConfirmButton::Dangerous),
                          ConfirmButton(di::text(QT_TRANSLATE_NOOP("MainWindow", "Cancel")), 0,
                                        ConfirmButton::Plain)});
    return dialog.runWithText(question.arg(uninstall ? tr("uninstall") : tr("install")), nullptr, 0) == 1;
}

void MainWindow::toggleFileAssociations(QWidget* dialogParent)
{
    // Read once before the modal dialog, so that the question, the action and the new flag all
    // follow the same direction.
    const bool uninstall = associationsInstalled;
    if (!confirmDesktopChange(
            dialogParent, uninstall,
            tr("This will %0 file associations for .brw files in the file manager. Are you sure?")))
        return;

    DesktopIntegration* desktop = DesktopIntegration::instance();
    DesktopIntegration::Failure failure;
    if (uninstall) {
        failure = desktop->uninstallAssociation();
    } else {
        failure = desktop->installAssociation(QCoreApplication::applicationFilePath(), di::programIcon());
    }
    if (failure.isSet()) {
        Error cause(ErrorCodes::assoerr, QList<QVariant>{QString(QLatin1Char('\'') + failure.file + QLatin1Char('\''))});
        // The reason goes one level deeper, below the error that names the file, and is left out
        // when the desktop gave none.
        if (!failure.reason.isEmpty())
            cause.addDetail(Error(ErrorCodes::filerr, QList<QVariant>{failure.reason, failure.file}));
        di::showError(dialogParent, uninstall ? ErrorCodes::assouninsterr : ErrorCodes::assoinsterr, cause);
        return;
    }

    // The caption names the next action, not the state: after an uninstall the flag is false and
    // the button reads "Install". Without a button the flag still changes.
    associationsInstalled = !uninstall;
    if (associationButton)
        associationButton->setText(associationsInstalled ? tr("Uninstall") : tr("Install"));
    ConfirmDialog success(dialogParent, di::text(QT_TRANSLATE_NOOP("MainWindow", "Success")),
                          {ConfirmButton(di::text(QT_TRANSLATE_NOOP("MainWindow", "OK")), 1, ConfirmButton::Plain)});
    // The flag is already flipped here, so a true value means the installation has just happened.
    success.runWithText(tr("Successfully %0 file associations. You might need to restart the file manager for this "
                           "to take effect.")
                            .arg(associationsInstalled ? tr("installed") : tr("uninstalled")),
                        nullptr, 1);
}

void MainWindow::toggleThumbnailProvider(QWidget* dialogParent)
{
    const bool uninstall = thumbnailProviderInstalled;
    if (!confirmDesktopChange(
            dialogParent, uninstall,
            tr("This will %0 the thumbnail provider for .brw files in the file manager. Are you sure?")))
        return;

    const Error::Code outer = uninstall ? ErrorCodes::thumbuninsterr : ErrorCodes::thumbinsterr;
    const QFileInfo program(thumbnailerProgram());
    // False for a directory as well as for a missing path; the error then names the absolute path
    // that was tried.
    if (!program.isFile()) {
        di::showError(dialogParent, outer, Error(ErrorCodes::thumbmisserr, QList<QVariant>{program.absoluteFilePath()}));
        return;
    }
    DesktopIntegration* desktop = DesktopIntegration::instance();
    const DesktopIntegration::Failure failure = uninstall ? desktop->uninstallThumbnailer()
                                                          : desktop->installThumbnailer(program.absoluteFilePath(), di::programIcon());
    if (failure.isSet()) {
        di::showError(dialogParent, outer, Error(ErrorCodes::filerr, QList<QVariant>{failure.reason, failure.file}));
        return;
    }
    thumbnailProviderInstalled = !uninstall;
    if (thumbnailProviderButton)
        thumbnailProviderButton->setText(thumbnailProviderInstalled ? tr("Uninstall") : tr("Install"));
}
