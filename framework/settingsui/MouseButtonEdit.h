#pragma once

#include "widgets/LineEdit.h"

// A field that captures a combination of mouse buttons by being clicked: every press on it starts
// or extends the combination, every release ends a capture and announces it. It never takes the
// keyboard focus.
class MouseButtonEdit : public LineEdit
{
    Q_OBJECT
public:
    explicit MouseButtonEdit(Qt::MouseButtons buttons, QWidget* parent = nullptr);
    ~MouseButtonEdit() override;

    Qt::MouseButtons buttons() const { return held; }
    // Shows the buttons without announcing them.
    void setButtons(Qt::MouseButtons newButtons);

    void clearValue() override;

Q_SIGNALS:
    void buttonsChanged(Qt::MouseButtons newButtons);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void endCapture();

    Qt::MouseButtons held;
};
