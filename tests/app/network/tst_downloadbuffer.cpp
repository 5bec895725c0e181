// A web download's body while it arrives: bounded, and kept in the instance's private temporary
// folder under a name that a later start removes once the instance that made it is gone.
#include "BrimlowVersion.h"
#include "helper_FakeSceneSerializer.h"

#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "images/ImageLoader.h"
#include "network/DownloadBuffer.h"
#include "scene/ToastHandler.h"
#include "transfer/LocalServer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include <memory>

// The slots share one settings object, made in initTestCase() and freed in cleanupTestCase(). The
// base folder is a member, so it outlasts the slots and is deleted with its contents by its own
// destructor.
class TestDownloadBuffer : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> settingsFolder;
    std::unique_ptr<SettingsHandler> settings;
    QTemporaryDir base;

private Q_SLOTS:
    void initTestCase()
    {
        settingsFolder = std::make_unique<QTemporaryDir>();
        SettingsHandler::setSettingsFilePath(settingsFolder->filePath(QStringLiteral("test.ini")));
        settings = std::make_unique<SettingsHandler>(QString::fromLatin1(brimlowVersion));
        // This global pointer does not own the object: it is set before the Setting below is
        // written, and cleared before the object is freed.
        settingsHandler = settings.get();
        Setting(QStringLiteral("TemporaryDirectory"), QString(), 2, 1, QStringLiteral("General Settings"))
            .setValue(base.path());
    }

    void cleanupTestCase()
    {
        settingsHandler = nullptr;
        settings.reset();
    }

    void bodyWaitsInTheGivenFolder()
    {
        QTemporaryDir folder;
        const QString pathTemplate = folder.filePath(QStringLiteral("key_download"));
        // Copied from the buffer while it lives, because the name is still needed after the inner
        // scope has destroyed it.
        QString kept;
        {
            DownloadBuffer buffer(1000, pathTemplate);
            QByteArray bytes("picture bytes");
            QBuffer device(&bytes);
            QVERIFY(device.open(QIODevice::ReadOnly));
            QVERIFY(buffer.take(&device));
            kept = buffer.fileName();
            // The file name continues the template after a hyphen; the left-over file in the next
            // test is named in the same form.
            QVERIFY2(kept.startsWith(pathTemplate + QLatin1Char('-')), qPrintable(kept));
            QVERIFY(QFileInfo::exists(kept));
            QCOMPARE(buffer.body().value(), QByteArray("picture bytes"));
        }
        QVERIFY(!QFileInfo::exists(kept));
    }

    // A crash leaves the file behind; the next instance's start removes it, while a running
    // instance's download stays.
    void leftOverDownloadGoesAtTheNextStart()
    {
        // Declared before the server that is given it, so that it is destroyed after the server.
        QThreadPool pool;
        auto server = std::make_unique<LocalServer>(pool);
        FakeSceneSerializer serializer;
        ToastHandler toasts(nullptr, nullptr);
        ImageLoader loader(serializer, toasts);
        loader.setTemporaryRegistry(*server);

        const QString root = server->tempDirectory();
        const QString own = server->getTempFolder(QStringLiteral("download"));
        QVERIFY2(QFileInfo(own).absolutePath() == QFileInfo(root).absoluteFilePath(), qPrintable(own));
        // Stays in scope to the end of the test, so its file belongs to a live download while the
        // cleanup runs.
        DownloadBuffer running(1000, own);
        QByteArray bytes("x");
        QBuffer device(&bytes);
        QVERIFY(device.open(QIODevice::ReadOnly));
        QVERIFY(running.take(&device));

        // An instance that ended without cleaning up: no lock, no socket.
        const QString deadKey = QStringLiteral("0123456789abcdef0123456789abcdef");
        const QString leftOver = root + QLatin1Char('/') + deadKey + QStringLiteral("_download-Ab12Cd");
        QFile file(leftOver);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("half a picture");
        file.close();

        server->cleanupStaleData();
        // Waits without a time limit for work on the pool to end, so that both checks see the
        // folder after the cleanup.
        pool.waitForDone(-1);
        QVERIFY(!QFileInfo::exists(leftOver));
        QVERIFY(QFileInfo::exists(running.fileName()));
    }

    // The bound of 4096 bytes is inclusive: 4096 is accepted and 4097 refused, and it holds for
    // the sum of the pieces, not for each one. Of the 9000 bytes, no piece is above 1800, yet the
    // third would bring the total to 5400.
    void keepsTheBodyWithinItsBound_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("chunks");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << 0 << 1 << true;
        QTest::newRow("below the bound in pieces") << 3000 << 7 << true;
        QTest::newRow("at the bound") << 4096 << 2 << true;
        QTest::newRow("one byte above the bound") << 4097 << 1 << false;
        QTest::newRow("above the bound in pieces") << 9000 << 5 << false;
    }

    void keepsTheBodyWithinItsBound()
    {
        QFETCH(int, size);
        QFETCH(int, chunks);
        QFETCH(bool, accepted);
        QByteArray body(size, Qt::Uninitialized);
        // The values change from byte to byte and repeat after 256, so a body of the right length
        // with wrong content still fails the comparison.
        for (int i = 0; i < size; ++i)
            body[i] = char(i * 7);
        DownloadBuffer buffer(4096);
        bool taken = true;
        // Rounds up, so that the pieces cover the whole body: 3000 bytes in 7 chunks give (3000 +
        // 6) / 7 = 429, which makes six pieces of 429 and a last one of 426.
        const int step = qMax(1, (size + chunks - 1) / chunks);
        // The test for from == 0 lets the empty body through once, so that take() is also called
        // with a device that has nothing to read.
        for (int from = 0; from < size || from == 0; from += step) {
            QByteArray piece = body.mid(from, step);
            QBuffer device(&piece);
            QVERIFY(device.open(QIODevice::ReadOnly));
            taken = buffer.take(&device);
            // Stops at the first refusal, so that taken keeps the result of the piece that was
            // refused.
            if (!taken || size == 0)
                break;
        }
        QCOMPARE(taken, accepted);
        QCOMPARE(buffer.failed(), !accepted);
        const Result<QByteArray> read = buffer.body();
        if (accepted) {
            QVERIFY(read.isOk());
            QCOMPARE(read.value(), body);
        } else {
            // After a refusal the buffer may not have grown past its bound, body() gives an error
            // instead of a partial body, and the failure text names the bound.
            QVERIFY(buffer.size() <= 4096);
            QVERIFY(read.hasError());
            QVERIFY(buffer.failure().contains(QStringLiteral("4096")));
        }
    }
};

QTEST_MAIN(TestDownloadBuffer)
#include "tst_downloadbuffer.moc"
