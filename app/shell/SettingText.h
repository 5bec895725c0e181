#pragma once

#include "core/TrString.h"

#include <QVariant>

// A label, description or option text of a setting's metadata, translated in the settings window.
inline QVariant settingText(const char* text)
{
    return QVariant::fromValue(TrString("Setting", text));
}
