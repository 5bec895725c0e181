#pragma once

#include "../scene/helper_SettingsFixture.h"
#include "helper_LogRecorder.h"
#include "helper_StatsServer.h"

#include "core/Setting.h"
#include "transfer/LocalServer.h"

#include <QBuffer>
#include <QImage>
#include <QThreadPool>
#include <memory>

// A red PNG of 16 x 30000 pixels, a few kilobytes: shown where it should not be, it makes the text
// around it as tall.
inline QByteArray tallPictureBytes()
{
    QImage tall(16, 30000, QImage::Format_RGB32);
    tall.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    tall.save(&buffer, "PNG");
    return bytes;
}

// A settings file and action registry of their own, a local server as the program has one, and
// the maker's web address pointing at a responder on 127.0.0.1 unless a test says otherwise.
class OnlineFixture
{
public:
    bool setUp()
    {
        if (!settings.setUp(QStringLiteral("online.ini")))
            return false;
        settings.store(QStringLiteral("General Settings/TemporaryDirectory"), settings.dir->filePath(QStringLiteral("temp")));
        server = std::make_unique<StatsServer>();
        return server->isListening();
    }

    // Starts the settings as a run of the program does, with the address and the consent given
    // (an invalid consent leaves it unanswered).
    void start(const QString& webAddress, const QVariant& consent)
    {
        if (!webAddress.isEmpty())
            settings.store(QStringLiteral("General Settings/WebAddress"), webAddress);
        if (consent.isValid())
            settings.store(QStringLiteral("Analytics Settings/AllowAnalytics"), consent);
        settings.startHandler();
        localServer = std::make_unique<LocalServer>(pool);
    }

    // Ends the run and starts the next one on the same settings file.
    void restart()
    {
        localServer.reset();
        settings.settings.reset();
        settingsHandler = nullptr;
        settings.startHandler();
        localServer = std::make_unique<LocalServer>(pool);
    }

    void tearDown()
    {
        localServer.reset();
        pool.waitForDone();
        server.reset();
        settings.tearDown();
        settingsHandler = nullptr;
    }

    SettingsFixture settings;
    QThreadPool pool;
    std::unique_ptr<StatsServer> server;
    std::unique_ptr<LocalServer> localServer;
};
