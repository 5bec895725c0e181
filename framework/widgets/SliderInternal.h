#pragma once

#include <QSlider>

// The slider part of the kit's slider: it leaves the wheel to the enclosing widgets, so that a
// page of settings scrolls instead of changing the value.
class SliderInternal : public QSlider
{
public:
    explicit SliderInternal(QWidget* parent = nullptr);
    ~SliderInternal() override;

protected:
    void wheelEvent(QWheelEvent* event) override;
};
