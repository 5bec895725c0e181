/*
 * Passes links and folders to QDesktopServices through a launcher that can be swapped at run time.
 * Callers go through instance(), which falls back to one shared default, built on first use, while
 * the atomic pointer is null.
 */
#include "platform/LinkLauncher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <atomic>

namespace {

std::atomic<LinkLauncher*> installedLauncher{nullptr};

LinkLauncher& desktopLauncher()
{
    static LinkLauncher launcher;
    return launcher;
}

} // namespace

LinkLauncher::~LinkLauncher() = default;

bool LinkLauncher::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool LinkLauncher::showInFolder(const QString& path)
{
    // The path may also arrive as a file URL when it came from a link text.
    const QUrl asUrl = QUrl::fromUserInput(path, QString(), QUrl::AssumeLocalFile);
    const QString localPath = asUrl.isLocalFile() ? asUrl.toLocalFile() : path;
    const QFileInfo info(localPath);
    // A folder is opened itself; for /a/b.txt, or a path that does not exist, it is the parent,
    // /a.
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

LinkLauncher* LinkLauncher::instance()
{
    LinkLauncher* launcher = installedLauncher.load();
    return launcher ? launcher : &desktopLauncher();
}

void LinkLauncher::setInstance(LinkLauncher* launcher)
{
    // Only the pointer is kept, so the launcher must stay alive until another or nullptr is set.
    installedLauncher.store(launcher);
}
