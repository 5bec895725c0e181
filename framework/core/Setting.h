#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

class SettingsHandler;

// One persistent value of the program. Several objects may stand for the same key; the global
// SettingsHandler keeps them at one value and writes changes to the settings file.
//
// Storage kinds: 0 belongs to one window or dialog and is forgotten with its last object; 1 stays
// registered after its last object; 2 also takes part in export and import.
class Setting : public QObject
{
    Q_OBJECT

public:
    // Bits of createConnected's flags.
    enum ConnectFlag : int {
        EmitInitialValue = 1, // the callback also runs once when the value is the default
        ConnectAfterInit = 2, // the callback does not see the value read during registration
    };

    Setting();
    Setting(const QString& name, const QVariant& defaultValue, int storage, int isPrivate,
            const QString& group = QString(), const QVariantMap& metadata = QVariantMap());
    ~Setting() override;

    static std::unique_ptr<Setting> create(const QString& name, const QVariant& defaultValue, int storage,
                                           int isPrivate, const QString& group = QString(),
                                           const QVariantMap& metadata = QVariantMap());

    // Creates the setting into the owner's pointer with its changed signal connected to the
    // callback in the receiver's context.
    template <typename Receiver, typename Func>
    static void createConnected(std::unique_ptr<Setting>& setting, const QString& name, const QVariant& defaultValue,
                                int storage, int isPrivate, const QString& group, const QVariantMap& metadata,
                                const Receiver* receiver, Func callback, int flags = 0)
    {
        setting = std::make_unique<Setting>();
        if (!(flags & ConnectAfterInit))
            QObject::connect(setting.get(), &Setting::changed, receiver, callback);
        setting->init(name, defaultValue, storage, isPrivate, group, metadata);
        if (flags & ConnectAfterInit)
            QObject::connect(setting.get(), &Setting::changed, receiver, callback);
        if ((flags & EmitInitialValue) && setting->isDefault())
            Q_EMIT setting->changed(setting->value(), setting->value());
    }

    void init(const QString& name, const QVariant& defaultValue, int storage, int isPrivate,
              const QString& group = QString(), const QVariantMap& metadata = QVariantMap());

    QString name() const { return m_name; }
    QString group() const { return m_group; }
    QString key() const { return m_key; }
    QVariant value() const { return m_value; }
    template <typename T>
    T value() const
    {
        return m_value.value<T>();
    }
    int intValue() const { return m_value.toInt(); }
    bool boolValue() const { return m_value.toBool(); }
    double doubleValue() const { return m_value.toDouble(); }
    // The text itself, else the value converted through Qt's meta types (empty when impossible).
    QString stringValue() const;
    QVariant defaultValue() const { return m_defaultValue; }
    const QVariantMap& metadata() const { return m_metadata; }
    int storage() const { return m_storage; }
    int isPrivate() const { return m_isPrivate; }
    bool isDefault() const { return m_defaultValue == m_value; }

    // Through the handler, for every object of the key and the settings file.
    void setValue(const QVariant& value);
    void reset();
    void setDefaultValue(const QVariant& value);

    // For the handler: stores a value into this object alone, converted to the type the setting
    // has; returns whether the value changed.
    bool updateValue(const QVariant& newValue);

Q_SIGNALS:
    void changed(const QVariant& oldValue, const QVariant& newValue);

private:
    friend class SettingsHandler;

    void initWith(SettingsHandler* handler, const QString& name, const QVariant& defaultValue, int storage,
                  int isPrivate, const QString& group, const QVariantMap& metadata);

    QString m_name;
    QString m_group;
    QVariantMap m_metadata;
    QString m_key;
    QVariant m_value;
    QVariant m_defaultValue;
    int m_storage = 2;
    int m_isPrivate = 1;
    // The handler this object registered with; a setting that outlives it unregisters nowhere.
    QPointer<SettingsHandler> m_handler;
};
