#pragma once

class ColorCustomizer;

// The application's part of the theme, on top of the roles, template and presets that the window
// frame registers: two colour roles of its own, the canvas names of two framework roles and the
// style sheet ":/style.qss". GUI thread only.
namespace ApplicationTheme {

// Registers "Item background" (%50, lighter in "Light") and "Grid" (%51, fourth row of the colour
// list), shows "Background" and "Secondary background" as the canvas colours they paint, and adds
// ":/style.qss". Runs once, right after the frame registered its theme; the caller refreshes the
// style afterwards.
void setupColors(ColorCustomizer& page);

// After a start that converted colour settings of an older version: in "Active" and "Custom1" to
// "Custom4", the colours the user had left at an old built-in default follow the current
// built-in preset they were taken from, and colours the user chose stay. A preset whose colours
// match no old theme more often than every other one is left alone. Needs setupColors first.
void updatePresetColors(ColorCustomizer& page);

} // namespace ApplicationTheme
