#pragma once

#include "actions/Action.h"
#include "core/TrString.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

class ActionState;
class CornerWidgetContainer;
class IconButton;
class PopupLabel;
class QBoxLayout;
class QFrame;
class QHBoxLayout;
class QLabel;
class QMimeData;
class QSpacerItem;
class QScreen;
class QVBoxLayout;

// The self-drawn body of a frameless top-level window: header (centred title, corner widgets,
// close button) above a content area. Moving and resizing are continuous actions of the action
// registry gated by the frame's window states; the frame has no mouse handlers for them.
class BaseFrame : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int contentPadding READ contentPadding WRITE setContentPadding)
public:
    // The window edges under the cursor and the cursor shape they ask for.
    struct ResizeEdges
    {
        bool left = false;
        bool right = false;
        bool top = false;
        bool bottom = false;
        Qt::CursorShape shape = Qt::ArrowCursor;
        bool any() const { return left || right || top || bottom; }
    };

    explicit BaseFrame(QWidget* parent = nullptr);
    ~BaseFrame() override;

    virtual void setupUi(QWidget* window, TrString title);

    TrString title() const { return windowTitle; }
    void setTitle(TrString title);
    void retranslateTitle();
    int headerFlags() const { return flags; }
    void setHeaderFlags(int flags);
    int contentPadding() const { return padding; }
    void setContentPadding(int padding);
    void updateContentMargins();
    void setResizable(bool resizable);
    bool isWindowMoving() const;
    bool isWindowResizing() const;
    void setMoveThreshold(int threshold) { moveThreshold = threshold; }
    int moveThresholdValue() const { return moveThreshold; }
    void setResizePadding(int padding);
    int resizePaddingValue() const { return resizePadding; }
    void setCenterOnShow(bool center) { centerOnShow = center; }
    void addCornerWidget(QWidget* widget);
    void centerOn(QWidget* widget);
    void keepOnScreen();
    bool updateHeaderHover(QPointF globalPos);

    // The edges a cursor at devicePos (device pixels) touches on a window whose frame is
    // frameRect (device pixels), with the resize padding in device pixels (negative: none) and
    // the top zone kept at most 5 pixels when the header is shown.
    static ResizeEdges resizeEdgesAt(QPoint devicePos, const QRect& frameRect, int padding, bool headerShown);
    // The window rectangle (device pixels) of a resize from the start rectangle by the cursor's
    // displacement, bounded by the minimum and maximum sizes on every dragged edge.
    static QRect resizedRect(const QRect& start, QPoint delta, const ResizeEdges& edges, QSize minimum,
                             QSize maximum);
    // Where the window must go to stay on the available screen areas: R is its frame, dialog
    // whether it must lie fully on them. Returns R's top-left when it may stay.
    static QPoint keptOnScreen(const QRect& frame, const QList<QRect>& screens, bool dialog);

    QFrame* contentWidget() const { return content; }
    // The content widget's top-to-bottom layout with zero margins, made on first use.
    QBoxLayout* contentBoxLayout();
    // Decorates a dialog: sets the frame up for it, fills the dialog with the frame and returns a
    // new frame for the dialog's content (top-to-bottom, zero margins) inside the content widget.
    QFrame* setupDialog(QWidget* dialog, TrString title);
    QFrame* header() const { return headerFrame; }
    QHBoxLayout* headerLayout() const { return headerBox; }
    CornerWidgetContainer* cornerContainer() const { return corner; }
    QLabel* titleLabel() const { return titleText; }
    PopupLabel* popupLabel() const { return popup; }
    QWidget* frameWindow() const { return decorated; }
    IconButton* closeButton() const { return closeBtn; }
    ActionState* windowLockedState() const { return lockedState; }
    ActionState* windowMovingState() const { return movingState; }
    ActionState* windowResizingState() const { return resizingState; }
    ActionState* windowResizableState() const { return resizableState; }
    ActionState* cursorAtResizeEdgeState() const { return resizeEdgeState; }
    ActionState* cursorOverHeaderState() const { return headerHoverState; }
    Action* moveAction() const { return moveWindowAction; }
    Action* headerMoveAction() const { return headerMoveWindowAction; }
    Action* resizeAction() const { return resizeWindowAction; }
    Action* cursorUpdateAction() const { return cursorAction; }
    Action* closeAction() const { return closeWindowAction; }
    ResizeEdges currentEdges() const { return edges; }

Q_SIGNALS:
    void dropRequested(QMimeData* data);

protected Q_SLOTS:
    virtual void moveBegin(Action::ContinuousUpdateData data);
    virtual void moveUpdate(Action::ContinuousUpdateData data);
    virtual void moveEnd(Action::ContinuousUpdateData data);
    virtual void headerMoveBegin(Action::ContinuousUpdateData data);
    virtual void headerMoveUpdate(Action::ContinuousUpdateData data);
    virtual void resizeBegin(Action::ContinuousUpdateData data);
    virtual void resizeUpdate(Action::ContinuousUpdateData data);
    virtual void resizeEnd(Action::ContinuousUpdateData data);
    virtual void cursorUpdate(Action::ContinuousUpdateData data);
    virtual void cursorUpdateEnd(Action::ContinuousUpdateData data);

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // Places the window for a move update; false when it could not.
    bool placeWindow(const Action::ContinuousUpdateData& data);
    bool isDialog() const { return dialog; }
    static int manhattan(QPointF a, QPointF b);

    int moveThreshold = 5;
    int resizePadding = 10;
    bool systemMovePending = false;
    bool centerOnShow = true;
    // The window system offered no move: the header move is done by the frame itself.
    bool ownHeaderMove = false;

private:
    // Whether the override cursor on top of the stack is this frame's.
    bool cursorOverridden = false;

    // Takes the move offset and start size from the data's start position.
    void startMoveAt(const Action::ContinuousUpdateData& data);

    bool placeOnce(const Action::ContinuousUpdateData& data, bool* adjusted);
    // Sets the window's geometry from a device-pixel rectangle about the screen, growing or
    // shrinking it about its centre when it lands on a screen of another scale factor.
    void setGeometryNative(const QRect& deviceRect, QScreen* screen, bool* adjusted);

    int padding = 30;
    QVBoxLayout* outerLayout = nullptr;
    QFrame* body = nullptr;
    QVBoxLayout* bodyLayout = nullptr;
    QFrame* headerFrame = nullptr;
    QHBoxLayout* headerBox = nullptr;
    CornerWidgetContainer* corner = nullptr;
    QHBoxLayout* cornerLayout = nullptr;
    QSpacerItem* titleSpacer = nullptr;
    QLabel* titleText = nullptr;
    QFrame* contentFrame = nullptr;
    QVBoxLayout* contentLayout = nullptr;
    QFrame* content = nullptr;
    IconButton* closeBtn = nullptr;
    Action* closeWindowAction = nullptr;
    Action* moveWindowAction = nullptr;
    Action* headerMoveWindowAction = nullptr;
    Action* resizeWindowAction = nullptr;
    Action* cursorAction = nullptr;
    ActionState* lockedState = nullptr;
    ActionState* movingState = nullptr;
    ActionState* resizingState = nullptr;
    ActionState* resizableState = nullptr;
    ActionState* resizeEdgeState = nullptr;
    ActionState* headerHoverState = nullptr;
    PopupLabel* popup = nullptr;
    // The frame may outlive the window when it is not the window's child.
    QPointer<QWidget> decorated;
    ResizeEdges edges;
    QPoint resizePressPos;
    QPoint resizeStartPos;
    QSize resizeStartSize;
    QPoint moveOffset;
    QSize moveStartSize;
    bool dialog = false;
    int flags = 3;
    TrString windowTitle;
};
