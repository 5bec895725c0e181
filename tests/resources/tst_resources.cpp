/*
 * Checks that the fonts, icons and cursor compiled into the program can be used, not merely found.
 * Each test registers the resources before it opens a path, then hands the file to the Qt class
 * that has to understand it.
 */
#include "resources/ApplicationResources.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QSvgRenderer>
#include <QTest>

class TestResources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fontsLoad_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("light") << ":/fonts/OpenSans-Light.ttf";
        QTest::newRow("regular") << ":/fonts/OpenSans-Regular.ttf";
        QTest::newRow("bold") << ":/fonts/OpenSans-Bold.ttf";
    }

    void fontsLoad()
    {
        QFETCH(QString, path);
        registerApplicationResources();
        QVERIFY(QFile::exists(path));
        const int id = QFontDatabase::addApplicationFont(path);
        // Qt returns -1 for data it cannot read as a font.
        QVERIFY(id >= 0);
        // Only the first nine characters are compared, so a family name with the weight appended
        // passes too.
        QCOMPARE(QFontDatabase::applicationFontFamilies(id).value(0).left(9), QStringLiteral("Open Sans"));
    }

    // The item icons and the cursors render as SVG with a size of their own.
    void iconsLoad_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing image") << ":/icons/missing_image.svg";
        QTest::newRow("image") << ":/icons/image.svg";
        QTest::newRow("animation") << ":/icons/playback_frames.svg";
        QTest::newRow("feedback") << ":/icons/feedback.svg";
        QTest::newRow("coordinate cursor") << ":/cursors/cross.svg";
    }

    void iconsLoad()
    {
        QFETCH(QString, path);
        registerApplicationResources();
        QSvgRenderer renderer(path);
        QVERIFY(renderer.isValid());
        // An SVG can be valid and still have an empty size, which would leave nothing to draw.
        QVERIFY(!renderer.defaultSize().isEmpty());
    }
};

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
