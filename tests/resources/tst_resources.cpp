#include "resources/ApplicationResources.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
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
        QVERIFY(id >= 0);
        QCOMPARE(QFontDatabase::applicationFontFamilies(id).value(0).left(9), QStringLiteral("Open Sans"));
    }
};

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
