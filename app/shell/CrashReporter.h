#pragma once

#include <QString>
#include <atomic>

class Setting;

// Crash and assert reporting. Each event (every soft assertion, and a crash from a fatal signal)
// is written as one JSON file into the crash-data folder, and only while the user has given
// consent through "Analytics Settings"/"AllowAnalytics". Nothing is sent anywhere.
class CrashReporter
{
public:
    static inline const char* release = "user@example.com6.571a60b6";

    CrashReporter(const QString& crashDataFolder, int argc, char** argv);
    ~CrashReporter();
    CrashReporter(const CrashReporter&) = delete;
    CrashReporter& operator=(const CrashReporter&) = delete;

    void bindConsentSetting();
    // Hands the consent setting to the caller (it must be gone before the settings handler).
    Setting* takeConsentSetting();
    void close();
    void reportAssert(const QString& text);

    bool isInitialised() const { return initialised; }
    QString environment() const { return m_environment; }
    bool hasConsent() const { return m_consent.load(); }
    QString crashDataFolder() const { return m_folder; }

private:
    void setConsent(bool given);
    void writeEvent(const QByteArray& json) const;

    bool initialised = false;
    Setting* consentSetting = nullptr;
    QString m_folder;
    QString m_environment;
    std::atomic<bool> m_consent{false};
};
