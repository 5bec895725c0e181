#include "core/SettingsStore.h"

#include "core/Error.h"
#include "core/ErrorCodes.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {
constexpr qsizetype maxTextLength = 100000;
}

SettingsStore::SettingsStore(QObject* parent)
    : QObject(parent)
{
    const QString path = Settings::defaultFilePath();
    if (Settings::isNotFile(path)) {
        m_standInFolder = std::make_unique<QTemporaryDir>();
        if (m_standInFolder->isValid()) {
            qWarning().noquote() << Error(ErrorCodes::savenotfileerr, {QDir::toNativeSeparators(path)}).message()
                                 << QStringLiteral("The settings start at their defaults and are not kept.");
            m_settings = std::make_unique<Settings>(m_standInFolder->filePath(QStringLiteral("settings.ini")));
            return;
        }
    }
    m_settings = std::make_unique<Settings>();
}

SettingsStore::SettingsStore(const QString& path, QObject* parent)
    : QObject(parent)
    , m_settings(std::make_unique<Settings>(path))
{
}

void SettingsStore::setValue(const QString& key, const QVariant& value)
{
    m_settings->setValue(key, value);
}

QVariant SettingsStore::value(const QString& key)
{
    return m_settings->value(key, QVariant());
}

void SettingsStore::remove(const QString& key)
{
    m_settings->remove(key);
}

void SettingsStore::clear()
{
    m_settings->clear();
}

void SettingsStore::setWriteDisabled(bool disabled)
{
    m_settings->setWriteDisabled(disabled);
}

void SettingsStore::sync()
{
    m_settings->sync();
}

QString SettingsStore::fileName() const
{
    return m_settings->fileName();
}

QString SettingsStore::moveAsideIfUnreadable()
{
    QString path = Settings::defaultFilePath();
    // Opening a pipe would wait for a writer for ever; such a name is not read at all.
    if (Settings::isNotFile(path))
        return QString();
    QSettings::Status status = QSettings::NoError;
    {
        // Only read: nothing was set, so nothing is written back when it goes.
        const Settings probe;
        path = probe.fileName();
        status = probe.status();
    }
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    file.close();
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    const char* reason = nullptr;
    if (decoder.hasError())
        reason = "it is not UTF-8 text";
    else if (text.contains(QChar(0)))
        reason = "it holds NUL bytes";
    else if (status == QSettings::FormatError)
        reason = "its format is not valid";
    if (!reason)
        return QString();

    const QFileInfo info(path);
    const QString stem = info.dir().filePath(info.completeBaseName() + QStringLiteral(".unreadable-")
                                             + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss")));
    // A rename never replaces a file: a second one in the same second takes the next number.
    QString target = stem + QStringLiteral(".ini");
    for (int n = 2; QFileInfo::exists(target) && n < 1000; ++n)
        target = stem + QStringLiteral("-%1.ini").arg(n);
    if (!QFile::rename(path, target)) {
        qWarning().noquote() << QStringLiteral("The settings file %1 cannot be read (%2) and could not be moved aside: it is read as it is.")
                                    .arg(QDir::toNativeSeparators(path), QLatin1String(reason));
        return QString();
    }
    qWarning().noquote() << QStringLiteral("The settings file %1 cannot be read (%2): it was moved to %3 and the settings start afresh.")
                                .arg(QDir::toNativeSeparators(path), QLatin1String(reason), QDir::toNativeSeparators(target));
    return target;
}

void SettingsStore::validateSettings()
{
    qInfo().nospace().noquote() << "Reading settings from " << QFileInfo(m_settings->fileName()).absoluteFilePath();
    // Keys come back from the file as stored, so the base class reads and removes them as they are.
    const QStringList keys = m_settings->allKeys();
    for (const QString& key : keys) {
        const QVariant value = m_settings->QSettings::value(key);
        if (value.typeId() != QMetaType::QString || value.toString().size() <= maxTextLength)
            continue;
        qDebug().nospace().noquote() << Q_FUNC_INFO << ": ";
        qWarning().nospace().noquote()
            << "Deleted setting " << key << " as its value was longer than 100000. This can happen when strings "
            << "contain non-ascii characters and the settings file has been read by an old version.";
        m_settings->QSettings::remove(key);
    }
}

#include "moc_SettingsStore.cpp"
