#pragma once

#include <QSize>
#include <QString>
#include <QList>
#include <QVariant>

#include <memory>

namespace ImageUtils {

// One auto-optimise rule: asked by the decoder for every new image, it may plan a smaller size or
// another format and says how strongly it wants that. Rules keep no state between checks, so one
// object serves any number of images on any thread.
class ImageConvertRule
{
public:
    // A larger value is a stronger action; the strongest of all applying rules wins.
    enum ConvertAction : qint32 {
        NoAction = 0,
        Downscale = 1,
        Ask = 2,
        Convert = 3,
    };

    struct ImageConvertMetrics
    {
        QSize size;
        // Bytes of the encoded data; -1 once a format change is planned.
        qint64 fileSize = -1;
        QString format;
        bool hasAlpha = false;
        // Asked before the picture is decoded, to learn what room its decode holds; the picture
        // itself is asked about again once decoded.
        bool planning = false;
    };

    ImageConvertRule() = default;
    ImageConvertRule(const QVariant& value, ConvertAction action)
        : action(action)
        , value(value)
    {
    }
    virtual ~ImageConvertRule() = default;

    // Applies: changes the metrics to what the rule wants and returns its action. Otherwise
    // returns NoAction and leaves the metrics alone.
    virtual ConvertAction check(ImageConvertMetrics& metrics) = 0;

    ConvertAction action = Convert;
    QVariant value;

protected:
    // Plans the format change of an applying rule; target may be empty ("JPG", or "PNG" for
    // images with alpha, unless the format is already one of those).
    void retargetFormat(ImageConvertMetrics& metrics, const QString& target) const;
};

// The active rules in evaluation order. Shared: every image being decoded keeps the list it was
// given until it is done, however often the user's rules are replaced meanwhile.
using ImageConvertRuleList = QList<std::shared_ptr<ImageConvertRule>>;

} // namespace ImageUtils
