#pragma once

#include "images/ImageConvertRule.h"

namespace ImageUtils {

// The auto-optimise rule of kind "size".
class ImageSizeConvertRule : public ImageConvertRule
{
public:
    using ImageConvertRule::ImageConvertRule;
    ConvertAction check(ImageConvertMetrics& metrics) override;
};

} // namespace ImageUtils
