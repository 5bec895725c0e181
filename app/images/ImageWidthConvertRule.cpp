/*
 * Caps a picture's planned width, scaling the height in proportion; a non-positive limit or a
 * picture already within it changes nothing.
 */
#include "images/ImageWidthConvertRule.h"

namespace ImageUtils {

ImageConvertRule::ConvertAction ImageWidthConvertRule::check(ImageConvertMetrics& metrics)
{
    const int limit = value.toInt();
    if (limit <= 0 || limit >= metrics.size.width())
        return NoAction;
    // The height is truncated: limit 800 turns 1600x1201 into 800x600.
    metrics.size = QSize(limit, int(double(limit) / metrics.size.width() * metrics.size.height()));
    retargetFormat(metrics, QString());
    return action;
}

} // namespace ImageUtils
