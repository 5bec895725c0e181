// Reads the translation catalogues of the source tree, as lupdate writes them, and fails on the
// first message a user would see in English or broken: unfinished or empty (any plural form), a
// placeholder of the source lost or invented (the argument would be dropped or land in the wrong
// place), or HTML tags that differ from the source (a link target, a line break or a table cell).

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Depends on the build defining BRIMLOW_TEST_DATA as a quoted string, because the literal is
// joined to it at compile time. cleanPath then folds the ".." steps, so paths in failure messages
// stay short.
QString translationsSourceDir()
{
    return QDir::cleanPath(QStringLiteral(BRIMLOW_TEST_DATA "/../../resources/translations"));
}

// The catalogue of the source language holds no translations.
const QString sourceCatalogueName = QStringLiteral("english");

// Sorted, so that a translation may move an argument or a tag within the sentence.
QStringList sortedPatternMatches(const QRegularExpression& pattern, const QString& text)
{
    QStringList found;
    // Repeated matches stay in the list here; a caller that wants a set has to remove them itself.
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text))
        found << match.captured(0);
    found.sort();
    return found;
}

QStringList placeholderSet(const QString& text)
{
    // Matches %1, %L1 and %n. A percent sign followed by anything else, as in "10%.", is plain
    // text.
    static const QRegularExpression placeholder(QStringLiteral("%(?:L?\\d+|n)"));
    QStringList found = sortedPatternMatches(placeholder, text);
    // A translation may use the same argument twice, since QString::arg fills every occurrence of
    // a number. Only the set of distinct placeholders has to agree with the source.
    found.removeDuplicates();
    return found;
}

// Whole tags with their attributes: a translated href or a dropped <br> is a gap too.
QStringList htmlTagList(const QString& text)
{
    // A letter must follow the bracket and optional slash, so "5 < 10" is not taken for a tag.
    // Duplicates are kept on purpose: a source with two <br> and a translation with one give lists
    // of different length.
    static const QRegularExpression tag(QStringLiteral("<\\s*/?\\s*[A-Za-z][^<>]*>"));
    return sortedPatternMatches(tag, text);
}

// One message element as firstCatalogueGap collects it. It is filled piece by piece while the
// reader advances and is judged by gapIn once the element closes.
struct TsMessage
{
    QString context;
    QString source;
    bool numerus = false;
    bool unfinished = false;
    // Set for the types "vanished" and "obsolete"; gapIn then accepts the message whatever its
    // text.
    bool retired = false;
    // One entry for a plain message, even when its text is empty, and one per numerusform for a
    // plural message. An empty list therefore means that no translation text element was met at
    // all.
    QStringList forms;
};

QString describeGap(const QString& catalogue, const TsMessage& message, const QString& what)
{
    // All four values go into one arg call, which substitutes in a single pass. Chained calls
    // would take a %1 or %2 inside the source text for a slot of the report.
    return QStringLiteral("%1: context \"%2\", source \"%3\": %4").arg(catalogue, message.context, message.source, what);
}

QString gapIn(const QString& catalogue, const TsMessage& message)
{
    // The order of the checks matters: a retired message may have empty text and must leave before
    // the text checks, and an unfinished one is reported as such even if its text looks complete.
    if (message.retired)
        return {};
    if (message.unfinished)
        return describeGap(catalogue, message, QStringLiteral("unfinished"));
    if (message.forms.isEmpty())
        return describeGap(catalogue, message, QStringLiteral("no translation"));
    const QStringList sourcePlaceholders = placeholderSet(message.source);
    const QStringList sourceTags = htmlTagList(message.source);
    for (qsizetype i = 0; i < message.forms.size(); ++i) {
        const QString& form = message.forms.at(i);
        // Numbered from 1 and ending in a space, so it can stand directly before the description:
        // "plural form 2 empty". Plain messages get no prefix.
        const QString which = message.numerus ? QStringLiteral("plural form %1 ").arg(i + 1) : QString();
        if (form.trimmed().isEmpty())
            return describeGap(catalogue, message, which + QStringLiteral("empty"));
        const QStringList placeholders = placeholderSet(form);
        // Applies to each plural form on its own, so a singular "un jour" for "%n day(s)" counts
        // as a gap although the other form has its %n.
        if (placeholders != sourcePlaceholders)
            return describeGap(catalogue, message,
                               which + QStringLiteral("placeholders %1 where the source has %2")
                                           .arg(placeholders.join(QLatin1Char(' ')),
                                                sourcePlaceholders.join(QLatin1Char(' '))));
        if (htmlTagList(form) != sourceTags)
            return describeGap(catalogue, message,
                               which + QStringLiteral("HTML tags differ from the source: \"%1\"").arg(form));
    }
    return {};
}

// Returns the first gap of the catalogue read from `device`, empty when every message is whole.
QString firstCatalogueGap(const QString& catalogue, QIODevice* device)
{
    QXmlStreamReader xml(device);
    QString context;
    TsMessage message;
    bool inMessage = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            // readElementText leaves the reader on the element's own end tag, so the loop below
            // never sees the end of source or numerusform as a separate token.
            const QStringView name = xml.name();
            if (name == u"context") {
                context.clear();
            } else if (name == u"name" && !inMessage) {
                context = xml.readElementText();
            } else if (name == u"message") {
                // Starting from a fresh object keeps the forms and flags of the previous message
                // from leaking into this one.
                message = TsMessage();
                message.context = context;
                message.numerus = xml.attributes().value(QStringLiteral("numerus")) == u"yes";
                inMessage = true;
            } else if (name == u"source") {
                message.source = xml.readElementText();
            } else if (name == u"translation") {
                const QStringView type = xml.attributes().value(QStringLiteral("type"));
                message.unfinished = type == u"unfinished";
                message.retired = type == u"vanished" || type == u"obsolete";
                // A plural translation holds numerusform children, and readElementText raises an
                // error on child elements by default. Its texts are therefore left to the
                // numerusform branch.
                if (!message.numerus)
                    message.forms << xml.readElementText();
            } else if (name == u"numerusform") {
                message.forms << xml.readElementText();
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == u"message") {
                // Judged at the closing tag because the source, the type and all forms are known
                // only then.
                const QString gap = gapIn(catalogue, message);
                if (!gap.isEmpty())
                    return gap;
                inMessage = false;
            } else if (xml.name() == u"context") {
                context.clear();
            }
        }
    }
    // The loop also ends on malformed XML, since atEnd turns true after an error. Without this
    // test a truncated file whose earlier messages are whole would pass as complete.
    if (xml.hasError())
        return QStringLiteral("%1: unreadable at line %2: %3").arg(catalogue).arg(xml.lineNumber()).arg(xml.errorString());
    return {};
}

// The messages of a catalogue that count something (a %n in the source) but are no plural
// message, or are one without finished forms: they would read "1 minute(s)" in that language.
QStringList countsWithoutPlurals(const QString& catalogue, QIODevice* device)
{
    QXmlStreamReader xml(device);
    QStringList found;
    QString source;
    bool numerus = false;
    bool finished = true;
    int forms = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringView name = xml.name();
            if (name == u"message") {
                numerus = xml.attributes().value(QStringLiteral("numerus")) == u"yes";
                finished = true;
                forms = 0;
            } else if (name == u"source") {
                source = xml.readElementText();
            } else if (name == u"translation") {
                const QStringView type = xml.attributes().value(QStringLiteral("type"));
                // A translation without a type attribute is the finished state; any type at all
                // counts as not finished.
                finished = type.isEmpty();
                // Clearing the source makes the %n test at the closing tag fail, which drops the
                // retired message. This relies on source coming before translation within the
                // message.
                if (type == u"vanished" || type == u"obsolete")
                    source.clear();
            } else if (name == u"numerusform") {
                // Blank forms are not counted, so two empty numerusform elements leave the count
                // at 0 and the message is reported. One filled form is enough here; gapIn is the
                // check that looks at each form.
                if (!xml.readElementText().trimmed().isEmpty())
                    ++forms;
            }
        } else if (xml.isEndElement() && xml.name() == u"message" && source.contains(QLatin1String("%n"))) {
            if (!numerus || !finished || forms == 0)
                found << QStringLiteral("%1: \"%2\"").arg(catalogue, source);
        }
    }
    return found;
}

// Wraps ready-made message elements into a minimal catalogue with the context "Ctx", which the
// expected reports refer to. Placeholders in the inserted text survive because arg does not scan
// what it has just inserted.
QString catalogueFixture(const QString& messages)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                          "<TS version=\"2.1\" language=\"fr\" sourcelanguage=\"en\">\n"
                          "<context>\n    <name>Ctx</name>\n%1</context>\n</TS>\n")
        .arg(messages);
}

// Escaping turns a tag such as <br> into text within the XML, and the reader turns it back. An
// empty type leaves the attribute out, which means finished.
QString plainMessage(const QString& source, const QString& translation, const QString& type = QString())
{
    const QString typeAttribute = type.isEmpty() ? QString() : QStringLiteral(" type=\"%1\"").arg(type);
    return QStringLiteral("    <message>\n        <source>%1</source>\n        <translation%2>%3</translation>\n"
                          "    </message>\n")
        .arg(source.toHtmlEscaped(), typeAttribute, translation.toHtmlEscaped());
}

QString pluralMessage(const QString& source, const QStringList& forms)
{
    QString body;
    for (const QString& form : forms)
        body += QStringLiteral("            <numerusform>%1</numerusform>\n").arg(form.toHtmlEscaped());
    // Source and forms may hold placeholders of their own, so both are passed in one arg call
    // rather than one after the other.
    return QStringLiteral("    <message numerus=\"yes\">\n        <source>%1</source>\n        <translation>\n%2"
                          "        </translation>\n    </message>\n")
        .arg(source.toHtmlEscaped(), body);
}

} // namespace

// Qt Test calls a slot once per row that its _data twin adds. gapsAreFound tries the checker on
// catalogues built in memory, while the other tests read the real files from the source tree.
class TestTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The checker itself: each kind of gap is found and named, and whole catalogues pass.
    void gapsAreFound_data()
    {
        QTest::addColumn<QString>("messages");
        QTest::addColumn<QString>("expected"); // part of the report; empty: no gap

        const QString good = plainMessage(QStringLiteral("Save"), QStringLiteral("Enregistrer"));
        // Argument and tags change places in the translation. Both sides still give the
        // placeholder %0 and the sorted tags </b> and <b>, so no gap is reported.
        QTest::newRow("whole") << good + plainMessage(QStringLiteral("Open %0 <b>now</b>"),
                                                      QStringLiteral("<b>Maintenant</b> ouvrir %0"))
                               << QString();
        QTest::newRow("retired message is not shown")
            << good + plainMessage(QStringLiteral("Old"), QString(), QStringLiteral("vanished")) << QString();
        QTest::newRow("unfinished with text")
            << good + plainMessage(QStringLiteral("Close"), QStringLiteral("Fermer"), QStringLiteral("unfinished"))
            << QStringLiteral("fr: context \"Ctx\", source \"Close\": unfinished");
        // The translation element exists, so forms holds one empty string and the report says
        // "empty", not "no translation".
        QTest::newRow("empty") << plainMessage(QStringLiteral("Delete"), QString())
                               << QStringLiteral("source \"Delete\": empty");
        QTest::newRow("blank") << plainMessage(QStringLiteral("Delete"), QStringLiteral("  "))
                               << QStringLiteral("source \"Delete\": empty");
        QTest::newRow("plural form empty")
            << pluralMessage(QStringLiteral("%n day(s)"), {QStringLiteral("%n jour"), QString()})
            << QStringLiteral("plural form 2 empty");
        // The two spaces in the expected text are intended: the form has no placeholders, and
        // joining an empty list yields nothing between them.
        QTest::newRow("plural form loses %n")
            << pluralMessage(QStringLiteral("%n day(s)"), {QStringLiteral("un jour"), QStringLiteral("%n jours")})
            << QStringLiteral("plural form 1 placeholders  where the source has %n");
        QTest::newRow("placeholder lost")
            << plainMessage(QStringLiteral("Copy %0 to %1."), QStringLiteral("Copier %0."))
            << QStringLiteral("placeholders %0 where the source has %0 %1");
        QTest::newRow("placeholder renumbered")
            << plainMessage(QStringLiteral("Failed opening %0."), QStringLiteral("Impossible d’ouvrir %1."))
            << QStringLiteral("placeholders %1 where the source has %0");
        // %L1 and %1 are compared as different strings, so losing the localized number format is a
        // gap.
        QTest::newRow("localized placeholder kept apart")
            << plainMessage(QStringLiteral("%L1 bytes"), QStringLiteral("%1 octets"))
            << QStringLiteral("placeholders %1 where the source has %L1");
        QTest::newRow("tag dropped") << plainMessage(QStringLiteral("One<br>Two"), QStringLiteral("Un Deux"))
                                     << QStringLiteral("HTML tags differ");
        QTest::newRow("link target translated")
            << plainMessage(QStringLiteral("See <a href=\":/keybinder\">shortcuts</a>"),
                            QStringLiteral("Voir les <a href=\":/raccourcis\">raccourcis</a>"))
            << QStringLiteral("HTML tags differ");
        QTest::newRow("percent sign is no placeholder")
            << plainMessage(QStringLiteral("Zoom by 10%."), QStringLiteral("Zoomer de 10 %.")) << QString();
        // The message is left open, so the closing context tag of the fixture is a mismatch. The
        // reader fails before any message ends, and the report comes from the error check after
        // the loop.
        QTest::newRow("broken file") << QStringLiteral("    <message>\n        <source>Save</source>\n")
                                     << QStringLiteral("fr: unreadable");
    }

    void gapsAreFound()
    {
        QFETCH(QString, messages);
        QFETCH(QString, expected);
        // QBuffer works on this array without copying it, so the array needs a name and must
        // outlive the buffer.
        QByteArray bytes = catalogueFixture(messages).toUtf8();
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        const QString gap = firstCatalogueGap(QStringLiteral("fr"), &buffer);
        // The two cases need separate checks, because contains with an empty string is true for
        // any report and would let a wrongly found gap pass.
        if (expected.isEmpty())
            QVERIFY2(gap.isEmpty(), qPrintable(gap));
        else
            QVERIFY2(gap.contains(expected), qPrintable(gap));
    }

    // Every language the language choice offers has its catalogue, so a catalogue missing from the
    // source tree is not passed over as having no gaps.
    // Every language, the source language too, counts with its own plural forms.
    void countsUsePluralForms_data()
    {
        QTest::addColumn<QString>("path");
        const QDir dir(translationsSourceDir());
        // No catalogue is left out here, in contrast to catalogueIsComplete_data. chopped(3)
        // removes ".ts" to give the row its name.
        for (const QString& file : dir.entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(file.chopped(3))) << dir.filePath(file);
    }

    void countsUsePluralForms()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        // completeBaseName cuts at the last dot, which gives the same name as the row.
        const QStringList found = countsWithoutPlurals(QFileInfo(path).completeBaseName(), &file);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void everyOfferedLanguageHasCatalogue()
    {
        QFile list(translationsSourceDir() + QStringLiteral("/languages.json"));
        QVERIFY2(list.open(QIODevice::ReadOnly), qPrintable(list.fileName()));
        const QJsonArray languages = QJsonDocument::fromJson(list.readAll()).array();
        // Malformed JSON, or JSON that is not an array at the top, yields an empty array. Without
        // this check the loop would run zero times and the test would pass.
        QVERIFY(languages.size() > 1);
        for (const QJsonValue& language : languages) {
            const QString id = language.toObject().value(QStringLiteral("id")).toString();
            QVERIFY2(QFile::exists(translationsSourceDir() + QLatin1Char('/') + id + QStringLiteral(".ts")),
                     qPrintable(id));
        }
    }

    // BRIMLOW_TRANSLATIONS_ONLY (catalogue names, comma-separated) limits the check while other
    // languages are still being translated.
    void catalogueIsComplete_data()
    {
        QTest::addColumn<QString>("path");
        // "de,fr" gives two names; an unset variable gives an empty list, which means no limit.
        // Names are not trimmed, so a space after the comma keeps a name from matching.
        const QStringList only =
            qEnvironmentVariable("BRIMLOW_TRANSLATIONS_ONLY").split(QLatin1Char(','), Qt::SkipEmptyParts);
        const QDir dir(translationsSourceDir());
        const QStringList catalogues = dir.entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name);
        int rows = 0;
        for (const QString& file : catalogues) {
            const QString name = file.chopped(3);
            // The source catalogue is skipped even when the variable names it.
            if (name == sourceCatalogueName || (!only.isEmpty() && !only.contains(name)))
                continue;
            QTest::newRow(qPrintable(name)) << dir.filePath(file);
            ++rows;
        }
        // A misspelt name in the variable or an empty directory would otherwise leave no rows and
        // nothing checked.
        QVERIFY2(rows > 0, qPrintable(dir.path()));
    }

    void catalogueIsComplete()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QString gap = firstCatalogueGap(QFileInfo(path).completeBaseName(), &file);
        if (!gap.isEmpty())
            QFAIL(qPrintable(gap));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included here, after
// the class.
QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
