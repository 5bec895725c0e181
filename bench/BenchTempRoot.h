#pragma once

#include "BrimlowVersion.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"

#include <QTemporaryDir>

// A settings file of the benchmark's own whose "TemporaryDirectory" points into a fresh folder, so
// that local servers created while it lives keep their temporary root away from the user's. The
// first-start consent question is answered in it, so that a window built on it never waits for it.
class BenchTempRoot
{
public:
    BenchTempRoot()
    {
        SettingsHandler::setSettingsFilePath(dir.filePath(QStringLiteral("bench.ini")));
        handler = std::make_unique<SettingsHandler>(QString::fromLatin1(brimlowVersion));
        settingsHandler = handler.get();
        Setting(QStringLiteral("TemporaryDirectory"), QString(), 2, 1, QStringLiteral("General Settings"))
            .setValue(dir.path());
        Setting(QStringLiteral("AllowAnalytics"), QVariant(), 2, 1, QStringLiteral("Analytics Settings")).setValue(false);
    }
    QString path() const { return dir.path(); }

private:
    QTemporaryDir dir;
    std::unique_ptr<SettingsHandler> handler;
};
