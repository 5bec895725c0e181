/*
 * Builds the texts and nested Error objects that tell a user why a scene file or a restored
 * autosave is damaged, unreadable or too new. Each function works from its arguments alone and
 * keeps no state. The picture texts share one helper that shortens long name lists, and the
 * version error asks writerIsNewer whether the versions are worth showing.
 */
#include "files/SceneFileMessages.h"

#include "core/ErrorCodes.h"
#include "core/TrString.h"
#include "core/VersionUtils.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The pictures a warning names: the first few, and how many more.
QString pictureList(const QStringList& names)
{
    // With 13 names the first ten are listed and the tail says 3 more; with exactly ten there is
    // no tail.
    constexpr qsizetype shown = 10;
    const QString list = names.mid(0, shown).join(QStringLiteral(", "));
    if (names.size() <= shown)
        return list;
    return Tr("SaveFileLoader", "%0 and %1 more").arg(list).arg(names.size() - shown).translate();
}

} // namespace

namespace SceneFileMessages {

// Collects up to three paragraphs, in the order damaged, unchecked, not tied to the file; a
// paragraph without a cause is left out, so the result is empty when none applies.
QString restoredPicturesWarning(const SceneSerializer::PictureCheck& check, const QString& scenePath)
{
    QStringList parts;
    // Takes the text as a variable, so the callers wrap their literals in QT_TRANSLATE_NOOP, which
    // lets the translation tools find them. Empty lists add nothing.
    const auto tell = [&parts, &check](const QStringList& names, const char* text) {
        if (!names.isEmpty())
            parts.append(
                Tr("SaveFileLoader", text).arg(names.size()).arg(check.pictures).arg(pictureList(names)).translate());
    };
    tell(check.damagedNames, QT_TRANSLATE_NOOP("SaveFileLoader", "%0 of the %1 pictures in this autosave are damaged: "
                                                                  "their bytes differ from what was stored. They show as "
                                                                  "missing pictures, to relink to a whole copy: %2."));
    tell(check.unrecordedNames, QT_TRANSLATE_NOOP("SaveFileLoader", "%0 of the %1 pictures in this autosave were stored "
                                                                     "without a checksum and could not be checked: %2."));
    if (!scenePath.isEmpty())
        parts.append(Tr("SaveFileLoader", "The restored board is not tied to %0, so that saving it does not replace "
                                          "that file. Save it under a new name.")
                         .arg(QDir::toNativeSeparators(scenePath))
                         .translate());
    return parts.join(QStringLiteral("\n\n"));
}

// The path goes into the outer error, the picture counts and names into a nested one.
Error damagedPicturesError(const SceneSerializer::PictureCheck& check, const QString& path)
{
    Error error(ErrorCodes::loadgenericdetails, QList<QVariant> { QDir::toNativeSeparators(path) });
    error.addDetail(Error(ErrorCodes::filerr,
                          QList<QVariant> { Tr("SaveFileLoader", "%0 of the %1 pictures in this board are damaged: their "
                                                                 "bytes differ from what the board recorded for them. "
                                                                 "Without anyone to answer whether to open it anyway, it "
                                                                 "is not opened: %2.")
                                                .arg(check.damaged.size())
                                                .arg(check.pictures)
                                                .arg(pictureList(check.damagedNames))
                                                .translate() }));
    return error;
}

Error notOpenedError(Error::Code code, const Error& failure)
{
    // The database layer's own wording speaks of the temporary save file, which this is not.
    const bool databaseWording = failure.code() == ErrorCodes::sqlitelocked && !failure.details().isEmpty();
    // A lock error is replaced by its own details, but only if it has some; otherwise the whole
    // failure becomes the detail, so the reason is not lost.
    return Error(Error::Inaccessible, code, databaseWording ? failure.details() : QList<Error> { failure });
}

bool writerIsNewer(const QString& fileApplicationVersion, const QString& ownApplicationVersion)
{
    // The validity test comes first, so a text that is not a version is not compared and counts as
    // not newer.
    return isValidVersion(fileApplicationVersion) && compareVersions(fileApplicationVersion, ownApplicationVersion) > 0;
}

Error tooNewError(const QString& fileApplicationVersion, const QString& ownApplicationVersion, const QString& path)
{
    Error error = writerIsNewer(fileApplicationVersion, ownApplicationVersion)
        ? Error(ErrorCodes::loadtoonewerr2, QList<QVariant> { fileApplicationVersion, ownApplicationVersion })
        : Error(ErrorCodes::loadtoonewerr);
    error.addDetail(Error(ErrorCodes::loadgenericdetails, QList<QVariant> { QFileInfo(path).fileName() }));
    return error;
}

} // namespace SceneFileMessages
