#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QMimeData;
class QWindow;

// Small, stateless calls into the operating system for the shell and the updater. Failures come
// back in the result (an empty value or a text), never as an exception or a log line; the callers
// turn them into errors of their own.
namespace PlatformHelpers {

// The outcome of a call that only succeeds or fails: on failure, the system's text of the cause.
struct Status
{
    bool ok = true;
    QString text;
};

// The system's text for an error number (errno), as the C library gives it.
QString windowsErrorText(int code);

// The ICC profile of the monitor that shows the window, from the X root window's _ICC_PROFILE
// property (_ICC_PROFILE_n for the n-th further monitor); empty without X11 or without a profile.
QByteArray monitorColorProfile(QWindow* window);

// How many running processes have the executable file name, ignoring case.
int countProcessesNamed(const QString& executableName);

// Whether the path needs the platform's special treatment before it is written to; never here.
bool platformPathCheck(const QString& path);

// Resets a path's access rights to those it inherits. Linux files carry no inherited access
// lists, so there is nothing to do: always empty (success).
QString setPathAccessControl(const QString& path, bool unused);

// Starts a program detached from this process with this user's rights. The arguments reach it
// one by one, exactly as given.
Status launchUnelevated(const QString& executable, const QStringList& arguments, const QString& workingFolder);

// Keeps the clipboard image of the program available after it ends. The clipboard of the
// desktop session here serves data only while its owner runs, so there is nothing to hand over.
void handOverClipboardImage(QMimeData* data);

} // namespace PlatformHelpers
