#pragma once

#include <QString>
#include <QWidget>

class ActionState;
class OverlayLayoutProvider;
class ToolTipHandler;

// The small icon over a corner of the canvas that tells whether images are still loading and
// whether the canvas is locked. Until its drawing and placement exist it only keeps what it is
// given and stays hidden.
class SceneStatusIcon : public QWidget
{
    Q_OBJECT

public:
    SceneStatusIcon(QWidget* view, ToolTipHandler* toolTipHandler, OverlayLayoutProvider* layoutProvider,
                    ActionState* imagesLoadingState);

    void setCanvasLockedText(const QString& text) { lockedText = text; }
    QString canvasLockedText() const { return lockedText; }
    ActionState* imagesLoadingState() const { return imagesLoading; }

private:
    ToolTipHandler* toolTips = nullptr;
    OverlayLayoutProvider* layout = nullptr;
    ActionState* imagesLoading = nullptr;
    QString lockedText;
};
