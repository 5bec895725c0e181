/*
 * Fills the page in three stages: colour roles with their default colours, the style sheet
 * template, then presets with their own colours for some roles. The stages are tied together by
 * text: setPresetDefaultColor names a role and a preset by the same English strings that addColor
 * and addPreset received, so a renamed role or preset must be changed in both places.
 */
#include "settingsui/FrameworkTheme.h"

#include "settingsui/ColorCustomizer.h"

void registerFrameworkTheme(ColorCustomizer& page)
{
    // The page lists the roles in this order.
    page.addColor(Tr("Setting", "Secondary background"), QColor(29, 29, 29), 6, -1);
    // The numbers in the third argument are all different and do not follow the order of the
    // calls; of 0 to 15 only 10 is not used here. Moving a line therefore changes the listing
    // order but not the role's number.
    page.addColor(Tr("Setting", "Background"), QColor(24, 24, 24), 5, -1);
    page.addColor(Tr("Setting", "Border"), QColor(17, 17, 17), 7, -1);
    page.addColor(Tr("Setting", "Selection"), QColor(46, 132, 170), 15, -1);
    page.addColor(Tr("Setting", "Text"), QColor(224, 224, 224), 8, -1);
    page.addColor(Tr("Setting", "Text hover"), QColor(255, 255, 255), 9, -1);
    page.addColor(Tr("Setting", "Disabled"), QColor(95, 95, 95), 11, -1);
    page.addColor(Tr("Setting", "Menu background"), QColor(34, 34, 34), 12, -1);
    page.addColor(Tr("Setting", "Menu border"), QColor(17, 17, 17), 13, -1);
    page.addColor(Tr("Setting", "Primary"), QColor(46, 132, 170), 0, -1);
    page.addColor(Tr("Setting", "Secondary"), QColor(51, 51, 51), 1, -1);
    page.addColor(Tr("Setting", "Success"), QColor(51, 186, 146), 2, -1);
    page.addColor(Tr("Setting", "Warning"), QColor(246, 152, 57), 3, -1);
    page.addColor(Tr("Setting", "Danger"), QColor(202, 68, 94), 4, -1);
    page.addColor(Tr("Setting", "Input background"), QColor(24, 24, 24), 14, -1);

    page.addStyleFile(QStringLiteral(":/yf/style.qss"));

    page.addPreset(Tr("Setting", "Dark"), false);
    page.addPreset(Tr("Setting", "Light"), false);
    const QString light = QStringLiteral("Light");
    // Light sets eleven of the fifteen roles; Primary, Success, Warning and Danger get no colour
    // of their own here.
    page.setPresetDefaultColor(QStringLiteral("Secondary"), QColor(195, 195, 195), light);
    page.setPresetDefaultColor(QStringLiteral("Background"), QColor(215, 215, 215), light);
    page.setPresetDefaultColor(QStringLiteral("Secondary background"), QColor(231, 231, 231), light);
    page.setPresetDefaultColor(QStringLiteral("Border"), QColor(183, 183, 183), light);
    page.setPresetDefaultColor(QStringLiteral("Text"), QColor(0, 0, 0), light);
    page.setPresetDefaultColor(QStringLiteral("Text hover"), QColor(26, 26, 26), light);
    page.setPresetDefaultColor(QStringLiteral("Disabled"), QColor(112, 112, 112), light);
    page.setPresetDefaultColor(QStringLiteral("Menu background"), QColor(248, 248, 248), light);
    page.setPresetDefaultColor(QStringLiteral("Menu border"), QColor(215, 215, 215), light);
    page.setPresetDefaultColor(QStringLiteral("Input background"), QColor(224, 224, 224), light);
    page.setPresetDefaultColor(QStringLiteral("Selection"), QColor(46, 132, 170), light);

    page.addPreset(Tr("Setting", "Glass"), false);
    const QString glass = QStringLiteral("Glass");
    // The fourth component is alpha: 0 makes both backgrounds fully transparent, and 50 of 255
    // leaves the border a black of about 20 percent opacity.
    page.setPresetDefaultColor(QStringLiteral("Background"), QColor(0, 0, 0, 0), glass);
    page.setPresetDefaultColor(QStringLiteral("Secondary background"), QColor(0, 0, 0, 0), glass);
    page.setPresetDefaultColor(QStringLiteral("Border"), QColor(0, 0, 0, 50), glass);

    // These four pass true where Dark, Light and Glass pass false, and they get no colours here.
    page.addPreset(Tr("Setting", "Custom1"), true);
    page.addPreset(Tr("Setting", "Custom2"), true);
    page.addPreset(Tr("Setting", "Custom3"), true);
    page.addPreset(Tr("Setting", "Custom4"), true);
}
