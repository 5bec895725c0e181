#include "images/Movie.h"

#include "images/GifDecoder.h"

#include <QElapsedTimer>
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
    return m_frame.image.copy();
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
    m_timer->start(m_frame.delay);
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
}

void Movie::stopAtFirstFrame()
{
    setState(NotRunning);
    m_timer->stop();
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
        m_timer->start(qMax(0, int(float(m_timer->remainingTime()) / speed)));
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
    QElapsedTimer elapsed;
    elapsed.start();
    if (!(forward ? m_decoder->nextFrame(m_frame) : m_decoder->previousFrame(m_frame)))
        return false;
    // The composition's time is taken off the frame's display time.
    const int wait = int(float(m_frame.delay - elapsed.elapsed()) / m_speed);
    if (m_state == Running)
        m_timer->start(qMax(0, wait));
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
