#include "images/ImageSizeConvertRule.h"

namespace ImageUtils {

ImageConvertRule::ConvertAction ImageSizeConvertRule::check(ImageConvertMetrics& metrics)
{
    const qint64 limit = value.toLongLong();
    // An unknown size (-1 after a planned format change) never exceeds a limit.
    if (limit <= 0 || limit >= metrics.fileSize)
        return NoAction;
    retargetFormat(metrics, QString());
    return action;
}

} // namespace ImageUtils
