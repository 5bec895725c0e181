/*
 * Qt Test suite for the settings window and its pages: it builds real CustomizeWindow and
 * CustomizeSettings objects, drives them with search texts, clicks and key presses, and checks the
 * widgets, the Setting objects and the INI file behind them. init() gives each test function and
 * data row a fresh temporary settings file, a SettingsHandler, an ActionHandler and an empty list
 * of soft assertions, and cleanup() takes them down again. The _data functions supply the rows
 * that the functions of the same name fetch by column. Translations come from small tables
 * installed during a test and keyed by context.
 */
#include "actions/ActionHandler.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "core/SoftAssert.h"
#include "settingsui/CustomizeSettings.h"
#include "settingsui/CustomizeWindow.h"
#include "settingsui/SettingLabel.h"
#include "tests/framework/core/helper_tabletranslator.h"
#include "widgets/CheckBox.h"
#include "widgets/ComboBox.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/LineEdit.h"
#include "widgets/ModalAnswerHook.h"
#include "widgets/Slider.h"
#include "widgets/SpinBox.h"
#include "widgets/TableComboBox.h"
#include "widgets/TimedLineEdit.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLayout>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Builds a text in the "Setting" context. A TableTranslator made for "Setting" covers these texts,
// while one made for another context, such as "CustomizeSettings", leaves them alone.
TrString setting(const char* text)
{
    return TrString("Setting", text);
}

// A page whose rows are labels only, reporting what the window asked of it.
class RowsPage : public CustomizeSettings
{
public:
    // Gives each row an empty widget in place of an editor. The row name is the source text of the
    // label, and the tests look rows up by it through rowLabel(), even while a translator changes
    // what the label shows.
    explicit RowsPage(const QStringList& rows)
    {
        for (const QString& row : rows)
            addWidgetRow(new QWidget(this), TrString(QStringLiteral("Setting"), row));
    }
};

} // namespace

// Qt Test calls the private slots in the order they are declared and skips the _data functions as
// tests of their own. Since init() and cleanup() also run around each data row, no row may rely on
// settings or soft assertions left by the one before it.
class TestSettingsPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void windowSearch_data();
    void windowSearch();
    void windowButtonsMarkTheCurrentPage();
    void windowShowAndLanguageClearTheSearch();
    void windowOpensWithRoomForThePage();

    void rowsShareOneLabelWidth();
    void rowPlacement();
    void childRowsFollowTheirParent();
    void laterSettingWidthResizesEditors();
    void languageChangeRebuildsDefaults();

    void editorsFollowSettings_data();
    void editorsFollowSettings();
    void addSettingPicksTheEditor_data();
    void addSettingPicksTheEditor();
    void sliderWithoutMultiplier();

    void toolTip_data();
    void toolTip();
    void controlDoubleClickRestoresDefault_data();
    void controlDoubleClickRestoresDefault();
    void confirmation_data();
    void confirmation();
    void comboOptions_data();
    void comboOptions();

    void settingsListing_data();
    void settingsListing();
    void settingsListingNesting();

private:
    // Reads the INI file through a QSettings object of its own, so a test can tell what was stored
    // from what the Setting object holds in memory. A key that is not in the file gives an invalid
    // QVariant, which converts to a null string or false. INI files keep no reliable types, so
    // callers convert the result before comparing.
    QVariant fileValue(const Setting& s) const
    {
        return QSettings(dir->filePath(QStringLiteral("settings.ini")), QSettings::IniFormat).value(s.key());
    }

    // Declared before handler, so even without cleanup() the members are destroyed with the
    // handler first and the directory that holds its file last.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<SettingsHandler> handler;
    // Created in init() and deleted in cleanup(). The qApp parent would only free it at
    // application exit, far too late for a fresh instance per test.
    ActionHandler* actions = nullptr;
    // Texts passed to the assert hook since the last init(). Tests compare its size to prove that
    // a soft assertion was raised, or that none was.
    QStringList asserts;
};

void TestSettingsPages::initTestCase()
{
    // Test mode sends QStandardPaths to separate test locations, so code that asks it for a path
    // does not touch the real configuration of whoever runs the tests.
    QStandardPaths::setTestModeEnabled(true);
}

void TestSettingsPages::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // The path is static and is set before the handler is constructed, so construction already
    // sees the temporary file.
    SettingsHandler::setSettingsFilePath(dir->filePath(QStringLiteral("settings.ini")));
    handler = std::make_unique<SettingsHandler>(QStringLiteral("2.1.0"));
    // The global only borrows the handler. The unique_ptr member stays the owner, so cleanup() has
    // to clear both.
    settingsHandler = handler.get();
    actions = new ActionHandler(qApp);
    ActionHandler::setInstance(actions);
    asserts.clear();
    // The hook captures this and writes to a member, so cleanup() must remove it before the test
    // object goes away.
    setAssertHook([this](const QString& text) { asserts.append(text); });
}

void TestSettingsPages::cleanup()
{
    // The hooks go first, so that nothing torn down below can still call into a finished test. The
    // lambda set in confirmation() refers to local variables of that function, which are gone by
    // now.
    setAssertHook({});
    ModalAnswerHook::set({});
    // The instance pointer is cleared before the object is deleted, so it does not dangle in
    // between.
    ActionHandler::setInstance(nullptr);
    delete actions;
    actions = nullptr;
    handler.reset();
    settingsHandler = nullptr;
    // The directory goes last because QTemporaryDir removes its contents on destruction, and the
    // handler's settings file lives inside it.
    dir.reset();
}

// Window

void TestSettingsPages::windowSearch_data()
{
    // The column current is the page selected before the search, buttons tells which of the three
    // page buttons stay, and buttonTexts gives their exact text with any markup. The rows fix one
    // rule for the selection: the current page stays if it matches or if nothing matches,
    // otherwise the matching page becomes current.
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<bool>>("buttons");
    QTest::addColumn<int>("expectedCurrent");
    QTest::addColumn<QStringList>("buttonTexts");

    const QStringList plain{"Allgemein", "Canvas", "Appearance"};
    QTest::newRow("empty shows every page") << "" << 1 << QList<bool>{true, true, true} << 1 << plain;
    // The query differs in case from "Allgemein", yet the mark keeps the spelling of the title:
    // "ALLG" gives "<b>Allg</b>emein". The current page 1 does not match, so page 0 takes over.
    QTest::newRow("title hit marks the translated title")
        << "ALLG" << 1 << QList<bool>{true, false, false} << 0
        << QStringList{"<b>Allg</b>emein", "Canvas", "Appearance"};
    QTest::newRow("row hit in a later page") << "font" << 0 << QList<bool>{false, false, true} << 2 << plain;
    QTest::newRow("current page keeps its place") << "grid" << 1 << QList<bool>{false, true, false} << 1 << plain;
    // With the translator of the test installed the button reads "Allgemein", so "general" can
    // only be found in the source text. The leading colon asks for that, and no mark is set
    // because the matched text is not the one on screen.
    QTest::newRow("colon matches source texts unmarked")
        << ":general" << 2 << QList<bool>{true, false, false} << 0 << plain;
    QTest::newRow("colon on a row's source text") << ":recent" << 1 << QList<bool>{true, false, false} << 0 << plain;
    QTest::newRow("no match leaves the current page") << "xyz" << 1 << QList<bool>{false, false, false} << 1 << plain;
}

void TestSettingsPages::windowSearch()
{
    QFETCH(QString, query);
    QFETCH(int, current);
    QFETCH(QList<bool>, buttons);
    QFETCH(int, expectedCurrent);
    QFETCH(QStringList, buttonTexts);

    // Only one title and one row are translated. The other texts fall back to their source, which
    // is why the rows expect "Canvas" and "Appearance" next to "Allgemein".
    TableTranslator german(QStringLiteral("Setting"),
                           {{QStringLiteral("General"), QStringLiteral("Allgemein")},
                            {QStringLiteral("Recent files"), QStringLiteral("Zuletzt")}});
    QCoreApplication::installTranslator(&german);
    TableTranslator::settle();

    CustomizeWindow window(nullptr, TrString("MainFrame", "Settings"));
    auto* general = new RowsPage({QStringLiteral("Recent files"), QStringLiteral("Title bar")});
    auto* canvas = new RowsPage({QStringLiteral("Grid size"), QStringLiteral("Snap")});
    auto* appearance = new RowsPage({QStringLiteral("Font")});
    window.addTab(general, setting("General"));
    window.addTab(canvas, setting("Canvas"));
    window.addTab(appearance, setting("Appearance"));
    window.show();
    // The page is selected before the search is set, because the search itself may move the
    // selection, and that move is what expectedCurrent checks.
    window.setCurrentIndex(current);
    window.setSearchText(query);

    QCOMPARE(window.currentIndex(), expectedCurrent);
    for (int i = 0; i < 3; ++i) {
        // isHidden() reads the widget's own hidden flag, so the result does not depend on whether
        // its parents are on screen.
        QCOMPARE(!window.tabButton(i)->isHidden(), buttons[i]);
        QCOMPARE(window.tabButton(i)->text(), buttonTexts[i]);
    }
    // A matched title shows all of its page's rows.
    if (query == QLatin1String("ALLG")) {
        // isVisibleTo() asks whether the row would show if the page did, which keeps the check
        // independent of the page being the current one. Neither row of this page contains "allg",
        // so they show only because the title matched.
        QVERIFY(general->rowLabel(QStringLiteral("Title bar"))->isVisibleTo(general));
        QVERIFY(general->rowLabel(QStringLiteral("Recent files"))->parentWidget()->isVisibleTo(general));
    }
    // A row hit filters inside the page: "Grid size" stays and gets its mark, while "Snap" on the
    // same page is hidden. The label's parent is the row, so its visibility covers label and
    // editor together.
    if (query == QLatin1String("grid")) {
        QVERIFY(canvas->rowLabel(QStringLiteral("Grid size"))->parentWidget()->isVisibleTo(canvas));
        QVERIFY(!canvas->rowLabel(QStringLiteral("Snap"))->parentWidget()->isVisibleTo(canvas));
        QCOMPARE(canvas->rowLabel(QStringLiteral("Grid size"))->rawText(), QStringLiteral("<b>Grid</b> size"));
    }
    // The translator is a local object installed in the application, so it is taken out here. If a
    // check fails earlier, the QTranslator destructor does the same.
    QCoreApplication::removeTranslator(&german);
    TableTranslator::settle();
}

void TestSettingsPages::windowOpensWithRoomForThePage()
{
    QStringList names;
    // Thirty rows give the page far more content than the ten rows asked for below, so a window
    // that opens too small cannot pass by having little to show.
    for (int i = 0; i < 30; ++i)
        names << QStringLiteral("Row %1").arg(i);
    CustomizeWindow window(nullptr, TrString("MainFrame", "Settings"));
    auto* page = new RowsPage(names);
    window.addTab(page, setting("General"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QSize room = window.screen()->availableGeometry().size();
    // The window must open at least 500 pixels high, or 80 percent of the available height on a
    // small screen. With 600 available the limit is 600 * 8 / 10 = 480, with 1000 it is 500.
    // Multiplying before dividing keeps the integer result accurate.
    QVERIFY2(window.height() >= std::min(500, room.height() * 8 / 10), qPrintable(QString::number(window.height())));
    QVERIFY(window.width() <= room.width() && window.height() <= room.height());
    int rowsShown = 0;
    for (const QString& name : names) {
        QWidget* row = page->rowLabel(name)->parentWidget();
        // The row is mapped to window coordinates so that it can be compared with the window's
        // rectangle. It counts only if it lies wholly inside and some of it is not clipped, since
        // a row can be inside the rectangle and still be cut off by a parent widget.
        const QRect onWindow(row->mapTo(&window, QPoint(0, 0)), row->size());
        if (window.rect().contains(onWindow) && !row->visibleRegion().isEmpty())
            ++rowsShown;
    }
    QVERIFY2(rowsShown >= 10, qPrintable(QString::number(rowsShown)));

    // A size the user gave it stays through hiding and showing again.
    window.resize(420, 300);
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The layout may refuse a size below its minimum, so the expected size is raised to the
    // minimum hint in either direction where 420 by 300 would be too small.
    QCOMPARE(window.size(), QSize(420, 300).expandedTo(window.minimumSizeHint()));
}

// The object name tells the current page's button from the others: exactly one button carries
// "activeTabButton" and the rest carry "tabButton". The names must move on each change of page and
// also when an insertion shifts the indexes.
void TestSettingsPages::windowButtonsMarkTheCurrentPage()
{
    CustomizeWindow window(nullptr, TrString("MainFrame", "Settings"));
    auto* first = new RowsPage({});
    auto* second = new RowsPage({});
    window.addTab(first, setting("First"));
    window.addTab(second, setting("Second"));
    QCOMPARE(window.tabButton(0)->objectName(), QStringLiteral("activeTabButton"));

    window.tabButton(1)->click();
    QCOMPARE(window.currentIndex(), 1);
    QCOMPARE(window.tabButton(1)->objectName(), QStringLiteral("activeTabButton"));
    QCOMPARE(window.tabButton(0)->objectName(), QStringLiteral("tabButton"));

    // Inserted before the current page, and one far past the end, which appends.
    window.addTab(new RowsPage({}), setting("Zero"), QString(), 0);
    window.addTab(new RowsPage({}), setting("Last"), QString(), 99);
    QCOMPARE(window.count(), 4);
    QCOMPARE(window.pageStack()->count(), 4);
    // The page "Second" was at index 1 and the insertion at 0 moved it to 2. The order is now
    // Zero, First, Second, Last, and the current page has to remain the same widget although its
    // index changed.
    QCOMPARE(window.currentIndex(), 2);
    QCOMPARE(window.pageStack()->currentWidget(), second);
    QCOMPARE(window.tabButton(2)->objectName(), QStringLiteral("activeTabButton"));
    QCOMPARE(window.tabButton(0)->text(), QStringLiteral("Zero"));
    QCOMPARE(window.tabButton(3)->text(), QStringLiteral("Last"));
    for (int i : {0, 1, 3})
        QCOMPARE(window.tabButton(i)->objectName(), QStringLiteral("tabButton"));
    // Each button still selects its own page after the insertion.
    window.tabButton(3)->click();
    QCOMPARE(window.currentIndex(), 3);
    // An index past the end, such as 99, is accepted input and must not raise a soft assertion.
    QVERIFY(asserts.isEmpty());
}

// A search must not outlive the moment it was typed in: showing the window and changing the
// language both empty the search field and bring back the rows it had hidden.
void TestSettingsPages::windowShowAndLanguageClearTheSearch()
{
    CustomizeWindow window(nullptr, TrString("MainFrame", "Settings"));
    auto* page = new RowsPage({QStringLiteral("Tabs"), QStringLiteral("Zoom")});
    window.addTab(page, setting("Canvas"));
    QWidget* zoomRow = page->rowLabel(QStringLiteral("Zoom"))->parentWidget();

    // The search is set while the window is still hidden, so the filter has to work without a
    // shown window. The check uses isHidden() because isVisible() would be false here in any case.
    window.setSearchText(QStringLiteral("tab"));
    QVERIFY(zoomRow->isHidden());
    window.show();
    QVERIFY(!zoomRow->isHidden());
    QVERIFY(window.searchLineEdit()->text().isEmpty());

    window.setSearchText(QStringLiteral("tab"));
    QVERIFY(zoomRow->isHidden());
    TableTranslator french(QStringLiteral("Setting"), {{QStringLiteral("Tabs"), QStringLiteral("Onglets")}});
    QCoreApplication::installTranslator(&french);
    TableTranslator::settle();
    QVERIFY(!zoomRow->isHidden());
    // The row is still found by its source text "Tabs", while rawText() gives the translated text
    // without a search mark, since the search was cleared by the same language change.
    QCOMPARE(page->rowLabel(QStringLiteral("Tabs"))->rawText(), QStringLiteral("Onglets"));
    QVERIFY(window.searchLineEdit()->text().isEmpty());
    QCoreApplication::removeTranslator(&french);
    TableTranslator::settle();

    // Hidden search filters nothing.
    window.setSearchVisible(false);
    window.setSearchText(QStringLiteral("tab"));
    QVERIFY(!zoomRow->isHidden());
}

// Rows

void TestSettingsPages::rowsShareOneLabelWidth()
{
    CustomizeSettings page(nullptr, CustomizeSettings::AddStretch);
    page.addWidgetRow(new QWidget, setting("A"));
    page.addWidgetRow(new QWidget, setting("A much longer label than the others"));
    page.addWidgetRow(new QWidget, setting("Mid label"));
    // Nothing is measured until the event loop runs. A pass per added row would already show as 3
    // here.
    QCOMPARE(page.labelWidthPasses(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(page.labelWidthPasses(), 1);
    // The widest label sets the width for all of them, so the short "A" gets as its minimum width
    // the size hint of the long one.
    const int wide = page.rowLabel(QStringLiteral("A much longer label than the others"))->sizeHint().width();
    for (const char* name : {"A", "A much longer label than the others", "Mid label"})
        QCOMPARE(page.rowLabel(QString::fromLatin1(name))->minimumWidth(), wide);

    page.setMaxLabelWidth(20);
    QCoreApplication::processEvents();
    QCOMPARE(page.labelWidthPasses(), 2);
    // The long label needs more than 20 pixels, so the limit decides and not the widest text. The
    // short label ends at 20 as well, because the rows still share one width.
    QCOMPARE(page.rowLabel(QStringLiteral("A"))->minimumWidth(), 20);
    QCOMPARE(page.rowLabel(QStringLiteral("A"))->minimumSizeHint().width(), 20);
}

void TestSettingsPages::rowPlacement()
{
    CustomizeSettings page(nullptr, {});
    QFrame* first = page.addWidgetRow(new QWidget, setting("First"));
    QFrame* last = page.addWidgetRow(new QWidget, setting("Last"));
    CustomizeSettings::SettingsOptions front;
    // Index 0 puts the row in front of the two that exist. Index 42 is past the end and must
    // append. The expected order is Top, First, Last, End, with the note below because it was
    // added last.
    front.index = 0;
    QFrame* top = page.addWidgetRow(new QWidget, setting("Top"), {}, {}, front);
    CustomizeSettings::SettingsOptions far;
    far.index = 42;
    QFrame* end = page.addWidgetRow(new QWidget, setting("End"), {}, {}, far);
    page.addSpacing(7);
    RichTextLabel* note = page.addLabel(setting("A note"));

    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QList<int> ys;
    for (QWidget* row : {top, first, last, end})
        ys.append(row->mapTo(&page, QPoint()).y());
    // is_sorted() also accepts equal values, so the second condition rules out a page that was not
    // laid out, where all rows would report the same position.
    QVERIFY2(std::is_sorted(ys.begin(), ys.end()) && ys.front() < ys.back(), "rows out of order");
    QVERIFY(note->mapTo(&page, QPoint()).y() > ys.back());

    // Rows without labels stay during any search.
    QVERIFY(!page.filter(QStringLiteral("nothing"), false));
    QVERIFY(first->isHidden());
    QVERIFY(note->isVisible());
    QCOMPARE(first->objectName(), QStringLiteral("row"));
}

void TestSettingsPages::childRowsFollowTheirParent()
{
    // The parent's default is true and equals parentValue, so the child starts visible. Unchecking
    // the box makes the child inactive, and HideInactiveChildren then hides its row instead of
    // leaving it there.
    Setting parentSetting(QStringLiteral("Grid"), true, 2, 0, QStringLiteral("Canvas"));
    Setting childSetting(QStringLiteral("GridSize"), 20, 2, 0, QStringLiteral("Canvas"));
    CustomizeSettings page(nullptr, CustomizeSettings::HideInactiveChildren);
    CheckBox* box = page.addCheckBox(&parentSetting);
    CustomizeSettings::SettingsOptions options;
    options.parent = &parentSetting;
    options.parentValue = true;
    SpinBox* spin = page.addSpinBox(&childSetting, options);
    // The editor sits in a widget of its own inside the row, so the row is two levels above the
    // editor.
    QWidget* childRow = spin->parentWidget()->parentWidget();
    QWidget* parentRow = box->parentWidget()->parentWidget();

    // Child rows are siblings of their parent's row and not nested in it. The 15 pixel left margin
    // alone shows the relation, so hiding a child has to be done explicitly and does not follow
    // from widget parentage.
    QCOMPARE(childRow->parentWidget(), parentRow->parentWidget());
    QCOMPARE(childRow->layout()->contentsMargins().left(), 15);
    QCOMPARE(parentRow->layout()->contentsMargins().left(), 0);
    QVERIFY(!childRow->isHidden());
    box->setChecked(false);
    QVERIFY(childRow->isHidden());
    box->setChecked(true);
    QVERIFY(!childRow->isHidden());

    // Search: a hit on the child keeps its parent, a hit on the parent keeps its child.
    QVERIFY(page.filter(QStringLiteral("size"), false));
    QVERIFY(!parentRow->isHidden());
    QVERIFY(page.filter(QStringLiteral(":grid"), false));
    QVERIFY(!childRow->isHidden());
}

// The width is changed after the editors exist, so the page has to go back over them. Spin box,
// combo box and slider get a fixed width, with minimum and maximum equal, while the line edit
// stays free to grow.
void TestSettingsPages::laterSettingWidthResizesEditors()
{
    Setting number(QStringLiteral("Count"), 3, 2, 0, QStringLiteral("Test"));
    CustomizeSettings page(nullptr, {});
    SpinBox* spin = page.addSpinBox(&number);
    ComboBox* combo = page.addComboBox(setting("Mode"), {}, QVariantList{QStringLiteral("a")}, 0);
    Slider* slider = page.addSlider(setting("Amount"), {}, 0, 10, 5, {});
    LineEdit* edit = page.addLineEdit(setting("Name"), {}, QString());
    QCOMPARE(spin->minimumWidth(), 150);
    // Set by property name, the way a style sheet or other generic code would do it, so the
    // property must apply the width at once and not only to editors added later.
    page.setProperty("maxSettingWidth", 90);
    for (QWidget* editor : std::initializer_list<QWidget*>{spin, combo, slider}) {
        QCOMPARE(editor->minimumWidth(), 90);
        QCOMPARE(editor->maximumWidth(), 90);
    }
    QVERIFY(edit->maximumWidth() > 90);
}

// Default texts are made of translated parts, so they have to be built again when the language
// changes and once more when it changes back. A text stored once at creation would keep the old
// words.
void TestSettingsPages::languageChangeRebuildsDefaults()
{
    Setting flag(QStringLiteral("Flag"), true, 2, 0, QStringLiteral("Test"));
    Setting quiet(QStringLiteral("Quiet"), false, 2, 0, QStringLiteral("Test"));
    CustomizeSettings page(nullptr, {});
    page.addCheckBox(&flag);
    CustomizeSettings::SettingsOptions hidden;
    hidden.hideDefault = true;
    page.addCheckBox(&quiet, hidden);
    page.addSpinBox(setting("Size"), {}, 0, 100, 12, TrString("Setting", " px"));

    // Two translators are needed because the texts belong to two contexts: the page's own words
    // such as "On" and "Default:", and the suffix that was passed in with the "Setting" context.
    TableTranslator german(QStringLiteral("CustomizeSettings"),
                           {{QStringLiteral("On"), QStringLiteral("Ein")}, {QStringLiteral("Default:"), QStringLiteral("Standard:")}});
    TableTranslator units(QStringLiteral("Setting"), {{QStringLiteral(" px"), QStringLiteral(" Pixel")}});
    QCoreApplication::installTranslator(&german);
    QCoreApplication::installTranslator(&units);
    TableTranslator::settle();
    QVERIFY(page.rowLabel(QStringLiteral("Flag"))->toolTip().contains(QStringLiteral("<p>Standard: Ein</p>")));
    // A hidden default must stay hidden when the tool tip is rebuilt, so the German word for it
    // may not turn up here either.
    QVERIFY(!page.rowLabel(QStringLiteral("Quiet"))->toolTip().contains(QStringLiteral("Standard")));
    // The default 12 and the translated suffix " Pixel" are joined as they are. The blank between
    // them belongs to the suffix.
    QCOMPARE(page.rowDefaultText(QStringLiteral("Size")), QStringLiteral("12 Pixel"));
    QCoreApplication::removeTranslator(&units);
    QCoreApplication::removeTranslator(&german);
    TableTranslator::settle();
    QVERIFY(page.rowLabel(QStringLiteral("Flag"))->toolTip().contains(QStringLiteral("<p>Default: On</p>")));
}

// Editors

void TestSettingsPages::editorsFollowSettings_data()
{
    // Each row walks one setting through three values: stored is set before the page exists,
    // edited is entered through the editor, and elsewhere is set on the Setting afterwards. In the
    // check box and combo box rows elsewhere equals the default, which tests that the value
    // disappears from the file.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QVariantMap>("metadata");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("edited");
    QTest::addColumn<QVariant>("elsewhere");

    const QVariantMap none;
    const QVariantMap names{{"options", QVariant::fromValue(CustomizeSettings::KeyTextOptions{
                                            {"fit", QVariant::fromValue(setting("Fit"))},
                                            {"fill", QVariant::fromValue(setting("Fill"))},
                                            {"tile", QVariant::fromValue(setting("Tile"))}})}};
    // A plain list has no keys, so the setting stores the position: 2 stands for "Max".
    // Translatable and plain texts may be mixed in one list.
    const QVariantMap indexes{{"options", QVariantList{QVariant::fromValue(setting("Low")),
                                                       QVariant::fromValue(setting("High")), QStringLiteral("Max")}}};
    const QVariantMap range{{"min", 0}, {"max", 500}};
    // The slider works in whole steps and the multiplier links the two scales: the setting 0.25 is
    // slider position 25, and position 75 is written back as 0.75.
    const QVariantMap fraction{{"min", 0.0}, {"max", 1.0}, {"multiplier", 100.0}};

    QTest::newRow("check box, bool") << "check" << QVariant(false) << none << QVariant(false) << QVariant(true)
                                     << QVariant(false);
    QTest::newRow("combo box, text keys") << "combo" << QVariant(QStringLiteral("fit")) << names
                                          << QVariant(QStringLiteral("fill")) << QVariant(QStringLiteral("tile"))
                                          << QVariant(QStringLiteral("fit"));
    QTest::newRow("combo box, int index") << "combo" << QVariant(0) << indexes << QVariant(2) << QVariant(1)
                                          << QVariant(0);
    QTest::newRow("spin box, int") << "spin" << QVariant(20) << range << QVariant(35) << QVariant(40) << QVariant(7);
    QTest::newRow("spin box, double shown whole") << "spin" << QVariant(1.0) << range << QVariant(3.0)
                                                  << QVariant(4.0) << QVariant(2.0);
    QTest::newRow("slider, fraction") << "slider" << QVariant(0.5) << fraction << QVariant(0.25) << QVariant(0.75)
                                      << QVariant(0.1);
    QTest::newRow("line edit, text") << "line" << QVariant(QString()) << none << QVariant(QStringLiteral("abc"))
                                     << QVariant(QStringLiteral("abcd")) << QVariant(QStringLiteral("xyz"));
    QTest::newRow("file browser, path") << "file" << QVariant(QString()) << none
                                        << QVariant(QStringLiteral("/tmp/a.png")) << QVariant(QStringLiteral("/tmp/b.png"))
                                        << QVariant(QStringLiteral("/tmp/c.png"));
}

namespace {

// The casts rely on kind alone and are not checked, so kind must name the editor that was really
// created. The last return serves both "line" and "file", whose editors are line edits.
QVariant editorValue(const QString& kind, QWidget* editor)
{
    if (kind == QLatin1String("check"))
        return static_cast<CheckBox*>(editor)->isChecked();
    if (kind == QLatin1String("combo"))
        return static_cast<ComboBox*>(editor)->currentData();
    if (kind == QLatin1String("spin"))
        return static_cast<SpinBox*>(editor)->value();
    if (kind == QLatin1String("slider"))
        return static_cast<Slider*>(editor)->value();
    return static_cast<LineEdit*>(editor)->text();
}

// What the editor shows for a setting value of the rows above.
QVariant shownFor(const QString& kind, const QVariant& value, QWidget* editor)
{
    // An int is a position in the list, so the data expected is looked up at that index. A text
    // value is the item's data itself and is returned unchanged.
    if (kind == QLatin1String("combo")) {
        auto* box = static_cast<ComboBox*>(editor);
        return value.typeId() == QMetaType::Int ? box->itemData(value.toInt()) : value;
    }
    if (kind == QLatin1String("spin"))
        return double(value.toInt());
    if (kind == QLatin1String("slider"))
        return int(value.toDouble() * 100);
    return value;
}

} // namespace

void TestSettingsPages::editorsFollowSettings()
{
    QFETCH(QString, kind);
    QFETCH(QVariant, defaultValue);
    QFETCH(QVariantMap, metadata);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, edited);
    QFETCH(QVariant, elsewhere);

    Setting value(QStringLiteral("Value"), defaultValue, 2, 0, QStringLiteral("Test"), metadata);
    // Stored before the page is built, so an editor that starts from the default instead of the
    // current value fails the first comparison in the rows where the two differ.
    value.setValue(stored);
    CustomizeSettings page(nullptr, {});
    // The browse callback returns this text in place of a real file dialog, so the click on the
    // button below finishes without anyone answering it.
    QString browsed = edited.toString();
    QWidget* editor = nullptr;
    if (kind == QLatin1String("check"))
        editor = page.addCheckBox(&value);
    else if (kind == QLatin1String("combo"))
        editor = page.addComboBox(&value);
    else if (kind == QLatin1String("spin"))
        editor = page.addSpinBox(&value);
    else if (kind == QLatin1String("slider"))
        editor = page.addSlider(&value);
    else if (kind == QLatin1String("line"))
        editor = page.addLineEdit(&value);
    else
        editor = page.addFileBrowser(&value, [&](const QString&) { return browsed; });
    QCOMPARE(editorValue(kind, editor), shownFor(kind, stored, editor));

    // The spy starts after the editor was filled, so it counts only what the edit causes. Exactly
    // one signal is expected: two would mean that editor and setting write back to each other.
    QSignalSpy changes(&value, &Setting::changed);
    if (kind == QLatin1String("check"))
        static_cast<CheckBox*>(editor)->click();
    else if (kind == QLatin1String("combo"))
        static_cast<ComboBox*>(editor)->setCurrentIndex(
            edited.typeId() == QMetaType::Int ? edited.toInt() : static_cast<ComboBox*>(editor)->findData(edited));
    else if (kind == QLatin1String("spin"))
        static_cast<SpinBox*>(editor)->setValue(edited.toDouble());
    else if (kind == QLatin1String("slider"))
        static_cast<Slider*>(editor)->setValue(int(edited.toDouble() * 100));
    else if (kind == QLatin1String("line"))
        QTest::keyClick(static_cast<LineEdit*>(editor), Qt::Key_D);
    else
        static_cast<LineEdit*>(editor)->parentWidget()->findChild<QAbstractButton*>(QStringLiteral("browse"))->click();

    QCOMPARE(value.value(), edited);
    // A value equal to its default is not kept in the file, so the key is missing there and reads
    // as an empty string. For the text combo box, going back to "fit" must leave no entry at all.
    QCOMPARE(fileValue(value).toString(), edited == defaultValue ? QString() : edited.toString());
    QCOMPARE(changes.count(), 1);
    if (kind == QLatin1String("file"))
        QCOMPARE(editor->toolTip(), edited.toString());

    // A change made elsewhere reaches the editor and is not written back a second time.
    changes.clear();
    value.setValue(elsewhere);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(editorValue(kind, editor), shownFor(kind, elsewhere, editor));
    QCOMPARE(fileValue(value).toString(), elsewhere == defaultValue ? QString() : elsewhere.toString());
}

void TestSettingsPages::addSettingPicksTheEditor_data()
{
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QVariantMap>("metadata");
    QTest::addColumn<QString>("className");

    QTest::newRow("bool") << QVariant(false) << QVariantMap() << "CheckBox";
    // The default 0 is an int as well, so the options in the metadata have to be looked at before
    // the type of the value.
    QTest::newRow("options") << QVariant(0) << QVariantMap{{"options", QVariantList{QStringLiteral("a")}}}
                             << "ComboBox";
    QTest::newRow("int") << QVariant(4) << QVariantMap() << "SpinBox";
    QTest::newRow("double") << QVariant(0.5) << QVariantMap() << "SpinBox";
    // Text converts to int for Qt; it must still get a text field.
    QTest::newRow("numeric text") << QVariant(QStringLiteral("5")) << QVariantMap() << "LineEdit";
    QTest::newRow("text") << QVariant(QStringLiteral("name")) << QVariantMap() << "LineEdit";
}

void TestSettingsPages::addSettingPicksTheEditor()
{
    QFETCH(QVariant, defaultValue);
    QFETCH(QVariantMap, metadata);
    QFETCH(QString, className);

    Setting value(QStringLiteral("Value"), defaultValue, 2, 0, QStringLiteral("Test"), metadata);
    CustomizeSettings page(nullptr, {});
    QWidget* editor = page.addSetting(&value, {});
    QVERIFY(editor->inherits(className.toLatin1().constData()) ||
            (className == QLatin1String("ComboBox") && qobject_cast<QComboBox*>(editor)));
    if (className == QLatin1String("LineEdit")) {
        QCOMPARE(static_cast<LineEdit*>(editor)->text(), defaultValue.toString());
        // Typing a letter proves that the setting really takes text: "5" becomes "5x", which a
        // setting treated as a number could not hold.
        QTest::keyClick(static_cast<LineEdit*>(editor), Qt::Key_X);
        QCOMPARE(value.value().toString(), defaultValue.toString() + QLatin1Char('x'));
    }
}

// The metadata has a range but no multiplier. That raises one soft assertion, and the slider then
// works one to one: 3 is shown as 3, and position 7 is written as 7.
void TestSettingsPages::sliderWithoutMultiplier()
{
    Setting value(QStringLiteral("Level"), 3, 2, 0, QStringLiteral("Test"), {{"min", 0}, {"max", 10}});
    CustomizeSettings page(nullptr, {});
    Slider* slider = page.addSlider(&value);
    QCOMPARE(asserts.size(), 1);
    QCOMPARE(slider->value(), 3);
    slider->setValue(7);
    QCOMPARE(value.value().toDouble(), 7.0);
    // A missing multiplier converts to 0, and dividing the position by it would store infinity.
    // The check makes sure that nothing of the kind reaches the file.
    QVERIFY(std::isfinite(fileValue(value).toDouble()));
}

// Labels

void TestSettingsPages::toolTip_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<bool>("resetHint");
    QTest::addColumn<QString>("html");

    const QString hint = QStringLiteral("<small align='right'>Control + Dbl click to restore default</small>");
    // resetHint is true here, yet the hint is missing: without a default text there is nothing to
    // restore. The hint needs both, as the last row shows, and empty parts leave no empty
    // paragraph behind.
    QTest::newRow("label only") << "" << "" << true << "<b>Zoom</b>";
    QTest::newRow("description") << "How far" << "" << true << "<b>Zoom</b><p>How far</p>";
    QTest::newRow("default without setting") << "" << "On" << false << "<b>Zoom</b><p>Default: On</p>";
    QTest::newRow("everything") << "How far" << "10 %" << true
                                << "<b>Zoom</b><p>How far</p><p>Default: 10 %</p>" + hint;
}

void TestSettingsPages::toolTip()
{
    QFETCH(QString, description);
    QFETCH(QString, defaultText);
    QFETCH(bool, resetHint);
    QFETCH(QString, html);
    // settingToolTip() is static and builds the text from its arguments alone, so no page is
    // needed and the whole HTML can be compared.
    QCOMPARE(CustomizeSettings::settingToolTip(setting("Zoom"),
                                               TrString(QStringLiteral("Setting"), description), defaultText, resetHint),
             html);
}

void TestSettingsPages::controlDoubleClickRestoresDefault_data()
{
    // Button and modifiers travel as plain int and are turned back into Qt types in the test. Only
    // the left button with Control restores the default, and only if the row shows its default.
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("hideDefault");
    QTest::addColumn<bool>("restored");

    QTest::newRow("ctrl left") << int(Qt::LeftButton) << int(Qt::ControlModifier) << false << true;
    QTest::newRow("plain left") << int(Qt::LeftButton) << 0 << false << false;
    QTest::newRow("ctrl right") << int(Qt::RightButton) << int(Qt::ControlModifier) << false << false;
    QTest::newRow("hidden default") << int(Qt::LeftButton) << int(Qt::ControlModifier) << true << false;
}

void TestSettingsPages::controlDoubleClickRestoresDefault()
{
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(bool, hideDefault);
    QFETCH(bool, restored);

    Setting value(QStringLiteral("Size"), 10, 2, 0, QStringLiteral("Test"), {{"min", 0}, {"max", 99}});
    // 42 differs from the default 10, so a restored value can be told from one left alone.
    value.setValue(42);
    CustomizeSettings page(nullptr, {});
    CustomizeSettings::SettingsOptions options;
    options.hideDefault = hideDefault;
    SpinBox* spin = page.addSpinBox(&value, options);
    QTest::mouseDClick(page.rowLabel(QStringLiteral("Size")), Qt::MouseButton(button),
                       Qt::KeyboardModifiers(modifiers));
    QCOMPARE(value.value().toInt(), restored ? 10 : 42);
    // The editor is checked along with the setting, since a reset must also reach the spin box on
    // the page.
    QCOMPARE(spin->value(), restored ? 10.0 : 42.0);
}

void TestSettingsPages::confirmation_data()
{
    // The answer is the text of the button to click. An empty answer closes the dialog without a
    // button, and "skip" is no button at all but tells the test to install a needsConfirm that
    // declines to ask.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("written");

    QTest::newRow("apply") << "Apply" << true << true;
    QTest::newRow("cancel") << "Cancel" << true << false;
    QTest::newRow("closed") << "" << true << false;
    QTest::newRow("not needed for this value") << "skip" << false << true;
}

void TestSettingsPages::confirmation()
{
    QFETCH(QString, answer);
    QFETCH(bool, asks);
    QFETCH(bool, written);

    Setting value(QStringLiteral("Restart"), false, 2, 0, QStringLiteral("Test"));
    CustomizeSettings page(nullptr, {});
    CustomizeSettings::SettingsOptions options;
    options.confirmText = TrString("Setting", "Takes effect after a restart.");
    if (answer == QLatin1String("skip"))
        options.needsConfirm = [](const QVariant&) { return false; };
    CheckBox* box = page.addCheckBox(&value, options);

    int shown = 0;
    // The hook answers the modal dialog from inside its event loop, which would otherwise block
    // the test. It captures local variables by reference, so it may not run after this function
    // has returned, and cleanup() clears it.
    ModalAnswerHook::set([&](QDialog* dialog) {
        ++shown;
        auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
        // Only the expected dialog is answered. Its title is compared by source text, which does
        // not depend on the language, and any other dialog is reported as not handled.
        if (!confirm || confirm->title().sourceText != QLatin1String("Apply changes"))
            return false;
        if (answer.isEmpty())
            confirm->reject();
        else
            confirm->buttonByText(answer)->click();
        return true;
    });
    box->click();
    QCOMPARE(shown, asks ? 1 : 0);
    QCOMPARE(value.value().toBool(), written);
    // The click has already switched the box on before the question is answered, so a refusal must
    // switch it back. Otherwise the page would show a value that was not written.
    QCOMPARE(box->isChecked(), written);
    // A refused change leaves no key in the file, and a missing key reads as false, which matches
    // written in those rows.
    QCOMPARE(fileValue(value).toBool(), written);
}

void TestSettingsPages::comboOptions_data()
{
    // The column value selects the item and defaultValue only yields the returned text.
    // assertCount is the number of soft assertions that the shape of the options must raise.
    QTest::addColumn<QVariant>("options");
    QTest::addColumn<bool>("table");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QVariantList>("data");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<int>("assertCount");

    const auto keyText = QVariant::fromValue(CustomizeSettings::KeyTextOptions{
        {"a", QVariant::fromValue(setting("Alpha"))}, {"b", QStringLiteral("Beta")}});
    const auto tableShape = QVariant::fromValue(CustomizeSettings::TableOptions{
        {"x", {QVariant::fromValue(setting("Ex")), QStringLiteral("1")}}, {"y", {QStringLiteral("Why"), QStringLiteral("2")}}});
    const QVariantList plain{QVariant::fromValue(setting("First")), QStringLiteral("Second")};

    QTest::newRow("key and text") << keyText << false << QVariant("b") << QVariant("a") << QStringList{"Alpha", "Beta"}
                                  << QVariantList{"a", "b"} << 1 << "Alpha" << 0;
    // An unknown value falls back to the first item, while an unknown default gives a null text.
    // Neither raises a soft assertion.
    QTest::newRow("key and text, unknown value and default")
        << keyText << false << QVariant("z") << QVariant("q") << QStringList{"Alpha", "Beta"}
        << QVariantList{"a", "b"} << 0 << QString() << 0;
    // Items of a plain list carry their position as unsigned data, so the setting value 1 selects
    // "Second" and the default 0 gives "First".
    QTest::newRow("plain list") << QVariant(plain) << false << QVariant(1) << QVariant(0)
                                << QStringList{"First", "Second"} << QVariantList{0u, 1u} << 1 << "First" << 0;
    QTest::newRow("table") << tableShape << true << QVariant("y") << QVariant("x") << QStringList{"Ex", "Why"}
                           << QVariantList{"x", "y"} << 1 << "Ex" << 0;
    // A plain combo box cannot show table rows, so it ends up empty and one soft assertion is
    // raised. The default text "Ex" is still found, because it comes from the options and not from
    // the box.
    QTest::newRow("table in a plain box") << tableShape << false << QVariant("y") << QVariant("x") << QStringList{}
                                          << QVariantList{} << -1 << "Ex" << 1;
    QTest::newRow("no shape") << QVariant(42) << false << QVariant() << QVariant() << QStringList{} << QVariantList{}
                              << -1 << QString() << 0;
}

void TestSettingsPages::comboOptions()
{
    QFETCH(QVariant, options);
    QFETCH(bool, table);
    QFETCH(QVariant, value);
    QFETCH(QVariant, defaultValue);
    QFETCH(QStringList, items);
    QFETCH(QVariantList, data);
    QFETCH(int, current);
    QFETCH(QString, defaultText);
    QFETCH(int, assertCount);

    std::unique_ptr<ComboBox> box(table ? new TableComboBox : new ComboBox);
    // The old item makes sure that the box is emptied first, also in the rows that add nothing. It
    // is added before the spy starts, since the first item of an empty box changes the current
    // index.
    box->addItem(QStringLiteral("stale"));
    QSignalSpy changed(box.get(), &QComboBox::currentIndexChanged);
    const QString text = CustomizeSettings::setComboBoxOptions(box.get(), options, value, defaultValue);
    QCOMPARE(text, defaultText);
    // QCOMPARE treats a null and an empty string as equal, so this second check is needed to tell
    // "no default found" from an empty default text.
    QCOMPARE(text.isNull(), defaultText.isNull());
    QCOMPARE(box->count(), items.size());
    for (int i = 0; i < items.size(); ++i) {
        QCOMPARE(box->itemText(i), items[i]);
        QCOMPARE(box->itemData(i), data[i]);
    }
    QCOMPARE(box->currentIndex(), current);
    // Refilling moves the index, for example from 0 to 1, but must do so silently. A signal here
    // could be taken for a choice by the user and written to the setting.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(asserts.size(), assertCount);
}

// Listing

void TestSettingsPages::settingsListing_data()
{
    // The expected text is the entry of one setting as JSON. Labels, descriptions and option texts
    // are listed translated, so "Snap" turns up as "Einrasten", and a setting without a label
    // lists an empty displayName.
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QVariantMap>("metadata");
    QTest::addColumn<QString>("expected");

    const QVariant label = QVariant::fromValue(setting("Snap"));
    const auto tableShape = QVariant::fromValue(CustomizeSettings::TableOptions{
        {"x", {QVariant::fromValue(setting("Ex")), QStringLiteral("1")}}, {"y", {QStringLiteral("Why"), QStringLiteral("2")}}});
    const auto keyText = QVariant::fromValue(CustomizeSettings::KeyTextOptions{
        {"a", QVariant::fromValue(setting("Alpha"))}, {"b", QStringLiteral("Beta")}});
    const QVariantList plain{QVariant::fromValue(setting("First")), QVariant::fromValue(setting("Second")),
                             QStringLiteral("Third")};

    QTest::newRow("check box on in any language")
        << "check" << QVariant(true)
        << QVariantMap{{"label", label}, {"description", QVariant::fromValue(setting("Snaps to the grid"))}}
        << R"({"default": "On", "description": "Rastet ein", "displayName": "Einrasten"})";
    QTest::newRow("check box off") << "check" << QVariant(false) << QVariantMap{{"label", label}}
                                   << R"({"default": "Off", "description": "", "displayName": "Einrasten"})";
    QTest::newRow("empty text") << "line" << QVariant(QString()) << QVariantMap()
                                << R"({"default": "Empty", "description": "", "displayName": ""})";
    QTest::newRow("hidden default") << "line" << QVariant(QStringLiteral("secret"))
                                    << QVariantMap{{"hideDefault", true}, {"label", label}}
                                    << R"({"default": "", "description": "", "displayName": "Einrasten"})";
    // The default "x" picks the first table row. Its cells are translated one by one and joined
    // with a dash: "Ex" becomes "Iks" and "1" stays, which gives "Iks - 1".
    QTest::newRow("table row cells joined")
        << "combo" << QVariant(QStringLiteral("x")) << QVariantMap{{"options", tableShape}}
        << R"({"default": "Iks - 1", "description": "", "displayName": ""})";
    QTest::newRow("key and text") << "combo" << QVariant(QStringLiteral("a")) << QVariantMap{{"options", keyText}}
                                  << R"({"default": "Alfa", "description": "", "displayName": ""})";
    // If the default matches no option, the raw value is listed, so the entry still tells what the
    // setting starts with. The index 7 in a list of three is handled the same way.
    QTest::newRow("key matching no option") << "combo" << QVariant(QStringLiteral("q"))
                                            << QVariantMap{{"options", keyText}}
                                            << R"({"default": "q", "description": "", "displayName": ""})";
    QTest::newRow("plain list index") << "combo" << QVariant(1) << QVariantMap{{"options", plain}}
                                      << R"({"default": "Zweite", "description": "", "displayName": ""})";
    QTest::newRow("plain list index out of range") << "combo" << QVariant(7) << QVariantMap{{"options", plain}}
                                                   << R"({"default": "7", "description": "", "displayName": ""})";
    // The suffix member is listed whenever the metadata has a suffix, even an empty one, and is
    // left out otherwise. The suffix is not added to the default, which stays "3".
    QTest::newRow("empty suffix present") << "spin" << QVariant(3) << QVariantMap{{"suffix", QString()}}
                                          << R"({"default": "3", "description": "", "displayName": "", "suffix": ""})";
    QTest::newRow("suffix translated")
        << "spin" << QVariant(3) << QVariantMap{{"suffix", QVariant::fromValue(setting(" px"))}, {"max", 10}}
        << R"({"default": "3", "description": "", "displayName": "", "suffix": " Pkt"})";
    QTest::newRow("default as the editor shows it")
        << "percent" << QVariant(0.5) << QVariantMap()
        << R"({"default": "50", "description": "", "displayName": ""})";
}

void TestSettingsPages::settingsListing()
{
    QFETCH(QString, editor);
    QFETCH(QVariant, defaultValue);
    QFETCH(QVariantMap, metadata);
    QFETCH(QString, expected);

    TableTranslator translator(QStringLiteral("Setting"), {{"Snap", "Einrasten"},
                                                          {"Snaps to the grid", "Rastet ein"},
                                                          {"Ex", "Iks"},
                                                          {"Alpha", "Alfa"},
                                                          {"Second", "Zweite"},
                                                          {" px", " Pkt"},
                                                          {"On", "Ein"}});
    QCoreApplication::installTranslator(&translator);
    Setting value(QStringLiteral("Value"), defaultValue, 2, 0, QStringLiteral("Listing"), metadata);
    CustomizeSettings page;
    if (editor == QLatin1String("check"))
        page.addCheckBox(&value);
    else if (editor == QLatin1String("line"))
        page.addLineEdit(&value);
    else if (editor == QLatin1String("combo"))
        page.addComboBox(&value);
    else if (editor == QLatin1String("spin"))
        page.addSpinBox(&value);
    else {
        CustomizeSettings::SettingsOptions options;
        // The default is listed in the unit of the editor: 0.5 passes through toEditor and becomes
        // 50. Only this direction is set, since nothing is edited here.
        options.transformer.toEditor = [](const QVariant& v) { return qRound(v.toDouble() * 100); };
        page.addSpinBox(&value, options);
    }
    // The listing is taken while the translator is installed, because the texts are translated as
    // it is made. After that it is a plain string, and the translator can go.
    const QString listing = page.settingsToJson();
    QCoreApplication::removeTranslator(&translator);

    const QJsonObject entry = QJsonDocument::fromJson(expected.toUtf8()).object();
    // Comparing parsed objects ignores the order of members and the white space, so the two checks
    // below look at the text itself. "default" comes first there because it sorts before
    // "description" and "displayName".
    QCOMPARE(QJsonDocument::fromJson(listing.toUtf8()).object(), (QJsonObject{{"Value", entry}}));
    // Members sorted, four spaces a level, a space after each colon, a final line break.
    QVERIFY2(listing.startsWith(QStringLiteral("{\n    \"Value\": {\n        \"default\": ")), qPrintable(listing));
    QVERIFY(listing.endsWith(QStringLiteral("    }\n}\n")));
}

void TestSettingsPages::settingsListingNesting()
{
    Setting parent(QStringLiteral("Parent"), true, 2, 0, QStringLiteral("Listing"));
    Setting b(QStringLiteral("b"), true, 2, 0, QStringLiteral("Listing"));
    Setting a(QStringLiteral("a"), true, 2, 0, QStringLiteral("Listing"));
    Setting elsewhere(QStringLiteral("Elsewhere"), true, 2, 0, QStringLiteral("Other"));
    Setting orphan(QStringLiteral("Orphan"), true, 2, 0, QStringLiteral("Listing"));
    Setting first(QStringLiteral("Twin"), QStringLiteral("from A"), 2, 0, QStringLiteral("A"));
    Setting last(QStringLiteral("Twin"), QStringLiteral("from B"), 2, 0, QStringLiteral("B"));

    CustomizeSettings page;
    page.addCheckBox(&parent);
    CustomizeSettings::SettingsOptions child;
    // Both children name the same parent and are added as b, then a. The parent's entry lists them
    // sorted as a, b, and each of them also has a full entry at the top level.
    child.parent = &parent;
    page.addCheckBox(&b, child);
    page.addCheckBox(&a, child);
    // A parent that is not on the page has nothing to list.
    child.parent = &elsewhere;
    page.addCheckBox(&orphan, child);
    // Both settings have the key "Twin", but an object can hold only one member of that name. The
    // one made with "B" is added first and its default is still the one expected, so the row added
    // last does not simply win.
    page.addLineEdit(&last);
    page.addLineEdit(&first);

    const QJsonObject listing = QJsonDocument::fromJson(page.settingsToJson().toUtf8()).object();
    const QJsonObject expected = QJsonDocument::fromJson(R"({
        "Parent": {"children": ["a", "b"], "default": "On", "description": "", "displayName": ""},
        "a": {"default": "On", "description": "", "displayName": ""},
        "b": {"default": "On", "description": "", "displayName": ""},
        "Orphan": {"default": "On", "description": "", "displayName": ""},
        "Twin": {"default": "from B", "description": "", "displayName": ""}
    })").object();
    QCOMPARE(listing, expected);

    // Rows that edit no setting list nothing.
    CustomizeSettings generic;
    generic.addSpacing(10);
    generic.addLabel(setting("Only text"));
    generic.addCheckBox(setting("Loose"), TrString(), true);
    QCOMPARE(QJsonDocument::fromJson(generic.settingsToJson().toUtf8()).object(), QJsonObject());
    // An empty object may be printed with a line break between the braces, so line breaks are
    // removed before the text is compared.
    QCOMPARE(generic.settingsToJson().trimmed().remove(QLatin1Char('\n')), QStringLiteral("{}"));
}

// Creates the application object and runs the slots of the test class. The moc file is included
// below because the Q_OBJECT class is declared in this source file and its generated code has to
// see that declaration.
QTEST_MAIN(TestSettingsPages)
#include "tst_settingspages.moc"
