/*
 * Installs and removes a scene file type and the two registrations that rest on it, an opener and
 * a thumbnailer, as files under two base folders. What is installed is read from those files
 * alone; the object holds just folder overrides and the updater program. Installing writes the
 * shared type first; uninstalling deletes the registration's own file first and drops the type if
 * the other registration's file is gone. mimeapps.list is read into lines, edited by static
 * functions that touch no disk, and written back. Steps stop at the first Failure, which goes up
 * to the caller.
 */
#include "platform/XdgDesktopIntegration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

namespace {

const QString defaultApplications = QStringLiteral("[Default Applications]");
// The MIME database refresh reads every package of the folder; a stuck one must not hang the
// window for ever.
constexpr int mimeUpdateTimeoutMs = 60000;

QString baseFolder(const char* variable, const QString& underHome)
{
    // The base-directory rules ignore a relative value.
    const QString value = qEnvironmentVariable(variable);
    // cleanPath drops a trailing slash, so "/data/" becomes "/data" and the paths appended later,
    // which begin with a slash, do not get two.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::homePath() + underHome;
}

DesktopIntegration::Failure writeFile(const QString& path, const QByteArray& bytes)
{
    // A failure to make the folder shows as the file's own failure to open.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // QSaveFile writes to a temporary file that replaces the target in commit(). Leaving after a
    // failed or short write discards it, and the old file stays.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return {path, file.errorString()};
    return {};
}

DesktopIntegration::Failure removeFile(const QString& path)
{
    const QFileInfo info(path);
    // exists() follows links and is false for a dangling one, so isSymLink() is needed to remove
    // that too. A file that is already gone counts as success, which lets an uninstall be
    // repeated.
    if (!info.exists() && !info.isSymLink())
        return {};
    QFile file(path);
    if (!file.remove())
        return {path, file.errorString()};
    return {};
}

// The file's lines; none when it does not exist yet.
DesktopIntegration::Failure readLines(const QString& path, QStringList& lines)
{
    lines.clear();
    if (!QFileInfo::exists(path))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {path, file.errorString()};
    const QString text = QString::fromUtf8(file.readAll());
    // "a\nb\n" splits into "a", "b" and an empty string, and an empty file into one empty string;
    // the empty last element is dropped in both cases.
    lines = text.split(QLatin1Char('\n'));
    // The final line break ends the last line and starts none.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return {};
}

QByteArray joinLines(const QStringList& lines)
{
    // Reverses readLines: each line, the last included, ends in a line break, and no lines give an
    // empty file rather than a single blank line.
    return lines.isEmpty() ? QByteArray() : (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

QString keyOf(const QString& line)
{
    // "a/b = c;" gives "a/b". A line without '=' gives an empty key, which matches no type, so
    // headers and blank lines pass through the edits.
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals < 0 ? QString() : line.left(equals).trimmed();
}

// The first and one-past-last line of the section's body; first is -1 when there is none.
std::pair<qsizetype, qsizetype> sectionBody(const QStringList& lines, const QString& header)
{
    // With the header at index 0, two keys and the next header at index 3, the result is {1, 3}. A
    // header on the last line gives an empty body, where first equals end. Only the first section
    // with this name is looked at.
    qsizetype first = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed() == header) {
            first = i + 1;
            break;
        }
    }
    if (first < 0)
        return {-1, -1};
    qsizetype end = first;
    while (end < lines.size() && !lines[end].trimmed().startsWith(QLatin1Char('[')))
        ++end;
    return {first, end};
}

} // namespace

XdgDesktopIntegration::XdgDesktopIntegration(const QString& dataHome, const QString& configHome)
    : fixedDataHome(dataHome)
    , fixedConfigHome(configHome)
{
}

QString XdgDesktopIntegration::dataHome() const
{
    return fixedDataHome.isEmpty() ? baseFolder("XDG_DATA_HOME", QStringLiteral("/.local/share")) : fixedDataHome;
}

QString XdgDesktopIntegration::configHome() const
{
    return fixedConfigHome.isEmpty() ? baseFolder("XDG_CONFIG_HOME", QStringLiteral("/.config")) : fixedConfigHome;
}

QString XdgDesktopIntegration::packagePath() const
{
    return dataHome() + QStringLiteral("/mime/packages/brimlow-scene.xml");
}

QString XdgDesktopIntegration::iconPath() const
{
    // The file's base name must be iconName, since the MIME package and the desktop entry refer to
    // the icon by that name and not by its path.
    return dataHome() + QStringLiteral("/icons/hicolor/scalable/apps/") + QLatin1String(iconName)
        + QStringLiteral(".svg");
}

QString XdgDesktopIntegration::entryPath() const
{
    return dataHome() + QStringLiteral("/applications/") + QLatin1String(entryName);
}

QString XdgDesktopIntegration::mimeAppsPath() const
{
    return configHome() + QStringLiteral("/mimeapps.list");
}

QString XdgDesktopIntegration::thumbnailerPath() const
{
    return dataHome() + QStringLiteral("/thumbnailers/brimlow.thumbnailer");
}

QString XdgDesktopIntegration::execArgument(const QString& argument)
{
    // The path /opt/a b/50%$x becomes "/opt/a b/50%%\$x" with the quotes included. This is only
    // the quoting layer: the result still has to go through escapeValue, which doubles the
    // backslash. Field codes such as %f must be added after this call, or their percent sign would
    // be doubled into a literal one.
    QString quoted;
    quoted.reserve(argument.size() + 8);
    quoted += QLatin1Char('"');
    for (const QChar c : argument) {
        // Field codes are expanded inside quotes too.
        if (c == QLatin1Char('%')) {
            quoted += QStringLiteral("%%");
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    return quoted;
}

QString XdgDesktopIntegration::escapeValue(const QString& value)
{
    QString escaped;
    escaped.reserve(value.size() + 8);
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            escaped += QStringLiteral("\\\\");
            break;
        case '\n':
            escaped += QStringLiteral("\\n");
            break;
        case '\t':
            escaped += QStringLiteral("\\t");
            break;
        case '\r':
            escaped += QStringLiteral("\\r");
            break;
        default:
            escaped += c;
        }
    }
    // A leading blank would be taken for the blanks around the '='.
    if (escaped.startsWith(QLatin1Char(' ')))
        escaped.replace(0, 1, QStringLiteral("\\s"));
    return escaped;
}

QStringList XdgDesktopIntegration::withDefault(const QStringList& lines, const QString& type, const QString& entry)
{
    QStringList result = lines;
    const QString line = type + QLatin1Char('=') + entry + QLatin1Char(';');
    // first and end index into result, so each removal below has to lower end as well.
    auto [first, end] = sectionBody(result, defaultApplications);
    if (first < 0) {
        // A new section is set off by one blank line, unless the file is empty or already ends in
        // one.
        if (!result.isEmpty() && !result.last().trimmed().isEmpty())
            result.append(QString());
        result << defaultApplications << line;
        return result;
    }
    bool placed = false;
    for (qsizetype i = first; i < end;) {
        if (keyOf(result[i]) != type) {
            ++i;
            continue;
        }
        // The first line with this key is overwritten whatever it named before, so other programs
        // listed there as defaults are dropped.
        if (!placed) {
            result[i] = line;
            placed = true;
            ++i;
        } else {
            // A repeated key would leave the desktop to choose between them.
            result.removeAt(i);
            --end;
        }
    }
    if (!placed) {
        // Steps back over the blank lines that separate this section from the next. With the
        // header at 0, a key at 1, a blank at 2 and another header at 3, at goes from 3 to 2 and
        // the new line follows the key.
        qsizetype at = end;
        while (at > first && result[at - 1].trimmed().isEmpty())
            --at;
        result.insert(at, line);
    }
    return result;
}

QStringList XdgDesktopIntegration::withoutDefault(const QStringList& lines, const QString& type, const QString& entry)
{
    QStringList result = lines;
    auto [first, end] = sectionBody(result, defaultApplications);
    // Without the section first is -1, and the test of i keeps the loop from running.
    for (qsizetype i = first; i >= 0 && i < end;) {
        if (keyOf(result[i]) != type) {
            ++i;
            continue;
        }
        // Taking b.desktop out of "a.desktop; b.desktop;c.desktop" leaves "a.desktop;c.desktop;":
        // the parts are trimmed, empty ones are skipped and a closing semicolon is written.
        const QString value = result[i].mid(result[i].indexOf(QLatin1Char('=')) + 1);
        QStringList entries;
        for (const QString& part : value.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (part.trimmed() != entry)
                entries << part.trimmed();
        if (entries.isEmpty()) {
            // The next line moves into index i, so i stays and end shrinks.
            result.removeAt(i);
            --end;
            continue;
        }
        result[i] = type + QLatin1Char('=') + entries.join(QLatin1Char(';')) + QLatin1Char(';');
        ++i;
    }
    return result;
}

bool XdgDesktopIntegration::isAssociationInstalled()
{
    if (!QFileInfo(entryPath()).isFile())
        return false;
    // The refreshed database, not our package: the type counts once the desktop can see it.
    QFile globs(dataHome() + QStringLiteral("/mime/globs2"));
    if (!globs.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QString type = QLatin1String(mimeType);
    while (!globs.atEnd()) {
        const QString line = QString::fromUtf8(globs.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('#')))
            continue;
        // A line such as "50:application/x-brimlow-scene:*.brw" holds weight, type and pattern.
        // Further fields may follow, so three is a minimum.
        const QStringList fields = line.split(QLatin1Char(':'));
        if (fields.size() >= 3 && fields[1] == type && fields[2] == QLatin1String("*.brw"))
            return true;
    }
    return false;
}

DesktopIntegration::Failure XdgDesktopIntegration::refreshMimeDatabase() const
{
    const QString folder = dataHome() + QStringLiteral("/mime");
    QProcess process;
    // Error output joins standard output, so readAll() below returns what the updater complained
    // about.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(mimeUpdater, {folder});
    // Fails when the program cannot be launched, for example because it is not installed.
    if (!process.waitForStarted())
        return {folder, process.errorString()};
    if (!process.waitForFinished(mimeUpdateTimeoutMs)) {
        process.kill();
        // Waits for the killed process to end before the QProcess object is destroyed.
        process.waitForFinished();
        return {folder, QStringLiteral("%0 did not finish.").arg(mimeUpdater)};
    }
    // The exit code has a meaning only after a normal exit, so a crash is tested for separately.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
        if (!output.isEmpty())
            return {folder, output};
        return {folder, QStringLiteral("%0 returned exit code %1.").arg(mimeUpdater, QString::number(process.exitCode()))};
    }
    return {};
}

DesktopIntegration::Failure XdgDesktopIntegration::installFileType(const QByteArray& iconSvg)
{
    const QString type = QLatin1String(mimeType);
    // Without icon data an icon that is already there is left alone, and the type is still
    // declared.
    if (!iconSvg.isEmpty()) {
        if (Failure failure = writeFile(iconPath(), iconSvg); failure.isSet())
            return failure;
    }
    const QString package = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"%0\">\n"
        "    <comment>Brimlow Save File</comment>\n"
        "    <icon name=\"%1\"/>\n"
        "    <glob pattern=\"*.brw\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n").arg(type, QLatin1String(iconName));
    if (Failure failure = writeFile(packagePath(), package.toUtf8()); failure.isSet())
        return failure;
    // Must come after the package is written, since the updater builds the database from the
    // packages in the folder.
    return refreshMimeDatabase();
}

DesktopIntegration::Failure XdgDesktopIntegration::uninstallFileTypeUnlessNeeded(bool neededByOther)
{
    if (neededByOther)
        return {};
    // Has to be read before the removal, after which it would be false. Where no package was
    // present the refresh is skipped, so uninstalling something never installed does not need the
    // updater.
    const bool declared = QFileInfo::exists(packagePath());
    if (Failure failure = removeFile(packagePath()); failure.isSet())
        return failure;
    if (Failure failure = removeFile(iconPath()); failure.isSet())
        return failure;
    // The refreshed database keeps the glob until it is refreshed without the package.
    return declared ? refreshMimeDatabase() : Failure();
}

DesktopIntegration::Failure XdgDesktopIntegration::installAssociation(const QString& programPath,
                                                                      const QByteArray& iconSvg)
{
    const QString type = QLatin1String(mimeType);
    if (Failure failure = installFileType(iconSvg); failure.isSet())
        return failure;

    // The entry's name is what file managers offer as "Open With Brimlow".
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Brimlow\n"
                                         "Comment=Open with Brimlow\n"
                                         "Icon=%0\n"
                                         "Exec=%1\n"
                                         "MimeType=%2;\n"
                                         "NoDisplay=true\n"
                                         "Terminal=false\n")
                              .arg(QLatin1String(iconName), escapeValue(execArgument(programPath) + QStringLiteral(" %f")),
                                   type);
    // The entry is written before mimeapps.list, so the default does not name an entry that could
    // not be created.
    if (Failure failure = writeFile(entryPath(), entry.toUtf8()); failure.isSet())
        return failure;

    QStringList lines;
    if (Failure failure = readLines(mimeAppsPath(), lines); failure.isSet())
        return failure;
    // When mimeapps.list does not exist, lines is empty and this creates it with just the section
    // and our default.
    return writeFile(mimeAppsPath(), joinLines(withDefault(lines, type, QLatin1String(entryName))));
}

DesktopIntegration::Failure XdgDesktopIntegration::uninstallAssociation()
{
    if (Failure failure = removeFile(entryPath()); failure.isSet())
        return failure;
    QStringList lines;
    if (Failure failure = readLines(mimeAppsPath(), lines); failure.isSet())
        return failure;
    const QStringList kept = withoutDefault(lines, QLatin1String(mimeType), QLatin1String(entryName));
    // Nothing of ours in it: the file stays untouched, also where it cannot be written.
    if (kept != lines) {
        if (Failure failure = writeFile(mimeAppsPath(), joinLines(kept)); failure.isSet())
            return failure;
    }
    // By now the entry is gone, so the thumbnailer is the only other user of the type left to ask
    // about.
    return uninstallFileTypeUnlessNeeded(isThumbnailerInstalled());
}

bool XdgDesktopIntegration::isThumbnailerInstalled()
{
    return QFileInfo(thumbnailerPath()).isFile();
}

DesktopIntegration::Failure XdgDesktopIntegration::installThumbnailer(const QString& programPath,
                                                                      const QByteArray& iconSvg)
{
    // Thumbnailers are chosen by file type: without the type nothing calls it.
    if (Failure failure = installFileType(iconSvg); failure.isSet())
        return failure;
    // One arg call fills the three places in a single pass, so a "%1" inside the program path is
    // not taken for a placeholder, and %i, %o and %s (input, output and size) survive. TryExec
    // names a bare file and not a command line, so its path is escaped but not quoted.
    const QString entry = QStringLiteral("[Thumbnailer Entry]\n"
                                         "TryExec=%0\n"
                                         "Exec=%1\n"
                                         "MimeType=%2;\n")
                              .arg(escapeValue(programPath),
                                   escapeValue(execArgument(programPath) + QStringLiteral(" %i %o %s")),
                                   QLatin1String(mimeType));
    return writeFile(thumbnailerPath(), entry.toUtf8());
}

DesktopIntegration::Failure XdgDesktopIntegration::uninstallThumbnailer()
{
    if (Failure failure = removeFile(thumbnailerPath()); failure.isSet())
        return failure;
    // Looks at the entry file alone and not at isAssociationInstalled(), which also wants the type
    // in the refreshed database. An opener whose type is not listed there therefore still keeps
    // the type's files.
    return uninstallFileTypeUnlessNeeded(QFileInfo(entryPath()).isFile());
}
