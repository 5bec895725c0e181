#include "images/Movie.h"

#include "images/GifDecoder.h"
#include "images/GifFrameState.h"

#include "reading/DecodeBudget.h"
#include "core/ErrorCodes.h"

#include <QBuffer>
#include <QDebug>
#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// Canvases from this many pixels on are composed off the GUI thread while playing.
constexpr qint64 backgroundCanvasPixels = qint64(1) << 20;
// Canvases larger than this are never composed on the GUI thread, whatever asks for a frame: it
// decodes no more at once than it does for the pictures of a note.
constexpr qint64 guiThreadCanvasPixels = qint64(1) << 20;

QImage paintable(const QImage& canvas)
{
    return canvas.hasAlphaChannel() ? canvas.convertToFormat(QImage::Format_ARGB32_Premultiplied) : canvas;
}

} // namespace

struct Movie::Source
{
    explicit Source(const QByteArray& bytes)
        : data(bytes)
    {
        buffer.setBuffer(&data);
        buffer.open(QIODevice::ReadOnly);
        decoder = std::make_unique<GifDecoder>(&buffer);
        index = std::make_unique<const GifDecoder>(decoder->reading(nullptr));
    }
    QByteArray data;
    QBuffer buffer;
    std::unique_ptr<GifDecoder> decoder;
    // The decoder's index of the frames, copied once: read without the mutex, so that the GUI
    // thread never waits for a worker composing a frame.
    std::unique_ptr<const GifDecoder> index;
    QMutex mutex;
    // The movie is gone: a frame composed for it stops, and so does its wait for room.
    QAtomicInteger<bool> gone { false };
};

Movie::Movie(const QByteArray& data, const QByteArray& format, QObject* parent)
    : QObject(parent)
    , m_source(std::make_shared<Source>(data))
    , m_timer(new QTimer(this))
{
    Q_UNUSED(format);
    m_frameCount = m_source->decoder->frameCount();
    m_timer->setSingleShot(true);
    // Coarse timers may fire 5% late, which a 20 ms frame would feel on every step.
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &Movie::advance);
    m_clock.start();
}

Movie::~Movie()
{
    m_source->gone.storeRelease(true);
}

int Movie::frameCount() const
{
    return m_frameCount;
}

bool Movie::composesInBackground() const
{
    const QSize screen = m_source->decoder->screenSize();
    return qint64(screen.width()) * qint64(screen.height()) >= backgroundCanvasPixels;
}

bool Movie::composesOffGuiThread() const
{
    const QSize screen = m_source->decoder->screenSize();
    return qint64(screen.width()) * qint64(screen.height()) > guiThreadCanvasPixels;
}

std::unique_lock<QMutex> Movie::decoderForGuiThread()
{
    std::unique_lock<QMutex> locked(m_source->mutex, std::defer_lock);
    if (!composesOffGuiThread())
        (void)locked.try_lock();
    return locked;
}

void Movie::dropBackgroundFrame()
{
    ++m_generation;
    m_composing = false;
}

void Movie::updateShown()
{
    if (m_frame.image.isNull()) {
        m_shown = QImage();
        return;
    }
    if (m_shown.isNull() || m_shownKey != m_frame.image.cacheKey()) {
        // The decoder draws into its canvas in place, which detaches it from the image shown.
        m_shown = paintable(m_frame.image);
        m_shownKey = m_frame.image.cacheKey();
    }
}

QImage Movie::currentImage()
{
    if (m_frame.index < 0 || m_frame.image.isNull()) {
        const std::unique_lock<QMutex> locked = decoderForGuiThread();
        if (!locked.owns_lock()) {
            // Nothing to show until the frame comes.
            if (!m_composing && !m_firstFrameFailed)
                composeInBackground(m_clock.nsecsElapsed(), [](GifDecoder& decoder, GifFrameState& frame, const DecodeContext& context) {
                    return decoder.nextFrame(frame, context);
                });
            return m_shown;
        }
        m_source->decoder->nextFrame(m_frame, DecodeContext());
    }
    updateShown();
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
    dropBackgroundFrame();
    std::unique_lock<QMutex> locked = decoderForGuiThread();
    if (!locked.owns_lock()) {
        composeInBackground(m_clock.nsecsElapsed(), [](GifDecoder& decoder, GifFrameState& frame, const DecodeContext& context) {
            return decoder.seek(frame, 0, context);
        });
        return;
    }
    const bool sought = m_source->decoder->seek(m_frame, 0, DecodeContext());
    locked.unlock();
    if (sought)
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
    if (m_state == Running && !m_composing)
        armTimer(float(m_timer->remainingTime()) / speed);
    Q_EMIT playbackSpeedChanged(speed);
}

bool Movie::jumpToFrame(int frame)
{
    dropBackgroundFrame();
    std::unique_lock<QMutex> locked = decoderForGuiThread();
    if (!locked.owns_lock()) {
        if (frameCount() == 0)
            return false;
        composeInBackground(m_clock.nsecsElapsed(), [frame](GifDecoder& decoder, GifFrameState& state, const DecodeContext& context) {
            return decoder.seek(state, frame, context);
        });
        return true;
    }
    if (!m_source->decoder->seek(m_frame, frame, DecodeContext()))
        return false;
    locked.unlock();
    Q_EMIT frameChanged(m_frame.index);
    return true;
}

bool Movie::step(bool forward)
{
    if (frameCount() < 2)
        return false;
    dropBackgroundFrame();
    // The composition's time is taken off the frame's display time, and so is the time by which
    // the timer fired late, so that neither slow decoding nor a busy event loop slows the
    // animation down; a timer that fired a little early (whole milliseconds) is evened out too.
    // A frame shown well before its time counts from now.
    const qint64 startNs = m_clock.nsecsElapsed();
    const qint64 sinceNs = m_dueNs >= 0 && m_dueNs <= startNs + 2000000 ? m_dueNs : startNs;
    std::unique_lock<QMutex> locked = decoderForGuiThread();
    if (!locked.owns_lock()) {
        composeInBackground(sinceNs, [forward](GifDecoder& decoder, GifFrameState& frame, const DecodeContext& context) {
            return forward ? decoder.nextFrame(frame, context) : decoder.previousFrame(frame, context);
        });
        return true;
    }
    if (!(forward ? m_source->decoder->nextFrame(m_frame, DecodeContext())
                  : m_source->decoder->previousFrame(m_frame, DecodeContext())))
        return false;
    locked.unlock();
    const float elapsedMs = float(m_clock.nsecsElapsed() - sinceNs) / 1e6f;
    if (m_state == Running)
        armTimer((float(m_frame.delay) - elapsedMs) / m_speed);
    Q_EMIT frameChanged(m_frame.index);
    return true;
}

void Movie::composeInBackground(qint64 sinceNs, Compose compose)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    m_composing = true;
    m_dueNs = -1;
    const quint64 generation = m_generation;
    std::shared_ptr<Source> source = m_source;
    // Shares the canvas until the decoder draws, which then draws into its own copy: the frame
    // shown stays intact meanwhile.
    GifFrameState frame = m_frame;
    QPointer<Movie> self(this);
    QThreadPool::globalInstance()->start([source, frame, self, generation, sinceNs, application,
                                          compose = std::move(compose)]() mutable {
        const DecodeContext context([&source] { return source->gone.loadAcquire(); });
        bool composed = false;
        Error refusal;
        {
            QMutexLocker locker(&source->mutex);
            composed = compose(*source->decoder, frame, context);
            refusal = source->decoder->refusal();
        }
        QImage shown;
        if (composed) {
            // The premultiplied copy painting takes is a canvas of its own.
            DecodeBudget::Reservation room;
            if (frame.image.hasAlphaChannel())
                room = DecodeBudget::shared().reserve(frame.image.size(), context, &refusal);
            composed = !refusal.isSet();
            if (composed)
                shown = paintable(frame.image);
        }
        if (refusal.isSet() && !refusal.isCancelled())
            qWarning().noquote() << "An animation's frame was not composed:" << refusal.toString();
        QMetaObject::invokeMethod(
            application,
            [self, generation, composed, refused = refusal.isSet(), frame, shown, sinceNs] {
                if (self)
                    self->backgroundFrameDone(generation, composed, refused, frame, shown, sinceNs);
            },
            Qt::QueuedConnection);
    });
}

void Movie::backgroundFrameDone(quint64 generation, bool composed, bool refused, const GifFrameState& frame,
                                const QImage& shown, qint64 sinceNs)
{
    if (generation != m_generation) {
        // Dropped for a jump: the animation goes on from the frame jumped to.
        if (m_state == Running && !m_composing && !m_timer->isActive())
            armTimer(float(m_frame.delay) / m_speed);
        return;
    }
    m_composing = false;
    if (!composed) {
        // A first frame that was refused or is damaged is not asked for again on every paint.
        m_firstFrameFailed = m_firstFrameFailed || m_frame.image.isNull();
        if (m_state != NotRunning && !refused)
            stopAtFirstFrame();
        else if (m_state != NotRunning)
            setPaused(true);
        return;
    }
    m_frame = frame;
    m_shown = shown;
    m_shownKey = m_frame.image.cacheKey();
    const float elapsedMs = float(m_clock.nsecsElapsed() - sinceNs) / 1e6f;
    if (m_state == Running)
        armTimer((float(m_frame.delay) - elapsedMs) / m_speed);
    Q_EMIT frameChanged(m_frame.index);
}

void Movie::advance()
{
    if (frameCount() >= 2 && composesInBackground()) {
        if (m_composing)
            return;
        const qint64 startNs = m_clock.nsecsElapsed();
        composeInBackground(m_dueNs >= 0 && m_dueNs <= startNs + 2000000 ? m_dueNs : startNs,
                            [](GifDecoder& decoder, GifFrameState& frame, const DecodeContext& context) {
                                return decoder.nextFrame(frame, context);
                            });
        return;
    }
    if (step(true))
        return;
    // Other decodes hold the budget now: the frame is tried again after its delay, as the
    // animation would have gone on.
    if (m_state == Running && m_source->decoder->refusal().code() == ErrorCodes::imgnoroomerr) {
        armTimer(float(m_frame.delay) / m_speed);
        return;
    }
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
    dropBackgroundFrame();
    // Nothing composed yet: the first frame is composed in gray when it is.
    if (m_frame.image.isNull()) {
        m_frame.grayscale = grayscale;
        Q_EMIT frameChanged(m_frame.index);
        return;
    }
    std::unique_lock<QMutex> locked = decoderForGuiThread();
    if (!locked.owns_lock()) {
        composeInBackground(m_clock.nsecsElapsed(), [grayscale](GifDecoder& decoder, GifFrameState& frame, const DecodeContext& context) {
            return decoder.setGrayscale(frame, grayscale, context);
        });
        m_frame.grayscale = grayscale;
        return;
    }
    m_source->decoder->setGrayscale(m_frame, grayscale, DecodeContext());
    locked.unlock();
    Q_EMIT frameChanged(m_frame.index);
}

struct MovieFrames::Shared
{
    Shared(const QByteArray& data, const GifDecoder& decoder, const QList<int>& runStarts, const QSize& size)
        : bytes(data)
        , index(decoder)
        , starts(runStarts)
        , fit(size)
        , end(decoder.frameCount())
    {
    }

    const QByteArray bytes;
    const GifDecoder index;
    // Where each run of frames starts, and after them the frame count.
    const QList<int> starts;
    // What each frame is scaled into.
    const QSize fit;
    std::atomic<int> nextRun{ 0 };
    // No frame from this one on is to come: runs starting there are not begun.
    std::atomic<int> end;
    // The frames are no longer wanted: workers stop, and so do their waits for room.
    QAtomicInteger<bool> gone{ false };
    QMutex mutex;
    // Under the mutex; null once the frames are gone.
    MovieFrames* owner = nullptr;

    void post(std::function<void(MovieFrames*)> call)
    {
        QMutexLocker locker(&mutex);
        if (MovieFrames* frames = owner)
            QMetaObject::invokeMethod(frames, [frames, call = std::move(call)] { call(frames); }, Qt::QueuedConnection);
    }
    void endAt(int frame)
    {
        int known = end.load();
        while (frame < known && !end.compare_exchange_weak(known, frame)) {
        }
        post([frame](MovieFrames* frames) { frames->endAt(frame); });
    }
    static void compose(const std::shared_ptr<Shared>& shared);
};

// Each worker takes the runs one after another and composes them on one canvas of its own,
// cleared before each run as a new one would be: clearing costs less than a new allocation.
void MovieFrames::Shared::compose(const std::shared_ptr<Shared>& shared)
{
    const DecodeContext context([&shared] { return shared->gone.loadAcquire(); });
    QBuffer device;
    device.setData(shared->bytes);
    device.open(QIODevice::ReadOnly);
    GifDecoder decoder = shared->index.reading(&device);
    GifFrameState state;
    const int runCount = int(shared->starts.size()) - 1;
    for (int run = shared->nextRun.fetch_add(1); run < runCount; run = shared->nextRun.fetch_add(1)) {
        const int from = shared->starts.at(run);
        const int to = shared->starts.at(run + 1);
        // Runs are taken in order: every run after this one starts later still.
        if (shared->gone.loadAcquire() || from >= shared->end.load())
            return;
        const QImage::Format format = decoder.frames().at(from).transparentIndex >= 0 ? QImage::Format_ARGB32
                                                                                      : QImage::Format_RGB32;
        if (state.image.format() == format)
            state.image.fill(0);
        else
            state.image = QImage();
        state.index = -1;
        state.backup = QImage();
        for (int i = from; i < to; ++i) {
            if (shared->gone.loadAcquire())
                return;
            if (!decoder.seek(state, i, context)) {
                if (decoder.refusal().isSet() && !decoder.refusal().isCancelled())
                    qWarning().noquote() << "An animation's frame was not composed:" << decoder.refusal().toString();
                shared->endAt(i);
                break;
            }
            const QImage thumbnail = state.image.scaled(shared->fit, Qt::KeepAspectRatio,
                                                        Qt::SmoothTransformation);
            const int delay = state.delay;
            shared->post([i, thumbnail, delay](MovieFrames* frames) { frames->take(i, thumbnail, delay); });
        }
    }
}

std::unique_ptr<MovieFrames> Movie::frames(const QSize& size)
{
    const int count = frameCount();
    if (count <= 0)
        return nullptr;
    // A GIF composes each frame over the one before, but a frame that paints the whole screen
    // opaquely starts afresh: the runs between such frames decode on threads of their own, each
    // through its own device over the same bytes.
    const GifDecoder& index = *m_source->index;
    QList<int> starts{ 0 };
    for (int i = 1; i < count; ++i) {
        if (index.startsAfresh(i))
            starts.append(i);
    }
    starts.append(count);

    QSize thumbnailSize = index.screenSize().scaled(size, Qt::KeepAspectRatio);
    thumbnailSize = thumbnailSize.expandedTo(QSize(1, 1));
    std::unique_ptr<MovieFrames> frames(new MovieFrames(count, thumbnailSize));
    auto shared = std::make_shared<MovieFrames::Shared>(m_source->data, index, starts, size);
    shared->owner = frames.get();
    frames->m_shared = shared;
    // One thread of the pool is left to the animations that play meanwhile, large canvases among
    // them.
    const int runCount = int(starts.size()) - 1;
    const int workers = qMin(runCount, qMax(1, QThreadPool::globalInstance()->maxThreadCount() - 1));
    for (int i = 0; i < workers; ++i)
        QThreadPool::globalInstance()->start([shared] { MovieFrames::Shared::compose(shared); });
    return frames;
}

MovieFrames::MovieFrames(int count, const QSize& thumbnailSize)
    : m_count(count)
    , m_thumbnailSize(thumbnailSize)
    , m_cells(static_cast<size_t>(count))
    , m_end(count)
{
}

MovieFrames::~MovieFrames()
{
    if (!m_shared)
        return;
    QMutexLocker locker(&m_shared->mutex);
    m_shared->owner = nullptr;
    m_shared->gone.storeRelease(true);
}

void MovieFrames::take(int frame, const QImage& thumbnail, int delay)
{
    if (m_finished || frame < m_next || frame >= m_end)
        return;
    Cell& cell = m_cells[size_t(frame)];
    cell.thumbnail = thumbnail;
    cell.delay = delay;
    cell.decoded = true;
    handOn();
}

void MovieFrames::endAt(int frame)
{
    if (m_finished || frame >= m_end)
        return;
    m_end = qMax(frame, m_next);
    handOn();
}

void MovieFrames::handOn()
{
    const QPointer<MovieFrames> self(this);
    while (m_next < m_end && m_cells[size_t(m_next)].decoded) {
        const int frame = m_next++;
        const Cell cell = std::exchange(m_cells[size_t(frame)], Cell());
        Q_EMIT frameReady(frame, cell.thumbnail, cell.delay);
        // A receiver may have deleted the frames.
        if (!self)
            return;
    }
    if (m_next < m_end || m_finished)
        return;
    m_finished = true;
    m_shared->gone.storeRelease(true);
    m_cells = {};
    Q_EMIT finished(m_end);
}

#include "moc_Movie.cpp"
