#pragma once

#include "widgets/OverlayWidget.h"
#include "widgets/SvgIcon.h"

#include <QString>

#include <memory>

class ActionState;
class OverlayLayoutProvider;
class QSvgRenderer;
class QTimer;
class Setting;
class ToolTipHandler;
class WidgetFader;

// The small icon in a corner of the canvas: a padlock while the canvas is locked, a spinning ring
// while images load in the background, the padlock inside the ring when both hold. Hovering the
// padlock tells how to unlock the canvas.
class SceneStatusIcon : public OverlayWidget
{
    Q_OBJECT
    Q_PROPERTY(double maxOpacity MEMBER opacityMax)
    Q_PROPERTY(int iconSize READ iconSize WRITE setIconSize)
    Q_PROPERTY(int iconPadding READ iconPadding WRITE setIconPadding)
    Q_PROPERTY(int padding READ padding WRITE setPadding)

public:
    // Where the icon sits; the values are those of "SceneStatusIconPlacement".
    enum Placement : int {
        TopLeft = 0,
        TopRight = 1,
        BottomLeft = 2,
        BottomRight = 3,
        Hidden = 4,
    };

    SceneStatusIcon(QWidget* view, ToolTipHandler* toolTipHandler, OverlayLayoutProvider* layoutProvider,
                    ActionState* imagesLoadingState);
    ~SceneStatusIcon() override;

    void setToolTipText(const QString& text) { tipText = text; }
    QString toolTipText() const { return tipText; }

    void updateVisibility();
    QRect calculateGeometry(const QRect& rect) override;

    int iconSize() const { return sizeOfIcon; }
    void setIconSize(int size);
    int iconPadding() const { return paddingOfIcon; }
    void setIconPadding(int padding);
    int padding() const { return outerPadding; }
    void setPadding(int padding);

    // Whether the rule asks for the icon to show (it may still be fading).
    bool wantsToShow() const;
    bool isSpinnerLoaded() const { return spinner != nullptr; }
    QSvgRenderer* spinnerRenderer() const { return spinner; }
    ActionState* imagesLoadingState() const { return imagesLoading; }
    QTimer* hoverTimer() const { return hover; }
    WidgetFader* fader() const { return widgetFader; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void updateFixedSize();
    void dropSpinner();
    void showHoverTip();
    bool isLocked() const;
    bool isLoading() const;

    double opacityMax = 0.3;
    int sizeOfIcon = 20;
    int paddingOfIcon = 10;
    int outerPadding = 5;

    OverlayLayoutProvider* layout = nullptr;
    ToolTipHandler* toolTips = nullptr;
    std::unique_ptr<Setting> canvasLocked;
    std::unique_ptr<Setting> placement;
    QTimer* hover = nullptr;
    WidgetFader* widgetFader = nullptr;
    SvgIcon padlock;
    QSvgRenderer* spinner = nullptr;
    ActionState* imagesLoading = nullptr;
    QString tipText;
};
