#include "images/ImageMagickHandler.h"

#include "core/TempResourceRegistry.h"
#include "images/MagickAdapter.h"
#include "platform/UserAccess.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

namespace {

const QString resourceName = QStringLiteral("imagemagick");

} // namespace

const QStringList& ImageMagickHandler::rasterCoders()
{
    static const QStringList coders = QStringLiteral("JPEG,JPG,JPE,PJPEG,PNG,PNG8,PNG24,PNG32,PNG48,PNG64,PNG00,GIF,GIF87,"
                                                     "WEBP,TIFF,TIF,TIFF64,PTIF,BMP,BMP2,BMP3,DIB,HEIC,HEIF,AVIF,ICO,"
                                                     "ICON,CUR,TGA,ICB,VDA,VST,PSD,PSB,PNM,PBM,PGM,PPM,PAM,DDS,JP2,J2K,"
                                                     "J2C,JPC,JPT,PCX,SGI,HDR,EXR,JXL,QOI,XCF")
                                          .split(QLatin1Char(','));
    return coders;
}

const QList<QString>& ImageMagickHandler::policyLines()
{
    static const QList<QString> lines {
        QStringLiteral("<policy domain=\"module\" rights=\"none\" pattern=\"URL\" />"),
        QStringLiteral("<policy domain=\"filter\" rights=\"none\" pattern=\"*\" />"),
        QStringLiteral("<policy domain=\"path\" rights=\"none\" pattern=\"@*\"/>"),
        // No external program ever sees the bytes of a file or a download: Ghostscript, video
        // and drawing converters are the library's delegates.
        QStringLiteral("<policy domain=\"delegate\" rights=\"none\" pattern=\"*\" />"),
        // The library decodes raster images only. Its other coders draw, run scripts, fetch
        // addresses, read other files or grab the screen (the X coder waits for a click on the
        // desktop), so every coder is closed and then the raster ones the program reads and
        // writes are opened again; the last matching line decides.
        QStringLiteral("<policy domain=\"coder\" rights=\"none\" pattern=\"*\" />"),
        QStringLiteral("<policy domain=\"coder\" rights=\"read | write\" pattern=\"{%1}\" />")
            .arg(rasterCoders().join(QLatin1Char(','))),
    };
    return lines;
}

ImageMagickHandler::ImageMagickHandler(TempResourceRegistry& registry)
{
    registry.registerTempResource(resourceName, 0);
    const QString folder = registry.getTempFolder(resourceName);

    QString reason;
    const bool rootMade = UserAccess::makeFolderPath(QFileInfo(folder).absolutePath(), &reason);
    m_temporaryDir = std::make_unique<QTemporaryDir>(folder);
    if (m_temporaryDir->isValid()) {
        MagickAdapter::setTemporaryPath(m_temporaryDir->path());
    } else {
        qDebug().nospace().noquote() << Q_FUNC_INFO << ": ";
        qWarning().noquote() << "Failed to create temporary cache directory for ImageMagick: "
                                    + (rootMade ? m_temporaryDir->errorString() : reason);
    }
}

ImageMagickHandler::~ImageMagickHandler()
{
    MagickAdapter::stop();
    MagickAdapter::setTemporaryPath(QString());
    m_temporaryDir.reset();
}

QString ImageMagickHandler::temporaryPath() const
{
    return m_temporaryDir && m_temporaryDir->isValid() ? m_temporaryDir->path() : QString();
}
