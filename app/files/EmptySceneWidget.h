#pragma once

#include <QFrame>

class EmptySceneIcon;
class EmptySceneSpacer;
class OverlayLayoutProvider;
class QBoxLayout;
class QPushButton;
class RecentFilesHandler;
class RecentFilesWidget;

// The hint over an empty canvas: a drawing that says to drop images, a Browse button and, under
// it, the recent scenes. It centres itself on its parent (the canvas view's viewport), within the
// area the overlay layout leaves free of bottom toolbars and a floating title bar, at the size its
// parts need, as far as that area allows, and leaves out what does not fit. Presses on its free
// area reach the canvas below.
class EmptySceneWidget : public QFrame
{
    Q_OBJECT

public:
    EmptySceneWidget(QWidget* parent, RecentFilesHandler* recentFilesHandler,
                     OverlayLayoutProvider* layoutProvider = nullptr);

    RecentFilesWidget* recentFilesWidget() const { return recentPanel; }
    QPushButton* browseButton() const { return browse; }
    EmptySceneIcon* drawing() const { return icon; }
    // Whether the recent scenes panel shows at that screen position.
    bool recentPanelContains(const QPoint& globalPosition) const;

    // Shows or hides the hint; a hide while a press that began on the hint is held waits for its
    // release.
    void setHintShown(bool shown);
    // Which parts show, the drawing's second line, the margins and the geometry, for the room
    // the viewport gives.
    void updateLayout();

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void browseRequested();
    void loadRequested(const QString& sceneName);
    void recentSettingsRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void retranslate();
    // Margins for the width and the geometry that follows from them.
    QRect placeFor(const QRect& available, int width);
    // The part of the parent that the hint may cover.
    QRect availableArea() const;

    QBoxLayout* boxLayout = nullptr;
    EmptySceneSpacer* upperGap = nullptr;
    EmptySceneIcon* icon = nullptr;
    QPushButton* browse = nullptr;
    EmptySceneSpacer* middleGap = nullptr;
    EmptySceneSpacer* lowerGap = nullptr;
    RecentFilesWidget* recentPanel = nullptr;
    OverlayLayoutProvider* overlayLayout = nullptr;
    bool pressHeld = false;
    bool hidePending = false;
};
