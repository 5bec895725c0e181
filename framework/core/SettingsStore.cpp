#include "core/SettingsStore.h"

#include <QDebug>
#include <QFileInfo>

namespace {
constexpr qsizetype maxTextLength = 100000;
}

SettingsStore::SettingsStore(QObject* parent)
    : QObject(parent)
{
}

SettingsStore::SettingsStore(const QString& path, QObject* parent)
    : QObject(parent)
    , m_settings(path)
{
}

void SettingsStore::setValue(const QString& key, const QVariant& value)
{
    m_settings.setValue(key, value);
}

QVariant SettingsStore::value(const QString& key)
{
    return m_settings.value(key, QVariant());
}

void SettingsStore::remove(const QString& key)
{
    m_settings.remove(key);
}

void SettingsStore::clear()
{
    m_settings.clear();
}

void SettingsStore::setWriteDisabled(bool disabled)
{
    m_settings.setWriteDisabled(disabled);
}

void SettingsStore::sync()
{
    m_settings.sync();
}

QString SettingsStore::fileName() const
{
    return m_settings.fileName();
}

void SettingsStore::validateSettings()
{
    qInfo().nospace().noquote() << "Reading settings from " << QFileInfo(m_settings.fileName()).absoluteFilePath();
    // Keys come back from the file as stored, so the base class reads and removes them as they are.
    const QStringList keys = m_settings.allKeys();
    for (const QString& key : keys) {
        const QVariant value = m_settings.QSettings::value(key);
        if (value.typeId() != QMetaType::QString || value.toString().size() <= maxTextLength)
            continue;
        qDebug().nospace().noquote() << Q_FUNC_INFO << ": ";
        qWarning().nospace().noquote()
            << "Deleted setting " << key << " as its value was longer than 100000. This can happen when strings "
            << "contain non-ascii characters and the settings file has been read by an old version.";
        m_settings.QSettings::remove(key);
    }
}

#include "moc_SettingsStore.cpp"
