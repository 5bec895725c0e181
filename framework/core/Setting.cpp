/*
 * Keeps one value beside its default and reports each change of it. Setup fills the fields and
 * then registers with the handler, which may already bring in a stored value. Later changes go by
 * key to the handler, which calls back updateValue on the objects of that key; without a handler
 * the object updates itself alone.
 */
#include "core/Setting.h"

#include "core/SettingsHandler.h"

#include <QDebug>

Setting::Setting() = default;

Setting::Setting(const QString& name, const QVariant& defaultValue, int storage, int isPrivate, const QString& group,
                 const QVariantMap& metadata)
{
    init(name, defaultValue, storage, isPrivate, group, metadata);
}

Setting::~Setting()
{
    // The handler may build a replacement from this object's name, default and metadata, so it
    // must be told while the members still exist.
    if (m_handler)
        m_handler->removeSetting(this);
}

std::unique_ptr<Setting> Setting::create(const QString& name, const QVariant& defaultValue, int storage,
                                         int isPrivate, const QString& group, const QVariantMap& metadata)
{
    return std::make_unique<Setting>(name, defaultValue, storage, isPrivate, group, metadata);
}

void Setting::init(const QString& name, const QVariant& defaultValue, int storage, int isPrivate,
                   const QString& group, const QVariantMap& metadata)
{
    initWith(settingsHandler, name, defaultValue, storage, isPrivate, group, metadata);
}

void Setting::initWith(SettingsHandler* handler, const QString& name, const QVariant& defaultValue, int storage,
                       int isPrivate, const QString& group, const QVariantMap& metadata)
{
    m_name = name;
    m_group = group;
    m_value = defaultValue;
    m_defaultValue = defaultValue;
    m_storage = storage;
    m_isPrivate = isPrivate;
    m_metadata = metadata;
    m_key = group.isEmpty() ? name : group + QLatin1Char('/') + name;

    if (!handler) {
        qCritical() << "SettingsHandler needs to be created before the creation of a Setting";
        return;
    }
    // Registration reads the key and default and may emit changed, so the fields and the handler
    // are set before it.
    m_handler = handler;
    handler->addSetting(this);
}

QString Setting::stringValue() const
{
    if (m_value.typeId() == QMetaType::QString)
        return m_value.toString();
    // convert changes the variant in place, so it works on a copy.
    QVariant copy = m_value;
    if (!copy.convert(QMetaType(QMetaType::QString)))
        return QString();
    return copy.toString();
}

void Setting::setValue(const QVariant& value)
{
    if (m_handler)
        m_handler->setValue(m_key, value);
    else
        updateValue(value);
}

void Setting::reset()
{
    if (m_handler)
        m_handler->resetValue(m_key);
    else
        updateValue(m_defaultValue);
}

void Setting::setDefaultValue(const QVariant& value)
{
    if (m_handler) {
        m_handler->setDefaultValue(m_key, value);
        return;
    }
    // Asked before the default changes: with value and default 5, a new default of 7 moves the
    // value to 7, while a value of 6 stays.
    const bool wasDefault = isDefault();
    m_defaultValue = value;
    if (wasDefault)
        updateValue(value);
}

bool Setting::updateValue(const QVariant& newValue)
{
    const QVariant oldValue = m_value;
    if (newValue == oldValue)
        return false;

    // Without an old value the new one sets the type; an invalid value may clear the setting only
    // when it has no default.
    if (oldValue.isValid() && newValue.metaType() != oldValue.metaType()
        && (newValue.isValid() || m_defaultValue.isValid())) {
        // The setting keeps the type it was created with: text read back from the file turns
        // into a number again for a numeric setting.
        QVariant converted = newValue;
        if (!converted.convert(oldValue.metaType()))
            return false;
        // The text "5" differs from the number 5 until it is converted; then nothing has changed
        // and no signal is sent.
        if (converted == oldValue)
            return false;
        m_value = converted;
        Q_EMIT changed(oldValue, converted);
        return true;
    }

    m_value = newValue;
    // Sent after the value is stored, so receivers that ask the setting already get the new one.
    Q_EMIT changed(oldValue, newValue);
    return true;
}

#include "moc_Setting.cpp"
