#include "images/SceneSerializer.h"

#include <QDateTime>

namespace {

// How long before a check the file must have been changed last for the check to stand for it.
// The system stamps a change with the time of its clock's last tick, a few milliseconds behind:
// a file changed again within that tick could keep its stamp. Well before the check, any later
// change gets a later stamp.
constexpr qint64 settledMs = 1000;

} // namespace

Result<SceneSerializer::CheckedPictures>
SceneSerializer::checkPicturesOfFile(const QString& path, const std::function<bool(int, int)>& progress)
{
    const qint64 started = QDateTime::currentMSecsSinceEpoch();
    const FileIdentity before = FileIdentity::at(path);
    const Result<PictureCheck> pictures = checkPictures(path, false, progress);
    if (pictures.hasError())
        return pictures.error();
    CheckedPictures checked;
    checked.pictures = pictures.value();
    const qint64 changedMs = before.changedSeconds * 1000 + before.changedNanoseconds / 1000000;
    if (before.valid && changedMs + settledMs < started && before.isUnchanged(FileIdentity::at(path)))
        checked.file = before;
    return checked;
}
