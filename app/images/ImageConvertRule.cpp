/*
 * Plans a rule's format change in the metrics alone; applyConvertRules encodes the picture
 * afterwards.
 */
#include "images/ImageConvertRule.h"

#include "images/ImageUtils.h"

namespace ImageUtils {

void ImageConvertRule::retargetFormat(ImageConvertMetrics& metrics, const QString& target) const
{
    // A downscale never changes the format.
    if (action == Downscale)
        return;
    if (target.isEmpty() && isConvertTarget(metrics.format))
        return;
    const QString newFormat = !target.isEmpty() ? target : metrics.hasAlpha ? QStringLiteral("PNG") : QStringLiteral("JPG");
    if (!formatsEqual(newFormat, metrics.format)) {
        metrics.format = newFormat;
        // Later rules are checked against these same metrics, so they see -1 rather than the old
        // format's byte count.
        metrics.fileSize = -1;
    }
}

} // namespace ImageUtils
