#pragma once

#include <QDir>
#include <QSettings>
#include <QString>
#include <QVariant>

// The INI file behind the settings. Keys keep their spaces in the program and are written with
// "_" in their place, so the file stays easy to read and edit by hand.
class Settings : public QSettings
{
public:
    // The program's own settings file (see settingsApplicationName for its name).
    Settings();
    // Another INI file, for export and import: the path as given, with ".ini" appended when the
    // name does not already end in it.
    explicit Settings(const QString& path);

    void setValue(const QString& key, const QVariant& value);
    QVariant value(const QString& key, const QVariant& defaultValue = QVariant()) const;
    void remove(const QString& key);

    // While set, values are no longer written; removals still are.
    void setWriteDisabled(bool disabled);
    bool writeDisabled() const;

    // The organisation name of the default file. Without an override, copies a settings file
    // that an older release kept directly in the roaming folder into the per-application folder.
    static QString maybeMigrateSettingsFile();

    // The file that Settings(path) opens for the given path.
    static QString iniFilePath(const QString& path);

    // The settings name that replaces the application name; empty for none.
    static void setOverrideName(const QString& name);
    static QString overrideName();
    // The folder that replaces the user's configuration folder; empty for none. Set beside
    // QSettings' own path, which it mirrors.
    static void setOverrideFolder(const QString& folder);
    // The program's own settings file, found without opening it.
    static QString defaultFilePath();
    // Whether the name holds something other than a regular file: a folder, pipe, socket or
    // device, also behind a link. Settings never read such a name (a pipe would hold the reader
    // for ever) nor write in its place.
    static bool isNotFile(const QString& path);

private:
    static QString storedKey(const QString& key);

    bool m_writeDisabled = false;
};

// The settings name: the override set from the command line, else the application name.
QString settingsApplicationName();

// The folder of the executable, where a portable settings file is looked for.
QDir applicationDir();

// The full path of the running executable, for starting another instance of the program.
QString applicationExecutablePath();
