/*
 * Runs a slideshow from a toolbar: an animation fills a ring, and each time it completes, the next
 * index is chosen and sent out with imageRequested(). stepIndex() only looks up or chooses that
 * index and notes the direction in lastStep; the setCurrentIndex() call that follows records it in
 * the history and moves historyPos. Previous and next can retrace the way only if each request is
 * answered by that call. Three settings steer the interval, the order and the fading, and a change
 * of order discards both the history and the shuffle deck.
 */
#include "tools/SlideshowControls.h"

#include "actions/Action.h"
#include "actions/ActionHandler.h"
#include "core/Setting.h"
#include "core/TrString.h"
#include "settingsui/CustomizeSettings.h"
#include "tools/LoaderCircle.h"
#include "widgets/OverlayLayoutProvider.h"
#include "widgets/PopupWidget.h"
#include "widgets/ToolbarButton.h"
#include "widgets/ToolbarFrame.h"
#include "widgets/WidgetFader.h"

#include <QFrame>
#include <QLabel>
#include <QPropertyAnimation>

#include <algorithm>
#include <cmath>

namespace {

const QString slideshowSettingsGroup = QStringLiteral("General Settings");
const QString playIcon = QStringLiteral(":/icons/playback_play.svg");
const QString pauseIcon = QStringLiteral(":/icons/playback_pause.svg");
// The interval's bounds in seconds, also held against a hand-edited settings file: no interval
// may step without pause or overflow the timer's milliseconds.
constexpr int minInterval = 1;
constexpr int maxInterval = 99999;
// Application-wide events, the idle timer, the application state and the window's events.
constexpr int fadingFlags = WidgetFader::ApplicationEvents | WidgetFader::IdleTimer | WidgetFader::ApplicationState
                            | WidgetFader::WindowEvents;

QVariant slideshowSettingText(const char* text)
{
    // The text stays a literal to be translated in the "Setting" context, so call sites mark it
    // with QT_TRANSLATE_NOOP for the translation tools to find it.
    return QVariant::fromValue(TrString("Setting", text));
}

// A setting's label and description.
QVariantMap describedSetting(const char* label, const char* description)
{
    return {{QStringLiteral("label"), slideshowSettingText(label)},
            {QStringLiteral("description"), slideshowSettingText(description)}};
}

// Combo box entries whose key is the enumerator's name, as the setting's value reads as text.
QVariant namedOptions(std::initializer_list<const char*> names)
{
    CustomizeSettings::KeyTextOptions options;
    for (const char* name : names)
        options.append({QString::fromLatin1(name), slideshowSettingText(name)});
    return QVariant::fromValue(options);
}

int intervalMs(const QVariant& seconds)
{
    // An interval of 0 becomes 1000 ms, and the upper bound gives 99,999,000 ms, which still fits
    // an int.
    return std::clamp(seconds.toInt(), minInterval, maxInterval) * 1000;
}

} // namespace

SlideshowControls::SlideshowControls(QWidget* parent, OverlayLayoutProvider* provider)
    : Toolbar(parent, nullptr)
    , layoutProvider(provider)
{
    hide();
    setOverflowPosition(0);
    setAlignment(Qt::AlignRight | Qt::AlignBottom);
    if (provider)
        connect(provider, &OverlayLayoutProvider::availableRectChanged, this, [this] { scheduleGeometryUpdate(); });

    timerCircle = new LoaderCircle(this);
    timerCircle->setObjectName(QStringLiteral("timerCircle"));

    // The property is found by its name at run time, so renaming timerProgress in the ring's class
    // would stop the ring without a compile error.
    timerAnimation = new QPropertyAnimation(timerCircle, "timerProgress", this);
    timerAnimation->setStartValue(0.0);
    timerAnimation->setEndValue(1.0);
    timerAnimation->setDuration(10000);

    QVariantMap interval = describedSetting(
        QT_TRANSLATE_NOOP("Setting", "Time interval"),
        QT_TRANSLATE_NOOP("Setting", "Adjust how long every image is shown in a slideshow."));
    interval.insert(QStringLiteral("min"), minInterval);
    interval.insert(QStringLiteral("max"), maxInterval);
    interval.insert(QStringLiteral("suffix"), slideshowSettingText(QT_TRANSLATE_NOOP("Setting", "sec")));
    // The handlers of the settings reach the animation and the ring, so both are created before
    // the first setting is connected.
    Setting::createConnected(
        intervalSetting, QStringLiteral("SlideshowInterval"), 10, 2, 0, slideshowSettingsGroup, interval, this,
        [this](const QVariant&, const QVariant& value) { timerAnimation->setDuration(intervalMs(value)); });
    // A stored value out of range is held to the range at once.
    timerAnimation->setDuration(intervalMs(intervalSetting->value()));

    QVariantMap stepMode = describedSetting(
        QT_TRANSLATE_NOOP("Setting", "Step order"),
        QT_TRANSLATE_NOOP("Setting", "Set in which order images should be shown in the slideshow.<br><br>"
                                     "<b>Ordered</b> shows images in the order in the hierarchy view.<br><br>"
                                     "<b>Shuffle</b> will randomize the order, but make sure every image is shown "
                                     "once before looping.<br><br><b>Random</b> shows images in a completely random "
                                     "order."));
    stepMode.insert(QStringLiteral("options"),
                    namedOptions({QT_TRANSLATE_NOOP("Setting", "Ordered"), QT_TRANSLATE_NOOP("Setting", "Shuffle"),
                                  QT_TRANSLATE_NOOP("Setting", "Random")}));
    // History and deck were built under the former order, so a new order starts without them.
    Setting::createConnected(stepModeSetting, QStringLiteral("SlideshowStepMode"), QVariant::fromValue(Ordered), 2, 0,
                             slideshowSettingsGroup, stepMode, this,
                             [this](const QVariant&, const QVariant&) { forgetWay(); });

    // finished comes only when the animation reaches its end; pause() or stop() halfway through an
    // interval does not cause a step.
    connect(timerAnimation, &QAbstractAnimation::finished, this, &SlideshowControls::onTimerFinished);

    QVariantMap fade = describedSetting(
        QT_TRANSLATE_NOOP("Setting", "Fade"),
        QT_TRANSLATE_NOOP("Setting", "Set which part of the slideshow controls UI should fade out when inactive. Set "
                                     "to <b>Controls</b> to keep the timer ring visible."));
    fade.insert(QStringLiteral("options"),
                namedOptions({QT_TRANSLATE_NOOP("Setting", "Controls"), QT_TRANSLATE_NOOP("Setting", "All"),
                              QT_TRANSLATE_NOOP("Setting", "None")}));
    Setting::createConnected(
        fadeModeSetting, QStringLiteral("SlideshowFadeMode"), QVariant::fromValue(Controls), 2, 0,
        slideshowSettingsGroup, fade, this,
        [this](const QVariant&, const QVariant& value) { applyFadeMode(value.toInt()); }, Setting::EmitInitialValue);

    createActions();
    setCurrentIndex(0, 0);

    // Fading stays off until start(), and stop() turns it off again.
    fader->setEnabled(false);
}

void SlideshowControls::buildRow()
{
    // The popup must exist before settingsAction is added, because it is handed over with that
    // action.
    createSettingsPopup();
    addAction(closeAction);
    addAction(settingsAction, popup);
    addAction(previousAction);
    indexLabel = new QLabel(buttonsFrame());
    indexLabel->setObjectName(QStringLiteral("slideshowIndex"));
    indexLabel->setAlignment(Qt::AlignCenter);
    addWidget(indexLabel);
    // The index and count may have been set before the label existed, so they are written into it
    // now.
    showIndex();
    addAction(nextAction);
    playPauseButton = addAction(playPauseAction);
}

SlideshowControls::~SlideshowControls()
{
    // The popup lives on the parent; it goes with the controls.
    delete popup.data();
}

void SlideshowControls::createActions()
{
    ActionHandler* handler = ActionHandler::instance();
    // Without a handler no action is created, which is why start() and pause() check
    // playPauseAction before changing its icon.
    if (!handler)
        return;
    const TrString category("Slideshow", QT_TRANSLATE_NOOP("Slideshow", "Slideshow"));
    auto make = [this, handler, &category](const char* name, const char* text, const char* icon) {
        Action* action = handler->createAction(QString::fromLatin1(name), TrString("Slideshow", text), this,
                                               ActionBinding(TriggerAction), ActionCondition(), {}, category);
        action->setIconPath(QString::fromLatin1(icon));
        return action;
    };
    closeAction = make("Close slideshow", QT_TRANSLATE_NOOP("Slideshow", "Close"), ":/yf/icons/close.svg");
    settingsAction = make("Slideshow settings", QT_TRANSLATE_NOOP("Slideshow", "Settings"), ":/yf/icons/cog.svg");
    previousAction =
        make("Slideshow previous", QT_TRANSLATE_NOOP("Slideshow", "Previous"), ":/yf/icons/arrow_left.svg");
    nextAction = make("Slideshow next", QT_TRANSLATE_NOOP("Slideshow", "Next"), ":/yf/icons/arrow_right.svg");
    playPauseAction = handler->createAction(QStringLiteral("Slideshow toggle"), TrString("Slideshow", "Play / Pause"),
                                            this, ActionBinding(TriggerAction), ActionCondition(), {}, category);
    playPauseAction->setIconPath(playIcon);

    connect(closeAction, &QAction::triggered, this, &SlideshowControls::closeRequested);
    connect(previousAction, &QAction::triggered, this, &SlideshowControls::previous);
    connect(nextAction, &QAction::triggered, this, &SlideshowControls::next);
    connect(playPauseAction, &QAction::triggered, this, [this] {
        // A paused and a stopped slideshow both go to start(), which tells them apart itself.
        if (isPlaying())
            pause();
        else
            start();
    });
}

void SlideshowControls::createSettingsPopup()
{
    popup = new PopupWidget(parentWidget(), this);
    // The popup is a child of the parent widget and not of the controls, so the fader has to be
    // told of it separately.
    fader->addWatchedObject(popup);
    auto* page = new CustomizeSettings(popup);
    page->setObjectName(QStringLiteral("toolbarSettings"));
    page->addComboBox(stepModeSetting.get());
    page->addSpinBox(intervalSetting.get());
    page->addComboBox(fadeModeSetting.get());
    popup->addWidget(page);
}

bool SlideshowControls::isPlaying() const
{
    return timerAnimation->state() == QAbstractAnimation::Running;
}

// Picks a new index when the history offers none. The ordered mode keeps the candidate, whereas
// Random and Shuffle ignore it and draw their own; the result is then wrapped at both ends of the
// count.
int SlideshowControls::chooseIndex(int candidate)
{
    const int n = count;
    int result = candidate;
    if (n > 0) {
        switch (stepModeSetting->value().toInt()) {
        case Random:
            result = random.bounded(n);
            // Drawing the current image again moves on by one: with 5 images and current 4, a draw
            // of 4 becomes 5 and wraps to 0 below. A single image can only repeat.
            if (result == current)
                result = current + 1;
            break;
        case Shuffle:
            if (!shuffleDeck.isEmpty()) {
                // The deck holds the indices not yet drawn in this round, and taking one out keeps
                // it from coming up twice.
                result = shuffleDeck.takeAt(random.bounded(int(shuffleDeck.size())));
            } else {
                shuffleDeck.reserve(n);
                for (int i = 0; i < n; ++i)
                    shuffleDeck.append(i);
                // In a freshly filled deck each position equals its index, so d can be compared
                // with current. With 4 images, a draw of 1 on current 1 becomes 2, and a draw of 3
                // on current 3 becomes 2.
                int d = random.bounded(n);
                // A new round never opens on the image just shown, unless it is the only one.
                if (d == current && n > 1)
                    d = current < n - 1 ? current + 1 : current - 1;
                result = shuffleDeck.takeAt(d);
            }
            break;
        default:
            break;
        }
    }
    // With 5 images, a step forward from 4 gives 5 and wraps to 0, and a step back from 0 gives -1
    // and wraps to 4.
    if (result >= n)
        result = 0;
    else if (result < 0)
        result = n - 1;
    return result;
}

// Looks one entry ahead or back without moving historyPos, which is left to setCurrentIndex().
// With history 0, 3, 1 and historyPos 1, forward returns 1 and backward returns 0. Only past
// either end is a new index chosen.
int SlideshowControls::stepIndex(bool forward)
{
    int index;
    if (forward) {
        lastStep = 1;
        // An empty history makes size() - 1 a signed -1, so the test fails and a new index is
        // chosen.
        index = historyPos < history.size() - 1 ? history.at(historyPos + 1) : chooseIndex(current + 1);
    } else {
        lastStep = 2;
        index = historyPos > 0 ? history.at(historyPos - 1) : chooseIndex(current - 1);
    }
    // Updated before any answer arrives, so that another step made meanwhile counts on from here.
    current = index;
    return index;
}

void SlideshowControls::next()
{
    Q_EMIT imageRequested(stepIndex(true));
}

void SlideshowControls::previous()
{
    Q_EMIT imageRequested(stepIndex(false));
}

void SlideshowControls::onTimerFinished()
{
    const int index = stepIndex(true);
    // The timer restarts before the signal, so a receiver that pauses or stops the show in
    // response is not overruled by a later start().
    timerAnimation->start();
    Q_EMIT imageRequested(index);
}

void SlideshowControls::showIndex()
{
    if (!indexLabel)
        return;
    // Indices count from 0 inside and from 1 in the label.
    indexLabel->setText(QStringLiteral("%1/%2").arg(current + 1).arg(count));
    // Room for the widest number of this count, so that the label keeps its width while stepping.
    const int k = count >= 1 ? 2 * int(std::floor(std::log10(double(count)))) + 3 : 3;
    // A count of 250 gives 2 * 2 + 3 = 7 characters, as in "250/250", and a count of 9 gives 3.
    // Counts below 1 skip the logarithm, which has no finite value there.
    const int width = k * indexLabel->fontMetrics().horizontalAdvance(QLatin1Char('X'));
    if (indexLabel->minimumWidth() != width || indexLabel->maximumWidth() != width) {
        indexLabel->setFixedWidth(width);
        refreshItemWidths();
    }
    scheduleGeometryUpdate();
}

// Records the image now shown. lastStep tells whether the call answers a step forward (1), a step
// back (2) or neither (0).
void SlideshowControls::setCurrentIndex(int index, int n)
{
    current = index;
    count = n;
    showIndex();

    switch (lastStep) {
    case 1:
        if (historyPos < history.size() - 1) {
            ++historyPos;
        } else {
            history.append(index);
            historyPos = int(history.size()) - 1;
        }
        break;
    case 2:
        // At the front of the history, a step back found a new image; it is put before the others
        // while historyPos stays 0.
        if (historyPos > 0)
            --historyPos;
        else
            history.prepend(index);
        break;
    default:
        // A jump not made by a step takes the place of the image shown before and ends the way
        // ahead.
        history.erase(history.begin() + std::min<qsizetype>(historyPos, history.size()), history.end());
        // With history 4, 7, 2 and historyPos 1, a jump to 9 leaves 4, 9 and historyPos 1.
        history.append(index);
        historyPos = int(history.size()) - 1;
        break;
    }
    // The direction serves one call only; left standing, it would make a later jump look like a
    // step.
    lastStep = 0;
}

// Resuming after a pause continues the interval where it stood. Otherwise the show begins anew:
// started() is emitted and next() requests an image at once instead of after the first interval.
void SlideshowControls::start()
{
    const bool wasPaused = timerAnimation->state() == QAbstractAnimation::Paused;
    if (wasPaused)
        timerAnimation->resume();
    else
        timerAnimation->start();
    if (playPauseAction)
        playPauseAction->setIconPath(pauseIcon);
    fader->setEnabled(true);
    active = true;
    show();
    if (!wasPaused) {
        Q_EMIT started();
        next();
    }
}

void SlideshowControls::pause()
{
    // Besides sparing the icon change, this keeps a stopped animation from being paused, which Qt
    // answers with a warning.
    if (!isPlaying())
        return;
    timerAnimation->pause();
    if (playPauseAction)
        playPauseAction->setIconPath(playIcon);
}

void SlideshowControls::stop()
{
    // Called first for its icon change; the animation itself is then stopped and rewound.
    pause();
    timerAnimation->stop();
    timerAnimation->setCurrentTime(0);
    // A stopped property animation no longer writes its property, so the ring is emptied directly.
    timerCircle->setTimerProgress(0);
    fader->setEnabled(false);
    active = false;
    current = 0;
    forgetWay();
    hide();
}

void SlideshowControls::resetTimer()
{
    // Begins the interval again without changing whether the timer runs or is paused.
    timerAnimation->setCurrentTime(0);
}

void SlideshowControls::forgetWay()
{
    shuffleDeck.clear();
    history.clear();
    historyPos = 0;
}

// Sets what fades: with Controls the buttons fade and the ring stays, with All both go and
// hideWithContent is set, and with None the fader gets no flags.
void SlideshowControls::applyFadeMode(int mode)
{
    fadeMode = mode;
    if (mode == All) {
        fader->setFlags(fadingFlags);
        hideWithContent = true;
    } else {
        fader->setFlags(mode == None ? 0 : fadingFlags);
        hideWithContent = false;
    }
    // Outside the fading content frame the ring stays when the buttons fade.
    QWidget* ringParent = mode == Controls ? static_cast<QWidget*>(this) : contentWidget();
    // Changing the parent hides a widget and makes its position relative to the new parent, hence
    // the show(), raise() and new geometry below.
    if (timerCircle->parentWidget() != ringParent)
        timerCircle->setParent(ringParent);
    if (active)
        fader->wake();
    timerCircle->show();
    timerCircle->raise();
    scheduleGeometryUpdate();
}

void SlideshowControls::setCirclePadding(int value)
{
    padding = value;
    scheduleGeometryUpdate();
}

// Centres the ring on the play button, or puts it in the content's top left corner if the button
// is not in the row. Positions are worked out in the content's coordinates first.
void SlideshowControls::positionCircle()
{
    QFrame* content = contentWidget();
    // A content height of 40 with a padding of 4 gives a side of 32; a padding too large for the
    // height gives 0 instead of a negative size.
    const int side = std::max(0, content->height() - 2 * padding);
    timerCircle->resize(side, side);
    QPointF centre;
    // The button moves into the overflow popup when the row is too narrow.
    const QList<ToolbarItem>& items = playPauseButton ? toolbarItems() : QList<ToolbarItem>();
    const bool inRow = playPauseButton && std::any_of(items.cbegin(), items.cend(), [this](const ToolbarItem& item) {
                           return item.widget == playPauseButton && !item.inOverflow;
                       });
    if (inRow)
        centre = QRectF(playPauseButton->mapTo(content, QPoint(0, 0)), playPauseButton->size()).center();
    else
        centre = QRectF(timerCircle->rect()).center() + QPointF(padding, padding);
    // In the Controls fade mode the ring is a sibling of the content frame, so its centre has to
    // be mapped from there to the toolbar.
    if (timerCircle->parentWidget() == this)
        centre = content->mapToParent(centre);
    QRectF ring(0, 0, side, side);
    ring.moveCenter(centre);
    timerCircle->move(ring.topLeft().toPoint());
    timerCircle->raise();
}

QRect SlideshowControls::calculateGeometry(const QRect& rect)
{
    const QRect result = Toolbar::calculateGeometry(rect);
    // The ring is placed after the base class has worked out the geometry, since its place depends
    // on the content height and the button's position.
    positionCircle();
    return result;
}

QRect SlideshowControls::availableRect()
{
    return layoutProvider ? layoutProvider->availableRect(2) : Toolbar::availableRect();
}

void SlideshowControls::resizeEvent(QResizeEvent* event)
{
    positionCircle();
    Toolbar::resizeEvent(event);
}

#include "moc_SlideshowControls.cpp"
