#pragma once

#include <QSlider>

// The slider part of the kit's slider: it leaves the wheel to the enclosing widgets, so that a
// page of settings scrolls instead of changing the value. It asks for room to move its handle in,
// so that a narrow row gives way elsewhere rather than squeeze it down to the handle.
class SliderInternal : public QSlider
{
public:
    explicit SliderInternal(QWidget* parent = nullptr);
    ~SliderInternal() override;

    QSize minimumSizeHint() const override;

protected:
    void wheelEvent(QWheelEvent* event) override;
};
