/*
 * Registers the rules that carry settings stored under older names or in older forms over to the
 * current ones. Each rule names the old key, a new one where there is one, and a version, with a
 * converter where the value itself changes. Nothing is converted here: the converters are stored
 * with the settings handler and do their work when it calls them. Some act beyond their own value,
 * changing key bindings, another setting or a flag of the window, so the window they capture must
 * still exist then.
 */
#include "shell/SettingsMigrators.h"

#include "actions/Action.h"
#include "actions/ActionBinding.h"
#include "actions/ActionHandler.h"
#include "actions/MenuUtils.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "settingsui/KeyBinder.h"
#include "shell/MainWindow.h"
#include "view/GraphicsView.h"

#include <QColor>

namespace {

// The middle button as the old "ScrollFunctionality" bound it: no key, window context.
ActionBinding middleButton(ActionType type)
{
    return ActionBinding(QKeySequence(), Qt::MiddleButton, Qt::WindowShortcut, type);
}

// Pairs the last part of an old colour key with its new one; the group in front and the "Colors/"
// level are added when the rules are registered.
struct ColorName
{
    const char* oldName;
    const char* newName;
};

constexpr ColorName colorNames[] = {
    {"Background Color", "Background"},
    {"Secondary Background Color", "Secondary background"},
    {"Border Color", "Border"},
    {"Text Color", "Text"},
    {"Text Hover Color", "Text hover"},
    {"Menu Background Color", "Menu background"},
    {"Menu Border Color", "Menu border"},
    {"Selection Color", "Selection"},
};

constexpr const char* presetNames[] = {"Active", "Custom1", "Custom2", "Custom3", "Custom4"};

} // namespace

void addSettingsMigrators(MainWindow* window)
{
    SettingsHandler* handler = settingsHandler;
    if (!handler)
        return;

    // The middle button once chose between panning, deleting and zooming; now it is a binding.
    handler->addMigrator(
        QStringLiteral("General Settings/ScrollFunctionality"), QStringLiteral("1.8.0"),
        [window](const QString&, const QVariant& oldValue, const QString&, const QString&, const QVariant&,
                 const QString&) {
            // Choice 1 needs no work, since panning is the binding the middle button has by
            // default.
            if (!oldValue.isValid() || oldValue.toInt() == 1)
                return QVariant();
            // Read when the converter runs, not when it is registered, so these objects may be
            // made in between. If either is missing, the bindings stay as they are.
            KeyBinder* keys = window->keyBinder;
            GraphicsView* view = window->view;
            if (!keys || !view)
                return QVariant();
            // Panning gives up the button before another action takes it. Choice 0 then binds it
            // to Delete, choice 2 to zooming, and any other value leaves it without either.
            keys->unbindDefault(view->panAction(), middleButton(ContinuousAction));
            const int choice = oldValue.toInt();
            if (choice == 0) {
                if (ActionHandler* actions = ActionHandler::instance())
                    keys->addAlias(MenuUtils::getActionByName(*actions, QStringLiteral("Delete"), window),
                                   middleButton(TriggerAction));
            } else if (choice == 2) {
                keys->addAlias(view->zoomAction(), middleButton(ContinuousAction));
            }
            return QVariant();
        });

    // Colours were kept as colour values under their old names; now as text, alpha first.
    const SettingsConverter colorText = [window](const QString&, const QVariant& oldValue, const QString&,
                                                 const QString&, const QVariant&, const QString&) {
        // Set before the value is looked at, so it tells that a colour rule has run, even one with
        // no valid value.
        window->legacyColorsMigrated = true;
        if (!oldValue.isValid())
            return oldValue;
        // Opaque red, for example, becomes "#ffff0000".
        return QVariant(oldValue.value<QColor>().name(QColor::HexArgb));
    };
    // Repeats the same rules for each preset, so "Color_Settings/Custom1/Text Color" goes to
    // "Appearance/Custom1/Colors/Text".
    for (const char* preset : presetNames) {
        const QString oldGroup = QStringLiteral("Color_Settings/%1/").arg(QLatin1String(preset));
        const QString newGroup = QStringLiteral("Appearance/%1/").arg(QLatin1String(preset));
        for (const ColorName& name : colorNames)
            handler->addMigrator(oldGroup + QLatin1String(name.oldName),
                                 newGroup + QStringLiteral("Colors/") + QLatin1String(name.newName),
                                 QStringLiteral("1.12.0.beta1"), colorText);
        // Registered without a new key or a converter, unlike the colours above; the same form is
        // used for the font.
        handler->addMigrator(oldGroup + QStringLiteral("Secondary Text Color"), QStringLiteral("1.12.0.beta1"));
        handler->addMigrator(oldGroup + QStringLiteral("MasterOpacity"), newGroup + QStringLiteral("MasterOpacity"),
                             QStringLiteral("1.12.0.beta1"));
        handler->addMigrator(oldGroup + QStringLiteral("Font"), QStringLiteral("1.12.0.beta1"));
        handler->addMigrator(QStringLiteral("Color_Settings/MainWindowBorder"),
                             QStringLiteral("Appearance/MainWindowBorder"), QStringLiteral("1.12.0.beta1"));
    }

    handler->addMigrator(QStringLiteral("General Settings/CanvasLockedIconPlacement"),
                         QStringLiteral("General Settings/SceneStatusIconPlacement"), QStringLiteral("2.0.0.beta1"));

    handler->addMigrator(QStringLiteral("General Settings/SlideshowShuffle"),
                         QStringLiteral("General Settings/SlideshowStepMode"), QStringLiteral("2.0.1"),
                         [](const QString&, const QVariant& oldValue, const QString&, const QString&,
                            const QVariant& noChange, const QString&) {
                             // Only a switch that was on has a counterpart to write. For one that
                             // was off, the handler's own noChange value goes back, which is not
                             // the same as returning an empty QVariant.
                             return oldValue.toBool() ? QVariant(QStringLiteral("Random")) : noChange;
                         });
    handler->addMigrator(QStringLiteral("General Settings/SingleApplication"),
                         QStringLiteral("General Settings/OpenFilesIn"), QStringLiteral("2.0.1"),
                         [](const QString&, const QVariant& oldValue, const QString&, const QString&,
                            const QVariant& noChange, const QString&) {
                             return oldValue.toBool() ? QVariant(QStringLiteral("CurrentWindow")) : noChange;
                         });

    // Downscaling on import became a custom convert rule list.
    handler->addMigrator(
        QStringLiteral("General Settings/AutoDownscale"), QStringLiteral("General Settings/AutoOptimizeRules"),
        QStringLiteral("2.1.0"),
        [handler](const QString&, const QVariant& oldValue, const QString&, const QString&, const QVariant& noChange,
                  const QString&) {
            if (!oldValue.toBool())
                return noChange;
            // The rule list returned below belongs to the "Custom" preset, so the preset is
            // switched along with it; if that setting does not exist, the step is skipped.
            if (Setting* preset = handler->setting(QStringLiteral("General Settings/AutoOptimizeRulesPreset")))
                preset->setValue(QStringLiteral("Custom"));
            // Reads a limit from its old key, so those values must still be readable when this
            // rule runs. A stored 1200 stays 1200, a stored 5 is raised to 10, and a missing value
            // gives 2000.
            const auto limit = [handler](const char* key) {
                const QVariant value = handler->value(QStringLiteral("General Settings/") + QLatin1String(key));
                return value.isValid() ? qMax(10, value.toInt()) : 2000;
            };
            // Builds the list as JSON text in which the two limits become scale rules for width
            // and height. The values put in are integers, so they need no escaping.
            return QVariant(QStringLiteral("[{\"a\":\"scale\",\"t\":\"width\",\"v\":%1},"
                                           "{\"a\":\"scale\",\"t\":\"height\",\"v\":%2},"
                                           "{\"a\":\"ask\",\"t\":\"size\",\"v\":%3}]")
                                .arg(limit("AutoDownscaleMaxWidth"))
                                .arg(limit("AutoDownscaleMaxHeight"))
                                .arg(20000000));
        });
}
