#pragma once

class TouchpadEventSink;

// Turns the transform that a touchpad's fingers give the content (a scale and an offset) and the
// status of the gesture into pan, inertia and zoom events for a sink. Free of any platform: the
// touchpad object feeds it what the system reports.
class TouchpadGestureTranslator
{
public:
    enum class Status {
        Building = 0,
        Enabled = 1,
        Disabled = 2,
        Running = 3,
        Inertia = 4,
        Ready = 5,
        Suspended = 6,
    };
    enum class GestureState {
        Idle = 0,
        Pan = 1,
        PanInertia = 2,
        Zoom = 3,
    };

    explicit TouchpadGestureTranslator(TouchpadEventSink* sink);

    void setViewportSize(int width, int height);
    int viewportWidth() const { return m_viewportWidth; }
    int viewportHeight() const { return m_viewportHeight; }
    GestureState state() const { return m_state; }
    float lastScale() const { return m_lastScale; }

    // The content's new transform.
    void contentUpdated(float scale, float offsetX, float offsetY);
    // The gesture's status moved from previous to current. False when the content could not be
    // reset; nothing else changed then.
    bool statusChanged(Status current, Status previous);

private:
    void endGesture();

    TouchpadEventSink* m_sink;
    GestureState m_state = GestureState::Idle;
    int m_viewportWidth = 0;
    int m_viewportHeight = 0;
    float m_lastScale = 1.0f;
    float m_lastOffsetX = 0;
    float m_lastOffsetY = 0;
    bool m_firstPanUpdate = false;
};
