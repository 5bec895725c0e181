#include "images/Movie.h"

#include "images/GifDecoder.h"

#include <QTimer>

Movie::Movie(const QByteArray& data, const QByteArray& format, QObject* parent)
    : QObject(parent)
    , m_data(data)
    , m_timer(new QTimer(this))
{
    Q_UNUSED(format);
    m_buffer.setBuffer(&m_data);
    m_buffer.open(QIODevice::ReadOnly);
    m_decoder = std::make_unique<GifDecoder>(&m_buffer);
    m_timer->setSingleShot(true);
    // Coarse timers may fire 5% late, which a 20 ms frame would feel on every step.
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &Movie::advance);
    m_clock.start();
}

Movie::~Movie() = default;

int Movie::frameCount() const
{
    return m_decoder->frameCount();
}

QImage Movie::currentImage()
{
    if (m_frame.index < 0 || m_frame.image.isNull())
        m_decoder->nextFrame(m_frame);
    if (m_frame.image.isNull())
        return QImage();
    if (m_shown.isNull() || m_shownKey != m_frame.image.cacheKey()) {
        // The decoder draws into its canvas in place, which detaches it from the image shown.
        m_shown = m_frame.image.hasAlphaChannel() ? m_frame.image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                                  : m_frame.image;
        m_shownKey = m_frame.image.cacheKey();
    }
    return m_shown;
}

void Movie::setState(State state)
{
    m_state = state;
    Q_EMIT stateChanged(state);
}

void Movie::start()
{
    if (frameCount() < 2 || m_state == Running)
        return;
    setState(Running);
    armTimer(float(m_frame.delay));
}

void Movie::armTimer(float milliseconds)
{
    milliseconds = qMax(0.0f, milliseconds);
    m_timer->start(int(milliseconds));
    m_dueNs = m_clock.nsecsElapsed() + qint64(double(milliseconds) * 1e6);
}

void Movie::setPaused(bool paused)
{
    if (!paused) {
        start();
        return;
    }
    if (frameCount() < 2 || m_state == NotRunning)
        return;
    setState(Paused);
    m_timer->stop();
    m_dueNs = -1;
}

void Movie::stopAtFirstFrame()
{
    setState(NotRunning);
    m_timer->stop();
    m_dueNs = -1;
    if (m_decoder->seek(m_frame, 0))
        Q_EMIT frameChanged(m_frame.index);
}

void Movie::stop()
{
    if (m_state == NotRunning)
        return;
    stopAtFirstFrame();
}

void Movie::setPlaybackSpeed(float speed)
{
    m_speed = speed;
    if (m_state == Running)
        armTimer(float(m_timer->remainingTime()) / speed);
    Q_EMIT playbackSpeedChanged(speed);
}

bool Movie::jumpToFrame(int frame)
{
    if (!m_decoder->seek(m_frame, frame))
        return false;
    Q_EMIT frameChanged(m_frame.index);
    return true;
}

bool Movie::step(bool forward)
{
    if (frameCount() < 2)
        return false;
    // The composition's time is taken off the frame's display time, and so is the time by which
    // the timer fired late, so that neither slow decoding nor a busy event loop slows the
    // animation down; a timer that fired a little early (whole milliseconds) is evened out too.
    // A frame shown well before its time counts from now.
    const qint64 startNs = m_clock.nsecsElapsed();
    const qint64 sinceNs = m_dueNs >= 0 && m_dueNs <= startNs + 2000000 ? m_dueNs : startNs;
    if (!(forward ? m_decoder->nextFrame(m_frame) : m_decoder->previousFrame(m_frame)))
        return false;
    const float elapsedMs = float(m_clock.nsecsElapsed() - sinceNs) / 1e6f;
    if (m_state == Running)
        armTimer((float(m_frame.delay) - elapsedMs) / m_speed);
    Q_EMIT frameChanged(m_frame.index);
    return true;
}

void Movie::advance()
{
    if (step(true))
        return;
    if (m_state != NotRunning)
        stopAtFirstFrame();
}

bool Movie::jumpToNextFrame()
{
    return step(true);
}

bool Movie::jumpToPreviousFrame()
{
    return step(false);
}

void Movie::setGrayscale(bool grayscale)
{
    m_decoder->setGrayscale(m_frame, grayscale);
    Q_EMIT frameChanged(m_frame.index);
}

QList<QPair<QImage, int>> Movie::frames(const QSize& size)
{
    QList<QPair<QImage, int>> result;
    GifFrameState state;
    for (int i = 0; i < frameCount(); ++i) {
        if (!m_decoder->seek(state, i))
            break;
        result.append({ state.image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation), state.delay });
    }
    return result;
}
