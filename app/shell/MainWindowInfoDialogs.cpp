// The about, help and licence dialogs and the program's own links inside them.

#include "shell/MainWindow.h"

#include "export/AboutDialog.h"
#include "export/HelpDialog.h"
#include "export/LicenseDialog.h"
#include "settingsui/CustomizeWindow.h"
#include "settingsui/KeyBinder.h"
#include "settingsui/MainFrame.h"

#include <QUrl>

// Shows and hides the about and help dialogs and follows the program's own links inside them. Both
// dialogs are made on first use and kept, and their linkClicked signal leads to openInfoLink,
// which chooses a settings page, the licences or the about dialog by the link's path.
void MainWindow::toggleAboutDialog()
{
    if (!aboutDialog) {
        auto* dialog = new AboutDialog(this);
        connect(dialog, &HtmlDisplayDialog::linkClicked, this, &MainWindow::openInfoLink);
        aboutDialog = dialog;
    }
    // A dialog just made is not visible yet, so the first call shows it.
    aboutDialog->setVisible(!aboutDialog->isVisible());
}

void MainWindow::toggleHelpDialog()
{
    if (!helpDialog) {
        auto* dialog = new HelpDialog(this);
        connect(dialog, &HtmlDisplayDialog::linkClicked, this, &MainWindow::openInfoLink);
        helpDialog = dialog;
    }
    helpDialog->setVisible(!helpDialog->isVisible());
}

void MainWindow::openInfoLink(const QUrl& url)
{
    // Only the decoded path is compared, and an unknown one does nothing.
    const QString path = url.path(QUrl::FullyDecoded);
    CustomizeWindow* settings = frame->settingsWindow();
    if (path == QLatin1String(":/keybinder")) {
        // Without the settings window or the key binder the link is ignored.
        if (settings && keyBinder) {
            settings->setCurrentWidget(keyBinder);
            settings->show();
        }
    } else if (path == QLatin1String(":/settings")) {
        if (settings) {
            settings->setCurrentIndex(0);
            settings->show();
        }
    } else if (path == QLatin1String(":/licenses")) {
        if (!licenseDialog)
            licenseDialog = new LicenseDialog(this);
        licenseDialog->show();
    } else if (path == QLatin1String(":/about")) {
        toggleAboutDialog();
    }
}
