// The System page's file association and thumbnailer buttons: the questions, the errors and the
// installed states, against a recording desktop and for real in the test's own home folders.
#include "helper_MainWindowSettingsFixture.h"

#include "core/Error.h"
#include "core/ErrorCodes.h"
#include "platform/DesktopIntegration.h"
#include "platform/XdgDesktopIntegration.h"
#include "settingsui/MainFrame.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/ErrorDialog.h"
#include "widgets/ModalAnswerHook.h"
#include "widgets/RichTextLabel.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Records what the window asks of the desktop and answers as the test scripts it.
class RecordingDesktop : public DesktopIntegration
{
public:
    // Ties the redirect to this object's lifetime: the constructor makes it the desktop the window
    // talks to, and the destructor takes it away again, so no pointer to a dead recorder stays
    // behind.
    RecordingDesktop() { DesktopIntegration::setInstance(this); }
    ~RecordingDesktop() override { DesktopIntegration::setInstance(nullptr); }

    // Answers straight from the flag, which tests also set directly to script the starting state.
    // Queries are not added to calls, so an empty calls list means no change was asked for.
    bool isAssociationInstalled() override { return associationInstalled; }
    Failure installAssociation(const QString& programPath, const QByteArray& iconSvg) override
    {
        calls << QStringLiteral("installAssociation ") + programPath;
        icon = iconSvg;
        // Success turns the flag on and failure leaves it as it was. With failure set, false stays
        // false and true stays true.
        associationInstalled = associationInstalled || !failure.isSet();
        return failure;
    }
    Failure uninstallAssociation() override
    {
        calls << QStringLiteral("uninstallAssociation");
        // The mirror of the install: the flag stays on only if it was on and the failure is set.
        // Without a failure it ends up false, whatever it was.
        associationInstalled = associationInstalled && failure.isSet();
        return failure;
    }
    bool isThumbnailerInstalled() override { return thumbnailerInstalled; }
    Failure installThumbnailer(const QString& programPath, const QByteArray& iconSvg) override
    {
        calls << QStringLiteral("installThumbnailer ") + programPath;
        icon = iconSvg;
        // Same rule as for the association, but on its own flag, so installing one never marks the
        // other as installed.
        thumbnailerInstalled = thumbnailerInstalled || !failure.isSet();
        return failure;
    }
    Failure uninstallThumbnailer() override
    {
        calls << QStringLiteral("uninstallThumbnailer");
        thumbnailerInstalled = thumbnailerInstalled && failure.isSet();
        return failure;
    }

    bool associationInstalled = false;
    bool thumbnailerInstalled = false;
    // Returned by all four changing calls and kept until a test assigns another. Left at its
    // default it is not set, so the calls succeed.
    Failure failure;
    // In the order made. Installs carry the program path after a space and uninstalls stand alone,
    // so one list comparison checks the order, the count and the path.
    QStringList calls;
    // The SVG passed to the latest install of either kind; uninstalling leaves it alone.
    QByteArray icon;
};

} // namespace

// Drives the real buttons of the System page. A test scripts the recorder's flags and the answer,
// then clicks; the hook set in init() answers every dialog during that click and notes it, so when
// click() returns the questions, errors, parents and desktop calls can be compared. Each test
// checks the window's own idea of the state as well as the button's text, since the two could
// drift apart.
class TestDesktopIntegration : public QObject
{
    Q_OBJECT

    MainWindowSettingsFixture fixture;
    // Made before the window and released after the fixture's teardown, so that the window works
    // against the recorder for its whole life. Only realDesktopInTheTestHome drops it early.
    std::unique_ptr<RecordingDesktop> desktop;
    // "Title: text" of every question shown, in order.
    QStringList questions;
    // The error of each ErrorDialog met, kept after the dialog is gone so that a test can follow
    // its details down to the cause.
    QList<Error> errors;
    // Gets one entry for each dialog met, before its kind is looked at, so questions, success
    // messages and errors all count here.
    QList<QWidget*> dialogParents;
    // The button that answers the install or uninstall question.
    QString answer;

    // Read from the fixture each time, because restartWindow() replaces the window. Pointers to a
    // window, page or button taken before a restart must not be used after it.
    MainWindow* window() const { return fixture.window; }
    QWidget* systemPage()
    {
        // The result is dropped: the call is made for its effect, so that the settings window and
        // its pages exist before the page is looked up. An absent page gives a null pointer.
        MainWindowTestAccess::frame(*window())->settingsWindow();
        return MainWindowTestAccess::settingsPages(*window()).value(QStringLiteral("System"));
    }
    QAbstractButton* button(bool association)
    {
        // Called only to have the page, and with it the two buttons, made before they are fetched.
        systemPage();
        return association ? MainWindowTestAccess::associationButton(*window()).data() : MainWindowTestAccess::thumbnailProviderButton(*window()).data();
    }
    // What the window believes, not what the recorder holds; comparing the two is the point of the
    // tests.
    bool installed(bool association) const
    {
        return association ? MainWindowTestAccess::associationsInstalled(*window()) : MainWindowTestAccess::thumbnailProviderInstalled(*window());
    }
    // A window as a new start of the program makes it.
    void restartWindow()
    {
        // The old window goes first, so the two never exist side by side. The recorder and its
        // flags live on, which is how the new window can find what the old one installed.
        delete fixture.window.data();
        fixture.createWindow();
    }

private Q_SLOTS:
    void initTestCase() { fixture.initTestCase(); }
    void init()
    {
        QVERIFY(fixture.setUp(QStringLiteral("desktopintegration.ini")));
        desktop = std::make_unique<RecordingDesktop>();
        // Qt Test runs every test and data row on the same object, so whatever one run collected
        // would otherwise show up in the next.
        questions.clear();
        errors.clear();
        dialogParents.clear();
        answer = QString();
        // Runs inside the click that opens the dialog. It returns true for a dialog it has closed
        // and false for a kind it does not know, which it leaves unanswered.
        ModalAnswerHook::set([this](QDialog* dialog) {
            dialogParents << dialog->parentWidget();
            if (auto* error = qobject_cast<ErrorDialog*>(dialog)) {
                errors << error->shownError();
                dialog->reject();
                return true;
            }
            auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
            if (!confirm)
                return false;
            const QString title = confirm->title().sourceText;
            questions << title + QStringLiteral(": ") + qobject_cast<RichTextLabel*>(confirm->contentWidget())->rawText();
            // A success message offers OK whatever the test is asking for; any other question gets
            // the scripted answer, which must therefore be the text of one of its buttons.
            confirm->buttonByText(title == QLatin1String("Success") ? QStringLiteral("OK") : answer)->click();
            return true;
        });
        // Last, so that the recorder and the hook are in place for anything the window does while
        // it starts.
        fixture.createWindow();
    }
    void cleanup()
    {
        // The hook goes first, so teardown adds nothing to the lists. The recorder goes last, so
        // it still stands in for the desktop while the fixture closes down.
        ModalAnswerHook::set({});
        fixture.tearDown();
        desktop.reset();
    }
    void cleanupTestCase() { fixture.cleanupTestCase(); }

    void cancelChangesNothing_data()
    {
        // Covers both buttons in both states, because one button serves for installing and
        // uninstalling and wasInstalled decides which question it asks.
        QTest::addColumn<bool>("association");
        QTest::addColumn<bool>("wasInstalled");
        QTest::addColumn<QString>("question");
        QTest::newRow("association install")
            << true << false
            << "Install: This will install file associations for .brw files in the file manager. Are you sure?";
        QTest::newRow("association uninstall")
            << true << true
            << "Uninstall: This will uninstall file associations for .brw files in the file manager. Are you sure?";
        QTest::newRow("thumbnailer install")
            << false << false
            << "Install: This will install the thumbnail provider for .brw files in the file manager. Are you sure?";
        QTest::newRow("thumbnailer uninstall") << false << true
                                               << "Uninstall: This will uninstall the thumbnail provider for .brw "
                                                  "files in the file manager. Are you sure?";
    }

    void cancelChangesNothing()
    {
        QFETCH(bool, association);
        QFETCH(bool, wasInstalled);
        // Set before button() has the page made, since the page must show this state although the
        // window itself dates from init().
        desktop->associationInstalled = desktop->thumbnailerInstalled = wasInstalled;
        QAbstractButton* toggle = button(association);
        const QString text = wasInstalled ? QStringLiteral("Uninstall") : QStringLiteral("Install");
        QCOMPARE(toggle->text(), text);
        answer = QStringLiteral("Cancel");
        toggle->click();
        // Joining the list checks the count as well: a second question or a success message would
        // add a line and fail the comparison.
        QTEST(questions.join(QLatin1Char('\n')), "question");
        QCOMPARE(dialogParents, QList<QWidget*>{systemPage()});
        QCOMPARE(desktop->calls, QStringList());
        QCOMPARE(errors.size(), 0);
        QCOMPARE(installed(association), wasInstalled);
        QCOMPARE(toggle->text(), text);
    }

    void installThenUninstall_data()
    {
        QTest::addColumn<bool>("association");
        // The calls expected over the whole test: the first after installing, both after
        // uninstalling.
        QTest::addColumn<QStringList>("calls");
        // What must follow the install question. It is empty for the thumbnailer, whose install
        // ends without a success message.
        QTest::addColumn<QString>("installedMessage");
        const QString thumbnailer = QCoreApplication::applicationDirPath() + QStringLiteral("/brimlow-thumbnailer");
        QTest::newRow("association")
            << true
            << QStringList({"installAssociation " + QCoreApplication::applicationFilePath(), "uninstallAssociation"})
            << "Success: Successfully installed file associations. You might need to restart the file manager for "
               "this to take effect.";
        // The thumbnailer is built beside the program and this test.
        QTest::newRow("thumbnailer") << false
                                     << QStringList({"installThumbnailer " + thumbnailer, "uninstallThumbnailer"})
                                     << QString();
    }

    void installThenUninstall()
    {
        QFETCH(bool, association);
        QFETCH(QStringList, calls);
        QFETCH(QString, installedMessage);
        answer = QStringLiteral("Install");
        button(association)->click();
        // Only the first expected call may have been made so far.
        QCOMPARE(desktop->calls, calls.mid(0, 1));
        QCOMPARE(errors.size(), 0);
        QVERIFY(installed(association));
        QCOMPARE(button(association)->text(), QStringLiteral("Uninstall"));
        // Skips the question itself. What is left is the success message, or nothing, which joins
        // to an empty string.
        QCOMPARE(questions.mid(1).join(QLatin1Char('\n')), installedMessage);
        // Either one registers the file type, with the program's icon.
        QVERIFY(desktop->icon.contains("<svg"));

        // The next start finds it installed.
        restartWindow();
        QCOMPARE(button(association)->text(), QStringLiteral("Uninstall"));
        QVERIFY(installed(association));
        // Puts the uninstall question at index 0 and its success message, if there is one, at
        // index 1 for the checks below.
        questions.clear();
        answer = QStringLiteral("Uninstall");
        button(association)->click();
        // The recorder outlived the restart, so this is the full history of both windows and also
        // shows that starting again made no changing call.
        QCOMPARE(desktop->calls, calls);
        QCOMPARE(errors.size(), 0);
        QVERIFY(!installed(association));
        QCOMPARE(button(association)->text(), QStringLiteral("Install"));
        if (association)
            QCOMPARE(questions.value(1), QStringLiteral("Success: Successfully uninstalled file associations. You "
                                                        "might need to restart the file manager for this to take "
                                                        "effect."));
        else
            QCOMPARE(questions.size(), 1);
    }

    void failureKeepsTheState_data()
    {
        QTest::addColumn<bool>("association");
        QTest::addColumn<bool>("wasInstalled");
        // The code name of the error shown; its cause is the same failure in every row and is
        // checked in the test itself.
        QTest::addColumn<QString>("outer");
        QTest::addColumn<QString>("message");
        QTest::newRow("association install")
            << true << false << "assoinsterr" << "Failed to install file associations for .brw files.";
        QTest::newRow("association uninstall")
            << true << true << "assouninsterr"
            << "Failed to uninstall file associations for .brw files. Running Brimlow as admin might solve this "
               "problem.";
        QTest::newRow("thumbnailer install")
            << false << false << "thumbinsterr"
            << "Failed to install thumbnail provider. A reinstall might solve this problem.";
        QTest::newRow("thumbnailer uninstall")
            << false << true << "thumbuninsterr"
            << "Failed to uninstall thumbnail provider. A reinstall might solve this problem.";
    }

    void failureKeepsTheState()
    {
        QFETCH(bool, association);
        QFETCH(bool, wasInstalled);
        desktop->associationInstalled = desktop->thumbnailerInstalled = wasInstalled;
        const QString file = QStringLiteral("/home/someone/.local/share/applications/brimlow-open.desktop");
        // The recorder hands this back without touching the path, so nothing under it has to
        // exist.
        desktop->failure = {file, QStringLiteral("Permission denied")};
        QAbstractButton* toggle = button(association);
        const QString text = toggle->text();
        answer = wasInstalled ? QStringLiteral("Uninstall") : QStringLiteral("Install");
        toggle->click();
        QCOMPARE(desktop->calls.size(), 1);
        QCOMPARE(errors.size(), 1);
        const Error& error = errors.first();
        QTEST(error.codeName(), "outer");
        QTEST(error.message(), "message");
        // The depth differs by button. The association nests three errors: the outer one, assoerr
        // naming the file, then the system's reason. The thumbnailer nests two, with the reason
        // directly under the outer one.
        QCOMPARE(error.details().size(), 1);
        const Error& cause = error.details().first();
        if (association) {
            // The file, and the system's reason beneath it.
            QCOMPARE(cause.codeName(), QStringLiteral("assoerr"));
            QCOMPARE(cause.message(), "Access denied: '" + file + "'");
            QCOMPARE(cause.details().size(), 1);
            QCOMPARE(cause.details().first().message(), "Permission denied (" + file + ")");
        } else {
            QCOMPARE(cause.codeName(), QStringLiteral("filerr"));
            QCOMPARE(cause.message(), "Permission denied (" + file + ")");
        }
        // Only the question came before the error: no success message.
        QCOMPARE(questions.size(), 1);
        // One entry for the question and one for the error, both opened over the System page.
        QCOMPARE(dialogParents, QList<QWidget*>({systemPage(), systemPage()}));
        QCOMPARE(installed(association), wasInstalled);
        QCOMPARE(toggle->text(), text);
    }

    void missingThumbnailer_data()
    {
        QTest::addColumn<bool>("wasInstalled");
        QTest::addColumn<QString>("outer");
        QTest::newRow("install") << false << "thumbinsterr";
        QTest::newRow("uninstall") << true << "thumbuninsterr";
    }

    void missingThumbnailer()
    {
        QFETCH(bool, wasInstalled);
        desktop->thumbnailerInstalled = wasInstalled;
        const QString missing = fixture.settings.dir->filePath(QStringLiteral("bin/brimlow-thumbnailer"));
        // The accessor gives a reference, so this overwrites the window's own path. It must come
        // before the click, and nothing creates a file there.
        MainWindowTestAccess::thumbnailerProgramPath(*window()) = missing;
        answer = wasInstalled ? QStringLiteral("Uninstall") : QStringLiteral("Install");
        button(false)->click();
        // The window looks for the program before it turns to the desktop, so even an uninstall
        // stops without a call.
        QCOMPARE(desktop->calls, QStringList());
        QCOMPARE(errors.size(), 1);
        QTEST(errors.first().codeName(), "outer");
        QCOMPARE(errors.first().details().size(), 1);
        QCOMPARE(errors.first().details().first().codeName(), QStringLiteral("thumbmisserr"));
        QCOMPARE(errors.first().details().first().message(), "Missing thumbnail handler: " + missing);
        QCOMPARE(MainWindowTestAccess::thumbnailProviderInstalled(*window()), wasInstalled);
        QCOMPARE(button(false)->text(), wasInstalled ? QStringLiteral("Uninstall") : QStringLiteral("Install"));
    }

    // The desktop's own folders, which the fixture keeps inside the test's folder.
    void realDesktopInTheTestHome()
    {
        // Takes the recorder out of the way. The window from init() was made with it in place, so
        // a new one is needed to start against the real desktop.
        desktop.reset();
        restartWindow();
        const QString dataHome = fixture.desktopHome->dataHome;
        // Guards the user's real home: the clicks below write and delete files, so the test must
        // end here if the folder lies anywhere else.
        QVERIFY(dataHome.startsWith(fixture.settings.dir->path()));
        // A second object on the same folders, so that the files are checked independently of the
        // window's state.
        XdgDesktopIntegration xdg(dataHome, fixture.desktopHome->configHome);
        answer = QStringLiteral("Install");
        button(true)->click();
        button(false)->click();
        QCOMPARE(errors.size(), 0);
        QVERIFY(xdg.isAssociationInstalled());
        QVERIFY(xdg.isThumbnailerInstalled());
        QVERIFY(QFile::exists(xdg.iconPath()));

        restartWindow();
        QCOMPARE(button(true)->text(), QStringLiteral("Uninstall"));
        QCOMPARE(button(false)->text(), QStringLiteral("Uninstall"));
        answer = QStringLiteral("Uninstall");
        button(true)->click();
        button(false)->click();
        QCOMPARE(errors.size(), 0);
        QVERIFY(!QFile::exists(xdg.entryPath()));
        QVERIFY(!QFile::exists(xdg.thumbnailerPath()));
        // Neither needs the type any more.
        QVERIFY(!QFile::exists(xdg.packagePath()));
        QVERIFY(!QFile::exists(xdg.iconPath()));

        // A folder that cannot be written, for every user: the entry's place is taken by a file.
        QVERIFY(QDir(dataHome).rmdir(QStringLiteral("applications")));
        QFile blocker(dataHome + QStringLiteral("/applications"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        restartWindow();
        answer = QStringLiteral("Install");
        button(true)->click();
        // The list was empty up to here, as checked twice above, so this one error comes from the
        // blocked install.
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.first().codeName(), QStringLiteral("assoinsterr"));
        QCOMPARE(errors.first().details().first().message(), "Access denied: '" + xdg.entryPath() + "'");
        QVERIFY(!MainWindowTestAccess::associationsInstalled(*window()));
        QCOMPARE(button(true)->text(), QStringLiteral("Install"));
    }
};

QTEST_MAIN(TestDesktopIntegration)
#include "tst_desktopintegration.moc"
