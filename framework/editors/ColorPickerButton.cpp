/*
 * Lets a held mouse drag pick screen colours through a continuous action: its begin, update and
 * end signals run beginPick, updatePick and endPick. Updates emit colorPicked as a preview, and
 * the end samples once more and emits colorCommitted. The picking flag ties these together, so
 * that the application-wide cursor override is set and restored once per pick. Without an action
 * handler the button has no action or state and picks nothing.
 */
#include "editors/ColorPickerButton.h"

#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "core/Translator.h"
#include "editors/ColorUtils.h"

#include <QApplication>
#include <QCursor>

namespace {
ColorPickerButton::Sampler& samplerFunction()
{
    // One sampler shared by all buttons; empty until setSampler is called.
    static ColorPickerButton::Sampler sampler;
    return sampler;
}
}

ColorPickerButton::ColorPickerButton(QWidget* parent)
    : IconButton(QStringLiteral(":/yf/icons/color_pick.svg"), parent)
{
    setCheckable(true);
    if (ActionHandler* handler = ActionHandler::instance()) {
        state = handler->createActionState(QStringLiteral("Color Picker Visible"), false);
        action = handler->createAction(
            QStringLiteral("Pick color update"), TrString("Action", "Pick color update"), this,
            ActionBinding(QKeySequence(), Qt::LeftButton, Qt::WidgetWithChildrenShortcut, ContinuousAction),
            ActionCondition(state, true, ActionCondition::Disable, ActionCondition::Equals), {},
            TrString("Action", "System"));
        connect(action, &Action::continuousBegin, this, [this] { beginPick(); });
        connect(action, &Action::continuousUpdate, this, [this] { updatePick(); });
        connect(action, &Action::continuousEnd, this, [this] { endPick(); });
    }
    const auto retranslate = [this] {
        setToolTip(Tr("ColorPickerButton",
                      "Click and hold down on the color picker button and drag to pick a color off the screen.")
                       .translate());
    };
    retranslate();
    new Translator(this, retranslate);
}

ColorPickerButton::~ColorPickerButton()
{
    // Override cursors form an application-wide stack, so a button destroyed in mid-pick must take
    // its own off.
    if (picking)
        QApplication::restoreOverrideCursor();
    delete action;
    delete state;
}

ActionState* ColorPickerButton::visibleState() const
{
    return state;
}

void ColorPickerButton::setSampler(Sampler sampler)
{
    samplerFunction() = std::move(sampler);
}

QColor ColorPickerButton::sample()
{
    const Sampler& sampler = samplerFunction();
    return sampler ? sampler(QCursor::pos()) : screenColorAt(QCursor::pos());
}

void ColorPickerButton::showEvent(QShowEvent* event)
{
    IconButton::showEvent(event);
    if (state)
        state->setValue(true);
}

void ColorPickerButton::hideEvent(QHideEvent* event)
{
    IconButton::hideEvent(event);
    if (state)
        state->setValue(false);
    // The state is cleared first, so the restarted actions see the button as hidden.
    if (ActionHandler* handler = ActionHandler::instance())
        handler->restartContinuousActions();
    // A pick the registry did not end (its action was never running) must not keep the cursor.
    if (picking)
        endPick();
}

void ColorPickerButton::beginPick()
{
    // A second begin would push another cursor that endPick, which pops one, would leave behind.
    if (picking)
        return;
    picking = true;
    QApplication::setOverrideCursor(
        QCursor(renderSvgCursor(this, QStringLiteral(":/yf/cursors/color_pick.svg"), QTransform()), 4, 27));
    setChecked(true);
    setFocus();
}

void ColorPickerButton::updatePick()
{
    if (picking)
        Q_EMIT colorPicked(sample());
}

void ColorPickerButton::endPick()
{
    if (!picking)
        return;
    // Cleared before the signal, so that a slot that hides the button does not end the pick a
    // second time.
    picking = false;
    const QColor color = sample();
    QApplication::restoreOverrideCursor();
    setChecked(false);
    clearFocus();
    Q_EMIT colorCommitted(color);
}

#include "moc_ColorPickerButton.cpp"
