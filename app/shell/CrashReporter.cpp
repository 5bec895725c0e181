/*
 * Records fatal signals and failed soft assertions as JSON files in a local folder, but only while
 * consent is given. The constructor prepares a global state for the signal handler and sets the
 * assertion hook. The two paths then differ: a signal is formatted into stack buffers and written
 * with plain system calls, while an assertion goes through Qt's JSON and file classes. Both read
 * the same atomic consent flag, which follows a stored setting once that is bound. Handlers must
 * be gone before the reporter is, because the global state points into it.
 */
#include "shell/CrashReporter.h"

#include "core/Setting.h"
#include "core/SoftAssert.h"
#include "platform/ProcessInfo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// What the fatal-signal handler needs, prepared beforehand: the handler may only use
// async-signal-safe calls, so it formats with its own code into fixed buffers.
struct CrashState
{
    // Absolute folder path ending in a slash, in the file system's encoding, so the handler only
    // has to append a file name.
    char pathPrefix[4096] = {};
    char release[128] = {};
    char environment[16] = {};
    // Points at the reporter's own flag; null means that no report is written.
    std::atomic<bool>* consent = nullptr;
    bool installed = false;
};
CrashState crashState;

const int fatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Returns the new length without the terminator, to be passed in as used for the next piece. Text
// that does not fit is cut: "crash" into an empty buffer of size 4 leaves "cra" and returns 3.
size_t appendText(char* buffer, size_t used, size_t size, const char* text)
{
    while (*text && used + 1 < size)
        buffer[used++] = *text++;
    buffer[used] = '\0';
    return used;
}

// Digits come out lowest first and are then copied backwards: 26 in base 16 yields 'a', then '1',
// and is written as "1a". The do loop runs once even for zero, which gives "0".
size_t appendNumber(char* buffer, size_t used, size_t size, unsigned long long value, int base)
{
    char digits[32];
    int count = 0;
    do {
        const int digit = int(value % unsigned(base));
        digits[count++] = char(digit < 10 ? '0' + digit : 'a' + digit - 10);
        value /= unsigned(base);
    } while (value && count < 32);
    while (count > 0 && used + 1 < size)
        buffer[used++] = digits[--count];
    buffer[used] = '\0';
    return used;
}

const char* signalName(int sig)
{
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGABRT: return "SIGABRT";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    default: return "SIGNAL";
    }
}

void fatalSignalHandler(int sig)
{
    if (crashState.consent && crashState.consent->load()) {
        char path[4200];
        size_t n = appendText(path, 0, sizeof path, crashState.pathPrefix);
        n = appendText(path, n, sizeof path, "crash-");
        n = appendNumber(path, n, sizeof path, (unsigned long long)time(nullptr), 10);
        n = appendText(path, n, sizeof path, "-");
        n = appendNumber(path, n, sizeof path, (unsigned long long)getpid(), 10);
        appendText(path, n, sizeof path, ".json");
        // O_EXCL refuses an existing file, so an earlier report is never overwritten, and mode
        // 0600 keeps the report to the current user.
        const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            // Addresses take little of this: a frame needs at most 22 characters (5 of lead-in, 16
            // hex digits, a closing quote), so 64 frames stay within 1408.
            char json[16384];
            size_t j = appendText(json, 0, sizeof json, "{\n    \"environment\": \"");
            j = appendText(json, j, sizeof json, crashState.environment);
            j = appendText(json, j, sizeof json, "\",\n    \"exception\": {\n        \"frames\": [");
            void* frames[64];
            const int count = backtrace(frames, 64);
            for (int i = 0; i < count; ++i) {
                j = appendText(json, j, sizeof json, i ? ", \"0x" : "\"0x");
                j = appendNumber(json, j, sizeof json, (unsigned long long)(uintptr_t)frames[i], 16);
                j = appendText(json, j, sizeof json, "\"");
            }
            j = appendText(json, j, sizeof json, "],\n        \"type\": \"");
            j = appendText(json, j, sizeof json, signalName(sig));
            j = appendText(json, j, sizeof json, "\"\n    },\n    \"level\": \"fatal\",\n    \"message\": \"Fatal signal ");
            j = appendNumber(json, j, sizeof json, (unsigned long long)sig, 10);
            j = appendText(json, j, sizeof json, "\",\n    \"release\": \"");
            j = appendText(json, j, sizeof json, crashState.release);
            j = appendText(json, j, sizeof json, "\"\n}\n");
            ssize_t written = 0;
            // write may take only part of the data, so the loop continues from where it stopped;
            // an error ends it and leaves the file short.
            while (written < ssize_t(j)) {
                const ssize_t r = write(fd, json + written, j - size_t(written));
                if (r <= 0)
                    break;
                written += r;
            }
            close(fd);
        }
    }
    // Let the default action end the process with the original signal.
    signal(sig, SIG_DFL);
    // The signal is blocked while its own handler runs, so this one stays pending and ends the
    // process when the handler returns.
    raise(sig);
}

void installSignalHandlers()
{
    // backtrace loads its unwinder lazily; do that now, outside any signal handler.
    void* warmUp[1];
    backtrace(warmUp, 1);
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = fatalSignalHandler;
    sigemptyset(&action.sa_mask);
    // The default action is restored on entry, so a repeat of the same signal inside the handler
    // ends the process instead of looping.
    action.sa_flags = SA_RESETHAND;
    for (int sig : fatalSignals)
        sigaction(sig, &action, nullptr);
    crashState.installed = true;
}

void removeSignalHandlers()
{
    if (!crashState.installed)
        return;
    for (int sig : fatalSignals)
        signal(sig, SIG_DFL);
    // Makes a second call do nothing, so close followed by the destructor is fine.
    crashState.installed = false;
    crashState.consent = nullptr;
}

QJsonArray currentStack()
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    QJsonArray stack;
    char** symbols = backtrace_symbols(frames, count);
    for (int i = 0; i < count; ++i)
        stack.append(symbols ? QString::fromLocal8Bit(symbols[i]) : QStringLiteral("0x") + QString::number(quintptr(frames[i]), 16));
    // backtrace_symbols returns one block holding the array and its strings, so only the array is
    // freed. If it returned null, the loop has listed plain addresses instead.
    free(symbols);
    return stack;
}

} // namespace

CrashReporter::CrashReporter(const QString& crashDataFolder, int argc, char** argv)
    : m_folder(crashDataFolder)
{
    // Returning before initialised is set leaves signals and the assertion hook untouched under a
    // debugger.
    if (ProcessInfo::isDebuggerAttached())
        return;
    initialised = true;

    m_environment = QStringLiteral("release");
    for (int i = 0; i < argc; ++i) {
        if (argv[i] && std::strcmp(argv[i], "--debug-log") == 0) {
            m_environment = QStringLiteral("debug");
            break;
        }
    }

    // The signal handler only opens a file and creates no folder, so the folder has to exist
    // beforehand.
    QDir().mkpath(m_folder);
    const QByteArray prefix = QFile::encodeName(QDir(m_folder).absolutePath() + QLatin1Char('/'));
    if (size_t(prefix.size()) < sizeof crashState.pathPrefix - 64)
        std::memcpy(crashState.pathPrefix, prefix.constData(), size_t(prefix.size()) + 1);
    // Copying one byte less than the size leaves the last zero in place, so a long text is cut but
    // still terminated.
    std::strncpy(crashState.release, release, sizeof crashState.release - 1);
    std::strncpy(crashState.environment, m_environment.toLatin1().constData(), sizeof crashState.environment - 1);
    // Set before the handlers are installed, so that a signal arriving right afterwards already
    // finds the flag.
    crashState.consent = &m_consent;
    installSignalHandlers();

    setAssertHook([this](const QString& text) { reportAssert(text); });
}

CrashReporter::~CrashReporter()
{
    removeSignalHandlers();
    // The hook captures this object; a soft assertion after main must not reach a dead reporter.
    if (initialised)
        setAssertHook({});
}

void CrashReporter::bindConsentSetting()
{
    if (!initialised)
        return;
    // A repeated call replaces the earlier setting, and its connection goes with it.
    delete consentSetting;
    consentSetting = nullptr;

    // Connected before registration, so that a stored value reaches the handler while the setting
    // registers; an unchanged default is announced once afterwards, so consent always starts known.
    auto* setting = new Setting();
    setting->setParent(qApp);
    QObject::connect(setting, &Setting::changed, setting,
                     [this](const QVariant&, const QVariant& newValue) { setConsent(newValue.toBool()); });
    setting->init(QStringLiteral("AllowAnalytics"), QVariant(), 2, 1, QStringLiteral("Analytics Settings"));
    if (setting->isDefault())
        Q_EMIT setting->changed(setting->value(), setting->value());
    consentSetting = setting;
}

// Hands the setting over: close no longer deletes it, and a second call returns null. The
// connection remains, so changes still reach setConsent.
Setting* CrashReporter::takeConsentSetting()
{
    Setting* setting = consentSetting;
    consentSetting = nullptr;
    return setting;
}

// Ends crash reporting early; the assertion hook stays until the destructor.
void CrashReporter::close()
{
    if (initialised)
        removeSignalHandlers();
    delete consentSetting;
    consentSetting = nullptr;
}

void CrashReporter::setConsent(bool given)
{
    qDebug().noquote() << (given ? "Sentry consent given" : "Sentry consent revoked");
    // Atomic because a signal or an assertion may read it on another thread.
    m_consent.store(given);
}

void CrashReporter::reportAssert(const QString& text)
{
    if (!initialised || !m_consent.load())
        return;
    QJsonObject exception;
    exception.insert(QStringLiteral("type"), QStringLiteral("Assert"));
    exception.insert(QStringLiteral("value"), text);
    exception.insert(QStringLiteral("stacktrace"), currentStack());
    QJsonObject event;
    event.insert(QStringLiteral("release"), QString::fromLatin1(release));
    event.insert(QStringLiteral("environment"), m_environment);
    event.insert(QStringLiteral("level"), QStringLiteral("error"));
    event.insert(QStringLiteral("timestamp"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    event.insert(QStringLiteral("exception"), exception);
    writeEvent(QJsonDocument(event).toJson(QJsonDocument::Indented));
}

void CrashReporter::writeEvent(const QByteArray& json) const
{
    QDir().mkpath(m_folder);
    const QString name = QStringLiteral("event-%1-%2.json")
                             .arg(QDateTime::currentMSecsSinceEpoch())
                             .arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
    QFile file(QDir(m_folder).filePath(name));
    // NewOnly fails if the name exists, and an event whose file cannot be opened is dropped
    // silently.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        file.write(json);
}
