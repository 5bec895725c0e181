#pragma once

#include "actions/ActionHandler.h"
#include "core/SettingsHandler.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

// The process-wide action registry and a settings file of its own in a temporary folder, made
// afresh for every test function; the settings handler can be restarted as a new run would.
class SettingsFixture
{
public:
    bool setUp(const QString& fileName)
    {
        actions = new ActionHandler(qApp);
        ActionHandler::setInstance(actions);
        dir = std::make_unique<QTemporaryDir>();
        file = dir->filePath(fileName);
        SettingsHandler::setSettingsFilePath(file);
        return dir->isValid();
    }

    void startHandler()
    {
        settings = std::make_unique<SettingsHandler>(QStringLiteral("2.1.0"));
        settingsHandler = settings.get();
    }

    void tearDown()
    {
        settings.reset();
        ActionHandler::setInstance(nullptr);
        delete actions;
        actions = nullptr;
        dir.reset();
    }

    // Writes into the file as an earlier run left it; the key in the form the store writes it
    // (the group's blanks as underscores).
    void store(const QString& key, const QVariant& value)
    {
        QSettings(file, QSettings::IniFormat).setValue(QString(key).replace(QLatin1Char(' '), QLatin1Char('_')), value);
    }

    QVariant stored(const QString& key)
    {
        settings->sync();
        return QSettings(file, QSettings::IniFormat).value(QString(key).replace(QLatin1Char(' '), QLatin1Char('_')));
    }

    ActionHandler* actions = nullptr;
    std::unique_ptr<SettingsHandler> settings;
    std::unique_ptr<QTemporaryDir> dir;
    QString file;
};
