/*
 * Turns a run of absolute transforms into relative events by keeping the last one and sending the
 * difference to the sink. A transform at scale 1 opens a pan and any other scale a zoom, which
 * stays a zoom until the status ends it, even if the scale returns to 1. Status changes move a pan
 * into inertia, close the open gesture and, on Ready, have the sink put the content back, so that
 * the next gesture is measured from the identity transform.
 */
#include "view/TouchpadGestureTranslator.h"

#include "view/TouchpadEventSink.h"

#include <algorithm>
#include <cmath>

namespace {

// The tolerance is relative, one part in 100,000 of the smaller magnitude: 1 and 1.000005 count as
// equal, 1 and 1.0001 do not.
bool fuzzyEqualScale(float a, float b)
{
    return std::abs(a - b) * 100000.f <= std::min(std::abs(a), std::abs(b));
}

} // namespace

TouchpadGestureTranslator::TouchpadGestureTranslator(TouchpadEventSink* sink)
    : m_sink(sink)
{
}

void TouchpadGestureTranslator::setViewportSize(int width, int height)
{
    m_viewportWidth = width;
    m_viewportHeight = height;
}

void TouchpadGestureTranslator::contentUpdated(float scale, float offsetX, float offsetY)
{
    // A stored zero would become the divisor of the next zoom ratio.
    if (scale == 0)
        return;
    if (fuzzyEqualScale(scale, m_lastScale) && offsetX == m_lastOffsetX && offsetY == m_lastOffsetY)
        return;
    if (fuzzyEqualScale(scale, 1.0f)) {
        if (m_state == GestureState::Idle) {
            m_state = GestureState::Pan;
            m_firstPanUpdate = true;
        }
    } else if (m_state != GestureState::Zoom) {
        if (m_state == GestureState::Pan)
            m_sink->sendTouchpadEvent(TouchpadEventKind::PanEnd, 0, 0);
        else if (m_state == GestureState::PanInertia)
            m_sink->sendTouchpadEvent(TouchpadEventKind::MomentumEnd, 0, 0);
        m_state = GestureState::Zoom;
        m_sink->sendTouchpadEvent(TouchpadEventKind::ZoomBegin, 0, 0);
    }

    if (m_state == GestureState::Pan || m_state == GestureState::PanInertia) {
        const float dx = offsetX - m_lastOffsetX;
        const float dy = offsetY - m_lastOffsetY;
        if (dx == 0 && dy == 0)
            return;
        TouchpadEventKind kind = TouchpadEventKind::MomentumUpdate;
        if (m_state == GestureState::Pan) {
            // The first movement travels in PanBegin itself, not in an update after it.
            kind = m_firstPanUpdate ? TouchpadEventKind::PanBegin : TouchpadEventKind::PanUpdate;
            m_firstPanUpdate = false;
        }
        m_sink->sendTouchpadEvent(kind, double(dx), double(dy));
    } else {
        // Each step is relative to the one before: 1.0 to 1.25 sends 250, then 1.25 to 1.5 about
        // 200.
        const float ratio = scale / m_lastScale;
        m_sink->sendTouchpadEvent(TouchpadEventKind::ZoomUpdate, 0, double(ratio - 1) * 1000);
    }
    m_lastScale = scale;
    m_lastOffsetX = offsetX;
    m_lastOffsetY = offsetY;
}

bool TouchpadGestureTranslator::statusChanged(Status current, Status previous)
{
    if (current == previous)
        return true;
    switch (current) {
    case Status::Inertia:
        // Inertia after a zoom keeps the Zoom state, so its transforms still go out as zoom
        // updates.
        if (previous == Status::Running && m_state == GestureState::Pan) {
            m_state = GestureState::PanInertia;
            m_sink->sendTouchpadEvent(TouchpadEventKind::MomentumStart, 0, 0);
        }
        break;
    case Status::Ready:
        if (m_lastScale != 1.0f || m_lastOffsetX != 0 || m_lastOffsetY != 0) {
            if (!m_sink->resetContent(m_viewportWidth, m_viewportHeight))
                return false;
        }
        m_lastScale = 1.0f;
        m_lastOffsetX = 0;
        m_lastOffsetY = 0;
        endGesture();
        break;
    case Status::Running:
        // A gesture that resumes during inertia ends the old one but keeps the last transform, so
        // its first delta starts where the content stands.
        if (previous == Status::Inertia)
            endGesture();
        break;
    default:
        break;
    }
    return true;
}

void TouchpadGestureTranslator::endGesture()
{
    switch (m_state) {
    case GestureState::Pan:
        m_sink->sendTouchpadEvent(TouchpadEventKind::PanEnd, 0, 0);
        break;
    case GestureState::PanInertia:
        m_sink->sendTouchpadEvent(TouchpadEventKind::MomentumEnd, 0, 0);
        break;
    case GestureState::Zoom:
        m_sink->sendTouchpadEvent(TouchpadEventKind::ZoomEnd, 0, 0);
        break;
    case GestureState::Idle:
        break;
    }
    m_state = GestureState::Idle;
}
