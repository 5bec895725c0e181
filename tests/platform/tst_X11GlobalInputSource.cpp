#include "platform/X11GlobalInputSource.h"

#include <QGuiApplication>
#include <QTest>

// Grabs on a real X server. Runs only where one is reachable (DISPLAY set, for instance under
// xvfb-run); the suite's offscreen runs skip it.
class TestX11GlobalInputSource : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keysyms_data();
    void keysyms();
    void grabsAndRefusals();
};

void TestX11GlobalInputSource::keysyms_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<quint32>("keysym");
    QTest::newRow("letter") << int(Qt::Key_G) << quint32('g');
    QTest::newRow("digit") << int(Qt::Key_5) << quint32('5');
    QTest::newRow("punctuation") << int(Qt::Key_Comma) << quint32(',');
    QTest::newRow("function") << int(Qt::Key_F5) << quint32(0xffc2);
    QTest::newRow("escape") << int(Qt::Key_Escape) << quint32(0xff1b);
    QTest::newRow("none") << int(Qt::Key_Massyo) << quint32(0);
}

void TestX11GlobalInputSource::keysyms()
{
    QFETCH(int, key);
    QFETCH(quint32, keysym);
    QCOMPARE(X11GlobalInputSource::keysymForKey(key), keysym);
}

void TestX11GlobalInputSource::grabsAndRefusals()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("No X server to grab keys on.");
    X11GlobalInputSource first;
    const QString started = first.start();
    if (!started.isEmpty())
        QSKIP(qPrintable(started));
    const QList<GlobalKeyCombination> combinations{{Qt::Key_G, Qt::ControlModifier | Qt::AltModifier},
                                                   {Qt::Key_F5, Qt::NoModifier}};
    QCOMPARE(first.setCombinations(combinations), QString());

    // Another client cannot take a combination that is grabbed already, and says so.
    X11GlobalInputSource second;
    QCOMPARE(second.start(), QString());
    const QString refused = second.setCombinations({{Qt::Key_G, Qt::ControlModifier | Qt::AltModifier}});
    QVERIFY(!refused.isEmpty());

    // Once the first lets go, the second gets it.
    QCOMPARE(first.setCombinations({}), QString());
    QCOMPARE(second.setCombinations({{Qt::Key_G, Qt::ControlModifier | Qt::AltModifier}}), QString());
}

QTEST_GUILESS_MAIN(TestX11GlobalInputSource)
#include "tst_X11GlobalInputSource.moc"
