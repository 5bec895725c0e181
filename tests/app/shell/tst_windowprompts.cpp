/*
 * Drives a real main window and checks both what the user sees and what ends up in the settings
 * file, the save or the statistics queue. Every test gets a fresh window from init, and cleanup
 * removes the answering hook before it deletes the window. Dialogs are answered inside the call
 * that opens them, so a test installs its answer first and then takes the step; the titles asked
 * collect in a shared list. Links that would leave the program end in a recording launcher, and
 * statistics are read from the queue or from a small local server. Most tests reach into the
 * window through its test access and emit the signals that a click or a timer would send.
 */
#include "BrimlowVersion.h"
#include "../tools/helper_FileDialogAnswer.h"
// The main window's questions, notifications and status texts (usage-statistics consent, the
// image-exists question, error notifications, title and title label, canvas-lock hint, settings
// tabs and rows) and its window operations (hierarchy panel, about and help dialogs and their
// links, scene report, simulated assert).
#include "helper_MainWindowFixture.h"
#include "../online/helper_LogRecorder.h"
#include "../online/helper_StatsServer.h"

#include "actions/Action.h"
#include "actions/ActionBinding.h"
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "core/Error.h"
#include "core/ErrorCodes.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "core/SoftAssert.h"
#include "export/AboutDialog.h"
#include "export/HelpDialog.h"
#include "export/ImageExporter.h"
#include "export/LicenseDialog.h"
#include "export/LicenseTabContent.h"
#include "files/SaveFileLoader.h"
#include "files/SaveLoadHandler.h"
#include "history/CommandHandler.h"
#include "imagemanagement/RelinkHandler.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageCache.h"
#include "images/ImageData.h"
#include "images/LoadJob.h"
#include "images/ResourceHandle.h"
#include "online/AnalyticsHandler.h"
#include "platform/LinkLauncher.h"
#include "platform/LinuxFileLayer.h"
#include "platform/ThumbnailToolButton.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "scene/Toast.h"
#include "scene/ToastHandler.h"
#include "settingsui/CustomizeSettings.h"
#include "settingsui/CustomizeWindow.h"
#include "settingsui/KeyBinder.h"
#include "settingsui/MainFrame.h"
#include "widgets/TimedLineEdit.h"
#include "shell/CrashReporter.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"
#include "shell/OverlayLayoutHandler.h"
#include "shell/TitleBarHandler.h"
#include "storage/DbFlushScheduler.h"
#include "storage/SceneSerializerSqlite.h"
#include "images/GraphicsItemModel.h"
#include "tools/BlinkAnimator.h"
#include "tools/GraphicsItemTreeView.h"
#include "tools/SceneStatusIcon.h"
#include "view/GraphicsView.h"
#include "widgets/CheckBox.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/HtmlBrowser.h"
#include "widgets/IconButton.h"
#include "widgets/ModalAnswerHook.h"
#include "widgets/RichTextLabel.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QImage>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cerrno>

namespace {

// Records what would have gone to the desktop.
class PromptsLauncher : public LinkLauncher
{
public:
    // The object is the program's launcher for as long as it lives. A test therefore creates it
    // before the link is followed, and the destructor withdraws it.
    PromptsLauncher() { LinkLauncher::setInstance(this); }
    ~PromptsLauncher() override { LinkLauncher::setInstance(nullptr); }
    bool openUrl(const QUrl& url) override
    {
        urls.append(url);
        // Reports success, so the caller goes on as if the desktop had opened the page.
        return true;
    }
    bool showInFolder(const QString& path) override
    {
        folders.append(path);
        return true;
    }
    // Pages and folders are kept apart, so a test can tell a file shown in its folder from an
    // address handed to the browser.
    QList<QUrl> urls;
    QStringList folders;
};

// The links of a piece of HTML as (address, text) pairs, as a reader of it finds them.
QList<QPair<QString, QString>> anchorsOf(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    QList<QPair<QString, QString>> anchors;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // A fragment is a run of text in one format. Entities are already decoded in it, and a
            // link whose text changes format, say to bold halfway, gives one pair for each run
            // with the same address.
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isAnchor())
                anchors.append({fragment.charFormat().anchorHref(), fragment.text()});
        }
    }
    return anchors;
}

// Returns the first box whose label reads exactly like the text, or null. Boxes without a label
// are passed over.
CheckBox* checkBoxLabelled(QDialog* dialog, const QString& text)
{
    for (CheckBox* box : dialog->findChildren<CheckBox*>())
        if (box->label() && box->label()->text() == text)
            return box;
    return nullptr;
}

} // namespace

class TestWindowPrompts : public QObject
{
    Q_OBJECT

private:
    MainWindowFixture fixture;
    // Turns null when the window is deleted, so cleanup may delete it in any case.
    QPointer<MainWindow> window;
    // Titles of the questions the answering hook took, in order.
    QStringList questions;

    void answerWith(const std::function<void(ConfirmDialog*)>& answer)
    {
        // The function is copied into the hook, but the lambdas given by the tests refer to their
        // local variables. The hook must not be used after the test returns, which is why cleanup
        // clears it. The title is noted before the answer runs, so the question is counted even if
        // a check in the answer fails. A dialog that is no confirmation is not taken.
        ModalAnswerHook::set([this, answer](QDialog* dialog) {
            auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
            if (!confirm)
                return false;
            questions << confirm->title().sourceText;
            answer(confirm);
            return true;
        });
    }

    // Looks the setting up in the current window by name on each call, so the window has to be
    // alive.
    Setting* setting(const char* name) const { return MainWindowTestAccess::applicationSetting(*window, QString::fromLatin1(name)); }

    // The queued statistics events of a category as "action|name|value", in order.
    QStringList statisticsEvents(const QString& category) const
    {
        // Reads the events still waiting to be sent. The category selects the event, and its
        // action, name and value become the three parts. A part the event doesn't have stays
        // empty, and the bars remain.
        QStringList events;
        for (const QUrlQuery& event : MainWindowTestAccess::analyticsHandler(*window)->pendingEvents()) {
            if (event.queryItemValue(QStringLiteral("e_c")) == category)
                events << QStringList{event.queryItemValue(QStringLiteral("e_a")),
                                      event.queryItemValue(QStringLiteral("e_n")),
                                      event.queryItemValue(QStringLiteral("e_v"))}
                              .join(QLatin1Char('|'));
        }
        return events;
    }

    void showWindow()
    {
        // A fixed size, so that the widths used in the panel tests mean the same on every run:
        // 180, 250 and 300 fit into 900 pixels, 5000 does not.
        window->resize(900, 600);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    // A note made the way the user makes one, ending in one add command.
    void addNote()
    {
        GraphicsTextItem* note = MainWindowTestAccess::view(*window)->addNote(true);
        QVERIFY(note);
        QTest::keyClicks(MainWindowTestAccess::view(*window)->viewport(), QStringLiteral("note"));
        MainWindowTestAccess::view(*window)->finishEditing();
        // Lets whatever the add command has queued run, so titles and states can be compared
        // straight after the call.
        QCoreApplication::processEvents();
    }

    // An image item of the source whose image failed to load with an error of the kind.
    GraphicsImageItem* addFailedImage(const QString& source, int errorKind)
    {
        // Pixels of their own, so that the cache keeps each source apart.
        QImage pixels(4, 4, QImage::Format_RGB32);
        pixels.fill(QColor::fromRgb(uint(qHash(source)) | 0xff000000u));
        // The counter makes even images of one source differ, which
        // focusedMissingImageOffersItsTwins needs for its four twins. The first image gets red 1
        // here, the next red 2. The increment also feeds the id below, so it has to come first.
        pixels.setPixel(0, 0, qRgb(++imageCount, 0, 0));
        // The cache is given an encoded file, so the pixels are written as PNG into memory.
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        pixels.save(&png, "PNG");
        ImageData data;
        data.source = source;
        data.origin = source;
        data.format = QStringLiteral("PNG");
        data.data = png.data();
        ResourceHandle handle = MainWindowTestAccess::imageCache(*window)->cacheImage(data, {}, DecodeContext()).value();
        // The bytes themselves are good. It is this error alone that makes the image count as
        // failed, and its kind decides whether relinking is offered.
        handle.setError(Error(errorKind, ErrorCodes::opensrcmissing, QList<QVariant>{source}));
        auto* image = new GraphicsImageItem(QStringLiteral("picture"));
        // The first image gets 1001, the next 1002.
        image->setId(1000 + imageCount);
        image->setImage(handle);
        MainWindowTestAccess::scene(*window)->addItem(image, false);
        return image;
    }

    // Counts over the whole run and is not reset in init.
    int imageCount = 0;

    // Finds every toast under the content widget, hidden ones as well, so a count of one means
    // that there is no second toast at all.
    QList<Toast*> toasts() const { return MainWindowTestAccess::frame(*window)->contentWidget()->findChildren<Toast*>(); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(fixture.setUp());
        window = fixture.createWindow();
        questions.clear();
    }

    void cleanup()
    {
        // A hook left by the test points to its local variables and has to go before the window is
        // destroyed, as that might still open a dialog. The fixture goes last.
        ModalAnswerHook::set({});
        delete window.data();
        fixture.tearDown();
    }

    // --- the usage-statistics consent ---

    void consentAskedOnce_data()
    {
        // suppression is 0 when the window may ask. An invalid stored value means never answered,
        // and an invalid result means that still nothing is stored.
        QTest::addColumn<int>("suppression");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("webAddress");
        QTest::addColumn<int>("asked");
        QTest::addColumn<QVariant>("result");
        QTest::newRow("allow") << 0 << QVariant() << "Allow" << QString() << 1 << QVariant(true);
        QTest::newRow("don't allow") << 0 << QVariant() << "Don't allow" << QString() << 1 << QVariant(false);
        // Allowed, the statistics ask the address for their configuration: a port where nobody
        // listens.
        QTest::newRow("with the maker's address") << 0 << QVariant() << "Allow" << "http://127.0.0.1:%1/" << 1
                                                  << QVariant(true);
        // The address is refused as a link target, but the question is asked and its answer stored
        // as usual.
        QTest::newRow("address that is no web address") << 0 << QVariant() << "Allow" << "javascript:alert(1)" << 1
                                                        << QVariant(true);
        // In the rows answered before, the button is the opposite of the stored answer. A question
        // that came up wrongly would change the result and be noticed twice.
        QTest::newRow("answered allow before") << 0 << QVariant(true) << "Don't allow" << QString() << 0
                                               << QVariant(true);
        QTest::newRow("answered don't allow before") << 0 << QVariant(false) << "Allow" << QString() << 0
                                                     << QVariant(false);
        QTest::newRow("command mode") << 2 << QVariant() << "Allow" << QString() << 0 << QVariant();
        QTest::newRow("while relinking") << 3 << QVariant() << "Allow" << QString() << 0 << QVariant();
    }

    void consentAskedOnce()
    {
        QFETCH(int, suppression);
        QFETCH(QVariant, stored);
        QFETCH(QString, button);
        QFETCH(QString, webAddress);
        // The port is only known while the test runs, so the table holds a place for it.
        if (webAddress.contains(QLatin1String("%1")))
            webAddress = webAddress.arg(StatsServer::refusedPort());
        // Uses the name and group under which the program keeps the address, so the window reads
        // what is written here.
        Setting address(QStringLiteral("WebAddress"), QString(), 2, 0, QStringLiteral("General Settings"));
        address.setValue(webAddress);
        // The fixture answers the question of a first start; these rows start unanswered.
        setting("AllowAnalytics")->reset();
        if (stored.isValid())
            setting("AllowAnalytics")->setValue(stored);
        MainWindowTestAccess::promptSuppression(*window) = suppression;
        QString text;
        answerWith([&](ConfirmDialog* dialog) {
            text = qobject_cast<RichTextLabel*>(dialog->contentWidget())->rawText();
            dialog->buttonByText(button)->click();
        });
        // Runs twice under the same conditions. The total of both runs is compared with the table,
        // so a second question would show as 2.
        MainWindowTestAccess::askAnalyticsConsent(*window);
        // Asked or not, a second run never asks again.
        MainWindowTestAccess::askAnalyticsConsent(*window);
        QTEST(int(questions.size()), "asked");
        // In the suppressed rows the value stays invalid: not asking must not be stored as a
        // refusal, or the question could not be put later.
        QTEST(setting("AllowAnalytics")->value(), "result");
        if (questions.isEmpty())
            return;
        QCOMPARE(questions.first(), QStringLiteral("Help improve Brimlow with data?"));
        QVERIFY(text.startsWith(QStringLiteral("Help us make Brimlow better")));
        const auto anchors = anchorsOf(text);
        if (webAddress.startsWith(QLatin1String("http://"))) {
            QCOMPARE(anchors.size(), 1);
            // The link is the configured address with "privacy" added to it. The table's address
            // ends in a slash, so the two join without another.
            QCOMPARE(anchors.first().first, webAddress + QStringLiteral("privacy"));
            QCOMPARE(anchors.first().second, QStringLiteral(" Learn more."));
        } else {
            // Nothing of the maker's to link to: no link at all.
            QVERIFY(anchors.isEmpty());
        }
    }

    // --- the image-exists question ---

    void imageExistsQuestion_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("box");
        // Per call, in one loading session and then in the next one: asked or not, overwritten or not.
        QTest::addColumn<QString>("firstSession");
        // Sessions are written as one mark per call. "ak k k" means the first call asks and keeps
        // both, and the next two keep both without asking. The choice for the queue ends with the
        // session, so the next one starts with "ak" again, while a remembered choice goes on with
        // a bare "r" or "k".
        QTest::addColumn<QString>("nextSession");
        QTest::addColumn<QString>("remembered");
        // a: asked, r: replaced, k: kept both, c: cancelled.
        QTest::newRow("keep both for the queue") << "Keep both" << "Apply choice to this queue" << "ak k k"
                                                 << "ak" << QString();
        QTest::newRow("replace for the queue") << "Replace" << "Apply choice to this queue" << "ar r r" << "ar"
                                               << QString();
        QTest::newRow("replace remembered") << "Replace" << "Remember choice for future files" << "ar r r" << "r"
                                            << "Replace";
        QTest::newRow("keep both remembered") << "Keep both" << "Remember choice for future files" << "ak k k"
                                              << "k" << "Keep both";
        // With no box ticked, each call asks anew.
        QTest::newRow("replace once") << "Replace" << QString() << "ar ar ar" << "ar" << QString();
        // The box is ticked, but a cancel is not a choice that could be repeated: the calls after
        // it ask again, and nothing is remembered.
        QTest::newRow("cancel") << "Cancel" << "Apply choice to this queue" << "ac ac ac" << "ac" << QString();
    }

    // Plays two loading sessions against one window. Each call gets a job of its own, and the mark
    // from the table says whether it asks and how it ends.
    void imageExistsQuestion()
    {
        QFETCH(QString, button);
        QFETCH(QString, box);
        QFETCH(QString, remembered);
        answerWith([&](ConfirmDialog* dialog) {
            // The two boxes exclude each other: checking one unchecks the other.
            CheckBox* queue = checkBoxLabelled(dialog, QStringLiteral("Apply choice to this queue"));
            CheckBox* future = checkBoxLabelled(dialog, QStringLiteral("Remember choice for future files"));
            QVERIFY(queue && future);
            QVERIFY(!queue->isChecked() && !future->isChecked());
            // Ticks one box, then the other, which must clear the first. The click after the check
            // clears that one too, so the row's own box is ticked from a clean start.
            future->click();
            queue->click();
            QVERIFY(queue->isChecked() && !future->isChecked());
            queue->click();
            if (!box.isEmpty())
                checkBoxLabelled(dialog, box)->click();
            dialog->buttonByText(button)->click();
        });
        QFETCH(QString, firstSession);
        QFETCH(QString, nextSession);
        const QString path = fixture.settings.dir->filePath(QStringLiteral("image.png"));
        for (const QString& session : {firstSession, nextSession}) {
            // The exporter's queue of one export runs in one loading session.
            ++MainWindowTestAccess::loadSessions(*window);
            const QStringList calls = session.split(QLatin1Char(' '));
            for (int call = 0; call < calls.size(); ++call) {
                const QString expected = calls.at(call);
                // Emptied for each call, so the list tells whether this call asked and not an
                // earlier one.
                questions.clear();
                LoadJob job;
                QSignalSpy cancelled(&job, &LoadJob::canceledCalled);
                MainWindowTestAccess::confirmImageOverwrite(*window, path, &job);
                const QString what = QStringLiteral("%1 call %2").arg(session).arg(call);
                QCOMPARE(questions.isEmpty() ? QString() : questions.first(),
                         expected.startsWith(QLatin1Char('a')) ? QStringLiteral("Image already exists") : QString());
                // Overwriting is passed on to the exporter as a flag, which is taken after each
                // call here. It may be set for "r" alone. Keeping both and cancelling leave it
                // unset.
                QVERIFY2(MainWindowTestAccess::imageExporter(*window)->takeOverwriteConfirmed() == expected.endsWith(QLatin1Char('r')),
                         qPrintable(what));
                QCOMPARE(job.isCanceled(), expected.endsWith(QLatin1Char('c')));
                // The signal is counted beside the job's own state, because the second call below
                // would leave the state as it is even if it cancelled once more.
                QCOMPARE(cancelled.count(), expected.endsWith(QLatin1Char('c')) ? 1 : 0);
                // A job cancelled before is not cancelled again.
                if (job.isCanceled()) {
                    MainWindowTestAccess::confirmImageOverwrite(*window, path, &job);
                    QCOMPARE(cancelled.count(), 1);
                }
            }
        }
        QCOMPARE(setting("ExportImageReplace")->stringValue(), remembered);
        // Reads the file as well as the setting in memory: a remembered choice must have been
        // written, and a choice for the queue must not.
        QCOMPARE(fixture.settings.stored(QStringLiteral("General Settings/ExportImageReplace")).toString(), remembered);
    }

    void imageExistsLinkNamesTheFile_data()
    {
        // The names hold characters that mean something elsewhere: a quote ends an attribute, <i>
        // is markup, "&amp;" would turn into "&" if it were decoded, # starts a fragment and % an
        // escape. In the link and its text they have to survive as part of the name.
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "picture.png";
        QTest::newRow("markup and quotes") << "a\"b<i>c&amp;.png";
        QTest::newRow("spaces, hash and percent") << "my #1 50% pic.png";
    }

    void imageExistsLinkNamesTheFile()
    {
        QFETCH(QString, name);
        // Has to exist before the question opens, as the link is followed from inside the answer.
        PromptsLauncher launcher;
        const QString path = fixture.settings.dir->filePath(name);
        QFile file(path);
        // The file is really created, empty, so the link points to something that exists.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        RichTextLabel* label = nullptr;
        QList<QPair<QString, QString>> anchors;
        answerWith([&](ConfirmDialog* dialog) {
            label = qobject_cast<RichTextLabel*>(dialog->contentWidget());
            QVERIFY(label);
            // Taken while the dialog is open, since the label belongs to it.
            anchors = anchorsOf(label->rawText());
            // Following the link shows the file where it lies.
            Q_EMIT label->linkActivated(anchors.value(0).first);
            dialog->buttonByText(QStringLiteral("Keep both"))->click();
        });
        LoadJob job;
        MainWindowTestAccess::confirmImageOverwrite(*window, path, &job);
        QCOMPARE(anchors.size(), 1);
        // Turning the address back into a path must give the original exactly, which shows that
        // quoting for the URL and for the HTML were both undone.
        QCOMPARE(QUrl(anchors.first().first).toLocalFile(), path);
        QCOMPARE(anchors.first().second, name);
        QCOMPARE(launcher.folders.size(), 1);
        // The launcher takes a path or a file URL.
        QCOMPARE(QUrl::fromUserInput(launcher.folders.first(), QString(), QUrl::AssumeLocalFile).toLocalFile(), path);
        // The file is shown in its folder and not opened as an address.
        QVERIFY(launcher.urls.isEmpty());
    }

    // --- notifications and the error sink ---

    void errorNotificationsReplaceThemselves_data()
    {
        // The id is the name under which the toast handler keeps the notification. The other two
        // columns are options that differ between the two kinds.
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("closable");
        QTest::addColumn<bool>("closeOnDetails");
        QTest::newRow("global hotkeys") << "globalKeyHandler" << true << false;
        QTest::newRow("flush failure") << "syncFailed" << false << true;
    }

    void errorNotificationsReplaceThemselves()
    {
        QFETCH(QString, id);
        showWindow();
        // Emits the signal of the part that would fail, so the window's connection is tested along
        // with the notification.
        const auto raise = [this, &id](const QString& text) {
            const Error error(Error::Failure, ErrorCodes::opensrcmissing, QList<QVariant>{text});
            if (id == QLatin1String("syncFailed"))
                Q_EMIT MainWindowTestAccess::serializer(*window)->syncFailed(error);
            else
                Q_EMIT ActionHandler::instance()->globalHandlerErrorEncountered(error);
        };
        raise(QStringLiteral("first"));
        QTRY_VERIFY(MainWindowTestAccess::toastHandler(*window)->toast(id));
        Toast* first = MainWindowTestAccess::toastHandler(*window)->toast(id);
        raise(QStringLiteral("second"));
        QCoreApplication::processEvents();
        // The same object as before: a second error of the kind changes the notification already
        // there and doesn't stack another on top.
        QTRY_COMPARE(MainWindowTestAccess::toastHandler(*window)->toast(id), first);
        QCOMPARE(toasts().size(), 1);
        QTRY_VERIFY(first->shownError().toUntranslatedString().contains(QStringLiteral("second")));
        QTEST(first->options().closable, "closable");
        QTEST(first->options().closeOnDetails, "closeOnDetails");
        QCOMPARE(first->options().timeout, 5000);
        if (id == QLatin1String("syncFailed")) {
            // The flush failure wraps its cause, and retrying closes it.
            QCOMPARE(first->shownError().code(), ErrorCodes::periodicflusherr);
            QCOMPARE(first->shownError().details().size(), 1);
            // Calling the action runs what its link would run. Its result says whether the
            // notification may close: true for the retry, and for the hotkeys true just when the
            // listener reports no error any more.
            QVERIFY(first->options().action());
        } else {
            // The listener's notification stays while the listener still reports an error.
            QCOMPARE(first->options().action(), !ActionHandler::instance()->globalHandlerError().isSet());
        }
    }

    // A reader of the autosave file (another program) keeps the flush from committing. Retry from
    // the notification while it still reads: the notification comes back with the failure, and
    // goes once the reader lets go.
    void flushFailureReturnsAfterAFailedRetry()
    {
        showWindow();
        SceneSerializerSqlite* serializer = MainWindowTestAccess::serializer(*window);
        addNote();
        QSignalSpy failed(serializer, &SceneSerializerSqlite::syncFailed);
        QSignalSpy finished(serializer, &SceneSerializerSqlite::syncFinished);
        // The first flush has nobody in its way and must succeed. It leaves an autosave file that
        // the reader below can open and select from.
        serializer->requestFlush();
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 10000);
        // The flush thread waits a little for the lock instead of the driver's five seconds.
        QMetaObject::invokeMethod(
            serializer->flushScheduler(),
            [serializer] {
                // The call runs on the flush scheduler's thread and blocks this one until it is
                // done. The timeout belongs to a connection, so it has to be set on the one used
                // there, before any flush meets the reader.
                auto disk = serializer->getConnection(SceneSerializer::AccessMode::Read);
                QSqlQuery(QStringLiteral("PRAGMA busy_timeout = 50"), disk->connection);
            },
            Qt::BlockingQueuedConnection);

        const QString name = QStringLiteral("autosave reader");
        {
            // The connection and its query live in this block so that both are destroyed before
            // removeDatabase, which otherwise finds the connection still in use.
            QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            reader.setDatabaseName(serializer->tempDbPath());
            QVERIFY(reader.open());
            QSqlQuery read(reader);
            QVERIFY(read.exec(QStringLiteral("BEGIN")));
            // BEGIN alone takes no lock. Stepping into the first row does, and the open
            // transaction holds it until the ROLLBACK below.
            QVERIFY(read.exec(QStringLiteral("SELECT count(*) FROM items")) && read.next());

            // Gives the flush something new to write.
            addNote();
            serializer->requestFlush();
            QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 10000);
            const QString id = QStringLiteral("syncFailed");
            ToastHandler* handler = MainWindowTestAccess::toastHandler(*window);
            QTRY_VERIFY(handler->toast(id) && handler->toast(id)->isVisible());
            QVERIFY2(handler->toast(id)->shownError().toUntranslatedString().contains(QLatin1String("(5, ")),
                     qPrintable(handler->toast(id)->shownError().toUntranslatedString()));

            // The link is looked up again in each round, as the notification that returns need not
            // be the same object. The failures count up from 1 to 2 and then 3.
            for (int retry = 1; retry <= 2; ++retry) {
                // The user follows the notification's Retry link.
                auto* link = handler->toast(id)->findChild<QLabel*>(QStringLiteral("actionLink"));
                QVERIFY(link);
                Q_EMIT link->linkActivated(QStringLiteral("action"));
                QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1 + retry, 10000);
                QTRY_VERIFY(handler->toast(id) && handler->toast(id)->isVisible());
                // Shown for good: not a toast on its way out.
                QTest::qWait(100);
                QVERIFY(handler->toast(id) && handler->toast(id)->isVisible());
            }
            // The query is finished before the ROLLBACK, so no statement is still reading when the
            // transaction and its lock end.
            read.finish();
            QVERIFY(read.exec(QStringLiteral("ROLLBACK")));
            reader.close();
        }
        QSqlDatabase::removeDatabase(name);
        // Flushes may have finished before, so success is measured against the count at this
        // point.
        const qsizetype done = finished.size();
        auto* link = MainWindowTestAccess::toastHandler(*window)->toast(QStringLiteral("syncFailed"))
                         ->findChild<QLabel*>(QStringLiteral("actionLink"));
        Q_EMIT link->linkActivated(QStringLiteral("action"));
        QTRY_VERIFY_WITH_TIMEOUT(finished.size() > done, 10000);
        // With the reader gone the retry succeeds, and the notification doesn't return.
        QTRY_VERIFY(!MainWindowTestAccess::toastHandler(*window)->toast(QStringLiteral("syncFailed")));
    }

    void errorSinkLogsOutsideCommandMode_data()
    {
        QTest::addColumn<int>("suppression");
        QTest::newRow("normal") << 0;
        QTest::newRow("command mode") << 2;
    }

    void errorSinkLogsOutsideCommandMode()
    {
        QFETCH(int, suppression);
        MainWindowTestAccess::promptSuppression(*window) = suppression;
        const Error error(Error::Failure, ErrorCodes::opensrcmissing, QList<QVariant>{QStringLiteral("gone.png")});
        if (suppression == 0) {
            // An expected message that doesn't arrive fails the test just as an unexpected one
            // does. The row without suppression therefore proves that the error is logged, and the
            // command mode row that nothing is warned of.
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^void MainWindow::reportError\\(const Error ?&\\): $")));
            QTest::ignoreMessage(QtWarningMsg, qPrintable(error.toUntranslatedString()));
        }
        // Anything else logged fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        window->reportError(error);
    }

    // --- relinking a focused missing image ---

    void focusedMissingImageOffersItsTwins_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("source");
        // offered is the number of images that can be shown after the relink, the focused one
        // included.
        QTest::addColumn<int>("offered");
        QTest::newRow("missing, shared by four") << int(Error::Recoverable) << "/gone/shared.png" << 4;
        QTest::newRow("replaced, shared by four") << int(Error::Failure) << "/gone/shared.png" << 4;
        // Without a source the images have nothing in common, so the focused one is relinked alone
        // although three others lack a source too.
        QTest::newRow("missing, no source") << int(Error::Recoverable) << QString() << 1;
        // This kind of error is not cured by choosing a file, so no dialog opens and nothing
        // changes.
        QTest::newRow("other failure") << int(Error::Inaccessible) << "/gone/shared.png" << 0;
    }

    // The chosen file goes to the double-clicked image and to every other image that cannot show
    // the same source, and to nothing else.
    void focusedMissingImageOffersItsTwins()
    {
        QFETCH(int, kind);
        QFETCH(QString, source);
        QList<GraphicsImageItem*> twins;
        for (int i = 0; i < 4; ++i)
            twins.append(addFailedImage(source, kind));
        // Another file, missing too, is not offered.
        GraphicsImageItem* other = addFailedImage(QStringLiteral("/gone/other.png"), kind);
        QTemporaryDir dir;
        const QString found = dir.filePath(QStringLiteral("found.png"));
        QImage picture(6, 4, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(found));
        QString caption;
        // An answer is prepared only where a dialog will open. In the remaining row it would be
        // left over.
        const bool offers = QTest::currentDataTag() != QLatin1String("other failure");
        if (offers) {
            answerNextFileDialog([&](QFileDialog* dialog) {
                caption = dialog->windowTitle();
                dialog->selectFile(found);
                // Called by name, because accept is protected in QFileDialog.
                QMetaObject::invokeMethod(dialog, "accept");
            });
        }
        // The second twin is the focused one. If the window merely took the first image, the check
        // for the row without a source would notice.
        MainWindowTestAccess::relinkFocusedMissingImage(*window, twins.at(1));
        QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), 30000);
        QList<GraphicsImageItem*> relinked;
        // All images started with an error, so one that can be rendered now has been given the
        // chosen file.
        for (GraphicsImageItem* image : twins + QList<GraphicsImageItem*>{other}) {
            if (image->canRenderImage())
                relinked.append(image);
        }
        QTEST(int(relinked.size()), "offered");
        if (source.isEmpty())
            QCOMPARE(relinked.value(0), twins.at(1));
        QVERIFY(!relinked.contains(other));
        // The caption names the source, for instance "Relink /gone/shared.png". With an empty
        // source the name after the blank is simply missing.
        if (offers)
            QCOMPARE(caption, QStringLiteral("Relink %0").arg(source));
    }

    // --- titles ---

    void titleFollowsTheScene()
    {
        // Follows one scene through its states: empty, changed, saved, and changed again. The
        // window title and the title label are checked apart, because they differ: an unsaved
        // scene without a file shows "*Untitled" on the label while the window title stays plain.
        showWindow();
        QLabel* label = MainWindowTestAccess::frame(*window)->titleLabel();
        QCOMPARE(window->windowTitle(), QStringLiteral("Brimlow"));
        QCOMPARE(label->text(), QString());
        QVERIFY(MainWindowTestAccess::emptyOrUnsavedSceneState(*window)->value().toBool());

        addNote();
        QCOMPARE(window->windowTitle(), QStringLiteral("Brimlow"));
        QCOMPARE(label->text(), QStringLiteral("*Untitled"));
        // The state means that there is nothing to lose, so the first note ends it. It says
        // nothing about a file, which the next state covers.
        QVERIFY(!MainWindowTestAccess::emptyOrUnsavedSceneState(*window)->value().toBool());
        QVERIFY(!MainWindowTestAccess::sceneHasSavedFileState(*window)->value().toBool());

        const QString path = fixture.settings.dir->filePath(QStringLiteral("board.brw"));
        QSignalSpy saved(MainWindowTestAccess::saveLoadHandler(*window), &SaveLoadHandler::saveFinished);
        MainWindowTestAccess::saveLoadHandler(*window)->save(path);
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 30000);
        // The third argument of the signal tells whether the save succeeded. The signal alone
        // would also come after a failure.
        QVERIFY(saved.first().at(2).toBool());
        QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), 30000);
        QCOMPARE(window->windowTitle(), QStringLiteral("board - Brimlow - ") + QDir::toNativeSeparators(path));
        QCOMPARE(label->text(), QStringLiteral("board"));
        // The path stands in a paragraph that keeps its white space, so it is neither wrapped nor
        // has its blanks merged.
        QCOMPARE(label->toolTip(), QStringLiteral("<p style=\"white-space:pre;\">%0</p>").arg(path));
        QVERIFY(MainWindowTestAccess::sceneHasSavedFileState(*window)->value().toBool());

        addNote();
        QCOMPARE(window->windowTitle(), QStringLiteral("*board - Brimlow - ") + QDir::toNativeSeparators(path));
        QCOMPARE(label->text(), QStringLiteral("*board"));

        setting("ShowFullPathInTitlebar")->setValue(true);
        // The title is rebuilt by hand after the setting was changed. The label then shows the
        // whole path, still with the star for unsaved changes.
        window->updateWindowTitle(MainWindowTestAccess::scenePath(*window));
        QCOMPARE(label->text(), QStringLiteral("*") + path);
    }

    // A save whose folder the system does not confirm on the disk has put the file in place: it
    // succeeds, and one notice says what was not confirmed, however many saves meet it.
    void unconfirmedSaveIsNoticedOnce()
    {
        struct UnsyncedFolderLayer : LinuxFileLayer
        {
            // Just the sync of the folder fails. Everything else comes from the real layer, so the
            // file is truly written.
            int syncFolder(const QString&) override { return EIO; }
        } layer;
        showWindow();
        MainWindowTestAccess::saveFileLoader(*window)->setFileLayer(&layer);
        // Declared after the layer, so it runs first when the test ends, also when a check stops
        // it early. The loader then no longer points to the local layer when that is destroyed.
        auto restore = qScopeGuard([this] { MainWindowTestAccess::saveFileLoader(*window)->setFileLayer(nullptr); });
        ToastHandler* toasts = MainWindowTestAccess::toastHandler(*window);
        const QString path = fixture.settings.dir->filePath(QStringLiteral("board.brw"));
        QSignalSpy saved(MainWindowTestAccess::saveLoadHandler(*window), &SaveLoadHandler::saveFinished);
        QPointer<Toast> first;
        for (int round = 1; round <= 2; ++round) {
            addNote();
            // One expectation covers one message, so it is set again in each round.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Syncing the folder of .* failed")));
            MainWindowTestAccess::saveLoadHandler(*window)->save(path);
            QTRY_COMPARE_WITH_TIMEOUT(saved.count(), round, 30000);
            QVERIFY(saved.last().at(2).toBool());
            QTRY_VERIFY(toasts->toast(QStringLiteral("saveWarning")));
            Toast* toast = toasts->toast(QStringLiteral("saveWarning"));
            const QString shown = toast->message()->text();
            // The path is escaped because the message is rich text. The end of the text is
            // compared, which leaves room for markup in front of it.
            QVERIFY2(shown.endsWith(QStringLiteral("%1 was saved, but the system could not confirm that it reached the "
                                                   "disk: %2")
                                        .arg(path.toHtmlEscaped(), qt_error_string(EIO))),
                     qPrintable(shown));
            if (round == 1)
                first = toast;
            // The second save finds the notification of the first and keeps it. A new one would
            // have another address.
            QCOMPARE(toast, first.data());
        }
        // Despite the warning the save counts as done, so the user isn't asked to save again.
        QVERIFY(!MainWindowTestAccess::saveLoadHandler(*window)->hasUnsavedChanges());
    }

    void titleShowsNamesAsText_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        // The folder contains tags and an entity as plain characters. If the tooltip took the path
        // as markup, the tags would vanish and "&amp;" would read as "&".
        QTest::newRow("markup in the folder") << "a<b>c</b>&amp;" << "board.brw";
        QTest::newRow("markup in the name") << "plain" << "<img src=x>.brw";
    }

    void titleShowsNamesAsText()
    {
        QFETCH(QString, folder);
        QFETCH(QString, file);
        // Neither the folder nor the file is created. Titles are made from the path alone.
        const QString path = fixture.settings.dir->filePath(folder + QLatin1Char('/') + file);
        window->setScenePath(path);
        QLabel* label = MainWindowTestAccess::frame(*window)->titleLabel();
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // The name without its last ending: "<img src=x>.brw" gives "<img src=x>", shown letter by
        // letter because the label is plain text.
        QCOMPARE(label->text(), QFileInfo(path).completeBaseName());
        // The tooltip is rich text: the path in it reads as the path.
        QTextDocument tip;
        tip.setHtml(label->toolTip());
        QCOMPARE(tip.toPlainText(), path);
        QCOMPARE(MainWindowTestAccess::sceneFolder(*window), QFileInfo(path).absolutePath());
        // An empty path takes the scene back to having no file: the name returns to "Untitled",
        // the title to the program name, and the tooltip goes.
        window->setScenePath(QString());
        QCOMPARE(MainWindowTestAccess::sceneName(*window), QStringLiteral("Untitled"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Brimlow"));
        QCOMPARE(label->toolTip(), QString());
    }

    // --- canvas-lock hint ---

    void canvasLockHintNamesTheUnlock()
    {
        // The blanks around the plus are optional, as the way a shortcut is written out can
        // differ.
        QVERIFY(QRegularExpression(QStringLiteral("^Canvas locked, unlock with Ctrl ?\\+ ?R\\.$"))
                    .match(MainWindowTestAccess::sceneStatusIcon(*window)->toolTipText())
                    .hasMatch());
        // The user takes the key away.
        for (int i = 0; i < MainWindowTestAccess::lockCanvasAction(*window)->bindings().size(); ++i)
            MainWindowTestAccess::lockCanvasAction(*window)->setBinding(ActionBinding(TriggerAction), i);
        // Once no key is left, the hint names the other way to unlock instead of an empty
        // shortcut.
        QCOMPARE(MainWindowTestAccess::sceneStatusIcon(*window)->toolTipText(),
                 QStringLiteral("Canvas locked, unlock through the context menu."));
    }

    // --- settings window ---

    void settingsTabHasAnOpeningAction()
    {
        showWindow();
        auto* page = new CustomizeSettings();
        MainWindowTestAccess::addSettingsTab(*window, page, TrString("MainWindow", "Extra"), QString());
        CustomizeWindow* settings = MainWindowTestAccess::frame(*window)->settingsWindow();
        // The new page is added behind the existing ones.
        QCOMPARE(settings->pageStack()->widget(settings->count() - 1), page);
        // The action is registered under the tab's title with " Settings" added: "Extra" gives
        // "Extra Settings". Its visible text is written differently, "Extra settings".
        const QList<QAction*> found = ActionHandler::instance()->actions(QStringLiteral("Extra Settings"));
        QCOMPARE(found.size(), 1);
        auto* action = qobject_cast<Action*>(found.first());
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("Extra settings"));
        QCOMPARE(action->helpText().translate(), QStringLiteral("Open the Extra tab in the settings menu."));
        QCOMPARE(action->bindingText(), QString());
        // Moves to another page first, so that the trigger has to change the page and not just
        // show the window.
        settings->setCurrentIndex(0);
        action->trigger();
        QVERIFY(settings->isVisible());
        QCOMPARE(settings->pageStack()->currentWidget(), page);
        settings->hide();
    }

    void manageRowFollowsItsAction()
    {
        QList<QAction*> found = ActionHandler::instance()->actions(QStringLiteral("Manage images"));
        // The action is made here when the window hasn't registered one. It must exist before the
        // row is added, since the row connects to it.
        Action* manage = found.isEmpty() ? ActionHandler::instance()->createAction(
                                               QStringLiteral("Manage images"), TrString("Action", "Manage images"),
                                               window, ActionBinding(), ActionCondition(), Action::ActionFlags(),
                                               TrString())
                                         : qobject_cast<Action*>(found.first());
        QVERIFY(manage);
        CustomizeSettings page;
        MainWindowTestAccess::addManageImagesRow(*window, &page);
        auto* button = page.findChild<QPushButton*>(QStringLiteral("systemButton"));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Manage"));
        // Counts the action, not the button, so the click below has to go through to it.
        QSignalSpy triggered(manage, &QAction::triggered);
        manage->setEnabled(false);
        QVERIFY(!button->isEnabled());
        manage->setEnabled(true);
        QVERIFY(button->isEnabled());
        button->click();
        QCOMPARE(triggered.count(), 1);
        // The button sits at the right end of its row, which is indented on the page.
        auto* rowLayout = qobject_cast<QBoxLayout*>(button->parentWidget()->layout());
        QVERIFY(rowLayout);
        QCOMPARE(rowLayout->itemAt(rowLayout->count() - 1)->widget(), button);
        QWidget* row = button;
        // Climbs from the button to the widget named "row". If there is none, the loop ends at
        // null and the check below fails.
        while (row && row->objectName() != QLatin1String("row"))
            row = row->parentWidget();
        QVERIFY(row && row->layout());
        QCOMPARE(row->layout()->contentsMargins().left(), 15);
    }

    void retranslateTextsNamesTheState_data()
    {
        // installed describes the file association. The thumbnail provider gets the opposite
        // state, so that mixing up the two buttons would show.
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("text");
        QTest::newRow("installed") << true << "Uninstall";
        QTest::newRow("not installed") << false << "Install";
    }

    void retranslateTextsNamesTheState()
    {
        QFETCH(bool, installed);
        // The window is given local buttons in the places where it keeps its own, which makes it
        // possible to check their texts without opening the settings page.
        QPushButton association;
        QPushButton provider;
        QPushButton checkNow;
        QPushButton viewLog;
        QPushButton cog;
        MainWindowTestAccess::associationButton(*window) = &association;
        MainWindowTestAccess::thumbnailProviderButton(*window) = &provider;
        MainWindowTestAccess::checkNowButton(*window) = &checkNow;
        MainWindowTestAccess::viewLogButton(*window) = &viewLog;
        MainWindowTestAccess::autoOptimizeRulesButton(*window) = &cog;
        MainWindowTestAccess::associationsInstalled(*window) = installed;
        MainWindowTestAccess::thumbnailProviderInstalled(*window) = !installed;
        MainWindowTestAccess::retranslateTexts(*window);
        QTEST(association.text(), "text");
        // The text names what a click would do: "Uninstall" where the thing is installed,
        // "Install" where it is not.
        QCOMPARE(provider.text(), installed ? QStringLiteral("Install") : QStringLiteral("Uninstall"));
        QCOMPARE(checkNow.text(), QStringLiteral("Check now"));
        QCOMPARE(viewLog.text(), QStringLiteral("View log"));
        QCOMPARE(cog.toolTip(), QStringLiteral("Configure custom optimization rules."));
    }

    // --- taskbar thumbnail buttons ---

    void thumbnailButtonsFollowTheirActions_data()
    {
        // The tips name the next step rather than the present state.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("enableTip");
        QTest::addColumn<QString>("disableTip");
        QTest::newRow("transparent to mouse") << "Transparent To Mouse" << "Enable transparent to mouse mode"
                                              << "Disable transparent to mouse mode";
        QTest::newRow("overlay") << "Overlay Selection" << "Enable overlay mode" << "Disable overlay mode";
    }

    void thumbnailButtonsFollowTheirActions()
    {
        QFETCH(QString, mode);
        // A local button takes the place of the window's own. The pointer is set to null at the
        // end, so that the window keeps no address of a destroyed button.
        ThumbnailToolButton button;
        const bool transparency = mode == QLatin1String("Transparent To Mouse");
        (transparency ? MainWindowTestAccess::mouseTransparencyThumbButton(*window) : MainWindowTestAccess::overlayThumbButton(*window)) = &button;
        Action* action = transparency ? MainWindowTestAccess::transparentToMouseAction(*window) : MainWindowTestAccess::overlaySelectionAction(*window);
        // Changing the checked state emits toggled and not triggered. The tip has to follow the
        // state itself, whatever switched it.
        action->setChecked(true);
        QTEST(button.toolTip(), "disableTip");
        action->setChecked(false);
        QTEST(button.toolTip(), "enableTip");
        (transparency ? MainWindowTestAccess::mouseTransparencyThumbButton(*window) : MainWindowTestAccess::overlayThumbButton(*window)) = nullptr;
    }

    void pinThumbnailButtonCopiesThePin()
    {
        ThumbnailToolButton button;
        // Borrowed for this test as above and given back as null below.
        MainWindowTestAccess::pinThumbButton(*window) = &button;
        MainWindowTestAccess::updatePinThumbButton(*window);
        QCOMPARE(button.toolTip(), MainWindowTestAccess::frame(*window)->pinButton()->toolTip());
        QVERIFY(!button.icon().isNull());
        MainWindowTestAccess::pinThumbButton(*window) = nullptr;
    }

    // --- the hierarchy panel ---

    void hierarchyOpensAtAUsableWidth_data()
    {
        // A width of -1 stands for nothing stored. hint says that the panel falls back to its
        // preferred width because the stored one can't be used.
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("hint");
        QTest::newRow("nothing stored") << -1 << true;
        QTest::newRow("too narrow") << 10 << true;
        QTest::newRow("wider than the window") << 5000 << true;
        QTest::newRow("usable") << 180 << false;
    }

    void hierarchyOpensAtAUsableWidth()
    {
        QFETCH(int, stored);
        QFETCH(bool, hint);
        showWindow();
        if (stored >= 0)
            setting("HierarchySize")->setValue(stored);
        // Toggling changes the room left for the overlays. One signal per toggle is expected, so
        // the count is 1 after opening and 2 after closing.
        QSignalSpy layoutChanged(MainWindowTestAccess::overlayLayoutHandler(*window), &OverlayLayoutProvider::availableRectChanged);
        MainWindowTestAccess::toggleHierarchy(*window);
        QVERIFY(MainWindowTestAccess::hierarchyView(*window));
        QVERIFY(MainWindowTestAccess::hierarchyOpen(*window));
        QVERIFY(MainWindowTestAccess::hierarchyView(*window)->isVisible());
        QCOMPARE(MainWindowTestAccess::splitter(*window)->widget(0), MainWindowTestAccess::hierarchyView(*window));
        // 10 and 5000 are not used as they stand: both give the width hint, while 180 is taken as
        // stored.
        const int expected = hint ? MainWindowTestAccess::hierarchyView(*window)->sizeHint().width() : stored;
        QCOMPARE(MainWindowTestAccess::splitter(*window)->sizes().value(0), expected);
        // The panel stands beside the canvas, over the splitter's whole height.
        QCoreApplication::processEvents();
        QCOMPARE(MainWindowTestAccess::hierarchyView(*window)->height(), MainWindowTestAccess::splitter(*window)->height());
        // The canvas begins to the right of the panel, so the panel doesn't cover it.
        QVERIFY(MainWindowTestAccess::frame(*window)->contentWidget()->geometry().left() >= expected);
        QCOMPARE(layoutChanged.count(), 1);
        // Closing stores the width it had.
        MainWindowTestAccess::toggleHierarchy(*window);
        QVERIFY(!MainWindowTestAccess::hierarchyOpen(*window));
        QVERIFY(MainWindowTestAccess::hierarchyView(*window)->isHidden());
        // The width in use is stored, which also replaces a stored value that was of no use, such
        // as 10 or 5000.
        QCOMPARE(setting("HierarchySize")->intValue(), expected);
        QCOMPARE(layoutChanged.count(), 2);
    }

    void hierarchyLeavesTheTitleBarAlone()
    {
        showWindow();
        // The window's first size.
        window->resize(600, 400);
        QCoreApplication::processEvents();
        // The title bar takes its own place above the canvas.
        MainWindowTestAccess::titleBarHandler(*window)->visibilitySetting()->setValue(QStringLiteral("Always"));
        QCoreApplication::processEvents();
        const int header = MainWindowTestAccess::frame(*window)->header()->height();
        const int canvas = MainWindowTestAccess::splitter(*window)->height();
        // The bar keeps its own height; the canvas takes all that is left.
        QCOMPARE(header, MainWindowTestAccess::frame(*window)->header()->sizeHint().height());
        // Leaves the canvas some slack below the exact remainder. With a bar of 30 pixels it would
        // have to be higher than 340, while 370 is all there is.
        QVERIFY2(canvas > 400 - 2 * header, qPrintable(QStringLiteral("%1 / %2").arg(canvas).arg(header)));
        MainWindowTestAccess::toggleHierarchy(*window);
        QCoreApplication::processEvents();
        QCOMPARE(MainWindowTestAccess::frame(*window)->header()->height(), header);
        QCOMPARE(MainWindowTestAccess::splitter(*window)->height(), canvas);
        QCOMPARE(MainWindowTestAccess::hierarchyView(*window)->height(), canvas);
    }

    void hierarchyWidthStoredAfterTheDrag()
    {
        showWindow();
        MainWindowTestAccess::toggleHierarchy(*window);
        const int opened = MainWindowTestAccess::splitter(*window)->sizes().value(0);
        // Both sizes are set below, so they are made to add up to the room the splitter has.
        const int total = MainWindowTestAccess::splitter(*window)->sizes().value(0) + MainWindowTestAccess::splitter(*window)->sizes().value(1);
        // The user drags the splitter: each move restarts the wait.
        MainWindowTestAccess::splitter(*window)->setSizes({250, total - 250});
        // setSizes doesn't emit this signal, so it is sent by hand as a drag of the handle would
        // send it.
        Q_EMIT MainWindowTestAccess::splitter(*window)->splitterMoved(250, 1);
        QVERIFY(MainWindowTestAccess::hierarchyWidthTimer(*window)->isActive());
        QCOMPARE(MainWindowTestAccess::hierarchyWidthTimer(*window)->interval(), 2000);
        // While the timer runs nothing is written, so a drag doesn't store every width on its way.
        QVERIFY(setting("HierarchySize")->value().toInt() != 250);
        // Fires the timer's signal directly instead of waiting two seconds.
        QVERIFY(QMetaObject::invokeMethod(MainWindowTestAccess::hierarchyWidthTimer(*window), "timeout"));
        QCOMPARE(setting("HierarchySize")->intValue(), 250);

        // Closed while the wait runs: stored at once, and the wait ends.
        MainWindowTestAccess::splitter(*window)->setSizes({300, total - 300});
        Q_EMIT MainWindowTestAccess::splitter(*window)->splitterMoved(300, 1);
        MainWindowTestAccess::toggleHierarchy(*window);
        // Closing must stop the timer too. Otherwise it would still run out with the panel closed.
        QVERIFY(!MainWindowTestAccess::hierarchyWidthTimer(*window)->isActive());
        QCOMPARE(setting("HierarchySize")->intValue(), 300);
        MainWindowTestAccess::toggleHierarchy(*window);
        QCOMPARE(MainWindowTestAccess::splitter(*window)->sizes().value(0), 300);
        // The panel didn't open at 300 in the first place, so finding 300 after reopening shows
        // that the stored width was used.
        QVERIFY(opened != 300);
    }

    void hierarchyKeepsTheZoom()
    {
        showWindow();
        // With this on, the view rescales its content when its size changes. Opening the panel
        // narrows the view and must not count as such a resize.
        setting("ScaleOnResize")->setValue(true);
        QVERIFY(MainWindowTestAccess::view(*window)->scaleOnResize());
        addNote();
        MainWindowTestAccess::view(*window)->scale(2.0, 2.0);
        const QTransform before = MainWindowTestAccess::view(*window)->transform();
        MainWindowTestAccess::toggleHierarchy(*window);
        QCoreApplication::processEvents();
        QCOMPARE(MainWindowTestAccess::view(*window)->transform(), before);
        // If the scaling is held back while the panel opens, it has to be on again afterwards.
        QVERIFY(MainWindowTestAccess::view(*window)->scaleOnResize());
    }

    void hierarchyListsTheScene()
    {
        showWindow();
        addNote();
        addNote();
        MainWindowTestAccess::toggleHierarchy(*window);
        // The list is filled from the event loop, so the row counts are waited for.
        QTRY_COMPARE(MainWindowTestAccess::hierarchyView(*window)->itemModel()->rowCount(), 2);
        addNote();
        QTRY_COMPARE(MainWindowTestAccess::hierarchyView(*window)->itemModel()->rowCount(), 3);
        // Undo takes back the last note, and its row goes with it.
        MainWindowTestAccess::commandHandler(*window)->undo();
        QTRY_COMPARE(MainWindowTestAccess::hierarchyView(*window)->itemModel()->rowCount(), 2);
    }

    // Activating a note's row starts its editing on the canvas; a click on a locked item there
    // blinks its row.
    void hierarchyOpensAndBlinksItems()
    {
        // Checks both directions between the panel and the canvas on two notes. The first is
        // opened from its row, the second is locked and clicked on the canvas.
        showWindow();
        addNote();
        addNote();
        MainWindowTestAccess::toggleHierarchy(*window);
        GraphicsItemTreeView* panel = MainWindowTestAccess::hierarchyView(*window);
        QTRY_COMPARE(panel->itemModel()->rowCount(), 2);
        const QList<GraphicsItem*> notes = MainWindowTestAccess::scene(*window)->orderedChildren(nullptr);
        auto* first = qobject_cast<GraphicsTextItem*>(notes.first());
        QVERIFY(first);

        const QModelIndex row = panel->itemModel()->indexOfItem(first);
        Q_EMIT panel->activated(row);
        QCOMPARE(MainWindowTestAccess::view(*window)->editedNote(), first);
        // Ends the editing and clears the selection, so that the click below starts from an idle
        // canvas.
        MainWindowTestAccess::view(*window)->finishEditing();
        MainWindowTestAccess::scene(*window)->clearSelection();
        QCoreApplication::processEvents();

        notes.last()->setLocked(true);
        // The middle of the note, converted from the scene to the view, where the mouse event is
        // sent.
        const QPoint onLocked = MainWindowTestAccess::view(*window)->mapFromScene(notes.last()->globalBoundingRect().center());
        QTest::mouseClick(MainWindowTestAccess::view(*window)->viewport(), Qt::LeftButton, Qt::NoModifier, onLocked);
        QCOMPARE(panel->blinkAnimator()->state(), QAbstractAnimation::Running);
        QCOMPARE(panel->blinkAnimator()->row(), panel->itemModel()->indexOfItem(notes.last()));
        // The animation stops by itself, and the row's blink value has to be back at 0 so that no
        // tint remains.
        QTRY_COMPARE(panel->blinkAnimator()->state(), QAbstractAnimation::Stopped);
        QCOMPARE(panel->itemModel()->indexOfItem(notes.last()).data(GraphicsItemModel::BlinkRole).toDouble(), 0.0);
    }

    // Goes through three pastes from the panel: with the first row selected, with the last one
    // selected, and with none. The first two ask for a place in the order, the third is an
    // ordinary paste.
    void hierarchyPasteGoesAfterTheSelection()
    {
        showWindow();
        addNote();
        addNote();
        MainWindowTestAccess::toggleHierarchy(*window);
        const QList<GraphicsItem*> notes = MainWindowTestAccess::scene(*window)->orderedChildren(nullptr);
        QCOMPARE(notes.size(), 2);
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted words"));
        MainWindowTestAccess::scene(*window)->clearSelection();
        notes.first()->setSelected(true);
        QSignalSpy positioned(MainWindowTestAccess::hierarchyView(*window), &GraphicsItemTreeView::positionedPasteRequested);
        MainWindowTestAccess::hierarchyView(*window)->paste();
        QCOMPARE(positioned.count(), 1);
        // The paste goes on in the background. The place is noted beforehand, so it can be read
        // here while loading still runs.
        QVERIFY(MainWindowTestAccess::loadingState(*window)->value().toBool());
        QVERIFY(MainWindowTestAccess::pendingInsertion(*window));
        QCOMPARE(MainWindowTestAccess::insertionParent(*window).data(), nullptr);
        // The pasted item belongs between the selected note and the one after it, at the top
        // level, so their two order values are the bounds.
        QCOMPARE(MainWindowTestAccess::insertionLowerBound(*window), notes.first()->orderValue());
        QCOMPARE(MainWindowTestAccess::insertionUpperBound(*window), notes.last()->orderValue());
        QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), 30000);

        // After the last row there is no upper bound; with nothing selected, an ordinary paste.
        MainWindowTestAccess::pendingInsertion(*window) = false;
        MainWindowTestAccess::scene(*window)->clearSelection();
        MainWindowTestAccess::scene(*window)->orderedChildren(nullptr).constLast()->setSelected(true);
        MainWindowTestAccess::hierarchyView(*window)->paste();
        QVERIFY(MainWindowTestAccess::pendingInsertion(*window));
        // -1 is the mark for having no upper bound.
        QCOMPARE(MainWindowTestAccess::insertionUpperBound(*window), BigRational(-1));
        QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), 30000);
        MainWindowTestAccess::pendingInsertion(*window) = false;
        MainWindowTestAccess::scene(*window)->clearSelection();
        QSignalSpy plain(MainWindowTestAccess::hierarchyView(*window), &GraphicsItemTreeView::pasteRequested);
        MainWindowTestAccess::hierarchyView(*window)->paste();
        QCOMPARE(plain.count(), 1);
        // Without a selection no place is noted.
        QVERIFY(!MainWindowTestAccess::pendingInsertion(*window));
        QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), 30000);
    }

    // --- about, help and their links ---

    void dialogsToggle_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("about") << "about";
        QTest::newRow("help") << "help";
    }

    void dialogsToggle()
    {
        QFETCH(QString, dialog);
        showWindow();
        const auto toggle = [this, &dialog] {
            if (dialog == QLatin1String("about"))
                MainWindowTestAccess::toggleAboutDialog(*window);
            else
                MainWindowTestAccess::toggleHelpDialog(*window);
        };
        // The first toggle creates the dialog, the second hides it and the third shows the same
        // object again.
        toggle();
        QWidget* shown = dialog == QLatin1String("about") ? MainWindowTestAccess::aboutDialog(*window) : MainWindowTestAccess::helpDialog(*window);
        QVERIFY(shown);
        QCOMPARE(shown->objectName(), dialog);
        // The window is the parent and so deletes the dialog along with itself.
        QCOMPARE(shown->parent(), window.data());
        QVERIFY(shown->isVisible());
        toggle();
        QVERIFY(shown->isHidden());
        toggle();
        QVERIFY(shown->isVisible());
        QCOMPARE(dialog == QLatin1String("about") ? MainWindowTestAccess::aboutDialog(*window) : MainWindowTestAccess::helpDialog(*window), shown);
    }

    void infoLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("result");
        QTest::newRow("key bindings") << ":/keybinder" << "key page";
        QTest::newRow("settings") << ":/settings" << "first page";
        QTest::newRow("licences") << ":/licenses" << "licences";
        QTest::newRow("about") << ":/about" << "about";
        QTest::newRow("web page") << "https://example.com/page" << "nothing";
        // The link has to match as a whole. One that merely begins like a known link does nothing.
        QTest::newRow("look-alike") << ":/keybinder/extra" << "nothing";
    }

    void infoLinks()
    {
        QFETCH(QString, link);
        QFETCH(QString, result);
        PromptsLauncher launcher;
        showWindow();
        CustomizeWindow* settings = MainWindowTestAccess::frame(*window)->settingsWindow();
        QWidget* keys = MainWindowTestAccess::keyBinder(*window);
        QVERIFY(keys);
        // Starts on the last page, and the check below makes sure that this isn't the key page.
        // Both links to the settings then have to change the page to pass.
        settings->setCurrentIndex(settings->count() - 1);
        QVERIFY(settings->pageStack()->currentWidget() != keys);
        settings->hide();
        // Clicked in the help dialog, as the user would.
        MainWindowTestAccess::toggleHelpDialog(*window);
        auto* help = qobject_cast<HtmlDisplayDialog*>(MainWindowTestAccess::helpDialog(*window));
        // Sent by hand in place of a click on a link of the text, so links that the help text
        // doesn't contain can be tried too.
        Q_EMIT help->browser()->anchorClicked(QUrl(link));
        QCoreApplication::processEvents();
        QCOMPARE(settings->isVisible(), result == QLatin1String("key page") || result == QLatin1String("first page"));
        if (result == QLatin1String("key page"))
            QCOMPARE(settings->pageStack()->currentWidget(), keys);
        if (result == QLatin1String("first page"))
            QCOMPARE(settings->currentIndex(), 0);
        // These dialogs are made on first use, so the pointer is tested before its visibility.
        QCOMPARE(MainWindowTestAccess::licenseDialog(*window) && MainWindowTestAccess::licenseDialog(*window)->isVisible(), result == QLatin1String("licences"));
        QCOMPARE(MainWindowTestAccess::aboutDialog(*window) && MainWindowTestAccess::aboutDialog(*window)->isVisible(), result == QLatin1String("about"));
        // A web page is the browser's to open, never the window's.
        QVERIFY(launcher.urls.isEmpty());
        settings->hide();
    }

    void aboutTextKeepsItsBuild()
    {
        AboutDialog about(window);
        QTextDocument* document = about.browser()->document();
        // Blocks are counted from 0, so this is the third one. It carries the version, and its
        // tooltip the build.
        QVERIFY(document->findBlockByNumber(2).text().contains(QStringLiteral("Version %1").arg(QLatin1String(brimlowVersion))));
        QCOMPARE(about.browser()->blockToolTip(2), QStringLiteral("Build: 571a60b6"));
        // With no address configured the maker's links would lead nowhere: they are plain text.
        QList<QString> hrefs;
        // The link to the licences belongs to the program itself and stays without an address.
        // "Changelog" is still there as text below.
        for (const auto& [href, text] : anchorsOf(about.browser()->html()))
            hrefs << href;
        QCOMPARE(hrefs, QList<QString>{QStringLiteral(":/licenses")});
        QVERIFY(document->toPlainText().contains(QStringLiteral("Changelog")));
        // The description's lines each start with their first word.
        static const QRegularExpression lineBreak(QStringLiteral("[\\n\\x{2028}]"));
        const QStringList lines = document->toPlainText().split(lineBreak);
        for (const QString& line : lines)
            QVERIFY2(!line.startsWith(QLatin1Char(' ')), qPrintable(line));
        // Makes sure that the loop above had lines to look at, and that the text didn't arrive as
        // one piece.
        QVERIFY(lines.size() > 3);
        // Links take the theme's link colour, not the dark default.
        about.ensurePolished();
        about.browser()->ensurePolished();
        QVERIFY2(about.browser()->style().contains(QStringLiteral("a { color: #")), qPrintable(about.browser()->style()));
        // After a change of language the version line and the tooltip on it both have to be in
        // place again.
        QCoreApplication::sendEvent(&about, new QEvent(QEvent::LanguageChange));
        QCOMPARE(about.browser()->blockToolTip(2), QStringLiteral("Build: 571a60b6"));
        QVERIFY(document->findBlockByNumber(2).text().contains(QStringLiteral("Version %1").arg(QLatin1String(brimlowVersion))));
    }

    void helpLinksUseTheMakersAddress_data()
    {
        QTest::addColumn<QString>("address");
        // The links are listed in the order of the text.
        QTest::addColumn<QStringList>("links");
        // Without an address the web pages' links would lead nowhere: only the program's own stay.
        QTest::newRow("none") << QString() << QStringList{":/keybinder", ":/about"};
        // Two of the links lie below the versioned handbook and two directly below the address.
        // Those that start with ":/" stay inside the program and are the same in both rows.
        QTest::newRow("configured") << "https://example.org/"
                                    << QStringList{"https://example.org/handbook/2.1", ":/keybinder",
                                                   "https://example.org/handbook/2.1/shortcuts/all-shortcuts",
                                                   "https://example.org/support.php#faq", "https://example.org/forum",
                                                   ":/about"};
    }

    void helpLinksUseTheMakersAddress()
    {
        QFETCH(QString, address);
        QFETCH(QStringList, links);
        Setting webAddress(QStringLiteral("WebAddress"), QString(), 2, 0, QStringLiteral("General Settings"));
        // Stored before the dialog is constructed, since its text is built from the address.
        webAddress.setValue(address);
        HelpDialog help(window);
        QStringList hrefs;
        // Named places (the table's id) are anchors without an address.
        for (const auto& [href, text] : anchorsOf(help.browser()->html())) {
            if (!href.isEmpty())
                hrefs << href;
        }
        // Compares the whole list, so a link that is extra, missing or out of order fails.
        QVERIFY2(hrefs == links, qPrintable(hrefs.join(QLatin1Char(' '))));
        // The texts of the links stay, as text.
        const QString shown = help.browser()->document()->toPlainText();
        for (const char* text : {"handbook", "keyboard shortcuts", "default shortcuts", "FAQ", "forums"})
            QVERIFY2(shown.contains(QLatin1String(text)), text);
        QVERIFY(shown.contains(QStringLiteral("These are Brimlow's most basic controls:")));
    }

    void licencePage_data()
    {
        // The first line of the info is the version and the second the website. Both are needed
        // for the labels: a single line gives none and is no error, while a missing info counts as
        // one assert.
        QTest::addColumn<QString>("info");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("labels");
        QTest::addColumn<int>("asserts");
        QTest::newRow("info and one licence") << "1.2.3\nhttps://example.org" << QStringList{"MIT text"} << true << 0;
        QTest::newRow("two licences in one field") << "4\nhttps://example.org"
                                                   << QStringList{"first text. ", "second text."} << true << 0;
        QTest::newRow("no info file") << QString() << QStringList{"only text"} << false << 1;
        QTest::newRow("info of one line") << "1.0" << QStringList{"text"} << false << 0;
    }

    void licencePage()
    {
        QFETCH(QString, info);
        QFETCH(QStringList, texts);
        QFETCH(bool, labels);
        QTemporaryDir dir;
        QStringList files;
        // A null text means that no info file is handed over. The test is for null and not for
        // empty, in line with the table's QString().
        if (!info.isNull()) {
            QFile file(dir.filePath(QStringLiteral("info")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(info.toUtf8());
            files << file.fileName();
        }
        // The files are named LICENSE0, LICENSE1 and so on. Their texts are joined in this order
        // with nothing between them.
        for (int i = 0; i < texts.size(); ++i) {
            QFile file(dir.filePath(QStringLiteral("LICENSE%1").arg(i)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(texts.at(i).toUtf8());
            files << file.fileName();
        }
        // Drops what was collected earlier, so the number at the end belongs to this page alone.
        fixture.asserts.clear();
        if (info.isNull())
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("Failed reading embedded license")));
        LicenseTabContent page(QStringLiteral("zlib"), files, nullptr);
        QCOMPARE(page.textView()->toPlainText(), texts.join(QString()));
        QCOMPARE(page.versionLabel() != nullptr, labels);
        QCOMPARE(page.websiteLabel() != nullptr, labels);
        if (labels) {
            QVERIFY(page.versionLabel()->rawText().contains(info.section(QLatin1Char('\n'), 0, 0)));
            // The website is shown as a link, so its address is read from the label's markup.
            QCOMPARE(anchorsOf(page.websiteLabel()->rawText()).value(0).first, QStringLiteral("https://example.org"));
        }
        QTEST(int(fixture.asserts.size()), "asserts");
        // The search doesn't match within the page, not even for the name it was made with.
        QVERIFY(!page.filter(QStringLiteral("zlib"), true));
    }

    void licenceDialogHasAPagePerComponent()
    {
        LicenseDialog dialog(window);
        QCOMPARE(dialog.objectName(), QStringLiteral("licenseDialog"));
        QVERIFY(!dialog.searchLineEdit()->isVisible());
        QStringList titles;
        for (int i = 0; i < dialog.count(); ++i)
            titles << dialog.tabButton(i)->text();
        QStringList sorted = titles;
        std::sort(sorted.begin(), sorted.end());
        // The order is a plain comparison of characters, as QString sorts, with capitals before
        // small letters.
        QCOMPARE(titles, sorted);
        QVERIFY(titles.contains(QStringLiteral("qt")));
        // No assert means that the dialog found the info it expects for its components, unlike the
        // row "no info file" above.
        QCOMPARE(fixture.asserts, QStringList());
        // The Qt page names its version and site and holds its licence text.
        for (LicenseTabContent* page : dialog.findChildren<LicenseTabContent*>()) {
            // Pages without a version label are skipped, and the Qt page is recognised by its
            // version. The search ends at the first match, so the failure below the loop is
            // reached when none was found.
            if (!page->versionLabel() || !page->versionLabel()->rawText().contains(QStringLiteral("6.4")))
                continue;
            QCOMPARE(anchorsOf(page->websiteLabel()->rawText()).value(0).first, QStringLiteral("https://www.qt.io"));
            QVERIFY(!page->textView()->toPlainText().isEmpty());
            return;
        }
        QFAIL("no page for Qt");
    }

    // --- usage statistics and assert reporting ---

    void sceneContentsReported()
    {
        addNote();
        addNote();
        // An image that failed to load still counts as an image of the scene.
        addFailedImage(QStringLiteral("/gone/a.png"), int(Error::Recoverable));
        MainWindowTestAccess::reportSceneContents(*window, QStringLiteral("saving"), 42);
        QCOMPARE(statisticsEvents(QStringLiteral("scene")).mid(0, 5),
                 (QStringList{"saving/duration|10ms-100ms|42", "saving/nofImages|1-2|1", "saving/nofNotes|2-5|2",
                              "saving/nofGroups|<1|0", "saving/nofDraws|<1|0"}));
    }

    // The window reports each answered question by its source texts, whatever was filled in, and
    // each error it shows or queues.
    void answersAndErrorsReported()
    {
        answerWith([](ConfirmDialog* dialog) { dialog->buttonByText(QStringLiteral("Keep both"))->click(); });
        QTemporaryDir dir;
        // The name holds a word that is easy to look for. It goes into the question and into the
        // error, and must not leave with either.
        const QString secret = dir.filePath(QStringLiteral("private holiday.png"));
        LoadJob job;
        MainWindowTestAccess::confirmImageOverwrite(*window, secret, &job);
        ModalAnswerHook::set({});
        // The title and the button are reported as they stand in the source, without the file name
        // the user saw.
        QCOMPARE(statisticsEvents(QStringLiteral("confirm")), QStringList{"Image already exists|Keep both|1"});

        // The name sits in the inner error, so the report has to leave out the arguments at every
        // level and not just at the top.
        MainWindowTestAccess::toastHandler(*window)->queueError(
            Error(ErrorCodes::opensrcmissing, QList<Error>{Error(ErrorCodes::opensrcmissing, QList<QVariant>{secret})}));
        QTRY_COMPARE(statisticsEvents(QStringLiteral("error")), QStringList{"error|opensrcmissing|2"});
        // The events are fully decoded first, or a name written with percent signs could slip past
        // the search.
        for (const QUrlQuery& event : MainWindowTestAccess::analyticsHandler(*window)->pendingEvents())
            QVERIFY(!event.toString(QUrl::FullyDecoded).contains(QStringLiteral("holiday")));
    }

    // Closing sends the shutdown batch and waits for it: at most 5 s for each reply that does not
    // come, not at all when nothing may be sent.
    void closeSendsShutdownBatch_data()
    {
        // sent counts the shutdown batches that reach the server, answered or not. The tracker
        // that stalls has received its batch, so it counts 1. When the configuration stalls, the
        // window doesn't learn where to send, so it counts 0.
        QTest::addColumn<QVariant>("consent");
        QTest::addColumn<QString>("service");
        QTest::addColumn<int>("sent");
        QTest::addColumn<bool>("waitsForTimeout");
        QTest::newRow("answering service") << QVariant(true) << "answers" << 1 << false;
        QTest::newRow("configuration never answered") << QVariant(true) << "stalls configuration" << 0 << true;
        QTest::newRow("tracker never answers") << QVariant(true) << "stalls tracker" << 1 << true;
        QTest::newRow("refused port") << QVariant(true) << "refuses" << 0 << false;
        QTest::newRow("no web address") << QVariant(true) << "none" << 0 << false;
        QTest::newRow("consent refused") << QVariant(false) << "answers" << 0 << false;
        QTest::newRow("never asked") << QVariant() << "answers" << 0 << false;
    }

    void closeSendsShutdownBatch()
    {
        QFETCH(QVariant, consent);
        QFETCH(QString, service);
        QFETCH(int, sent);
        QFETCH(bool, waitsForTimeout);
        StatsServer server;
        QVERIFY(server.isListening());
        const QByteArray config = "{\"statistics_enabled\": true, \"site_id\": 2, \"batch_size\": 100, "
                                  "\"tracker_url\": \"" + server.base().toUtf8() + "/track\"}";
        // The last argument is -1 for a request that is to stay without an answer and 0 for one
        // answered normally.
        server.add(QStringLiteral("/stats.php"), config, 200, service == QLatin1String("stalls configuration") ? -1 : 0);
        server.add(QStringLiteral("/track"), "{}", 200, service == QLatin1String("stalls tracker") ? -1 : 0);
        // The queued consent question of the constructor has run; from here on the run is the
        // row's.
        QCoreApplication::processEvents();
        QString address = server.base();
        if (service == QLatin1String("refuses"))
            address = QStringLiteral("http://127.0.0.1:%1").arg(StatsServer::refusedPort());
        // Clearing the address is the case of a program that has nowhere to ask.
        if (service == QLatin1String("none"))
            address.clear();
        Setting webAddress(QStringLiteral("WebAddress"), QString(), 2, 0, QStringLiteral("General Settings"));
        webAddress.setValue(address);
        // The fixture has already answered the question. The reset brings back the unanswered
        // state, which the row "never asked" keeps.
        setting("AllowAnalytics")->reset();
        if (consent.isValid())
            setting("AllowAnalytics")->setValue(consent);
        // One event is waiting when the window closes, and it has to travel with the shutdown
        // batch.
        MainWindowTestAccess::analyticsHandler(*window)->countAction(QStringLiteral("LoadSource/Dropped"), 2, 1);

        LogRecorder log;
        QElapsedTimer clock;
        clock.start();
        // The wait happens inside the call, so the time measured around it is the time the user
        // waits.
        QVERIFY(window->close());
        const qint64 waited = clock.elapsed();
        const QStringList lines = log.lines();
        const qsizetype finished = lines.indexOf(QStringLiteral("Close finished."));
        QVERIFY(finished >= 0);
        // A reply that never comes is given 5 s, and then no longer (the batches sent are counted
        // below); a close with nothing to wait for, or whose reply came, ends its wait with it.
        QCOMPARE(MainWindowTestAccess::analyticsHandler(*window)->timedOutWaits(), waitsForTimeout ? 1 : 0);
        if (waitsForTimeout)
            QVERIFY2(waited >= 4500 && waited < 60000, qPrintable(QString::number(waited)));

        const QList<StatsServer::Request> tracked = server.requestsTo(QStringLiteral("/track"));
        int shutdownBatches = 0;
        for (const StatsServer::Request& bulk : tracked) {
            const QList<QUrlQuery> events = bulkEvents(bulk.body);
            QStringList actions;
            for (const QUrlQuery& event : events)
                actions << event.queryItemValue(QStringLiteral("e_a"));
            // Batches are recognised by their events. One without the shutdown event was sent for
            // another reason and is left out.
            if (!actions.contains(QStringLiteral("shutdown")))
                continue;
            ++shutdownBatches;
            QVERIFY(actions.contains(QStringLiteral("LoadSource/Dropped")));
            QVERIFY(actions.contains(QStringLiteral("duration")));
            // Answered before the close went on.
            QCOMPARE(bulk.answered, service == QLatin1String("answers"));
        }
        QCOMPARE(shutdownBatches, sent);
        // A refusal and a question never answered both read as false. In both cases not even the
        // configuration may be asked for.
        if (!consent.toBool())
            QCOMPARE(server.requestsTo(QStringLiteral("/stats.php")).size(), 0);
        if (service == QLatin1String("refuses")) {
            // The refusal ended the wait: it was handled before the close finished.
            const qsizetype refused = lines.indexOf(QRegularExpression(QStringLiteral("^AnalyticsHandler::fetchConfig: .*")));
            // The lookup gives -1 when the line is missing, so both its presence and its place
            // before the end of the close are checked.
            QVERIFY2(refused >= 0 && refused < finished, qPrintable(lines.join(QLatin1Char('\n'))));
        }
        if (service == QLatin1String("none"))
            QCOMPARE(log.count(QStringLiteral("Usage statistics are not configured")), 1);
    }

    void simulatedAssertIsReportedAndTheProgramGoesOn()
    {
        QTemporaryDir crashData;
        // The arguments are a writable array that ends in a null pointer, in the form main
        // receives them.
        char arg0[] = "brimlow";
        char* argv[] = {arg0, nullptr};
        CrashReporter reporter(crashData.path(), 1, argv);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("Sentry consent")));
        // The consent is bound first and given afterwards, so the reporter has to notice the
        // change and not just read the value at its start. Each expected message is announced
        // before the step that logs it.
        reporter.bindConsentSetting();
        QTest::ignoreMessage(QtDebugMsg, "Sentry consent given");
        setting("AllowAnalytics")->setValue(true);
        QVERIFY(reporter.hasConsent());

        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("Assert \\(false\\): \"Test assert\"")));
        // The assert is reported and the call returns, so the rest of the test runs in the same
        // process.
        MainWindowTestAccess::simulateAssert(*window);
        const QStringList events = QDir(crashData.path()).entryList({QStringLiteral("*.json")}, QDir::Files);
        // The report arrives as a single file in the folder given to the reporter, and it is
        // complete by the time the call returns.
        QCOMPARE(events.size(), 1);
        QFile file(QDir(crashData.path()).filePath(events.first()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject exception = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("exception")).toObject();
        QCOMPARE(exception.value(QStringLiteral("type")).toString(), QStringLiteral("Assert"));
        QCOMPARE(exception.value(QStringLiteral("value")).toString(), QStringLiteral("Assert (false): Test assert"));
        // The window is still there and works.
        addNote();
        QCOMPARE(MainWindowTestAccess::scene(*window)->graphicsItems().size(), 1);

        // Taking the setting passes it to the caller, who has to delete it. This happens before
        // the reporter is closed.
        delete reporter.takeConsentSetting();
        reporter.close();
    }
};

QTEST_MAIN(TestWindowPrompts)
#include "tst_windowprompts.moc"
