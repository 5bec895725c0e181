#pragma once

#include "widgets/Toolbar.h"

#include <QList>
#include <QPointer>
#include <QRandomGenerator>

#include <memory>

class Action;
class LoaderCircle;
class OverlayLayoutProvider;
class PopupWidget;
class QLabel;
class QPropertyAnimation;
class Setting;
class ToolbarButton;

// The overlay toolbar of a running slideshow, at the bottom right of the canvas: Close, Settings,
// Previous, the current image's number of the count, Next and Play/Pause with the ring that
// empties as the image's display time runs out.
//
// The controls do not hold the images: the canvas view keeps the list, shows the image at an index
// and reports where it is through setCurrentIndex. The controls choose which index comes next, by
// the step order, and keep the way taken so that Previous retraces it.
class SlideshowControls : public Toolbar
{
    Q_OBJECT
    Q_PROPERTY(int circlePadding READ circlePadding WRITE setCirclePadding)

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

    explicit SlideshowControls(QWidget* parent, OverlayLayoutProvider* provider = nullptr);
    ~SlideshowControls() override;

    // Playing or paused.
    bool isActive() const { return active; }
    // The timer runs: neither paused nor stopped.
    bool isPlaying() const;
    int currentIndex() const { return current; }
    // The view's report of the shown image's index (-1 when it is not in the list) and the list's
    // length; confirms the step that asked for it.
    void setCurrentIndex(int index, int count);

    // Starts, or resumes a paused slideshow where its timer stood.
    void start();
    void pause();
    void stop();
    // The ring is full again; the timer keeps running or stays paused.
    void resetTimer();
    void next();
    void previous();

    int circlePadding() const { return padding; }
    void setCirclePadding(int value);

    // The one source of the random step choices; tests seed it.
    void setRandomSeed(quint32 seed) { random.seed(seed); }

    QPropertyAnimation* timer() const { return timerAnimation; }
    LoaderCircle* circle() const { return timerCircle; }
    QLabel* indexText() const
    {
        ensureRow();
        return indexLabel;
    }
    ToolbarButton* playPause() const
    {
        ensureRow();
        return playPauseButton;
    }
    PopupWidget* settingsPopup() const
    {
        ensureRow();
        return popup;
    }
    int appliedFadeMode() const { return fadeMode; }

    QRect calculateGeometry(const QRect& rect) override;
    QRect availableRect() override;

Q_SIGNALS:
    void imageRequested(int index);
    void started();
    void closeRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void buildRow() override;

private:
    int chooseIndex(int candidate);
    // One step forward or backward: along the history while it has a way to retrace, else by the
    // step order. Leaves the direction for setCurrentIndex to confirm.
    int stepIndex(bool forward);
    void onTimerFinished();
    void applyFadeMode(int mode);
    void forgetWay();
    void positionCircle();
    void createActions();
    void createSettingsPopup();
    void showIndex();

    OverlayLayoutProvider* layoutProvider = nullptr;
    QPropertyAnimation* timerAnimation = nullptr;
    std::unique_ptr<Setting> intervalSetting;
    std::unique_ptr<Setting> fadeModeSetting;
    std::unique_ptr<Setting> stepModeSetting;
    LoaderCircle* timerCircle = nullptr;
    Action* closeAction = nullptr;
    Action* settingsAction = nullptr;
    Action* previousAction = nullptr;
    Action* nextAction = nullptr;
    Action* playPauseAction = nullptr;
    ToolbarButton* playPauseButton = nullptr;
    QLabel* indexLabel = nullptr;
    QPointer<PopupWidget> popup;
    QList<int> shuffleDeck;
    QList<int> history;
    int historyPos = 0;
    // 0 none, 1 forward, 2 backward: the step setCurrentIndex is about to confirm.
    int lastStep = 0;
    int current = 0;
    int count = 0;
    bool active = false;
    int fadeMode = Controls;
    int padding = 10;
    QRandomGenerator random{QRandomGenerator::global()->generate()};
};
