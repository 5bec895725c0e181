#pragma once

#include <QString>
#include <QVariant>

// Where SettingsHandler keeps the values of its settings.
class SettingsStoreInterface
{
public:
    virtual ~SettingsStoreInterface() = default;
    virtual void setValue(const QString& key, const QVariant& value) = 0;
    // Invalid when the key is missing.
    virtual QVariant value(const QString& key) = 0;
    virtual void remove(const QString& key) = 0;
    virtual void clear() = 0;
    virtual void setWriteDisabled(bool disabled) { Q_UNUSED(disabled); }
    virtual void sync() {}
};
