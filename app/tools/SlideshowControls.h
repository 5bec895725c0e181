#pragma once

#include <QWidget>

// The slideshow overlay of the canvas: asks the view for the image to show and to end the show.
// Until the slideshow itself is built it keeps only the running flag and the current position, so
// that the canvas's focus steps can drive it.
class SlideshowControls : public QWidget
{
    Q_OBJECT

public:
    enum StepMode {
        Ordered = 0,
        Shuffle = 1,
        Random = 2,
    };
    Q_ENUM(StepMode)
    enum FadeMode {
        Controls = 0,
        All = 1,
        None = 2,
    };
    Q_ENUM(FadeMode)

    explicit SlideshowControls(QWidget* parent)
        : QWidget(parent)
    {
        hide();
    }

    bool isActive() const { return m_active; }
    bool isPlaying() const { return m_playing; }
    int currentIndex() const { return m_currentIndex; }

    void stop()
    {
        m_active = false;
        m_playing = false;
        m_currentIndex = -1;
        hide();
    }
    void pause() { m_playing = false; }
    void next() { Q_EMIT imageRequested(m_currentIndex + 1); }
    void previous() { Q_EMIT imageRequested(m_currentIndex - 1); }
    void restartInterval() {}
    void setCurrentIndex(int index, int count)
    {
        Q_UNUSED(count);
        m_currentIndex = index;
    }

Q_SIGNALS:
    void imageRequested(int index);
    void closeRequested();
    void started();

private:
    bool m_active = false;
    bool m_playing = false;
    int m_currentIndex = -1;
};
