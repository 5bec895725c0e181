#pragma once

#include "images/GifFrameState.h"
#include "reading/DecodeContext.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class GifDecoder;
class MovieFrames;
class QTimer;

// Plays one animated image held as its file bytes: the frames are indexed once and composed on
// demand into one frame image. Each frame stays for its delay divided by the speed, less the time
// its composition took; after the last frame comes the first. Lives on the GUI thread; while it
// plays, the frames of a large canvas are composed on a worker thread.
class Movie : public QObject
{
    Q_OBJECT

public:
    enum State {
        NotRunning = 0,
        Paused = 1,
        Running = 2,
    };
    Q_ENUM(State)

    // format is not used: every movie is a GIF.
    Movie(const QByteArray& data, const QByteArray& format, QObject* parent = nullptr);
    ~Movie() override;

    int frameCount() const;
    int currentFrameNumber() const { return m_frame.index; }
    State state() const { return m_state; }
    float playbackSpeed() const { return m_speed; }
    // The current frame, composing the first one when nothing is composed yet.
    QImage currentImage();

    void start();
    void setPaused(bool paused);
    void stop();
    // Speeds above 0 only.
    void setPlaybackSpeed(float speed);
    bool jumpToFrame(int frame);
    bool jumpToNextFrame();
    bool jumpToPreviousFrame();
    void setGrayscale(bool grayscale);
    // Starts composing every frame from the first on worker threads, each scaled into size with
    // its aspect ratio, and returns at once; the frames come through the object returned, which
    // may outlive the movie. The playing frame is not touched. Null when there are no frames.
    std::unique_ptr<MovieFrames> frames(const QSize& size);

Q_SIGNALS:
    void stateChanged(Movie::State state);
    void frameChanged(int frameNumber);
    void playbackSpeedChanged(float speed);

private:
    void advance();
    bool step(bool forward);
    void setState(State state);
    void stopAtFirstFrame();
    void armTimer(float milliseconds);

    struct Source;
    // Whether the timer's frames are composed on a worker thread: the canvas is large enough
    // that composing it would hold the GUI thread up.
    bool composesInBackground() const;
    // Whether the canvas is too large to be composed on the GUI thread at all: every frame then
    // comes from a worker thread, and none is shown until the first arrives.
    bool composesOffGuiThread() const;
    // The decoder, locked for the GUI thread to compose on; not locked when the canvas is composed
    // off the GUI thread, nor while a worker composes a frame: that worker may be waiting for room
    // in the decode budget, which the GUI thread never waits for. The frame is then composed in
    // the background.
    std::unique_lock<QMutex> decoderForGuiThread();
    using Compose = std::function<bool(GifDecoder&, GifFrameState&, const DecodeContext&)>;
    void composeInBackground(qint64 sinceNs, Compose compose);
    void backgroundFrameDone(quint64 generation, bool composed, bool refused, const GifFrameState& frame,
                             const QImage& shown, qint64 sinceNs);
    // Ends any frame being composed in the background: its result is dropped when it arrives.
    void dropBackgroundFrame();
    void updateShown();

    // The file and its decoder, shared with a frame composed on a worker thread, which may
    // outlive the movie; the decoder is used under the source's mutex only.
    std::shared_ptr<Source> m_source;
    int m_frameCount = 0;
    bool m_composing = false;
    // The first frame of a canvas composed off the GUI thread could not be composed.
    bool m_firstFrameFailed = false;
    quint64 m_generation = 0;
    GifFrameState m_frame;
    // The current frame as it is painted, made once per frame: painting neither copies nor
    // converts the canvas, which may be as large as a quarter of a gigapixel.
    QImage m_shown;
    qint64 m_shownKey = 0;
    State m_state = NotRunning;
    float m_speed = 1.0f;
    QTimer* m_timer;
    // When the armed timer is due, on m_clock, in nanoseconds; -1 while no frame is scheduled.
    QElapsedTimer m_clock;
    qint64 m_dueNs = -1;
};

// The frames of a movie as a strip shows them, composed on worker threads that never wait for the
// GUI thread; it only receives them. They come in order, each once, scaled into the size asked
// with its aspect ratio and with its delay in milliseconds. A frame that is damaged, or whose canvas
// the decode budget refuses, ends them, as it would end a decoder walking the file in order; then,
// or after the last one, finished tells how many came. Deleting the object drops the frames still
// being composed without waiting for them, and ends their waits for room in the decode budget.
class MovieFrames : public QObject
{
    Q_OBJECT

public:
    ~MovieFrames() override;

    // The frames the file lists: the most that can come.
    int frameCount() const { return m_count; }
    // The size each frame comes at, known before any comes.
    QSize thumbnailSize() const { return m_thumbnailSize; }
    bool isFinished() const { return m_finished; }

Q_SIGNALS:
    void frameReady(int frame, const QImage& thumbnail, int delay);
    void finished(int count);

private:
    friend class Movie;
    struct Shared;
    struct Cell
    {
        QImage thumbnail;
        int delay = 0;
        bool decoded = false;
    };

    MovieFrames(int count, const QSize& thumbnailSize);
    void take(int frame, const QImage& thumbnail, int delay);
    // No frame from this one on comes.
    void endAt(int frame);
    void handOn();

    std::shared_ptr<Shared> m_shared;
    int m_count = 0;
    QSize m_thumbnailSize;
    std::vector<Cell> m_cells;
    // The next frame to hand on, and where the frames end.
    int m_next = 0;
    int m_end = 0;
    bool m_finished = false;
};
