#pragma once

#include "widgets/OverlayPanel.h"

#include <QPoint>
#include <QRect>

class PopupArrow;
class PopupContentFrame;
class QBoxLayout;

// A speech-bubble popup whose arrow points at the widget that opened it. It opens on a preferred
// side of its anchor (0 above, 1 below, 2 left, 3 right), else on the nearest other side with
// room, slides along the edge to stay inside its parent, shrinks when nothing fits, and closes on
// a click beside it, Escape, deactivation, focus leaving it, and its target hiding.
class PopupWidget : public OverlayPanel
{
    Q_OBJECT
    Q_PROPERTY(int pushMargin MEMBER pushMargin)
    Q_PROPERTY(int borderRadius MEMBER borderRadius)
    Q_PROPERTY(int arrowWidth MEMBER arrowWidthValue)
    Q_PROPERTY(int arrowHeight MEMBER arrowHeightValue)
public:
    // Where a popup goes: the side, its rectangle in the parent, the arrow's shift from the middle of
    // its edge and the size the rectangle had before it was squeezed.
    struct Placement
    {
        int side = 0;
        QRect rect;
        int shift = 0;
        QSize fullSize;
    };

    PopupWidget(QWidget* parent, QObject* target);

    void addWidget(QWidget* widget);
    void setSide(int side);
    void setAutoHide(bool autoHide);
    // Opens the popup next to the anchor, pointing at the target; closes it when it is open.
    void showFor(QWidget* target, QWidget* anchor, int side);

    int arrowWidth() const { return arrowWidthValue; }
    int arrowHeight() const { return arrowHeightValue; }
    int side() const { return preferredSide; }
    PopupArrow* arrowWidget() const { return arrow; }
    PopupContentFrame* content() const { return contentArea; }

    // The anchor in the parent's coordinates; showFor sets it.
    void setAnchor(QPoint point, const QRect& rect);
    // Where the popup would go for its current content, without moving it.
    Placement placement() const;

    QRect calculateGeometry(const QRect& rect) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPoint sidePoint(int side) const;
    Placement place(int side, QRect rect, bool clamp) const;
    Placement choose(QSize contentHint) const;
    void close();
    void onFocusChanged(QWidget* old, QWidget* now);

    int pushMargin = 10;
    int borderRadius = 0;
    int arrowWidthValue = 20;
    int arrowHeightValue = 15;

    PopupContentFrame* contentArea = nullptr;
    QBoxLayout* innerLayout = nullptr;
    PopupArrow* arrow = nullptr;
    QPoint anchorPoint{0, 0};
    QRect anchorRect;
    bool sideForced = false;
    int preferredSide = 0;
    bool autoHide = true;
    QMetaObject::Connection focusConnection;
};
