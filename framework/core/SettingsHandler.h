#pragma once

#include "core/Result.h"
#include "core/SettingsMigrator.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class Setting;
class SettingsStoreInterface;

// A group prefix and a storage kind of settings to restore to their defaults together.
using ResetGroup = QPair<QString, int>;

// The registry of every Setting of the process. Keeps all objects of a key at one value, writes
// changes to the settings file and migrates what older releases wrote.
class SettingsHandler : public QObject
{
public:
    explicit SettingsHandler(const QString& appVersion);
    ~SettingsHandler() override;

    // Makes the settings file the given path (".ini" appended unless the name ends in it exactly)
    // in the path's folder. Must run before the handler is created.
    static void setSettingsFilePath(const QString& path);

    // Ends the loading phase: pending migrations run and the file's version is raised.
    void finishLoading();
    // While an allower is registered, settings of kinds 1 and 2 may be added after loading.
    void allowNewSettings(QObject* allower, bool allow);

    void addSetting(Setting* setting);
    void removeSetting(Setting* setting);
    // An owner whose Setting objects are made on first need: before the handler walks every
    // registered setting (restoring, importing, exporting, listing them), it has the owner make
    // the rest. Until then the values of those keys are read from the file as they are.
    void addSettingsMaker(QObject* owner, std::function<void()> makeSettings);
    void removeSettingsMaker(QObject* owner);
    // Has every such owner make its settings now; each is asked once.
    void makePendingSettings() const;

    void setValue(const QString& key, const QVariant& value);
    void setDefaultValue(const QString& key, const QVariant& value);
    void resetValue(const QString& key);
    void resetSettings(const QList<ResetGroup>& groups);
    QVariant value(const QString& key) const;
    Setting* setting(const QString& key) const;
    QHash<QString, QList<Setting*>> allSettings() const;

    QVariant readValue(Setting* setting, const QString& fileVersion, SettingsStoreInterface* store);
    void writeValue(const QString& key, const QVariant& value, const QVariant& defaultValue);

    void setWriteDisabled(bool disabled);
    void sync();

    // The exportable settings (kind 2, not private, not at their default) and the version. A name
    // that holds a folder, pipe, socket or device is refused and left as it is.
    EmptyResult exportSettings(const QString& path);
    // Every exportable setting takes the file's value, or its default when the file has none.
    void importSettings(const QString& path);

    void addMigrator(const QString& oldKey, const QString& newKey, const QString& version,
                     const SettingsConverter& converter);
    void addMigrator(const QString& oldKey, const QString& newKey, const QString& version);
    void addMigrator(const QString& key, const QString& version, const SettingsConverter& converter);
    void addMigrator(const QString& key, const QString& version);
    void finishMigrations(const QString& version, SettingsStoreInterface* store);

    // What went wrong with the program's own settings file: where an unreadable one was moved
    // (empty when none was), and the keys whose stored values did not fit their settings and gave
    // way to the defaults. The reporter runs at once when something is already there and again
    // on every later replacement.
    QString fileName() const { return m_fileName; }
    QString movedAsidePath() const { return m_movedAside; }
    QStringList replacedKeys() const { return m_replacedKeys; }
    void setProblemReporter(std::function<void()> reporter);

    // Values given on the command line ("General Settings/Name" and its text), in their order: each
    // is stored when a setting of its key is first made, and read through that setting's checks
    // as any stored value is. None is stored before, so that a name no setting has is never
    // written.
    void setCommandLineValues(const QList<QPair<QString, QString>>& values);
    // The keys given on the command line that no setting of the program took once every setting
    // is made; each is logged and dropped. The end of loading does this too, and reports them.
    QStringList refuseUnknownCommandLineValues();
    QStringList unknownCommandLineKeys() const { return m_unknownCommandLineKeys; }

    QString appVersion() const { return m_appVersion; }
    QString fileVersion() const { return m_fileVersion; }
    bool isLoading() const { return m_loading; }
    SettingsStoreInterface* store() const { return m_store; }

private:
    static bool isOlder(const QString& fileVersion, const QString& version);
    bool hasPrivateObject(const QString& key) const;
    // A value read for the key does not fit it: logged, and gone from the program's own file
    // with a report.
    void refuseValue(const QString& key, const QVariant& value, SettingsStoreInterface* store);
    QVariant migrate(const SettingsMigrator& migrator, Setting* setting, const QString& fileVersion,
                     SettingsStoreInterface* store);

    QString m_appVersion;
    QString m_fileVersion;
    SettingsStoreInterface* m_store = nullptr;
    QHash<QString, QList<Setting*>> m_settingsByKey;
    bool m_destroying = false;
    bool m_loading = true;
    QSet<QObject*> m_newSettingsAllowers;
    bool m_replacing = false;
    QHash<QString, SettingsMigrator> m_migrators;
    QSet<QString> m_readKeys;
    // The copies that keep a key of kind 1 or 2 alive after its last outside object went.
    QSet<Setting*> m_ownedSettings;
    QHash<QObject*, std::function<void()>> m_settingsMakers;
    QString m_fileName;
    QString m_movedAside;
    QStringList m_replacedKeys;
    std::function<void()> m_problemReporter;
    QHash<QString, QString> m_commandLineValues;
    QStringList m_unknownCommandLineKeys;
};

// The handler of the process; the application publishes it right after creating it.
extern SettingsHandler* settingsHandler;
