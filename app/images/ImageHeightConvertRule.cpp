/*
 * Shrinks the metrics of images taller than the rule's limit, keeping their proportions.
 */
#include "images/ImageHeightConvertRule.h"

namespace ImageUtils {

ImageConvertRule::ConvertAction ImageHeightConvertRule::check(ImageConvertMetrics& metrics)
{
    const int limit = value.toInt();
    if (limit <= 0 || limit >= metrics.size.height())
        return NoAction;
    // A limit of 500 turns 3000x2000 into 750x500; fractions of width are cut.
    metrics.size = QSize(int(double(limit) / metrics.size.height() * metrics.size.width()), limit);
    retargetFormat(metrics, QString());
    return action;
}

} // namespace ImageUtils
