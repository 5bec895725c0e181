#pragma once

#include <QWidget>

class SliderInternal;
class SliderSpinBox;

// A horizontal slider for a bounded integer with a compact value field beside it, the two kept in
// step both ways.
class Slider : public QWidget
{
    Q_OBJECT
public:
    explicit Slider(QWidget* parent = nullptr);
    ~Slider() override;

    void setValue(int value);
    int value() const;
    void setRange(int minimum, int maximum);
    void setSuffix(const QString& suffix);

    SliderInternal* sliderPart() const { return slider; }
    SliderSpinBox* valueField() const { return spinBox; }

Q_SIGNALS:
    void valueChanged(int value);

private:
    SliderInternal* slider = nullptr;
    SliderSpinBox* spinBox = nullptr;
    // Setting both parts echoes through their own signals; the echo ends here.
    bool updating = false;
};
