/*
 * Checks the application's colour presets from the settings file through to what appears on
 * screen. Most tests go through start(), which writes values as an earlier run would have left
 * them, then builds a ColorCustomizer and registers the framework's and the application's colours
 * on it. From there they look at the page's colours, the stored text, the update of old presets,
 * the generated style sheet, or real widgets styled with it. The settings fixture, the page and
 * the application-wide style sheet are shared state, renewed around each test function and data
 * row. The MainFrame test is the exception: it uses the appearance page that the frame brings
 * along.
 */
#include "../scene/helper_SettingsFixture.h"

#include "actions/ActionCondition.h"
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "editors/TextEdit.h"
#include "editors/TextEditInput.h"
#include "history/CommandHandler.h"
#include "resources/ApplicationResources.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"
#include "settingsui/ColorCustomizer.h"
#include "settingsui/FrameworkTheme.h"
#include "settingsui/MainFrame.h"
#include "shell/ApplicationTheme.h"
#include "tools/CommentDialog.h"
#include "tools/LogDialog.h"
#include "tools/GroupToolbar.h"
#include "tools/MultiNoteToolbar.h"
#include "tools/PlaybackToolbar.h"
#include "tools/SlideshowControls.h"
#include "view/GraphicsView.h"
#include "widgets/RichTextLabel.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFile>
#include <QLayout>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>

namespace {

// presetColours() walks this list, so a preset missing here would escape the check that untouched
// colours stay as they were.
const QStringList themePresetNames = {QStringLiteral("Active"), QStringLiteral("Dark"),    QStringLiteral("Light"),
                                      QStringLiteral("Glass"),  QStringLiteral("Custom1"), QStringLiteral("Custom2"),
                                      QStringLiteral("Custom3"), QStringLiteral("Custom4")};

// The colour text the settings file holds: alpha first.
QString argb(const QColor& color)
{
    // QColor(10, 20, 30, 40) gives "#280a141e": alpha 40 is 0x28 and comes before red, green and
    // blue.
    return color.name(QColor::HexArgb);
}

// Every colour of every preset, keyed "<preset>/<role>".
QMap<QString, QColor> presetColours(const ColorCustomizer& page)
{
    // The result is a snapshot: colours are copied out, so one map can be taken before an update
    // and compared with another taken after it. A typical key is "Custom1/Text hover".
    QMap<QString, QColor> colours;
    for (const QString& preset : themePresetNames) {
        for (const ColorRole& role : std::as_const(page.presetByName(preset)->colors))
            colours.insert(preset + QLatin1Char('/') + role.name.sourceText, role.color);
    }
    return colours;
}

// What Qt says about a rule it cannot parse or a property that the styled class lacks.
QRegularExpression styleSheetWarning()
{
    // Meant for QTest::failOnWarning(), which turns a matching warning into a test failure.
    // Without it a misspelt qproperty would merely print a line and leave the widget at its old
    // colour.
    return QRegularExpression(QStringLiteral("stylesheet|does not have a property"),
                              QRegularExpression::CaseInsensitiveOption);
}

// A colour as the style sheet writes it, read back by Qt: alpha below 2 becomes 2.
QColor asRendered(QColor color)
{
    // A fully transparent QColor(0, 0, 0, 0), as Glass uses for its background, is therefore
    // expected back as (0, 0, 0, 2). Colours with alpha 2 or more pass unchanged.
    if (color.alpha() < 2)
        color.setAlpha(2);
    return color;
}

} // namespace

class TestApplicationTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void defaultsPerPreset_data();
    void defaultsPerPreset();
    void storedForm();
    void colourRows();
    void updatePresetColors_data();
    void updatePresetColors();
    void styleSheetFillsEveryPlaceholder();
    void widgetsTakeTheRoleColours_data();
    void widgetsTakeTheRoleColours();
    void mainFrameAppliesTheApplicationSheet();
    void commentEditorScrollShowsItsBackground_data();
    void commentEditorScrollShowsItsBackground();

private:
    // The settings file as an earlier run left it, then the theme of a new start.
    void start(const QVariantMap& stored = {});
    // Ends the current run and begins another on the same settings, so that what the new page
    // shows comes from stored values and not from the old page's memory.
    void restart();

    // Declared before the page so that it is destroyed after it; cleanup() and restart() keep the
    // same order by hand.
    SettingsFixture fixture;
    // Null until start() runs, and again after cleanup(). A test that skips start() must not use
    // it.
    std::unique_ptr<ColorCustomizer> page;
};

// Runs once before the first test. Test mode sends QStandardPaths to separate test locations,
// which keeps the run away from the user's own files.
void TestApplicationTheme::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    registerApplicationResources();
}

// Qt Test calls this before each test function and each data row. If the fixture cannot be set up,
// the failed check makes Qt skip that test's body.
void TestApplicationTheme::init()
{
    QVERIFY(fixture.setUp(QStringLiteral("theme.ini")));
}

// The style sheet belongs to the application object, which outlives a single test, so it is
// emptied here or the next test would start with this one's colours. The page goes before the
// fixture whose settings it was built on.
void TestApplicationTheme::cleanup()
{
    qApp->setStyleSheet(QString());
    page.reset();
    fixture.tearDown();
}

// Order matters here. The values are stored first, then the handler starts, and the page is
// created last, so the colours registered on it meet the stored values as they would at a real
// start. Keys are full settings paths such as "Appearance/Dark/Colors/Text". With no argument
// nothing is written, which restart() relies on to leave the file as it is.
void TestApplicationTheme::start(const QVariantMap& stored)
{
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        fixture.store(it.key(), it.value());
    fixture.startHandler();
    page = std::make_unique<ColorCustomizer>(false);
    registerFrameworkTheme(*page);
    ApplicationTheme::setupColors(*page);
}

void TestApplicationTheme::restart()
{
    // The page goes first, while its settings still exist. sync() then writes pending changes out
    // before the settings object is dropped, and start() builds a new handler and page over the
    // result.
    page.reset();
    fixture.settings->sync();
    fixture.settings.reset();
    start();
}

// An empty second column means that the user stored nothing, so the preset's default must show.
// Light has its own default; the other presets listed share the dark one.
void TestApplicationTheme::defaultsPerPreset_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("storedItemBackground");
    QTest::addColumn<QColor>("itemBackground");

    const QColor dark(17, 17, 17, 217);
    const QColor light(183, 183, 183, 217);
    QTest::newRow("Light") << "Light" << QString() << light;
    QTest::newRow("Dark") << "Dark" << QString() << dark;
    QTest::newRow("Glass") << "Glass" << QString() << dark;
    QTest::newRow("Active") << "Active" << QString() << dark;
    QTest::newRow("Custom4") << "Custom4" << QString() << dark;
    // What the user chose wins over the preset's own default.
    QTest::newRow("Light changed by the user") << "Light" << "#80102030" << QColor(16, 32, 48, 128);
    // "#ff0a0b0c" reads as alpha 255, then 10, 11 and 12, hence the opaque three-argument colour.
    // In the row above, 0x80 gives alpha 128.
    QTest::newRow("Dark changed by the user") << "Dark" << "#ff0a0b0c" << QColor(10, 11, 12);
}

void TestApplicationTheme::defaultsPerPreset()
{
    QFETCH(QString, preset);
    QFETCH(QString, storedItemBackground);
    QFETCH(QColor, itemBackground);

    const QString key = QStringLiteral("Appearance/%1/Colors/Item background").arg(preset);
    QVariantMap stored;
    // The key is left out altogether for an empty column, since a stored empty string would still
    // be a stored value. A missing key reads back as an invalid QVariant whose text is empty, so
    // the same column also serves as the expected file content further down.
    if (!storedItemBackground.isEmpty())
        stored.insert(key, storedItemBackground);
    start(stored);

    QCOMPARE(page->colorRole(QStringLiteral("Item background"), preset)->color, itemBackground);
    QCOMPARE(page->colorRole(QStringLiteral("Grid"), preset)->color, QColor(135, 135, 135));
    // A preset's own defaults are no stored values: the file keeps only what the user chose.
    QCOMPARE(fixture.stored(key).toString(), storedItemBackground);
    // isValid() tells a missing key from one stored with an empty value, which toString() could
    // not.
    QVERIFY(!fixture.stored(QStringLiteral("Appearance/%1/Colors/Grid").arg(preset)).isValid());
}

// Covers both directions of storage: setPresetColor() must put the text into the settings, and a
// new start must turn that text back into the same colour, alpha included.
void TestApplicationTheme::storedForm()
{
    start();
    const QColor chosen(10, 20, 30, 40);
    page->setPresetColor(QStringLiteral("Item background"), chosen, QStringLiteral("Custom2"));
    page->setPresetColor(QStringLiteral("Grid"), QColor(1, 2, 3), QStringLiteral("Active"));
    QCOMPARE(fixture.stored(QStringLiteral("Appearance/Custom2/Colors/Item background")).toString(),
             QStringLiteral("#280a141e"));
    // An opaque colour keeps its "ff" in front, so the stored text has eight digits whether or not
    // the colour is see-through.
    QCOMPARE(fixture.stored(QStringLiteral("Appearance/Active/Colors/Grid")).toString(), QStringLiteral("#ff010203"));

    restart();
    QCOMPARE(page->colorRole(QStringLiteral("Item background"), QStringLiteral("Custom2"))->color, chosen);
    QCOMPARE(page->colorRole(QStringLiteral("Grid"), QStringLiteral("Active"))->color, QColor(1, 2, 3));
    // Custom3 was not touched and must still show the default, which proves that the change to
    // Custom2 stayed within that preset.
    QCOMPARE(page->colorRole(QStringLiteral("Item background"), QStringLiteral("Custom3"))->color,
             QColor(17, 17, 17, 217));
}

void TestApplicationTheme::colourRows()
{
    start();
    // Renamed rows show the canvas names; the roles, and so the stored keys, keep theirs.
    auto* canvas = qobject_cast<RichTextLabel*>(page->colorLabel(6));
    // The numbers passed to colorLabel() identify the colour, not its place on the page: 5 and 6
    // sit in the opposite order in the layout checked below.
    auto* canvasBackground = qobject_cast<RichTextLabel*>(page->colorLabel(5));
    QVERIFY(canvas && canvasBackground);
    QCOMPARE(canvas->rawText(), QStringLiteral("Canvas"));
    QCOMPARE(canvasBackground->rawText(), QStringLiteral("Canvas background"));
    // Looking up by the role's own name must keep working after the renaming, and the displayed
    // name must find nothing. If the role itself were renamed, colours stored under the old key
    // would no longer be found.
    QVERIFY(page->colorRole(QStringLiteral("Secondary background"), QStringLiteral("Active")));
    QVERIFY(page->colorRole(QStringLiteral("Background"), QStringLiteral("Active")));
    QVERIFY(!page->colorRole(QStringLiteral("Canvas"), QStringLiteral("Active")));

    // "Grid" is the third colour row, right after the two canvas colours; "Item background" is last.
    QLayout* rows = page->colorLabel(51)->parentWidget()->parentWidget()->layout();
    // A label sits in a row widget, and the row widget sits in the container whose layout is
    // searched, so it is the label's parent that indexOf() looks for. It returns -1 for a widget
    // the layout does not hold, which fails these checks too.
    QCOMPARE(rows->indexOf(page->colorLabel(6)->parentWidget()), 1);
    QCOMPARE(rows->indexOf(page->colorLabel(5)->parentWidget()), 2);
    QCOMPARE(rows->indexOf(page->colorLabel(51)->parentWidget()), 3);
    // Compared with the count rather than a fixed number, so rows added in between do not break
    // the test.
    QCOMPARE(rows->indexOf(page->colorLabel(50)->parentWidget()), rows->count() - 1);
}

// Together the rows pin down how an old preset is recognised. The old built-in theme that shares
// the most exact colours with it counts as its base; roles still at that theme's old colours take
// the built-in preset's present ones, and roles the user changed stay. A tie decides nothing.
void TestApplicationTheme::updatePresetColors_data()
{
    QTest::addColumn<QVariantMap>("stored");
    // The colours that must change, keyed "<preset>/<role>", with their new value; every other
    // colour of every preset must stay as it was.
    QTest::addColumn<QVariantMap>("changed");

    const auto key = [](const QString& preset, const QString& role) {
        return QStringLiteral("Appearance/%1/Colors/%2").arg(preset, role);
    };
    // A preset converted from old settings, with the given roles and the rest of the old roles
    // at colours no old theme had.
    const auto oldPreset = [&key](const QString& preset, const QList<QPair<QString, QColor>>& roles) {
        // The filler gives every old role a different colour: Background (1, 2, 3), Secondary
        // background (2, 3, 4) and so on to Selection (8, 9, 10). None should count as a match.
        const QStringList oldRoles = {QStringLiteral("Background"),      QStringLiteral("Secondary background"),
                                      QStringLiteral("Border"),          QStringLiteral("Text"),
                                      QStringLiteral("Text hover"),      QStringLiteral("Menu background"),
                                      QStringLiteral("Menu border"),     QStringLiteral("Selection")};
        QVariantMap stored;
        int custom = 1;
        for (const QString& role : oldRoles) {
            stored.insert(key(preset, role), argb(QColor(custom, custom + 1, custom + 2)));
            ++custom;
        }
        // Runs after the filler because insert() replaces an existing key: a role named by the row
        // overrides its filler colour, while one outside the old list, such as "Success", is
        // simply added.
        for (const auto& [role, colour] : roles)
            stored.insert(key(preset, role), argb(colour));
        return stored;
    };
    // Where both maps hold a key, the value from b wins. The first map is taken by value, so the
    // shared oldDark and oldLight maps stay usable for other rows.
    const auto merged = [](QVariantMap a, const QVariantMap& b) {
        a.insert(b);
        return a;
    };

    // With nothing stored there is no old preset to convert, so the update must leave every colour
    // alone.
    QTest::newRow("fresh settings file") << QVariantMap() << QVariantMap();

    // Two roles at the old dark colours against none of the others: only those two follow.
    const QVariantMap oldDark = oldPreset(QStringLiteral("Custom1"), {{QStringLiteral("Background"), QColor(32, 32, 32)},
                                                                       {QStringLiteral("Text"), QColor(122, 122, 122)}});
    // Background goes from 32 to 24 and Text from 122 to 224, while the six filler roles stay.
    // "Disabled" at (1, 1, 1) is not listed as changed, so it must stay as well: a preset based on
    // Dark keeps what it holds there, unlike the ones based on Light and Glass below.
    QTest::newRow("Custom1 based on Dark")
        << merged(oldDark, {{key(QStringLiteral("Custom1"), QStringLiteral("Disabled")), argb(QColor(1, 1, 1))}})
        << QVariantMap{{QStringLiteral("Custom1/Background"), QColor(24, 24, 24)},
                       {QStringLiteral("Custom1/Text"), QColor(224, 224, 224)}};

    // The user's own version of the built-in preset is what the colours follow.
    QTest::newRow("Custom1 based on Dark follows the user's Dark")
        << merged(oldDark, {{key(QStringLiteral("Dark"), QStringLiteral("Text")), argb(QColor(200, 100, 50))}})
        << QVariantMap{{QStringLiteral("Custom1/Background"), QColor(24, 24, 24)},
                       {QStringLiteral("Custom1/Text"), QColor(200, 100, 50)}};

    // Equality is exact, alpha included: a nearly opaque dark background is the user's own.
    QTest::newRow("alpha counts")
        << oldPreset(QStringLiteral("Custom4"), {{QStringLiteral("Background"), QColor(32, 32, 32, 254)},
                                                  {QStringLiteral("Text"), QColor(122, 122, 122)},
                                                  {QStringLiteral("Border"), QColor(13, 13, 13)}})
        << QVariantMap{{QStringLiteral("Custom4/Text"), QColor(224, 224, 224)},
                       {QStringLiteral("Custom4/Border"), QColor(17, 17, 17)}};

    // Six roles hold old theme colours, but they are split evenly between two themes. No base can
    // be chosen, so the expected map is empty and even the matching roles keep their colours.
    QTest::newRow("tie between Light and Glass")
        << oldPreset(QStringLiteral("Custom2"), {{QStringLiteral("Background"), QColor(224, 224, 224)},
                                                  {QStringLiteral("Secondary background"), QColor(234, 234, 234)},
                                                  {QStringLiteral("Border"), QColor(200, 200, 200)},
                                                  {QStringLiteral("Text"), QColor(30, 30, 30)},
                                                  {QStringLiteral("Text hover"), QColor(70, 70, 70)},
                                                  {QStringLiteral("Menu border"), QColor(0, 0, 0, 50)}})
        << QVariantMap();

    // "Menu background" matches Light and Glass alike; Light still has more. The roles added
    // later take the current Light colours too, whatever the converted preset held.
    const QVariantMap oldLight =
        oldPreset(QStringLiteral("Active"), {{QStringLiteral("Background"), QColor(224, 224, 224)},
                                              {QStringLiteral("Text"), QColor(111, 111, 111)},
                                              {QStringLiteral("Selection"), QColor(255, 0, 0)},
                                              {QStringLiteral("Menu background"), QColor(224, 224, 224)},
                                              {QStringLiteral("Item background"), QColor(1, 2, 3)},
                                              {QStringLiteral("Success"), QColor(4, 5, 6)}});
    // Four old roles match Light and take its present colours, such as Background from 224 to 215.
    // Border keeps its filler (3, 4, 5) and so is not listed. "Success" is replaced although the
    // preset held (4, 5, 6), and "Disabled" changes although nothing was stored for it. Danger
    // becomes (250, 0, 0) because the user's own Light has that colour.
    QTest::newRow("Active based on Light")
        << merged(oldLight, {{key(QStringLiteral("Light"), QStringLiteral("Danger")), argb(QColor(250, 0, 0))}})
        << QVariantMap{{QStringLiteral("Active/Background"), QColor(215, 215, 215)},
                       {QStringLiteral("Active/Text"), QColor(0, 0, 0)},
                       {QStringLiteral("Active/Selection"), QColor(46, 132, 170)},
                       {QStringLiteral("Active/Menu background"), QColor(248, 248, 248)},
                       {QStringLiteral("Active/Disabled"), QColor(112, 112, 112)},
                       {QStringLiteral("Active/Secondary"), QColor(195, 195, 195)},
                       {QStringLiteral("Active/Success"), QColor(51, 186, 146)},
                       {QStringLiteral("Active/Danger"), QColor(250, 0, 0)},
                       {QStringLiteral("Active/Input background"), QColor(224, 224, 224)},
                       {QStringLiteral("Active/Item background"), QColor(183, 183, 183, 217)}};

    // A damaged value matches no theme and stays as it is; the others still count.
    QVariantMap damaged = oldPreset(QStringLiteral("Custom1"), {{QStringLiteral("Text"), QColor(122, 122, 122)},
                                                                 {QStringLiteral("Border"), QColor(13, 13, 13)}});
    // Two kinds of damage: text that names no colour, and a number where text belongs. Text and
    // Border still match Dark, which is enough to choose it as the base.
    damaged.insert(key(QStringLiteral("Custom1"), QStringLiteral("Background")), QStringLiteral("not a colour"));
    damaged.insert(key(QStringLiteral("Custom1"), QStringLiteral("Selection")), 12);
    QTest::newRow("damaged values")
        << damaged
        << QVariantMap{{QStringLiteral("Custom1/Text"), QColor(224, 224, 224)},
                       {QStringLiteral("Custom1/Border"), QColor(17, 17, 17)}};

    // Each preset on its own: one based on Glass beside one based on Dark.
    QTest::newRow("Custom3 based on Glass beside Custom1 based on Dark")
        << merged(merged(oldDark, oldPreset(QStringLiteral("Custom3"),
                                            {{QStringLiteral("Background"), QColor(0, 0, 0, 0)},
                                             {QStringLiteral("Secondary background"), QColor(0, 0, 0, 0)},
                                             {QStringLiteral("Text hover"), QColor(70, 70, 70)},
                                             {QStringLiteral("Disabled"), QColor(7, 7, 7)}})),
                  {{key(QStringLiteral("Glass"), QStringLiteral("Text hover")), argb(QColor(9, 9, 9))}})
        << QVariantMap{{QStringLiteral("Custom1/Background"), QColor(24, 24, 24)},
                       {QStringLiteral("Custom1/Text"), QColor(224, 224, 224)},
                       {QStringLiteral("Custom3/Background"), QColor(0, 0, 0, 0)},
                       {QStringLiteral("Custom3/Secondary background"), QColor(0, 0, 0, 0)},
                       {QStringLiteral("Custom3/Text hover"), QColor(9, 9, 9)},
                       {QStringLiteral("Custom3/Disabled"), QColor(95, 95, 95)}};
}

void TestApplicationTheme::updatePresetColors()
{
    QFETCH(QVariantMap, stored);
    QFETCH(QVariantMap, changed);
    start(stored);

    // The expectation starts from what the page shows before the update, not from the table, so a
    // change to a role that no row mentions is caught as well.
    QMap<QString, QColor> expected = presetColours(*page);
    for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
        // insert() would quietly add a misspelt key as a new entry; this stops with the faulty
        // name instead.
        QVERIFY2(expected.contains(it.key()), qPrintable(it.key()));
        expected.insert(it.key(), it.value().value<QColor>());
    }

    ApplicationTheme::updatePresetColors(*page);

    // A key missing from this map yields an invalid colour in the loop below, so a role that
    // disappeared fails the comparison too.
    const QMap<QString, QColor> after = presetColours(*page);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(after.value(it.key()) == it.value(),
                 qPrintable(QStringLiteral("%1: %2, expected %3").arg(it.key(), argb(after.value(it.key())), argb(it.value()))));
    // What changed is stored alpha first, unless it is the preset's default, which is not stored.
    for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
        // "Custom1/Text hover" splits into "Custom1" and "Text hover". The second call has no end
        // index and so takes all that follows the first slash.
        const QString preset = it.key().section(QLatin1Char('/'), 0, 0);
        const QString role = it.key().section(QLatin1Char('/'), 1);
        const QVariant value = fixture.stored(QStringLiteral("Appearance/%1/Colors/%2").arg(preset, role));
        QVERIFY2(!value.isValid() || value.toString() == argb(it.value().value<QColor>()), qPrintable(it.key()));
    }
    // The next start finds the presets as the update left them.
    restart();
    // Compares whole maps, so a colour that was updated in memory but stored wrongly, or not
    // stored although it differs from the default, shows up here.
    QCOMPARE(presetColours(*page), after);
    // Presets left at their defaults are never written.
    if (stored.isEmpty())
        QVERIFY(!fixture.stored(QStringLiteral("Appearance/Active/Colors/Text")).isValid());
}

void TestApplicationTheme::styleSheetFillsEveryPlaceholder()
{
    start();
    // Created after start(), so signals sent while the page was being set up are not counted.
    QSignalSpy updates(page.get(), &ColorCustomizer::styleUpdated);
    page->flushStyle();
    // Must come before first(), which needs a non-empty list; a failed comparison leaves the test
    // function.
    QCOMPARE(updates.size(), 1);
    const QString sheet = updates.first().first().toString();
    QCOMPARE(sheet, page->activeStyleSheet());

    // Every placeholder of the template stands for a registered role (an unknown one would paint
    // black) or the corner radius.
    QFile file(QStringLiteral(":/style.qss"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString source = QString::fromUtf8(file.readAll());
    const QList<int> roles = page->activePreset()->colors.keys();
    QSet<int> used;
    // The digits are matched greedily, so "%51" is read as 51 and not as 5 followed by a 1.
    QRegularExpressionMatchIterator placeholders = QRegularExpression(QStringLiteral("%(\\d+)")).globalMatch(source);
    while (placeholders.hasNext()) {
        const int number = placeholders.next().captured(1).toInt();
        QVERIFY2(number == 99 || roles.contains(number), qPrintable(QString::number(number)));
        used.insert(number);
    }
    // 50 is the item background and 51 the grid. A template that used neither would pass the loop
    // above, yet those colours would reach no widget.
    QVERIFY(used.contains(50) && used.contains(51));

    // Looks for a percent sign followed by a digit, so an ordinary length such as "50%;" does not
    // trip it.
    QVERIFY2(!sheet.contains(QRegularExpression(QStringLiteral("%\\d"))), qPrintable(sheet));
    // A see-through colour is written as rgba() with alpha from 0 to 255, an opaque one as hex:
    // 135 is 0x87, hence "#878787" on the next check.
    QVERIFY(sheet.contains(QLatin1String("qproperty-itemBackgroundColor: rgba(17,17,17,217);")));
    QVERIFY(sheet.contains(QLatin1String("qproperty-gridColor: #878787;")));
    QVERIFY(page->styleSheetForPreset(QStringLiteral("Light"))
                .contains(QLatin1String("qproperty-itemBackgroundColor: rgba(183,183,183,217);")));
}

void TestApplicationTheme::widgetsTakeTheRoleColours_data()
{
    QTest::addColumn<QString>("preset");
    QTest::newRow("Dark") << "Dark";
    QTest::newRow("Light") << "Light";
    // See-through canvas colours still arrive as colours.
    QTest::newRow("Glass") << "Glass";
}

// Follows the colours from the style sheet's qproperty rules into the widgets' own properties and
// on to the scene. Expected values are read from the page for the same preset, so the test holds
// whatever the defaults are.
void TestApplicationTheme::widgetsTakeTheRoleColours()
{
    QFETCH(QString, preset);
    start();
    // Has to be in place before the sheet is set, or warnings printed while Qt parses it would go
    // unnoticed.
    QTest::failOnWarning(styleSheetWarning());
    qApp->setStyleSheet(page->styleSheetForPreset(preset));
    const auto role = [&](const char* name) {
        return asRendered(page->colorRole(QString::fromLatin1(name), preset)->color);
    };

    ActionState* maximized = fixture.actions->createActionState(QStringLiteral("Window Maximized"), false);
    // history and grid are declared before the window. Locals are destroyed in reverse order, so
    // the window goes first, and the objects that were handed these two addresses do not outlive
    // them through it.
    CommandHandler history;
    GridHandler grid;
    QWidget window;
    window.resize(400, 300);
    auto* slideshow = new SlideshowControls(&window);
    auto* scene = new GraphicsScene(nullptr, &history, &grid);
    auto* view = new GraphicsView(scene, &window, &history, nullptr, maximized, slideshow, nullptr, nullptr, nullptr,
                                  nullptr, &grid);
    auto* notes = new MultiNoteToolbar(&window, nullptr, &history);
    auto* groups = new GroupToolbar(&window, &history, nullptr);
    auto* playback = new PlaybackToolbar(&window, nullptr, ActionCondition(), ActionCondition());
    // Qt applies qproperty values when a widget is polished, which normally happens when it is
    // first shown. This window stays hidden, so polishing is forced; otherwise the getters below
    // would return the colours from before styling.
    for (QWidget* widget : {static_cast<QWidget*>(view), static_cast<QWidget*>(notes), static_cast<QWidget*>(groups),
                            static_cast<QWidget*>(playback)})
        widget->ensurePolished();

    QCOMPARE(view->backgroundColor(), role("Background"));
    QCOMPARE(view->canvasColor(), role("Secondary background"));
    QCOMPARE(view->gridColor(), role("Grid"));
    QCOMPARE(view->itemSelectionColor(), role("Selection"));
    QCOMPARE(view->itemBorderColor(), role("Border"));
    QCOMPARE(view->itemBackgroundColor(), role("Item background"));
    QCOMPARE(view->itemPlaceholderColor(), role("Disabled"));
    QCOMPARE(view->itemPlaceholderTextColor(), role("Text"));
    // The scene, whose items paint with them, has them too.
    QCOMPARE(scene->colors().itemBackgroundColor, role("Item background"));
    QCOMPARE(scene->colors().gridColor, role("Grid"));

    QCOMPARE(notes->linkColor(), role("Selection"));
    QCOMPARE(notes->noteTextColor(), role("Text"));
    QCOMPARE(notes->noteBackgroundColor(), role("Item background"));
    QCOMPARE(groups->groupBackgroundColor(), role("Item background"));
    // These two toolbars keep a margin of 5 around their buttons, and the offset of -5 in both
    // directions has the same size. The playback toolbar is shifted vertically only.
    for (Toolbar* toolbar : {static_cast<Toolbar*>(notes), static_cast<Toolbar*>(groups)}) {
        QCOMPARE(toolbar->buttonsMargin(), 5);
        QCOMPARE(toolbar->property("xOffset").toInt(), -5);
        QCOMPARE(toolbar->property("yOffset").toInt(), -5);
    }
    QCOMPARE(playback->property("xOffset").toInt(), 0);
    QCOMPARE(playback->property("yOffset").toInt(), -5);

    // The log viewer colours its lines by type from the same roles.
    LogDialog log(nullptr, nullptr, nullptr);
    log.ensurePolished();
    // Renders one message into a document and reads the text colour of its first fragment. The
    // style sheet must be set before setHtml(), because a document applies its default sheet only
    // to HTML loaded afterwards. rgb() drops alpha, which is why the expected side uses it too.
    const auto lineColour = [&](QtMsgType type) {
        QTextDocument document;
        document.setDefaultStyleSheet(log.style());
        document.setHtml(LogDialog::messageHtml({type, QStringLiteral("line")}));
        return document.begin().begin().fragment().charFormat().foreground().color().rgb();
    };
    QCOMPARE(lineColour(QtWarningMsg), role("Warning").rgb());
    QCOMPARE(lineColour(QtCriticalMsg), role("Danger").rgb());
    QCOMPARE(lineColour(QtDebugMsg), role("Disabled").rgb());
    // pre-wrap keeps the spaces and line breaks inside a message while still wrapping long lines.
    QVERIFY(log.style().contains(QLatin1String("white-space:pre-wrap")));
}

// Covers the wiring that start() leaves out. The test never sets the style sheet itself, so the
// sheet found on qApp must have come through the frame's setupTheme() and the page's flushStyle().
void TestApplicationTheme::mainFrameAppliesTheApplicationSheet()
{
    fixture.startHandler();
    QWidget window;
    auto* layout = new QBoxLayout(QBoxLayout::TopToBottom, &window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new MainFrame(&window);
    layout->addWidget(frame);
    frame->setupUi(&window, TrString(QStringLiteral("Test"), QStringLiteral("Board")));
    frame->setupTheme();
    ColorCustomizer& appearance = *frame->appearancePage();
    // Same order as in start(): the framework's theme first, then the application's colours. The
    // update follows, since it needs the roles to be registered.
    ApplicationTheme::setupColors(appearance);
    ApplicationTheme::updatePresetColors(appearance);
    QTest::failOnWarning(styleSheetWarning());
    appearance.flushStyle();
    QCOMPARE(qApp->styleSheet(), appearance.activeStyleSheet());
    // Showing the window polishes its widgets, so a rule that does not fit its class would print
    // its warning now and fail the test.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(qApp->styleSheet().contains(QLatin1String("GraphicsView")));

    // A colour the user picks reaches the application's rules.
    appearance.setPresetColor(QStringLiteral("Grid"), QColor(1, 2, 3), QStringLiteral("Active"));
    // Brings the style up to date at once, so the check below need not wait for the page to do so
    // by itself.
    appearance.flushStyle();
    QVERIFY(qApp->styleSheet().contains(QLatin1String("qproperty-gridColor: #010203;")));
}

// Equal columns mean that the colour stays the same for the whole test; in the last two rows it
// changes while the dialog is open. Both directions count, since the editor has to switch between
// an opaque and a see-through background.
void TestApplicationTheme::commentEditorScrollShowsItsBackground_data()
{
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("input");
    const QColor opaque(24, 24, 24);
    const QColor seeThrough(200, 40, 40, 90);
    QTest::newRow("opaque") << opaque << opaque;
    QTest::newRow("see-through") << seeThrough << seeThrough;
    // The user changes the colour while the window is open.
    QTest::newRow("opaque, then see-through") << opaque << seeThrough;
    QTest::newRow("see-through, then opaque") << seeThrough << QColor(224, 224, 224);
}

// Compares the editor's pixels after scrolling with those of a full repaint. Scrolling may move
// pixels already painted, which works for an opaque background but would smear what lies beneath a
// see-through one.
void TestApplicationTheme::commentEditorScrollShowsItsBackground()
{
    QFETCH(QColor, first);
    QFETCH(QColor, input);
    start({{QStringLiteral("Appearance/Active/Colors/Input background"), argb(first)}});
    qApp->setStyleSheet(page->activeStyleSheet());
    CommandHandler history;
    GridHandler grid;
    GraphicsScene scene(nullptr, &history, &grid);
    auto* item = new GraphicsGroupItem();
    item->setId(1);
    QString comment;
    // 120 paragraphs are far more than a dialog 400 pixels high can show, so there is something to
    // scroll.
    for (int i = 0; i < 120; ++i)
        comment += QStringLiteral("<p>line %1</p>").arg(i);
    item->setComment(comment);
    scene.addItem(item, false);
    CommentDialog dialog(nullptr, &scene, &history);
    dialog.resize(500, 400);
    dialog.showComment(item);
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (input != first) {
        page->setPresetColor(QStringLiteral("Input background"), input, QStringLiteral("Active"));
        qApp->setStyleSheet(page->activeStyleSheet());
        // Lets the restyling and the repaint it causes finish before the palette and the pixels
        // are read.
        QApplication::processEvents();
    }
    TextEditInput* editorInput = dialog.editor()->input();
    QWidget* viewport = editorInput->viewport();

    // What the style makes of the colour behind the text: the colour itself when it is opaque,
    // nothing that covers when it is not.
    const QBrush base = viewport->palette().brush(QPalette::Base);
    if (input.alpha() == 255)
        QCOMPARE(base.color(), input);
    else
        QVERIFY(!base.isOpaque());

    // A cursor walk that scrolls down, then up.
    QScrollBar* bar = editorInput->verticalScrollBar();
    // Without a scroll range the key presses would move nothing and the pixel comparison would
    // prove nothing.
    QVERIFY(bar->maximum() > 0);
    // 45 steps down and 25 up leave the cursor 20 lines below its start. Events are handled after
    // every key, so each step is painted by itself instead of being merged into one larger update.
    for (int i = 0; i < 70; ++i) {
        QTest::keyClick(editorInput, i < 45 ? Qt::Key_Down : Qt::Key_Up);
        QApplication::processEvents();
    }
    // The view must still be away from the top, so that the picture taken next is one of scrolled
    // content.
    QVERIFY(bar->value() > 0);
    // The screen's copy of the window holds what was shown, scrolled pixels included, where a
    // rendering of the window would paint it afresh.
    const QRect area(editorInput->mapTo(&dialog, QPoint()), editorInput->size());
    const auto shown = [&] { return dialog.screen()->grabWindow(dialog.winId()).toImage().copy(area); };
    const QImage scrolled = shown();
    // repaint() draws at once, where update() would only schedule it, so the second picture shows
    // a freshly painted window to hold against the scrolled one.
    dialog.repaint();
    const QImage whole = shown();
    QCOMPARE(scrolled, whole);

    // Behind the text shows what the style paints around it: what lies below, through a see-through
    // colour.
    const QPoint empty = viewport->mapTo(editorInput, QPoint(viewport->width() - 3, viewport->height() / 2));
    // The first point lies 3 pixels inside the viewport's right edge, beyond the end of the short
    // lines; this one lies 3 pixels inside the editor's left edge, outside the text. Both are at
    // half height.
    const QPoint padding(3, editorInput->height() / 2);
    QCOMPARE(QColor::fromRgba(whole.pixel(empty)), QColor::fromRgba(whole.pixel(padding)));
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestApplicationTheme)
#include "tst_applicationtheme.moc"
