#include "widgets/YorlStyle.h"

YorlStyle::YorlStyle() = default;

YorlStyle::~YorlStyle() = default;
