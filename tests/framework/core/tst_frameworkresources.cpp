/*
 * Checks the files bundled under ":/yf" through Qt's resource system. Qt Test runs the slots in
 * the order they are declared, so the first one looks for a file before this program has called
 * registerFrameworkResources() itself. The icon rows then parse each listed SVG to its end, one
 * PNG is decoded for its pixel format, and the explicit registration calls come last.
 */
#include "core/FrameworkResources.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QResource>
#include <QXmlStreamReader>
#include <QtTest>

class TestFrameworkResources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void registeredWhenLoaded();
    void icons_data();
    void icons();
    void closePngIsTwoColourIndexed();
    void registeringAgainIsHarmless();
};

void TestFrameworkResources::registeredWhenLoaded()
{
    // Loading the library registered the bundle before anything was called.
    QVERIFY(QFile::exists(QStringLiteral(":/yf/cursors/color_pick.svg")));
}

void TestFrameworkResources::icons_data()
{
    QTest::addColumn<QString>("path");
    const char* const names[] = {"alwaysonbottom_off", "alwaysonbottom_on", "alwaysontop_off", "alwaysontop_on",
                                 "arrow_down", "arrow_left", "arrow_right", "arrow_up", "check", "clear_color",
                                 "close", "cog", "color_pick", "copy", "folder", "global", "lock", "maximize",
                                 "maximize_off", "maximize_on", "minimize", "minus", "pin", "pin_off", "plus",
                                 "search", "unlock"};
    // The path doubles as test data: a name missing from the bundle fails its own row at
    // file.open(), and the row label names the icon.
    for (const char* name : names)
        QTest::newRow(name) << QStringLiteral(":/yf/icons/%1.svg").arg(QLatin1String(name));
    QTest::newRow("cursor") << QStringLiteral(":/yf/cursors/color_pick.svg");
}

void TestFrameworkResources::icons()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    QXmlStreamReader xml(&file);
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), QLatin1String("svg"));
    QCOMPARE(xml.attributes().value(QLatin1String("viewBox")), QLatin1String("0 0 24 24"));
    // An XML error behind the root element shows only when the parser gets there, so the whole
    // document is read; atEnd() also turns true on an error, which ends the loop.
    while (!xml.atEnd())
        xml.readNext();
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Never compressed with an algorithm other than zlib.
    QVERIFY(QResource(path).compressionAlgorithm() != QResource::ZstdCompression);
}

void TestFrameworkResources::closePngIsTwoColourIndexed()
{
    QImageReader reader(QStringLiteral(":/yf/icons/close.png"));
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage image = reader.read();
    QCOMPARE(image.size(), QSize(10, 10));
    // Format_Mono stores one bit a pixel, so re-saving the icon in full colour fails here even
    // when it looks the same.
    QCOMPARE(image.format(), QImage::Format_Mono);
    QCOMPARE(image.colorCount(), 2);
}

void TestFrameworkResources::registeringAgainIsHarmless()
{
    QCOMPARE(registerFrameworkResources(), 1);
    QCOMPARE(registerFrameworkResources(), 1);
    QVERIFY(QFile::exists(QStringLiteral(":/yf/icons/plus.svg")));
}

QTEST_GUILESS_MAIN(TestFrameworkResources)
#include "tst_frameworkresources.moc"
