/*
 * Checks the helpers that make file names, paths, sizes and links out of given text, and those
 * that turn file and stream failures into errors. Naming templates are tested as a chain: one
 * function judges the template, the next makes a name even from a refused one, and the last joins
 * that name to a folder. Links go to a recording launcher, so the tests look at what would have
 * been opened. The default locale and TMPDIR belong to the whole process, so the tests that change
 * them save the former value first. The address check is compared with a regular expression on
 * short random texts and held to a time limit on long ones.
 */
#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "helper_recordinglauncher.h"
#include "helper_ThreadProcessorClock.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

class TestFileUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileNameFromPattern_data();
    void fileNameFromPattern();
    void templatesThatLeaveTheFolder_data();
    void templatesThatLeaveTheFolder();
    void pathInFolder_data();
    void pathInFolder();
    void formatDataSize_data();
    void formatDataSize();
    void isInTempDirectory();
    void openLink_data();
    void openLink();
    void openExternalUrl();
    void fileErrors();
    void dataStreamErrors();
    void md5Hex();
    void looksLikeUrl_data();
    void looksLikeUrl();
    void looksLikeUrlAcceptsWhatTheWebAddressPatternAccepts();
    void looksLikeUrlStaysFastOnLongNearMisses();
};

// In a pattern %0 is the cleaned name, %1 the number, %2 the number padded with zeros to the
// width, and %3 onwards the extra texts. An empty pattern gives the cleaned name alone.
void TestFileUtils::fileNameFromPattern_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("extras");
    QTest::addColumn<int>("width");
    QTest::addColumn<uint>("number");
    QTest::addColumn<QString>("expected");

    const QStringList none;
    // Windows reserves these names whatever their case and extension, so the part before the first
    // dot decides: "Con.tar.gz" counts as "con".
    QTest::newRow("device name with extension") << "" << "com1.txt" << none << 0 << 0u << "Untitled";
    QTest::newRow("device name upper case") << "" << "LPT9" << none << 0 << 0u << "Untitled";
    QTest::newRow("device name, two extensions") << "" << "Con.tar.gz" << none << 0 << 0u << "Untitled";
    QTest::newRow("device name as prefix is fine") << "" << "console" << none << 0 << 0u << "console";
    QTest::newRow("com0 is no device") << "" << "com0" << none << 0 << 0u << "com0";
    QTest::newRow("forbidden characters") << "" << "a<b>" << none << 0 << 0u << "ab";
    // Each of these characters is dropped, not replaced, which leaves nothing and so brings in the
    // fallback name.
    QTest::newRow("all forbidden") << "" << "\"*/:<>?\\|" << none << 0 << 0u << "Untitled";
    QTest::newRow("empty") << "" << "" << none << 0 << 0u << "Untitled";
    QTest::newRow("percent kept without pattern") << "" << "50%" << none << 0 << 0u << "50%";
    // The name loses its percent sign once there is a pattern, as it could otherwise form a
    // placeholder with what follows. The number 7 is padded to three digits.
    QTest::newRow("padded number") << "%0-%2" << "50%" << none << 3 << 7u << "50-007";
    // The width is a minimum: 123 is not cut down to two digits.
    QTest::newRow("number longer than width") << "%0_%1_%2" << "x" << none << 2 << 123u << "x_123_123";
    QTest::newRow("every occurrence") << "%1%1-%0" << "n" << none << 0 << 4u << "44-n";
    QTest::newRow("extra texts") << "%3 %4 %0" << "n" << QStringList{"scene", "two"} << 0 << 0u << "scene two n";
    // The fallback replaces the name before the pattern is filled, so the extension from the
    // pattern survives.
    QTest::newRow("cleaned fallback name in pattern") << "%0.png" << "NUL" << none << 0 << 0u << "Untitled.png";
    // Inserted texts cannot bring in separators or placeholders of the pattern.
    QTest::newRow("extra text cleaned") << "%0 %3" << "n" << QStringList{"../a/b:c"} << 0 << 0u << "n ..abc";
    // The extra text "%4" loses its percent sign and becomes "4". If it were kept, a later step
    // could fill it with "z".
    QTest::newRow("extra text placeholder") << "%0 %3 %4" << "n" << QStringList{"%4", "z"} << 0 << 0u << "n 4 z";
    QTest::newRow("dot name") << "" << "." << none << 0 << 0u << "Untitled";
    QTest::newRow("dot-dot through pattern") << "%0" << ".." << none << 0 << 0u << "Untitled";
    // Shows that the finished name is checked too: the extra text holds no forbidden character,
    // yet the result would mean the parent folder.
    QTest::newRow("dot-dot from extra") << "%3" << "n" << QStringList{".."} << 0 << 0u << "Untitled";
    QTest::newRow("empty result") << "%3" << "n" << QStringList{""} << 0 << 0u << "Untitled";
    QTest::newRow("three dots are a name") << "%0" << "..." << none << 0 << 0u << "...";
}

void TestFileUtils::fileNameFromPattern()
{
    QFETCH(QString, pattern);
    QFETCH(QString, name);
    QFETCH(QStringList, extras);
    QFETCH(int, width);
    QFETCH(uint, number);
    QFETCH(QString, expected);
    // The leading colons are needed: inside this class the plain name would find the test slot
    // instead of the function under test.
    QCOMPARE(::fileNameFromPattern(pattern, name, extras, width, number), expected);
}

// The column "refused" concerns the template alone, while "expected" is the name made from it all
// the same, with number 7 and width 2.
void TestFileUtils::templatesThatLeaveTheFolder_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("expected");

    QTest::newRow("parent") << ".." << "n" << true << "Untitled";
    QTest::newRow("the folder itself") << "." << "n" << true << "Untitled";
    QTest::newRow("beside the folder") << "../x_%1" << "n" << true << "..x_7";
    // Only the separators are removed and the dots stay, so "a", "..", ".." and "x" run together
    // into one harmless-looking name, "a....x".
    QTest::newRow("down and out again") << "a/../../x" << "n" << true << "a....x";
    QTest::newRow("absolute") << "/tmp/x_%1" << "n" << true << "tmpx_7";
    QTest::newRow("subfolder") << "sub/%0" << "n" << true << "subn";
    QTest::newRow("backslash") << "..\\x_%1" << "n" << true << "..x_7";
    // A slash, a backslash and a slash: nothing is left after cleaning, so the fallback name steps
    // in.
    QTest::newRow("becomes empty") << "/\\/" << "n" << true << "Untitled";
    // The picture's name is cleaned whatever the template: the template is not to blame.
    QTest::newRow("name holding a way out") << "%0" << "../../etc/x" << false << "....etcx";
    QTest::newRow("name that becomes empty") << "%0" << "/\\/" << false << "Untitled";
    QTest::newRow("name that means the parent") << "" << ".." << false << "Untitled";
    // Dots alone are no reason to refuse a template; only a whole name of "." or ".." is.
    QTest::newRow("dots and a number") << ".%1." << "n" << false << ".7.";
    QTest::newRow("numbered") << "%2 - %0" << "n" << false << "07 - n";
    QTest::newRow("empty template") << "" << "n" << false << "n";
}

void TestFileUtils::templatesThatLeaveTheFolder()
{
    QFETCH(QString, pattern);
    QFETCH(QString, name);
    QFETCH(bool, refused);
    QFETCH(QString, expected);

    const Error refusal = nameTemplateError(pattern);
    QCOMPARE(refusal.isSet(), refused);
    if (refused) {
        QCOMPARE(refusal.code(), ErrorCodes::nametemplateerr);
        // The message has to quote the template as it was given, so the %1 in "../x_%1" must not
        // be filled like a placeholder of the message.
        const QString start = QStringLiteral("The naming template \"") + pattern + QStringLiteral("\" can not be used");
        QVERIFY2(refusal.message().startsWith(start), qPrintable(refusal.message()));
    }
    // Called for refused templates as well: making the name does not depend on someone having
    // asked nameTemplateError() first.
    const QString fileName = ::fileNameFromPattern(pattern, name, {}, 2, 7);
    QCOMPARE(fileName, expected);
    // Whatever the template held, the name is one file directly inside the folder.
    const QTemporaryDir folder;
    const QString path = ::pathInFolder(folder.path(), fileName);
    QVERIFY(!path.isEmpty());
    QCOMPARE(QFileInfo(path).absoluteDir(), QDir(folder.path()));
    QCOMPARE(QFileInfo(path).fileName(), expected);
}

// An empty result means that the name was refused. Names are not repaired here, unlike in
// fileNameFromPattern().
void TestFileUtils::pathInFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << "/a/out" << "x.png" << "/a/out/x.png";
    // Leading dots are fine as long as the whole name is not "." or "..".
    QTest::newRow("dots inside a name") << "/a/out" << "..x.png" << "/a/out/..x.png";
    QTest::newRow("empty") << "/a/out" << "" << "";
    QTest::newRow("folder itself") << "/a/out" << "." << "";
    QTest::newRow("parent") << "/a/out" << ".." << "";
    QTest::newRow("beside") << "/a/out" << "../x.png" << "";
    QTest::newRow("absolute") << "/a/out" << "/etc/x.png" << "";
    QTest::newRow("subfolder") << "/a/out" << "sub/x.png" << "";
    // The backslash is refused on every platform, also where it is an ordinary character in file
    // names.
    QTest::newRow("backslash") << "/a/out" << "..\\x.png" << "";
    // Joined to nothing, a name would land at the root.
    QTest::newRow("no folder") << "" << "x.png" << "";
}

void TestFileUtils::pathInFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(::pathInFolder(folder, name), expected);
}

// Sizes use steps of 1024 and at most two decimals. Zeros at the end of the decimals are dropped,
// but those of the whole number must stay.
void TestFileUtils::formatDataSize_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("expected");

    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("zero") << english << qint64(0) << "0 BYTES";
    QTest::newRow("bytes") << english << qint64(100) << "100 BYTES";
    // 1000 is below 1024 and stays in bytes. The locale adds its group separator, and the three
    // zeros must not be taken for decimals to drop.
    QTest::newRow("grouped bytes keep zeros") << english << qint64(1000) << english.toString(1000) + " BYTES";
    QTest::newRow("exact kilobyte") << english << qint64(1024) << "1 KB";
    QTest::newRow("one decimal") << english << qint64(1536) << "1.5 KB";
    // The ten extra bytes are far below a hundredth of a megabyte and vanish in rounding.
    QTest::newRow("two decimals") << english << qint64(1024 * 1024 + 256 * 1024 + 10) << "1.25 MB";
    QTest::newRow("megabyte") << english << qint64(1048576) << "1 MB";
    QTest::newRow("two megabytes") << english << qint64(2097152) << "2 MB";
    // The first factor is a qint64 because the product, 10737418240, does not fit into an int.
    QTest::newRow("ten gigabytes keep their zero") << english << qint64(10) * 1024 * 1024 * 1024 << "10 GB";
    QTest::newRow("decimal comma") << german << qint64(1536) << "1,5 KB";
    // The dropping of zeros has to know the locale's decimal sign, not just the point.
    QTest::newRow("decimal comma whole") << german << qint64(2097152) << "2 MB";
}

void TestFileUtils::formatDataSize()
{
    QFETCH(QLocale, locale);
    QFETCH(qint64, bytes);
    QFETCH(QString, expected);
    // The function takes no locale and uses the default one. A default-made QLocale holds the
    // present default, which is put back before the comparison, as a failing check would leave the
    // function at once.
    const QLocale previous;
    QLocale::setDefault(locale);
    const QString result = ::formatDataSize(bytes);
    QLocale::setDefault(previous);
    QCOMPARE(result, expected);
}

void TestFileUtils::isInTempDirectory()
{
    // TMPDIR is cleared first, so that the checks up to the next change do not depend on the
    // environment the test was started in.
    const QByteArray oldTmpDir = qgetenv("TMPDIR");
    qunsetenv("TMPDIR");

    QTemporaryFile temporary;
    QVERIFY(temporary.open());
    QVERIFY(::isInTempDirectory(temporary.fileName()));
    // What does not exist as a local file counts as temporary too, be it a missing path or a web
    // address.
    QVERIFY(::isInTempDirectory(QStringLiteral("/no/such/file/anywhere.png")));
    QVERIFY(::isInTempDirectory(QStringLiteral("https://example.com/a.png")));

    // A file outside the temporary folder (the build itself may lie under /tmp).
    const QString outside = QStringLiteral("/etc/passwd");
    // A condition for the checks that follow: were this file below the temporary folder, they
    // would show nothing.
    QVERIFY(!QFileInfo(outside).canonicalFilePath().startsWith(QDir::tempPath()));
    QVERIFY(!::isInTempDirectory(outside));

    // TMPDIR names a further temporary folder.
    qputenv("TMPDIR", QFileInfo(outside).canonicalPath().toUtf8());
    QVERIFY(::isInTempDirectory(outside));
    // An empty TMPDIR must count as not set. Used as a folder prefix, the empty text would match
    // any path.
    qputenv("TMPDIR", "");
    QVERIFY(!::isInTempDirectory(outside));

    // A sibling folder whose name merely starts with the temporary folder's is not temporary.
    QTemporaryDir base;
    QVERIFY(base.isValid());
    QVERIFY(QDir(base.path()).mkpath(QStringLiteral("t")));
    QVERIFY(QDir(base.path()).mkpath(QStringLiteral("t2")));
    const QString inside = base.filePath(QStringLiteral("t/a.png"));
    const QString sibling = base.filePath(QStringLiteral("t2/a.png"));
    // Both files have to exist, because a missing one counts as temporary and the sibling would
    // then give the wrong answer.
    for (const QString& path : {inside, sibling}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The path of "t2/a.png" begins with the characters of the folder "t", so comparing beginnings
    // is not enough; the match has to end at a separator.
    qputenv("TMPDIR", base.filePath(QStringLiteral("t")).toUtf8());
    QVERIFY(::isInTempDirectory(inside));
    QVERIFY(!::isInTempDirectory(sibling));

    // A null value means that the variable was not set, which differs from being set to an empty
    // text.
    if (oldTmpDir.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTmpDir);
}

// Existing local files are shown in their folder and web addresses are opened. The launcher's
// answer matters in the last row: the address was handed over, but nothing took it, so an error is
// expected as well.
void TestFileUtils::openLink_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("launcherAnswer");
    QTest::addColumn<bool>("expectError");
    QTest::addColumn<bool>("expectShown");
    QTest::addColumn<bool>("expectOpened");

    QTest::newRow("existing path") << "path" << true << false << true << false;
    QTest::newRow("existing file url") << "fileurl" << true << false << true << false;
    // The launcher would agree to anything here, so the error must come from finding that the file
    // is missing, before the launcher is asked.
    QTest::newRow("missing path") << "missing" << true << true << false << false;
    QTest::newRow("web address") << "web" << true << false << false << true;
    QTest::newRow("web address not handled") << "web" << false << true << false << true;
}

void TestFileUtils::openLink()
{
    QFETCH(QString, kind);
    QFETCH(bool, launcherAnswer);
    QFETCH(bool, expectError);
    QFETCH(bool, expectShown);
    QFETCH(bool, expectOpened);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString existing = dir.filePath(QStringLiteral("shown file.png"));
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    QString text;
    if (kind == QLatin1String("path"))
        text = existing;
    else if (kind == QLatin1String("fileurl"))
        text = QUrl::fromLocalFile(existing).toString();
    else if (kind == QLatin1String("missing"))
        text = dir.filePath(QStringLiteral("gone.png"));
    else
        text = QStringLiteral("https://example.com/page?q=1");

    // Has to be made before the call, as its constructor puts it in place. Its destructor takes it
    // out again, also when a check ends the test early.
    RecordingLauncher launcher;
    launcher.answer = launcherAnswer;
    const Error error = ::openLink(text);

    QCOMPARE(error.isSet(), expectError);
    if (expectError) {
        QCOMPARE(error.code(), ErrorCodes::opensrcmissing);
        // The error carries the text as it was given, so the message names what the user clicked.
        QCOMPARE(error.args(), QList<QVariant>{text});
    }
    // In the row with a file URL the launcher receives that URL as text, not the local path it
    // stands for.
    QCOMPARE(launcher.shownPaths, expectShown ? QStringList{QDir::toNativeSeparators(text)} : QStringList());
    QCOMPARE(launcher.openedUrls, expectOpened ? QList<QUrl>{QUrl(text)} : QList<QUrl>());
}

void TestFileUtils::openExternalUrl()
{
    RecordingLauncher launcher;
    // With an empty text there is nothing to name, so the error has no argument.
    const Error empty = ::openLink(QString());
    QCOMPARE(empty.code(), ErrorCodes::opensrcmissing);
    QVERIFY(empty.args().isEmpty());

    QVERIFY(!::openExternalUrl(QStringLiteral("example.com/a")).isSet());
    QCOMPARE(launcher.openedUrls, QList<QUrl>{QUrl(QStringLiteral("http://example.com/a"))});

    launcher.answer = false;
    const Error failed = ::openExternalUrl(QStringLiteral("https://example.com"));
    QCOMPARE(failed.code(), ErrorCodes::opensrcmissing);
    // The launcher's refusal becomes an error that names the address.
    QCOMPARE(failed.args(), QList<QVariant>{QStringLiteral("https://example.com")});
    QVERIFY(launcher.shownPaths.isEmpty());
}

void TestFileUtils::fileErrors()
{
    // The folder does not exist either, so opening is bound to fail. Before the attempt the file
    // has no error to report.
    QFile missing(QStringLiteral("no-such-dir-here/missing.bin"));
    QVERIFY(!::fileError(missing).isSet());
    QVERIFY(!missing.open(QIODevice::ReadOnly));

    const Error fromFile = ::fileError(missing);
    QCOMPARE(fromFile.code(), ErrorCodes::filerr);
    // For a QFile the path is made absolute. The extra parentheses keep the commas within the
    // braces from being read as separators of the macro's arguments.
    QCOMPARE(fromFile.args(), (QList<QVariant>{missing.errorString(), QFileInfo(missing).absoluteFilePath()}));

    // The type of the reference picks another overload for the same object, and this one reports
    // the file name as it was set, here a relative one.
    const QFileDevice& device = missing;
    QCOMPARE(::fileError(device).args(), (QList<QVariant>{missing.errorString(), missing.fileName()}));
    QCOMPARE(::fileError(device, QStringLiteral("given")).args(),
             (QList<QVariant>{missing.errorString(), QStringLiteral("given")}));
    // The single placeholder takes the error text; the path follows in parentheses.
    QCOMPARE(::fileError(device, QStringLiteral("/p/q")).message(), missing.errorString() + QStringLiteral(" (/p/q)"));
}

void TestFileUtils::dataStreamErrors()
{
    QByteArray bytes("ab");
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    QVERIFY(!::dataStreamError(stream).isSet());
    qint32 value = 0;
    // A qint32 needs four bytes and the stream has two, so this read sets the status for reading
    // past the end.
    stream >> value;
    QCOMPARE(::dataStreamError(stream).code(), ErrorCodes::streampastenderr);
    // QDataStream keeps its first failure and ignores later ones until the status is reset, so
    // each case needs this call before it.
    stream.resetStatus();
    stream.setStatus(QDataStream::ReadCorruptData);
    QCOMPARE(::dataStreamError(stream).code(), ErrorCodes::streamcorrupterr);
    stream.resetStatus();
    stream.setStatus(QDataStream::WriteFailed);
    const Error write = ::dataStreamError(stream);
    QCOMPARE(write.code(), ErrorCodes::streamwriteerr);
    QVERIFY(write.args().isEmpty());
    QCOMPARE(write.message(), QStringLiteral("The data stream cannot write to the underlying device."));
}

void TestFileUtils::md5Hex()
{
    // Empty data has a digest of its own, unlike a device that cannot be read, which gives an
    // empty text below.
    QCOMPARE(::md5Hex(QByteArray()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    QCOMPARE(::md5Hex(QByteArray("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));

    QByteArray data("xabc");
    QBuffer buffer(&data);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    // Moves the buffer past the "x". The digest has to be that of "abc", which shows that hashing
    // starts at the device's current position.
    buffer.read(1);
    QCOMPARE(::md5Hex(&buffer), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));

    QBuffer closed(&data);
    QCOMPARE(::md5Hex(&closed), QString());
    // The cast picks the overload for devices, since a bare nullptr does not say which one is
    // meant.
    QCOMPARE(::md5Hex(static_cast<QIODevice*>(nullptr)), QString());
}

// A text with a scheme counts as an address unless it is a local file. Without a scheme it has to
// look like a host name with an optional path.
void TestFileUtils::looksLikeUrl_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");

    QTest::newRow("web address") << "https://example.com/a.png" << true;
    QTest::newRow("other scheme") << "mailto:someone@example.com" << true;
    QTest::newRow("local file url") << "file:///tmp/a.png" << false;
    QTest::newRow("bare host") << "example.com" << true;
    QTest::newRow("bare host, upper case") << "WWW.Example.COM" << true;
    QTest::newRow("host with path and query") << "www.example.co.uk/path/x.html?q=1&b=2" << true;
    QTest::newRow("subdomains and dashes") << "my-site.a.b.example.org" << true;
    QTest::newRow("word") << "hello" << false;
    // The part after the last dot needs at least two letters.
    QTest::newRow("one letter after dot") << "a.b" << false;
    QTest::newRow("sentence") << "not a url. really" << false;
    QTest::newRow("empty") << "" << false;
    // A dash is allowed in the host but not in the path. In the pattern used further down, ".-?"
    // within brackets is a range from the dot to the question mark, and the dash lies just before
    // it.
    QTest::newRow("dash in path") << "example.com/a-b" << false;
}

void TestFileUtils::looksLikeUrl()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(::looksLikeUrl(text), expected);
}

void TestFileUtils::looksLikeUrlAcceptsWhatTheWebAddressPatternAccepts()
{
    // The published form of the pattern, usable on short texts only.
    const QRegularExpression published(QStringLiteral("^(https?:\\/\\/)?([\\da-z\\.-]+)\\.([a-z\\.]{2,6})([\\/\\w \\.-?&]*)*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    // Few characters, chosen where the rules change: letters, a digit, dot, dash, slash, colon and
    // some that do not fit. This makes accepted texts frequent enough among random ones.
    const QString alphabet = QStringLiteral("aZ9.-/_ ?&:!%htps");
    // A fixed seed gives the same texts in each run, so a failure can be repeated.
    QRandomGenerator random(20240229);
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        QString text;
        if (random.bounded(4) == 0)
            text = QStringLiteral("http://");
        // Lengths run from 1 to 10, as the upper bound is left out. The pattern repeats a group
        // that itself repeats, so its work can grow steeply with the length of a text that fails
        // late.
        const int length = random.bounded(1, 11);
        for (int j = 0; j < length; ++j)
            text += alphabet.at(random.bounded(int(alphabet.size())));
        const QUrl strict(text, QUrl::StrictMode);
        // A strict parse with a scheme decides first, so "tp:a" is accepted without the pattern.
        // Only texts such as "aa.pp", which have no scheme, are left to the pattern.
        const bool expected = (strict.isValid() && !strict.scheme().isEmpty()) ? !strict.isLocalFile()
                                                                               : published.match(text).hasMatch();
        accepted += expected;
        QVERIFY2(::looksLikeUrl(text) == expected, qPrintable(text));
    }
    // The generated texts exercise both answers.
    QVERIFY(accepted > 500);
    QVERIFY(accepted < 19500);
}

void TestFileUtils::looksLikeUrlStaysFastOnLongNearMisses()
{
    // Each text fits the pattern up to its last character, so a matcher that tries other ways to
    // split the text would go through very many before giving up.
    const QStringList nearMisses = {
        QStringLiteral("example.com/") + QString(20000, QLatin1Char('a')) + QLatin1Char('!'),
        QStringLiteral("a.") + QStringLiteral("a.").repeated(10000) + QLatin1Char('-'),
        QStringLiteral("a.bb") + QStringLiteral(" .?").repeated(7000) + QLatin1Char('!'),
    };
    // Started after the texts are built, so only the checks themselves count.
    const ThreadProcessorClock used;
    for (const QString& text : nearMisses)
        QVERIFY(!::looksLikeUrl(text));
    // A long text that does fit must still be accepted, so the speed cannot come from refusing
    // anything long.
    QVERIFY(::looksLikeUrl(QStringLiteral("a.") + QStringLiteral("a.").repeated(10000) + QStringLiteral("aa")));
    // Generous: a backtracking matcher takes minutes or gives up here.
    QVERIFY2(used.elapsedMs() < 5000, qPrintable(QStringLiteral("%1 ms of processor time").arg(used.elapsedMs())));
}

// No GUI is needed, as the links end at the recording launcher.
QTEST_GUILESS_MAIN(TestFileUtils)
#include "tst_fileutils.moc"
