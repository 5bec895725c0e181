/*
 * Checks which folder a file dialog opens in, which name it preselects, what is remembered
 * afterwards and when a scene load is requested. One settings object, window and handler, working
 * inside one temporary directory, serve the whole run, so the remembered folder and name filter
 * carry over from test to test. Tests that depend on the remembered folder set it first.
 * showFileDialog returns only with the dialog's result, so each test first registers an answer
 * that inspects the dialog and then rejects or accepts it.
 */
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "tools/PlatformHandler.h"
#include "helper_FileDialogAnswer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <memory>

namespace {

// Creates an empty file, emptying one that already exists. Returns false when the file cannot be
// opened, for instance because its folder is missing. The QFile destructor closes it.
bool touch(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

} // namespace

class TestPlatformHandler : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // These are declared after dir, so the temporary directory outlives them; cleanupTestCase
    // resets them earlier still.
    std::unique_ptr<SettingsHandler> settings;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<PlatformHandler> handler;

    QString path(const QString& name) const { return dir.filePath(name); }

    // Builds a new Setting on each call. The tests write through one and read through another, so
    // the value lives in the settings and not in this object. Name and group have to match what
    // the handler uses, or the tests would set a value it never reads.
    Setting lastBrowsePath() const
    {
        return Setting(QStringLiteral("Last Browse Path"), QVariant(), 1, 1, QStringLiteral("General Settings"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // The path is set before the settings object is built, so the run works on a file in the
        // temporary directory.
        SettingsHandler::setSettingsFilePath(path(QStringLiteral("settings.ini")));
        settings = std::make_unique<SettingsHandler>(QStringLiteral("2.1.0"));
        settingsHandler = settings.get();
        // On Unix, QDir::homePath reads HOME. This lets the last row of startFolder_data expect a
        // folder created here.
        qputenv("HOME", QFile::encodeName(path(QStringLiteral("home"))));
        QVERIFY(QDir().mkpath(path(QStringLiteral("home"))));
        QVERIFY(QDir().mkpath(path(QStringLiteral("scenes"))));
        QVERIFY(QDir().mkpath(path(QStringLiteral("browsed"))));
        // Opening a file for writing does not create missing folders, so scenes has to exist by
        // now.
        QVERIFY(touch(path(QStringLiteral("scenes/board.brw"))));
        window = std::make_unique<QWidget>();
        handler = std::make_unique<PlatformHandler>(window.get());
        handler->createSettings();
    }

    void cleanupTestCase()
    {
        // The reverse of the order of creation: the handler goes before the window it was built
        // with.
        handler.reset();
        window.reset();
        settings.reset();
    }

    void startFolder_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<bool>("climb");
        QTest::addColumn<QString>("lastBrowsed");
        QTest::addColumn<QString>("expected");

        // Paths are relative to the temporary directory, and an empty string means none. Without
        // climbing, an existing path wins over the last browsed folder. A missing one falls back
        // to the last browsed folder, and to its own parent if nothing was browsed. With neither,
        // home ends the chain.
        QTest::newRow("existing file") << "scenes/board.brw" << false << "browsed" << "scenes";
        QTest::newRow("existing folder") << "scenes" << false << "browsed" << "scenes";
        QTest::newRow("missing file, last browsed") << "scenes/gone.brw" << false << "browsed" << "browsed";
        QTest::newRow("missing file, nothing browsed") << "scenes/gone.brw" << false << "" << "scenes";
        // Climbing walks up to the nearest folder that exists: deeper and deleted are missing,
        // scenes is there, so scenes wins over the remembered browsed.
        QTest::newRow("climbing out of a deleted tree") << "scenes/deleted/deeper/board.brw" << true << "browsed"
                                                        << "scenes";
        QTest::newRow("climbing from an existing file") << "scenes/board.brw" << true << "browsed" << "scenes";
        QTest::newRow("nothing, last browsed") << "" << false << "browsed" << "browsed";
        QTest::newRow("nothing at all") << "" << false << "" << "home";
    }

    void startFolder()
    {
        QFETCH(QString, directory);
        QFETCH(bool, climb);
        QFETCH(QString, lastBrowsed);
        QFETCH(QString, expected);
        // An empty name has to become an invalid QVariant, because path() would turn it into the
        // temporary directory itself, which exists.
        lastBrowsePath().setValue(lastBrowsed.isEmpty() ? QVariant() : QVariant(path(lastBrowsed)));

        QString opened;
        QString title;
        answerNextFileDialog([&](QFileDialog* dialog) {
            opened = dialog->directory().absolutePath();
            title = dialog->windowTitle();
            dialog->reject();
        });
        const QList<QString> chosen = handler->showFileDialog(
            QFileDialog::AnyFile, QStringLiteral("Save scene as"), QFileDialog::AcceptSave,
            { QStringLiteral("Brimlow scene (*.brw)") }, QString(), directory.isEmpty() ? QString() : path(directory),
            climb);
        QVERIFY(chosen.isEmpty());
        QCOMPARE(opened, QDir(path(expected)).absolutePath());
        QCOMPARE(title, QStringLiteral("Save scene as"));
    }

    void preselectsOnlyNamesWithSuffix_data()
    {
        QTest::addColumn<QString>("selectFile");
        QTest::addColumn<QString>("shown");
        QTest::newRow("with suffix") << "NewScene.brw" << "NewScene.brw";
        QTest::newRow("without suffix") << "NewScene" << "";
    }

    void preselectsOnlyNamesWithSuffix()
    {
        QFETCH(QString, selectFile);
        QFETCH(QString, shown);
        QString text;
        answerNextFileDialog([&](QFileDialog* dialog) {
            // fileNameEdit is the object name inside Qt's own dialog. If the field is not found,
            // the text set below fails both rows; an empty text would pass the row that expects
            // none.
            if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                text = edit->text();
            else
                text = QStringLiteral("no name field");
            dialog->reject();
        });
        handler->showFileDialog(QFileDialog::AnyFile, QStringLiteral("Save scene as"), QFileDialog::AcceptSave,
                                { QStringLiteral("Brimlow scene (*.brw)") }, selectFile, path(QStringLiteral("scenes")));
        QCOMPARE(text, shown);
    }

    // The remembered folder follows every folder the user enters, also in a dialog that is then
    // cancelled; the name filter only follows accepted dialogs.
    void remembersFoldersAlwaysFiltersOnAccept()
    {
        // Cleared, so the folder read back below can only come from this dialog.
        lastBrowsePath().setValue(QVariant());
        const QList<QString> filters { QStringLiteral("Brimlow scene (*.brw)"),
                                       QStringLiteral("Brimlow scene, old format (*.brw)") };
        answerNextFileDialog([&](QFileDialog* dialog) {
            dialog->selectNameFilter(filters.at(1));
            auto* up = dialog->findChild<QToolButton*>(QStringLiteral("toParentButton"));
            QVERIFY(up);
            up->click();
            dialog->reject();
        });
        QVERIFY(handler
                    ->showFileDialog(QFileDialog::AnyFile, QStringLiteral("Save"), QFileDialog::AcceptSave, filters,
                                     QString(), path(QStringLiteral("scenes")))
                    .isEmpty());
        // One step up from scenes is the temporary directory, and it is remembered although the
        // dialog was rejected.
        QCOMPARE(QDir(lastBrowsePath().stringValue()).absolutePath(), QDir(dir.path()).absolutePath());
        // Holds only while no earlier dialog of the run was accepted: the tests above reject
        // theirs, and the first accept comes next.
        QCOMPARE(handler->lastNameFilter(), QString());

        answerNextFileDialog([&](QFileDialog* dialog) {
            dialog->selectNameFilter(filters.at(1));
            dialog->selectFile(QStringLiteral("copy.brw"));
            // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the
            // call still reaches the file dialog's version.
            static_cast<QDialog*>(dialog)->accept();
        });
        const QList<QString> chosen = handler->showFileDialog(QFileDialog::AnyFile, QStringLiteral("Save"),
                                                              QFileDialog::AcceptSave, filters, QString(),
                                                              path(QStringLiteral("scenes")));
        QCOMPARE(chosen, QList<QString>({ path(QStringLiteral("scenes/copy.brw")) }));
        QCOMPARE(handler->lastNameFilter(), filters.at(1));
    }

    void openSceneDialogRequestsTheLoad()
    {
        // openSceneDialog takes no folder, so the remembered one decides where the bare name
        // board.brw is looked up.
        lastBrowsePath().setValue(path(QStringLiteral("scenes")));
        QSignalSpy requested(handler.get(), &PlatformHandler::loadRequested);
        QStringList filters;
        // Starts with a value other than the expected one, so the check below fails if the answer
        // never ran.
        QFileDialog::FileMode mode = QFileDialog::AnyFile;
        answerNextFileDialog([&](QFileDialog* dialog) {
            filters = dialog->nameFilters();
            mode = dialog->fileMode();
            dialog->selectFile(QStringLiteral("board.brw"));
            static_cast<QDialog*>(dialog)->accept();
        });
        handler->openSceneDialog();
        QCOMPARE(filters, QStringList({ QStringLiteral("Brimlow scene (*.brw)") }));
        QCOMPARE(mode, QFileDialog::ExistingFile);
        QCOMPARE(requested.size(), 1);
        QCOMPARE(requested.at(0).at(0).toString(), path(QStringLiteral("scenes/board.brw")));

        answerNextFileDialog([](QFileDialog* dialog) { dialog->reject(); });
        handler->openSceneDialog();
        // Still one request, the one from the accepted dialog; a cancelled dialog adds none.
        QCOMPARE(requested.size(), 1);
    }
};

QTEST_MAIN(TestPlatformHandler)
#include "tst_platformhandler.moc"
