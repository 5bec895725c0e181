/*
 * Checks which screen is chosen for a rectangle or a point, and the cursor size per screen,
 * against a fixed layout of three virtual screens. main writes that layout to a temporary JSON
 * file and points Qt's offscreen platform at it before the application object exists. The tests
 * then look screens up by name and pass them to the free functions under test. The expected
 * results are numbers of this layout, so the first slot confirms the geometry before the others
 * run.
 */
#include "core/ScreenUtils.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

// Three offscreen screens: A, B to its right (scale factor 2), C below A (scale factor 1.5), and a gap
// to the right of C where no screen is.
//   A (0,0 1000x800)    B (1000,0 1000x800)
//   C (0,800 1000x800)  (none)
class TestScreenUtils : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void screenForRect_data();
    void screenForRect();
    void screenForPoint();
    void screenCursorSize();

private:
    QScreen* byName(const QString& name) const;
};

QScreen* TestScreenUtils::byName(const QString& name) const
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

void TestScreenUtils::initTestCase()
{
    QCOMPARE(QGuiApplication::screens().size(), 3);
    QCOMPARE(byName(QStringLiteral("A"))->geometry(), QRect(0, 0, 1000, 800));
    // B has 2000x1600 native pixels in the configuration; 192 / 96 dpi gives factor 2, hence
    // 1000x800 here. C comes from 1500x1200 at 144 / 96 = 1.5.
    QCOMPARE(byName(QStringLiteral("B"))->geometry(), QRect(1000, 0, 1000, 800));
    QCOMPARE(byName(QStringLiteral("C"))->geometry(), QRect(0, 800, 1000, 800));
    QCOMPARE(byName(QStringLiteral("A"))->virtualSiblings().size(), 3);
}

void TestScreenUtils::screenForRect_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("expected");

    QTest::newRow("centre on given screen") << QRect(800, 100, 300, 100) << "A" << "A";
    QTest::newRow("centre on a sibling") << QRect(1500, 100, 100, 100) << "A" << "B";
    // The centre decides before any overlap: x runs from 900 to 1299, so the middle is 1099, on B.
    QTest::newRow("centre on sibling although overlapping given") << QRect(900, 100, 400, 100) << "A" << "B";
    QTest::newRow("centre nowhere, overlaps only another") << QRect(1500, 700, 1000, 400) << "A" << "B";
    // Touches all three screens while its centre (1049, 1279) is on none, so the given screen goes
    // before the others.
    QTest::newRow("centre nowhere, overlaps given") << QRect(900, 780, 300, 1000) << "C" << "C";
    QTest::newRow("centre nowhere, overlaps nothing") << QRect(5000, 5000, 10, 10) << "B" << "B";
    // Touches A and C but not the given B, and its centre lies left of them all.
    QTest::newRow("centre nowhere, later overlap wins") << QRect(-600, 700, 800, 200) << "B" << "C";
}

void TestScreenUtils::screenForRect()
{
    QFETCH(QRect, rect);
    QFETCH(QString, given);
    QFETCH(QString, expected);
    // The leading :: is needed because the slot of the same name hides the free function.
    QScreen* result = ::screenForRect(rect, byName(given));
    QVERIFY(result);
    QCOMPARE(result->name(), expected);
}

void TestScreenUtils::screenForPoint()
{
    QCOMPARE(::screenForPoint(QPoint(1500, 10), byName(QStringLiteral("A")))->name(), QStringLiteral("B"));
    QCOMPARE(::screenForPoint(QPoint(10, 10), byName(QStringLiteral("A")))->name(), QStringLiteral("A"));
    // On no screen, but the point's 3 × 3 square reaches into C.
    QCOMPARE(::screenForPoint(QPoint(1000, 900), byName(QStringLiteral("A")))->name(), QStringLiteral("C"));
    QCOMPARE(::screenForPoint(QPoint(1, 1), nullptr), nullptr);
    QCOMPARE(::screenForRect(QRect(0, 0, 5, 5), nullptr), nullptr);
}

void TestScreenUtils::screenCursorSize()
{
    QCOMPARE(::screenCursorSize(nullptr), QSize());
    QVERIFY(!::screenCursorSize(nullptr).isValid());
    QCOMPARE(::screenCursorSize(byName(QStringLiteral("A"))), QSize(16, 16));
    // Device-independent pixels on the denser screen.
    QCOMPARE(::screenCursorSize(byName(QStringLiteral("B"))), QSize(8, 8));
    // 16 / 1.5 = 10.67, rounded.
    QCOMPARE(::screenCursorSize(byName(QStringLiteral("C"))), QSize(11, 11));
}

int main(int argc, char* argv[])
{
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    file.write(R"({"screens": [
        {"name": "A", "x": 0, "y": 0, "width": 1000, "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "B", "x": 1000, "y": 0, "width": 2000, "height": 1600, "logicalDpi": 192, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "C", "x": 0, "y": 800, "width": 1500, "height": 1200, "logicalDpi": 144, "logicalBaseDpi": 96, "dpr": 1}
    ]})");
    file.close();
    // Has to be set before QGuiApplication is built, since its constructor loads the platform
    // plugin. The file is closed first so that its contents are on disk by then.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toUtf8());
    QGuiApplication app(argc, argv);
    TestScreenUtils test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenutils.moc"
