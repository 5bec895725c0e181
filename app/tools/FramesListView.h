#pragma once

#include <QListView>
#include <QPoint>

#include <functional>

class QDrag;

class QScroller;

// The strip of an animation's frames, one row wide. A press alone selects nothing: a click
// selects on release, a drag that began on the selected frame selects the frames it passes and,
// leaving the strip, drags that frame's image out; any other drag scrolls the strip kinetically.
class FramesListView : public QListView
{
    Q_OBJECT

public:
    explicit FramesListView(QWidget* parent);

    // Makes the frame the current and only selected one, as the program and not the user.
    void selectFrame(int frame);
    bool isSelectingByProgram() const { return selectingByProgram; }

    // Runs a frame's drag in place of QDrag::exec when set (tests).
    static std::function<Qt::DropAction(QDrag* drag, Qt::DropActions supported, Qt::DropAction defaultAction)>
        dragRunner;

    QSize viewportSizeHint() const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    QSize cellSize() const;

    bool selectingByProgram = false;
    QScroller* scroller = nullptr;
    bool pressedOnSelected = false;
    bool programSelectedSincePress = false;
    QPoint pressPos;
};
