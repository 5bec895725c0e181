/*
 * Holds the grid's state in settings and lets actions, toggles and direct writes all change it
 * there. The public slots write the settings; the change callbacks for style and snapping then
 * update the check marks, and a style change also emits updated(). A second pair of settings
 * remembers the last combination so that toggleGrid can bring it back. The updating flag tells the
 * callbacks that a slot is doing its own bookkeeping, so they leave the remembered pair alone. The
 * queries read the settings afresh on each call, so they need createSettings to have run.
 */
#include "scene/GridHandler.h"

#include "actions/Action.h"
#include "actions/ActionBinding.h"
#include "actions/ActionCondition.h"
#include "actions/ActionHandler.h"
#include "core/Setting.h"
#include "core/TrString.h"

#include <QLineF>
#include <QVariantList>
#include <QVariantMap>
#include <algorithm>
#include <cmath>

namespace {

const QString settingsGroup = QStringLiteral("General Settings");

QVariant settingText(const char* text)
{
    return QVariant::fromValue(TrString("Setting", text));
}

// Half a step rounds away from zero, in double precision: the count of steps never passes
// through a fixed-width integer, so coordinates far from the origin snap without overflow.
double snapCoordinate(double value, double step)
{
    // With step 8, 13 gives 1.625, becomes 2.125, truncates to 2 and yields 16; -12 gives -1.5,
    // becomes -2 and yields -16.
    const double q = value / step;
    return std::trunc(q >= 0 ? q + 0.5 : q - 0.5) * step;
}

} // namespace

GridHandler::GridHandler(QObject* parent, ActionHandler& handler)
    : QObject(parent)
    , actionHandler(&handler)
{
    // Actions come before settings, so the change callbacks find them to check. The slots behind
    // the actions dereference the settings without a test, so no action may be triggered until
    // createSettings returns.
    createActions(parent ? parent : this);
    createSettings();
}

GridHandler::GridHandler(QObject* parent)
    : QObject(parent)
    , actionHandler(ActionHandler::instance())
{
    // Without a handler the action pointers stay null, which is why both callbacks test them
    // first.
    if (actionHandler)
        createActions(parent ? parent : this);
    createSettings();
}

// Each reset also nulls its pointer, so a callback running during teardown would find lastGridSnap
// or lastGridStyle null and skip the write.
GridHandler::~GridHandler()
{
    // In reverse order of creation.
    gridSubdivideRate.reset();
    dotsCellSize.reset();
    gridCellSize.reset();
    gridSnapCellSize.reset();
    lastGridSnap.reset();
    gridSnap.reset();
    lastGridStyle.reset();
    gridStyleValue.reset();
}

void GridHandler::createActions(QObject* actionParent)
{
    const TrString category("Action", QT_TRANSLATE_NOOP("Action", "Controls"));
    const Action::ActionFlags flags(3);
    const auto trigger = [](QKeySequence keys) {
        return ActionBinding(keys, Qt::WidgetWithChildrenShortcut, TriggerAction);
    };

    Action* toggle = actionHandler->createConnectedAction(
        QStringLiteral("Toggle grid"), TrString("Action", "Toggle grid"), TrString(), actionParent,
        trigger(QKeySequence(Qt::Key_G)), ActionCondition(), flags, category, this, [this] { toggleGrid(); });
    toggle->setHelpText(TrString("Setting", "Toggle visibility and snapping to the grid."));

    // The texts arrive here as variables, so each call marks its literals with QT_TRANSLATE_NOOP
    // for extraction. The inner lambda copies style because it outlives this function.
    const auto styleAction = [&](const char* name, const char* text, GridStyle style) {
        Action* action = actionHandler->createConnectedAction(
            QString::fromLatin1(name), TrString("Action", text), TrString("Action", name), actionParent,
            trigger(QKeySequence()), ActionCondition(), flags, category, this, [this, style] { setGridStyle(style); });
        action->setCheckable(true);
        action->setProperty("noHideOnClick", true);
        return action;
    };
    gridNoneAction = styleAction(QT_TRANSLATE_NOOP("Action", "Grid none"), QT_TRANSLATE_NOOP("Action", "None"), None);
    // Matches the None default that createSettings gives the style.
    gridNoneAction->setChecked(true);
    gridLinesAction =
        styleAction(QT_TRANSLATE_NOOP("Action", "Grid lines"), QT_TRANSLATE_NOOP("Action", "Lines"), Lines);
    gridDotsAction = styleAction(QT_TRANSLATE_NOOP("Action", "Grid dots"), QT_TRANSLATE_NOOP("Action", "Dots"), Dots);

    snapAction = actionHandler->createConnectedAction(
        QStringLiteral("Snap to grid"), TrString("Action", "Snap to grid"), TrString(), actionParent,
        trigger(QKeySequence()), ActionCondition(), flags, category, this, [this] { toggleSnap(); });
    snapAction->setCheckable(true);
    snapAction->setHelpText(TrString("Setting", "Enables precise placement in relation to the grid."));
    snapAction->setProperty("noHideOnClick", true);
}

void GridHandler::createSettings()
{
    // Each option pairs a stored name with its translatable label. The names spell the GridStyle
    // keys, so toStyle can convert them back.
    QVariantList options;
    for (const char* name : {QT_TRANSLATE_NOOP("Setting", "None"), QT_TRANSLATE_NOOP("Setting", "Lines"),
                             QT_TRANSLATE_NOOP("Setting", "Dots")})
        options.append(QVariant(QVariantList{QString::fromLatin1(name), settingText(name)}));
    const QVariantMap styleMetadata{
        {QStringLiteral("label"), settingText(QT_TRANSLATE_NOOP("Setting", "Grid style"))},
        {QStringLiteral("description"),
         settingText(QT_TRANSLATE_NOOP("Setting",
                                       "Changes the appearance of the grid. Choose between line grid and dot grid."))},
        {QStringLiteral("options"), options},
    };
    const QVariantMap snapMetadata{
        {QStringLiteral("label"), settingText(QT_TRANSLATE_NOOP("Setting", "Snap to grid"))},
        {QStringLiteral("description"),
         settingText(QT_TRANSLATE_NOOP("Setting", "Enables precise placement in relation to the grid."))},
    };

    // This setting is connected before lastGridStyle exists, hence the null test in the callback.
    // The same holds for gridSnap and lastGridSnap.
    Setting::createConnected(gridStyleValue, QStringLiteral("GridStyle"), QVariant::fromValue(None), 2, 0, settingsGroup,
                             styleMetadata, this, &GridHandler::onGridStyleChanged);
    lastGridStyle = Setting::create(QStringLiteral("LastGridStyle"), QVariant::fromValue(None), 0, 0, settingsGroup);
    Setting::createConnected(gridSnap, QStringLiteral("GridSnap"), false, 2, 0, settingsGroup, snapMetadata, this,
                             &GridHandler::onGridSnapChanged);
    lastGridSnap = Setting::create(QStringLiteral("LastGridSnap"), false, 0, 0, settingsGroup);
    gridSnapCellSize = Setting::create(QStringLiteral("GridSnapCellSize"), 10, 2, 0, settingsGroup);
    gridCellSize = Setting::create(QStringLiteral("GridCellSize"), 50, 2, 0, settingsGroup);
    dotsCellSize = Setting::create(QStringLiteral("DotsCellSize"), 20, 2, 0, settingsGroup);
    gridSubdivideRate = Setting::create(QStringLiteral("GridSubdivideRate"), 4, 2, 0, settingsGroup);
}

// Accepts the enum itself or anything QVariant can convert to it, such as the key name "Dots". A
// value that does not convert counts as None.
GridHandler::GridStyle GridHandler::toStyle(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<GridStyle>())
        return value.value<GridStyle>();
    QVariant converted = value;
    if (converted.convert(QMetaType::fromType<GridStyle>()))
        return converted.value<GridStyle>();
    return None;
}

GridHandler::GridStyle GridHandler::gridStyle() const
{
    return toStyle(gridStyleValue->value());
}

bool GridHandler::snapEnabled() const
{
    return gridSnap->boolValue();
}

double GridHandler::cellSize() const
{
    int size = 0;
    switch (gridStyle()) {
    case Lines:
        size = gridCellSize->intValue();
        break;
    case Dots:
        size = dotsCellSize->intValue();
        break;
    case None:
        break;
    }
    return size > 0 ? double(size) : 0.0;
}

double GridHandler::subdivideRate() const
{
    // A stored rate of 1 or less is raised to 2, since a factor of 1 would make every grid level
    // the same size.
    if (gridStyle() == Lines)
        return std::max(2, gridSubdivideRate->intValue());
    return 2.0;
}

QPointF GridHandler::snapPoint(const QPointF& point, const QTransform& viewTransform) const
{
    if (!snapEnabled() || !std::isfinite(point.x()) || !std::isfinite(point.y()))
        return point;
    // Maps a segment of the snap cell size from view to scene, so the step follows the zoom. With
    // size 10, zoom 1 gives length 10 and step 8, while zoom 2 gives length 5 and step 4. Size 0
    // has logarithm minus infinity and is clamped to the smallest step.
    const double length =
        viewTransform.inverted().map(QLineF(0, 0, gridSnapCellSize->intValue(), 0)).length();
    // The upper bound only keeps an infinite length (a degenerate transform) out of the exponent.
    const double exponent = std::clamp(std::floor(std::log(length) / std::log(2.0)), -5.0, 1023.0);
    // std::clamp lets NaN through, and converting NaN to int is undefined, so it takes the
    // smallest exponent here.
    const double step = std::ldexp(1.0, std::isnan(exponent) ? -5 : int(exponent));
    return QPointF(snapCoordinate(point.x(), step), snapCoordinate(point.y(), step));
}

void GridHandler::toggleGrid()
{
    // Without the flag, hiding the grid would be remembered as None without snapping, and the next
    // toggle could not restore what was shown.
    const bool wasUpdating = std::exchange(updating, true);
    GridStyle last = toStyle(lastGridStyle->value());
    const bool lastSnap = lastGridSnap->boolValue();
    // With nothing remembered, the first toggle shows lines. None together with snapping is a
    // valid memory, and toggling then switches snapping alone.
    if (last == None && !lastSnap) {
        last = Lines;
        lastGridStyle->setValue(QVariant::fromValue(Lines));
    }
    // Dots with snapping, if remembered and current, turns off here; the next call finds a
    // difference and restores both.
    if (gridStyle() == last && snapEnabled() == lastSnap) {
        gridStyleValue->setValue(QVariant::fromValue(None));
        gridSnap->setValue(false);
    } else {
        gridStyleValue->setValue(QVariant::fromValue(last));
        gridSnap->setValue(lastSnap);
    }
    updating = wasUpdating;
}

void GridHandler::setGridStyle(GridHandler::GridStyle style)
{
    const bool wasUpdating = std::exchange(updating, true);
    // The old style must be read before the write, as it decides whether snapping is switched on.
    const GridStyle old = gridStyle();
    gridStyleValue->setValue(QVariant::fromValue(style));
    lastGridStyle->setValue(QVariant::fromValue(style));
    // Only going from None to a visible style turns snapping on; switching from Lines to Dots
    // keeps the user's choice.
    if (style != old && old == None) {
        gridSnap->setValue(true);
        lastGridSnap->setValue(true);
    }
    updating = wasUpdating;
}

void GridHandler::toggleSnap()
{
    const bool wasUpdating = std::exchange(updating, true);
    const bool snap = !snapEnabled();
    gridSnap->setValue(snap);
    // Recorded here because onGridSnapChanged skips it while updating is set.
    lastGridSnap->setValue(snap);
    updating = wasUpdating;
}

void GridHandler::onGridStyleChanged(const QVariant&, const QVariant& newValue)
{
    const GridStyle style = toStyle(newValue);
    // The three style actions are created together, so testing one covers them all.
    if (gridNoneAction) {
        gridNoneAction->setChecked(style == None);
        gridLinesAction->setChecked(style == Lines);
        gridDotsAction->setChecked(style == Dots);
    }
    // A change made outside the slots, such as a direct write of the setting, becomes the
    // combination toggleGrid restores.
    if (!updating && lastGridStyle)
        lastGridStyle->setValue(QVariant::fromValue(style));
    Q_EMIT updated();
}

void GridHandler::onGridSnapChanged(const QVariant&, const QVariant& newValue)
{
    if (snapAction)
        snapAction->setChecked(newValue.toBool());
    if (!updating && lastGridSnap)
        lastGridSnap->setValue(newValue.toBool());
}

// Unlike toggleSnap this leaves updating alone, so the callback records the new value as the
// remembered one.
void GridHandler::setSnapEnabled(bool snap)
{
    gridSnap->setValue(snap);
}

// The size is passed on as given; cellSize() turns zero or a negative value into 0 when reading.
void GridHandler::setGridCellSize(int size)
{
    gridCellSize->setValue(size);
}

void GridHandler::setDotsCellSize(int size)
{
    dotsCellSize->setValue(size);
}

// The lower limit of 2 is applied in subdivideRate(), not here.
void GridHandler::setSubdivideRate(int rate)
{
    gridSubdivideRate->setValue(rate);
}

// The next snapPoint call picks this up, since it keeps no computed step.
void GridHandler::setSnapCellSize(int size)
{
    gridSnapCellSize->setValue(size);
}

#include "moc_GridHandler.cpp"
