/*
 * Shows and hides the frame's header according to one visibility setting. The setting's callback
 * leads to setFadeMode, which configures the fader, the cursor connections and the header flags
 * for the chosen mode. In MouseOver mode, cursor updates and frame events reach updateHover, which
 * compares the new hover state with the stored one: entering wakes the fader, leaving starts a
 * timer whose end runs hideStep. In MouseMove mode the fader gets application events and an idle
 * timer of its own instead. Both floating modes place the header by hand in updateHeaderGeometry,
 * after each resize or show of the frame.
 */
#include "shell/TitleBarHandler.h"

#include "actions/Action.h"
#include "core/Setting.h"
#include "core/TrString.h"
#include "shell/SettingText.h"
#include "widgets/Frame.h"
#include "widgets/WidgetFader.h"

#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QWindow>

namespace {

// A positive inset shrinks the tested area on all four sides: with inset 2, an 800 by 32 widget
// answers true for x from 2 to 797 and y from 2 to 29.
bool containsCursor(QWidget* widget, int inset)
{
    const QPoint pos = widget->mapFromGlobal(QCursor::pos());
    return widget->rect().adjusted(inset, inset, -inset, -inset).contains(pos);
}

} // namespace

TitleBarHandler::TitleBarHandler(Frame* servedFrame)
    : QObject(servedFrame)
    , frame(servedFrame)
{
    QFrame* header = frame->header();
    fader = new WidgetFader(header);
    fader->setFadeDuration(200);
    fader->setIdleTimeout(2000);
    fader->setShadow(10, QPointF(0, 0), QColor(0, 0, 0, 100));

    frame->installEventFilter(this);

    // The title goes left: the spacer that centred it leaves the header's layout for good.
    QHBoxLayout* headerLayout = frame->headerLayout();
    if (headerLayout->count() > 0)
        headerLayout->takeAt(0);
    QLabel* title = frame->titleLabel();
    title->setAlignment(Qt::AlignLeft);
    title->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    title->setMinimumWidth(40);

    header->installEventFilter(this);

    // Single shot, so that one departure of the cursor gives one hide attempt; hideStep starts it
    // again when it has to wait.
    timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, &TitleBarHandler::hideStep);

    QVariantList options;
    const std::pair<const char*, const char*> labels[] = {
        {"Always", QT_TRANSLATE_NOOP("Setting", "Always show")},
        {"MouseOver", QT_TRANSLATE_NOOP("Setting", "Show on mouse over")},
        {"MouseMove", QT_TRANSLATE_NOOP("Setting", "Show on mouse move")},
        {"Never", QT_TRANSLATE_NOOP("Setting", "Never show")}};
    // Each option pairs an enumerator's name with its translated label. The names must stay equal
    // to those in FadeMode, because a string converts to the enum by name.
    for (const auto& [name, label] : labels)
        options.append(QVariant(QVariantList{QString::fromLatin1(name), settingText(label)}));
    const QVariantMap metadata{
        {QStringLiteral("label"), settingText(QT_TRANSLATE_NOOP("Setting", "Title bar visibility"))},
        {QStringLiteral("description"),
         settingText(QT_TRANSLATE_NOOP("Setting",
                                       "Set when to show the application top bar; always, only on "
                                       "mouse over, only when the cursor moves or never."))},
        {QStringLiteral("options"), options},
    };
    Setting::createConnected(
        setting, QStringLiteral("TitlebarVisibility"), QVariant::fromValue(MouseOver), 2, 0,
        QStringLiteral("General Settings"), metadata, this,
        [this](const QVariant&, const QVariant& value) {
            // The value may arrive as a FadeMode or as something convertible to it, such as a
            // name. One that does not convert is dropped and the current mode stays.
            QVariant converted = value;
            if (converted.metaType() != QMetaType::fromType<FadeMode>()
                && !converted.convert(QMetaType::fromType<FadeMode>()))
                return;
            setFadeMode(converted.value<FadeMode>());
        },
        Setting::EmitInitialValue);
}

// Defined here because the unique_ptr needs the complete Setting type, which the header only
// declares.
TitleBarHandler::~TitleBarHandler() = default;

void TitleBarHandler::disconnectCursor()
{
    disconnect(cursorConnection);
    disconnect(contextConnection);
}

void TitleBarHandler::setFadeMode(FadeMode newMode)
{
    // The mode starts as Unset, so the first real mode gets past this test and is applied in full.
    if (newMode == mode)
        return;
    mode = newMode;
    fader->setFadeTarget(nullptr);

    int flags = 0;
    // Updates that come from a leave are ignored here; the frame's own leave events handle them in
    // eventFilter, where the window's active state is known.
    const auto onCursor = [this](const Action::ContinuousUpdateData& data) {
        if (!data.fromLeave)
            updateHover(true);
    };
    if (mode == MouseOver) {
        disconnectCursor();
        if (Action* action = frame->cursorUpdateAction())
            cursorConnection = connect(action, &Action::continuousUpdate, this, onCursor);
        if (Action* action = frame->contextMenuConditionAction())
            contextConnection = connect(action, &Action::continuousUpdate, this, onCursor);
        flags = WidgetFader::TargetEvents;
    } else if (mode == MouseMove) {
        fader->setFadeTarget(hoverExclusion);
        disconnectCursor();
        flags = WidgetFader::ApplicationEvents | WidgetFader::IdleTimer;
    } else {
        disconnectCursor();
    }
    fader->setFlags(flags | WidgetFader::ApplicationState);
    const bool floating = mode == MouseOver || mode == MouseMove;
    fader->setEnabled(enabled && floating);

    if (mode == Always) {
        frame->setHeaderFlags(1);
        if (enabled)
            fader->wake();
    } else if (mode == Never) {
        frame->setHeaderFlags(0);
    } else {
        frame->setHeaderFlags(5);
        fader->wakeIfEnabled();
        // Pretending the cursor was over the header makes the next call see a change if it is
        // elsewhere, which in MouseOver mode starts the countdown that hides the header just
        // shown.
        hovered = true;
        updateHover(true);
    }
    updateHeaderGeometry();
}

void TitleBarHandler::updateHover(bool windowActive)
{
    QFrame* header = frame->header();
    const bool overExclusion = hoverExclusion && containsCursor(hoverExclusion, 5);
    // The header's rectangle counts while it is hidden too: the cursor reaching the top strip
    // reveals it.
    const bool nowHovered =
        windowActive && (header->isVisible() || !overExclusion) && containsCursor(header, 2);
    if (mode == MouseOver && nowHovered != hovered) {
        if (nowHovered) {
            timer->stop();
            fader->wakeIfEnabled();
        } else {
            timer->start();
        }
    }
    hovered = nowHovered;
}

void TitleBarHandler::hideStep()
{
    // Hiding is put off by another timer interval for as long as the user drags or resizes the
    // window.
    if (frame->isWindowMoving() || frame->isWindowResizing()) {
        timer->start();
        return;
    }
    if (fader->isEnabled())
        fader->fade(WidgetFader::FadeOut);
}

void TitleBarHandler::updateHeaderGeometry()
{
    if (mode == Always || mode == Never)
        return;
    QWidget* parent = frame->parentWidget();
    if (!parent)
        return;
    QWidget* content = frame->findChild<QWidget*>(QStringLiteral("windowContent"));
    const QPoint p = content && frame->window() ? content->mapTo(frame->window(), QPoint(0, 0)) : QPoint();
    QFrame* header = frame->header();
    // Covers the margin between window and content too. With the content at (4, 4) in the window,
    // the header starts at (-4, -4) and is 36 high, so its lower edge stays at 32 and its right
    // edge at the parent's width.
    header->setGeometry(-p.x(), -p.y(), parent->rect().width() + p.x(), 32 + p.y());
    header->raise();
    updateHover(true);
}

void TitleBarHandler::setEnabled(bool on)
{
    // The mode is kept while disabled, so enabling again resumes it; a mode set meanwhile leaves
    // the fader off.
    enabled = on;
    if (!on) {
        fader->setEnabled(false);
        frame->header()->hide();
        return;
    }
    fader->setEnabled(mode == MouseOver || mode == MouseMove);
    if (mode == Always)
        fader->wake();
}

void TitleBarHandler::setHoverExclusionWidget(QWidget* widget)
{
    hoverExclusion = widget;
    if (mode == MouseMove)
        fader->setFadeTarget(widget);
}

bool TitleBarHandler::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == frame->header()) {
        if (event->type() == QEvent::Show)
            frame->header()->raise();
    } else if (watched == frame) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Resize:
            updateHeaderGeometry();
            break;
        case QEvent::Leave:
        case QEvent::HoverLeave: {
            // Before the native window exists there is no handle, and the window counts as active.
            // The cursor's position is tested again rather than taking the leave event as proof.
            QWindow* window = frame->window()->windowHandle();
            updateHover(!window || window->isActive());
            break;
        }
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

#include "moc_TitleBarHandler.cpp"
