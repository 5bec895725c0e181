// Installing an update into a temporary copy of a small installation, with the files served from a
// responder on 127.0.0.1: what gets downloaded and refused, the installers, the replacement of the
// files and their revert under injected faults, the processes that hold files (through a recording
// restart manager) and the restart into the updater process.
#include "BrimlowVersion.h"
#include "helper_FaultyUpdateLayer.h"
#include "helper_OnlineFixture.h"
#include "helper_RecordingRestartManager.h"
#include "helper_UpdateInstallation.h"

#include "core/LoggingHandler.h"
#include "online/AutoUpdater.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/ErrorDialog.h"
#include "widgets/HtmlBrowser.h"
#include "widgets/ModalAnswerHook.h"
#include "widgets/ProgressEntry.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

namespace {

const QString offeredVersion = QStringLiteral("2.2.0");

// An updater that is told how many instances run and never ends the test program.
class InstallingUpdater : public AutoUpdater
{
public:
    using AutoUpdater::AutoUpdater;
    // Each call uses up one count, which is why the list is mutable in a const method. With {2, 1}
    // the first call sees two instances and the second sees one. An empty list stands for one
    // instance, this program alone, so tests that set nothing get no warning.
    int runningInstances(const QString&) const override
    {
        return instanceCounts.isEmpty() ? 1 : instanceCounts.takeFirst();
    }
    // Only counts the call, so the test program goes on and can check that the updater asked to
    // quit exactly once, or not at all.
    void quitApplication() override { ++quits; }

    mutable QList<int> instanceCounts;
    int quits = 0;
};

QByteArray compactJson(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The message of the error and of all its details, as one text.
QString allMessages(const Error& error)
{
    // Goes through the tree of errors depth first, with an error's own message ahead of those of
    // its details. Tests can therefore look for a text without knowing at which level it was
    // added.
    QString text = error.message();
    for (const Error& detail : error.details())
        text += QLatin1Char('\n') + allMessages(detail);
    return text;
}

QStringList linesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Only the empty piece behind the last line break is dropped: "a\nb\n" gives a and b, and an
    // empty line in the middle stays. A missing or empty file gives no lines, which lets tests
    // poll a record that a script has not written yet.
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Entries below the temporary root whose names contain the text.
QStringList tempEntries(const QString& root, const QString& part)
{
    // Returns full paths, so a failed comparison with an empty list prints what was left behind. A
    // root that does not exist gives an empty list.
    QStringList found;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = it.next();
        if (QFileInfo(entry).fileName().contains(part))
            found << entry;
    }
    return found;
}

} // namespace

// A test fills the served files, describes them in an offer and lets runUpdate carry it through;
// init has already set up the installation, the responder and the hook that answers dialogs. The
// checks then compare the installation, the log, the recorded dialogs and the calls seen by the
// fault layer. All this state is made anew for each test and each data row, as faults and answers
// must not carry over.
class TestUpdateInstall : public QObject
{
    Q_OBJECT

private:
    OnlineFixture fixture;
    std::unique_ptr<LoggingHandler> logging;
    std::unique_ptr<InstallingUpdater> updater;
    std::unique_ptr<UpdateInstallation> install;
    std::unique_ptr<LogRecorder> log;
    // Plain pointer to what layerOwner holds. The updater gets this pointer too, so the layer has
    // to outlive the updater, and cleanup releases it after the updater.
    FaultyUpdateLayer* layer = nullptr;
    std::unique_ptr<FaultyUpdateLayer> layerOwner;
    // Body for each file name as the updater asks for it. A name that is missing here is answered
    // with 404, unless servedStatus gives that name a status of its own.
    QHash<QString, QByteArray> served;
    QHash<QString, int> servedStatus;
    QList<Error> shownErrors;
    QStringList shownQuestions;
    // Answers the next questions by the button of this text.
    QStringList answers;
    // Zero leaves the updater's own limit in place; build passes on a value above zero. It must
    // therefore be set before runUpdate.
    qint64 downloadLimit = 0;

    QString versionUrl() const { return fixture.server->base() + QStringLiteral("/version.php"); }
    QString tempRoot() const { return fixture.settings.dir->filePath(QStringLiteral("temp")); }

    QJsonArray served_(const QString& path, const QByteArray& bytes, const QString& kind = QString())
    {
        // Storing the body and making the list entry in one step keeps the sum and the served
        // bytes in agreement. A test that wants them to disagree builds its entry by hand. A
        // second call with the same path replaces the body of the first.
        served.insert(path, bytes);
        QJsonArray entry{path, UpdateInstallation::md5(bytes)};
        if (!kind.isEmpty())
            entry.append(kind);
        return entry;
    }

    QJsonObject offer(const QJsonArray& updateFiles, const QJsonArray& installers = QJsonArray())
    {
        QJsonObject reply;
        reply.insert(QStringLiteral("version"), offeredVersion);
        reply.insert(QStringLiteral("message"), QStringLiteral("<p>New</p>"));
        reply.insert(QStringLiteral("messagebuttons"),
                     QJsonArray{QJsonObject{{QStringLiteral("label"), QStringLiteral("Update")},
                                            {QStringLiteral("action"), QStringLiteral("accept")},
                                            {QStringLiteral("role"), QStringLiteral("primary")}}});
        // The address already has a query, so the updater must add its file item to that query.
        // The responder compares the path alone and does not mind the extra item.
        reply.insert(QStringLiteral("filesurl"), QString(fixture.server->base() + QStringLiteral("/files?channel=test")));
        reply.insert(QStringLiteral("updatefiles"), updateFiles);
        // Without installers the key is left out of the reply altogether, so most tests also cover
        // a reply that does not mention them.
        if (!installers.isEmpty())
            reply.insert(QStringLiteral("installerfiles"), installers);
        return reply;
    }

    // The usual update: a new main entry under another name, a changed file, a file in folders
    // that do not exist yet and the readme.
    QJsonArray usualFiles()
    {
        // The order matters to other tests: the readme is the third file, the first one has
        // nothing to save because it is new, and the main entry comes last. The faults in
        // faultsRestoreEveryFile are placed by counting along this list.
        return QJsonArray{served_(QStringLiteral("plugins/deep/extra.so"), "extra\n"),
                          served_(QStringLiteral("lib/data.txt"), "new data\n"),
                          served_(QStringLiteral("share/readme.txt"), "new readme\n"),
                          served_(QStringLiteral("bin/brimlow-2.2"), install->mainScript(QStringLiteral("new")),
                                  QStringLiteral("main"))};
    }

    void build()
    {
        // The fixture's start must come first because it provides the local server that the
        // updater is given. The recorder comes after the logging handler since it passes messages
        // on to it. Tests store their settings before calling this.
        fixture.start(QString(), false);
        logging = std::make_unique<LoggingHandler>();
        log = std::make_unique<LogRecorder>();
        updater = std::make_unique<InstallingUpdater>(*fixture.localServer, *logging, nullptr);
        updater->setFileLayer(layer);
        // With no delay between attempts, a revert that is tried again does not slow the tests
        // down.
        updater->setRevertRetryDelay(0);
        if (downloadLimit > 0)
            updater->setDownloadLimit(downloadLimit);
    }

    // Runs an updater process's check until the update finished or failed.
    bool runUpdate(const QJsonObject& reply, int flags = 0)
    {
        fixture.server->add(QStringLiteral("/version.php"), compactJson(reply));
        build();
        updater->checkForUpdates(install->mainEntry(), versionUrl(), QString(), AutoUpdater::ShowDialog | flags);
        // True means that the update came to an end, whether it succeeded or failed, and false
        // that neither happened within 20 seconds. Callers must look at isFinished or lastFailure
        // to learn which it was.
        return QTest::qWaitFor([this] { return updater->isFinished() || updater->currentProgress()->isCanceled(); },
                               20000);
    }

    int fileRequests() const { return int(fixture.server->requestsTo(QStringLiteral("/files")).size()); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(fixture.setUp());
        install = std::make_unique<UpdateInstallation>();
        QVERIFY(install->create());
        // A link inside the installation that leads out of it.
        QDir().mkpath(install->outside(QStringLiteral("elsewhere")));
        // The link makes a path such as ext/planted.txt look as if it were inside the installation
        // while it really leads to the folder elsewhere. Comparing the text of paths is not enough
        // to catch that.
        QVERIFY(QFile::link(install->outside(QStringLiteral("elsewhere")), install->path(QStringLiteral("ext"))));
        layerOwner = std::make_unique<FaultyUpdateLayer>();
        layer = layerOwner.get();
        served.clear();
        servedStatus.clear();
        shownErrors.clear();
        shownQuestions.clear();
        answers.clear();
        downloadLimit = 0;
        fixture.server->responder = [this](const StatsServer::Request& request, StatsServer::Response* response) {
            // False leaves the request to the replies registered with add, such as the one for
            // /version.php.
            if (request.path != QLatin1String("/files"))
                return false;
            const QUrlQuery query(request.query);
            const QString name = query.queryItemValue(QStringLiteral("file"), QUrl::FullyDecoded);
            // A status set by the test wins over the usual choice. The "404" row uses this to
            // refuse a file whose body is there.
            response->status = servedStatus.value(name, served.contains(name) ? 200 : 404);
            response->body = served.value(name);
            return true;
        };
        ModalAnswerHook::set([this](QDialog* dialog) {
            // Error dialogs are recorded and closed at once. Without this a modal dialog would
            // wait for a user and the test would hang. Tests that expect a quiet failure check
            // that the list is still empty.
            if (auto* error = qobject_cast<ErrorDialog*>(dialog)) {
                shownErrors << error->shownError();
                dialog->done(0);
                return true;
            }
            auto* question = qobject_cast<ConfirmDialog*>(dialog);
            // False tells the hook that this dialog was not answered here, so a kind of dialog
            // that the tests do not know is not closed unnoticed.
            if (!question)
                return false;
            QString text;
            for (QLabel* label : question->findChildren<QLabel*>())
                text += label->text() + QLatin1Char('\n');
            if (auto* browser = question->findChild<HtmlBrowser*>(QStringLiteral("errorBrowser")))
                text += browser->toHtml();
            // The title comes first on a line of its own, so tests can check it with startsWith
            // and search the rest for the message. The text is gathered from the labels and the
            // browser, wherever the dialog puts it.
            shownQuestions << question->title().untranslated() + QLatin1Char('\n') + text;
            // Answers are used up in order, one for each question. With none left, or with no
            // button of that text, the dialog is closed with result 0 instead of staying open.
            DialogButton* button = answers.isEmpty() ? nullptr : question->buttonByText(answers.takeFirst());
            if (button)
                button->click();
            else
                dialog->done(0);
            return true;
        });
    }

    void cleanup()
    {
        // The hook goes first because its function refers to this object and to the lists in it.
        ModalAnswerHook::set({});
        // The updater was given the logging handler, the local server and the file layer, so it is
        // destroyed before any of them.
        updater.reset();
        // The recorder goes first: it hands the messages on to the logging handler it found.
        log.reset();
        logging.reset();
        install.reset();
        fixture.server->responder = nullptr;
        fixture.tearDown();
        layer = nullptr;
        layerOwner.reset();
    }

    void downloads_data()
    {
        // The kind selects the branch in downloads that prepares the case. An empty failure means
        // that the update must succeed; otherwise failure is the code of the outer error and
        // detail that of its first detail. Requests counts what was asked of /files, which shows
        // whether a refusal came before or after the first download.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("shown");

        QTest::newRow("all files match") << "match" << 0 << "nodownloaderr" << "" << 0
                                         << "No files to download, all files are up to date.";
        // The same two matching files as in the row above, which asks for nothing; with this flag
        // both are fetched and installed although their sums already agree.
        QTest::newRow("update to self downloads all") << "match" << int(AutoUpdater::UpdateToSelf) << "" << "" << 2 << "";
        QTest::newRow("wrong sum") << "wrong sum" << 0 << "verificationerr" << "verificationerr2" << 1
                                   << "server said 00000000000000000000000000000000";
        QTest::newRow("empty body") << "empty" << 0 << "downloaderr" << "downloadfileerr" << 1 << "Nothing to download.";
        QTest::newRow("missing on the server") << "404" << 0 << "downloaderr" << "downloadfileerr" << 1
                                               << "Download of file lib/data.txt failed";
        QTest::newRow("larger than the limit") << "large" << 0 << "downloaderr" << "downloadfileerr" << 1
                                               << "The file is larger than";
        // The layer reports 4 free bytes in the temporary folder while the file has 9. The one
        // request shows that the lack of room is found after the download was asked for.
        QTest::newRow("no room for the download") << "full" << 0 << "downloaderr" << "nospaceupdaterr" << 1
                                                  << "Needs at least";
        QTest::newRow("plain http elsewhere") << "http" << 0 << "downloaderr" << "updatesyserr" << 0
                                              << "Refused to download update files from \"http://example.org/files\"";
        // These paths climb out directly or after a step inside, are absolute, pass through the
        // link, or name the installation folder itself. A harmless file stands beside each one in
        // the list, so a request count of 0 shows that one bad path stops the whole update before
        // anything is fetched.
        for (const char* path : {"../outside.txt", "<absolute>", "lib/../../outside.txt", "ext/planted.txt", "", "."})
            QTest::newRow(qPrintable(QStringLiteral("file %1").arg(QString::fromLatin1(path))))
                << QStringLiteral("file:") + QString::fromLatin1(path) << 0 << "downloaderr" << "invpatherr" << 0 << "";
        QTest::newRow("link target climbs") << "link:lib/link=../../etc/passwd" << 0 << "downloaderr" << "invpatherr" << 0
                                            << "";
        // The target stays inside by its text alone, but ext is a link that leads out, so the
        // links on the way have to be followed before the target is judged.
        QTest::newRow("link target through a link") << "link:mylink=ext/x" << 0 << "downloaderr" << "invpatherr" << 0 << "";
        QTest::newRow("link placed through a link") << "link:ext/x=data.txt" << 0 << "downloaderr" << "invpatherr" << 0
                                                    << "";
        QTest::newRow("deletion climbs") << "delete:../started.txt" << 0 << "downloaderr" << "invpatherr" << 0 << "";
        QTest::newRow("installer climbs") << "installer:../setup.sh" << 0 << "downloaderr" << "invpatherr" << 0 << "";
        // The two entries are lib/data.txt and lib//data.txt, which differ as text but mean one
        // file. They have to be compared in their cleaned form.
        QTest::newRow("one path twice") << "twice" << 0 << "downloaderr" << "invpatherr" << 0 << "";
    }

    void downloads()
    {
        QFETCH(QString, kind);
        QFETCH(int, flags);
        QFETCH(QString, failure);
        QFETCH(QString, detail);
        QFETCH(int, requests);
        QFETCH(QString, shown);

        const QMap<QString, QByteArray> before = install->snapshot();
        // The starting list has one good file that can be served. Some branches replace it, and
        // others append a bad entry and leave it there as the file that must not be fetched
        // either.
        QJsonArray files{served_(QStringLiteral("lib/data.txt"), "new data\n")};
        QJsonArray installers;
        if (kind == QLatin1String("match")) {
            // The entries are made from what is installed right now, so their sums agree with the
            // disk and there is nothing to download.
            files = QJsonArray{served_(QStringLiteral("lib/data.txt"), install->read(QStringLiteral("lib/data.txt"))),
                               served_(QStringLiteral("brimlow"), install->read(QStringLiteral("brimlow")),
                                       QStringLiteral("main"))};
        } else if (kind == QLatin1String("wrong sum")) {
            // The body registered above is still served with status 200. The download itself
            // succeeds and the sum is the only thing that can be refused.
            files = QJsonArray{QJsonArray{QStringLiteral("lib/data.txt"), QStringLiteral("00000000000000000000000000000000")}};
        } else if (kind == QLatin1String("empty")) {
            files = QJsonArray{served_(QStringLiteral("lib/data.txt"), QByteArray())};
        } else if (kind == QLatin1String("404")) {
            servedStatus.insert(QStringLiteral("lib/data.txt"), 404);
        } else if (kind == QLatin1String("twice")) {
            files.append(served_(QStringLiteral("lib//data.txt"), "other\n"));
        } else if (kind.startsWith(QLatin1String("file:"))) {
            // An absolute path names a file of the test's own, beside the installation: a fault
            // that wrote it would change nothing of the machine's.
            QString planted = kind.mid(5);
            if (planted == QLatin1String("<absolute>"))
                planted = install->outside(QStringLiteral("absolute.txt"));
            // The planted file is served with a correct sum, so nothing but the check of its path
            // can stop it.
            files.append(served_(planted, "planted\n"));
        } else if (kind.startsWith(QLatin1String("link:"))) {
            // Takes the text apart at the equals sign: link:lib/link=../../etc/passwd gives the
            // place lib/link and the target ../../etc/passwd.
            files.append(QJsonArray{kind.mid(5).section(QLatin1Char('='), 0, 0), kind.section(QLatin1Char('='), 1),
                                    QStringLiteral("link")});
        } else if (kind == QLatin1String("full")) {
            layer->freeBytes = 4;
            layer->spaceFolder = tempRoot();
        } else if (kind == QLatin1String("large")) {
            // The sum in the list is right for these 4096 bytes. With a limit of 1000 the size is
            // the only reason left to refuse them.
            served.insert(QStringLiteral("lib/data.txt"), QByteArray(4096, 'x'));
            files = QJsonArray{QJsonArray{QStringLiteral("lib/data.txt"), UpdateInstallation::md5(QByteArray(4096, 'x'))}};
            downloadLimit = 1000;
        } else if (kind.startsWith(QLatin1String("delete:"))) {
            files.append(QJsonArray{kind.mid(7), QStringLiteral("force"), QStringLiteral("delete")});
        } else if (kind.startsWith(QLatin1String("installer:"))) {
            // An installer entry has four parts: path, sum, command line arguments as one text and
            // the exit code that counts as success.
            installers.append(QJsonArray{kind.mid(10), UpdateInstallation::md5("#!/bin/sh\n"), QString(), 0});
        }
        QJsonObject reply = offer(files, installers);
        if (kind == QLatin1String("http"))
            reply.insert(QStringLiteral("filesurl"), QStringLiteral("http://example.org/files"));

        QVERIFY(runUpdate(reply, flags));

        QCOMPARE(fileRequests(), requests);
        if (failure.isEmpty()) {
            QVERIFY2(updater->isFinished(), qPrintable(allMessages(updater->lastFailure())));
            return;
        }
        QCOMPARE(updater->lastFailure().codeName(), failure);
        if (!detail.isEmpty())
            QCOMPARE(updater->lastFailure().details().value(0).codeName(), detail);
        QVERIFY2(allMessages(updater->lastFailure()).contains(shown), qPrintable(allMessages(updater->lastFailure())));
        // A refused update must leave contents, modes and entries exactly as the snapshot from the
        // start has them. This is checked for every failing row, also those that fail after a
        // download.
        QCOMPARE(install->snapshot(), before);
        for (const char* planted : {"outside.txt", "absolute.txt"})
            QVERIFY2(!QFileInfo::exists(install->outside(QString::fromLatin1(planted))), planted);
        // A failed run leaves no downloaded file behind.
        QCOMPARE(tempEntries(tempRoot(), QStringLiteral("updatedata")), QStringList());
    }

    void installReplacesFiles()
    {
        QJsonArray files = usualFiles();
        // The first part is where the link is placed and the second is its target, given relative
        // to the installation. The check further down expects it to resolve to lib/data.txt in
        // there.
        files.append(QJsonArray{QStringLiteral("current"), QStringLiteral("lib/data.txt"), QStringLiteral("link")});
        files.append(QJsonArray{QStringLiteral("obsolete.txt"), QStringLiteral("force"), QStringLiteral("delete")});
        files.append(QJsonArray{QStringLiteral("share/readme.txt"), UpdateInstallation::md5("old readme\n"),
                                QStringLiteral("delete")});
        // The mode 0750 differs from the 0755 that the main entry has otherwise, so the later
        // check can tell a kept mode from one that was merely set to a default.
        QVERIFY(QFile::setPermissions(install->mainEntry(), UpdateInstallation::modeToPermissions(0750)));
        QVERIFY(runUpdate(offer(files)));
        QVERIFY2(updater->isFinished(), qPrintable(allMessages(updater->lastFailure())));

        // The main entry replaces the program wherever its own name points, and keeps its mode.
        QCOMPARE(install->read(QStringLiteral("brimlow")), install->mainScript(QStringLiteral("new")));
        QCOMPARE(QFile::permissions(install->mainEntry()), UpdateInstallation::modeToPermissions(0750));
        // The main entry was listed as bin/brimlow-2.2, yet its folder must not appear, since the
        // file goes to the place of the installed program.
        QVERIFY(!QFileInfo::exists(install->path(QStringLiteral("bin"))));
        QCOMPARE(install->read(QStringLiteral("lib/data.txt")), QByteArray("new data\n"));
        QCOMPARE(QFile::permissions(install->path(QStringLiteral("lib/data.txt"))),
                 UpdateInstallation::modeToPermissions(0600));
        QCOMPARE(install->read(QStringLiteral("plugins/deep/extra.so")), QByteArray("extra\n"));
        QCOMPARE(QFileInfo(install->path(QStringLiteral("current"))).symLinkTarget(),
                 install->path(QStringLiteral("lib/data.txt")));
        QVERIFY(!QFileInfo::exists(install->path(QStringLiteral("obsolete.txt"))));
        // Listed for deletion with the old sum, but it is the new readme now.
        QCOMPARE(install->read(QStringLiteral("share/readme.txt")), QByteArray("new readme\n"));
        QCOMPARE(log->count(QStringLiteral("Failed to remove file '") + install->path(QStringLiteral("share/readme.txt"))
                            + QStringLiteral("': Checksum mismatch ('")),
                 1);

        // Both new folders get their permissions, then the file in them.
        const QStringList permissionLines = log->lines().filter(QStringLiteral("Setting permissions for "));
        QVERIFY(permissionLines.contains(QStringLiteral("Setting permissions for ") + install->path(QStringLiteral("plugins"))));
        QVERIFY(permissionLines.contains(QStringLiteral("Setting permissions for ")
                                         + install->path(QStringLiteral("plugins/deep"))));
        // Four files and the two new folders make six lines. The link and the two deletions add
        // none.
        QCOMPARE(permissionLines.size(), 6);
        // Without a restart manager the installation goes on after a warning.
        QCOMPARE(log->count(QStringLiteral("RmStartSession returned 38 : Function not implemented")), 1);
        QCOMPARE(updater->cancelButtonWidget()->text(), QStringLiteral("Restart Brimlow"));
        QVERIFY(updater->cancelButtonWidget()->isEnabled());
        QCOMPARE(tempEntries(tempRoot(), QStringLiteral("updatedata")), QStringList());
        QCOMPARE(tempEntries(tempRoot(), QStringLiteral("updateswapcopy")), QStringList());
        QCOMPARE(shownErrors.size(), 0);
    }

    void installAcrossFileSystems()
    {
        // The downloads live on a memory file system, the installation on the disk.
        if (!QFileInfo(QStringLiteral("/dev/shm")).isWritable())
            QSKIP("needs a writable /dev/shm");
        QTemporaryDir memory(QStringLiteral("/dev/shm/brimlow-update-XXXXXX"));
        QVERIFY(memory.isValid());
        // Stored before runUpdate, because build starts the fixture with the settings as they are
        // then. A rename cannot cross from one file system to another, so files must be copied,
        // and the modes checked below have to be carried over explicitly.
        fixture.settings.store(QStringLiteral("General Settings/TemporaryDirectory"), memory.path());
        QVERIFY(runUpdate(offer(usualFiles())));
        QVERIFY2(updater->isFinished(), qPrintable(allMessages(updater->lastFailure())));
        QCOMPARE(install->read(QStringLiteral("brimlow")), install->mainScript(QStringLiteral("new")));
        QCOMPARE(QFile::permissions(install->mainEntry()), UpdateInstallation::modeToPermissions(0755));
        QCOMPARE(QFile::permissions(install->path(QStringLiteral("lib/data.txt"))),
                 UpdateInstallation::modeToPermissions(0600));
        // No copy is left beside the installed files.
        QCOMPARE(QDir(install->path(QStringLiteral("lib"))).entryList(QDir::Files), QStringList{"data.txt"});
    }

    void faultsRestoreEveryFile_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("detail");
        // Tells whether any move was attempted before the failure. For the lack of space it is
        // false: that check comes before the first file is touched.
        QTest::addColumn<bool>("moved");
        QTest::newRow("third file's move") << "third move" << "updatecperr" << true;
        QTest::newRow("read-only folder") << "read-only" << "updatemoveerr" << true;
        QTest::newRow("full disk on another file system") << "full disk" << "updatecperr" << true;
        QTest::newRow("link place under a file") << "link" << "updatesymerr" << true;
        QTest::newRow("too little space") << "space" << "nospaceupdaterr" << false;
    }

    void faultsRestoreEveryFile()
    {
        QFETCH(QString, fault);
        QFETCH(QString, detail);
        QFETCH(bool, moved);
        const QMap<QString, QByteArray> before = install->snapshot();
        const QString third = install->path(QStringLiteral("share/readme.txt"));
        QJsonArray files = usualFiles();
        if (fault == QLatin1String("third move")) {
            // Fails only the move that brings the downloaded readme into place. Putting the saved
            // one back has the same target but comes from another folder, so it is let through and
            // the revert can succeed.
            layer->moveFault = [third](int, const QString& from, const QString& to) {
                return to == third && from.contains(QLatin1String("updatedata")) ? EIO : 0;
            };
        } else if (fault == QLatin1String("read-only")) {
            // Nothing can be moved into it or out of it.
            const QString folder = install->path(QStringLiteral("share/"));
            layer->moveFault = [folder](int, const QString& from, const QString& to) {
                return to.startsWith(folder) || from.startsWith(folder) ? EACCES : 0;
            };
        } else if (fault == QLatin1String("full disk")) {
            // From here on the installation counts as another file system, and files are copied
            // there. The copies are: 1 the new extra.so, 2 data.txt saved, 3 data.txt installed, 4
            // the readme saved, 5 the readme installed.
            layer->otherFileSystem = install->folder();
            // The new folder's file, then the second file saved and installed: the third file's
            // install is the fifth copy.
            layer->copyFailAt = 5;
        } else if (fault == QLatin1String("link")) {
            // The link would need a folder called obsolete.txt, but that is a file. It is listed
            // behind the usual files, so moves have been made by then and have to be undone.
            files.append(QJsonArray{QStringLiteral("obsolete.txt/link"), QStringLiteral("x"), QStringLiteral("link")});
        } else if (fault == QLatin1String("space")) {
            // Ten bytes are too few: the first three files alone need 6, 9 and 11 bytes, which
            // makes 26.
            layer->freeBytes = 10;
            layer->spaceFolder = install->folder();
        }
        QVERIFY(runUpdate(offer(files)));
        QVERIFY(!updater->isFinished());
        // The outer code is the same for every row, as each of them ends with all files restored;
        // the first detail says what went wrong.
        QCOMPARE(updater->lastFailure().codeName(), QStringLiteral("cpupdaterr4"));
        QCOMPARE(updater->lastFailure().details().value(0).codeName(), detail);
        QCOMPARE(!layer->moves.isEmpty(), moved);
        // Every file as it was, byte for byte and with its mode; no folder left over.
        QCOMPARE(install->snapshot(), before);
        QCOMPARE(shownErrors.size(), 0);
        QCOMPARE(tempEntries(tempRoot(), QStringLiteral("updateswapcopy")), QStringList());
    }

    void unrestorableFileIsKept()
    {
        QTemporaryDir data;
        const QByteArray oldData = qgetenv("XDG_DATA_HOME");
        // The copy that cannot go back is kept below the user's data folder. Pointing this
        // variable at a temporary folder keeps it out of the real one and lets the test check
        // where it went.
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
        const QString third = install->path(QStringLiteral("share/readme.txt"));
        // Unlike the fault in faultsRestoreEveryFile, this one ignores where the file comes from.
        // Installing the new readme fails, and so does every attempt to put the old one back.
        layer->moveFault = [third](int, const QString& from, const QString& to) {
            if (to == third)
                return EIO;
            return 0;
        };
        const bool ran = runUpdate(offer(usualFiles()));
        // Set back before the first check, since a failing check leaves the function at once and
        // would hand the temporary folder on to later tests.
        qputenv("XDG_DATA_HOME", oldData);
        QVERIFY(ran);
        // Only the readme's own copy could not go back; the others are in place.
        QCOMPARE(install->read(QStringLiteral("lib/data.txt")), QByteArray("old data\n"));
        QVERIFY(!QFileInfo::exists(third));
        QCOMPARE(shownErrors.size(), 1);
        const Error& critical = shownErrors.first();
        QCOMPARE(critical.codeName(), QStringLiteral("critupdaterr"));
        QCOMPARE(critical.details().value(0).codeName(), QStringLiteral("critupdaterr1"));
        const QString text = allMessages(critical);
        const qsizetype at = text.indexOf(QStringLiteral(" is kept at "));
        QVERIFY2(at > 0, qPrintable(text));
        // The searched text is 12 characters long, so the path starts 12 behind its position. It
        // ends with its line, and the last character, which closes the sentence, is cut off.
        const QString kept = text.mid(at + 12).section(QLatin1Char('\n'), 0, 0).chopped(1);
        QVERIFY2(kept.startsWith(data.path()), qPrintable(kept));
        QFile keptFile(kept);
        QVERIFY(keptFile.open(QIODevice::ReadOnly));
        QCOMPARE(keptFile.readAll(), QByteArray("old readme\n"));
    }

    void installers_data()
    {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("succeeds");
        // The offer names 3 as the exit code of success. The second row ends with 0 and must fail,
        // so the code from the list is what counts and not the usual meaning of zero.
        QTest::newRow("expected exit code") << 3 << true;
        QTest::newRow("other exit code") << 0 << false;
    }

    void installers()
    {
        QFETCH(int, exitCode);
        QFETCH(bool, succeeds);
        const QString record = install->outside(QStringLiteral("installer.txt"));
        const QString go = install->outside(QStringLiteral("go"));
        // The script writes each of its arguments on a line and then waits until the file go
        // exists. That holds the installer in the running state for as long as the test needs to
        // look at the progress.
        const QByteArray script = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record.toUtf8() + "'\nwhile [ ! -e '"
            + go.toUtf8() + "' ]; do sleep 0.02; done\nexit " + QByteArray::number(exitCode) + "\n";
        served.insert(QStringLiteral("setup/install.sh"), script);
        const QJsonArray installers{
            QJsonArray{QStringLiteral("setup/install.sh"), UpdateInstallation::md5(script),
                       QStringLiteral("--quiet \"two words\""), 3}};
        fixture.server->add(QStringLiteral("/version.php"), compactJson(offer(QJsonArray(), installers)));
        build();
        updater->checkForUpdates(install->mainEntry(), versionUrl(), QString(), AutoUpdater::ShowDialog);
        // Five lines are the installation folder, the running version, the offered version and the
        // two arguments from the list. The quotes in --quiet "two words" keep the last two words
        // together as one argument.
        QTRY_COMPARE_WITH_TIMEOUT(linesOf(record).size(), 5, 20000);
        QCOMPARE(linesOf(record), (QStringList{install->folder(), QString::fromLatin1(brimlowVersion), offeredVersion, "--quiet", "two words"}));
        // Downloaded is half of an installer's way; only its success completes it.
        QVERIFY(updater->currentProgress()->value() >= 50 && updater->currentProgress()->value() < 100);
        QCOMPARE(updater->currentProgress()->maximum(), 100);
        QVERIFY(QFile::permissions(updater->downloadEntries().first().localPath) & QFileDevice::ExeOwner);
        // Opening the file for writing creates it, and that is all the waiting script looks for.
        QFile(go).open(QIODevice::WriteOnly);
        QVERIFY(QTest::qWaitFor([this] { return updater->isFinished() || updater->currentProgress()->isCanceled(); }, 20000));
        QCOMPARE(updater->isFinished(), succeeds);
        if (succeeds) {
            QCOMPARE(updater->currentProgress()->value(), 100);
        } else {
            QCOMPARE(updater->lastFailure().codeName(), QStringLiteral("updatedeperror"));
            QVERIFY(allMessages(updater->lastFailure()).contains(QStringLiteral("Failed installing dependencies.")));
        }
    }

    void installersRunOneAtATime()
    {
        const QString record = install->outside(QStringLiteral("installers.txt"));
        QJsonArray installers;
        for (const QString& name : {QStringLiteral("first.sh"), QStringLiteral("second.sh")}) {
            // Each script writes a start line, waits for a file named after itself and then writes
            // an end line. The test decides when each one ends, and two running at once would show
            // as two start lines in a row.
            const QByteArray script = "#!/bin/sh\necho start " + name.toUtf8() + " >> '" + record.toUtf8()
                + "'\nwhile [ ! -e '" + install->outside(name + QStringLiteral(".go")).toUtf8()
                + "' ]; do sleep 0.02; done\necho end " + name.toUtf8() + " >> '" + record.toUtf8() + "'\n";
            served.insert(name, script);
            installers.append(QJsonArray{name, UpdateInstallation::md5(script), QString(), 0});
        }
        fixture.server->add(QStringLiteral("/version.php"),
                            compactJson(offer(QJsonArray{served_(QStringLiteral("lib/data.txt"), "new data\n")}, installers)));
        build();
        updater->checkForUpdates(install->mainEntry(), versionUrl(), QString(), AutoUpdater::ShowDialog);
        // Both installers downloaded: one runs, the other waits for it.
        QTRY_VERIFY_WITH_TIMEOUT(updater->downloadEntries().size() == 3 && !updater->downloadEntries().at(0).localPath.isEmpty()
                                     && !updater->downloadEntries().at(1).localPath.isEmpty() && linesOf(record).size() == 1,
                                 20000);
        // Gives a second installer time to start if it were not held back. Still one line after
        // that means that it waits.
        QTest::qWait(200);
        QCOMPARE(linesOf(record).size(), 1);
        // Which of the two runs first is not fixed, so the name is read from the record: "start
        // second.sh" gives second.sh, and the other one is then expected next.
        const QString first = linesOf(record).first().section(QLatin1Char(' '), 1);
        const QString second = first == QLatin1String("first.sh") ? QStringLiteral("second.sh") : QStringLiteral("first.sh");
        QFile(install->outside(first + QStringLiteral(".go"))).open(QIODevice::WriteOnly);
        // The three lines are the start and end of the first and the start of the second. The
        // update is not finished at this point, as the second installer still waits for its own
        // file.
        QTRY_COMPARE_WITH_TIMEOUT(linesOf(record).size(), 3, 20000);
        QVERIFY(!updater->isFinished());
        QFile(install->outside(second + QStringLiteral(".go"))).open(QIODevice::WriteOnly);
        QVERIFY(QTest::qWaitFor([this] { return updater->isFinished() || updater->currentProgress()->isCanceled(); }, 20000));
        QVERIFY2(updater->isFinished(), qPrintable(allMessages(updater->lastFailure())));
        QCOMPARE(linesOf(record), (QStringList{"start " + first, "end " + first, "start " + second, "end " + second}));
        QCOMPARE(install->read(QStringLiteral("lib/data.txt")), QByteArray("new data\n"));
    }

    void filesInUse_data()
    {
        QTest::addColumn<QString>("processName");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QStringList>("answered");
        QTest::addColumn<int>("listError");
        QTest::addColumn<bool>("installs");
        QTest::addColumn<QStringList>("calls");

        // The first read of the list has no room and learns how many there are.
        const QStringList check{"start", "register", "list", "list"};
        // Retry ends the session and opens a new one, so the list is read afresh. It is empty the
        // second time and one read is enough, which is why list appears once in the second round.
        QTest::newRow("retry after closing by hand")
            << "viewer" << 1 << QStringList{"Retry"} << 0 << true
            << check + QStringList{"end", "start", "register", "list", "restart", "end"};
        QTest::newRow("continue closes them")
            << "viewer" << 1 << QStringList{"Continue"} << 0 << true << check + QStringList{"shutdown forced", "restart", "end"};
        // Nothing was shut down, yet restart and end are still called. A session that was started
        // is closed in the same way on every path.
        QTest::newRow("cancel") << "viewer" << 1 << QStringList{"Cancel"} << 0 << false
                                << check + QStringList{"restart", "end"};
        QTest::newRow("a name that is markup") << "<b>bold</b>" << 1 << QStringList{"Continue"} << 0 << true
                                               << check + QStringList{"shutdown forced", "restart", "end"};
        // An error while reading the list does not stop the update. The user sees the error, no
        // question follows, and the files are installed.
        QTest::newRow("list fails") << "viewer" << 0 << QStringList() << 5 << true
                                    << QStringList{"start", "register", "list", "restart", "end"};
    }

    void filesInUse()
    {
        QFETCH(QString, processName);
        QFETCH(int, questions);
        QFETCH(QStringList, answered);
        QFETCH(int, listError);
        QFETCH(bool, installs);
        QFETCH(QStringList, calls);
        // It is not handed to the updater; the object's existence during runUpdate is what makes
        // the calls arrive here. In installReplacesFiles there is none, and the log has the
        // warning instead.
        RecordingRestartManager manager;
        // The first round finds one process and the next finds none, as if it had been closed in
        // between.
        manager.lists = {QList<RestartManager::Process>{{processName, 4321}}, {}};
        manager.listError = listError;
        answers = answered;
        const QMap<QString, QByteArray> before = install->snapshot();

        QVERIFY(runUpdate(offer(usualFiles())));
        QCOMPARE(updater->isFinished(), installs);
        QCOMPARE(manager.recordedCalls(), calls);
        // Three of the four usual files are registered. The fourth, plugins/deep/extra.so, does
        // not exist yet, so no process can hold it. The main entry is listed by its installed path
        // and not by its name in the offer.
        QCOMPARE(manager.registered,
                 (QStringList{install->path(QStringLiteral("lib/data.txt")), install->path(QStringLiteral("share/readme.txt")),
                              install->mainEntry()}));
        QCOMPARE(shownQuestions.size(), questions);
        for (const QString& question : std::as_const(shownQuestions)) {
            QVERIFY(question.startsWith(QStringLiteral("Files in use\n")));
            QVERIFY2(question.contains(QStringLiteral("(PID: 4321)")), qPrintable(question));
            // A name is shown as the text it is.
            QVERIFY2(question.contains(processName.toHtmlEscaped()), qPrintable(question));
            QVERIFY(!question.contains(QStringLiteral("<b>bold</b>")));
        }
        if (listError) {
            QCOMPARE(shownErrors.size(), 1);
            QCOMPARE(shownErrors.first().codeName(), QStringLiteral("procrestarterr"));
        }
        // Cancelling is not a failure: it is logged as information, no error is set and not one
        // file was moved, so there was nothing to revert.
        if (!installs) {
            QCOMPARE(log->typeOf(QStringLiteral("Update canceled.")), QtInfoMsg);
            QVERIFY(!updater->lastFailure().isSet());
            QCOMPARE(install->snapshot(), before);
            QCOMPARE(layer->moves, QStringList());
        }
    }

    void skipPlatformAdjustAsksNoOne()
    {
        RecordingRestartManager manager;
        QJsonObject reply = offer(usualFiles());
        // The reply can switch off the handling of processes altogether. An empty record shows
        // that not even a session was started.
        reply.insert(QStringLiteral("skipplatformadjust"), true);
        QVERIFY(runUpdate(reply));
        QVERIFY(updater->isFinished());
        QCOMPARE(manager.recordedCalls(), QStringList());
    }

    void escapeDuringDownloadEndsTheUpdater_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("escape") << true;
        QTest::newRow("close button") << false;
    }

    void escapeDuringDownloadEndsTheUpdater()
    {
        QFETCH(bool, escape);
        const QMap<QString, QByteArray> before = install->snapshot();
        // A delay of -1 holds the reply back until releaseHeld, so the downloads stay under way
        // while the updater is closed. The version reply keeps its normal delay, since the
        // downloads would not begin without it.
        fixture.server->delayOf = [](const StatsServer::Request& request, int delay) {
            return request.path == QLatin1String("/files") ? -1 : delay;
        };
        fixture.server->add(QStringLiteral("/version.php"), compactJson(offer(usualFiles())));
        build();
        updater->checkForUpdates(install->mainEntry(), versionUrl(), QString(), AutoUpdater::ShowDialog);
        // Four held requests, one for each usual file: all of them are under way together when the
        // user cancels.
        QTRY_COMPARE_WITH_TIMEOUT(fixture.server->heldCount(), 4, 20000);
        QVERIFY(updater->cancelButtonWidget()->isEnabled());
        if (escape)
            QTest::keyClick(updater.get(), Qt::Key_Escape);
        else
            updater->cancelButtonWidget()->click();
        QVERIFY(!updater->isVisible());
        QCOMPARE(updater->quits, 1);
        QCOMPARE(log->typeOf(QStringLiteral("Update canceled.")), QtInfoMsg);
        // The replies arrive after the updater was closed. The short wait gives them the chance to
        // do harm; neither the installation nor the temporary folder may show a trace of them.
        fixture.server->releaseHeld();
        QTest::qWait(100);
        QCOMPARE(install->snapshot(), before);
        QCOMPARE(tempEntries(tempRoot(), QStringLiteral("updatedata")), QStringList());
        fixture.server->delayOf = nullptr;
    }

    void startUpdate_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QStringList>("copyFiles");
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("packaged");
        // The code of the first detail when the start must be refused. Empty means that the new
        // process starts.
        QTest::addColumn<QString>("detail");

        QTest::newRow("installed program") << "" << QStringList() << 0 << false << "";
        QTest::newRow("scene with blanks") << "/home/me/my boards/a \"b\".brw" << QStringList() << 0 << false << "";
        QTest::newRow("update to self") << "/s.brw" << QStringList() << int(AutoUpdater::UpdateToSelf) << false << "";
        QTest::newRow("from a copy") << "/s.brw" << QStringList{"brimlow", "lib/data.txt"} << 0 << false << "";
        QTest::newRow("copy names a file outside") << "" << QStringList{"brimlow", "../started.txt"} << 0 << false
                                                   << "invpatherr";
        QTest::newRow("copy through a link") << "" << QStringList{"brimlow", "ext/secret"} << 0 << false << "invpatherr";
        QTest::newRow("package-managed installation") << "" << QStringList() << 0 << true << "updatesyserr";
    }

    void startUpdate()
    {
        QFETCH(QString, scene);
        QFETCH(QStringList, copyFiles);
        QFETCH(int, flags);
        QFETCH(bool, packaged);
        QFETCH(QString, detail);
        // Creates the file that ext/secret leads to. The copy is therefore refused for its path
        // and not because there was nothing to copy.
        QFile(install->outside(QStringLiteral("elsewhere/secret"))).open(QIODevice::WriteOnly);
        QJsonObject reply = offer(usualFiles());
        if (!copyFiles.isEmpty()) {
            // Asks the updater to copy the listed files to a temporary folder and to run from
            // there, so that the installation's own files are not in use while they are replaced.
            reply.insert(QStringLiteral("needstempcopy"), true);
            reply.insert(QStringLiteral("copyfiles"), QJsonArray::fromStringList(copyFiles));
        }
        if (packaged)
            layer->readOnly << install->folder();
        fixture.server->add(QStringLiteral("/version.php"), compactJson(reply));
        build();
        QSignalSpy checked(updater.get(), &AutoUpdater::versionCheckFinished);
        updater->checkForUpdates(install->mainEntry(), versionUrl(), QString(), flags);
        // startUpdate works from the reply of the version check, so it has to wait for this
        // signal. The spy is made before the check begins and cannot miss it.
        QVERIFY(checked.wait(10000));
        QSignalSpy restarting(updater.get(), &AutoUpdater::aboutToRestart);
        updater->startUpdate(scene);

        const QString started = install->outside(QStringLiteral("started.txt"));
        if (!detail.isEmpty()) {
            QCOMPARE(shownErrors.size(), 1);
            QCOMPARE(shownErrors.first().codeName(), QStringLiteral("updaterr"));
            QCOMPARE(shownErrors.first().details().value(0).codeName(), detail);
            if (packaged)
                QCOMPARE(shownErrors.first().details().first().message(),
                         QStringLiteral("Updates of this installation come from the system's package manager."));
            // A refused start leaves everything running: no restart is announced, the program is
            // not asked to quit, and no process has left a record.
            QCOMPARE(restarting.size(), 0);
            QCOMPARE(updater->quits, 0);
            QVERIFY(!QFileInfo::exists(started));
            return;
        }
        QCOMPARE(restarting.size(), 1);
        QCOMPARE(updater->quits, 1);
        // Seven lines are the path of the started program and the six arguments that every row
        // has. The record is written by another process, so both the file and its length are
        // polled.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(started) && linesOf(started).size() >= 7, 10000);
        QStringList expected{"--update", install->mainEntry(), "--update-url", versionUrl(), "--settings",
                             QFileInfo(fixture.settings.file).absoluteFilePath()};
        // The optional arguments follow the fixed six in this order, with the scene last. Its
        // blanks and quotes must arrive unchanged in a single line.
        if (flags & AutoUpdater::UpdateToSelf)
            expected << QStringLiteral("--update-to-self");
        if (!scene.isEmpty())
            expected << scene;
        const QStringList lines = linesOf(started);
        QCOMPARE(lines.mid(1), expected);
        if (copyFiles.isEmpty()) {
            QCOMPARE(lines.first(), install->mainEntry());
        } else {
            // The updater runs from its copy, which stays for it; the installation is untouched.
            QVERIFY2(lines.first().startsWith(tempRoot()) && lines.first().contains(QStringLiteral("updatecopy")),
                     qPrintable(lines.first()));
            QCOMPARE(QFileInfo(lines.first()).fileName(), QStringLiteral("brimlow"));
            // The copy keeps the folders of the installation, so lib/data.txt is found beside the
            // copied program. It still has the old contents, since this step only prepares the
            // updater process.
            QFile copied(QFileInfo(lines.first()).absolutePath() + QStringLiteral("/lib/data.txt"));
            QVERIFY(copied.open(QIODevice::ReadOnly));
            QCOMPARE(copied.readAll(), QByteArray("old data\n"));
        }
    }

    void otherInstancesWarn_data()
    {
        // Each number answers one count of the running instances. With {2, 2, 1} and two retries
        // the warning comes twice and the third count lets the update start.
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<QStringList>("answered");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("starts");
        QTest::newRow("retry once they closed") << QList<int>{2, 1} << QStringList{"Retry"} << 1 << true;
        QTest::newRow("retry while they run") << QList<int>{2, 2, 1} << QStringList{"Retry", "Retry"} << 2 << true;
        // The second 2 stays in reserve. An updater that counted again after Ignore would find it
        // and ask once more, which would break the expected single question.
        QTest::newRow("ignore") << QList<int>{2, 2} << QStringList{"Ignore"} << 1 << true;
        QTest::newRow("cancel") << QList<int>{2} << QStringList{"Cancel"} << 1 << false;
    }

    void otherInstancesWarn()
    {
        QFETCH(QList<int>, counts);
        QFETCH(QStringList, answered);
        QFETCH(int, questions);
        QFETCH(bool, starts);
        fixture.server->add(QStringLiteral("/version.php"), compactJson(offer(usualFiles())));
        build();
        QSignalSpy checked(updater.get(), &AutoUpdater::versionCheckFinished);
        updater->checkForUpdates(install->mainEntry(), versionUrl(), QString(), 0);
        QVERIFY(checked.wait(10000));
        // Set on the updater that build has just made, and before startUpdate, which is the step
        // that counts the instances.
        updater->instanceCounts = counts;
        answers = answered;
        QSignalSpy restarting(updater.get(), &AutoUpdater::aboutToRestart);
        updater->startUpdate(QString());
        QCOMPARE(shownQuestions.size(), questions);
        QVERIFY(shownQuestions.first().startsWith(QStringLiteral("Update warning\n")));
        QVERIFY(shownQuestions.first().contains(
            QStringLiteral("Multiple instances of Brimlow are running. Please close them before updating.")));
        QCOMPARE(restarting.size(), starts ? 1 : 0);
        QCOMPARE(updater->quits, starts ? 1 : 0);
        // Waiting for the record lets the started process finish its writing before cleanup
        // removes the folder it writes to.
        if (starts)
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(install->outside(QStringLiteral("started.txt"))), 10000);
    }
};

QTEST_MAIN(TestUpdateInstall)
#include "tst_updateinstall.moc"
