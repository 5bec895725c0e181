/*
 * Checks that a text keeps its source string, context and arguments and is translated when it is
 * shown, and that a watcher object turns a burst of language-change events into one call. Tests
 * that need a catalogue install it in the application, and the cleanup after each test function
 * takes it out again. The substitution cases are table-driven: one function fills the rows and its
 * partner runs once per row. The last two functions drive the event loop by hand, because the
 * watcher defers its call to a later turn.
 */
#include "core/TrString.h"
#include "core/Translator.h"
#include "tests/framework/core/helper_tabletranslator.h"

#include <QDate>
#include <QtTest>

class TestTrString : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void translatedWhenShownNotWhenMade();
    void substitution_data();
    void substitution();
    void nestedTextsTranslatedRecursively();
    void isEmpty();
    void carriedInVariants();
    void translatorRunsOncePerBurst();
    void translatorDiesWithWatchedObject();

private:
    // Owns the catalogue installed by the running test function, and is null in functions that
    // install none. It is a member so that it outlives a check that fails and returns early.
    std::unique_ptr<TableTranslator> translator;
};

void TestTrString::cleanup()
{
    // The catalogue leaves the application before it is destroyed, so the next function starts
    // with source texts again.
    if (translator)
        QCoreApplication::removeTranslator(translator.get());
    translator.reset();
}

void TestTrString::translatedWhenShownNotWhenMade()
{
    const TrString text("Dialog", "Save %0?", {QStringLiteral("a.brw")});
    QCOMPARE(text.translate(), QStringLiteral("Save a.brw?"));

    translator = std::make_unique<TableTranslator>(QStringLiteral("Dialog"),
                                                   QHash<QString, QString>{{QStringLiteral("Save %0?"), QStringLiteral("%0 speichern?")}});
    QCoreApplication::installTranslator(translator.get());
    // The same value, made before the language changed, shows the new language.
    QCOMPARE(text.translate(), QStringLiteral("a.brw speichern?"));
    // Asked for the untranslated form, the text ignores the installed catalogue but still fills in
    // its argument.
    QCOMPARE(text.untranslated(), QStringLiteral("Save a.brw?"));
    // Another context is not translated by this catalogue.
    QCOMPARE(TrString("Other", "Save %0?", {1}).translate(), QStringLiteral("Save 1?"));
}

void TestTrString::substitution_data()
{
    QTest::addColumn<TrString>("text");
    QTest::addColumn<QString>("translated");
    QTest::addColumn<QString>("untranslated");

    // With an empty context the two forms differ: translate() returns the text as it stands, with
    // %0 and %1 in it, while untranslated() still substitutes 1 and 2.
    QTest::newRow("empty context keeps placeholders")
        << TrString("", "%0 of %1", {1, 2}) << QStringLiteral("%0 of %1") << QStringLiteral("1 of 2");
    // Arguments go to placeholders by number, not by place in the text: "a" belongs to %0 although
    // %1 comes first, which gives "b before a".
    QTest::newRow("lowest placeholder first")
        << TrString("C", "%1 before %0", {QStringLiteral("a"), QStringLiteral("b")}) << QStringLiteral("b before a")
        << QStringLiteral("b before a");
    QTest::newRow("repeated placeholder")
        << TrString("C", "%0 and %0", {QStringLiteral("x")}) << QStringLiteral("x and x") << QStringLiteral("x and x");
    // The number gets no group separators, so the result does not depend on the machine's locale.
    QTest::newRow("number without locale")
        << TrString("C", "%0", {1234567.5}) << QStringLiteral("1234567.5") << QStringLiteral("1234567.5");
    QTest::newRow("date by toString")
        << TrString("C", "%0", {QDate(2024, 2, 29)}) << QStringLiteral("2024-02-29") << QStringLiteral("2024-02-29");
    QTest::newRow("appended arguments")
        << TrString("C", "%0-%1").arg(QStringLiteral("p")).arg(QStringLiteral("q")) << QStringLiteral("p-q")
        << QStringLiteral("p-q");
}

void TestTrString::substitution()
{
    QFETCH(TrString, text);
    QFETCH(QString, translated);
    QFETCH(QString, untranslated);
    QCOMPARE(text.translate(), translated);
    QCOMPARE(text.untranslated(), untranslated);
}

void TestTrString::nestedTextsTranslatedRecursively()
{
    translator = std::make_unique<TableTranslator>(
        QStringLiteral("C"), QHash<QString, QString>{{QStringLiteral("outer %0"), QStringLiteral("OUTER %0")},
                                                      {QStringLiteral("middle %0"), QStringLiteral("MIDDLE %0")},
                                                      {QStringLiteral("inner"), QStringLiteral("INNER")}});
    QCoreApplication::installTranslator(translator.get());
    const TrString inner("C", "inner");
    // A text travels as an argument inside a QVariant. Translating the outer text must translate
    // the one it holds, and so on down, or "inner" would stay in the source language.
    const TrString middle("C", "middle %0", {QVariant::fromValue(inner)});
    const TrString outer("C", "outer %0", {QVariant::fromValue(middle)});
    QCOMPARE(outer.translate(), QStringLiteral("OUTER MIDDLE INNER"));
    QCOMPARE(outer.untranslated(), QStringLiteral("outer middle inner"));
}

void TestTrString::isEmpty()
{
    QVERIFY(TrString().isEmpty());
    // Only the source text counts: neither a context nor an argument makes a text non-empty.
    QVERIFY(TrString("Context", "", {1}).isEmpty());
    QVERIFY(!TrString("", "x").isEmpty());
}

void TestTrString::carriedInVariants()
{
    const TrString text("C", "a %0", {2});
    const QVariant variant = QVariant::fromValue(text);
    QVERIFY(variant.canConvert<TrString>());
    QCOMPARE(variant.value<TrString>(), text);
    // Looking a type up by name works only once it is registered under exactly that name.
    QCOMPARE(QMetaType::fromName("TrString"), QMetaType::fromType<TrString>());
}

void TestTrString::translatorRunsOncePerBurst()
{
    QObject watched;
    int calls = 0;
    new Translator(&watched, [&]() { ++calls; });
    QCOMPARE(calls, 0);

    // The same event is sent twice before the loop runs. Both sends together must lead to one
    // call, made in processEvents().
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&watched, &change);
    QCoreApplication::sendEvent(&watched, &change);
    QCOMPARE(calls, 0);
    QCoreApplication::processEvents();
    QCOMPARE(calls, 1);

    // Idle again: the next change runs the set-up again.
    QCoreApplication::sendEvent(&watched, &change);
    QCoreApplication::processEvents();
    QCOMPARE(calls, 2);

    // Other events do nothing and are not consumed.
    QEvent other(QEvent::FontChange);
    QCoreApplication::sendEvent(&watched, &other);
    QCoreApplication::processEvents();
    QCOMPARE(calls, 2);
}

void TestTrString::translatorDiesWithWatchedObject()
{
    int calls = 0;
    // A guarded pointer becomes null when its object is destroyed, so it can be tested after the
    // scope ends.
    QPointer<Translator> guard;
    {
        // The inner scope destroys the watched object while the call is still queued.
        QObject watched;
        guard = new Translator(&watched, [&]() { ++calls; });
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&watched, &change);
    }
    QVERIFY(guard.isNull());
    // The queued call died with its translator.
    QCoreApplication::processEvents();
    QCOMPARE(calls, 0);
}

QTEST_GUILESS_MAIN(TestTrString)
#include "tst_trstring.moc"
