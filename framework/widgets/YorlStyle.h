#pragma once

#include <QCommonStyle>

// The framework's application style.
class YorlStyle : public QCommonStyle
{
public:
    YorlStyle();
    ~YorlStyle() override;

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                           const QWidget* widget = nullptr) const override;
};
