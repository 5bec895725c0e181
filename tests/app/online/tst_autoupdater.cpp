// The update check against a responder on 127.0.0.1: what each reply leads to, what the request
// carries, the https rule, the updater dialog's states and the server's message window.
#include "BrimlowVersion.h"
#include "helper_OnlineFixture.h"

#include "core/ErrorCodes.h"
#include "core/LoggingHandler.h"
#include "core/MessageRing.h"
#include "helper_PngWriter.h"
#include "images/ImageDecoding.h"
#include "online/AutoUpdater.h"
#include "widgets/DocumentPictures.h"
#include "online/OnlineRequest.h"
#include "platform/LinkLauncher.h"
#include "widgets/CheckBox.h"
#include "widgets/DialogButton.h"
#include "widgets/HtmlBrowser.h"
#include "widgets/IconButton.h"
#include "widgets/ProgressEntry.h"
#include "widgets/RichTextLabel.h"

#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QBuffer>
#include <QScopeGuard>
#include <QImageReader>
#include <QFile>
#include <QLabel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>

#include <functional>

namespace {

// The version that the prepared replies offer. It has to rank above brimlowVersion, as the row
// "newer version" expects an offer from it, and the literal "2.2.0" texts in outcomes_data() must
// change together with it.
const QString newerVersion = QStringLiteral("2.2.0");

// Builds a reply with what the updater needs for an offer. Tests remove or replace single keys of
// it, so that a changed result can be put down to that key: without "messagebuttons" the result
// drops from 2 to 0 in outcomes_data().
QJsonObject completeReply(const QString& version)
{
    QJsonObject reply;
    reply.insert(QStringLiteral("version"), version);
    reply.insert(QStringLiteral("message"), QStringLiteral("<p>Brimlow %1 is out.</p>").arg(version));
    reply.insert(QStringLiteral("updatefiles"), QJsonArray{QJsonArray{QStringLiteral("brimlow"), QStringLiteral("00")}});
    reply.insert(QStringLiteral("messagebuttons"),
                 QJsonArray{QJsonObject{{QStringLiteral("label"), QStringLiteral("Update")},
                                        {QStringLiteral("action"), QStringLiteral("accept")},
                                        {QStringLiteral("role"), QStringLiteral("primary")}}});
    return reply;
}

// The same object gives the same bytes on each call, since QJsonObject keeps its keys sorted.
// oversizedReplies_data() and oversizedReplies() depend on this: each builds the reply by itself,
// and one pads it to a size worked out from the other.
QByteArray json(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Encodes a 4 by 3 picture of one colour. PNG loses nothing, so a test may compare a decoded pixel
// with the colour exactly, as imagesEndBeforeTheMessage() does for red.
QByteArray pngBytes(const QColor& color)
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    // The buffer writes through a pointer to bytes, so bytes is declared first and outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Keeps the addresses the updater hands to the desktop's browser.
class UpdateLinkRecorder : public LinkLauncher
{
public:
    // The registration belongs to the whole process. The destructor clears it whoever holds it by
    // then, so an old recorder has to go before a new one is made; cleanup() resets launcher for
    // that reason before the next init().
    UpdateLinkRecorder() { LinkLauncher::setInstance(this); }
    ~UpdateLinkRecorder() override { LinkLauncher::setInstance(nullptr); }
    bool openUrl(const QUrl& url) override
    {
        // Nothing is launched: the address is kept in call order and success is reported, so the
        // caller goes on as after a working launch.
        openedUrls << url;
        return true;
    }
    bool showInFolder(const QString&) override { return false; }
    QList<QUrl> openedUrls;
};

// An updater whose dialog can be put into the download state, which only the installing steps
// enter otherwise.
class DownloadingUpdater : public AutoUpdater
{
public:
    using AutoUpdater::AutoUpdater;
    // Makes the inherited step callable from a test. cancelWhileDownloading() reaches it by a
    // static_cast from AutoUpdater, which holds because build() creates this class.
    void enterDownloading() { showDownloading(); }
};

// Runs the action on the modal window as soon as it is open; the window is closed afterwards when
// the action left it open, so that no test hangs.
void onModalWindow(const std::function<void(QDialog*)>& action)
{
    // The timer fires once an event loop runs, so this function is called before the window is
    // opened and the action then runs inside the window's own loop. Actions may capture a test's
    // locals by reference, as showUpdateMessage() returns to the test after the window has ended.
    QTimer::singleShot(0, [action] {
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Without a modal window the action is dropped silently. Tests notice through variables
        // that the action should have set, such as checked or found still being false, or ended
        // still being -2.
        if (!window)
            return;
        action(window);
        // -1 differs from both QDialog::Rejected (0) and QDialog::Accepted (1), so a recorded -1
        // tells that the action itself left the window open. The row "web link" expects just that.
        if (window->isVisible())
            window->done(-1);
    });
}

// The lookup goes by object name, which ties these tests to the name the window gives its message
// view; under another name the result is null.
HtmlBrowser* messageBrowser(QDialog* window)
{
    return window->findChild<HtmlBrowser*>(QStringLiteral("updateMessage"));
}

// Returns the first button whose text equals the label exactly, or null. Labels therefore have to
// be unique within a window, or the press may land on the wrong button.
DialogButton* messageButton(QDialog* window, const QString& label)
{
    for (DialogButton* button : window->findChildren<DialogButton*>()) {
        if (button->text() == label)
            return button;
    }
    return nullptr;
}

} // namespace

// A test first gives the responder its replies and stores its settings, then calls build() for the
// updater and check() for one complete version check, and compares the outcome with what the
// responder saw. init() and cleanup() surround each data row, so no updater or reply is carried
// from one row to the next.
class TestAutoUpdater : public QObject
{
    Q_OBJECT

private:
    OnlineFixture fixture;
    // Lives as long as the test object rather than one row: consentLineLoadsNoPicture_data()
    // writes a file here that the rows read later.
    QTemporaryDir pictures;
    std::unique_ptr<LoggingHandler> logging;
    std::unique_ptr<AutoUpdater> updater;
    std::unique_ptr<UpdateLinkRecorder> launcher;

    QString versionUrl() const { return fixture.server->base() + QStringLiteral("/version.php"); }

    // Without webAddress the updater has no address of its own to fall back on, so a check with an
    // empty url ends with "No address is configured for update checks." Tests that want a
    // changelog pass the responder's base address instead.
    void build(const QString& webAddress = QString())
    {
        fixture.start(webAddress, false);
        logging = std::make_unique<LoggingHandler>();
        updater = std::make_unique<DownloadingUpdater>(*fixture.localServer, *logging, nullptr);
    }

    // The result and message of one check.
    QList<QVariant> check(const QString& url, int flags)
    {
        // The spy is connected before the check starts. Its wait() counts signals that arrive
        // while it waits, so this function relies on versionCheckFinished coming from the event
        // loop and not from within checkForUpdates(), even for an address refused at once.
        QSignalSpy finished(updater.get(), &AutoUpdater::versionCheckFinished);
        updater->checkForUpdates(QStringLiteral("/opt/brimlow/brimlow"), url, QString(), flags);
        // A check that does not finish within 15 seconds gives an empty list. A finished one gives
        // two values, the result and the message, which is why tests compare the size with 2
        // before reading them.
        if (!finished.wait(15000))
            return {};
        return finished.first();
    }

private Q_SLOTS:
    // QtTest calls this before each data row and does not run the row when the check here fails.
    // The recorder is in place before a test can open any link.
    void init()
    {
        QVERIFY(fixture.setUp());
        launcher = std::make_unique<UpdateLinkRecorder>();
    }

    // The updater goes first, since build() handed it references to the log and to the fixture's
    // local server, which have to outlive it. The fixture is taken down last.
    void cleanup()
    {
        updater.reset();
        logging.reset();
        launcher.reset();
        fixture.tearDown();
    }

    void outcomes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("skipped");
        // The result is VersionCheckResult as a number: 0 for a failed check, 1 for up to date, 2
        // for a newer version found.
        QTest::addColumn<int>("result");
        // Counts the updateAvailable signals, which is not the same as the result: a skipped
        // version still gives result 2 but 0 offers.
        QTest::addColumn<int>("offers");
        // An empty text means that the wording is left open and outcomes() merely asks for some
        // message.
        QTest::addColumn<QString>("message");

        const QString upToDate = QStringLiteral("Your version of Brimlow is up to date.");
        const QString incomplete = QStringLiteral("Incomplete update data received from the server.");
        // Each variant is a copy lacking one key, so completeReply() itself stays usable for the
        // other rows.
        QJsonObject noButtons = completeReply(newerVersion);
        noButtons.remove(QStringLiteral("messagebuttons"));
        QJsonObject noVersion = completeReply(newerVersion);
        noVersion.remove(QStringLiteral("version"));

        QTest::newRow("newer version") << json(completeReply(newerVersion)) << 200 << 0 << "" << 2 << 1
                                       << "A new version is available: 2.2.0";
        // Built from brimlowVersion rather than a literal, so the row stays true when the
        // program's version is raised.
        QTest::newRow("own version") << json(completeReply(QString::fromLatin1(brimlowVersion))) << 200 << 0 << "" << 1
                                     << 0 << upToDate;
        // With UpdateToSelf an equal version counts as an update, so the same reply that gave 1
        // and no offer in the row before gives 2 and one offer here.
        QTest::newRow("own version to self") << json(completeReply(QString::fromLatin1(brimlowVersion))) << 200
                                             << int(AutoUpdater::UpdateToSelf) << "" << 2 << 1
                                             << QStringLiteral("A new version is available: %1").arg(QLatin1String(brimlowVersion));
        // UpdateToSelf admits the equal version but not an older one. The literal 2.0.0 has to
        // stay below brimlowVersion for this to be tested.
        QTest::newRow("older version to self") << json(completeReply(QStringLiteral("2.0.0"))) << 200
                                               << int(AutoUpdater::UpdateToSelf) << "" << 1 << 0 << upToDate;
        // A higher version number alone is not enough: without buttons the reply counts as
        // incomplete and the check as failed.
        QTest::newRow("newer without buttons") << json(noButtons) << 200 << 0 << "" << 0 << 0 << incomplete;
        // A reply that cannot say which version is current is a failed check, never "up to date".
        QTest::newRow("no version") << json(noVersion) << 200 << 0 << "" << 0 << 0 << incomplete;
        QTest::newRow("empty object") << QByteArray("{}") << 200 << 0 << "" << 0 << 0 << incomplete;
        // A number in place of the text is not converted; the reply is treated as if it named no
        // version.
        QTest::newRow("version not a text") << QByteArray("{\"version\": 3}") << 200 << 0 << "" << 0 << 0 << incomplete;
        // The server's own error text is not passed on: the message is the same as for any other
        // incomplete reply.
        QTest::newRow("server's error only") << QByteArray("{\"error\": \"maintenance\"}") << 200 << 0 << "" << 0 << 0
                                             << incomplete;
        // Valid JSON, but its top level is not an object, so it ends like a body that is no JSON
        // at all.
        QTest::newRow("array") << QByteArray("[\"2.2.0\"]") << 200 << 0 << "" << 0 << 0 << incomplete;
        QTest::newRow("not json") << QByteArray("<html>maintenance</html>") << 200 << 0 << "" << 0 << 0 << incomplete;
        QTest::newRow("empty body") << QByteArray() << 200 << 0 << "" << 0 << 0 << incomplete;
        // The body is a complete offer, so the status 500 alone makes this check fail.
        QTest::newRow("server error") << json(completeReply(newerVersion)) << 500 << 0 << "" << 0 << 0 << "";
        // Skipping silences the offer and not the check: result and message are those of a newer
        // version, while no updateAvailable is sent.
        QTest::newRow("skipped version") << json(completeReply(newerVersion)) << 200 << 0 << "2.2.0" << 2 << 0
                                         << "A new version is available: 2.2.0";
        // The stored version has to match the offered one; having skipped 2.1.9 does not hold back
        // 2.2.0.
        QTest::newRow("other version skipped") << json(completeReply(newerVersion)) << 200 << 0 << "2.1.9" << 2 << 1
                                               << "A new version is available: 2.2.0";
        // The flag drops the stored 2.2.0 before it is compared, so the very version that was
        // skipped is offered again.
        QTest::newRow("skip cleared first") << json(completeReply(newerVersion)) << 200
                                            << int(AutoUpdater::ClearSkipVersion) << "2.2.0" << 2 << 1
                                            << "A new version is available: 2.2.0";
    }

    void outcomes()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(int, flags);
        QFETCH(QString, skipped);
        QFETCH(int, result);
        QFETCH(int, offers);
        QFETCH(QString, message);
        // Stored before build(), so the value is there when the updater is made. Rows without a
        // skipped version leave the key unset instead of storing an empty text.
        if (!skipped.isEmpty())
            fixture.settings.store(QStringLiteral("General Settings/SkipVersion"), skipped);
        fixture.server->add(QStringLiteral("/version.php"), body, status);
        build();
        QSignalSpy available(updater.get(), &AutoUpdater::updateAvailable);
        const QList<QVariant> outcome = check(versionUrl(), flags);
        QCOMPARE(outcome.size(), 2);
        QCOMPARE(int(outcome.at(0).value<AutoUpdater::VersionCheckResult>()), result);
        if (!message.isEmpty())
            QCOMPARE(outcome.at(1).toString(), message);
        else
            QVERIFY(!outcome.at(1).toString().isEmpty());
        // A message without images goes out at once.
        QCoreApplication::processEvents();
        // Comparing the exact count also catches an offer that is sent twice, and for rows with 0
        // one that is sent although it should be held back.
        QCOMPARE(available.size(), offers);
        // The body is parsed only for rows with an offer, as other rows send text that is no JSON
        // object. The expected version is read from the reply itself, so the row needs no column
        // for it.
        if (offers)
            QCOMPARE(available.first().first().value<AutoUpdater::UpdateMessage>().version,
                     QJsonDocument::fromJson(body).object().value(QStringLiteral("version")).toString());
        // The skipped version has to be gone from the settings and not just ignored for this one
        // check.
        if (flags & AutoUpdater::ClearSkipVersion)
            QCOMPARE(settingsHandler->value(QStringLiteral("General Settings/SkipVersion")).toString(), QString());
        // A silent check never shows the dialog.
        QVERIFY(!updater->isVisible());
    }

    void failedRequests_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("message");
        // How many requests reach the responder. 0 shows that an address was turned down or
        // unreachable before anything arrived there; the redirect row expects 1, as its first
        // address is asked and answered.
        QTest::addColumn<int>("requests");
        // How the failure is logged: without an address nobody was asked, which is no fault.
        QTest::addColumn<int>("level");
        QTest::newRow("no address") << "" << "No address is configured for update checks." << 0 << int(QtInfoMsg);
        // "refused" is a marker that failedRequests() replaces, because the port is asked for at
        // run time. The message stays open here.
        QTest::newRow("refused port") << "refused" << "" << 0 << int(QtWarningMsg);
        QTest::newRow("plain http elsewhere") << "http://example.org/version.php"
                                              << "Refused to fetch update data from http://example.org/version.php: "
                                                 "only https addresses are used for updates."
                                              << 0 << int(QtWarningMsg);
        QTest::newRow("file address") << "file:///etc/passwd" << "" << 0 << int(QtWarningMsg);
        // The https rule is applied again to the target of a redirect, so an allowed first address
        // cannot lead to a refused one. The message names the target and not the address that was
        // asked first.
        QTest::newRow("redirect to plain http")
            << "/moved" << "Refused to fetch update data from http://example.org/version.php: only https addresses are "
                           "used for updates."
            << 1 << int(QtWarningMsg);
    }

    void failedRequests()
    {
        QFETCH(QString, address);
        QFETCH(QString, message);
        QFETCH(int, requests);
        QFETCH(int, level);
        // Registered for every row, though only the redirect row asks for it.
        fixture.server->add(QStringLiteral("/moved"), "", 302, 0, "Location: http://example.org/version.php\r\n");
        build();
        // Turns the row's marker into an address: "refused" becomes a port on this machine that
        // accepts no connection, a leading slash means a path on the responder, and anything else,
        // the empty text included, is used as it stands.
        if (address == QLatin1String("refused"))
            address = QStringLiteral("http://127.0.0.1:%1/version.php").arg(StatsServer::refusedPort());
        else if (address.startsWith(QLatin1Char('/')))
            address = fixture.server->base() + address;
        const QList<QVariant> outcome = check(address, 0);
        QCOMPARE(outcome.size(), 2);
        QCOMPARE(outcome.at(0).value<AutoUpdater::VersionCheckResult>(), AutoUpdater::CheckFailed);
        if (!message.isEmpty())
            QCOMPARE(outcome.at(1).toString(), message);
        QVERIFY(!outcome.at(1).toString().isEmpty());
        QCOMPARE(fixture.server->requestCount(), requests);
        QCOMPARE(updater->lastFailure().code(), ErrorCodes::updatefetcherr);
        // Collects the level of each log line about the failure. Comparing with a list of one
        // checks two things at once: the level is right, and the failure was logged exactly once.
        QList<int> levels;
        for (const LoggingHandler::LogMessage& logged : logging->messages().inOrder())
            if (logged.message.contains(QStringLiteral("Failed to fetch version data.")))
                levels << int(logged.type);
        QCOMPARE(levels, QList<int>{level});
    }

    // The start's silent check makes no window widgets; a window opened after it failed shows its
    // own check's outcome and changelog.
    void windowMadeOnFirstShowing()
    {
        fixture.server->add(QStringLiteral("/changelog.html"), "<b>Faster</b> loading", 200);
        build(fixture.server->base());
        // Checked before any check has run: the browser does not exist yet, rather than being
        // merely hidden.
        QVERIFY(!updater->findChild<HtmlBrowser*>());
        QCOMPARE(check(QString(), 0).value(0).value<AutoUpdater::VersionCheckResult>(), AutoUpdater::CheckFailed);
        QVERIFY(!updater->changelog());
        QVERIFY(!updater->isVisible());

        // The second check is made to fail on its own, by a refused connection, so that what the
        // window shows belongs to this check and not to the silent one before it.
        const QString refused = QStringLiteral("http://127.0.0.1:%1/version.php").arg(StatsServer::refusedPort());
        QCOMPARE(check(refused, AutoUpdater::ShowDialog).value(0).value<AutoUpdater::VersionCheckResult>(),
                 AutoUpdater::CheckFailed);
        QVERIFY(updater->isVisible());
        QVERIFY(!updater->detailsButtonWidget()->isHidden());
        QVERIFY(updater->cancelButtonWidget()->isEnabled());
        QCOMPARE(updater->cancelButtonWidget()->text(), QStringLiteral("Close"));
        QVERIFY(updater->statusText()->rawText().contains(QStringLiteral("<a href=\"details\">details</a>")));
        // The changelog arrives by a request of its own after the check has finished, hence the
        // repeated try. The comparison uses plain text, in which the <b> tags are gone.
        QTRY_VERIFY(updater->changelog()->toPlainText().contains(QStringLiteral("Faster loading")));
        updater->hide();
    }

    // An updater process told that no newer version exists says so as a success: no failure icon,
    // no details and nothing to download again.
    void upToDateInTheWindow()
    {
        // 2.0.0 lies below the program's version, which gives UpToDate and also a number the
        // status text can be searched for.
        fixture.server->add(QStringLiteral("/version.php"), json(completeReply(QStringLiteral("2.0.0"))));
        build(fixture.server->base());
        QCOMPARE(check(versionUrl(), AutoUpdater::ShowDialog).value(0).value<AutoUpdater::VersionCheckResult>(),
                 AutoUpdater::UpToDate);
        QVERIFY(updater->isVisible());
        const QString status = updater->statusText()->rawText();
        QVERIFY2(status.contains(QStringLiteral("Your version of Brimlow is up to date.")), qPrintable(status));
        QVERIFY2(status.contains(QStringLiteral("Latest version reported from the server: 2.0.0")), qPrintable(status));
        QVERIFY2(!status.contains(QStringLiteral("details")) && !status.contains(QStringLiteral("downloading")),
                 qPrintable(status));
        // The icons are searched for by object name: the failure icon must not exist at all in
        // this state, while the success icon must.
        QVERIFY(!updater->findChild<IconButton*>(QStringLiteral("failure")));
        QVERIFY(updater->findChild<IconButton*>(QStringLiteral("success")));
        QVERIFY(updater->detailsButtonWidget()->isHidden());
        QVERIFY(updater->cancelButtonWidget()->isEnabled());
        QCOMPARE(updater->cancelButtonWidget()->text(), QStringLiteral("Close"));
        QVERIFY(!updater->lastFailure().isSet());
        updater->hide();
    }

    void redirectOnThisMachineIsFollowed()
    {
        fixture.server->add(QStringLiteral("/moved"), "", 301, 0,
                            QByteArray("Location: ") + versionUrl().toUtf8() + "\r\n");
        fixture.server->add(QStringLiteral("/version.php"), json(completeReply(newerVersion)));
        build();
        const QList<QVariant> outcome = check(fixture.server->base() + QStringLiteral("/moved"), 0);
        QCOMPARE(outcome.size(), 2);
        QCOMPARE(outcome.at(0).value<AutoUpdater::VersionCheckResult>(), AutoUpdater::UpdateAvailable);
    }

    void oversizedReplies_data()
    {
        QTest::addColumn<qint64>("bodySize");
        QTest::addColumn<qint64>("streamed");
        QTest::addColumn<bool>("announced");
        QTest::addColumn<int>("result");
        // The unpadded size of the offer. Rows using it as bodySize get no padding in
        // oversizedReplies(), so there only the streamed bytes exceed the bound.
        const qint64 offer = json(completeReply(newerVersion)).size();
        // 64 shifted by 20 bits is 67108864 bytes, far beyond the bound of 1 MB, so the updater
        // has to stop reading long before the responder runs out.
        const qint64 endless = qint64(64) << 20;
        // The bound itself is still accepted and one byte more is not, as the next row shows.
        // Together the two rows pin the comparison to "larger than".
        QTest::newRow("exactly the bound") << maxReplyBytes << qint64(0) << false << int(AutoUpdater::UpdateAvailable);
        QTest::newRow("a byte over the bound") << maxReplyBytes + 1 << qint64(0) << false << int(AutoUpdater::CheckFailed);
        // With no length announced, the excess can only be noticed by counting the bytes as they
        // come in. The next row announces the length, so it could be noticed from the header.
        QTest::newRow("streams on without a length") << offer << endless << false << int(AutoUpdater::CheckFailed);
        QTest::newRow("announces more than the bound") << offer << endless << true << int(AutoUpdater::CheckFailed);
    }

    // A version reply is read whole: one larger than the bound fails the check, and a server that
    // sends without end has its connection closed rather than filling the memory.
    void oversizedReplies()
    {
        QFETCH(qint64, bodySize);
        QFETCH(qint64, streamed);
        QFETCH(bool, announced);
        QFETCH(int, result);
        QByteArray body = json(completeReply(newerVersion));
        // JSON allows spaces after its end, so the padded body still parses as the same offer and
        // its size alone decides the result.
        body.append(QByteArray(bodySize - body.size(), ' '));
        StatsServer::Response response;
        response.body = body;
        response.streamed = streamed;
        response.announced = announced;
        // The response is captured by value, because the responder stays with the server until
        // cleanup(), when the locals of this function are gone.
        fixture.server->responder = [response](const StatsServer::Request&, StatsServer::Response* answer) {
            *answer = response;
            return true;
        };
        build();
        const QList<QVariant> outcome = check(versionUrl(), 0);
        QCOMPARE(outcome.size(), 2);
        QCOMPARE(int(outcome.at(0).value<AutoUpdater::VersionCheckResult>()), result);
        // A refused reply is not asked for a second time.
        QCOMPARE(fixture.server->requestCount(), 1);
        if (result == AutoUpdater::UpdateAvailable)
            return;
        QCOMPARE(outcome.at(1).toString(), QStringLiteral("The server's reply is larger than 1 MB."));
        QCOMPARE(updater->lastFailure().code(), ErrorCodes::updatefetcherr);
        if (streamed) {
            // The shared pointer refers to the server's live record, so a later change of cut is
            // seen here. requestsTo() returns a list of copies, which would not show it.
            const std::shared_ptr<StatsServer::Request> request = fixture.server->requests.first();
            QTRY_VERIFY_WITH_TIMEOUT(request->cut, 15000);
        }
    }

    void silentServerTimesOut()
    {
        // A delay of -1 makes the responder hold the answer back until releaseHeld() is called,
        // which this test never does.
        fixture.server->add(QStringLiteral("/version.php"), "{}", 200, -1);
        build();
        // 300 ms is far below the 15 seconds that check() waits, so the failure has to come from
        // the updater's own time limit.
        updater->setVersionRequestTimeout(300);
        const QList<QVariant> outcome = check(versionUrl(), 0);
        QCOMPARE(outcome.size(), 2);
        QCOMPARE(outcome.at(0).value<AutoUpdater::VersionCheckResult>(), AutoUpdater::CheckFailed);
        QVERIFY2(outcome.at(1).toString().contains(QStringLiteral("did not answer")),
                 qPrintable(outcome.at(1).toString()));
    }

    void requestCarriesItemsInOrder()
    {
        // The id has to be in the settings before the check runs; it comes back as cid in the
        // query below.
        fixture.settings.store(QStringLiteral("Analytics Settings/AnalyticsClientId"), QStringLiteral("0123456789abcdef"));
        fixture.server->add(QStringLiteral("/version.php"), "{}");
        build();
        // The address brings a query of its own, which must be kept. The reply "{}" makes the
        // check fail, but this test looks at the request alone, so the result is not used.
        check(versionUrl() + QStringLiteral("?channel=stable"), AutoUpdater::IncludeBeta | AutoUpdater::UpdateToSelf);
        const QList<StatsServer::Request> requests = fixture.server->requestsTo(QStringLiteral("/version.php"));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, QByteArray("GET"));
        // The whole query is compared, which fixes the order as well: the address's own item
        // first, then beta from IncludeBeta, uts from UpdateToSelf, and last version, client id
        // and language.
        QCOMPARE(requests.first().query,
                 QStringLiteral("channel=stable&beta=true&uts=true&version=%1&cid=0123456789abcdef&lang=english").arg(QLatin1String(brimlowVersion)));
        QVERIFY(requests.first().headers.value("user-agent").startsWith(QByteArray(QByteArray("Brimlow/") + brimlowVersion + " (")));
    }

    // Mixes usable and unusable entries in each list of the reply, and then checks which of them
    // reach the record and with what values. A bad entry is dropped alone and does not fail the
    // check.
    void replyFillsTheRecord()
    {
        QJsonObject reply = completeReply(newerVersion);
        // Three of these five entries remain. "Two keys", with just a label and an action, and the
        // plain text are dropped, while "Odd" stays although it names no action.
        reply.insert(QStringLiteral("messagebuttons"),
                     QJsonArray{
                         QJsonObject{{QStringLiteral("label"), QStringLiteral("Later")},
                                     {QStringLiteral("action"), QStringLiteral("reject")},
                                     {QStringLiteral("pos"), QStringLiteral("120x300")}},
                         QJsonObject{{QStringLiteral("label"), QStringLiteral("Two keys")},
                                     {QStringLiteral("action"), QStringLiteral("accept")}},
                         QStringLiteral("not an object"),
                         QJsonObject{{QStringLiteral("label"), QStringLiteral("Skip")},
                                     {QStringLiteral("action"), QStringLiteral("skip")},
                                     {QStringLiteral("pos"), QStringLiteral("7")}},
                         QJsonObject{{QStringLiteral("label"), QStringLiteral("Odd")},
                                     {QStringLiteral("role"), QStringLiteral("x")},
                                     {QStringLiteral("pos"), QStringLiteral("ax5")}},
                     });
        reply.insert(QStringLiteral("consentcheckbox"),
                     QJsonObject{{QStringLiteral("label"), QStringLiteral("I <b>agree</b>")},
                                 {QStringLiteral("style"), QStringLiteral("color: red;")},
                                 {QStringLiteral("pos"), QStringLiteral("10x20x30")}});
        // Sorts seven rows into three lists. The row with a single element is dropped, "link" and
        // "delete" go to their own lists, and "main" marks a file. An unknown third word leaves a
        // plain file, and so does "link" in the row of four elements, which is why d.txt is
        // expected among the files.
        reply.insert(QStringLiteral("updatefiles"),
                     QJsonArray{QJsonArray{QStringLiteral("only-one")},
                                QJsonArray{QStringLiteral("lib/a.so"), QStringLiteral("aa")},
                                QJsonArray{QStringLiteral("bin/brimlow"), QStringLiteral("bb"), QStringLiteral("main")},
                                QJsonArray{QStringLiteral("lib/b.so"), QStringLiteral("lib/a.so"), QStringLiteral("link")},
                                QJsonArray{QStringLiteral("old.so"), QStringLiteral("force"), QStringLiteral("delete")},
                                QJsonArray{QStringLiteral("c.txt"), QStringLiteral("cc"), QStringLiteral("other")},
                                QJsonArray{QStringLiteral("d.txt"), QStringLiteral("dd"), QStringLiteral("link"),
                                           QStringLiteral("extra")}});
        // The row of four elements is kept, with 3 as its expected exit code; the row of three is
        // dropped, so one download entry remains.
        reply.insert(QStringLiteral("installerfiles"),
                     QJsonArray{QJsonArray{QStringLiteral("setup.sh"), QStringLiteral("ee"), QStringLiteral("--quiet"), 3},
                                QJsonArray{QStringLiteral("short.sh"), QStringLiteral("ff"), QStringLiteral("")}});
        reply.insert(QStringLiteral("needstempcopy"), true);
        reply.insert(QStringLiteral("copyfiles"), QJsonArray{QStringLiteral("bin/brimlow"), 5});
        fixture.server->add(QStringLiteral("/version.php"), json(reply));
        build();
        QCOMPARE(check(versionUrl(), 0).value(0).value<AutoUpdater::VersionCheckResult>(), AutoUpdater::UpdateAvailable);

        const AutoUpdater::UpdateMessage& message = updater->lastMessage();
        QCOMPARE(message.buttons.size(), 3);
        QCOMPARE(message.buttons.at(0).label, QStringLiteral("Later"));
        QCOMPARE(message.buttons.at(0).pos, QPoint(120, 300));
        // A position without an "x" is used for both coordinates: "7" gives (7, 7).
        QCOMPARE(message.buttons.at(1).pos, QPoint(7, 7));
        // "ax5" splits into "a" and "5"; the part that is no number becomes 0, which gives (0, 5).
        QCOMPARE(message.buttons.at(2).pos, QPoint(0, 5));
        QCOMPARE(message.consentLabel, QStringLiteral("I <b>agree</b>"));
        QCOMPARE(message.consentStyle, QStringLiteral("color: red;"));
        // Of the three parts in "10x20x30" the first and the last are used, giving (10, 30).
        QCOMPARE(message.consentPos, QPoint(10, 30));

        QStringList files;
        for (const AutoUpdater::UpdateFile& file : updater->updateFiles())
            files << file.path + (file.main ? QStringLiteral(" main") : QString());
        // The list also fixes the order, which is that of the reply with the other kinds of rows
        // taken out.
        QCOMPARE(files, (QStringList{"lib/a.so", "bin/brimlow main", "c.txt", "d.txt"}));
        QCOMPARE(updater->updateLinks().size(), 1);
        // For a link, the second element of the row is the path it points to and not a checksum.
        QCOMPARE(updater->updateLinks().first().target, QStringLiteral("lib/a.so"));
        QCOMPARE(updater->updateDeletions().size(), 1);
        QCOMPARE(updater->updateDeletions().first().checksum, QStringLiteral("force"));
        QCOMPARE(updater->downloadEntries().size(), 1);
        QCOMPARE(updater->downloadEntries().first().expectedExitCode, 3);
        QVERIFY(updater->downloadEntries().first().installer);
    }

    void imagesEndBeforeTheMessage()
    {
        fixture.server->add(QStringLiteral("/red.png"), pngBytes(Qt::red));
        // Held back by the delay of -1, so the test decides when the last image ends. missing.png
        // is never registered and stands for an image that fails.
        fixture.server->add(QStringLiteral("/slow.png"), pngBytes(Qt::blue), 200, -1);
        QJsonObject reply = completeReply(newerVersion);
        const QString base = fixture.server->base();
        reply.insert(QStringLiteral("message"),
                     QStringLiteral("<img src=\"%1/red.png\"><img src=\"%1/missing.png\"><img src=\"%1/slow.png\">")
                         .arg(base));
        fixture.server->add(QStringLiteral("/version.php"), json(reply));
        build();
        QSignalSpy available(updater.get(), &AutoUpdater::updateAvailable);
        check(versionUrl(), 0);
        QTRY_COMPARE(fixture.server->heldCount(), 1);
        // value(0) gives a default record while a request has not arrived yet, so this can be
        // polled from the start, where first() on an empty list could not.
        QTRY_VERIFY(fixture.server->requestsTo(QStringLiteral("/red.png")).value(0).answered
                    && fixture.server->requestsTo(QStringLiteral("/missing.png")).value(0).answered);
        // Two of three images have ended; the message waits for the third.
        QTest::qWait(50);
        QCOMPARE(available.size(), 0);
        QVERIFY(fixture.server->releaseHeld());
        QVERIFY(available.wait(10000));
        const auto message = available.first().first().value<AutoUpdater::UpdateMessage>();
        // The two images are red.png and slow.png. The one that failed neither holds the message
        // back for good nor leaves an empty entry under its address.
        QCOMPARE(message.images.size(), 2);
        QCOMPARE(message.images.value(QUrl(base + QStringLiteral("/red.png"))).pixelColor(0, 0), QColor(Qt::red));
        QVERIFY(!message.images.contains(QUrl(base + QStringLiteral("/missing.png"))));
        QCoreApplication::processEvents();
        // Events are processed once more before counting, so a second offer that was still queued
        // would be noticed.
        QCOMPARE(available.size(), 1);
    }

    // A picture of the message is decoded on a worker through the canvas's decode, kept no larger
    // than a window shows pictures, in the form a paint draws without converting it.
    void largeMessagePictureComesFitted()
    {
        // The allocation limit and the picture decoder are settings of the whole process. The
        // scope guard below puts them back even when a failed comparison leaves the function
        // early, so later tests are not affected.
        const qint64 allocationLimit = QImageReader::allocationLimit();
        // As the program reads pictures: the decode budget bounds them, not Qt's limit.
        QImageReader::setAllocationLimit(0);
        DocumentPictures::setDecoder(&ImageDecoding::decodeFittedPicture);
        const auto restore = qScopeGuard([allocationLimit] {
            QImageReader::setAllocationLimit(int(allocationLimit));
            DocumentPictures::setDecoder(nullptr);
        });
        fixture.server->add(QStringLiteral("/big.png"), Fixtures::bandedPng(5000, 4000, true));
        QJsonObject reply = completeReply(newerVersion);
        const QUrl address(fixture.server->base() + QStringLiteral("/big.png"));
        reply.insert(QStringLiteral("message"),
                     QStringLiteral("<p>Out now.</p><img src=\"%1\">").arg(address.toString()));
        fixture.server->add(QStringLiteral("/version.php"), json(reply));
        build();
        QSignalSpy available(updater.get(), &AutoUpdater::updateAvailable);
        check(versionUrl(), 0);
        QVERIFY(available.wait(60000));
        const auto message = available.first().first().value<AutoUpdater::UpdateMessage>();
        const QImage picture = message.images.value(address);
        // 5000 by 4000 is fitted by its longer side: 2048 / 5000 is 0.4096, and 4000 times 0.4096
        // is 1638.4, which gives 1638.
        QCOMPARE(picture.size(), QSize(2048, 1638));
        QCOMPARE(picture.format(), QImage::Format_ARGB32_Premultiplied);
    }

    void closeIgnoredWhileFetching()
    {
        fixture.server->add(QStringLiteral("/version.php"), json(completeReply(QStringLiteral("2.0.0"))), 200, -1);
        build();
        // A silent check that failed before leaves nothing behind in the dialog.
        QCOMPARE(check(QString(), 0).value(0).value<AutoUpdater::VersionCheckResult>(), AutoUpdater::CheckFailed);
        QSignalSpy finished(updater.get(), &AutoUpdater::versionCheckFinished);
        // Called directly instead of through check(), which would wait for the end, while the
        // state to be looked at here exists only as long as the answer is held back.
        updater->checkForUpdates(QString(), versionUrl(), QString(), AutoUpdater::ShowDialog);
        QVERIFY(updater->isVisible());
        QVERIFY(!updater->cancelButtonWidget()->isEnabled());
        // The exact text is compared, so nothing of the earlier failed check may be left beside
        // it.
        QCOMPARE(updater->statusText()->rawText(), QStringLiteral("Fetching update information..."));
        QVERIFY(updater->detailsButtonWidget()->isHidden());
        QTRY_COMPARE(fixture.server->heldCount(), 1);
        // close() returns false when the window ignores the close event, so the return value
        // itself shows the refusal.
        QVERIFY(!updater->close());
        QVERIFY(updater->isVisible());
        QVERIFY(fixture.server->releaseHeld());
        QVERIFY(finished.wait(10000));
        // The answer ends the fetching: Close is offered.
        QVERIFY(updater->cancelButtonWidget()->isEnabled());
        QCOMPARE(updater->cancelButtonWidget()->text(), QStringLiteral("Close"));
    }

    void cancelWhileDownloading()
    {
        build();
        // Created before the click, so that the line written on canceling is recorded.
        LogRecorder log;
        auto* downloading = static_cast<DownloadingUpdater*>(updater.get());
        downloading->enterDownloading();
        QVERIFY(updater->cancelButtonWidget()->isEnabled());
        QTest::mouseClick(updater->cancelButtonWidget(), Qt::LeftButton);
        QVERIFY(!updater->isVisible());
        QCOMPARE(log.typeOf(QStringLiteral("Update canceled.")), QtInfoMsg);
        QVERIFY(updater->detailsButtonWidget()->isHidden());
        // Canceling is the user's choice and leaves no failure behind; the log line is therefore
        // an information and the details stay hidden.
        QVERIFY(!updater->lastFailure().isSet());
    }

    void failureAndChangelog_data()
    {
        QTest::addColumn<QByteArray>("changelog");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shown");
        // A body of nothing but white space is treated as an empty changelog, not as a text to
        // show.
        QTest::newRow("blank changelog") << QByteArray(" \n\t ") << 200 << "No changes found";
        QTest::newRow("changelog") << QByteArray("<b>Faster</b> loading") << 200 << "Faster loading";
        QTest::newRow("changelog missing") << QByteArray() << 404 << "Failed to load changelog";
        // The changelog is held to the same bound as the version reply, and the reason is shown in
        // its place.
        QTest::newRow("changelog larger than the bound")
            << QByteArray(maxReplyBytes + 1, 'a') << 200 << "Reason: The server's reply is larger than 1 MB.";
    }

    void failureAndChangelog()
    {
        QFETCH(QByteArray, changelog);
        QFETCH(int, status);
        QFETCH(QString, shown);
        fixture.server->add(QStringLiteral("/changelog.html"), changelog, status);
        build(fixture.server->base());
        // The version check has to fail for the window to reach this state, while the changelog is
        // served by the responder as usual. Two different addresses keep the two outcomes apart.
        const QString refused = QStringLiteral("http://127.0.0.1:%1/version.php").arg(StatsServer::refusedPort());
        QCOMPARE(check(refused, AutoUpdater::ShowDialog).value(0).value<AutoUpdater::VersionCheckResult>(),
                 AutoUpdater::CheckFailed);
        QVERIFY(updater->isVisible());
        QVERIFY(!updater->detailsButtonWidget()->isHidden());
        QVERIFY(updater->statusText()->rawText().contains(QStringLiteral("<a href=\"details\">details</a>")));
        QTRY_VERIFY2(updater->changelog()->toPlainText().contains(shown), qPrintable(updater->changelog()->toPlainText()));
        const QList<StatsServer::Request> asked = fixture.server->requestsTo(QStringLiteral("/changelog.html"));
        QCOMPARE(asked.size(), 1);
        // beta=true is part of the changelog's query here although the check was made without
        // IncludeBeta.
        QCOMPARE(asked.first().query, QStringLiteral("beta=true&version=%1").arg(QLatin1String(brimlowVersion)));
        updater->hide();
    }

    // Without the maker's address there is no changelog or download page: the window offers none.
    void failureWithoutAnAddress()
    {
        build();
        QCOMPARE(check(QString(), AutoUpdater::ShowDialog).value(0).value<AutoUpdater::VersionCheckResult>(),
                 AutoUpdater::CheckFailed);
        QVERIFY(updater->isVisible());
        const QString status = updater->statusText()->rawText();
        QVERIFY2(status.contains(QStringLiteral("<a href=\"details\">details</a>")), qPrintable(status));
        // The word "downloading" is still part of the sentence, as the next check asks, but it is
        // no longer a link.
        QVERIFY2(!status.contains(QStringLiteral("href=\"download\"")), qPrintable(status));
        QVERIFY2(status.contains(QStringLiteral("downloading")), qPrintable(status));
        QTRY_VERIFY(updater->changelog()->toPlainText().contains(QStringLiteral("Failed to load changelog.")));
        const QString changelog = updater->changelog()->toPlainText();
        QVERIFY2(!changelog.contains(QStringLiteral("here")), qPrintable(changelog));
        QVERIFY2(changelog.contains(QStringLiteral("No address is configured for update checks.")), qPrintable(changelog));
        updater->hide();
    }

    void messageWindowLinks_data()
    {
        QTest::addColumn<QString>("link");
        // -1 stands for a window that the link leaves open, so that onModalWindow() had to close
        // it.
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("opened");
        QTest::newRow("start update") << ":/startUpdate" << int(QDialog::Accepted) << "";
        QTest::newRow("cancel update") << ":/cancelUpdate" << int(QDialog::Rejected) << "";
        QTest::newRow("go to page") << ":/gotoAndCancel#https://example.org/notes" << int(QDialog::Rejected)
                                    << "https://example.org/notes";
        // The address after "#" is not opened as it is a file, yet the window is canceled all the
        // same: the two parts of the link take effect independently.
        QTest::newRow("go to a file") << ":/gotoAndCancel#file:///etc/passwd" << int(QDialog::Rejected) << "";
        QTest::newRow("web link") << "https://example.org/more" << -1 << "https://example.org/more";
        QTest::newRow("file link") << "file:///etc/passwd" << -1 << "";
        QTest::newRow("program scheme") << "brimlow-handler:run" << -1 << "";
    }

    void messageWindowLinks()
    {
        QFETCH(QString, link);
        QFETCH(int, result);
        QFETCH(QString, opened);
        build();
        AutoUpdater::UpdateMessage message;
        message.message = QStringLiteral("<p><a href=\"x\">Go</a></p>");
        QSignalSpy requested(updater.get(), &AutoUpdater::updateRequested);
        // -2 is no result that a window can end with here, so it would show that the finished
        // signal was never seen.
        int ended = -2;
        onModalWindow([&](QDialog* window) {
            QObject::connect(window, &QDialog::finished, window, [&ended](int code) { ended = code; });
            // The signal is emitted with the row's link directly, so the link in the message text
            // does not matter and no click position has to be worked out.
            Q_EMIT messageBrowser(window)->anchorClicked(QUrl(link));
        });
        AutoUpdater::showUpdateMessage(updater.get(), message, QString());
        QCOMPARE(ended, result);
        QCOMPARE(requested.size(), result == QDialog::Accepted ? 1 : 0);
        QCOMPARE(launcher->openedUrls, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
    }

    void messageWindowButtons_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("skipped");
        QTest::addColumn<QString>("opened");
        QTest::newRow("accept with page") << "accept" << "https://example.org/why" << int(QDialog::Accepted) << false
                                          << "https://example.org/why";
        QTest::newRow("skip") << "skip" << "" << int(QDialog::Rejected) << true << "";
        QTest::newRow("reject with a file") << "reject" << "file:///etc/passwd" << int(QDialog::Rejected) << false << "";
        // An action the window does not know leaves it open and has no other effect.
        QTest::newRow("other action") << "wave" << "" << -1 << false << "";
    }

    void messageWindowButtons()
    {
        QFETCH(QString, action);
        QFETCH(QString, url);
        QFETCH(int, result);
        QFETCH(bool, skipped);
        QFETCH(QString, opened);
        fixture.server->add(QStringLiteral("/version.php"), json(completeReply(newerVersion)));
        build();
        // A real check comes first, because the row "skip" expects the version of its reply to end
        // up in the settings.
        QCOMPARE(check(versionUrl(), 0).value(0).value<AutoUpdater::VersionCheckResult>(), AutoUpdater::UpdateAvailable);
        AutoUpdater::UpdateMessage message = updater->lastMessage();
        // The copied message gets a single button. Its role "primary" is looked for again as the
        // button's object name, and its position is far enough from (0, 0) to show that it was
        // applied.
        message.buttons = {AutoUpdater::MessageButton{QStringLiteral("Press"), action, QStringLiteral("primary"), url,
                                                      QString(), QPoint(10, 40)}};
        QSignalSpy requested(updater.get(), &AutoUpdater::updateRequested);
        int ended = -2;
        onModalWindow([&](QDialog* window) {
            QObject::connect(window, &QDialog::finished, window, [&ended](int code) { ended = code; });
            DialogButton* button = messageButton(window, QStringLiteral("Press"));
            // A failed check in here leaves only the lambda. onModalWindow() then closes the
            // window, and the comparisons after showUpdateMessage() still run.
            QVERIFY(button);
            QCOMPARE(button->objectName(), QStringLiteral("primary"));
            QCOMPARE(button->pos(), QPoint(10, 40));
            QTest::mouseClick(button, Qt::LeftButton);
        });
        AutoUpdater::showUpdateMessage(updater.get(), message, QString());
        QCOMPARE(ended, result);
        QCOMPARE(requested.size(), result == QDialog::Accepted ? 1 : 0);
        QCOMPARE(settingsHandler->value(QStringLiteral("General Settings/SkipVersion")).toString(),
                 skipped ? newerVersion : QString());
        QCOMPARE(launcher->openedUrls, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
    }

    // The server's HTML keeps its own rules; where it sets none, its links take the theme's colour
    // rather than Qt's blue.
    void messageLinksTakeTheThemeColour_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QColor>("expected");
        // 0x12, 0xab, 0x34 is the colour #12ab34 that messageLinksTakeTheThemeColour() sets
        // through the style sheet; the two have to be changed together.
        QTest::newRow("plain link") << "<p>Read the <a href=\"https://example.org/notes\">notes</a></p>" << QColor(0x12, 0xab, 0x34);
        // A message that is a full page with its own head takes the theme's link colour just like
        // a fragment.
        QTest::newRow("page with its own head")
            << "<html><head><title>x</title></head><body><a href=\"https://example.org/\">site</a></body></html>"
            << QColor(0x12, 0xab, 0x34);
        QTest::newRow("link coloured by the server")
            << "<p><a style=\"color: #ff0000\" href=\"https://example.org/\">red</a></p>" << QColor(Qt::red);
    }

    void messageLinksTakeTheThemeColour()
    {
        QFETCH(QString, html);
        QFETCH(QColor, expected);
        build();
        AutoUpdater::UpdateMessage message;
        message.message = html;
        QColor shown;
        onModalWindow([&shown](QDialog* window) {
            const QTextDocument* document = messageBrowser(window)->document();
            // A document has no list of its links, so each fragment of each block is looked at.
            // The last link found wins, which is enough as each row has one. Without a link, shown
            // stays an invalid colour and the comparison fails.
            for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
                for (auto it = block.begin(); !it.atEnd(); ++it) {
                    if (it.fragment().charFormat().isAnchor())
                        shown = it.fragment().charFormat().foreground().color();
                }
            }
        });
        AutoUpdater::showUpdateMessage(updater.get(), message,
                                       QStringLiteral("HtmlBrowser { qproperty-style: \"a { color: #12ab34; }\"; }"));
        QCOMPARE(shown, expected);
    }

    // A message wider (or taller) than the screen wraps (or scrolls) inside a window that stays on
    // the screen, rather than starting left of it with its first letters cut.
    void wideMessageStaysOnScreen_data()
    {
        QTest::addColumn<int>("words");
        // A default QSize is invalid and means that the row has no picture.
        QTest::addColumn<QSize>("picture");
        // Raw attributes for the img tag. The text starts with a space because it is put right
        // behind the closing quote of src.
        QTest::addColumn<QString>("pictureSize");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("one short line") << 5 << QSize() << "" << false;
        QTest::newRow("one line wider than the screen") << 150 << QSize() << "" << false;
        QTest::newRow("more than the screen holds") << 6000 << QSize() << "" << true;
        QTest::newRow("picture wider than the screen") << 5 << QSize(2048, 1024) << "" << false;
        // 20000 by 15000 has the same ratio of 4 to 3 as the picture. Brought down to the window's
        // width its height shrinks along, so no scrolling is expected.
        QTest::newRow("picture laid out wider than the screen")
            << 5 << QSize(64, 48) << " width=\"20000\" height=\"15000\"" << false;
        QTest::newRow("picture given only a width") << 5 << QSize(64, 32) << " width=\"30000\"" << false;
        // Narrow enough to need no shrinking, so its full height remains and the view has to
        // scroll.
        QTest::newRow("picture taller than the screen") << 5 << QSize(300, 2048) << "" << true;
    }

    void wideMessageStaysOnScreen()
    {
        QFETCH(int, words);
        QFETCH(QSize, picture);
        QFETCH(QString, pictureSize);
        QFETCH(bool, scrolls);
        build();
        AutoUpdater::UpdateMessage message;
        QStringList text;
        for (int i = 0; i < words; ++i)
            text << QStringLiteral("word%1").arg(i);
        message.message = QStringLiteral("<p>%1</p>").arg(text.join(QLatin1Char(' ')));
        if (picture.isValid()) {
            const QUrl address(QStringLiteral("https://example.org/picture.png"));
            QImage image(picture, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::darkCyan);
            // The picture is handed over under the same address that the img tag names, so the
            // window finds it without a request.
            message.images.insert(address, image);
            message.message += QStringLiteral("<p><img src=\"%1\"%2></p>").arg(address.toString(), pictureSize);
        }
        // Set as the last step of the action, so a missing window or a check that failed inside
        // the lambda is also noticed after the call.
        bool checked = false;
        onModalWindow([&](QDialog* window) {
            // Placed once shown at its final size.
            QTest::qWait(100);
            const QRect room = window->screen()->availableGeometry();
            QVERIFY2(room.contains(window->frameGeometry()),
                     qPrintable(QStringLiteral("%1,%2 %3x%4")
                                    .arg(window->x())
                                    .arg(window->y())
                                    .arg(window->width())
                                    .arg(window->height())));
            HtmlBrowser* browser = messageBrowser(window);
            // Every word can be read: nothing reaches past the right edge.
            QCOMPARE(browser->horizontalScrollBar()->maximum(), 0);
            QVERIFY(browser->document()->idealWidth() <= browser->viewport()->width());
            // A scroll range above 0 means that the content is taller than the view. Rows
            // expecting false also make sure that the window grows enough to show everything.
            QCOMPARE(browser->verticalScrollBar()->maximum() > 0, scrolls);
            checked = true;
        });
        AutoUpdater::showUpdateMessage(updater.get(), message, QString());
        QVERIFY(checked);
    }

    void consentGatesAcceptButtons_data()
    {
        QTest::addColumn<QString>("consent");
        QTest::newRow("with consent") << "I read the <a href=\"https://example.org/terms\">terms</a>";
        QTest::newRow("without consent") << "";
    }

    void consentGatesAcceptButtons()
    {
        QFETCH(QString, consent);
        build();
        AutoUpdater::UpdateMessage message;
        message.message = QStringLiteral("<p>New</p>");
        message.consentLabel = consent;
        message.consentPos = QPoint(5, 60);
        message.buttons = {
            AutoUpdater::MessageButton{QStringLiteral("Install"), QStringLiteral("accept"), QString(), QString(), QString(), QPoint()},
            AutoUpdater::MessageButton{QStringLiteral("Later"), QStringLiteral("reject"), QString(), QString(), QString(), QPoint()},
        };
        QSignalSpy requested(updater.get(), &AutoUpdater::updateRequested);
        onModalWindow([&](QDialog* window) {
            DialogButton* install = messageButton(window, QStringLiteral("Install"));
            DialogButton* later = messageButton(window, QStringLiteral("Later"));
            auto* box = window->findChild<CheckBox*>(QStringLiteral("dontShowAgain"));
            QVERIFY(later->isEnabled());
            if (consent.isEmpty()) {
                QVERIFY(!box);
                QVERIFY(install->isEnabled());
                // Nothing is pressed in this row. onModalWindow() closes the window afterwards,
                // hence the 0 requests expected at the end.
                return;
            }
            QVERIFY(box);
            QCOMPARE(window->findChild<QFrame*>(QStringLiteral("dontShowAgainFrame"))->pos(), QPoint(5, 60));
            QVERIFY(!install->isEnabled());
            // Ticking and clearing are both tried, as the button has to follow the box each time
            // and not just be unlocked once.
            box->setChecked(true);
            QVERIFY(install->isEnabled());
            box->setChecked(false);
            QVERIFY(!install->isEnabled());
            // A press on a disabled button accepts nothing.
            QTest::mouseClick(install, Qt::LeftButton);
            QVERIFY(window->isVisible());
            box->setChecked(true);
            QTest::mouseClick(install, Qt::LeftButton);
        });
        AutoUpdater::showUpdateMessage(updater.get(), message, QString());
        // With consent the disabled button is pressed once and the enabled one once, so a count of
        // 1 shows that only the second press was taken.
        QCOMPARE(requested.size(), consent.isEmpty() ? 0 : 1);
    }

    // The consent line is the server's text as well: a picture it names, inline or a file of this
    // machine, is never loaded, whatever size it declares, while its text and links stay.
    void consentLineLoadsNoPicture_data()
    {
        QTest::addColumn<QString>("source");
        // The same tall picture is offered in three ways: inside the text, as a file address and
        // as a bare path. If any of them were loaded, its height would show in the label's size.
        const QByteArray bytes = tallPictureBytes();
        QFile file(pictures.filePath(QStringLiteral("tall.png")));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.close();
        QTest::newRow("data: picture") << QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
        QTest::newRow("picture on this machine") << QUrl::fromLocalFile(file.fileName()).toString();
        QTest::newRow("picture by its path") << file.fileName();
    }

    void consentLineLoadsNoPicture()
    {
        QFETCH(QString, source);
        QJsonObject reply = completeReply(newerVersion);
        reply.insert(QStringLiteral("consentcheckbox"),
                     QJsonObject{{QStringLiteral("label"),
                                  QStringLiteral("I read the <a href=\"https://example.org/terms\">terms</a> "
                                                 "<img src=\"%1\"> <b>now</b>")
                                      .arg(source)}});
        fixture.server->add(QStringLiteral("/version.php"), json(reply));
        build();
        QCOMPARE(check(versionUrl(), 0).value(0).value<AutoUpdater::VersionCheckResult>(), AutoUpdater::UpdateAvailable);
        bool found = false;
        int height = 0;
        QString text;
        onModalWindow([&](QDialog* window) {
            auto* frame = window->findChild<QFrame*>(QStringLiteral("dontShowAgainFrame"));
            // A missing frame or label leaves found at false, which the test reports after the
            // window has closed, instead of reading a null pointer here.
            QLabel* shown = frame ? frame->findChild<QLabel*>() : nullptr;
            if (!shown)
                return;
            found = true;
            height = shown->sizeHint().height();
            text = shown->text();
            // Renders the label once, so that its painting runs with this text as well.
            shown->grab();
        });
        AutoUpdater::showUpdateMessage(updater.get(), updater->lastMessage(), QString());
        QVERIFY(found);
        // One line of text stays well below 100 pixels, while a loaded tall picture would push the
        // label's preferred height above it.
        QVERIFY2(height < 100, qPrintable(QString::number(height)));
        // The link and the bold text must come through unchanged, so removing the whole markup
        // would not pass either.
        QVERIFY(text.contains(QLatin1String("<a href=\"https://example.org/terms\">terms</a>")));
        QVERIFY(text.contains(QLatin1String("<b>now</b>")));
    }
};

// Supplies main() with a QApplication, which the windows need. The moc file is included after it
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestAutoUpdater)
#include "tst_autoupdater.moc"
