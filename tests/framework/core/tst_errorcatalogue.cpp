/*
 * Checks the JSON text that lists the registered error messages: its content, its layout and the
 * language it is written in. The text is read in two ways, parsed for the values and split into
 * lines for indentation and order, because a parsed object no longer shows how the text was laid
 * out. The entry count is exact, so registering a further code in this program would break it.
 */
#include "core/Error.h"
#include "core/ErrorCodes.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// The listing that the option print-errors writes.
class TestErrorCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listingHoldsEveryCodeSortedAndIndented();
    void listingIsInTheCurrentLanguage();
};

void TestErrorCatalogue::listingHoldsEveryCodeSortedAndIndented()
{
    const QString json = Error::registeredMessagesJson();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &parseError);
    QCOMPARE(parseError.error, QJsonParseError::NoError);
    const QJsonObject object = document.object();
    // Adding or removing a code means changing both numbers. Counting the registry as well shows
    // whether a code is missing from the registry or only from the listing.
    QCOMPARE(object.size(), 137);
    QCOMPARE(int(getErrorMessageRegistry().size()), 137);

    // Messages are listed as registered, with their placeholders unfilled.
    QCOMPARE(object.value(QStringLiteral("filerr")).toString(), QStringLiteral("%0"));
    QCOMPARE(object.value(QStringLiteral("opensrcmissing")).toString(), QStringLiteral("Source not found."));
    // The quotes and the backslash in this message must be escaped in the JSON text; parsing gives
    // them back as they were.
    QCOMPARE(object.value(QStringLiteral("nametemplateerr")).toString(),
             QStringLiteral("The naming template \"%0\" can not be used: it must name a file inside the chosen folder, "
                            "so it may not contain \"/\" or \"\\\", nor be \".\" or \"..\"."));
    QCOMPARE(object.value(QStringLiteral("verificationerr2")).toString(),
             QStringLiteral("Checksum of file %0 was %1, server said %2."));

    QVERIFY(json.endsWith(QLatin1String("}\n")));
    const QStringList lines = json.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Each entry takes one line and the braces take two, 139 in all. The empty piece behind the
    // last line break has been skipped by the split.
    QCOMPARE(lines.size(), object.size() + 2);
    QCOMPARE(lines.first(), QStringLiteral("{"));
    QCOMPARE(lines.last(), QStringLiteral("}"));
    QStringList keysInText;
    // Leaves out the first and last line, which hold the braces.
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const QString& line = lines[i];
        QVERIFY2(line.startsWith(QLatin1String("    \"")) && !line.startsWith(QLatin1String("     ")), qPrintable(line));
        // The key starts at index 5, behind four spaces and a quote, and runs to the next quote.
        // With "filerr" that quote is at index 11, so six characters are taken.
        keysInText.append(line.mid(5, line.indexOf(QLatin1Char('"'), 5) - 5));
    }
    QStringList sorted = keysInText;
    sorted.sort();
    // The order is read from the lines because QJsonObject sorts its keys itself and would hide a
    // wrong order.
    QCOMPARE(keysInText, sorted);
    QCOMPARE(keysInText.size(), object.size());
    // Registered out of alphabetical order ("filerr" first), listed alphabetically.
    QCOMPARE(keysInText.first(), QStringLiteral("adddrawerr"));
}

void TestErrorCatalogue::listingIsInTheCurrentLanguage()
{
    class Upper : public QTranslator
    {
    public:
        QString translate(const char* context, const char* sourceText, const char*, int) const override
        {
            // A null string tells Qt that there is no translation, so texts outside this context
            // keep their source text.
            return QByteArray(context) == "ErrorMessage" ? QString::fromUtf8(sourceText).toUpper() : QString();
        }
        bool isEmpty() const override { return false; }
    };
    Upper translator;
    QCoreApplication::installTranslator(&translator);
    // The listing has to be made while the translator is installed; the object holds finished
    // texts and can be checked after its removal.
    const QJsonObject object = QJsonDocument::fromJson(Error::registeredMessagesJson().toUtf8()).object();
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(object.value(QStringLiteral("opensrcmissing")).toString(), QStringLiteral("SOURCE NOT FOUND."));
    // Untranslated entries keep their English text in every language.
    QCOMPARE(object.value(QStringLiteral("streamcorrupterr")).toString(),
             QStringLiteral("The data stream has read corrupt data."));
}

QTEST_GUILESS_MAIN(TestErrorCatalogue)
#include "tst_errorcatalogue.moc"
