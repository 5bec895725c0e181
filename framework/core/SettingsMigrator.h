#pragma once

#include <QString>
#include <QVariant>

#include <functional>

// Computes a setting's value from what an older release stored. An invalid result means that
// there is no value.
using SettingsConverter = std::function<QVariant(const QString& oldKey, const QVariant& oldValue,
                                                 const QString& fileVersion, const QString& newKey,
                                                 const QVariant& currentValue, const QString& appVersion)>;

// How to carry one setting from files older than version into newKey.
struct SettingsMigrator
{
    SettingsConverter converter;
    QString oldKey;
    QString newKey;
    QString version;
};
