/*
 * Shrinks the size in the metrics when its area exceeds the rule's limit, and otherwise changes
 * nothing.
 */
#include "images/ImageAreaConvertRule.h"

#include <cmath>

namespace ImageUtils {

ImageConvertRule::ConvertAction ImageAreaConvertRule::check(ImageConvertMetrics& metrics)
{
    const qint64 limit = value.toLongLong();
    const qint64 area = qint64(metrics.size.width()) * metrics.size.height();
    if (limit < 1 || limit >= area)
        return NoAction;
    // For 4000 by 3000 and a limit of 3000000 this is 0.5, giving 2000 by 1500.
    const double factor = std::sqrt(double(limit) / double(area));
    metrics.size = QSize(int(metrics.size.width() * factor), int(metrics.size.height() * factor));
    retargetFormat(metrics, QString());
    return action;
}

} // namespace ImageUtils
