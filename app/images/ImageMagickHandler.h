#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QTemporaryDir;
class TempResourceRegistry;

// The image library's start and end: its security policy and a temporary folder of the instance.
// Decoding relies on both being in place before the first decode. One per process.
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
