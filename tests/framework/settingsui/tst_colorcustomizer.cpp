#include "core/SettingsHandler.h"
#include "editors/ColorUtils.h"
#include "settingsui/ColorCustomizer.h"
#include "widgets/PopupWidget.h"
#include "widgets/Toolbar.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestColorCustomizer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void render_data();
    void render();
    void updatesCollapseToOneSignal();
    void storedColourIsApplied();
    void styleIdsAreReused();
    void missingFileIsRefused();
    void frameworkTemplateFillsEveryRole();

private:
    void addDefaultRoles(ColorCustomizer& page);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<SettingsHandler> handler;
};

void TestColorCustomizer::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestColorCustomizer::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    SettingsHandler::setSettingsFilePath(dir->filePath(QStringLiteral("theme.ini")));
    handler = std::make_unique<SettingsHandler>(QStringLiteral("2.1.0.beta6"));
    settingsHandler = handler.get();
}

void TestColorCustomizer::cleanup()
{
    handler.reset();
    settingsHandler = nullptr;
    dir.reset();
}

void TestColorCustomizer::addDefaultRoles(ColorCustomizer& page)
{
    page.addColor(Tr("Setting", "Primary"), QColor(46, 132, 170), 0, -1);
    page.addColor(Tr("Setting", "Secondary"), QColor(51, 51, 51), 1, -1);
    page.addColor(Tr("Setting", "Text"), QColor(224, 224, 224), 8, -1);
    page.addColor(Tr("Setting", "Disabled"), QColor(95, 95, 95), 11, -1);
    page.addColor(Tr("Setting", "Background"), QColor(0, 0, 0, 0), 5, -1);
    page.addColor(Tr("Setting", "Selection"), QColor(255, 255, 255), 15, -1);
}

void TestColorCustomizer::render_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << "a { color: red; }" << "a { color: red; }";
    QTest::newRow("role") << "%1;" << "#333333;";
    // The whole number counts: %11 is role 11, never role 1 followed by a 1.
    QTest::newRow("two digits") << "%11;" << "#5f5f5f;";
    QTest::newRow("unknown role renders black") << "%12;" << "#000000;";
    QTest::newRow("radius") << "r: %99px" << "r: 8px";
    QTest::newRow("radius not %9") << "%99%9" << "8#000000";
    QTest::newRow("lighter") << "%1 lighter" << QColor(51, 51, 51).lighter(150).name();
    QTest::newRow("darker") << "%8 darker" << QColor(224, 224, 224).darker(200).name();
    QTest::newRow("inverted") << "%15 inverted" << "#000000";
    QTest::newRow("inverted needs one space") << "%15  inverted" << "#ffffff  inverted";
    QTest::newRow("highlight") << "%1 highlight;" << highlightColor(QColor(51, 51, 51)).name() + ";";
    QTest::newRow("lowlight") << "%1 lowlight;" << lowlightColor(QColor(51, 51, 51)).name() + ";";
    QTest::newRow("modifier of unknown word") << "%1 bold" << "#333333 bold";
    QTest::newRow("transparent raised to alpha 2") << "%5" << "rgba(0,0,0,2)";
    QTest::newRow("percent without number dropped") << "50%;" << "50;";
    QTest::newRow("percent then space and digit") << "50% 5px" << "50 5px";
    QTest::newRow("last percent kept") << "100%" << "100%";
    QTest::newRow("single character after") << "%0;" << "#2e84aa;";
    QTest::newRow("too long a number") << "%99999999999;" << "99999999999;";
    QTest::newRow("negative is no placeholder") << "%-1;" << "-1;";
    QTest::newRow("adjacent") << "%0%1" << "#2e84aa#333333";
}

void TestColorCustomizer::render()
{
    QFETCH(QString, style);
    QFETCH(QString, expected);
    ColorCustomizer page(0, nullptr);
    addDefaultRoles(page);
    page.addStyle(style);
    QCOMPARE(page.styleSheet(), expected);
}

void TestColorCustomizer::updatesCollapseToOneSignal()
{
    ColorCustomizer page(0, nullptr);
    addDefaultRoles(page);
    page.addStyle(QStringLiteral("b { color: %1; }"));
    QSignalSpy spy(&page, &ColorCustomizer::styleUpdated);
    QTRY_COMPARE(spy.size(), 1);
    spy.clear();

    page.setActiveColor(QStringLiteral("Secondary"), QColor(1, 2, 3));
    page.setActiveColor(QStringLiteral("Secondary"), QColor(4, 5, 6));
    page.addStyle(QStringLiteral("c { color: %0; }"));
    QCOMPARE(spy.size(), 0);
    QTRY_COMPARE(spy.size(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().first().toString(), QStringLiteral("b { color: #040506; }c { color: #2e84aa; }"));
}

void TestColorCustomizer::storedColourIsApplied()
{
    {
        ColorCustomizer page(0, nullptr);
        addDefaultRoles(page);
        page.setActiveColor(QStringLiteral("Primary"), QColor(10, 20, 30, 40));
    }
    handler->sync();
    handler.reset();
    handler = std::make_unique<SettingsHandler>(QStringLiteral("2.1.0.beta6"));
    settingsHandler = handler.get();
    ColorCustomizer page(0, nullptr);
    addDefaultRoles(page);
    page.addStyle(QStringLiteral("%0"));
    QCOMPARE(page.styleSheet(), QStringLiteral("rgba(10,20,30,40)"));
}

void TestColorCustomizer::styleIdsAreReused()
{
    ColorCustomizer page(0, nullptr);
    QCOMPARE(page.addStyle(QStringLiteral("a")), 0);
    QCOMPARE(page.addStyle(QStringLiteral("b")), 1);
    QCOMPARE(page.addStyle(QStringLiteral("c")), 2);
    page.removeStyle(2);
    page.removeStyle(0);
    QCOMPARE(page.styleSheet(), QStringLiteral("b"));
    QCOMPARE(page.addStyle(QStringLiteral("d")), 2);
    QCOMPARE(page.addStyle(QStringLiteral("e")), 0);
    QCOMPARE(page.styleSheet(), QStringLiteral("ebd"));
}

void TestColorCustomizer::missingFileIsRefused()
{
    ColorCustomizer page(0, nullptr);
    QCOMPARE(page.addStyleFile(dir->filePath(QStringLiteral("missing.qss"))), -1);
    QCOMPARE(page.styleSheet(), QString());
}

void TestColorCustomizer::frameworkTemplateFillsEveryRole()
{
    ColorCustomizer page(0, nullptr);
    const int roles[] = {6, 5, 7, 15, 8, 9, 11, 12, 13, 0, 1, 2, 3, 4, 14};
    for (int role : roles)
        page.addColor(TrString("Setting", QStringLiteral("Role %1").arg(role)), QColor(role * 10, 40, 60), role, -1);
    QCOMPARE(page.addStyleFile(QStringLiteral(":/yf/style.qss")), 0);
    const QString sheet = page.styleSheet();
    QVERIFY(sheet.contains(QLatin1String("PopupWidget { qproperty-borderRadius: 8; }")));
    QVERIFY(sheet.contains(QLatin1String("border-radius: 8px")));
    // Every placeholder was filled; the only "%" left are none at all.
    QVERIFY2(!sheet.contains(QLatin1Char('%')), qPrintable(sheet.mid(sheet.indexOf(QLatin1Char('%')) - 40, 80)));
    QVERIFY(sheet.contains(QStringLiteral("ToolbarButton:checked { background-color: %1; }")
                               .arg(highlightColor(QColor(10, 40, 60)).name())));

    // Qt accepts the sheet, and the kit's properties take the values it sets.
    qApp->setStyleSheet(sheet);
    QWidget parent;
    parent.resize(400, 300);
    PopupWidget popup(&parent, nullptr);
    Toolbar toolbar(&parent, nullptr);
    popup.ensurePolished();
    toolbar.ensurePolished();
    QCOMPARE(popup.property("borderRadius").toInt(), 8);
    QCOMPARE(toolbar.buttonsMargin(), 10);
    QCOMPARE(toolbar.buttonsSpacing(), 10);
    qApp->setStyleSheet(QString());
}

QTEST_MAIN(TestColorCustomizer)
#include "tst_colorcustomizer.moc"
