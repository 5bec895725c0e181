#pragma once

#include <QCommonStyle>

// The framework's application style.
class YorlStyle : public QCommonStyle
{
public:
    YorlStyle();
    ~YorlStyle() override;
};
