#pragma once

#include "images/ImageConvertRule.h"

namespace ImageUtils {

// The auto-optimise rule of kind "format".
class ImageFormatConvertRule : public ImageConvertRule
{
public:
    using ImageConvertRule::ImageConvertRule;
    ConvertAction check(ImageConvertMetrics& metrics) override;
};

} // namespace ImageUtils
