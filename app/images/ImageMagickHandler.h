#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QTemporaryDir;
class TempResourceRegistry;

// The image library's temporary folder of the instance, and its security policy. The library
// starts with both when it is first used (MagickAdapter) and ends with the handler: making the
// handler at start touches neither the library nor its module. One per process.
class ImageMagickHandler
{
public:
    explicit ImageMagickHandler(TempResourceRegistry& registry);
    ~ImageMagickHandler();

    ImageMagickHandler(const ImageMagickHandler&) = delete;
    ImageMagickHandler& operator=(const ImageMagickHandler&) = delete;

    // The library's temporary folder; empty when it could not be created.
    QString temporaryPath() const;

    // The raster coders the library may use; every other coder is closed to it.
    static const QStringList& rasterCoders();
    // The policy lines, in the order they are applied.
    static const QList<QString>& policyLines();

private:
    std::unique_ptr<QTemporaryDir> m_temporaryDir;
};
