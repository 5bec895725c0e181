/*
 * Gives a test its own settings file, action registry and scene files, and answers dialogs without
 * a user. The constructor installs the global handlers and a hook that passes each modal dialog to
 * answer(), which looks up the button by title and records what was asked and shown. The
 * destructor takes the globals away again, so only one fixture can be alive at a time. Scene files
 * are made with plain SQLite calls and hold just the metadata table.
 */
#include "helper_RecentScenes.h"

#include "actions/ActionHandler.h"
#include "core/FrameworkResources.h"
#include "core/SettingsHandler.h"
#include "core/SettingsStoreInterface.h"
#include "resources/ApplicationResources.h"
#include "storage/SceneDatabase.h"
#include "widgets/CheckBox.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/ModalAnswerHook.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTextBrowser>
#include <sqlite3.h>

qint64 processBytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        // For "rchar: 1234", mid(6) drops the label and trimmed() the space.
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

RecentScenesFixture::RecentScenesFixture()
{
    registerFrameworkResources();
    registerApplicationResources();
    // The handler's constructor is given no path, so the path is set first.
    SettingsHandler::setSettingsFilePath(dir.filePath(QStringLiteral("recent.ini")));
    settings = std::make_unique<SettingsHandler>(QStringLiteral("2.1.0"));
    settingsHandler = settings.get();
    actions = new ActionHandler(nullptr);
    ActionHandler::setInstance(actions);
    ModalAnswerHook::set([this](QDialog* dialog) { return answer(dialog); });
}

RecentScenesFixture::~RecentScenesFixture()
{
    // The hook captures this, so it goes first. The globals are cleared before their objects die;
    // the settings are freed after this body, and the folder after them, as it is declared
    // earlier.
    ModalAnswerHook::set({});
    ActionHandler::setInstance(nullptr);
    delete actions;
    settingsHandler = nullptr;
}

bool RecentScenesFixture::answer(QDialog* dialog)
{
    auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
    if (!confirm)
        return false;
    // The source text is the untranslated title, so the keys in answers do not depend on the
    // language.
    const QString title = confirm->title().sourceText;
    asked << title;
    QStringList texts;
    for (const QLabel* label : confirm->findChildren<QLabel*>())
        texts << label->text();
    for (const QTextBrowser* browser : confirm->findChildren<QTextBrowser*>())
        texts << browser->toPlainText();
    shown << texts.join(QLatin1Char('\n'));
    // Ticked before the click, which may close the dialog.
    if (remember && confirm->rememberCheckBox() && !confirm->rememberCheckBox()->isHidden())
        confirm->rememberCheckBox()->setChecked(true);
    // A title without an answer gives an empty text. That, like a text no button carries, ends in
    // reject(), so the dialog does not stay open.
    const QString text = answers.value(title);
    if (DialogButton* button = text.isEmpty() ? nullptr : confirm->buttonByText(text))
        button->click();
    else
        confirm->reject();
    return true;
}

QString RecentScenesFixture::path(const QString& name) const
{
    return dir.filePath(name);
}

QString RecentScenesFixture::makeFile(const QString& name, qint64 ageMs)
{
    const QString filePath = path(name);
    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("not a scene");
    file.close();
    // Set once written: closing a written file stamps it with the present.
    if (!file.open(QIODevice::ReadOnly)
        || !file.setFileTime(QDateTime::currentDateTime().addMSecs(-ageMs), QFileDevice::FileModificationTime))
        return QString();
    return filePath;
}

QString RecentScenesFixture::makeScene(const QString& name, const QColor& thumbnail)
{
    QByteArray jpeg;
    if (thumbnail.isValid()) {
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(thumbnail);
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG", 95);
    }
    return makeScene(name, jpeg);
}

QString RecentScenesFixture::makeScene(const QString& name, const QByteArray& jpeg)
{
    const QString filePath = path(name);
    // SQLite would open an existing file, and CREATE TABLE would then fail on a scene made earlier
    // under this name.
    QFile::remove(filePath);
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(filePath).constData(), &db) != SQLITE_OK) {
        // sqlite3_open() usually hands out a handle even when it fails, and closing null does
        // nothing.
        sqlite3_close(db);
        return QString();
    }
    // The row is inserted without a thumbnail, so the UPDATE below has a row to change and an
    // empty jpeg leaves the column NULL.
    const QByteArray setup = QStringLiteral("PRAGMA application_id = %1; CREATE TABLE metadata (id INTEGER PRIMARY KEY, "
                                            "thumbnail BLOB); INSERT INTO metadata (id) VALUES (0);")
                                 .arg(sceneApplicationId)
                                 .toUtf8();
    bool ok = sqlite3_exec(db, setup.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok && !jpeg.isEmpty()) {
        sqlite3_stmt* statement = nullptr;
        // The chain stops at the first failure; finalizing a null statement does nothing.
        ok = sqlite3_prepare_v2(db, "UPDATE metadata SET thumbnail = ?", -1, &statement, nullptr) == SQLITE_OK
             && sqlite3_bind_blob(statement, 1, jpeg.constData(), int(jpeg.size()), SQLITE_TRANSIENT) == SQLITE_OK
             && sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return ok ? filePath : QString();
}

void RecentScenesFixture::storeRecent(const QStringList& entries)
{
    // A free place has no key, as the list leaves it.
    for (int i = 0; i < entries.size(); ++i) {
        // Keys keep the position in the list: { "a", "", "c" } stores RecentFiles0 and
        // RecentFiles2.
        if (!entries.at(i).isEmpty())
            store(QStringLiteral("General Settings/RecentFiles%1").arg(i), entries.at(i));
    }
}

void RecentScenesFixture::store(const QString& key, const QVariant& value)
{
    settings->store()->setValue(key, value);
}

QVariant RecentScenesFixture::stored(const QString& key) const
{
    return settings->store()->value(key);
}
