#pragma once

#include "core/Setting.h"
#include "core/SettingsHandler.h"

#include <QTemporaryDir>

// A settings file of the benchmark's own whose "TemporaryDirectory" points into a fresh folder, so
// that local servers created while it lives keep their temporary root away from the user's.
class BenchTempRoot
{
public:
    BenchTempRoot()
    {
        SettingsHandler::setSettingsFilePath(dir.filePath(QStringLiteral("bench.ini")));
        handler = std::make_unique<SettingsHandler>(QStringLiteral("2.1.0.beta6"));
        settingsHandler = handler.get();
        Setting(QStringLiteral("TemporaryDirectory"), QString(), 2, 1, QStringLiteral("General Settings"))
            .setValue(dir.path());
    }
    QString path() const { return dir.path(); }

private:
    QTemporaryDir dir;
    std::unique_ptr<SettingsHandler> handler;
};
