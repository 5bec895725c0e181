#include "core/SaveCopyRecord.h"
#include "core/Setting.h"
#include "platform/FontConfiguration.h"
#include "platform/ProcessInfo.h"
#include "resources/ApplicationResources.h"
#include "shell/Application.h"
#include "shell/CrashReporter.h"
#include "widgets/YorlStyle.h"
#include "BrimlowVersion.h"

#include <QFont>
#include <QFontDatabase>
#include <QImageReader>
#include <QMetaObject>
#include <QResource>
#include <QStandardPaths>

#include <cstdlib>
#include <memory>

namespace {

// A font stored uncompressed among the resources is read where it lies: reading the file copied
// every font at each start.
int addResourceFont(const QString& path)
{
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        return QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size())));
    return QFontDatabase::addApplicationFont(path);
}

void setApplicationFont()
{
    registerApplicationResources();
    addResourceFont(QStringLiteral(":/fonts/OpenSans-Light.ttf"));
    const int regular = addResourceFont(QStringLiteral(":/fonts/OpenSans-Regular.ttf"));
    addResourceFont(QStringLiteral(":/fonts/OpenSans-Bold.ttf"));
    const QStringList families = regular >= 0 ? QFontDatabase::applicationFontFamilies(regular) : QStringList();
    QFont font(families.isEmpty() ? QStringLiteral("Open Sans") : families.first());
    font.setItalic(false);
    font.setPixelSize(13);
    QApplication::setFont(font);
}

} // namespace

int main(int argc, char* argv[])
{
    ProcessInfo::attachParentConsole();

    // Queried before the organisation and application names exist, so that it names the
    // per-user folder itself.
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    CrashReporter crashReporter(dataFolder + QStringLiteral("/Brimlow/crash-data"), argc, argv);
    // Kept where a restart of the machine leaves it: a save cut off by a power loss leaves its
    // copy behind as well.
    if (!dataFolder.isEmpty())
        SaveCopyRecord::setFolder(dataFolder + QStringLiteral("/Brimlow/unfinished-saves"));

    // OpenSSL, which the network requests load, then reads no configuration file: "." names a
    // folder, not a file it can read, so the library's built-in defaults secure the requests
    // rather than whatever file lies where OpenSSL looks by default.
    qputenv("OPENSSL_CONF", ".");
    QImageReader::setAllocationLimit(0);
    QCoreApplication::setOrganizationName(QStringLiteral("Kestovan"));
    QCoreApplication::setApplicationName(QStringLiteral("Brimlow"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(brimlowVersion));

    Application::answerInformationOptions(argc, argv);

    // Read while the application object connects to the display; the window's text needs it next.
    // Started only now that nothing sets the environment any more: the library reads it there, and
    // a read beside a change of it (the platform chosen above for a listing without a display)
    // crashed the start.
    FontConfigurationLoader fontConfiguration;

    int exitCode = 0;
    {
        auto application = std::make_unique<Application>(argc, argv);
        crashReporter.bindConsentSetting();
        QObject::connect(application.get(), &QCoreApplication::aboutToQuit, application.get(),
                         [&crashReporter]() { delete crashReporter.takeConsentSetting(); }, Qt::DirectConnection);

        QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
        QCoreApplication::setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles, true);
        fontConfiguration.wait();
        setApplicationFont();
        QApplication::setStyle(new YorlStyle());

        QMetaObject::invokeMethod(application.get(), [app = application.get()]() { app->setupUi(); },
                                  Qt::QueuedConnection);
        exitCode = QApplication::exec();
    }
    crashReporter.close();
    return exitCode;
}
