#pragma once

#include "core/Settings.h"
#include "core/SettingsStoreInterface.h"

#include <QObject>
#include <QTemporaryDir>

#include <memory>

// The settings store on an INI file.
class SettingsStore : public QObject, public SettingsStoreInterface
{
    Q_OBJECT

public:
    // On the program's own settings file. Where its name holds a folder, pipe, socket or device,
    // the settings start at their defaults in a file of their own that goes with the store, and
    // the name is left as it is.
    explicit SettingsStore(QObject* parent = nullptr);
    // On another INI file (export and import).
    SettingsStore(const QString& path, QObject* parent);

    void setValue(const QString& key, const QVariant& value) override;
    QVariant value(const QString& key) override;
    void remove(const QString& key) override;
    void clear() override;
    void setWriteDisabled(bool disabled) override;
    void sync() override;

    // Runs whenever a settings file is opened: drops values that an older release could have
    // blown up by re-encoding non-ASCII text on every save.
    void validateSettings();

    QString fileName() const;

    // Before the program's own settings file is opened: a file that is no settings text (bytes
    // that are not UTF-8, NUL bytes, a format the reader refuses) is moved aside under a dated
    // name beside it, so that the program starts afresh without losing it. Returns the new path;
    // empty when the file was read as it is or there is none. A file that cannot be moved is
    // read as it is, with a log line.
    static QString moveAsideIfUnreadable();

private:
    std::unique_ptr<QTemporaryDir> m_standInFolder;
    std::unique_ptr<Settings> m_settings;
};
