#pragma once

#include "images/ImageConvertRule.h"

#include <QList>
#include <functional>

struct ImageData;

namespace ImageUtils {

// What the decoder applies to a newly decoded image: the convert rules in order (shared) and
// the question of an "ask" rule (without one, an "ask" rule re-encodes nothing).
struct ImageConvertOptions
{
    std::function<bool(const ImageData& data, ImageConvertRule* rule, ImageConvertRule::ImageConvertMetrics oldMetrics,
                       ImageConvertRule::ImageConvertMetrics newMetrics)>
        confirmConvert;
    ImageConvertRuleList rules;
};

} // namespace ImageUtils
