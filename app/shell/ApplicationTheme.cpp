#include "shell/ApplicationTheme.h"

#include "core/TrString.h"
#include "settingsui/ColorCustomizer.h"
#include "settingsui/ColorPreset.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>

// Inside the namespace, so that the unity build's neighbours in this library cannot clash with
// these names.
namespace ApplicationTheme {
namespace {

const QString itemBackground = QStringLiteral("Item background");

// The built-in colours of the versions before the colour settings moved under "Appearance/".
struct OldThemeColors
{
    const char* role;
    QColor dark;
    QColor light;
    QColor glass;
};

const OldThemeColors oldThemeColors[] = {
    {"Background", QColor(32, 32, 32), QColor(224, 224, 224), QColor(0, 0, 0, 0)},
    {"Secondary background", QColor(42, 42, 42), QColor(234, 234, 234), QColor(0, 0, 0, 0)},
    {"Border", QColor(13, 13, 13), QColor(200, 200, 200), QColor(0, 0, 0, 50)},
    {"Text", QColor(122, 122, 122), QColor(111, 111, 111), QColor(30, 30, 30)},
    {"Text hover", QColor(193, 193, 193), QColor(30, 30, 30), QColor(70, 70, 70)},
    {"Menu background", QColor(32, 32, 32), QColor(224, 224, 224), QColor(224, 224, 224)},
    {"Menu border", QColor(13, 13, 13), QColor(200, 200, 200), QColor(0, 0, 0, 50)},
    {"Selection", QColor(22, 142, 153), QColor(255, 0, 0), QColor(22, 142, 153)},
};

// Roles the old versions did not have. A preset converted from them holds these at the dark
// defaults, which only suit a preset that was based on the dark theme.
const char* const laterRoles[] = {"Disabled", "Primary", "Secondary", "Success", "Warning", "Danger",
                                  "Input background", "Item background"};

enum OldTheme
{
    Dark = 0,
    Light = 1,
    Glass = 2
};

const std::array<QString, 3> themeNames = {QStringLiteral("Dark"), QStringLiteral("Light"), QStringLiteral("Glass")};

// The theme whose old colours the preset holds in more roles than either other theme, or -1 on a
// tie for the most.
int basedOn(const std::array<QStringList, 3>& matches)
{
    for (int theme = Dark; theme <= Glass; ++theme) {
        bool longest = true;
        for (int other = Dark; other <= Glass; ++other) {
            if (other != theme && matches[size_t(other)].size() >= matches[size_t(theme)].size())
                longest = false;
        }
        if (longest)
            return theme;
    }
    return -1;
}

void updatePreset(ColorCustomizer& page, const QString& presetName)
{
    std::array<QStringList, 3> matches;
    for (const OldThemeColors& old : oldThemeColors) {
        const QString roleName = QString::fromLatin1(old.role);
        const ColorRole* role = page.colorRole(roleName, presetName);
        if (!role)
            continue;
        if (role->color == old.dark)
            matches[Dark].append(roleName);
        if (role->color == old.light)
            matches[Light].append(roleName);
        if (role->color == old.glass)
            matches[Glass].append(roleName);
    }
    const int theme = basedOn(matches);
    if (theme < 0)
        return;
    QStringList roles = matches[size_t(theme)];
    if (theme != Dark) {
        for (const char* role : laterRoles)
            roles.append(QString::fromLatin1(role));
    }
    const QString& themeName = themeNames[size_t(theme)];
    for (const QString& roleName : std::as_const(roles)) {
        if (const ColorRole* current = page.colorRole(roleName, themeName))
            page.setPresetColor(roleName, current->color, presetName);
    }
}

} // namespace

void setupColors(ColorCustomizer& page)
{
    page.addColor(Tr("Setting", "Item background"), QColor(17, 17, 17, 217), 50, -1);
    page.setPresetDefaultColor(itemBackground, QColor(183, 183, 183, 217), QStringLiteral("Light"));
    // Row 3 of the colour list: after its title and the two canvas colours.
    page.addColor(Tr("Setting", "Grid"), QColor(135, 135, 135), 51, 3);
    page.setColorLabel(QStringLiteral("Secondary background"), Tr("Setting", "Canvas"));
    page.setColorLabel(QStringLiteral("Background"), Tr("Setting", "Canvas background"));
    page.addStyleFile(QStringLiteral(":/style.qss"));
}

void updatePresetColors(ColorCustomizer& page)
{
    static const char* const presetNames[] = {"Active", "Custom1", "Custom2", "Custom3", "Custom4"};
    for (const char* name : presetNames) {
        const QString presetName = QString::fromLatin1(name);
        // The page answers an unknown name with the active set, which must not be updated twice.
        ColorPreset* preset = page.presetByName(presetName);
        if (!preset || preset->name.sourceText != presetName || preset->isDefault())
            continue;
        updatePreset(page, presetName);
    }
}

} // namespace ApplicationTheme
