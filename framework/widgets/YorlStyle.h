#pragma once

#include "widgets/SvgIcon.h"

#include <QCommonStyle>

// The framework's application style: Qt's common style with recoloured SVG arrows, check marks
// and tree expanders, item-view panels in the colours the views publish as properties, the drop
// indicator, rubber band and plain menu items, the size of context-menu items, and hover
// tracking on buttons.
class YorlStyle : public QCommonStyle
{
public:
    YorlStyle();
    ~YorlStyle() override;

    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QCommonStyle::polish;
    using QCommonStyle::unpolish;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                           const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

private:
    void drawBranch(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawItemPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawRowPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawRubberBand(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawMenuItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;

    // Painting recolours the icons into their caches, which a const drawing call may fill.
    mutable SvgIcon arrowUp;
    mutable SvgIcon arrowDown;
    mutable SvgIcon arrowRight;
    mutable SvgIcon arrowLeft;
    mutable SvgIcon checkMark;
};
