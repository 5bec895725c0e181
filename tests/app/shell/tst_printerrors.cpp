/*
 * Starts the built program with --print-errors and a target path, waits for it to end, then
 * compares the file it wrote with the listing this test process builds itself. A count and a few
 * sample texts pin the content as well.
 */
#include "core/Error.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Runs the real program with --print-errors as a child process.
class TestPrintErrors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesTheErrorListing();
};

void TestPrintErrors::writesTheErrorListing()
{
    const QString program = QStringLiteral(BRIMLOW_BIN_DIR "/brimlow");
    QVERIFY2(QFileInfo::exists(program), qPrintable(program));
    // Holds the output, the child's settings and its working directory, and is removed with them
    // when the test returns.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("out.json"));

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Keep the child's settings and data away from the user's folders.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(dir.path());
    process.start(program, {QStringLiteral("--print-errors"), out});
    // Also false when the program could not be started, so the error string tells that from a
    // timeout.
    QVERIFY2(process.waitForFinished(60000), qPrintable(process.errorString()));
    // Checked first because the exit code means nothing after a crash.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);

    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QCOMPARE(QString::fromUtf8(written), Error::registeredMessagesJson());
    const QJsonObject object = QJsonDocument::fromJson(written).object();
    // The comparison above passes whenever both sides agree, even on a shortened listing. This
    // count must change with the number of registered messages; unparsable output gives 0.
    QCOMPARE(object.size(), 141);
    QCOMPARE(object.value(QStringLiteral("loaderr")).toString(), QStringLiteral("Open failed."));
    QCOMPARE(object.value(QStringLiteral("renderallocerr")).toString(),
             QStringLiteral("Not enough memory for an image of %0 x %1 pixels."));
    QCOMPARE(object.value(QStringLiteral("imgkindunsupportederr")).toString(),
             QStringLiteral("This kind of %0 image cannot be shown: %1."));
    // The JSON parser ignores trailing whitespace, so the final newline needs its own check.
    QVERIFY(written.endsWith("}\n"));
}

QTEST_GUILESS_MAIN(TestPrintErrors)
#include "tst_printerrors.moc"
