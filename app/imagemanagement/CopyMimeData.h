#pragma once

#include <QImage>
#include <QMimeData>

#include <memory>

// The clipboard data of a copy. Its picture is also offered as PNG bytes, encoded on a worker
// thread as soon as the picture is set: another application asking for "image/png" (a clipboard
// manager does so on every change) would otherwise have the GUI thread encode the picture while
// it waits. An answer asked for before the encoding is done waits for the rest of it.
class CopyMimeData : public QMimeData
{
    Q_OBJECT

public:
    static const QString pngFormat;

    CopyMimeData();
    // Stops an encoding still under way; nobody can ask for its bytes any more.
    ~CopyMimeData() override;

    // Sets the picture, as setImageData does, and starts encoding it.
    void setImage(const QImage& image);

    QStringList formats() const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    struct Encoding;
    std::shared_ptr<Encoding> encoding;
};
