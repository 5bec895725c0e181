#include "core/FileUtils.h"

#include "core/ErrorCodes.h"
#include "platform/LinkLauncher.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace {

const QString fallbackFileName = QStringLiteral("Untitled");

// Removes what no file system of ours accepts in a name, including "%" so that an inserted text
// cannot introduce placeholders of the pattern.
QString withoutForbiddenCharacters(QString text, bool alsoPercent)
{
    static const QString forbidden = QStringLiteral("\"*/:<>?\\|");
    text.removeIf([&](QChar c) { return forbidden.contains(c) || (alsoPercent && c == QLatin1Char('%')); });
    return text;
}

bool holdsSeparator(const QString& text)
{
    return text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('\\'));
}

bool isFolderItself(const QString& text)
{
    return text == QLatin1String(".") || text == QLatin1String("..");
}

bool isReservedDeviceName(const QString& text)
{
    static const QRegularExpression reserved(QStringLiteral("^(CON|AUX|PRN|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return reserved.match(text).hasMatch();
}

} // namespace

Error dataStreamError(const QDataStream& stream)
{
    switch (stream.status()) {
    case QDataStream::ReadPastEnd:
        return Error(ErrorCodes::streampastenderr);
    case QDataStream::ReadCorruptData:
        return Error(ErrorCodes::streamcorrupterr);
    case QDataStream::WriteFailed:
        return Error(ErrorCodes::streamwriteerr);
    default:
        return Error();
    }
}

Error fileError(const QFile& file)
{
    if (file.error() == QFileDevice::NoError)
        return Error();
    return Error(ErrorCodes::filerr, QList<QVariant>{file.errorString(), QFileInfo(file).absoluteFilePath()});
}

Error fileError(const QFileDevice& device)
{
    return fileError(device, device.fileName());
}

Error fileError(const QFileDevice& device, const QString& path)
{
    if (device.error() == QFileDevice::NoError)
        return Error();
    return Error(ErrorCodes::filerr, QList<QVariant>{device.errorString(), path});
}

bool isInTempDirectory(const QString& path)
{
    const QUrl url = QUrl::fromUserInput(path, QString(), QUrl::AssumeLocalFile);
    if (!url.isLocalFile())
        return true;
    const QFileInfo info(path);
    if (!info.exists())
        return true;
    const QString canonical = info.canonicalFilePath();
    // A folder counts only as a whole path component: "/tmp2/a.png" is not under "/tmp".
    const auto isUnder = [&canonical](const QString& dir) {
        if (dir.isEmpty())
            return false;
        const QString canonicalDir = QFileInfo(dir).canonicalFilePath();
        for (QString base : {QDir::cleanPath(dir), canonicalDir}) {
            if (base.isEmpty())
                continue;
            if (!base.endsWith(QLatin1Char('/')))
                base += QLatin1Char('/');
            if (canonical.startsWith(base))
                return true;
        }
        return false;
    };
    return isUnder(QDir::tempPath()) || isUnder(qEnvironmentVariable("TMPDIR"));
}

QString fileNameFromPattern(const QString& pattern, const QString& name, const QStringList& extraTexts, int width,
                            unsigned int number)
{
    QString cleanName = withoutForbiddenCharacters(name, false);
    if (isReservedDeviceName(cleanName))
        cleanName.clear();
    if (cleanName.isEmpty())
        cleanName = fallbackFileName;

    QString result;
    if (pattern.isEmpty()) {
        result = cleanName;
    } else {
        cleanName.remove(QLatin1Char('%'));
        const QString decimal = QString::number(number);
        const QString padded = decimal.rightJustified(width, QLatin1Char('0'));
        result = pattern;
        // Only the picture's name and the extra texts were cleaned so far: the pattern is the
        // user's, and a separator in it would make the name a path.
        result.remove(QLatin1Char('/'));
        result.remove(QLatin1Char('\\'));
        result.replace(QStringLiteral("%0"), cleanName);
        result.replace(QStringLiteral("%1"), decimal);
        result.replace(QStringLiteral("%2"), padded);
        for (qsizetype i = 0; i < extraTexts.size(); ++i)
            result.replace(QLatin1Char('%') + QString::number(i + 3), withoutForbiddenCharacters(extraTexts[i], true));
    }
    // A name that means the folder itself or its parent would write outside the intended file.
    if (result.isEmpty() || isFolderItself(result))
        return fallbackFileName;
    return result;
}

Error nameTemplateError(const QString& pattern)
{
    if (holdsSeparator(pattern) || isFolderItself(pattern))
        return Error(ErrorCodes::nametemplateerr, QList<QVariant> { pattern });
    return Error();
}

QString pathInFolder(const QString& folder, const QString& fileName)
{
    // An empty folder would put the file at the root.
    if (folder.isEmpty() || fileName.isEmpty() || isFolderItself(fileName) || holdsSeparator(fileName))
        return QString();
    return folder + QLatin1Char('/') + fileName;
}

QString formatDataSize(qint64 bytes)
{
    const QString formatted = QLocale().formattedDataSize(bytes, 2, QLocale::DataSizeTraditionalFormat);
    const qsizetype space = formatted.indexOf(QLatin1Char(' '));
    QString number = space < 0 ? formatted : formatted.left(space);
    QString unit = space < 0 ? QString() : formatted.mid(space + 1);
    if (bytes >= 1024) {
        while (number.endsWith(QLatin1Char('0')))
            number.chop(1);
        if (number.endsWith(QLatin1Char('.')) || number.endsWith(QLatin1Char(',')))
            number.chop(1);
    }
    if (unit.isEmpty())
        return number;
    return number + QLatin1Char(' ') + unit.toUpper();
}

Error openLink(const QString& text)
{
    if (text.isEmpty())
        return Error(ErrorCodes::opensrcmissing);
    const QUrl url = QUrl::fromUserInput(text, QString());
    if (url.scheme().isEmpty() || url.scheme().startsWith(QLatin1String("file"))) {
        if (QFileInfo::exists(url.toLocalFile())) {
            showInExplorer(text);
            return Error();
        }
        return Error(ErrorCodes::opensrcmissing, QList<QVariant>{text});
    }
    if (LinkLauncher::instance()->openUrl(url))
        return Error();
    return Error(ErrorCodes::opensrcmissing, QList<QVariant>{text});
}

Error openExternalUrl(const QString& text)
{
    if (LinkLauncher::instance()->openUrl(QUrl::fromUserInput(text, QString())))
        return Error();
    return Error(ErrorCodes::opensrcmissing, QList<QVariant>{text});
}

void showInExplorer(const QString& path)
{
    LinkLauncher::instance()->showInFolder(QDir::toNativeSeparators(path));
}

bool looksLikeUrl(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (url.isValid() && !url.scheme().isEmpty())
        return !url.isLocalFile();
    // Accepts exactly what ^(https?://)?([\da-z.-]+)\.([a-z.]{2,6})([/\w .-?&]*)*$ accepts, without
    // its nested repetition, which backtracks exponentially on long near-misses. Two letters after
    // the dot suffice (the rest belongs to the path class too), and the last such dot is the only one
    // worth trying (an earlier one leaves a longer tail to check), so both groups can be atomic and
    // every text is matched in linear time.
    static const QRegularExpression pattern(
        QStringLiteral("^(https?:\\/\\/)?(?>[\\da-z\\.-]+\\.[a-z\\.]{2})[\\/\\w \\.-?&]*+$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(text).hasMatch();
}

QString md5Hex(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

QString md5Hex(QIODevice* device)
{
    if (!device)
        return QString();
    // Large blocks: fed in small steps, the hash of a big file falls well behind what the disk
    // delivers.
    constexpr qint64 blockSize = 4 * 1024 * 1024;
    QByteArray block(blockSize, Qt::Uninitialized);
    QCryptographicHash hash(QCryptographicHash::Md5);
    // A file is read only as far as the size it reports: a system file may report none and yield
    // data without end. One that yields more is not at its end afterwards, and fails the hash.
    const qint64 end = device->isSequential() ? -1 : device->size();
    qint64 length = 0;
    for (;;) {
        const qint64 want = end < 0 ? blockSize : std::min(blockSize, end - device->pos());
        if (want <= 0)
            break;
        length = device->read(block.data(), want);
        if (length <= 0)
            break;
        hash.addData(QByteArrayView(block.constData(), length));
    }
    if (length < 0 || !device->atEnd())
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}
