#pragma once

#include <QString>
#include <QUrl>

// The one door through which the program hands links and folders to the desktop. Tests install a
// recording replacement so that no other program is ever started by them.
class LinkLauncher
{
public:
    virtual ~LinkLauncher();

    // Opens the address with the desktop's handler; false when no handler took it.
    virtual bool openUrl(const QUrl& url);
    // Shows the file in the desktop's file manager. Linux file managers have no portable way of
    // selecting a file, so the folder that holds it is opened.
    virtual bool showInFolder(const QString& path);

    static LinkLauncher* instance();
    // Replaces the launcher (not owned); nullptr restores the desktop launcher.
    static void setInstance(LinkLauncher* launcher);
};
