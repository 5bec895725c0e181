/*
 * Checks how Error values are built, rendered, nested and wrapped, and how Result and the soft
 * assertions work with them. Most expected texts are written out in full, so a changed message or
 * a changed rendering rule shows up as a plain text difference. They are the English source texts,
 * so a translator may be installed only around the lines that need one. The assertion hook is
 * shared state too: a test that sets one over its own locals has to clear it before those locals
 * go, and a critical message must be announced before the statement that logs it.
 */
#include "core/Error.h"
#include "core/ErrorCodes.h"
#include "core/Result.h"
#include "core/SoftAssert.h"

#include <QImage>
#include <QtTest>

namespace {

// A code of this test only, so that a deliberate duplicate registration leaves the catalogue alone.
const char* const testDuplicateCode = "tstduplicateerr";

} // namespace

// A slot whose name ends in _data is no test of its own: QtTest runs it first, then runs the slot
// without the suffix once for each row it added.
class TestError : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void construction_data();
    void construction();
    void plainMessage_data();
    void plainMessage();
    void htmlMessage_data();
    void htmlMessage();
    void untranslatedFormRendersNestedTextsUntranslated();
    void unknownCodes();
    void detailsNestByTabsAndSpaces();
    void wrap();
    void result();
    void softAssertionLogsAndReachesHook();
    void duplicateRegistrationAssertsAndLaterMessageWins();
};

// The expected kinds are plain numbers, so renumbering the enum fails here: 0 is no error,
// Inaccessible is 1, Recoverable 2, Cancelled 3, and a code given without a kind or details gets
// 4.
void TestError::construction_data()
{
    QTest::addColumn<Error>("error");
    QTest::addColumn<int>("kind");

    QTest::newRow("default") << Error() << 0;
    QTest::newRow("code") << Error(ErrorCodes::loaderr) << 4;
    QTest::newRow("code and args") << Error(ErrorCodes::loaderr, QList<QVariant>{1}) << 4;
    QTest::newRow("explicit kind") << Error(Error::Cancelled, ErrorCodes::loaderr) << 3;
    // An empty list has no first detail to take a kind from, so the result is 4, the same as for
    // the code alone.
    QTest::newRow("empty details") << Error(ErrorCodes::loaderr, QList<Error>{}) << 4;
    // Without an explicit kind the first detail decides. The details have kinds 2 and 4 in that
    // order, and the outer error gets 2, neither the last nor the highest.
    QTest::newRow("kind of first detail")
        << Error(ErrorCodes::loaderr, QList<Error>{Error(Error::Recoverable, ErrorCodes::filerr), Error(ErrorCodes::filerr)})
        << 2;
    // An explicit kind beats the details: 1 stays, although the only detail has kind 2.
    QTest::newRow("kind over details")
        << Error(Error::Inaccessible, ErrorCodes::loaderr, QList<Error>{Error(Error::Recoverable, ErrorCodes::filerr)})
        << 1;
}

void TestError::construction()
{
    QFETCH(Error, error);
    QFETCH(int, kind);
    QCOMPARE(error.kind(), kind);
    // Being set depends on the kind alone; the code plays no part in it.
    QCOMPARE(error.isSet(), kind != 0);
    if (kind == 0) {
        // An error without a code still has a name to show, so callers can print codeName()
        // without checking for null first.
        QVERIFY(error.code().isNull());
        QCOMPARE(error.codeName(), QStringLiteral("Unknown error."));
    } else {
        QCOMPARE(error.code(), ErrorCodes::loaderr);
        QCOMPARE(error.codeName(), QStringLiteral("loaderr"));
    }
    // Travels in variants and queued signals.
    const QVariant carried = QVariant::fromValue(error);
    // The kind stands for the whole value in this comparison. The next check needs the type to be
    // registered under exactly the name "Error", since a lookup by another name would not find it.
    QCOMPARE(carried.value<Error>().kind(), kind);
    QCOMPARE(QMetaType::fromName("Error"), QMetaType::fromType<Error>());
}

// Each row pairs an error with its complete message. Arguments fill the placeholders from %0
// upwards, those left over follow in parentheses, and the first letter of the result is a capital.
void TestError::plainMessage_data()
{
    QTest::addColumn<Error>("error");
    QTest::addColumn<QString>("expected");

    QTest::newRow("placeholder") << Error(ErrorCodes::loadgenericdetails, QList<QVariant>{QStringLiteral("/tmp/a b/c.png")})
                                 << QStringLiteral("Failed opening /tmp/a b/c.png.");
    // This message has no placeholder, so both arguments are left over. They are joined with a
    // comma, and the number 42 is turned into text.
    QTest::newRow("leftover arguments listed")
        << Error(ErrorCodes::loaderr, QList<QVariant>{QStringLiteral("first"), 42})
        << QStringLiteral("Open failed. (first, 42)");
    // The message of filerr is just "%0": the first argument takes it and the second one is listed
    // behind it.
    QTest::newRow("one placeholder, two arguments")
        << Error(ErrorCodes::filerr, QList<QVariant>{QStringLiteral("Permission denied"), QStringLiteral("/tmp/x.brw")})
        << QStringLiteral("Permission denied (/tmp/x.brw)");
    // The filled message is empty here, so making its first letter a capital has to cope with a
    // text that has no first letter. No empty parentheses appear either.
    QTest::newRow("empty argument") << Error(ErrorCodes::filerr, QList<QVariant>{QString()}) << QString();
    QTest::newRow("first letter upper-cased")
        << Error(ErrorCodes::filerr, QList<QVariant>{QStringLiteral("disk full")}) << QStringLiteral("Disk full");
    QTest::newRow("two placeholders in order")
        << Error(ErrorCodes::loadtoonewerr2, QList<QVariant>{QStringLiteral("3.0.0"), QStringLiteral("2.1.0")})
        << QStringLiteral("This Brimlow file is from a newer version of Brimlow (3.0.0), you are currently using "
                          "Brimlow 2.1.0. Please update to be able to open it.");
    QTest::newRow("three placeholders")
        << Error(ErrorCodes::verificationerr2, QList<QVariant>{QStringLiteral("f"), QStringLiteral("aa"), QStringLiteral("bb")})
        << QStringLiteral("Checksum of file f was aa, server said bb.");
    // An argument can be a translatable text with arguments of its own. It fills its own %0 with
    // 7, and the capital letter appears only in the finished message, as the source text starts
    // with a small one.
    QTest::newRow("argument is a text")
        << Error(ErrorCodes::imgdataerr, QList<QVariant>{QVariant::fromValue(TrString("ErrorMessage", "inner %0", {7}))})
        << QStringLiteral("Inner 7");
}

void TestError::plainMessage()
{
    QFETCH(Error, error);
    QFETCH(QString, expected);
    QCOMPARE(error.message(), expected);
    // None of these errors has details, so the full text is the same as the message alone.
    QCOMPARE(error.toString(), expected);
}

// The same arguments as HTML: one that is a path or web address becomes an anchor whose target is
// the whole address and whose visible text is only the last part. Everything else is escaped, and
// the message sits in one span.
void TestError::htmlMessage_data()
{
    QTest::addColumn<Error>("error");
    QTest::addColumn<QString>("expected");

    QTest::newRow("local path becomes anchor")
        << Error(ErrorCodes::loadgenericdetails, QList<QVariant>{QStringLiteral("/tmp/dir/c.png")})
        << QStringLiteral("<span>Failed opening <a href=\"/tmp/dir/c.png\">c.png</a>.</span>");
    QTest::newRow("web address becomes anchor")
        << Error(ErrorCodes::loadgenericdetails, QList<QVariant>{QStringLiteral("https://example.com/img/x.png")})
        << QStringLiteral("<span>Failed opening <a href=\"https://example.com/img/x.png\">x.png</a>.</span>");
    QTest::newRow("bare word is no link")
        << Error(ErrorCodes::loadgenericdetails, QList<QVariant>{QStringLiteral("example")})
        << QStringLiteral("<span>Failed opening example.</span>");
    // A quote could end the href attribute early, so a path that holds one stays plain text,
    // though it would otherwise qualify as a link.
    QTest::newRow("double quote is never a link")
        << Error(ErrorCodes::loadgenericdetails, QList<QVariant>{QStringLiteral("/tmp/a\"b.png")})
        << QStringLiteral("<span>Failed opening /tmp/a&quot;b.png.</span>");
    QTest::newRow("markup in a name is escaped")
        << Error(ErrorCodes::loadgenericdetails, QList<QVariant>{QStringLiteral("<img src=x onerror=alert(1)>")})
        << QStringLiteral("<span>Failed opening &lt;img src=x onerror=alert(1)&gt;.</span>");
    // Escaping has to reach both places where the path is written, the href value and the visible
    // name.
    QTest::newRow("markup in a linked path is escaped")
        << Error(ErrorCodes::loadgenericdetails, QList<QVariant>{QStringLiteral("/tmp/a&b<i>.png")})
        << QStringLiteral("<span>Failed opening <a href=\"/tmp/a&amp;b&lt;i&gt;.png\">a&amp;b&lt;i&gt;.png</a>.</span>");
    // The path arrives twice: inside the text that fills the placeholder and as a second argument.
    // The occurrence in the text becomes the anchor, and the second argument is then not listed in
    // parentheses.
    QTest::newRow("filled placeholder turns back into link")
        << Error(ErrorCodes::imgdataerr,
                 QList<QVariant>{QVariant::fromValue(TrString("", "Cannot read /tmp/q.png")), QStringLiteral("/tmp/q.png")})
        << QStringLiteral("<span>Cannot read <a href=\"/tmp/q.png\">q.png</a></span>");
    // Leftover arguments go through the same link rule as those that fill a placeholder.
    QTest::newRow("leftover link listed as anchor")
        << Error(ErrorCodes::loaderr, QList<QVariant>{QStringLiteral("/tmp/z.brw")})
        << QStringLiteral("<span>Open failed. (<a href=\"/tmp/z.brw\">z.brw</a>)</span>");
}

void TestError::htmlMessage()
{
    QFETCH(Error, error);
    QFETCH(QString, expected);
    QCOMPARE(error.messageHtml(), expected);
    QCOMPARE(error.toHtml(), expected);
}

// Uses a translator that turns texts into capitals, so that any text that passed through it can be
// told from one that did not.
void TestError::untranslatedFormRendersNestedTextsUntranslated()
{
    class Upper : public QTranslator
    {
    public:
        // The context is ignored, so the message and the text nested in its argument are both
        // changed.
        QString translate(const char*, const char* sourceText, const char*, int) const override
        {
            return QString::fromUtf8(sourceText).toUpper();
        }
        bool isEmpty() const override { return false; }
    };
    Upper translator;
    QCoreApplication::installTranslator(&translator);
    const Error error(ErrorCodes::loadgenericdetails, QList<QVariant>{QVariant::fromValue(TrString("ErrorMessage", "the scene"))});
    // The message and its argument are translated separately. Capitals leave "%0" as it is, so the
    // placeholder can still be filled after translation.
    QCOMPARE(error.message(), QStringLiteral("FAILED OPENING %0.").arg(QStringLiteral("THE SCENE")));
    QCOMPARE(error.toUntranslatedString(), QStringLiteral("Failed opening the scene."));
    QCOMPARE(error.formatMessage(Error::Untranslated), QStringLiteral("Failed opening the scene."));
    QCoreApplication::removeTranslator(&translator);
    // The same object now reads in English again: the language is applied when the message is
    // rendered, not fixed when the error is made.
    QCOMPARE(error.message(), QStringLiteral("Failed opening the scene."));
}

void TestError::unknownCodes()
{
    // With a null code the message falls back to a general text. That text has no placeholder, so
    // both arguments are listed.
    Error nullCode(Error::Failure, Error::Code(), QList<QVariant>{QStringLiteral("a"), QStringLiteral("b")});
    QCOMPARE(nullCode.message(), QStringLiteral("Unknown error. (a, b)"));
    // A static array gives the code an address of its own that stays valid for the whole run.
    static const char unregistered[] = "neverregistered";
    Error unknown(Error::Code(unregistered), QList<QVariant>{});
    // A code without a registered message is shown by its own characters, with the first letter
    // made a capital.
    QCOMPARE(unknown.message(), QStringLiteral("Neverregistered"));
    // Same characters, but not the registered code.
    static const char lookalike[] = "loaderr";
    // Codes are equal only when they are the same pointer. Comparing the characters would make
    // these two equal.
    QVERIFY(Error::Code(lookalike) != ErrorCodes::loaderr);
    // ... and renders as an unregistered code, not with the registered message.
    QCOMPARE(Error(ErrorCodes::loaderr).message(), QStringLiteral("Open failed."));
    QCOMPARE(Error(Error::Code(lookalike), QList<QVariant>{QStringLiteral("x")}).message(), QStringLiteral("Loaderr (x)"));
}

// Builds a tree of three levels, outer over middle over inner, with a second detail directly below
// outer.
void TestError::detailsNestByTabsAndSpaces()
{
    Error inner(ErrorCodes::filerr, QList<QVariant>{QStringLiteral("inner")});
    Error middle(ErrorCodes::loadgenericdetails, QList<QVariant>{QStringLiteral("x")});
    middle.addDetail(inner);
    Error outer(ErrorCodes::loaderr, QList<Error>{middle, Error(ErrorCodes::recovererror)});

    // Details come depth first, one tab more for each level: "Inner" with two tabs stands before
    // "Recover failed." with one, because it belongs to the detail above it.
    QCOMPARE(outer.toString(), QStringLiteral("Open failed.\n\tFailed opening x.\n\t\tInner\n\tRecover failed."));
    QCOMPARE(outer.toUntranslatedString(), outer.toString());
    // In HTML each level is indented by eight spaces where the plain text has one tab, so the
    // innermost line has sixteen. The lines are parted by a break tag.
    const QString eight(8, QLatin1Char(' '));
    QCOMPARE(outer.toHtml(), QStringLiteral("<span>Open failed.</span><br>") + eight + QStringLiteral("<span>Failed opening x.</span><br>")
                                 + eight + eight + QStringLiteral("<span>Inner</span><br>") + eight
                                 + QStringLiteral("<span>Recover failed.</span>"));
    // The message alone leaves the details out.
    QCOMPARE(outer.message(), QStringLiteral("Open failed."));
}

// Wrapping puts a new code and new arguments on the outside and moves the former error into the
// details, while the kind stays as it was.
void TestError::wrap()
{
    // Recoverable is given on purpose: the code alone would yield kind 4, and a lost kind would
    // then go unnoticed.
    Error error(Error::Recoverable, ErrorCodes::filerr, QList<QVariant>{QStringLiteral("low")});
    error.wrap(ErrorCodes::loadgenericdetails, {QStringLiteral("s.brw")});
    QCOMPARE(error.kind(), int(Error::Recoverable));
    QCOMPARE(error.code(), ErrorCodes::loadgenericdetails);
    QCOMPARE(error.details().size(), 1);
    QCOMPARE(error.details().first().code(), ErrorCodes::filerr);
    QCOMPARE(error.toString(), QStringLiteral("Failed opening s.brw.\n\tLow"));

    // Wrapping an error that is not set must not turn success into failure. The code and arguments
    // are taken over, but the kind stays 0 and no empty detail is added.
    Error empty;
    empty.wrap(ErrorCodes::loaderr, {1});
    QCOMPARE(empty.kind(), 0);
    QVERIFY(!empty.isSet());
    QCOMPARE(empty.code(), ErrorCodes::loaderr);
    QCOMPARE(empty.args(), QList<QVariant>{1});
    QVERIFY(empty.details().isEmpty());
}

void TestError::result()
{
    const Result<QString> good(QStringLiteral("value"));
    QVERIFY(good.isOk());
    QVERIFY(bool(good));
    QCOMPARE(good.value(), QStringLiteral("value"));
    // A good result still has an error to ask for, one of kind 0.
    QCOMPARE(good.error().kind(), 0);

    const Result<qint64> bad(Error(ErrorCodes::loaderr));
    QVERIFY(!bad.isOk());
    QVERIFY(bad.hasError());
    // Reading the value of a failed result is allowed and gives the type's default, here 0, so a
    // value of 0 alone does not tell success from failure.
    QCOMPARE(bad.value(), qint64(0));
    QCOMPARE(bad.error().code(), ErrorCodes::loaderr);

    // Success is exactly an error of kind 0, whatever code it names.
    Error emptyWithCode;
    // Gives an error that names a code but has kind 0, as shown in wrap(). A Result that looked at
    // the code instead of the kind would report failure below.
    emptyWithCode.wrap(ErrorCodes::loaderr);
    QVERIFY(Result<QByteArray>(emptyWithCode).isOk());
    QVERIFY(!Result<QImage>(Error(Error::Cancelled, ErrorCodes::updatecancel)).isOk());
    QVERIFY(EmptyResult().isOk());
    QVERIFY(!EmptyResult(Error(ErrorCodes::loaderr)).isOk());

    Result<QByteArray> movable(QByteArray("abc"));
    // Calls value() on an rvalue; movable is not read again after this.
    const QByteArray taken = std::move(movable).value();
    QCOMPARE(taken, QByteArray("abc"));
}

void TestError::softAssertionLogsAndReachesHook()
{
    QStringList hooked;
    // The lambda refers to a local list, so the hook must be cleared before this function ends.
    setAssertHook([&](const QString& text) { hooked.append(text); });
    const int answer = 41;
    // QtTest has to know the message before it is logged, and fails the test if it does not come.
    // The logged line names the function and puts the text in quotes; the hook receives the text
    // without either.
    QTest::ignoreMessage(QtCriticalMsg,
                         qPrintable(QString::fromUtf8(Q_FUNC_INFO)
                                    + QStringLiteral(": Assert (answer == 42): \"The answer is wrong\"")));
    bool continued = false;
    SOFT_ASSERT(answer == 42, "The answer is wrong");
    continued = true;
    // A condition that holds must neither log nor call the hook, which is why just one entry is
    // expected below.
    SOFT_ASSERT(answer == 41, "Not raised");
    // Cleared before the checks, because a failing check leaves the function at once and would
    // leave the hook pointing at a list that is gone.
    setAssertHook(nullptr);

    QVERIFY(continued);
    QCOMPARE(hooked, QStringList{QStringLiteral("Assert (answer == 42): The answer is wrong")});

    // Without a hook only the line is logged.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral(": Assert \\(false\\): \"alone\"$")));
    SOFT_ASSERT(false, "alone");
}

void TestError::duplicateRegistrationAssertsAndLaterMessageWins()
{
    QStringList hooked;
    setAssertHook([&](const QString& text) { hooked.append(text); });
    // The first registration has to pass silently. This holds only once in a process, since the
    // code stays registered afterwards.
    const Error::Code first = Error::_registerErrorMessage(testDuplicateCode, TrString("", "first"));
    QVERIFY(hooked.isEmpty());
    // The pattern spells out the asserted condition as it stands in the source of
    // _registerErrorMessage(), so rewording that condition changes this text and the hook's text
    // below.
    QTest::ignoreMessage(
        QtCriticalMsg,
        QRegularExpression(QStringLiteral("Error::_registerErrorMessage\\(.*\\): Assert \\(getErrorMessageRegistry\\(\\)\\.find\\(code\\) == "
                                          "getErrorMessageRegistry\\(\\)\\.end\\(\\)\\): \"Duplicate error codes registered!\"$")));
    const Error::Code second = Error::_registerErrorMessage(testDuplicateCode, TrString("", "second"));
    setAssertHook(nullptr);

    QCOMPARE(hooked,
             QStringList{QStringLiteral("Assert (getErrorMessageRegistry().find(code) == getErrorMessageRegistry().end()): "
                                        "Duplicate error codes registered!")});
    // Both calls return the same code, so an error made with either one shows the message
    // registered last.
    QCOMPARE(first, second);
    QCOMPARE(Error(second).message(), QStringLiteral("Second"));
}

// Starts a QCoreApplication without a GUI, which is enough to install translators.
QTEST_GUILESS_MAIN(TestError)
#include "tst_error.moc"
