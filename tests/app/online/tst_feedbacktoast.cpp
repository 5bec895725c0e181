// The feedback invitation: its title-bar button, the service's configuration from a responder on
// 127.0.0.1, the invitation and what each answer leaves behind.
#include "BrimlowVersion.h"
#include "helper_OnlineFixture.h"
#include "../scene/helper_WholeParentArea.h"

#include "core/TrString.h"
#include "online/FeedbackToast.h"
#include "platform/LinkLauncher.h"
#include "scene/Toast.h"
#include "scene/ToastHandler.h"
#include "settingsui/MainFrame.h"
#include "widgets/CornerWidgetContainer.h"
#include "widgets/DialogButton.h"
#include "widgets/IconButton.h"
#include "widgets/RichTextLabel.h"

#include <QBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLayout>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

namespace {

// Keeps what would have gone to the web browser.
class RecordingLauncher : public LinkLauncher
{
public:
    // Installs itself as the process-wide launcher, so a test sees the addresses that would
    // otherwise be opened.
    RecordingLauncher() { LinkLauncher::setInstance(this); }
    ~RecordingLauncher() override { LinkLauncher::setInstance(nullptr); }
    bool openUrl(const QUrl& url) override
    {
        opened << url;
        // Reports the address as not opened. The tests still expect the answer to be stored after
        // this, so storing it must not depend on the result.
        return false;
    }
    bool showInFolder(const QString&) override { return false; }
    QList<QUrl> opened;
};

QByteArray feedbackConfig(const QJsonObject& values)
{
    return QJsonDocument(values).toJson(QJsonDocument::Compact);
}

// Matches the exact visible text and returns null when no button has it.
DialogButton* buttonIn(Toast* toast, const QString& text)
{
    for (DialogButton* button : toast->findChildren<DialogButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

} // namespace

// Each data row runs between init() and cleanup() with its own window, launcher and fixture.
// Whatever the invitation should find, such as settings and server replies, is prepared before
// build(), because building is what leads to the configuration request.
class TestFeedbackToast : public QObject
{
    Q_OBJECT

private:
    OnlineFixture fixture;
    std::unique_ptr<QWidget> window;
    // This and the two pointers below are set afresh by build() and own nothing. The frame is a
    // child of the window and dies with it, so none of them may be used after cleanup().
    MainFrame* frame = nullptr;
    ToastHandler* toasts = nullptr;
    FeedbackToast* feedback = nullptr;
    std::unique_ptr<RecordingLauncher> launcher;

    // The stored answer is the version it was given for. An empty string means that nothing was
    // stored.
    QString answered() const
    {
        return settingsHandler->value(QStringLiteral("General Settings/BetaFeedback")).toString();
    }

    // The main window's frame and notices with the invitation, as the window builds them.
    void build(const QString& webAddress)
    {
        fixture.start(webAddress, QVariant());
        window = std::make_unique<QWidget>();
        auto* layout = new QBoxLayout(QBoxLayout::TopToBottom, window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        frame = new MainFrame(window.get());
        layout->addWidget(frame);
        window->resize(600, 400);
        frame->setupUi(window.get(), TrString(QStringLiteral("Test"), QStringLiteral("Board")));
        toasts = new ToastHandler(window.get(), new WholeParentArea(window.get()));
        // Comes last because it takes both the frame, whose corner container receives the button,
        // and the toast handler by reference.
        feedback = new FeedbackToast(*frame, *toasts);
        window->show();
    }

    // With the service answering this configuration; the test's own message marks the reply as
    // handled.
    void buildWithConfig(QJsonObject config)
    {
        // Replaces a toast_message given by the caller, so a test that needs its own text has to
        // register its reply and call build() itself.
        config.insert(QStringLiteral("toast_message"), QStringLiteral("<b>Test</b> survey"));
        // The reply is registered before build(), so the request already finds it.
        fixture.server->add(QStringLiteral("/feedback.php"), feedbackConfig(config));
        build(fixture.server->base());
        // The message differs from the built-in one once the reply has been processed, so after
        // this wait the other configured values can be checked directly.
        QTRY_COMPARE(feedback->message(), QStringLiteral("<b>Test</b> survey"));
    }

    // A scheduled invitation shows as a timer directly under the feedback object. The timer's
    // existence is tested, not whether it is running, and timers deeper in the tree do not count.
    bool planned() const { return !feedback->findChildren<QTimer*>(Qt::FindDirectChildrenOnly).isEmpty(); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(fixture.setUp());
        // In place before any test builds a window, so no click can reach the real launcher.
        launcher = std::make_unique<RecordingLauncher>();
    }

    void cleanup()
    {
        // The widgets go first, while the launcher and the fixture they may still use exist. The
        // launcher then unregisters itself before the fixture is taken down.
        window.reset();
        launcher.reset();
        fixture.tearDown();
    }

    void titleBarButton_data()
    {
        QTest::addColumn<bool>("configured");
        QTest::newRow("no web address") << false;
        QTest::newRow("service without configuration") << true;
    }

    void titleBarButton()
    {
        QFETCH(bool, configured);
        LogRecorder log;
        build(configured ? fixture.server->base() : QString());
        IconButton* button = feedback->headerButton();
        QVERIFY(button);
        QCOMPARE(button->objectName(), QStringLiteral("headerButton"));
        QCOMPARE(button->iconPath(), QStringLiteral(":/icons/feedback.svg"));
        QCOMPARE(button->toolTip(), QStringLiteral("Feedback"));
        auto* corner = frame->findChild<CornerWidgetContainer*>(QStringLiteral("windowCornerWidgets"));
        QVERIFY(corner);
        // Index 1 makes the button the second item of the corner layout, so adding or moving a
        // corner widget affects this check.
        QCOMPARE(corner->layout()->indexOf(button), 1);
        QVERIFY(corner->widgets().contains(button));

        if (configured)
            QTRY_COMPARE(fixture.server->requestsTo(QStringLiteral("/feedback.php")).size(), 1);
        button->click();
        if (!configured) {
            // Without a web address a click logs one line and does nothing else: no address is
            // opened, no answer is stored and no request is sent.
            QCOMPARE(log.count(QStringLiteral("Feedback notices are not configured")), 1);
            QVERIFY(launcher->opened.isEmpty());
            QCOMPARE(answered(), QString());
            QCOMPARE(fixture.server->requestCount(), 0);
            return;
        }
        // A 404 leaves the default survey in place.
        QCOMPARE(launcher->opened.size(), 1);
        QCOMPARE(launcher->opened.first().adjusted(QUrl::RemoveQuery), QUrl(fixture.server->base() + "/feedback.php"));
        // Opening the survey from the title bar counts as an answer for this version, just as the
        // invitation's own button does.
        QCOMPARE(answered(), FeedbackToast::feedbackVersion);
    }

    void configurationRequest()
    {
        // Stored before build() so that the request can carry it as cid.
        fixture.settings.store(QStringLiteral("Analytics Settings/AnalyticsClientId"), QStringLiteral("00000000deadbeef"));
        build(fixture.server->base());
        QTRY_COMPARE(fixture.server->requestsTo(QStringLiteral("/feedback.php")).size(), 1);
        const StatsServer::Request request = fixture.server->requestsTo(QStringLiteral("/feedback.php")).first();
        QCOMPARE(request.method, QByteArray("GET"));
        // The whole query is compared as one string, which fixes the order of the parameters as
        // well as their values.
        QCOMPARE(request.query, QStringLiteral("version=%1&cid=00000000deadbeef&lang=english").arg(QLatin1String(brimlowVersion)));
        // Just the start is compared, leaving what follows "(Windows " open.
        QVERIFY(request.headers.value("user-agent").startsWith(QByteArray(QByteArray("Brimlow/") + brimlowVersion + " (Windows ")));
    }

    void invitationPlanned_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("timeout");
        QTest::addColumn<QString>("answeredBefore");
        QTest::addColumn<bool>("shown");
        QTest::newRow("disabled") << false << 20 << QString() << false;
        QTest::newRow("enabled") << true << 20 << QString() << true;
        // An answer counts for its own version alone: with 2.0.0 stored the invitation still
        // comes, with 2.1.0 it does not.
        QTest::newRow("answered for an earlier version") << true << 20 << "2.0.0" << true;
        QTest::newRow("answered for this version") << true << 20 << "2.1.0" << false;
        // A delay has to be above zero for an invitation to be planned. With 0 or -5 the toast
        // still reports itself as enabled, but no timer is created.
        QTest::newRow("enabled without delay") << true << 0 << QString() << false;
        QTest::newRow("negative delay") << true << -5 << QString() << false;
    }

    void invitationPlanned()
    {
        QFETCH(bool, enabled);
        QFETCH(int, timeout);
        QFETCH(QString, answeredBefore);
        QFETCH(bool, shown);
        if (!answeredBefore.isEmpty())
            fixture.settings.store(QStringLiteral("General Settings/BetaFeedback"), answeredBefore);
        buildWithConfig({{QStringLiteral("toast_enabled"), enabled}, {QStringLiteral("toast_timeout"), timeout}});
        QCOMPARE(feedback->isToastEnabled(), enabled);
        // A disabled toast reports -1 whatever timeout was sent, so the first row gives -1 and not
        // 20. An enabled one passes the value on unchanged, even -5.
        QCOMPARE(feedback->toastDelay(), enabled ? timeout : -1);
        QCOMPARE(planned(), shown);
        if (!shown) {
            // Checking at once is enough, since planned() has just shown that no timer is left to
            // bring the invitation later.
            QVERIFY(!toasts->toast(QStringLiteral("feedback")));
            return;
        }
        QTRY_VERIFY(toasts->toast(QStringLiteral("feedback")));
        Toast* invitation = toasts->toast(QStringLiteral("feedback"));
        QCOMPARE(invitation->options().timeout, -1);
        QVERIFY(invitation->options().closable);
        auto* label = invitation->findChild<RichTextLabel*>(QStringLiteral("feedbackShow"));
        QVERIFY(label);
        QCOMPARE(label->rawText(), QStringLiteral("<b>Test</b> survey"));
        QVERIFY(invitation->findChild<QFrame*>(QStringLiteral("betaFeedback")));
        QStringList buttons;
        // Text and object name are joined so that one list comparison covers the buttons, their
        // order and which of them is primary.
        for (DialogButton* button : invitation->findChildren<DialogButton*>())
            buttons << button->text() + QLatin1Char(':') + button->objectName();
        QCOMPARE(buttons, (QStringList{"Give feedback:primary", "Maybe later:secondary", "Don't ask again:secondary"}));
    }

    void answers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("dismissNote");
        QTest::newRow("give feedback") << "Give feedback" << true << "2.1.0" << false;
        // Nothing is stored, so a later start may invite again, whereas the other two answers
        // store the version and stop that.
        QTest::newRow("maybe later") << "Maybe later" << false << QString() << true;
        QTest::newRow("don't ask again") << "Don't ask again" << false << "2.1.0" << true;
    }

    void answers()
    {
        QFETCH(QString, button);
        QFETCH(bool, opened);
        QFETCH(bool, dismissNote);
        fixture.settings.store(QStringLiteral("Analytics Settings/AnalyticsClientId"), QStringLiteral("00000000deadbeef"));
        buildWithConfig({{QStringLiteral("toast_enabled"), true},
                         {QStringLiteral("toast_timeout"), 10},
                         {QStringLiteral("toast_dismiss_message"), QStringLiteral("Later then.")}});
        QTRY_VERIFY(toasts->toast(QStringLiteral("feedback")));
        DialogButton* choice = buttonIn(toasts->toast(QStringLiteral("feedback")), button);
        QVERIFY(choice);
        choice->click();
        // A widget released with deleteLater() disappears when its DeferredDelete event is
        // delivered. processEvents() does not deliver that event, so it is sent explicitly before
        // the toast is expected to be gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QVERIFY(!toasts->toast(QStringLiteral("feedback")));
        // QTEST takes the expected value straight from the "stored" column, which is why that
        // column is not fetched above.
        QTEST(answered(), "stored");

        QCOMPARE(launcher->opened.size(), opened ? 1 : 0);
        if (opened) {
            const QUrl survey = launcher->opened.first();
            QCOMPARE(survey.adjusted(QUrl::RemoveQuery), QUrl(fixture.server->base() + "/feedback.php"));
            // The survey gets the same parameters as the configuration request.
            QCOMPARE(survey.query(), QStringLiteral("version=%1&cid=00000000deadbeef&lang=english").arg(QLatin1String(brimlowVersion)));
        }

        // Waits for the note where one is expected. For "Give feedback" the comparison holds as
        // soon as no note is found.
        QTRY_COMPARE(toasts->toast(QStringLiteral("feedback2")) != nullptr, dismissNote);
        if (!dismissNote)
            return;
        Toast* note = toasts->toast(QStringLiteral("feedback2"));
        // Unlike the invitation, whose timeout is -1, the note is given a timeout of 5000.
        QCOMPARE(note->options().timeout, 5000);
        QCOMPARE(note->findChild<RichTextLabel*>(QStringLiteral("feedbackDismiss"))->rawText(),
                 QStringLiteral("Later then."));
        buttonIn(note, QStringLiteral("Dismiss"))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!toasts->toast(QStringLiteral("feedback2")));
    }

    // The service's text is shown with its links, but a picture it names is never loaded: a label
    // decodes it on the GUI thread whatever size it declares.
    void serviceTextLoadsNoPicture()
    {
        // The picture is embedded as a data address, so showing it would need no network access.
        const QString picture =
            QStringLiteral("<img src=\"data:image/png;base64,%1\">").arg(QString::fromLatin1(tallPictureBytes().toBase64()));
        fixture.server->add(QStringLiteral("/feedback.php"),
                            feedbackConfig(QJsonObject{{QStringLiteral("toast_enabled"), true},
                                                       {QStringLiteral("toast_timeout"), 10},
                                                       {QStringLiteral("toast_message"),
                                                        QString(QStringLiteral("Tell <a href=\"https://example.org/\">us</a>") + picture)}}));
        // Calls build() directly because buildWithConfig() would overwrite the message under test.
        // The toast appearing marks the reply as handled instead.
        build(fixture.server->base());
        QTRY_VERIFY(toasts->toast(QStringLiteral("feedback")));
        auto* label = toasts->toast(QStringLiteral("feedback"))->findChild<RichTextLabel*>(QStringLiteral("feedbackShow"));
        QVERIFY(label);
        // The tall picture would push the label's height past this bound if it were laid out.
        QVERIFY2(label->sizeHint().height() < 100, qPrintable(QString::number(label->sizeHint().height())));
        // The picture's tag is gone from the text itself, while the link stays as it was sent.
        QCOMPARE(label->rawText(), QStringLiteral("Tell <a href=\"https://example.org/\">us</a>"));
    }

    // Only a web address replaces the built-in survey: the desktop opens whatever it is given.
    void surveyAddress_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("taken");
        QTest::newRow("web address") << "http://127.0.0.1:9/survey?id=4" << true;
        QTest::newRow("secure web address") << "https://127.0.0.1:9/survey" << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("program") << "/usr/bin/xterm" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
    }

    void surveyAddress()
    {
        QFETCH(QString, url);
        QFETCH(bool, taken);
        LogRecorder log;
        buildWithConfig({{QStringLiteral("url"), url}});
        const QUrl expected = taken ? QUrl(url) : QUrl(fixture.server->base() + "/feedback.php");
        // The address is kept exactly as sent, including a query such as id=4. The parameters are
        // added when it is opened, so the comparison further down leaves the query out.
        QCOMPARE(feedback->surveyUrl(), expected);
        QCOMPARE(log.count(QStringLiteral("Ignoring a feedback survey address")), !taken && !url.isEmpty() ? 1 : 0);
        feedback->headerButton()->click();
        QCOMPARE(launcher->opened.size(), 1);
        QCOMPARE(launcher->opened.first().adjusted(QUrl::RemoveQuery), expected.adjusted(QUrl::RemoveQuery));
        QVERIFY(QUrlQuery(launcher->opened.first()).hasQueryItem(QStringLiteral("version")));
    }

    void configurationFaults_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("logged");
        // An error page is no configuration: the log says that the request failed.
        QTest::newRow("server error") << 500 << QByteArray("<html>down</html>") << false
                                      << "FeedbackToast::fetchConfig: the request failed: ";
        QTest::newRow("not found") << 404 << QByteArray("<html>Not here</html>") << false
                                   << "FeedbackToast::fetchConfig: the request failed: ";
        // The object is cut off after a readable toast_enabled, so this row also shows that
        // nothing is taken from a reply that fails to parse.
        QTest::newRow("not JSON") << 200 << QByteArray("{\"toast_enabled\": true,") << false
                                  << "Failed parsing feedback config json:";
        QTest::newRow("empty body") << 200 << QByteArray() << false << "Failed parsing feedback config json:";
        // Status and body play no part here, since the request goes to another port than the test
        // server's.
        QTest::newRow("refused port") << 200 << QByteArray() << true << "FeedbackToast::fetchConfig: ";
    }

    void configurationFaults()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, refused);
        QFETCH(QString, logged);
        LogRecorder log;
        fixture.server->add(QStringLiteral("/feedback.php"), body, status);
        const QString base = refused ? QStringLiteral("http://127.0.0.1:%1").arg(StatsServer::refusedPort())
                                     : fixture.server->base();
        build(base);
        // The message stays at its default in these cases, so the log line is what tells that the
        // reply has been dealt with.
        QTRY_COMPARE(log.count(logged), 1);
        // A reply with an error status must not reach the JSON parser, or the log would blame the
        // format instead of the request.
        if (status != 200)
            QCOMPARE(log.count(QStringLiteral("Failed parsing")), 0);
        QVERIFY(!feedback->isToastEnabled());
        QCOMPARE(feedback->toastDelay(), -1);
        QVERIFY(!planned());
        QVERIFY(feedback->message().contains(QStringLiteral("Hey! How's the Beta?")));
        // The button still leads to the built-in survey.
        feedback->headerButton()->click();
        QCOMPARE(launcher->opened.size(), 1);
        // The built-in address is formed from the configured base, so it is the same form even
        // when that base refuses connections.
        QCOMPARE(launcher->opened.first().adjusted(QUrl::RemoveQuery), QUrl(base + "/feedback.php"));
    }
};

// The test class is defined in a source file, so its generated moc code has to be included after
// it.
QTEST_MAIN(TestFeedbackToast)
#include "tst_feedbacktoast.moc"
