/*
 * Drives the log dialog with lines written through Qt's own logging calls, which a real
 * LoggingHandler collects. The tests read the text view's document back as lines with colours, and
 * answer the file, confirm and error dialogs from code so that saving runs without a user.
 * Settings are made once for the whole run, while the action handler, logger, platform handler and
 * dialog are new for each test. Since the dialog works with raw pointers to the logger and
 * platform handler, it is built after them and destroyed before them.
 */
#include "BrimlowVersion.h"
#include "actions/ActionHandler.h"
#include "core/LoggingHandler.h"
#include "core/MessageRing.h"
#include "core/SettingsHandler.h"
#include "resources/ApplicationResources.h"
#include "tools/LogDialog.h"
#include "tools/PlatformHandler.h"
#include "platform/LinuxFileLayer.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/ErrorDialog.h"
#include "widgets/ModalAnswerHook.h"

#include "helper_FileDialogAnswer.h"

#include <QCommandLineParser>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>

#include <cerrno>
#include <memory>

namespace {

// The three colours differ so that a drawn line shows which class it took. Class i has no rule on
// purpose of the info check: such lines fall back to the view's own colour. The pre-wrap rule
// keeps runs of spaces as they were logged.
const QString logViewerStyle =
    QStringLiteral(".d{color:#111111;} .w{color:#333333;} .c{color:#444444;} span{white-space:pre-wrap;}");

// Each shown line of the view with the colour its text is drawn in.
QList<QPair<QString, QColor>> shownLines(QTextEdit* view)
{
    QList<QPair<QString, QColor>> lines;
    // Messages end in a br tag, which becomes a line separator inside a block and not a new block.
    // A fragment is a run of text in one format, so neighbouring messages of the same colour can
    // share one and have to be split apart. Skipping empty parts drops what follows the last
    // separator.
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QStringList parts = fragment.text().split(QChar::LineSeparator, Qt::SkipEmptyParts);
            for (const QString& part : parts)
                lines.append({part, fragment.charFormat().foreground().color()});
        }
    }
    return lines;
}

// The view's lines that end with the marker text, in order.
QStringList linesWith(QTextEdit* view, const QString& marker)
{
    QStringList found;
    for (const auto& line : shownLines(view)) {
        // The marker may stand anywhere in the line; what comes before it is cut off, so the tests
        // need not know what the logger puts in front of a message.
        if (line.first.contains(marker))
            found.append(line.first.mid(line.first.indexOf(marker)));
    }
    return found;
}

} // namespace

class TestLogDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Makes QStandardPaths answer with test locations, which keeps the run away from the
        // user's own folders.
        QStandardPaths::setTestModeEnabled(true);
        registerApplicationResources();
        QVERIFY(settingsFolder.isValid());
        // The path is static and is set before the handler is constructed, so the handler starts
        // out with the file in the temporary folder.
        SettingsHandler::setSettingsFilePath(settingsFolder.filePath(QStringLiteral("log.ini")));
        settings = std::make_unique<SettingsHandler>(QString::fromLatin1(brimlowVersion));
        settingsHandler = settings.get();
    }

    void init()
    {
        // The application is the parent, yet cleanup() deletes the object itself; a deleted
        // QObject leaves its parent's child list, so it is not deleted twice.
        actions = new ActionHandler(qApp);
        ActionHandler::setInstance(actions);
        logging = std::make_unique<LoggingHandler>();
        QCommandLineParser parser;
        parser.addOption(QCommandLineOption(QStringLiteral("debug-log")));
        // The parser gets a fixed list and not the test program's own arguments; its first entry
        // stands for the program name and is not read as an option. process() ends the program on
        // an option it does not know, so debug-log has to be added first.
        parser.process(QStringList{QStringLiteral("test"), QStringLiteral("--debug-log")});
        logging->configureFromCommandLine(parser);
        platform = std::make_unique<PlatformHandler>(nullptr);
        dialog = std::make_unique<LogDialog>(nullptr, logging.get(), platform.get());
        dialog->applyStyle(logViewerStyle);
    }

    void cleanup()
    {
        // The hooks set by tests capture local variables by reference, so none may stay installed
        // once its test has returned.
        ModalAnswerHook::set({});
        // The objects go in the reverse order of their making, so the dialog never holds a pointer
        // to a logger or platform handler that is gone.
        dialog.reset();
        platform.reset();
        logging.reset();
        ActionHandler::setInstance(nullptr);
        delete actions;
        actions = nullptr;
    }

    void cleanupTestCase()
    {
        // The global pointer is cleared before the object it refers to is destroyed, so it does
        // not dangle in between.
        settingsHandler = nullptr;
        settings.reset();
    }

    // Fatal shares class c with critical. It can be tested only through the static messageHtml(),
    // as a real qFatal() would end the test program.
    void typesTakeTheirClass_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("cssClass");
        QTest::newRow("debug") << int(QtDebugMsg) << "d";
        QTest::newRow("info") << int(QtInfoMsg) << "i";
        QTest::newRow("warning") << int(QtWarningMsg) << "w";
        QTest::newRow("critical") << int(QtCriticalMsg) << "c";
        QTest::newRow("fatal") << int(QtFatalMsg) << "c";
        // A value the type can hold (its named values fit in three bits) that names no level.
        QTest::newRow("unknown") << 7 << "";
    }

    void typesTakeTheirClass()
    {
        QFETCH(int, type);
        QFETCH(QString, cssClass);
        // For the unknown type the class attribute is left empty, but the text is still there: a
        // message is not lost because its level has no style.
        const QString html = LogDialog::messageHtml({QtMsgType(type), QStringLiteral("text")});
        QCOMPARE(html, QStringLiteral("<span class=\"%0\">text</span><br>").arg(cssClass));
    }

    // The four messages are logged before the dialog is shown, so this covers the lines showLog()
    // fills in from the kept messages, not those added live. Colours are looked up by the word
    // after the marker: "colour debug" is stored under "debug".
    void linesShowInTheirColours()
    {
        qDebug("colour debug");
        qInfo("colour info");
        qWarning("colour warning");
        qCritical("colour critical");
        dialog->showLog();
        QHash<QString, QColor> colours;
        for (const auto& line : shownLines(dialog->textView()))
            colours.insert(line.first.section(QStringLiteral("colour "), 1), line.second);
        QCOMPARE(colours.value(QStringLiteral("debug")), QColor(0x11, 0x11, 0x11));
        QCOMPARE(colours.value(QStringLiteral("warning")), QColor(0x33, 0x33, 0x33));
        QCOMPARE(colours.value(QStringLiteral("critical")), QColor(0x44, 0x44, 0x44));
        // Info lines keep the view's own text colour.
        QVERIFY(colours.contains(QStringLiteral("info")));
        // The view's own colour depends on the palette, so the test only rules out the three
        // styled ones. The contains() check before it matters: a missing key would give an invalid
        // colour, which would pass here as well.
        QVERIFY(!QList<QColor>({QColor(0x11, 0x11, 0x11), QColor(0x33, 0x33, 0x33), QColor(0x44, 0x44, 0x44)})
                     .contains(colours.value(QStringLiteral("info"))));
    }

    void markupShowsAsWritten()
    {
        // Holds a tag pair, an image and a bare ampersand, each of which would change or vanish if
        // the message were read as HTML.
        qWarning("markup <b>bold</b> <img src=\"/dev/zero\"> & co");
        dialog->showLog();
        QCOMPARE(linesWith(dialog->textView(), QStringLiteral("markup")),
                 QStringList{QStringLiteral("markup <b>bold</b> <img src=\"/dev/zero\"> & co")});
        // Correctly escaped text comes out of toHtml() as &lt;img, so a plain "<img" could only be
        // a real image element in the document.
        QVERIFY(!dialog->textView()->toHtml().contains(QLatin1String("<img")));
    }

    // Hiding empties the view and showing fills it again from the kept messages. The three lines
    // cover a message logged before the first showing, one logged while hidden and one logged
    // while the dialog is open.
    void showingTwiceShowsEachLineOnce()
    {
        qWarning("once kept");
        dialog->showLog();
        dialog->hide();
        QVERIFY(dialog->textView()->document()->isEmpty());
        qWarning("once while hidden");
        dialog->showLog();
        qWarning("once live");
        QTRY_COMPARE(linesWith(dialog->textView(), QStringLiteral("once")),
                     (QStringList{QStringLiteral("once kept"), QStringLiteral("once while hidden"),
                                  QStringLiteral("once live")}));
        // Lets the event loop run a little longer, so a late second delivery of a line would be in
        // the view before the lines are counted.
        QTest::qWait(20);
        QCOMPARE(linesWith(dialog->textView(), QStringLiteral("once")).size(), 3);
    }

    // Widgets may be touched only from the main thread, so lines logged by a worker have to be
    // handed over to it. The main thread blocks in wait() and runs no event loop meanwhile; the
    // retrying comparison at the end is what lets queued lines arrive.
    void workerLinesArriveInOrder()
    {
        dialog->showLog();
        QThread* worker = QThread::create([]() {
            for (int i = 0; i < 200; ++i)
                qWarning("worker %03d", i);
        });
        worker->start();
        QVERIFY(worker->wait(10000));
        // QThread::create() leaves the thread object to its caller, and it may be deleted only
        // once the thread has finished, hence the wait above.
        delete worker;
        QStringList expected;
        for (int i = 0; i < 200; ++i)
            expected.append(QStringLiteral("worker %1").arg(i, 3, 10, QLatin1Char('0')));
        // Comparing whole lists catches lost, doubled and swapped lines alike. Numbers are padded
        // to three digits on both sides, so 7 is "007".
        QTRY_COMPARE(linesWith(dialog->textView(), QStringLiteral("worker ")), expected);
    }

    // Only Escape without modifiers closes the dialog; with Shift or Ctrl it must stay open.
    void escapeHides_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("plain") << int(Qt::NoModifier) << true;
        QTest::newRow("shift") << int(Qt::ShiftModifier) << false;
        QTest::newRow("ctrl") << int(Qt::ControlModifier) << false;
    }

    void escapeHides()
    {
        QFETCH(int, modifiers);
        QFETCH(bool, hidden);
        dialog->showLog();
        QTest::keyClick(dialog.get(), Qt::Key_Escape, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(dialog->isHidden(), hidden);
    }

    void saveProposesDatedNameAndReplacesTheFile()
    {
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("saved.txt"));
        {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            // Far longer than the log, so a file overwritten without being cut short would still
            // end in old bytes. The check for 'x' below finds them, which means no line logged
            // during this test may contain that letter.
            old.write(QByteArray(200000, 'x'));
        }
        qWarning("saved line one");
        qCritical("saved line two");
        QString proposed;
        // Has to be set up before saveLog(), which does not return until its file dialog is
        // answered.
        answerNextFileDialog([&](QFileDialog* fileDialog) {
            // This is the object name of the name field in Qt's own file dialog. It is read first,
            // because selectFile() replaces the proposed name.
            proposed = fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            // The user already agreed to replace the file in the dialog's own question.
            fileDialog->setOption(QFileDialog::DontConfirmOverwrite);
            fileDialog->selectFile(target);
            // accept() is protected in QFileDialog but public in QDialog. Being virtual, the call
            // still runs the file dialog's own version.
            static_cast<QDialog*>(fileDialog)->accept();
        });
        QVERIFY(dialog->saveLog());
        QCOMPARE(proposed, dialog->defaultFileName(QDate::currentDate()));
        QVERIFY(proposed.startsWith(QLatin1String("Brimlow log ")));
        QVERIFY(!proposed.contains(QLatin1Char('/')));

        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray text = saved.readAll();
        QVERIFY(text.endsWith('\n'));
        QVERIFY(!text.contains('x'));
        QStringList expected;
        // Taking the expected lines from the logger also covers messages logged by anything else
        // during the test. The comparison counts on messages that are neither empty nor hold a
        // line break of their own.
        for (const LoggingHandler::LogMessage& message : logging->messages().inOrder())
            expected.append(message.message);
        QCOMPARE(QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
    }

    // The log is in its file, but a crash of the system may still take it back: the save succeeds
    // and the user is told what the system did not confirm.
    void unconfirmedSaveIsSaid()
    {
        // Only the folder sync fails, with an I/O error; the rest is the normal Linux layer, so
        // the file really is written.
        struct UnconfirmedLogLayer : LinuxFileLayer
        {
            int syncFolder(const QString&) override { return EIO; }
        } layer;
        dialog->setFileLayer(&layer);
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("saved.txt"));
        answerNextFileDialog([&](QFileDialog* fileDialog) {
            fileDialog->selectFile(target);
            static_cast<QDialog*>(fileDialog)->accept();
        });
        QStringList said;
        // Returning true tells the hook that the dialog was answered. Each confirm dialog adds two
        // strings, its title and its text, so a size of 2 below means that the user was told
        // exactly once.
        ModalAnswerHook::set([&said](QDialog* shown) {
            auto* confirm = qobject_cast<ConfirmDialog*>(shown);
            if (!confirm)
                return false;
            said << confirm->title().sourceText << qobject_cast<QLabel*>(confirm->contentWidget())->text();
            confirm->reject();
            return true;
        });
        // The two-argument arg() fills both places in one pass, so a percent sign in the path is
        // not taken for a placeholder.
        const QString warning = QStringLiteral("%1 was saved, but the system could not confirm that it reached the "
                                               "disk: %2")
                                    .arg(target, qt_error_string(EIO));
        // The dialog was rejected above, and still the save counts as done: the message informs
        // and does not ask whether to keep the file.
        QVERIFY(dialog->saveLog());
        QVERIFY(QFile::exists(target));
        QCOMPARE(said.size(), 2);
        QCOMPARE(said.first(), QStringLiteral("Save log"));
        // The label puts its style sheet before the text.
        QVERIFY2(said.last().endsWith(warning.toHtmlEscaped()), qPrintable(said.last()));
    }

    // The log opens in the middle of the window that asked for it, not at the screen's corner.
    void opensCentredOnTheWindow()
    {
        QWidget window;
        // The whole width of the offscreen platform's 800 pixel wide screen with the frame the
        // platform adds (4 pixels across), a little lower than its top: a window that reached past
        // the screen would move the log, which is kept wholly on it.
        window.setGeometry(0, 50, 796, 550);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Declared after the window that is its parent, so it is destroyed first and the window
        // does not delete it a second time.
        LogDialog log(&window, logging.get(), platform.get());
        log.showLog();
        QVERIFY(QTest::qWaitForWindowExposed(&log));
        QCOMPARE(log.size(), QSize(800, 500));
        // Frames are compared because they are what the user sees. Centres are whole pixels, so
        // halves get rounded and a difference of up to two pixels in all is allowed.
        const QPoint offset = log.frameGeometry().center() - window.frameGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));
    }

    // The short date in this locale is written 12/14/26, and its slashes would turn the proposed
    // name into a path through folders; they become dashes. Setting the locale keeps the result
    // the same on any machine.
    void dateNeverNamesAFolder()
    {
        dialog->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(dialog->defaultFileName(QDate(2026, 12, 14)), QStringLiteral("Brimlow log 12-14-26.txt"));
    }

    void unwritableFileShowsAnError()
    {
        QList<Error> shown;
        // Error dialogs are recorded and closed; false leaves any other dialog unanswered by this
        // hook.
        ModalAnswerHook::set([&](QDialog* modal) {
            if (auto* error = qobject_cast<ErrorDialog*>(modal)) {
                shown.append(error->shownError());
                modal->reject();
                return true;
            }
            return false;
        });
        QTemporaryDir folder;
        // The folder "gone" is never created, so the file cannot be opened for writing.
        const QString target = folder.filePath(QStringLiteral("gone/log.txt"));
        answerNextFileDialog([&](QFileDialog* fileDialog) {
            fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(target);
            static_cast<QDialog*>(fileDialog)->accept();
        });
        QVERIFY(!dialog->saveLog());
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().codeName(), QStringLiteral("logsaveerr"));
        // The error has to name the path, so the user can tell which file was not written.
        QVERIFY(shown.first().toUntranslatedString().contains(target));
        QVERIFY(!QFile::exists(target));
    }

private:
    // Declared before the settings, so the folder and its file are removed only after the handler
    // is gone.
    QTemporaryDir settingsFolder;
    std::unique_ptr<SettingsHandler> settings;
    ActionHandler* actions = nullptr;
    std::unique_ptr<LoggingHandler> logging;
    std::unique_ptr<PlatformHandler> platform;
    std::unique_ptr<LogDialog> dialog;
};

QTEST_MAIN(TestLogDialog)
#include "tst_logdialog.moc"
