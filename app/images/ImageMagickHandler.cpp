#include "images/ImageMagickHandler.h"

#include "core/TempResourceRegistry.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QTemporaryDir>

#include <Magick++.h>

namespace {

const QString resourceName = QStringLiteral("imagemagick");

} // namespace

const QList<QString>& ImageMagickHandler::policyLines()
{
    static const QList<QString> lines {
        QStringLiteral("<policy domain=\"module\" rights=\"none\" pattern=\"URL\" />"),
        QStringLiteral("<policy domain=\"filter\" rights=\"none\" pattern=\"*\" />"),
        QStringLiteral("<policy domain=\"path\" rights=\"none\" pattern=\"@*\"/>"),
        // No external program ever sees the bytes of a file or a download: Ghostscript, video
        // and drawing converters are the library's delegates.
        QStringLiteral("<policy domain=\"delegate\" rights=\"none\" pattern=\"*\" />"),
        // Nor does a coder that runs scripts or reads other files: the page formats and the
        // drawing, scripting and text coders.
        QStringLiteral("<policy domain=\"coder\" rights=\"none\" pattern=\"{PS,PS2,PS3,EPS,EPS2,EPS3,EPSF,EPSI,EPI,EPT,AI,PDF,PDFA,"
                       "EPDF,XPS,PCL,MVG,MSL,TEXT}\" />"),
    };
    return lines;
}

ImageMagickHandler::ImageMagickHandler(TempResourceRegistry& registry)
{
    Magick::InitializeMagick(nullptr);
    // Images are decoded many at a time, one on each thread of the loader's reader pool or of the
    // worker pool; the library's own thread team inside each decode would only multiply the
    // threads beyond the cores and make every decode wait for its slowest helper.
    MagickCore::SetMagickResourceLimit(MagickCore::ThreadResource, 1);
    MagickCore::ExceptionInfo* exception = MagickCore::AcquireExceptionInfo();

    registry.registerTempResource(resourceName, 0);
    const QString folder = registry.getTempFolder(resourceName);

    for (const QString& line : policyLines())
        MagickCore::SetMagickSecurityPolicy(line.toUtf8().constData(), exception);

    QDir().mkpath(QFileInfo(folder).absolutePath());
    m_temporaryDir = std::make_unique<QTemporaryDir>(folder);
    if (m_temporaryDir->isValid()) {
        const QByteArray path = m_temporaryDir->path().toUtf8();
        MagickCore::SetImageRegistry(MagickCore::StringRegistryType, "temporary-path", path.constData(), exception);
    } else {
        qDebug().nospace().noquote() << Q_FUNC_INFO << ": ";
        qWarning().noquote() << "Failed to create temporary cache directory for ImageMagick: " + m_temporaryDir->errorString();
    }
    MagickCore::DestroyExceptionInfo(exception);
}

ImageMagickHandler::~ImageMagickHandler()
{
    Magick::TerminateMagick();
    m_temporaryDir.reset();
}

QString ImageMagickHandler::temporaryPath() const
{
    return m_temporaryDir && m_temporaryDir->isValid() ? m_temporaryDir->path() : QString();
}
