#include "core/SettingsHandler.h"

#include "core/ErrorCodes.h"
#include "core/Setting.h"
#include "core/SettingsStore.h"
#include "core/SoftAssert.h"
#include "core/VersionUtils.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMetaEnum>
#include <QPointer>
#include <QSize>

#include <cmath>
#include <limits>

SettingsHandler* settingsHandler = nullptr;

namespace {

const QString versionKey = QStringLiteral("General Settings/Version");

QVariant keepOldValue(const QString&, const QVariant& oldValue, const QString&, const QString&, const QVariant&,
                      const QString&)
{
    return oldValue;
}

QList<QPointer<Setting>> guarded(const QList<Setting*>& settings)
{
    // Receivers of changed may destroy settings of the same key while we walk the list.
    QList<QPointer<Setting>> result;
    result.reserve(settings.size());
    for (Setting* s : settings)
        result.append(s);
    return result;
}

// Named choices are pairs of a stored name and a label; plain ones are labels stored by index.
bool isNamedChoice(const QVariant& option)
{
    return option.typeId() == QMetaType::QVariantList && option.toList().size() == 2;
}

bool isWholeType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool fitsRange(const QVariantMap& metadata, double number)
{
    const QVariant min = metadata.value(QStringLiteral("min"));
    const QVariant max = metadata.value(QStringLiteral("max"));
    return (!min.isValid() || number >= min.toDouble()) && (!max.isValid() || number <= max.toDouble());
}

// Whether a value of an enumeration is one of its own: an enumeration may hold values its list of
// choices does not offer, each with a meaning, but a number none of its values has means nothing.
bool isEnumerationValue(QMetaType type, const QVariant& value)
{
    if (!(type.flags() & QMetaType::IsEnumeration))
        return true;
    const QMetaObject* owner = type.metaObject();
    if (!owner)
        return true;
    QByteArray name = type.name();
    if (const qsizetype scope = name.lastIndexOf("::"); scope >= 0)
        name = name.mid(scope + 2);
    const int index = owner->indexOfEnumerator(name.constData());
    if (index < 0 || owner->enumerator(index).isFlag())
        return true;
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    return ok && number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()
        && owner->enumerator(index).valueToKey(int(number)) != nullptr;
}

// Whether a value read from a file fits the setting: its type, the range and the choices its
// editor offers, and at least that the setting can take it as its own type, which it would
// otherwise drop without a word for its default. A setting without a default is judged by the type
// its metadata names under "valueType" (a QMetaType id), else taken as it is.
bool fitsSetting(const Setting& s, const QVariant& stored)
{
    const QVariantMap& metadata = s.metadata();
    QVariant defaultValue = s.defaultValue();
    if (!defaultValue.isValid() && metadata.contains(QStringLiteral("valueType")))
        defaultValue = QVariant(QMetaType(metadata.value(QStringLiteral("valueType")).toInt()));
    const QVariant options = metadata.value(QStringLiteral("options"));
    const QVariantList choices = options.typeId() == QMetaType::QVariantList ? options.toList() : QVariantList();
    const bool named = !choices.isEmpty() && isNamedChoice(choices.first());
    const bool isText = stored.typeId() == QMetaType::QString;
    const QString text = isText ? stored.toString().trimmed() : QString();
    const int type = defaultValue.typeId();

    if (!defaultValue.isValid())
        return true;
    if (type == QMetaType::Bool) {
        if (stored.typeId() == QMetaType::Bool)
            return true;
        return isText
               && (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                   || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1")
                   || text == QLatin1String("0"));
    }
    if (isWholeType(type)) {
        bool ok = isWholeType(stored.typeId());
        qlonglong number = ok ? stored.toLongLong(&ok) : text.toLongLong(&ok);
        if (!ok)
            return false;
        // The value must survive its setting's own type, never wrap into another number.
        QVariant converted(number);
        if (!converted.convert(defaultValue.metaType()) || converted.toLongLong() != number)
            return false;
        if (!choices.isEmpty() && !named && (number < 0 || number >= choices.size()))
            return false;
        return fitsRange(metadata, double(number));
    }
    if (type == QMetaType::Double || type == QMetaType::Float) {
        bool ok = stored.typeId() == QMetaType::Double || stored.typeId() == QMetaType::Float || isWholeType(stored.typeId());
        const double number = ok ? stored.toDouble(&ok) : text.toDouble(&ok);
        if (!ok || !std::isfinite(number))
            return false;
        if (type == QMetaType::Float && std::abs(number) > double(std::numeric_limits<float>::max()))
            return false;
        return fitsRange(metadata, number);
    }
    if (named) {
        const QString name = stored.toString();
        for (const QVariant& choice : choices) {
            if (isNamedChoice(choice) && choice.toList().first().toString() == name)
                return true;
        }
        // An enumeration may hold values its list does not offer, each with its meaning.
        QVariant converted = stored;
        return type >= QMetaType::User && converted.convert(defaultValue.metaType())
            && isEnumerationValue(defaultValue.metaType(), converted);
    }
    if (type == QMetaType::QString) {
        if (!isText)
            return true;
        // No setting of the program holds a NUL; a folder is absolute or left empty.
        const QString value = stored.toString();
        if (value.contains(QChar(0)))
            return false;
        if (metadata.value(QStringLiteral("folder")).toBool() && !value.isEmpty())
            return QDir::isAbsolutePath(value);
        return true;
    }
    QVariant converted = stored;
    if (stored.metaType() != defaultValue.metaType() && !converted.convert(defaultValue.metaType()))
        return false;
    if (type >= QMetaType::User)
        return isEnumerationValue(defaultValue.metaType(), converted);
    // A size's range bounds each side, as its editor shows one side for both.
    if (type == QMetaType::QSize) {
        const QSize size = converted.toSize();
        return fitsRange(metadata, size.width()) && fitsRange(metadata, size.height());
    }
    return true;
}

// The start of a value for the log, with what cannot be printed shown as its code.
QString loggedValue(const QVariant& value)
{
    const QString text = value.typeId() == QMetaType::QString || value.canConvert<QString>() ? value.toString()
                                                                                            : QString::fromLatin1(value.typeName());
    constexpr qsizetype shown = 60;
    QString result;
    for (const QChar c : text.left(shown)) {
        if (c.isPrint() && c.category() != QChar::Other_Format)
            result += c;
        else
            result += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    if (text.size() > shown)
        result += QStringLiteral("... (%1 characters)").arg(text.size());
    return result;
}

} // namespace

SettingsHandler::SettingsHandler(const QString& appVersion)
    : m_appVersion(appVersion)
{
    m_movedAside = SettingsStore::moveAsideIfUnreadable();
    auto* store = new SettingsStore(this);
    store->validateSettings();
    m_store = store;
    m_fileName = QFileInfo(store->fileName()).absoluteFilePath();
    m_fileVersion = m_store->value(versionKey).toString();
}

SettingsHandler::~SettingsHandler()
{
    m_destroying = true;
    if (settingsHandler == this)
        settingsHandler = nullptr;
    // Only the replacement copies are ours; every other setting belongs to whoever created it and
    // will find no handler when it goes.
    const QSet<Setting*> owned = m_ownedSettings;
    m_ownedSettings.clear();
    qDeleteAll(owned);
    m_settingsByKey.clear();
}

void SettingsHandler::setSettingsFilePath(const QString& path)
{
    const QFileInfo info(path);
    QString name = info.fileName();
    if (!name.isEmpty()) {
        if (info.suffix() == QLatin1String("ini"))
            name.chop(4);
        Settings::setOverrideName(name);
    }
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, info.absolutePath());
    Settings::setOverrideFolder(info.absolutePath());
}

bool SettingsHandler::isOlder(const QString& fileVersion, const QString& version)
{
    // A new file has no version and counts as older than everything.
    return fileVersion.isEmpty() || compareVersions(fileVersion, version) < 0;
}

bool SettingsHandler::hasPrivateObject(const QString& key) const
{
    for (Setting* s : m_settingsByKey.value(key)) {
        if (s->isPrivate())
            return true;
    }
    return false;
}

void SettingsHandler::finishLoading()
{
    refuseUnknownCommandLineValues();
    m_loading = false;
    finishMigrations(m_fileVersion, m_store);
    if (isOlder(m_fileVersion, m_appVersion))
        m_store->setValue(versionKey, m_appVersion);
}

void SettingsHandler::allowNewSettings(QObject* allower, bool allow)
{
    if (allow)
        m_newSettingsAllowers.insert(allower);
    else
        m_newSettingsAllowers.remove(allower);
}

void SettingsHandler::addSetting(Setting* s)
{
    const QString key = s->key();
    QVariant value;
    auto it = m_settingsByKey.find(key);
    if (it != m_settingsByKey.end() && !it->isEmpty()) {
        Setting* first = it->first();
        s->m_defaultValue = first->defaultValue();
        value = first->value();
        // The first reader of a key may lack the checks a later one brings (a range, the choices,
        // a folder): what it took from the file is judged again, so that no value stands that a
        // check of its key refuses, whoever read it first.
        if (!first->isDefault() && value.isValid() && !fitsSetting(*s, value)) {
            refuseValue(key, value, m_store);
            value = s->m_defaultValue;
            for (const QPointer<Setting>& other : guarded(*it)) {
                if (other)
                    other->updateValue(value);
            }
        }
    } else {
        const bool newSettingsAllowed =
            s->storage() == 0 || m_replacing || !m_newSettingsAllowers.isEmpty() || m_loading;
        SOFT_ASSERT(newSettingsAllowed,
                    QStringLiteral("The setting '%1' was added after adding new settings was disallowed.").arg(key));
        if (const auto given = m_commandLineValues.constFind(key); given != m_commandLineValues.cend()) {
            m_store->setValue(key, *given);
            m_commandLineValues.erase(given);
        }
        value = readValue(s, m_fileVersion, m_store);
    }
    m_settingsByKey[key].append(s);
    if (value.isValid())
        s->updateValue(value);
}

void SettingsHandler::removeSetting(Setting* s)
{
    if (m_destroying)
        return;
    const QString key = s->key();
    auto it = m_settingsByKey.find(key);
    if (it == m_settingsByKey.end())
        return;
    // A setting that registered with an earlier handler is not in our lists.
    if (it->removeAll(s) == 0)
        return;
    m_ownedSettings.remove(s);
    if (!it->isEmpty())
        return;

    if (s->storage() != 0) {
        m_replacing = true;
        auto* copy = new Setting();
        m_ownedSettings.insert(copy);
        copy->initWith(this, s->name(), s->defaultValue(), s->storage(), s->isPrivate(), s->group(), s->metadata());
        m_replacing = false;
    } else {
        m_settingsByKey.erase(it);
    }
}

QVariant SettingsHandler::readValue(Setting* s, const QString& fileVersion, SettingsStoreInterface* store)
{
    const QString key = s->key();
    QVariant value = store->value(key);
    if (!value.isValid()) {
        auto it = m_migrators.constFind(key);
        if (it != m_migrators.constEnd())
            value = migrate(*it, s, fileVersion, store);
    }
    m_readKeys.insert(key);
    if (value.isValid() && !fitsSetting(*s, value)) {
        refuseValue(key, value, store);
        return QVariant();
    }
    return value;
}

void SettingsHandler::refuseValue(const QString& key, const QVariant& value, SettingsStoreInterface* store)
{
    qWarning().noquote() << QStringLiteral("The setting %1 was read as \"%2\", which does not fit it: its default is used.")
                                .arg(key, loggedValue(value));
    // The program's own file drops it, as a value at its default is never stored.
    if (store != m_store)
        return;
    m_store->remove(key);
    if (!m_replacedKeys.contains(key)) {
        m_replacedKeys.append(key);
        if (m_problemReporter)
            m_problemReporter();
    }
}

void SettingsHandler::setProblemReporter(std::function<void()> reporter)
{
    m_problemReporter = std::move(reporter);
    if (m_problemReporter
        && (!m_movedAside.isEmpty() || !m_replacedKeys.isEmpty() || !m_unknownCommandLineKeys.isEmpty()))
        m_problemReporter();
}

void SettingsHandler::setCommandLineValues(const QList<QPair<QString, QString>>& values)
{
    // Given before any setting is made: a later value of a key replaces an earlier one.
    for (const auto& [key, text] : values)
        m_commandLineValues.insert(key, text);
}

QStringList SettingsHandler::refuseUnknownCommandLineValues()
{
    if (m_commandLineValues.isEmpty())
        return {};
    // Settings made on first need are settings of the program all the same.
    makePendingSettings();
    QStringList keys = m_commandLineValues.keys();
    keys.sort();
    m_commandLineValues.clear();
    for (const QString& key : std::as_const(keys))
        qWarning().noquote() << QStringLiteral("The setting %1 given on the command line is unknown: it was not written.")
                                    .arg(key);
    m_unknownCommandLineKeys.append(keys);
    if (m_problemReporter)
        m_problemReporter();
    return keys;
}

QVariant SettingsHandler::migrate(const SettingsMigrator& migrator, Setting* s, const QString& fileVersion,
                                  SettingsStoreInterface* store)
{
    if (!isOlder(fileVersion, migrator.version))
        return QVariant();
    const QString key = s->key();
    const bool sameKey = key == migrator.oldKey;
    const QVariant oldValue = store->value(migrator.oldKey);
    const QVariant result = migrator.converter
                                ? migrator.converter(migrator.oldKey, oldValue, fileVersion, key, s->value(),
                                                     m_appVersion)
                                : oldValue;
    if (result.isValid())
        writeValue(key, result, s->defaultValue());
    if (oldValue.isValid() && !sameKey && store == m_store)
        store->remove(migrator.oldKey);
    return result;
}

void SettingsHandler::writeValue(const QString& key, const QVariant& value, const QVariant& defaultValue)
{
    if (value == defaultValue) {
        m_store->remove(key);
        return;
    }
    if (value.typeId() < QMetaType::User) {
        m_store->setValue(key, value);
        return;
    }
    // The file is meant to be read by people: user types go in as text.
    QVariant val = value;
    SOFT_ASSERT(val.convert(QMetaType(QMetaType::Type::QString)),
                QStringLiteral("The setting '%1' of user type have to have a string converter so that the value in "
                               "the settings file is human readable.")
                    .arg(key));
    m_store->setValue(key, val.isValid() ? val : QVariant(QString()));
}

void SettingsHandler::addSettingsMaker(QObject* owner, std::function<void()> makeSettings)
{
    m_settingsMakers.insert(owner, std::move(makeSettings));
}

void SettingsHandler::removeSettingsMaker(QObject* owner)
{
    m_settingsMakers.remove(owner);
}

void SettingsHandler::makePendingSettings() const
{
    // A maker is asked once: what it makes afterwards it makes at once.
    const QList<std::function<void()>> makers = m_settingsMakers.values();
    const_cast<SettingsHandler*>(this)->m_settingsMakers.clear();
    for (const std::function<void()>& make : makers)
        make();
}

void SettingsHandler::setValue(const QString& key, const QVariant& value)
{
    auto it = m_settingsByKey.constFind(key);
    if (it == m_settingsByKey.constEnd())
        return;
    QPointer<Setting> lastChanged;
    for (const QPointer<Setting>& s : guarded(*it)) {
        if (s && s->updateValue(value))
            lastChanged = s;
    }
    if (lastChanged)
        writeValue(key, lastChanged->value(), lastChanged->defaultValue());
}

void SettingsHandler::setDefaultValue(const QString& key, const QVariant& value)
{
    auto it = m_settingsByKey.constFind(key);
    if (it == m_settingsByKey.constEnd() || it->isEmpty())
        return;
    bool anyAtDefault = false;
    for (Setting* s : *it) {
        anyAtDefault = anyAtDefault || s->isDefault();
        s->m_defaultValue = value;
    }
    if (anyAtDefault)
        it->last()->setValue(value);
}

void SettingsHandler::resetValue(const QString& key)
{
    auto it = m_settingsByKey.constFind(key);
    if (it == m_settingsByKey.constEnd())
        return;
    m_store->remove(key);
    for (const QPointer<Setting>& s : guarded(*it)) {
        if (s)
            s->updateValue(s->defaultValue());
    }
}

void SettingsHandler::resetSettings(const QList<ResetGroup>& groups)
{
    makePendingSettings();
    // Another process (a second start with a setting on its command line) may have written a key
    // that this one still holds at its default: the file is read again so that its removal is
    // not lost.
    m_store->sync();
    for (const ResetGroup& group : groups) {
        const QStringList keys = m_settingsByKey.keys();
        for (const QString& key : keys) {
            const QList<Setting*> settings = m_settingsByKey.value(key);
            if (settings.isEmpty())
                continue;
            Setting* first = settings.first();
            if (!first->group().startsWith(group.first) || first->storage() != group.second)
                continue;
            m_store->remove(key);
            if (!first->isDefault())
                first->setValue(first->defaultValue());
        }
    }
    m_store->sync();
}

QVariant SettingsHandler::value(const QString& key) const
{
    const QList<Setting*> settings = m_settingsByKey.value(key);
    if (!settings.isEmpty())
        return settings.first()->value();
    return m_store->value(key);
}

Setting* SettingsHandler::setting(const QString& key) const
{
    const QList<Setting*> settings = m_settingsByKey.value(key);
    return settings.isEmpty() ? nullptr : settings.first();
}

QHash<QString, QList<Setting*>> SettingsHandler::allSettings() const
{
    makePendingSettings();
    return m_settingsByKey;
}

void SettingsHandler::setWriteDisabled(bool disabled)
{
    m_store->setWriteDisabled(disabled);
}

void SettingsHandler::sync()
{
    m_store->sync();
}

EmptyResult SettingsHandler::exportSettings(const QString& path)
{
    const QString filePath = Settings::iniFilePath(path);
    if (Settings::isNotFile(filePath))
        return Error(ErrorCodes::savenotfileerr, {QDir::toNativeSeparators(filePath)});
    makePendingSettings();
    Settings file(path);
    file.clear();
    for (auto it = m_settingsByKey.cbegin(); it != m_settingsByKey.cend(); ++it) {
        if (it->isEmpty() || hasPrivateObject(it.key()))
            continue;
        const Setting* last = it->last();
        if (last->storage() == 2 && !last->isDefault())
            file.setValue(it.key(), last->value());
    }
    file.setValue(versionKey, m_appVersion);
    file.sync();
    return EmptyResultType();
}

void SettingsHandler::importSettings(const QString& path)
{
    // A pipe would hold the reader for ever, and the store writes back what it drops.
    const QString filePath = Settings::iniFilePath(path);
    if (!QFileInfo::exists(filePath) || Settings::isNotFile(filePath))
        return;
    auto* imported = new SettingsStore(path, this);
    imported->validateSettings();
    const QString importedVersion = imported->value(versionKey).toString();
    makePendingSettings();

    const QStringList keys = m_settingsByKey.keys();
    for (const QString& key : keys) {
        const QList<Setting*> settings = m_settingsByKey.value(key);
        if (settings.isEmpty() || hasPrivateObject(key))
            continue;
        Setting* last = settings.last();
        if (last->storage() != 2)
            continue;
        const QVariant value = readValue(last, importedVersion, imported);
        last->setValue(value.isValid() ? value : last->defaultValue());
    }
    finishMigrations(m_fileVersion, imported);
    delete imported;
}

void SettingsHandler::addMigrator(const QString& oldKey, const QString& newKey, const QString& version,
                                  const SettingsConverter& converter)
{
    m_migrators.insert(newKey, SettingsMigrator{converter, oldKey, newKey, version});
}

void SettingsHandler::addMigrator(const QString& oldKey, const QString& newKey, const QString& version)
{
    addMigrator(oldKey, newKey, version, keepOldValue);
}

void SettingsHandler::addMigrator(const QString& key, const QString& version, const SettingsConverter& converter)
{
    addMigrator(key, key, version, converter);
}

void SettingsHandler::addMigrator(const QString& key, const QString& version)
{
    addMigrator(key, key, version, keepOldValue);
}

void SettingsHandler::finishMigrations(const QString& version, SettingsStoreInterface* store)
{
    for (auto it = m_migrators.cbegin(); it != m_migrators.cend(); ++it) {
        const SettingsMigrator& m = *it;
        if (m_readKeys.contains(m.newKey) || !isOlder(version, m.version))
            continue;
        if (m.oldKey == m.newKey) {
            const QVariant current = store->value(m.newKey);
            const QVariant oldValue = store->value(m.oldKey);
            if (m.converter)
                m.converter(m.oldKey, oldValue, m_fileVersion, m.newKey, current, m_appVersion);
            if (oldValue.isValid() && store == m_store)
                store->remove(m.newKey);
        } else {
            qDebug().nospace().noquote() << Q_FUNC_INFO << ": ";
            qWarning().nospace().noquote()
                << QStringLiteral("Left over settings migrator was configured to migrate '%1' -> '%2' but '%2' was "
                                  "never loaded.")
                       .arg(m.oldKey, m.newKey);
        }
    }
    m_readKeys.clear();
}
