/*
 * Runs the program's file dialogs and turns their results into paths, URLs or a load request. The
 * public dialog methods go through runDialog, which picks the start folder with startFolder, runs
 * the dialog modally and hands it back only when accepted. The last browsed folder is kept in a
 * setting that exists once createSettings has run; before that the dialogs still work but remember
 * nothing.
 */
#include "tools/PlatformHandler.h"

#include "core/Setting.h"
#include "core/TrString.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>

PlatformHandler::PlatformHandler(QWidget* parent)
    : QObject(parent)
    , m_parent(parent)
{
}

PlatformHandler::~PlatformHandler() = default;

void PlatformHandler::createSettings()
{
    m_lastBrowsePath = Setting::create(QStringLiteral("Last Browse Path"), QVariant(), 1, 1,
                                       QStringLiteral("General Settings"));
}

// An existing directory wins over the remembered folder, which is used when directory is empty or
// gone. The home folder is the last resort, for when the start is still empty.
QString PlatformHandler::startFolder(const QString& directory, bool startAboveMissing) const
{
    QString start = directory;
    if (startAboveMissing) {
        // The folder tree under a remembered path may be gone: the nearest folder still there.
        QString folder = QFileInfo(directory).absolutePath();
        // The search begins at the parent: for "/a/b/c" it tries "/a/b", then "/a", then "/". The
        // root is its own parent, which ends the loop through the break.
        while (!QFileInfo(folder).isDir()) {
            const QString parent = QFileInfo(folder).absolutePath();
            if (parent == folder)
                break;
            folder = parent;
        }
        start = folder;
    } else if (directory.isEmpty() || !QFileInfo::exists(directory)) {
        if (m_lastBrowsePath && !m_lastBrowsePath->stringValue().isEmpty())
            start = m_lastBrowsePath->stringValue();
    }
    if (start.isEmpty())
        start = QDir::homePath();
    // A file, or a path that no longer exists, stands for the folder that holds it.
    const QFileInfo info(start);
    // For "/a/pic.png" this gives "/a"; for the folder "/a" it gives "/a" itself.
    return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

QString PlatformHandler::linkPath(const QString& path, const QString& folder)
{
    if (folder.isEmpty())
        return path;
    // With folder "/s", "/s/img/a.png" becomes "img/a.png", while "/t/a.png" would become
    // "../t/a.png" and is returned unchanged. On Windows a path on another drive has no relative
    // form and stays absolute.
    const QString relative = QDir(folder).relativeFilePath(path);
    return relative.contains(QLatin1String("..")) ? path : relative;
}

// The caller owns the dialog and reads the files or URLs from it after it has closed. The Qt
// parent does not conflict with that, since a deleted child removes itself from its parent.
std::unique_ptr<QFileDialog> PlatformHandler::runDialog(int fileMode, const QString& caption, int acceptMode,
                                                        const QList<QString>& nameFilters, const QString& selectFile,
                                                        const QString& directory, bool startAboveMissing)
{
    auto dialog = std::make_unique<QFileDialog>(m_parent, caption);
    // Qt's own dialog everywhere, so that every desktop gets the same remembered folders.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setDirectory(startFolder(directory, startAboveMissing));
    // The folder is stored as soon as the user enters it, so browsing counts even when the dialog
    // is then cancelled.
    connect(dialog.get(), &QFileDialog::directoryEntered, this, [this](const QString& folder) {
        if (m_lastBrowsePath)
            m_lastBrowsePath->setValue(folder);
    });
    dialog->setWindowTitle(caption);
    // A name without a suffix is not preselected: "scene.brw" is, "scene" is not.
    if (!selectFile.isEmpty() && !QFileInfo(selectFile).suffix().isEmpty())
        dialog->selectFile(selectFile);
    dialog->setFileMode(QFileDialog::FileMode(fileMode));
    dialog->setNameFilters(nameFilters);
    dialog->setAcceptMode(QFileDialog::AcceptMode(acceptMode));
    if (dialog->exec() != QDialog::Accepted)
        return nullptr;
    // Reached only on acceptance, so a cancelled dialog leaves the previous filter in place.
    m_lastNameFilter = dialog->selectedNameFilter();
    return dialog;
}

QList<QString> PlatformHandler::showFileDialog(int fileMode, const QString& caption, int acceptMode,
                                               const QList<QString>& nameFilters, const QString& selectFile,
                                               const QString& directory, bool startAboveMissing)
{
    const auto dialog = runDialog(fileMode, caption, acceptMode, nameFilters, selectFile, directory, startAboveMissing);
    return dialog ? dialog->selectedFiles() : QList<QString>();
}

QList<QUrl> PlatformHandler::showUrlDialog(int fileMode, const QString& caption, int acceptMode,
                                           const QList<QString>& nameFilters, const QString& selectFile,
                                           const QString& directory, bool startAboveMissing)
{
    const auto dialog = runDialog(fileMode, caption, acceptMode, nameFilters, selectFile, directory, startAboveMissing);
    return dialog ? dialog->selectedUrls() : QList<QUrl>();
}

void PlatformHandler::openSceneDialog()
{
    const QString filter = Tr("PlatformHandler", "Brimlow scene").translate() + QStringLiteral(" (*.brw)");
    const QList<QString> files = showFileDialog(QFileDialog::ExistingFile, Tr("PlatformHandler", "Open scene").translate(),
                                                QFileDialog::AcceptOpen, { filter }, QString(), QString(), false);
    // An empty list means the user cancelled, and then nothing is emitted. ExistingFile mode
    // allows a single choice, so the first entry is the whole result.
    if (!files.isEmpty())
        Q_EMIT loadRequested(files.first());
}

QList<QUrl> PlatformHandler::openImagesDialog()
{
    // The empty directory makes startFolder use the remembered folder; no name filter is set.
    return showUrlDialog(QFileDialog::ExistingFiles, Tr("PlatformHandler", "Open images").translate(),
                         QFileDialog::AcceptOpen, {}, QString(), QString(), false);
}

const QMimeData* PlatformHandler::clipboardMimeData() const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard owns the returned data, which may become invalid when its contents change, so
    // callers must not keep or delete it.
    return clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
}

bool PlatformHandler::acceptAnyFile(const QString& path)
{
    Q_UNUSED(path);
    return true;
}

#include "moc_PlatformHandler.cpp"
