/*
 * Puts the questions and warnings that come up while a scene is loaded or saved, and turns each
 * answer into what happens to the LoadJob. Returning without touching the job lets it go on, and
 * job->cancel() stops it. A recovery choice also cancels the job, leaving the wanted mode in
 * reloadOptions. With nonInteractive set no dialog opens: warnings are logged and most questions
 * are skipped, but a signature mismatch refuses the file. askOverwrite and handleCorruptFile hold
 * the dialogs that several handlers share.
 */
#include "files/SaveLoadHandler.h"

#include "BrimlowVersion.h"
#include "core/ErrorCodes.h"
#include "core/Setting.h"
#include "core/TrString.h"
#include "core/VersionUtils.h"
#include "files/SaveFileLoader.h"
#include "files/SaveStreamUtils.h"
#include "images/LoadJob.h"
#include "scene/ToastHandler.h"
#include "widgets/ConfirmDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

namespace {

// The texts of the loader's questions.
TrString promptText(const char* source)
{
    return Tr("SaveLoadHandler", source);
}

// Clears promptOpen on every way out of a question.
class PromptOpenScope
{
public:
    // The shown flag is only ever set here and stays true after the question, while the open flag
    // follows the scope's lifetime. With setsOpen false the member pointer is null, and neither
    // the constructor nor the destructor touches the open flag.
    PromptOpenScope(bool& shown, bool& open, bool setsOpen)
        : open(setsOpen ? &open : nullptr)
    {
        shown = true;
        // The parameter hides the member of the same name, so without this-> the test would read
        // the caller's flag instead of the pointer.
        if (this->open)
            *this->open = true;
    }
    ~PromptOpenScope()
    {
        if (open)
            *open = false;
    }
    // A copy would clear the open flag when it is destroyed, while the question is still up.
    PromptOpenScope(const PromptOpenScope&) = delete;
    PromptOpenScope& operator=(const PromptOpenScope&) = delete;

private:
    bool* open;
};

QString warningText(const QString& body)
{
    // Both values go in with a single arg call, so a percent sequence inside the body is not taken
    // for a placeholder.
    return QStringLiteral("<b>%0</b><br><br>%1")
        .arg(promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "WARNING")).translate(), body);
}

} // namespace

// Opens "Save as" once the given job has finished. It has to be called before the job is
// cancelled, or the finished signal it waits for could already be gone. Without a job it does
// nothing.
void SaveLoadHandler::saveAsAfter(LoadJob* job)
{
    if (!job)
        return;
    QPointer<SaveLoadHandler> self(this);
    // The lambda needs the handle of its own connection to fire only once, but connect returns
    // that handle after the lambda is built. The shared pointer gives both sides one place to
    // store and read it.
    auto connection = std::make_shared<QMetaObject::Connection>();
    // Queued behind the job's end, so that the cancelled save is wound up first.
    *connection = connect(job, &LoadJob::finished, this, [self, connection]() {
        QObject::disconnect(*connection);
        if (self)
            QMetaObject::invokeMethod(self, [self]() { if (self) self->saveAs(); }, Qt::QueuedConnection);
    });
}

// Only "Overwrite" carries 1. "Save as" and "Cancel" both carry 0, so both cancel the running
// save, and "Save as" differs only by its click handler, which arranges the new save through
// saveAsAfter. The handlers below ignore the return value and rely on the job being cancelled.
bool SaveLoadHandler::askOverwrite(const QString& content, LoadJob* job, bool setsPromptOpen)
{
    PromptOpenScope scope(promptShown, promptOpen, setsPromptOpen);
    ConfirmButton saveAsButton(promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "Save as")), 0, ConfirmButton::Primary);
    saveAsButton.setOnClicked([this, job]() { saveAsAfter(job); });
    ConfirmDialog dialog(
        m_parent, promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "Save warning")),
        { ConfirmButton(promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "Overwrite")), 1, ConfirmButton::Dangerous),
          saveAsButton, ConfirmButton(promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "Cancel")), 0, ConfirmButton::Plain) });
    const int result = dialog.runWithText(content, nullptr, 0);
    if (result != 1 && job)
        job->cancel();
    return result == 1;
}

// Equal checksums mean the file on disk is still the one this handler knows, so the save goes on
// unasked. Otherwise the save continues only if askOverwrite leaves the job alone.
void SaveLoadHandler::handleChecksumLoadedBeforeSave(const QString&, const QString& actualChecksum, LoadJob* job)
{
    if (nonInteractive || m_knownChecksum == actualChecksum)
        return;
    askOverwrite(warningText(promptText(QT_TRANSLATE_NOOP(
                                      "SaveLoadHandler",
                                      "The file you are trying to overwrite has been changed outside of Brimlow since "
                                      "you opened it. Are you sure you want to overwrite it?"))
                                 .translate()),
                 job, true);
}

// Takes one of three ways. Without a user the file is refused with an error, an sqlite file gets
// the recover-or-cancel question of handleCorruptFile, and a legacy file gets its own dialog, the
// only one that offers to open the file as it is.
void SaveLoadHandler::handleChecksumMismatch(LoadJob* job, bool sqlite)
{
    if (nonInteractive) {
        // Nobody can be asked to go on with a file that may be damaged: it is refused as the
        // question answered "Cancel" would, and the refusal names the file, so that a script fails
        // with it instead of working on, or saving over, what the damage left.
        const QString reason =
            promptText(QT_TRANSLATE_NOOP("SaveLoadHandler",
                                   "The file you are trying to open might be corrupt (incorrect signature)."))
                .translate()
            + QLatin1Char(' ')
            + promptText(QT_TRANSLATE_NOOP("SaveLoadHandler",
                                     "Without anyone to answer whether to recover it, it is not opened."))
                  .translate();
        // The outer error names the file and the reason hangs below it as a detail. The path is
        // empty when there is no loader.
        Error refusal(ErrorCodes::loadgenericdetails,
                      QList<QVariant> { QDir::toNativeSeparators(m_saveFileLoader ? m_saveFileLoader->loadedPath()
                                                                                  : QString()) });
        refusal.addDetail(Error(ErrorCodes::filerr, QList<QVariant> { reason }));
        // The error is added before the cancel, so the job already carries its reason when it
        // ends.
        if (job) {
            job->addError(refusal);
            job->cancel();
        }
        return;
    }
    if (sqlite) {
        handleCorruptFile(
            QStringLiteral("<b>%0</b><br><br>%1<br><br>%2")
                .arg(promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "WARNING")).translate(),
                     promptText(QT_TRANSLATE_NOOP("SaveLoadHandler",
                                            "The file you are trying to open might be corrupt (incorrect signature)."))
                         .translate(),
                     promptText(QT_TRANSLATE_NOOP("SaveLoadHandler",
                                            "Brimlow can attempt to recover as much data as possible, do you want to "
                                            "continue?"))
                         .translate()),
            job, true);
        return;
    }
    // Opening a legacy file whose contents do not match its signature can crash the reader.
    PromptOpenScope scope(promptShown, promptOpen, true);
    // Carries 0 like "Cancel", so this load is cancelled as well. What sets the two apart is
    // reloadOptions, which the click handler sets to Recover.
    ConfirmButton recover(promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "Try to recover")), 0, ConfirmButton::Primary);
    recover.setOnClicked([this]() { reloadOptions = Recover; });
    ConfirmDialog dialog(
        m_parent, promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "Load error")),
        { recover,
          ConfirmButton(promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "Open anyway (unstable)")), 1,
                        ConfirmButton::Dangerous),
          ConfirmButton(promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "Cancel")), 0, ConfirmButton::Plain) });
    // The bold phrases repeat the wording of the buttons above, so a renamed button needs the same
    // change here.
    const QString content =
        QStringLiteral("<b>%0</b><br><br>%1<br><br><b>%2</b> - %3<br><br><b>%4</b> %5 - %6")
            .arg(
                promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "WARNING")).translate(),
                promptText(QT_TRANSLATE_NOOP("SaveLoadHandler",
                                       "The file you are trying to open might be corrupt (incorrect signature)."))
                        .translate() +
                    QLatin1Char(' ') +
                    promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "What would you like to do?")).translate(),
                promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "Try to recover")).translate(),
                promptText(QT_TRANSLATE_NOOP(
                         "SaveLoadHandler",
                         "Attempt to recover the image data by force loading only the images(notes and image positions "
                         "will be lost)."))
                    .translate(),
                promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "Open anyway")).translate(),
                promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "(not recommended)")).translate(),
                promptText(QT_TRANSLATE_NOOP("SaveLoadHandler",
                                       "Might make Brimlow unstable, cause a crash or create a corrupt save file."))
                    .translate());
    // Only "Open anyway" yields 1 and lets the load continue.
    if (dialog.runWithText(content, nullptr, 0) != 1 && job)
        job->cancel();
}

// Without a user the load simply goes on, unlike in handleChecksumMismatch, which refuses the
// file.
void SaveLoadHandler::onBrokenItemMetadata(LoadJob* job, bool sqlite)
{
    if (nonInteractive)
        return;
    handleCorruptFile(
        QStringLiteral("<b>%0</b><br><br>%1<br><br>%2")
            .arg(promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "WARNING")).translate(),
                 promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "The file you are trying to open might be corrupt."))
                     .translate(),
                 promptText(QT_TRANSLATE_NOOP(
                          "SaveLoadHandler",
                          "Brimlow can attempt to recover as much data as possible, do you want to continue?"))
                     .translate()),
        job, sqlite);
}

// Neither button carries 1, so both answers cancel the job. The choice survives only in
// reloadOptions, which is left as it was on "Cancel".
void SaveLoadHandler::handleCorruptFile(const QString& content, LoadJob* job, bool sqlite)
{
    if (nonInteractive)
        return;
    PromptOpenScope scope(promptShown, promptOpen, true);
    ConfirmButton recover(promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "Try to recover")), 0, ConfirmButton::Primary);
    // The sqlite flag picks the recovery mode: RecoverDatabase for a database file, Recover for a
    // legacy one.
    recover.setOnClicked([this, sqlite]() { reloadOptions = sqlite ? RecoverDatabase : Recover; });
    ConfirmDialog dialog(
        m_parent, promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "Load error")),
        { recover, ConfirmButton(promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "Cancel")), 0, ConfirmButton::Plain) });
    if (dialog.runWithText(content, nullptr, 0) != 1 && job)
        job->cancel();
}

// Asks before a file from a newer minor release is overwritten. The file's patch number is set to
// 0 before the comparison, so a file that is only some patches ahead raises no question.
void SaveLoadHandler::handleNewerSave(const QString& applicationVersion, LoadJob* job)
{
    if (nonInteractive)
        return;
    // Only a newer minor version can hold features this one drops; a newer patch cannot.
    const int dot = applicationVersion.lastIndexOf(QLatin1Char('.'));
    // Keeps everything up to the last dot and puts 0 after it: "2.6.3" becomes "2.6.0". A running
    // 2.6.1 is not older than that and stays silent, while a running 2.5.9 is older and asks. A
    // version without a dot becomes "0".
    const QString minor = dot < 0 ? QStringLiteral("0") : applicationVersion.left(dot + 1) + QLatin1Char('0');
    if (compareVersions(minor, QString::fromLatin1(brimlowReleaseVersion)) <= 0)
        return;
    // The version is filled into the text before warningText adds the heading. Passing false
    // leaves promptOpen alone, so this question sets promptShown only.
    askOverwrite(
        warningText(
            promptText(QT_TRANSLATE_NOOP("SaveLoadHandler",
                                   "You are about to overwrite a file saved with a newer version of Brimlow (%0). This "
                                   "will discard any uses of new features in this scene, are you sure you want to "
                                   "overwrite it?"))
                .translate()
                .arg(applicationVersion)),
        job, false);
}

// Lets the user keep the old format, convert, or stop the save. It sets promptShown directly
// instead of using PromptOpenScope, so promptOpen does not change while this question is up.
void SaveLoadHandler::handleNewerSaveFormat(LoadJob* job)
{
    if (nonInteractive)
        return;
    promptShown = true;
    bool convert = false;
    // "Convert" and "Keep old format" both carry 1 because both let the save go on. The result
    // alone cannot tell them apart, so the click handler records the conversion in convert.
    ConfirmButton convertButton(promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "Convert to new format")), 1,
                                ConfirmButton::Primary);
    // Capturing the local by reference works because the dialog is run and destroyed within this
    // function.
    convertButton.setOnClicked([&convert]() { convert = true; });
    ConfirmDialog dialog(
        m_parent, promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "Legacy save format")),
        { ConfirmButton(promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "Keep old format")), 1, ConfirmButton::Dangerous),
          convertButton,
          ConfirmButton(promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "Cancel")), 0, ConfirmButton::Plain) });
    // The open file's path is the key, so a remembered choice belongs to that file and not to
    // every legacy scene.
    dialog.setRememberKey(m_currentPath);
    dialog.setCheckBoxText(promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "Remember my choice for this file")).translate());
    const QString content =
        QStringLiteral("%0<br><br>%1<ul style=\"margin:0\">    <li>%2</li>    <li>%3</li>    <li>%4</li></ul><br>%5")
            .arg(promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "This file was saved in an older version of Brimlow."))
                     .translate(),
                 promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "Convert to the new file format for:")).translate(),
                 promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "Faster saving and loading")).translate(),
                 promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "Less disk space usage")).translate(),
                 promptText(QT_TRANSLATE_NOOP("SaveLoadHandler",
                                        "Original image file formats are kept (instead of png conversion)"))
                     .translate(),
                 promptText(QT_TRANSLATE_NOOP(
                          "SaveLoadHandler",
                          "Once converted, this scene can no longer be opened in older versions of Brimlow."))
                     .translate());
    // On 1 the loader is told the choice either way, so keeping the old format also overwrites an
    // earlier request to convert.
    const int result = dialog.runWithText(content, m_overwriteOldFormatWarning.get(), 1);
    if (result == 1)
        m_saveFileLoader->setConvertToNewFormat(convert);
    else if (job)
        job->cancel();
}

// Makes no comparison of its own, unlike handleChecksumLoadedBeforeSave: each interactive call
// asks, and anything but "Overwrite" cancels the save.
void SaveLoadHandler::handleOverwriteBrokenFile(LoadJob* job)
{
    if (nonInteractive)
        return;
    askOverwrite(warningText(promptText(QT_TRANSLATE_NOOP(
                                      "SaveLoadHandler",
                                      "The file you are trying to overwrite has been changed outside of Brimlow since "
                                      "you opened it and is no longer recognized as a Brimlow scene. Are you sure you "
                                      "want to overwrite it?"))
                                 .translate()),
                 job, true);
}

// Only informs: there is a single button, its result is ignored and no job is involved, so a
// warning cannot stop the load.
void SaveLoadHandler::onLoadWarning(const QString& warning)
{
    if (nonInteractive) {
        SaveStreamUtils::logWarning(Q_FUNC_INFO, warning);
        return;
    }
    ConfirmDialog dialog(m_parent, promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "Open warning")),
                         { ConfirmButton(promptText(QT_TRANSLATE_NOOP("SaveLoadHandler", "OK")), 1, ConfirmButton::Plain) });
    dialog.runWithText(warning, nullptr, 1);
}

// Uses a toast instead of a dialog, so a save does not wait for an answer. Without a toast handler
// the text goes to the log and is not lost.
void SaveLoadHandler::onSaveWarning(const QString& warning)
{
    if (nonInteractive || !m_toastHandler) {
        SaveStreamUtils::logWarning(Q_FUNC_INFO, warning);
        return;
    }
    m_toastHandler->queueSaveWarning(warning);
}
