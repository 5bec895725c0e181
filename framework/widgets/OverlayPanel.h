#pragma once

#include "widgets/OverlayWidget.h"

#include <QColor>
#include <QPoint>

class QBoxLayout;
class QFrame;
class WidgetFader;

// An overlay with the common look: a content frame with a soft drop shadow around it, a fader
// for the content, and clicks on the shadow margin passed through to what lies beneath.
class OverlayPanel : public OverlayWidget
{
    Q_OBJECT
    Q_PROPERTY(int dropShadow READ dropShadow WRITE setDropShadow)
    Q_PROPERTY(QPoint dropShadowOffset READ dropShadowOffset WRITE setDropShadowOffset)
    Q_PROPERTY(QColor dropShadowColor READ dropShadowColor WRITE setDropShadowColor)
    Q_PROPERTY(int fadeDuration READ fadeDuration WRITE setFadeDuration)
public:
    OverlayPanel(QWidget* parent, QObject* target);

    int dropShadow() const { return shadowRadius; }
    void setDropShadow(int radius);
    QPoint dropShadowOffset() const { return shadowOffset; }
    void setDropShadowOffset(QPoint offset);
    QColor dropShadowColor() const { return shadowColor; }
    void setDropShadowColor(const QColor& color);
    int fadeDuration() const { return duration; }
    void setFadeDuration(int ms);

    void fadeOut();
    QSize contentSizeHint() const;
    // The panel's geometry for a content rectangle: grown by the shadow margin.
    QRect calculateGeometry(const QRect& contentRect) override;

    WidgetFader* widgetFader() const { return fader; }
    QFrame* contentWidget() const { return contentFrame; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    void applyShadow();

    WidgetFader* fader = nullptr;
    QBoxLayout* outerLayout = nullptr;
    QFrame* contentFrame = nullptr;
    QBoxLayout* contentLayout = nullptr;
    bool hideWithContent = true;

private:
    int shadowRadius = 10;
    QPoint shadowOffset{0, 0};
    QColor shadowColor{0, 0, 0, 100};
    int duration = 200;
    bool forwardingMouse = false;
};
