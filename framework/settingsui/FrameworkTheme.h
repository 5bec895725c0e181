#pragma once

class ColorCustomizer;

// Registers the framework's colour roles, its style-sheet template ":/yf/style.qss" and the
// presets Dark, Light, Glass and Custom1 to Custom4 with the appearance page, in the order the
// window frame needs them. The application adds its own roles and template afterwards.
void registerFrameworkTheme(ColorCustomizer& page);
