/*
 * Answers small system questions through X11, /proc, the C library and QProcess. The colour
 * profile lookup picks a property name from the window's screen and reads it from the X root
 * window over Qt's own connection. The process count resolves an executable name for each numeric
 * /proc entry and compares it. Whatever cannot be read yields an empty value or is left out of the
 * count, so callers cannot tell an absent profile from a failed read.
 */
#include "platform/PlatformHelpers.h"
#include "platform/FreeDeleter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QWindow>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace PlatformHelpers {

namespace {

// A profile larger than this is no profile but a broken property.
constexpr quint32 maxProfileBytes = 64 * 1024 * 1024;

QByteArray readRootProperty(xcb_connection_t* connection, xcb_window_t root, const QByteArray& name)
{
    // The 1 asks only for an existing atom: a name that no client has registered gives
    // XCB_ATOM_NONE instead of being created on the server.
    std::unique_ptr<xcb_intern_atom_reply_t, FreeDeleter> atom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, quint16(name.size()), name.constData()), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return QByteArray();
    // The length is counted in 4-byte units, so 64 MiB is asked for as 16777216. The 0 after the
    // connection keeps the property in place after reading.
    std::unique_ptr<xcb_get_property_reply_t, FreeDeleter> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, root, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0,
                                                maxProfileBytes / 4),
                               nullptr));
    // A missing property comes back as a reply with format 0, so this catches it along with data
    // that is not made of bytes.
    if (!reply || reply->format != 8)
        return QByteArray();
    const int length = xcb_get_property_value_length(reply.get());
    if (length <= 0)
        return QByteArray();
    // Copies the bytes, since the reply's memory is released on return.
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
}

// The executable's file name of a process, from the link to its file, else from its first
// argument; empty when the process is gone or hidden.
QString processExecutableName(const QString& procEntry)
{
    // The link of another user's process is often unreadable, which leaves the target empty and
    // leads to the command line below. Kernel threads have an empty command line and so end up
    // with an empty name.
    QString target = QFile::symLinkTarget(procEntry + QStringLiteral("/exe"));
    if (!target.isEmpty()) {
        // A running program whose file was replaced (an update) still counts under its name.
        const QLatin1String deleted(" (deleted)");
        // For example, "/opt/app/tool (deleted)" loses its last 10 characters and gives "tool".
        if (target.endsWith(deleted))
            target.chop(deleted.size());
        return QFileInfo(target).fileName();
    }
    QFile cmdline(procEntry + QStringLiteral("/cmdline"));
    if (!cmdline.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray first = cmdline.read(4096).split('\0').value(0);
    return QFileInfo(QString::fromLocal8Bit(first)).fileName();
}

} // namespace

QString windowsErrorText(int code)
{
    char buffer[512];
    buffer[0] = '\0';
    // The GNU variant may return a static text instead of filling the buffer.
    const char* text = strerror_r(code, buffer, sizeof buffer);
    return QString::fromLocal8Bit(text ? text : buffer);
}

QByteArray monitorColorProfile(QWindow* window)
{
    if (!window || !window->screen())
        return QByteArray();
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // The connection belongs to Qt and must not be closed here.
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return QByteArray();
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_screen_iterator_t roots = xcb_setup_roots_iterator(setup);
    if (!roots.rem)
        return QByteArray();
    const qsizetype index = QGuiApplication::screens().indexOf(window->screen());
    QByteArray name("_ICC_PROFILE");
    // The first screen uses the bare name and the second, index 1, uses _ICC_PROFILE_1. This
    // relies on Qt listing the screens in the order the profiles were numbered.
    if (index > 0)
        name += '_' + QByteArray::number(index);
    return readRootProperty(connection, roots.data->root, name);
}

int countProcessesNamed(const QString& executableName)
{
    // Without this, an empty name would match every process whose own name could not be read.
    if (executableName.isEmpty())
        return 0;
    const QDir proc(QStringLiteral("/proc"));
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    int count = 0;
    for (const QString& entry : entries) {
        bool numeric = false;
        entry.toLongLong(&numeric);
        if (!numeric)
            continue;
        // The calling process is listed in /proc as well, so it counts itself when its name
        // matches.
        if (processExecutableName(proc.filePath(entry)).compare(executableName, Qt::CaseInsensitive) == 0)
            ++count;
    }
    return count;
}

bool platformPathCheck(const QString&)
{
    return false;
}

QString setPathAccessControl(const QString&, bool)
{
    return QString();
}

Status launchUnelevated(const QString& executable, const QStringList& arguments, const QString& workingFolder)
{
    QProcess process;
    process.setProgram(executable);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    // A detached program outlives the local QProcess, and success means only that it was started,
    // not how it ended.
    if (process.startDetached())
        return Status();
    return Status { false, process.errorString() };
}

void handOverClipboardImage(QMimeData*)
{
}

} // namespace PlatformHelpers
