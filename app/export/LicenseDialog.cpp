/*
 * Gathers the embedded files under the name of the folder that directly holds them and adds one
 * tab per folder. The files are only listed here; each LicenseTabContent reads its own.
 */
#include "export/LicenseDialog.h"

#include "export/LicenseTabContent.h"

#include <QDirIterator>
#include <QFileInfo>
#include <map>

LicenseDialog::LicenseDialog(QWidget* parent)
    : CustomizeWindow(parent, TrString("LicenseDialog", "Licenses"))
{
    setSearchVisible(false);
    setObjectName(QStringLiteral("licenseDialog"));

    // Ordered by the folder's name, by character code.
    std::map<QString, QList<QString>> components;
    QDirIterator it(QString::fromLatin1(resourceRoot), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Only the innermost folder's name is the key, so folders of the same name at different
        // depths would share one page.
        components[info.dir().dirName()].append(info.absoluteFilePath());
    }
    for (const auto& [name, files] : components) {
        auto* page = new LicenseTabContent(name, files, this);
        // Component names are names, never translated.
        addTab(page, TrString(QString(), name));
    }
    resize(850, 550);
}

LicenseDialog::~LicenseDialog() = default;

#include "moc_LicenseDialog.cpp"
