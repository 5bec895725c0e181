#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Points the desktop's per-user folders (XDG_DATA_HOME and XDG_CONFIG_HOME) into the folder for
// its lifetime, so that nothing a test does reaches the real home's.
class DesktopHome
{
public:
    explicit DesktopHome(const QString& folder)
        : savedData(qgetenv("XDG_DATA_HOME"))
        , savedConfig(qgetenv("XDG_CONFIG_HOME"))
        , hadData(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
        , hadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
        , dataHome(folder + QStringLiteral("/data"))
        , configHome(folder + QStringLiteral("/config"))
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome));
    }
    ~DesktopHome()
    {
        hadData ? qputenv("XDG_DATA_HOME", savedData) : qunsetenv("XDG_DATA_HOME");
        hadConfig ? qputenv("XDG_CONFIG_HOME", savedConfig) : qunsetenv("XDG_CONFIG_HOME");
    }
    DesktopHome(const DesktopHome&) = delete;
    DesktopHome& operator=(const DesktopHome&) = delete;

private:
    QByteArray savedData;
    QByteArray savedConfig;
    bool hadData;
    bool hadConfig;

public:
    const QString dataHome;
    const QString configHome;
};
