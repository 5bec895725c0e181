/*
 * Opens the program's INI file or one at a given path, and works out where the program's own file
 * lies. The default constructor takes its organisation name from the migration step, which first
 * copies a settings file from the old place if needed. Reads, writes and removals pass through one
 * key translation. The override name and folder are shared by the whole process, so they must be
 * set before the first default file is opened.
 */
#include "core/Settings.h"

#include "platform/KnownFolders.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>

namespace {

// Created on first use, so the override can be set at any point of the start-up without depending
// on the order of static objects.
QString& overrideNameStorage()
{
    static QString name;
    return name;
}

QString& overrideFolderStorage()
{
    static QString folder;
    return folder;
}

} // namespace

// The base class opens the file, so the migration runs while its arguments are evaluated. An
// override "work" becomes the organisation with no application, giving "work.ini" directly in the
// folder.
Settings::Settings()
    : QSettings(QSettings::IniFormat, QSettings::UserScope, maybeMigrateSettingsFile(),
                overrideNameStorage().isEmpty() ? QCoreApplication::applicationName() : QString())
{
    // With fallbacks, a key missing here would be looked up in the organisation's file too, which
    // is the old file that the migration leaves in place.
    setFallbacksEnabled(false);
}

Settings::Settings(const QString& path)
    : QSettings(iniFilePath(path), QSettings::IniFormat)
{
    setFallbacksEnabled(false);
}

QString Settings::iniFilePath(const QString& path)
{
    // The user chose this name; only a missing suffix is added, nothing of the name is dropped.
    QString file = QFileInfo(path).absoluteFilePath();
    // "backup.old" becomes "backup.old.ini", while "Backup.INI" stays as it is.
    if (!file.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
        file += QLatin1String(".ini");
    return file;
}

QString Settings::storedKey(const QString& key)
{
    // "Auto Save" and "Auto_Save" name the same entry.
    QString stored = key;
    stored.replace(QLatin1Char(' '), QLatin1Char('_'));
    return stored;
}

// QSettings::setValue is not virtual: a call through a QSettings pointer skips both the key
// translation and the write lock.
void Settings::setValue(const QString& key, const QVariant& value)
{
    if (m_writeDisabled)
        return;
    QSettings::setValue(storedKey(key), value);
}

QVariant Settings::value(const QString& key, const QVariant& defaultValue) const
{
    return QSettings::value(storedKey(key), defaultValue);
}

void Settings::remove(const QString& key)
{
    QSettings::remove(storedKey(key));
}

void Settings::setWriteDisabled(bool disabled)
{
    m_writeDisabled = disabled;
}

bool Settings::writeDisabled() const
{
    return m_writeDisabled;
}

void Settings::setOverrideName(const QString& name)
{
    overrideNameStorage() = name;
}

QString Settings::overrideName()
{
    return overrideNameStorage();
}

void Settings::setOverrideFolder(const QString& folder)
{
    overrideFolderStorage() = folder;
}

QString Settings::defaultFilePath()
{
    // QSettings' user-scope INI file: "<folder>/<organisation>/<application>.ini", or
    // "<folder>/<organisation>.ini" without an application name (see the default constructor).
    const QString folder =
        overrideFolderStorage().isEmpty() ? KnownFolders::roamingAppData() : overrideFolderStorage();
    const QString appName = QCoreApplication::applicationName();
    if (!overrideNameStorage().isEmpty())
        return folder + QLatin1Char('/') + overrideNameStorage() + QLatin1String(".ini");
    return folder + QLatin1Char('/') + appName + QLatin1Char('/') + appName + QLatin1String(".ini");
}

bool Settings::isNotFile(const QString& path)
{
    const QFileInfo info(path);
    // A name that does not exist gives false, so a new file may be created there; a link is judged
    // by its target.
    return info.exists() && !info.isFile();
}

QString Settings::maybeMigrateSettingsFile()
{
    if (!overrideNameStorage().isEmpty())
        return overrideNameStorage();

    const QString appName = QCoreApplication::applicationName();
    const QString folder = KnownFolders::roamingAppData();
    const QFileInfo newFile(folder + QLatin1Char('/') + appName + QLatin1Char('/') + appName + QLatin1String(".ini"));
    const QFileInfo oldFile(folder + QLatin1Char('/') + appName + QLatin1String(".ini"));

    // An existing new file is never replaced, so the copy is not repeated at later starts.
    if (!folder.isEmpty() && !newFile.exists() && oldFile.exists()) {
        const QString oldPath = oldFile.absoluteFilePath();
        const QString newFolder = newFile.absolutePath();
        (qInfo().nospace().noquote() << "Migrating old settings file at " << oldPath << " to ").quote() << newFolder;
        // A failure here does not end the migration: the copy is still tried and logs its own
        // error, and the name returned stays the same.
        if (!QDir().mkpath(newFolder)) {
            qDebug().nospace().noquote() << Q_FUNC_INFO << ": ";
            qWarning().nospace().noquote() << "Failed creating folder for settings file at " << newFolder;
        }
        QFile source(oldPath);
        if (!source.copy(newFile.absoluteFilePath())) {
            qDebug().nospace().noquote() << Q_FUNC_INFO << ": ";
            qWarning().nospace().noquote() << QStringLiteral("Failed migrating settings file from %1 to %2: %3")
                                                  .arg(oldPath, newFolder, source.errorString());
        }
    }
    // The same name serves as organisation and application, which gives "App/App.ini" for a
    // program called App.
    return appName;
}

QString settingsApplicationName()
{
    const QString name = Settings::overrideName();
    return name.isEmpty() ? QCoreApplication::applicationName() : name;
}

QDir applicationDir()
{
    return QDir(QCoreApplication::applicationDirPath());
}

QString applicationExecutablePath()
{
    return QCoreApplication::applicationFilePath();
}
