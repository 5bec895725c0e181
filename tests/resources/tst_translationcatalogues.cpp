/*
 * Checks the translation catalogues twice: as source files and as compiled into the program. A
 * small XML reader turns a catalogue into a list of messages, and a gap finder walks that list and
 * returns a text for the first message that lost something. The gap finder is itself tested on
 * tiny catalogues with one known gap each. The last test loads the compiled form from the
 * resources and compares its answers with the same message list, so the reader serves both sides.
 */
#include "resources/ApplicationResources.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

struct CatalogueMessage
{
    QString context;
    QString source;
    bool numerus = false;
    bool unfinished = false;
    QStringList forms; // the translation, or one entry per numerus form
};

// Reads a catalogue as lupdate writes it; an unreadable one yields an error text instead.
QList<CatalogueMessage> readCatalogue(const QString& path, QString* error)
{
    // Messages read before an error are still returned, and the error text is left untouched on
    // success. Callers pass in an empty text and check it before they use the list.
    QList<CatalogueMessage> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open %1").arg(path);
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // The name comes before the messages of its context, so it is remembered and holds for
        // each message until the next name.
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            CatalogueMessage message;
            message.context = context;
            message.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            // This loop ends at the closing tag of the message. Each branch must consume its child
            // element completely, or the loop would stop at the child's closing tag and lose the
            // rest.
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source")) {
                    message.source = xml.readElementText();
                } else if (xml.name() == QLatin1String("translation")) {
                    message.unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
                    // A numerus translation holds one child element for each form; reading it as
                    // plain text would fail on those children.
                    if (message.numerus) {
                        while (xml.readNextStartElement())
                            message.forms.append(xml.readElementText());
                    } else {
                        message.forms.append(xml.readElementText());
                    }
                } else {
                    xml.skipCurrentElement();
                }
            }
            messages.append(message);
        }
    }
    if (xml.hasError())
        *error = QStringLiteral("%1: %2 at line %3").arg(path, xml.errorString()).arg(xml.lineNumber());
    return messages;
}

// Sorting makes two texts comparable whatever order the matches stand in, since a translation may
// need another word order.
QStringList sortedMatches(const QRegularExpression& pattern, const QString& text)
{
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found.append(it.next().captured());
    found.sort();
    return found;
}

QStringList placeholdersOf(const QString& text)
{
    // Matches "%1", the localised "%L1" and the count "%n".
    static const QRegularExpression placeholder(QStringLiteral("%L?\\d+|%n"));
    QStringList found = sortedMatches(placeholder, text);
    // A language may need to repeat a placeholder, so only the set counts. Tags keep their
    // duplicates, so their number has to agree.
    found.removeDuplicates();
    return found;
}

// Whole tags, attributes included: a link target or a style belongs to the program, not the language.
QStringList tagsOf(const QString& text)
{
    // A letter must follow the bracket, so "a < b" is not taken for a tag, while "<b>", "</b>" and
    // "<br/>" are.
    static const QRegularExpression tag(QStringLiteral("</?[A-Za-z][A-Za-z0-9]*(?:\\s[^<>]*)?/?>"));
    return sortedMatches(tag, text);
}

// The first gap of a catalogue, named by its context and source; empty when there is none.
QString firstGap(const QList<CatalogueMessage>& messages, bool mustBeComplete)
{
    for (const CatalogueMessage& message : messages) {
        const QString where = QStringLiteral("[%1] \"%2\"").arg(message.context, message.source);
        // One blank form is enough to count as empty, even when the other numerus forms are
        // filled.
        const bool empty = message.forms.isEmpty()
            || std::any_of(message.forms.cbegin(), message.forms.cend(), [](const QString& form) { return form.trimmed().isEmpty(); });
        // In a catalogue that need not be complete, such a message is skipped entirely, without a
        // look at its placeholders or tags.
        if (message.unfinished || empty) {
            if (mustBeComplete)
                return where + (message.unfinished ? QStringLiteral(" is unfinished") : QStringLiteral(" has an empty translation"));
            continue;
        }
        // Every form is held against the source, so each numerus form has to contain "%n" if the
        // source does.
        for (const QString& form : message.forms) {
            if (placeholdersOf(form) != placeholdersOf(message.source))
                return QStringLiteral("%1: placeholders %2 became %3 in \"%4\"")
                    .arg(where, placeholdersOf(message.source).join(u' '), placeholdersOf(form).join(u' '), form);
            if (tagsOf(form) != tagsOf(message.source))
                return QStringLiteral("%1: HTML tags differ in \"%2\"").arg(where, form);
        }
    }
    return {};
}

QString catalogueDir()
{
    // The macro is joined to the text at compile time, so the build has to define it as a string
    // literal.
    return QStringLiteral(BRIMLOW_TEST_DATA "/../../resources/translations");
}

} // namespace

class TestTranslationCatalogues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void catalogueHasNoGap_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("mustBeComplete");
        // A catalogue is listed as complete once its whole translation has landed; the others are
        // held to their finished messages only.
        QTest::newRow("japanese") << "japanese" << true;
        QTest::newRow("korean") << "korean" << true;
        QTest::newRow("chinese simplified") << "chinese_simplified" << false;
        QTest::newRow("chinese traditional") << "chinese_traditional" << false;
        QTest::newRow("french") << "french" << false;
        QTest::newRow("spanish") << "spanish_latam" << false;
    }

    void catalogueHasNoGap()
    {
        QFETCH(QString, language);
        QFETCH(bool, mustBeComplete);
        QString error;
        const QList<CatalogueMessage> messages = readCatalogue(catalogueDir() + u'/' + language + QStringLiteral(".ts"), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // A catalogue read as empty would have no gaps to find and would pass the check below; the
        // lower bound prevents that.
        QVERIFY(messages.size() > 100);
        const QString gap = firstGap(messages, mustBeComplete);
        QVERIFY2(gap.isEmpty(), qPrintable(language + QStringLiteral(".ts: ") + gap));
    }

    // The check itself: each kind of gap in a small catalogue is found and named.
    void gapIsFoundAndNamed_data()
    {
        // Each row is one message element, and the expected text is a part of the reported gap. An
        // empty one means that no gap may be reported.
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        // The placeholders change places, which is allowed: both sides sort to "%0 %1".
        QTest::newRow("sound") << "<message><source>Open %0 of %1</source><translation>%1 の %0 を開く</translation></message>"
                               << "";
        QTest::newRow("unfinished") << "<message><source>Save</source><translation type=\"unfinished\">保存</translation></message>"
                                    << "[Ctx] \"Save\" is unfinished";
        QTest::newRow("empty") << "<message><source>Save</source><translation> </translation></message>"
                               << "[Ctx] \"Save\" has an empty translation";
        QTest::newRow("placeholder lost") << "<message><source>Open %0 of %1</source><translation>%0 を開く</translation></message>"
                                          << "[Ctx] \"Open %0 of %1\": placeholders %0 %1 became %0";
        QTest::newRow("placeholder renumbered") << "<message><source>Open %0</source><translation>%1 を開く</translation></message>"
                                                << "[Ctx] \"Open %0\": placeholders %0 became %1";
        // The first form is sound; the second lacks the count. The list after "became" is
        // therefore empty and the expected text ends in a blank.
        QTest::newRow("numerus form without %n")
            << "<message numerus=\"yes\"><source>%n image(s)</source><translation><numerusform>%n image</numerusform>"
               "<numerusform>images</numerusform></translation></message>"
            << "[Ctx] \"%n image(s)\": placeholders %n became ";
        // The reader decodes the entities, so the source yields the tags "</b>" and "<b>" while
        // the translation yields none.
        QTest::newRow("tag dropped") << "<message><source>&lt;b&gt;Link&lt;/b&gt; stores</source><translation>リンク</translation></message>"
                                     << "[Ctx] \"<b>Link</b> stores\": HTML tags differ";
        // Both sides have two tags. They differ only in the link target, which counts because
        // whole tags are compared.
        QTest::newRow("link target changed")
            << "<message><source>&lt;a href=\":/licenses\"&gt;Licenses&lt;/a&gt;</source>"
               "<translation>&lt;a href=\":/lizenzen\"&gt;Lizenzen&lt;/a&gt;</translation></message>"
            << "HTML tags differ";
    }

    void gapIsFoundAndNamed()
    {
        QFETCH(QString, message);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath(QStringLiteral("small.ts")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The template has a single place marker, filled by a single call. The placeholders inside
        // the message are inserted as text and not replaced in turn.
        file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"ja\">\n"
                                  "<context><name>Ctx</name>%1</context>\n</TS>\n")
                       .arg(message)
                       .toUtf8());
        // Closing writes out the buffered text before the reader opens the file by name.
        file.close();
        QString error;
        const QList<CatalogueMessage> messages = readCatalogue(file.fileName(), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(messages.size(), 1);
        // Completeness is demanded here, or the rows for unfinished and empty messages would be
        // skipped without a report.
        const QString gap = firstGap(messages, true);
        if (expected.isEmpty())
            QCOMPARE(gap, QString());
        else
            QVERIFY2(gap.contains(expected), qPrintable(gap));
    }

    // What the build compiles into the resources is what the catalogue holds: every finished message
    // comes back from the shipped catalogue as written.
    void shippedCatalogueTranslates_data()
    {
        // Uses the same languages; the column on completeness goes unused in this test.
        catalogueHasNoGap_data();
    }

    void shippedCatalogueTranslates()
    {
        QFETCH(QString, language);
        // The compiled catalogues lie in the resources, so they have to be registered before the
        // load below.
        registerApplicationResources();
        QString error;
        const QList<CatalogueMessage> messages = readCatalogue(catalogueDir() + u'/' + language + QStringLiteral(".ts"), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/translations/") + language + QStringLiteral(".qm")));
        int checked = 0;
        for (const CatalogueMessage& message : messages) {
            // Only finished messages are compared; a message without any form yields an empty
            // first value here and is skipped as well.
            if (message.unfinished || message.forms.value(0).isEmpty())
                continue;
            const QByteArray context = message.context.toUtf8();
            const QByteArray source = message.source.toUtf8();
            // The count of -1 is how QTranslator is asked for a message without numerus forms. A
            // message it does not know yields a null string, which differs from any non-empty
            // translation.
            const QString shipped = translator.translate(context.constData(), source.constData(), nullptr, message.numerus ? 1 : -1);
            // A numerus message asked for one item may answer with any of its forms (which one is the
            // language's rule); a plain message answers with its one translation.
            const bool shipsAsWritten = message.numerus ? message.forms.contains(shipped) : shipped == message.forms.value(0);
            QVERIFY2(shipsAsWritten, qPrintable(QStringLiteral("[%1] \"%2\" ships as \"%3\"").arg(message.context, message.source, shipped)));
            ++checked;
        }
        // A catalogue in which every message was skipped would otherwise pass without a single
        // comparison.
        QVERIFY(checked > 0);
    }
};

QTEST_MAIN(TestTranslationCatalogues)
#include "tst_translationcatalogues.moc"
