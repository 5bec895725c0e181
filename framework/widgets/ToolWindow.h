#pragma once

#include "widgets/BaseFrame.h"

#include <QRect>
#include <QWidget>

// A small frameless window on top of the main window that goes away as soon as the user turns
// back to the main window: it hides on Escape, on losing the activation (unless switched off) and
// when its parent window is activated. It can place itself by the cursor beside an area it must
// leave uncovered.
class ToolWindow : public QWidget
{
    Q_OBJECT
public:
    // The parent must not be null: the tool window watches its activation.
    explicit ToolWindow(QWidget* parent);
    ~ToolWindow() override;

    void setHideOnDeactivate(bool hide) { hideOnDeactivate = hide; }
    bool hidesOnDeactivate() const { return hideOnDeactivate; }
    // The area in global coordinates the placement keeps uncovered.
    void setAvoidRect(const QRect& rect) { avoidRect = rect; }
    QRect avoidedRect() const { return avoidRect; }
    // Places the window near a global point, usually the cursor.
    void moveInsideScreen(int x, int y);
    void moveInsideScreenAt(QPoint pos);

    // Where a window of the given size goes for the point: beside the avoided area on the side
    // the point is nearest, gap away from it, inside the available screen area.
    static QPoint placement(QPoint point, QSize windowSize, const QRect& avoid, const QRect& available,
                            QSize gap);

    BaseFrame* windowFrame() const { return frame; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    BaseFrame* frame = nullptr;
    QRect avoidRect;
    bool hideOnDeactivate = true;
};
