#pragma once

#include <QWidget>

// The slideshow overlay of the canvas: asks the view for the image to show and to end the show.
class SlideshowControls : public QWidget
{
    Q_OBJECT

public:
    explicit SlideshowControls(QWidget* parent)
        : QWidget(parent)
    {
        hide();
    }

    bool isActive() const { return m_active; }

Q_SIGNALS:
    void imageRequested(int index);
    void closeRequested();
    void started();

private:
    bool m_active = false;
};
