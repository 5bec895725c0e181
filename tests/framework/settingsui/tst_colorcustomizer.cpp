/*
 * Exercises the appearance page from the settings file to the running program: colour roles and
 * presets fill the placeholders of style templates, and the finished sheet leaves the page in a
 * queued signal that the main frame puts on the application. Each test row gets a settings file in
 * a temporary folder, reached by the pages through the global settingsHandler, which therefore has
 * to exist before a page is made. What was stored is read back from the file itself, so a value
 * that merely sits in memory does not count. The later tests cover languages, their catalogues and
 * the settings window.
 */
#include "BrimlowVersion.h"
#include "actions/ActionHandler.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "core/Translator.h"
#include "editors/ColorButton.h"
#include "editors/ColorSelector.h"
#include "editors/ColorUtils.h"
#include "platform/ThumbnailToolBar.h"
#include "platform/ThumbnailToolButton.h"
#include "resources/ApplicationResources.h"
#include "settingsui/ColorCustomizer.h"
#include "settingsui/CustomizeWindow.h"
#include "settingsui/FrameworkTheme.h"
#include "settingsui/MainFrame.h"
#include "tests/framework/core/helper_tabletranslator.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/IconButton.h"
#include "widgets/ModalAnswerHook.h"
#include "widgets/PopupWidget.h"
#include "widgets/RichTextLabel.h"
#include "widgets/TableComboBox.h"
#include "widgets/ToolTipHandler.h"
#include "widgets/Toolbar.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

QString translated(const char* context, const char* text)
{
    // The lookup goes through the translators installed at the moment of the call and gives back
    // the source text when none has it. Calling it again after a change of language therefore
    // shows the new state.
    return QCoreApplication::translate(context, text);
}

// Replaces a file the way editors and build tools save: a new file renamed over the old one.
bool replaceFile(const QString& source, const QString& target)
{
    // The temporary file sits next to the target because a rename cannot cross file systems.
    const QString temporary = target + QStringLiteral(".new");
    // QFile::copy refuses to overwrite, so a file left by an earlier failed attempt has to go
    // first.
    QFile::remove(temporary);
    if (!QFile::copy(source, temporary))
        return false;
    // The C function is used because it replaces an existing target in one step on POSIX systems,
    // while QFile::rename fails when the target exists. The target name then stands for a new
    // file, which is what ends a watch on the old one.
    return ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0;
}

QPushButton* presetButton(ColorCustomizer& page, const QString& name)
{
    // The buttons are made along with the page's contents, which wait until they are needed.
    // Without this call the search below would find nothing on a page that has not been shown.
    page.ensurePage();
    const auto buttons = page.findChildren<QPushButton*>(QStringLiteral("presetButton"));
    for (QPushButton* button : buttons) {
        // The buttons share one object name and are told apart by the presetName property. An
        // unknown name gives null, and the callers here use the result without a check, so they
        // must name a preset that exists.
        if (button->property("presetName").toString() == name)
            return button;
    }
    return nullptr;
}

// Counts the language changes a top-level window receives.
class LanguageWindow : public QWidget
{
public:
    int changes = 0;

protected:
    // The event still goes to the base class after counting, so the window handles it as it would
    // without the counter.
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++changes;
        QWidget::changeEvent(event);
    }
};

} // namespace

// A main window decorated by the main frame, its theme set up.
struct MainWindow
{
    MainWindow()
    {
        auto* layout = new QBoxLayout(QBoxLayout::TopToBottom, &window);
        layout->setContentsMargins(0, 0, 0, 0);
        // The window is the parent and owns the frame, so the plain pointer in this struct must
        // not be deleted.
        frame = new MainFrame(&window);
        layout->addWidget(frame);
        window.resize(500, 400);
        frame->setupUi(&window, TrString(QStringLiteral("Test"), QStringLiteral("Board")));
        // This puts the rendered sheet on the whole application at once, so tests can read
        // qApp->styleSheet() right after construction. Changes made later arrive through the
        // page's queued update instead.
        frame->setupTheme();
    }
    // The application outlives this struct, so its sheet would go on styling the widgets of later
    // tests. The body runs before the members are destroyed, hence the sheet is gone before the
    // window is.
    ~MainWindow() { qApp->setStyleSheet(QString()); }

    QWidget window;
    MainFrame* frame = nullptr;
};

// Qt Test calls init and cleanup around each data row, not just around each function. No stored
// setting passes from one row to the next.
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

    void opacity_data();
    void opacity();
    void presetLookup();
    void lateRoleReachesEveryPreset();
    void applyingAPresetWritesTheActiveSet();
    void saveAndDeleteUserPreset();
    void presetButtonSheetFollowsItsColours_data();
    void presetButtonSheetFollowsItsColours();
    void pageMadeBeforeOrAfterTheTheme_data();
    void pageMadeBeforeOrAfterTheTheme();
    void colourEditing();
    void relabelledRowNamesTheSelector();

    void languageList();
    void customCatalogues();
    void chosenLanguage_data();
    void chosenLanguage();
    void qtDialogsFollowTheLanguage_data();
    void qtDialogsFollowTheLanguage();
    void rewrittenCatalogueIsReloaded();
    void startUpSendsNoLanguageChange_data();
    void startUpSendsNoLanguageChange();
    void catalogues_data();
    void catalogues();

    void mainFrameTogglesTheSettingsWindow_data();
    void mainFrameTogglesTheSettingsWindow();
    void mainFrameAppliesGlass();
    void mainFrameRestylesHiddenWidgets();
    void mainFrameFollowsTheMasterOpacity();

private:
    void addDefaultRoles(ColorCustomizer& page);
    // Flushes the settings and reads the key from the file. An invalid result means that the key
    // is absent, which is how the tests tell a default from a stored value.
    QVariant storedValue(const QString& key);
    // Starts the settings again from a file that holds the value, as if the user had edited it.
    void restartWithStored(const QString& key, const QVariant& value);

    // The handler writes into this folder, so the folder comes first here: members are destroyed
    // in reverse order and it goes last, as in cleanup.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<SettingsHandler> handler;
    std::unique_ptr<ActionHandler> actions;
};

void TestColorCustomizer::initTestCase()
{
    // Test mode moves the standard locations to places of their own, so a run does not touch the
    // user's real settings or data.
    QStandardPaths::setTestModeEnabled(true);
    registerApplicationResources();
}

void TestColorCustomizer::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // The path has to be set before the handler is constructed, and again for each row, because
    // each row has a new folder.
    SettingsHandler::setSettingsFilePath(dir->filePath(QStringLiteral("theme.ini")));
    handler = std::make_unique<SettingsHandler>(QString::fromLatin1(brimlowVersion));
    // The pages are constructed without a handler argument. This global is how they find the
    // settings, so it must be renewed whenever the handler is replaced.
    settingsHandler = handler.get();
    actions = std::make_unique<ActionHandler>(nullptr);
    ActionHandler::setInstance(actions.get());
}

void TestColorCustomizer::cleanup()
{
    // Some answers capture local variables by reference. Clearing the hook here also covers a test
    // that stopped early at a failed check, whose variables no longer exist.
    ModalAnswerHook::set({});
    // The shared instance is cleared before the object it points to is deleted, so nothing can
    // reach a deleted handler through it in between.
    ActionHandler::setInstance(nullptr);
    actions.reset();
    handler.reset();
    settingsHandler = nullptr;
    dir.reset();
}

void TestColorCustomizer::addDefaultRoles(ColorCustomizer& page)
{
    // The render rows depend on these exact numbers and colours: role 1 is #333333, role 11 is
    // #5f5f5f, role 5 is fully transparent and role 16 has alpha 50. Roles 9 and 12 are left out
    // on purpose, since two rows need a number that no role has.
    page.addColor(Tr("Setting", "Primary"), QColor(46, 132, 170), 0, -1);
    page.addColor(Tr("Setting", "Secondary"), QColor(51, 51, 51), 1, -1);
    page.addColor(Tr("Setting", "Text"), QColor(224, 224, 224), 8, -1);
    page.addColor(Tr("Setting", "Disabled"), QColor(95, 95, 95), 11, -1);
    page.addColor(Tr("Setting", "Background"), QColor(0, 0, 0, 0), 5, -1);
    page.addColor(Tr("Setting", "Selection"), QColor(255, 255, 255), 15, -1);
    page.addColor(Tr("Setting", "Shade"), QColor(0, 0, 0, 50), 16, -1);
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
    // Number 99 stands for the corner radius, not for a colour, and gives a bare 8 so that the
    // template adds its own unit.
    QTest::newRow("radius") << "r: %99px" << "r: 8px";
    // The first placeholder takes both nines and gives 8. The second is role 9, which is not
    // registered and so renders black. Reading the first as role 9 followed by a 9 would give a
    // different text.
    QTest::newRow("radius not %9") << "%99%9" << "8#000000";
    // The modifier is consumed together with the space before it, and the word need not end there:
    // the b that follows directly is kept. The colour itself is lightened with a factor of 150.
    QTest::newRow("lighter") << "a%1 lighterb" << "a" + QColor(51, 51, 51).lighter(150).name() + "b";
    QTest::newRow("darker") << "%8 darker" << QColor(224, 224, 224).darker(200).name();
    QTest::newRow("inverted") << "%15 inverted" << "#000000";
    // With two spaces the word is ordinary text. The colour is written unchanged, and both spaces
    // and the word stay.
    QTest::newRow("inverted needs one space") << "%15  inverted" << "#ffffff  inverted";
    QTest::newRow("highlight") << "%1 highlight;" << highlightColor(QColor(51, 51, 51)).name() + ";";
    QTest::newRow("lowlight") << "%1 lowlight;" << lowlightColor(QColor(51, 51, 51)).name() + ";";
    QTest::newRow("modifier of unknown word") << "%1 bold" << "#333333 bold";
    // A fully transparent colour is written with alpha 2 instead of 0. It still looks transparent
    // but remains a colour that is drawn.
    QTest::newRow("transparent raised to alpha 2") << "%5" << "rgba(0,0,0,2)";
    QTest::newRow("percent without number dropped") << "50%;" << "50;";
    // The space after the percent sign ends the attempt to read a number, so the 5 of "5px" is not
    // taken for role 5. Just the sign disappears.
    QTest::newRow("percent then space and digit") << "50% 5px" << "50 5px";
    // A percent sign at the very end has nothing after it to read and is copied as it stands,
    // unlike the one in "50%;" above.
    QTest::newRow("last percent kept") << "100%" << "100%";
    QTest::newRow("single character after") << "%0;" << "#2e84aa;";
    // 99999999999 does not fit a 32-bit int, whose largest value is 2147483647. The number is not
    // used as a role: the sign is dropped and the digits remain as text.
    QTest::newRow("too long a number") << "%99999999999;" << "99999999999;";
    QTest::newRow("negative is no placeholder") << "%-1;" << "-1;";
    QTest::newRow("sign is no placeholder") << "%+1;" << "+1;";
    QTest::newRow("blank then number") << "% 20;" << " 20;";
    // Every digit read is consumed: a leading zero leaves no stray digit behind.
    QTest::newRow("leading zero") << "%05;" << "rgba(0,0,0,2);";
    QTest::newRow("leading zero radius") << "%099px" << "8px";
    // Alpha 50 is far above the smallest value of 2, so it passes unchanged. Just the fully
    // transparent role is raised.
    QTest::newRow("half transparent") << "%16" << "rgba(0,0,0,50)";
    // A placeholder may begin right where the one before it ends. The reader must not skip a
    // character after the first number.
    QTest::newRow("adjacent") << "%0%1" << "#2e84aa#333333";
}

void TestColorCustomizer::render()
{
    QFETCH(QString, style);
    QFETCH(QString, expected);
    ColorCustomizer page(0, nullptr);
    addDefaultRoles(page);
    page.addStyle(style);
    // The sheet is rendered from the template on request, so the result is there at once, without
    // waiting for the queued signal.
    QCOMPARE(page.activeStyleSheet(), expected);
}

void TestColorCustomizer::updatesCollapseToOneSignal()
{
    ColorCustomizer page(0, nullptr);
    addDefaultRoles(page);
    page.addStyle(QStringLiteral("b { color: %1; }"));
    QSignalSpy spy(&page, &ColorCustomizer::styleUpdated);
    // Adding the roles and the style has already queued an update. It is awaited and cleared
    // first, or it would be counted together with the changes below.
    QTRY_COMPARE(spy.size(), 1);
    spy.clear();

    page.setPresetColor(QStringLiteral("Secondary"), QColor(1, 2, 3), QStringLiteral("Active"));
    page.setPresetColor(QStringLiteral("Secondary"), QColor(4, 5, 6), QStringLiteral("Active"));
    page.addStyle(QStringLiteral("c { color: %0; }"));
    // Nothing may be sent while the changes are being made. A sheet per change would restyle the
    // whole program several times for one action.
    QCOMPARE(spy.size(), 0);
    QTRY_COMPARE(spy.size(), 1);
    // The wait above ends as soon as one signal has come. Another round of events gives a second
    // one the chance to arrive and fail the next check.
    QCoreApplication::processEvents();
    QCOMPARE(spy.size(), 1);
    // The single sheet holds the second colour, #040506, and the style added after it. It was
    // therefore rendered when the signal was sent, not when the first change queued it.
    QCOMPARE(spy.first().first().toString(), QStringLiteral("b { color: #040506; }c { color: #2e84aa; }"));
}

void TestColorCustomizer::storedColourIsApplied()
{
    {
        ColorCustomizer page(0, nullptr);
        addDefaultRoles(page);
        page.setPresetColor(QStringLiteral("Primary"), QColor(10, 20, 30, 40), QStringLiteral("Active"));
    }
    handler->sync();
    // The old handler is deleted before the new one opens the same file, so the new page can take
    // the colour from nowhere but the file.
    handler.reset();
    handler = std::make_unique<SettingsHandler>(QString::fromLatin1(brimlowVersion));
    settingsHandler = handler.get();
    ColorCustomizer page(0, nullptr);
    addDefaultRoles(page);
    page.addStyle(QStringLiteral("%0"));
    // The alpha of 40 came through the file as well, so the stored form must include it and not
    // just the three colour values.
    QCOMPARE(page.activeStyleSheet(), QStringLiteral("rgba(10,20,30,40)"));
}

void TestColorCustomizer::styleIdsAreReused()
{
    ColorCustomizer page(0, nullptr);
    QCOMPARE(page.addStyle(QStringLiteral("a")), 0);
    QCOMPARE(page.addStyle(QStringLiteral("b")), 1);
    QCOMPARE(page.addStyle(QStringLiteral("c")), 2);
    page.removeStyle(2);
    page.removeStyle(0);
    QCOMPARE(page.activeStyleSheet(), QStringLiteral("b"));
    // The ids came free in the order 2, 0 and are given out again in that order: d gets 2 and e
    // gets 0. The sheet joins the styles by id, not by time of adding, which gives e, b, d.
    QCOMPARE(page.addStyle(QStringLiteral("d")), 2);
    QCOMPARE(page.addStyle(QStringLiteral("e")), 0);
    QCOMPARE(page.activeStyleSheet(), QStringLiteral("ebd"));
}

void TestColorCustomizer::missingFileIsRefused()
{
    ColorCustomizer page(0, nullptr);
    // A file that cannot be read yields -1, which can never be a style id because ids start at 0,
    // and leaves the sheet as it was.
    QCOMPARE(page.addStyleFile(dir->filePath(QStringLiteral("missing.qss"))), -1);
    QCOMPARE(page.activeStyleSheet(), QString());
}

void TestColorCustomizer::frameworkTemplateFillsEveryRole()
{
    ColorCustomizer page(0, nullptr);
    // These are the fifteen roles the framework template refers to. Each colour has its role
    // number times ten as red, at most 150, so a wrong role in a rule shows in the result.
    const int roles[] = {6, 5, 7, 15, 8, 9, 11, 12, 13, 0, 1, 2, 3, 4, 14};
    for (int role : roles)
        page.addColor(TrString("Setting", QStringLiteral("Role %1").arg(role)), QColor(role * 10, 40, 60), role, -1);
    QCOMPARE(page.addStyleFile(QStringLiteral(":/yf/style.qss")), 0);
    const QString sheet = page.activeStyleSheet();
    QVERIFY(sheet.contains(QLatin1String("PopupWidget { qproperty-borderRadius: 8; }")));
    QVERIFY(sheet.contains(QLatin1String("border-radius: 8px")));
    // Every placeholder was filled; the only "%" left are none at all.
    QVERIFY2(!sheet.contains(QLatin1Char('%')), qPrintable(sheet.mid(sheet.indexOf(QLatin1Char('%')) - 40, 80)));
    // Role 1 has the colour (10, 40, 60), so this rule proves that the modifier is applied within
    // the real template and not just in the short strings of the render rows.
    QVERIFY(sheet.contains(QStringLiteral("ToolbarButton:checked { background-color: %1; }")
                               .arg(highlightColor(QColor(10, 40, 60)).name())));

    // Qt accepts the sheet, and the kit's properties take the values it sets.
    qApp->setStyleSheet(sheet);
    QWidget parent;
    parent.resize(400, 300);
    PopupWidget popup(&parent, nullptr);
    Toolbar toolbar(&parent, nullptr);
    // Values set by qproperty lines reach a widget when it is polished, which normally happens on
    // first show. These widgets are not shown, so they have to be polished by hand before their
    // properties are read.
    popup.ensurePolished();
    toolbar.ensurePolished();
    QCOMPARE(popup.property("borderRadius").toInt(), 8);
    QCOMPARE(toolbar.buttonsMargin(), 10);
    QCOMPARE(toolbar.buttonsSpacing(), 10);
    // The sheet belongs to the application and not to this test, so it is taken off again for
    // those that follow.
    qApp->setStyleSheet(QString());
}

QVariant TestColorCustomizer::storedValue(const QString& key)
{
    // The handler may still hold changes in memory. They have to be written before the file is
    // read, or a fresh value would look as if it had not been stored.
    handler->sync();
    QSettings file(dir->filePath(QStringLiteral("theme.ini")), QSettings::IniFormat);
    return file.value(key);
}

void TestColorCustomizer::restartWithStored(const QString& key, const QVariant& value)
{
    // Pending changes are written before the edit. Otherwise the old handler could write them
    // later, over the value placed in the file below.
    handler->sync();
    {
        QSettings file(dir->filePath(QStringLiteral("theme.ini")), QSettings::IniFormat);
        file.setValue(key, value);
    }
    // The old handler must be gone before the new one starts, since a handler that has already
    // read its settings would not show how an edited file is taken at start.
    handler.reset();
    handler = std::make_unique<SettingsHandler>(QString::fromLatin1(brimlowVersion));
    settingsHandler = handler.get();
}

void TestColorCustomizer::opacity_data()
{
    // The values are stored as floats, the type the setting itself uses, while the page reports
    // its opacity as a double. The test therefore allows a small difference between the two.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<double>("applied");

    QTest::newRow("within range") << QVariant(0.55f) << 0.55;
    // A hand-edited or damaged value must not make every window invisible: outside the setting's
    // range it gives way to the default, as any setting's value does.
    QTest::newRow("zero") << QVariant(0.0f) << 1.0;
    QTest::newRow("negative") << QVariant(-2.0f) << 1.0;
    QTest::newRow("above one") << QVariant(4.0f) << 1.0;
    // Comparisons with NaN are false, so a check for "below the minimum" or "above the maximum"
    // would let it through. It has to be caught in its own right.
    QTest::newRow("not a number") << QVariant(std::numeric_limits<float>::quiet_NaN()) << 1.0;
}

void TestColorCustomizer::opacity()
{
    QFETCH(QVariant, stored);
    QFETCH(double, applied);
    // The file is edited before the page is made, because the stored value is judged when the
    // settings are first read.
    restartWithStored(QStringLiteral("Appearance/Active/MasterOpacity"), stored);
    ColorCustomizer page(false);
    QVERIFY2(std::abs(page.masterOpacity() - applied) < 1e-6, qPrintable(QString::number(page.masterOpacity())));
    // Only a value the range takes stays in the file: whatever read it first, the range of the
    // setting judges it.
    const bool taken = std::isfinite(stored.toDouble()) && stored.toDouble() >= 0.3 && stored.toDouble() <= 1.0;
    // A rejected value is removed from the file instead of being replaced by the default, so the
    // key reads back as an empty string. An accepted one stays exactly as it was written.
    QCOMPARE(storedValue(QStringLiteral("Appearance/Active/MasterOpacity")).toString(),
             taken ? stored.toString() : QString());

    QSignalSpy spy(&page, &ColorCustomizer::masterOpacityUpdated);
    page.setMasterOpacityPercent(10);
    // A request of 10 percent is raised to the lower end of the range, 0.3. Unlike a bad value in
    // the file, which gives way to the default of 1.0, a value set through the page is brought to
    // the nearest end.
    QCOMPARE(page.activePreset()->masterOpacity->value<float>(), 0.3f);
    page.setMasterOpacityPercent(250);
    QCOMPARE(page.activePreset()->masterOpacity->value<float>(), 1.0f);
    QCOMPARE(spy.last().first().toDouble(), 1.0);
}

void TestColorCustomizer::presetLookup()
{
    ColorCustomizer page(false);
    registerFrameworkTheme(page);
    // Dark, Light, Glass and the four custom presets take the indexes 0 to 6. The active set is
    // reached by name or through activePreset and is not part of the count.
    QCOMPARE(page.presetCount(), 7);
    QCOMPARE(page.presetByName(QStringLiteral("Active")), page.activePreset());
    // An unknown preset name falls back to the active set, so a caller gets a usable preset. An
    // unknown role has no such fallback and gives null, as checked below.
    QCOMPARE(page.presetByName(QStringLiteral("Nope")), page.activePreset());
    QCOMPARE(page.presetByName(QStringLiteral("Glass")), page.presetAt(2));
    QCOMPARE(page.colorRole(QStringLiteral("Nope"), QStringLiteral("Light")), nullptr);
    QCOMPARE(page.colorRole(QStringLiteral("Text"), QStringLiteral("Light"))->color, QColor(0, 0, 0));
    QCOMPARE(page.colorRole(QStringLiteral("Text"), QStringLiteral("Dark"))->color, QColor(224, 224, 224));
    // Glass's see-through colours still render as colours Qt draws.
    QVERIFY(page.styleSheetForPreset(QStringLiteral("Glass")).contains(QLatin1String("rgba(0,0,0,2)")));
    QVERIFY(page.styleSheetForPreset(QStringLiteral("Glass")).contains(QLatin1String("rgba(0,0,0,50)")));
    // The active set starts out with opaque backgrounds, so the see-through colour cannot come
    // from it. This shows that the sheet for Glass was rendered from that preset's own colours.
    QVERIFY(!page.activeStyleSheet().contains(QLatin1String("rgba(0,0,0,2)")));
    // Preset overrides are defaults: nothing of them is in the file.
    QVERIFY(!storedValue(QStringLiteral("Appearance/Light/Colors/Text")).isValid());
}

void TestColorCustomizer::lateRoleReachesEveryPreset()
{
    ColorCustomizer page(false);
    registerFrameworkTheme(page);
    // The role is added after the seven presets exist, as a program does with colours of its own.
    // Each preset has to receive it with the default given here.
    page.addColor(Tr("Setting", "Item background"), QColor(17, 17, 17, 217), 50, -1);
    // This changes the default of one preset, not its stored value. The loop below expects the
    // lighter colour in Light alone and the general default everywhere else.
    page.setPresetDefaultColor(QStringLiteral("Item background"), QColor(183, 183, 183, 217), QStringLiteral("Light"));
    page.addColor(Tr("Setting", "Grid"), QColor(135, 135, 135), 51, 3);

    for (int i = 0; i < page.presetCount(); ++i) {
        const QString name = page.presetAt(i)->name.sourceText;
        const ColorRole* role = page.colorRole(QStringLiteral("Item background"), name);
        QVERIFY2(role, qPrintable(name));
        QCOMPARE(role->color, name == QLatin1String("Light") ? QColor(183, 183, 183, 217) : QColor(17, 17, 17, 217));
        QVERIFY(page.colorRole(QStringLiteral("Grid"), name));
    }
    page.setPresetColor(QStringLiteral("Item background"), QColor(1, 2, 3), QStringLiteral("Custom3"));
    // The space in the role's name becomes an underscore in the key, and the colour is written
    // with its alpha first: ff, then 01, 02, 03.
    QCOMPARE(storedValue(QStringLiteral("Appearance/Custom3/Colors/Item_background")).toString(),
             QStringLiteral("#ff010203"));
    // Index 5 is Custom3, which was just changed, so the new colour must travel from that preset
    // into the active set and on to the button of the row.
    page.applyPreset(5);
    QCOMPARE(page.colorRole(QStringLiteral("Item background"), QStringLiteral("Active"))->color, QColor(1, 2, 3));
    QCOMPARE(page.colorButton(QStringLiteral("Item background"))->color(), QColor(1, 2, 3));
    // The row asked for position 3 sits after the title and the first two colour rows.
    QLabel* grid = page.colorLabel(51);
    // The label's parent is its row and the row's parent is the list, so two steps up lead to the
    // layout in which the position is counted. The title has index 0 there.
    QCOMPARE(grid->parentWidget()->parentWidget()->layout()->indexOf(grid->parentWidget()), 3);
}

void TestColorCustomizer::applyingAPresetWritesTheActiveSet()
{
    ColorCustomizer page(false);
    registerFrameworkTheme(page);
    // Registering the theme has queued an update. Sending it now keeps it out of the spies created
    // next.
    page.flushStyle();
    QSignalSpy styles(&page, &ColorCustomizer::styleUpdated);
    QSignalSpy fonts(&page, &ColorCustomizer::fontUpdated);

    page.applyPreset(1);
    QCOMPARE(storedValue(QStringLiteral("Appearance/Active/Colors/Text_hover")).toString(), QStringLiteral("#ff1a1a1a"));
    QCOMPARE(storedValue(QStringLiteral("Appearance/Active/Colors/Background")).toString(), QStringLiteral("#ffd7d7d7"));
    QCOMPARE(page.colorButton(QStringLiteral("Text hover"))->color(), QColor(26, 26, 26));
    // Applying a preset copies its values into the active set, so both must render to the same
    // text at once, before the queued signal has gone out.
    QCOMPARE(page.activeStyleSheet(), page.styleSheetForPreset(QStringLiteral("Light")));
    QTRY_COMPARE(styles.size(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(styles.size(), 1);
    QCOMPARE(styles.first().first().toString(), page.styleSheetForPreset(QStringLiteral("Light")));
    // Light has the same font as the active set, and an unchanged font must not be announced.
    QCOMPARE(fonts.size(), 0);

    // A preset's font and opacity come along.
    QFont font(QStringLiteral("Serif"));
    font.setPixelSize(21);
    // Index 3 is Custom1. The values are set directly on the preset, which leaves the active set
    // untouched until the preset is applied.
    page.presetAt(3)->font->setValue(font);
    page.presetAt(3)->masterOpacity->setValue(0.8f);
    QSignalSpy opacities(&page, &ColorCustomizer::masterOpacityUpdated);
    page.applyPreset(3);
    QCOMPARE(fonts.size(), 1);
    QCOMPARE(fonts.first().first().value<QFont>().pixelSize(), 21);
    QCOMPARE(opacities.size(), 1);
    // 0.8f is not exactly 0.8, so the expected value is widened from the float as well. Compared
    // with the double 0.8 it would differ slightly.
    QCOMPARE(page.masterOpacity(), double(0.8f));

    // Back to Dark: every colour returns to its default, so the file forgets them.
    page.applyPreset(0);
    // The active set has the Dark colours as its defaults. A value equal to its default is removed
    // from the file, not written out.
    QVERIFY(!storedValue(QStringLiteral("Appearance/Active/Colors/Text_hover")).isValid());
    QVERIFY(page.activePreset()->isDefault());
}

void TestColorCustomizer::saveAndDeleteUserPreset()
{
    ColorCustomizer page(false);
    registerFrameworkTheme(page);
    QCoreApplication::processEvents();
    // The page is not shown in this test, so isVisible would be false for every child. isVisibleTo
    // asks whether a button would show if the page did.
    for (const char* name : {"Dark", "Light", "Glass"})
        QVERIFY(presetButton(page, QLatin1String(name))->isVisibleTo(&page));
    // A user preset that still equals its defaults has nothing to offer, so its button stays
    // hidden until something is saved into it.
    for (const char* name : {"Custom1", "Custom2", "Custom3", "Custom4"})
        QVERIFY2(!presetButton(page, QLatin1String(name))->isVisibleTo(&page), name);

    page.setPresetColor(QStringLiteral("Text"), QColor(9, 8, 7), QStringLiteral("Active"));
    page.setMasterOpacityPercent(70);

    // Cancelling the save writes nothing.
    ModalAnswerHook::set([](QDialog* dialog) {
        // The hook receives the modal dialog in place of a user. The cast holds because the page
        // asks with a ConfirmDialog; another kind of dialog here would make it invalid.
        static_cast<ConfirmDialog*>(dialog)->buttonByText(QStringLiteral("Cancel"))->click();
        return true;
    });
    page.saveToPreset();
    QVERIFY(page.presetAt(4)->isDefault());

    QStringList offered;
    ModalAnswerHook::set([&offered](QDialog* dialog) {
        // The names are gathered in a loop of their own before the click below, because a click
        // answers the dialog and may change what it shows.
        for (QPushButton* button : dialog->findChildren<QPushButton*>(QStringLiteral("presetButton")))
            offered.append(button->property("presetName").toString());
        for (QPushButton* button : dialog->findChildren<QPushButton*>(QStringLiteral("presetButton"))) {
            if (button->property("presetName") == QStringLiteral("Custom2"))
                button->click();
        }
        return true;
    });
    page.saveToPreset();
    // The built-in presets are not offered, so saving cannot overwrite Dark, Light or Glass.
    QCOMPARE(offered, QStringList({"Custom1", "Custom2", "Custom3", "Custom4"}));
    QCOMPARE(storedValue(QStringLiteral("Appearance/Custom2/Colors/Text")).toString(), QStringLiteral("#ff090807"));
    // The opacity is saved along with the colours: 70 percent is stored as 0.7. The setup is
    // copied as a whole, not just the role that was changed.
    QCOMPARE(storedValue(QStringLiteral("Appearance/Custom2/MasterOpacity")).toFloat(), 0.7f);
    QVERIFY(!storedValue(QStringLiteral("Appearance/Custom1/Colors/Text")).isValid());
    // The button appears with a queued update, so the test waits for it. By then Custom1 has had
    // the same chance to appear and must still be hidden.
    QTRY_VERIFY(presetButton(page, QStringLiteral("Custom2"))->isVisibleTo(&page));
    QVERIFY(!presetButton(page, QStringLiteral("Custom1"))->isVisibleTo(&page));

    // Hovering a user preset offers its delete button; cancelling keeps the preset.
    QPushButton* custom2 = presetButton(page, QStringLiteral("Custom2"));
    // The event is made by hand because the test has no real mouse pointer. The same object is
    // sent again further down, after the first question has closed.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(custom2, &enter);
    QVERIFY(page.presetCloseButton()->isVisibleTo(&page));
    // One delete button serves the user presets in turn. Its presetName property says which one it
    // would delete, so it has to be set on each hover.
    QCOMPARE(page.presetCloseButton()->property("presetName").toString(), QStringLiteral("Custom2"));
    QString question;
    ModalAnswerHook::set([&question](QDialog* dialog) {
        // The text of all labels is joined, so the check does not depend on which label of the
        // dialog holds the question.
        for (QLabel* label : dialog->findChildren<QLabel*>())
            question += label->text();
        static_cast<ConfirmDialog*>(dialog)->buttonByText(QStringLiteral("Cancel"))->click();
        return true;
    });
    page.presetCloseButton()->click();
    QVERIFY(question.contains(QLatin1String("'Custom2'")));
    QVERIFY(storedValue(QStringLiteral("Appearance/Custom2/Colors/Text")).isValid());
    QVERIFY(!page.presetCloseButton()->isVisibleTo(&page));

    // The delete button was hidden when the question closed, so the preset has to be hovered again
    // before it can be clicked.
    QCoreApplication::sendEvent(custom2, &enter);
    ModalAnswerHook::set([](QDialog* dialog) {
        static_cast<ConfirmDialog*>(dialog)->buttonByText(QStringLiteral("Delete"))->click();
        return true;
    });
    page.presetCloseButton()->click();
    QVERIFY(!storedValue(QStringLiteral("Appearance/Custom2/Colors/Text")).isValid());
    QVERIFY(!storedValue(QStringLiteral("Appearance/Custom2/MasterOpacity")).isValid());
    // Deleting a user preset returns its values to their defaults. The preset itself stays at
    // index 4 and can be saved into again.
    QVERIFY(page.presetAt(4)->isDefault());
    QTRY_VERIFY(!custom2->isVisibleTo(&page));
    // The active set keeps what was saved from it.
    QCOMPARE(storedValue(QStringLiteral("Appearance/Active/Colors/Text")).toString(), QStringLiteral("#ff090807"));
}

void TestColorCustomizer::presetButtonSheetFollowsItsColours_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<bool>("openWhileChanged");
    QTest::newRow("built-in, changed while closed") << QStringLiteral("Dark") << false;
    QTest::newRow("built-in, changed while open") << QStringLiteral("Light") << true;
    // The change makes the user preset differ from its defaults, which reveals its button.
    QTest::newRow("user preset revealed while closed") << QStringLiteral("Custom1") << false;
    QTest::newRow("user preset revealed while open") << QStringLiteral("Custom3") << true;
}

void TestColorCustomizer::presetButtonSheetFollowsItsColours()
{
    QFETCH(QString, preset);
    QFETCH(bool, openWhileChanged);
    ColorCustomizer page(false);
    registerFrameworkTheme(page);
    // The updates queued by registering the theme are handled first, so that the change below has
    // to bring about the refresh that is tested.
    QCoreApplication::processEvents();
    if (openWhileChanged) {
        page.show();
    }
    page.setPresetColor(QStringLiteral("Background"), QColor(1, 2, 3), preset);
    QCoreApplication::processEvents();
    if (!openWhileChanged) {
        page.show();
    }
    QPushButton* button = presetButton(page, preset);
    QVERIFY(button->isVisible());
    // A preset's button is drawn with the sheet of that preset, not with the active one, so it
    // serves as a preview of its colours.
    QCOMPARE(button->styleSheet(), page.styleSheetForPreset(preset));

    // Closed, changed again and reopened: the button shows the latest colours.
    page.hide();
    page.setPresetColor(QStringLiteral("Background"), QColor(4, 5, 6), preset);
    QCoreApplication::processEvents();
    page.show();
    // No events are processed between showing the page and this check. The sheet must therefore be
    // brought up to date while the page is being shown, not by an update that follows.
    QCOMPARE(button->styleSheet(), page.styleSheetForPreset(preset));
}

void TestColorCustomizer::pageMadeBeforeOrAfterTheTheme_data()
{
    QTest::addColumn<bool>("pageFirst");
    QTest::newRow("page made first") << true;
    // At start the theme is registered long before anybody opens the page.
    QTest::newRow("theme registered first") << false;
}

void TestColorCustomizer::pageMadeBeforeOrAfterTheTheme()
{
    QFETCH(bool, pageFirst);
    ColorCustomizer page(false);
    // Made now, the page has to take up each role, label and colour as it arrives. Otherwise it is
    // built from what was registered before. Both ways must end in the same page, which is why the
    // checks below are shared.
    if (pageFirst)
        page.ensurePage();
    registerFrameworkTheme(page);
    page.addColor(Tr("Setting", "Grid"), QColor(135, 135, 135), 51, 3);
    page.setColorLabel(QStringLiteral("Background"), Tr("Setting", "Canvas background"));
    page.setPresetColor(QStringLiteral("Border"), QColor(9, 8, 7), QStringLiteral("Active"));
    page.setPresetColor(QStringLiteral("Text"), QColor(1, 2, 3), QStringLiteral("Custom2"));
    QCoreApplication::processEvents();
    page.show();

    // The colour list in registration order, the positioned row where asked, renamed labels and
    // current colours.
    QLayout* rows = page.colorLabel(51)->parentWidget()->parentWidget()->layout();
    QStringList order;
    // Index 0 is the title, so the rows start at 1. Grid was asked for position 3 in this layout
    // and therefore is the third entry of the list, at index 2.
    for (int i = 1; i < rows->count(); ++i) {
        const QList<RichTextLabel*> labels = rows->itemAt(i)->widget()->findChildren<RichTextLabel*>();
        order.append(labels.isEmpty() ? QString() : labels.first()->rawText());
    }
    QCOMPARE(order.mid(0, 4), QStringList({"Secondary background", "Canvas background", "Grid", "Border"}));
    // The theme brings fifteen colours and Grid is the sixteenth. A row made twice, once on
    // arrival and once when the page is built, would show here.
    QCOMPARE(order.size(), 16);
    QCOMPARE(page.colorButton(QStringLiteral("Border"))->color(), QColor(9, 8, 7));
    // Every preset has one button, in order; a user preset shows once it differs from its defaults.
    QStringList presets;
    for (QPushButton* button : page.findChildren<QPushButton*>(QStringLiteral("presetButton")))
        presets.append(button->property("presetName").toString());
    // The list would also grow if the buttons were made a second time, so it checks for duplicates
    // as well as for the order.
    QCOMPARE(presets, QStringList({"Dark", "Light", "Glass", "Custom1", "Custom2", "Custom3", "Custom4"}));
    QVERIFY(presetButton(page, QStringLiteral("Custom2"))->isVisible());
    QVERIFY(!presetButton(page, QStringLiteral("Custom1"))->isVisible());
    QCOMPARE(presetButton(page, QStringLiteral("Custom2"))->styleSheet(),
             page.styleSheetForPreset(QStringLiteral("Custom2")));
    // Searching finds the renamed row.
    QVERIFY(page.filter(QStringLiteral("canvas background"), false));
}

void TestColorCustomizer::colourEditing()
{
    QWidget window;
    // The page is a child of the window and is deleted with it, so there is no delete at the end
    // of the test.
    auto* page = new ColorCustomizer(false, &window);
    registerFrameworkTheme(*page);
    window.show();
    ColorButton* text = page->colorButton(QStringLiteral("Text"));
    ColorButton* border = page->colorButton(QStringLiteral("Border"));

    // Previews restyle the program but store nothing; cancelling restores the colour.
    text->click();
    // The selector belongs to the page and is the same object throughout this test. It is asked
    // for after the click, which opens it.
    ColorSelector* selector = page->colorSelector();
    QVERIFY(selector && selector->isVisible());
    QCOMPARE(selector->windowTitle(), QStringLiteral("Select text color"));
    // Updates still queued from the set-up are sent before the spy is created, so the single
    // signal expected below comes from the previews.
    page->flushStyle();
    QSignalSpy styles(page, &ColorCustomizer::styleUpdated);
    selector->setSelectedColor(QColor(200, 0, 0));
    // Two previews in quick succession, as when the user drags over the colours, still give one
    // new sheet, with the second colour in it.
    selector->setSelectedColor(QColor(0, 200, 0));
    QTRY_COMPARE(styles.size(), 1);
    QCOMPARE(text->color(), QColor(0, 200, 0));
    QCOMPARE(page->colorRole(QStringLiteral("Text"), QStringLiteral("Active"))->color, QColor(0, 200, 0));
    selector->close();
    // Closing the selector counts as cancelling. The role goes back from the preview (0, 200, 0)
    // to the (224, 224, 224) it had when the selector opened, and the file has seen neither
    // preview.
    QCOMPARE(page->colorRole(QStringLiteral("Text"), QStringLiteral("Active"))->color, QColor(224, 224, 224));
    QCOMPARE(text->color(), QColor(224, 224, 224));
    QVERIFY(!storedValue(QStringLiteral("Appearance/Active/Colors/Text")).isValid());

    // A second click on the same button commits and closes.
    text->click();
    selector->setSelectedColor(QColor(1, 2, 3));
    // The same button both opens and confirms: while its selector is open, a click keeps the
    // colour and stores it, in contrast to closing the selector.
    text->click();
    QVERIFY(!selector->isVisible());
    QCOMPARE(storedValue(QStringLiteral("Appearance/Active/Colors/Text")).toString(), QStringLiteral("#ff010203"));

    // Another role's button commits the first and opens the selector for the second.
    text->click();
    selector->setSelectedColor(QColor(4, 5, 6));
    // The edit of the text colour must be stored before the selector turns to the border colour.
    // Otherwise the colour would be lost or end up with the wrong role.
    border->click();
    QCOMPARE(storedValue(QStringLiteral("Appearance/Active/Colors/Text")).toString(), QStringLiteral("#ff040506"));
    QVERIFY(selector->isVisible());
    QCOMPARE(selector->windowTitle(), QStringLiteral("Select border color"));

    // Hiding the settings window closes the selector, which cancels its edit.
    selector->setSelectedColor(QColor(7, 7, 7));
    // Hiding the window must not leave a selector behind or keep a colour the user did not
    // confirm. The border returns to its default of (17, 17, 17) and nothing is stored.
    window.hide();
    QVERIFY(!selector->isVisible());
    QCOMPARE(page->colorRole(QStringLiteral("Border"), QStringLiteral("Active"))->color, QColor(17, 17, 17));
    QVERIFY(!storedValue(QStringLiteral("Appearance/Active/Colors/Border")).isValid());
}

void TestColorCustomizer::relabelledRowNamesTheSelector()
{
    QWidget window;
    auto* page = new ColorCustomizer(false, &window);
    registerFrameworkTheme(*page);
    page->setColorLabel(QStringLiteral("Secondary background"), Tr("Setting", "Canvas"));
    window.show();
    page->colorButton(QStringLiteral("Secondary background"))->click();
    // The title is built from the label shown in the row, put in lower case, and not from the name
    // of the role.
    QCOMPARE(page->colorSelector()->windowTitle(), QStringLiteral("Select canvas color"));
    // The search finds the row under its new label; the settings keep the role's name.
    QVERIFY(page->filter(QStringLiteral("canvas"), false));
    // Role 6 is the renamed row and matches the search. Role 7 does not match, so its row must be
    // hidden by the same call.
    QVERIFY(page->colorLabel(6)->parentWidget()->isVisibleTo(page));
    QVERIFY(!page->colorLabel(7)->parentWidget()->isVisibleTo(page));
    page->colorSelector()->applyAndClose();
    page->setPresetColor(QStringLiteral("Secondary background"), QColor(3, 3, 3), QStringLiteral("Active"));
    // The key is still made from the role's own name. If it followed the label, renaming a row
    // would lose the colours users have stored.
    QCOMPARE(storedValue(QStringLiteral("Appearance/Active/Colors/Secondary_background")).toString(),
             QStringLiteral("#ff030303"));
}

void TestColorCustomizer::languageList()
{
    ColorCustomizer page(false);
    // The table of choices is kept in the setting's metadata, so it can be checked without
    // building the page. Its entries pair the id that is stored with the cells shown for it.
    const auto options = page.languageSetting()->metadata().value(QStringLiteral("options"))
                             .value<CustomizeSettings::TableOptions>();
    QStringList names;
    QStringList ids;
    for (const auto& [key, cells] : options) {
        ids.append(key);
        names.append(qvariant_cast<TrString>(cells.at(0)).translate());
    }
    // The languages are sorted by their English name and not by their id or own name, so the list
    // keeps its order whatever language is in use.
    QCOMPARE(names, QStringList({"Chinese Simplified", "Chinese Traditional", "English", "French", "Japanese",
                                 "Korean", "Spanish"}));
    // The stored id need not match the name shown: Spanish is kept as spanish_latam, after its
    // catalogue file.
    QCOMPARE(ids.at(6), QStringLiteral("spanish_latam"));
    QCOMPARE(qvariant_cast<TrString>(options.at(4).second.at(1)).translate(), QStringLiteral("日本語"));
    // The page's rows wait for it to be shown.
    QVERIFY(!page.findChild<TableComboBox*>());
    // Showing the page builds its rows. The box then selects the entry of the present setting,
    // which is English when nothing is stored.
    page.show();
    auto* box = page.findChild<TableComboBox*>();
    QVERIFY(box);
    QCOMPARE(box->count(), 7);
    QCOMPARE(box->currentData().toString(), QStringLiteral("english"));
}

void TestColorCustomizer::customCatalogues()
{
    ColorCustomizer page(false);
    QTemporaryDir lang;
    // The subfolder checks that the scan goes below the folder it is given.
    QVERIFY(QDir().mkpath(lang.filePath(QStringLiteral("more"))));
    QVERIFY(QFile::copy(QStringLiteral(":/translations/french.qm"), lang.filePath(QStringLiteral("french.qm"))));
    QVERIFY(QFile::copy(QStringLiteral(":/translations/french.qm"), lang.filePath(QStringLiteral("more/deutsch.qm"))));
    // The contents are a valid catalogue, so just the file name can be the reason to leave it out.
    QVERIFY(QFile::copy(QStringLiteral(":/translations/french.qm"), lang.filePath(QStringLiteral("notes.txt"))));
    page.scanTranslations(lang.path(), true);

    const auto& languages = page.languageList();
    // Seven languages of the program and two found in the folder make nine. The text file is not
    // counted.
    QCOMPARE(languages.size(), 9);
    // The id french is taken by the program's own catalogue, so the custom one gets a number
    // added. Without it one of the two would replace the other in the map.
    const ColorCustomizer::LangInfo french = languages.value(QStringLiteral("french - 1"));
    QCOMPARE(french.name, QStringLiteral("French"));
    QCOMPARE(french.translatedName, QStringLiteral("Custom"));
    QCOMPARE(french.path, lang.filePath(QStringLiteral("french.qm")));
    QVERIFY(french.custom);
    // The name comes from the file name with its first letter raised. The contents are not
    // consulted, since this file in fact holds the French texts.
    QCOMPARE(languages.value(QStringLiteral("deutsch")).name, QStringLiteral("Deutsch"));
    QCOMPARE(languages.value(QStringLiteral("french")).translatedName, QStringLiteral("Français"));
    QVERIFY(!languages.value(QStringLiteral("french")).custom);
}

void TestColorCustomizer::chosenLanguage_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("colors");
    // The two flags are expectations: fails means that a warning is written and the texts are
    // English, watched means that the file is observed for changes.
    QTest::addColumn<bool>("fails");
    QTest::addColumn<bool>("watched");

    QTest::newRow("program catalogue") << "french" << "Couleurs" << false << false;
    QTest::newRow("another") << "japanese" << "色" << false << false;
    QTest::newRow("english") << "english" << "Colors" << false << false;
    QTest::newRow("unknown id") << "klingon" << "Colors" << true << false;
    // As the list shows it, as a command line would name it.
    QTest::newRow("language's name") << "Japanese" << "色" << false << false;
    QTest::newRow("language's own name") << "한국어" << "색상" << false << false;
    // A path written into the settings file by hand loads and is watched like a custom catalogue.
    QTest::newRow("catalogue path") << "$dir/korean.qm" << "색상" << false << true;
    QTest::newRow("not a catalogue") << "$dir/garbage.qm" << "Colors" << true << false;
    QTest::newRow("missing file") << "$dir/none.qm" << "Colors" << true << false;
}

void TestColorCustomizer::chosenLanguage()
{
    QFETCH(QString, value);
    QFETCH(QString, colors);
    QFETCH(bool, fails);
    QFETCH(bool, watched);
    // Qt Test fills the rows before init makes a folder for each of them, so the rows write $dir,
    // and the files and the real path are put in place here.
    QVERIFY(QFile::copy(QStringLiteral(":/translations/korean.qm"), dir->filePath(QStringLiteral("korean.qm"))));
    {
        // The scope closes the file, so its bytes are on disk before the page tries to load it.
        QFile garbage(dir->filePath(QStringLiteral("garbage.qm")));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write("not a catalogue at all");
    }
    value.replace(QLatin1String("$dir"), dir->path());

    ColorCustomizer page(false);
    // French is chosen first so that a failed choice has something to undo. Starting from English,
    // a page that did nothing at all would pass the failing rows.
    page.languageSetting()->setValue(QStringLiteral("french"));
    QCOMPARE(translated("ColorCustomizer", "Colors"), QStringLiteral("Couleurs"));
    // A value that names neither a language nor a file is told apart from a file that fails.
    const bool unknown = fails && !QFileInfo(value).isFile();
    // The expected warning must be announced before the value is set, and Qt Test fails the row if
    // it does not come. An unknown name is answered with the list of known languages, a file that
    // exists but cannot be loaded with its path.
    if (unknown)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^There is no language \"%1\": the texts are "
                                                                             "in English\\. Known languages: .*japanese.*")
                                                                  .arg(QRegularExpression::escape(value))));
    else if (fails)
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Failed to load language from '%1'").arg(value)));
    page.languageSetting()->setValue(value);
    QCOMPARE(translated("ColorCustomizer", "Colors"), colors);
    QCOMPARE(page.unknownLanguage(), unknown ? value : QString());
    // A watcher exists just for a catalogue that was loaded from a path. The program's own
    // catalogues are resources and cannot change while it runs.
    QCOMPARE(page.languageWatcher() != nullptr, watched);
    // The choice stays as given, so a catalogue that comes back later is used again.
    QCOMPARE(page.languageSetting()->value().toString(), value);
}

void TestColorCustomizer::qtDialogsFollowTheLanguage_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("lookIn");

    // Qt's own texts, as its file dialog shows them, from the system's Qt catalogues.
    QTest::newRow("french") << "french" << "Voir dans :";
    QTest::newRow("spanish") << "spanish_latam" << "Ver en:";
    QTest::newRow("japanese") << "japanese" << "アドレス:";
    QTest::newRow("korean") << "korean" << "다음에서 찾기:";
    QTest::newRow("chinese simplified") << "chinese_simplified" << "查找范围：";
    QTest::newRow("chinese traditional") << "chinese_traditional" << "尋找於：";
    QTest::newRow("english") << "english" << "Look in:";
    // A language Qt has no catalogue for: the program's own catalogue loads, Qt's texts stay as
    // they are.
    QTest::newRow("no Qt catalogue") << BRIMLOW_TEST_DATA "/settingsui/esperanto.qm" << "Look in:";
}

void TestColorCustomizer::qtDialogsFollowTheLanguage()
{
    QFETCH(QString, value);
    QFETCH(QString, lookIn);

    ColorCustomizer page(false);
    // Qt's French texts are loaded first and checked. For English and for the language without a
    // Qt catalogue, the expected "Look in:" then proves that the earlier Qt texts were taken out
    // again.
    page.languageSetting()->setValue(QStringLiteral("french"));
    QCOMPARE(translated("QFileDialog", "Look in:"), QStringLiteral("Voir dans :"));
    page.languageSetting()->setValue(value);
    QCOMPARE(translated("QFileDialog", "Look in:"), lookIn);
    // The program's own texts come from its own catalogue all the same.
    if (value.endsWith(QLatin1String("esperanto.qm")))
        QCOMPARE(translated("ColorCustomizer", "Colors"), QStringLiteral("Koloroj"));
}

void TestColorCustomizer::rewrittenCatalogueIsReloaded()
{
    ColorCustomizer page(false);
    QTemporaryDir lang;
    // The path stays the same throughout the test while the file behind it is replaced three
    // times.
    const QString file = lang.filePath(QStringLiteral("french.qm"));
    QVERIFY(QFile::copy(QStringLiteral(":/translations/french.qm"), file));
    page.scanTranslations(lang.path(), true);
    page.languageSetting()->setValue(QStringLiteral("french - 1"));
    // The custom catalogue is a copy of the program's French one, so this text alone cannot tell
    // them apart. The watcher checked next shows that the one from the folder is in use.
    QCOMPARE(translated("Setting", "Language"), QStringLiteral("Langue"));
    QVERIFY(page.languageWatcher());

    // Each replacement ends the watch on the file it replaced; every later one is seen all the same.
    const QList<std::pair<QString, QString>> rewrites = {
        {QStringLiteral("japanese"), QStringLiteral("言語")},
        {QStringLiteral("korean"), QStringLiteral("언어")},
        {QStringLiteral("spanish_latam"), QStringLiteral("Idioma")},
    };
    for (const auto& [catalogue, language] : rewrites) {
        // A rename puts a different file under the watched name, so the page has to watch the path
        // anew after each one. A single rewrite would not show that, hence three in a row.
        QVERIFY(replaceFile(QStringLiteral(":/translations/%1.qm").arg(catalogue), file));
        // The change is reported by the system and handled in the event loop, so it takes an
        // unknown time. The long limit costs nothing when the reload is quick, because the wait
        // ends with the first match.
        QTRY_COMPARE_WITH_TIMEOUT(translated("Setting", "Language"), language, 20000);
    }
}

void TestColorCustomizer::startUpSendsNoLanguageChange_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("later");

    QTest::newRow("french") << "french" << "japanese";
    // The english catalogue is empty and sends no change at all: the user's first real change must
    // still reach the windows.
    QTest::newRow("english") << "english" << "korean";
}

void TestColorCustomizer::startUpSendsNoLanguageChange()
{
    QFETCH(QString, stored);
    QFETCH(QString, later);
    // The language has to be in the file before the page exists, since the test is about the page
    // loading it at start.
    restartWithStored(QStringLiteral("Appearance/Language"), stored);
    LanguageWindow window;
    window.show();
    QCoreApplication::processEvents();
    // Showing the window may bring events of its own. The count starts after they have been
    // handled, so what is counted next comes from the page.
    window.changes = 0;

    auto page = std::make_unique<ColorCustomizer>(false);
    // An event that is handled may post another one. Several rounds give such followers time to
    // arrive before the count is read.
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
    // The window already exists, so a change sent at start would reach it and make it translate
    // its texts for nothing. The stored language must be in place without one.
    QCOMPARE(window.changes, 0);
    QCOMPARE(page->languageSetting()->value().toString(), stored);

    // Nothing is left waiting to swallow a change: one from anywhere else reaches the windows.
    TableTranslator other(QStringLiteral("Other"), {{QStringLiteral("a"), QStringLiteral("b")}});
    // Installing a translator that has nothing to do with the page makes Qt send a language
    // change. It must get through, or the page would be holding back changes that are not its own.
    QCoreApplication::installTranslator(&other);
    QTRY_VERIFY(window.changes > 0);
    // The translator lives on the stack and has to be removed before it goes away. Removing it
    // sends another change, which is drained before the count returns to zero.
    QCoreApplication::removeTranslator(&other);
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
    window.changes = 0;

    int retranslated = 0;
    // The window is given as parent and owns this object. Its callback runs when the texts have to
    // be set again.
    new Translator(&window, [&retranslated] { ++retranslated; });
    page->languageSetting()->setValue(later);
    QTRY_VERIFY(window.changes > 0);
    // Changing the language may take out one catalogue and put in another, and each step can send
    // a change of its own. The callback is expected once for the change as a whole.
    QTRY_COMPARE(retranslated, 1);
    QVERIFY(translated("Setting", "Language") != QLatin1String("Language"));
}

void TestColorCustomizer::catalogues_data()
{
    QTest::addColumn<QString>("id");
    // The rows are the ids of the seven catalogues the program brings along, which are also the
    // names of their files.
    QTest::newRow("english") << "english";
    QTest::newRow("chinese_simplified") << "chinese_simplified";
    QTest::newRow("chinese_traditional") << "chinese_traditional";
    QTest::newRow("french") << "french";
    QTest::newRow("japanese") << "japanese";
    QTest::newRow("korean") << "korean";
    QTest::newRow("spanish_latam") << "spanish_latam";
}

void TestColorCustomizer::catalogues()
{
    QFETCH(QString, id);
    QTranslator translator;
    // The translator is loaded but not installed. The lookups below therefore ask this one
    // catalogue and cannot be answered by another that happens to be in use.
    QVERIFY(translator.load(QStringLiteral(":/translations/%1.qm").arg(id)));

    // Every text of the settings window and the appearance page.
    const QList<std::pair<const char*, const char*>> texts = {
        {"CustomizeSettings", "On"},
        {"CustomizeSettings", "Off"},
        {"CustomizeSettings", "Default:"},
        {"CustomizeSettings", "%0 + Dbl click to restore default"},
        {"CustomizeSettings", "Apply changes"},
        {"ColorCustomizer", "Colors"},
        {"ColorCustomizer", "Theme presets"},
        {"ColorCustomizer", "Save current to preset"},
        {"ColorCustomizer", "Select %0 color"},
        {"ColorCustomizer", "Are you sure you want to delete the '%0' preset?"},
        {"ColorCustomizer", "Select which preset to save the current color setup to:"},
        {"Setting", "Language"},
        {"Setting", "Rounded window corners"},
        {"Setting", "Set window style on all windows except the main window."},
        {"Setting", "Application opacity"},
        {"Setting", "Globally adjust opacity of the window."},
        {"Setting", "Secondary background"},
        {"Setting", "Text hover"},
        {"Setting", "Input background"},
        {"Setting", "Glass"},
        {"Setting", "Custom4"},
        {"ColorSelector", "Select color"},
        {"BaseFrame", "Close"},
    };
    for (const auto& [context, text] : texts) {
        // A text the catalogue does not have comes back empty here, unlike with
        // QCoreApplication::translate, which would return the source text and hide the gap.
        const QString translation = translator.translate(context, text);
        // The English catalogue is meant to be empty, since the source texts are English already.
        // In the others a text equal to its source counts as not translated.
        if (id == QLatin1String("english"))
            QVERIFY2(translation.isEmpty(), text);
        else
            QVERIFY2(!translation.isEmpty() && translation != QLatin1String(text), text);
        // Placeholders survive translation.
        if (!translation.isEmpty() && QByteArray(text).contains("%0"))
            QVERIFY2(translation.contains(QLatin1String("%0")), text);
    }
}

void TestColorCustomizer::mainFrameTogglesTheSettingsWindow_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Ctrl+U") << QStringLiteral("keys");
    QTest::newRow("thumbnail button") << QStringLiteral("thumbnail");
}

void TestColorCustomizer::mainFrameTogglesTheSettingsWindow()
{
    QFETCH(QString, how);
    MainWindow main;
    main.window.show();
    // The thumbnail bar and the key press need a native window, which exists once the window has
    // been shown.
    QVERIFY(QTest::qWaitForWindowExposed(&main.window));
    main.frame->setupWindowsThumbBar();
    // Nobody sees the settings window at start, so it is made on first use; until then the
    // appearance page waits hidden in the main window, never drawn over it.
    QVERIFY(main.window.findChildren<CustomizeWindow*>().isEmpty());
    QVERIFY(!main.frame->appearancePage()->isVisible());
    // The first call makes the settings window and later calls return the same one, as the next
    // check shows. Making it moves the appearance page out of the main window and into it.
    CustomizeWindow* settings = main.frame->settingsWindow();
    QVERIFY(settings);
    QCOMPARE(main.frame->settingsWindow(), settings);
    QCOMPARE(settings->parentWidget(), &main.window);
    // The appearance page is the settings window's page.
    QCOMPARE(settings->count(), 1);
    // The page is asked for again after the move. The frame must still hand out the same page,
    // which now lies somewhere inside the settings window.
    QVERIFY(settings->isAncestorOf(main.frame->appearancePage()));
    QCOMPARE(ToolTipHandler::instance(), main.frame->toolTipHandler());
    // This role lets macOS place the entry in the application menu, where users look for the
    // settings.
    QCOMPARE(main.frame->settingsAction()->menuRole(), QAction::PreferencesRole);

    ThumbnailToolBar* bar = main.frame->thumbnailToolBar();
    QVERIFY(bar);
    // The bar is tied to the native handle of the main window, not to the widget, so it has to be
    // set up after the window has one.
    QCOMPARE(bar->window(), main.window.windowHandle());
    QCOMPARE(bar->buttons().size(), 1);
    ThumbnailToolButton* cog = bar->buttons().first();
    QCOMPARE(cog->toolTip(), QStringLiteral("Settings"));
    QVERIFY(cog->dismissesOnClick());
    QVERIFY(!cog->icon().isNull());

    // Both ways of opening go through the same checks, so the shortcut and the thumbnail button
    // cannot drift apart in what they do.
    const auto toggle = [&] {
        if (how == QLatin1String("keys"))
            QTest::keyClick(&main.window, Qt::Key_U, Qt::ControlModifier);
        else
            cog->click();
    };
    QVERIFY(!settings->isVisible());
    toggle();
    QVERIFY(settings->isVisible());
    // The second use has to hide the window again. The key still goes to the main window, so the
    // shortcut must work from there while the settings are open.
    toggle();
    QVERIFY(!settings->isVisible());
}

void TestColorCustomizer::mainFrameAppliesGlass()
{
    MainWindow main;
    ColorCustomizer* page = main.frame->appearancePage();
    QCOMPARE(qApp->styleSheet(), page->activeStyleSheet());
    QCOMPARE(page->presetByName(QStringLiteral("Glass")), page->presetAt(2));
    page->applyPreset(2);

    // These are the fifteen colours the theme registers, with the values Glass is to have. The
    // active set is compared with them, so they also show that applying the preset copied each
    // one.
    const QHash<QString, QColor> glass{
        {QStringLiteral("Background"), QColor(0, 0, 0, 0)},
        {QStringLiteral("Secondary background"), QColor(0, 0, 0, 0)},
        {QStringLiteral("Border"), QColor(0, 0, 0, 50)},
        {QStringLiteral("Selection"), QColor(46, 132, 170)},
        {QStringLiteral("Text"), QColor(224, 224, 224)},
        {QStringLiteral("Text hover"), QColor(255, 255, 255)},
        {QStringLiteral("Disabled"), QColor(95, 95, 95)},
        {QStringLiteral("Menu background"), QColor(34, 34, 34)},
        {QStringLiteral("Menu border"), QColor(17, 17, 17)},
        {QStringLiteral("Primary"), QColor(46, 132, 170)},
        {QStringLiteral("Secondary"), QColor(51, 51, 51)},
        {QStringLiteral("Success"), QColor(51, 186, 146)},
        {QStringLiteral("Warning"), QColor(246, 152, 57)},
        {QStringLiteral("Danger"), QColor(202, 68, 94)},
        {QStringLiteral("Input background"), QColor(24, 24, 24)},
    };
    for (auto it = glass.cbegin(); it != glass.cend(); ++it) {
        // The lookup gives null for a name that is not registered. Checking it first turns a
        // renamed role into a readable failure instead of a crash.
        const ColorRole* role = page->colorRole(it.key(), QStringLiteral("Active"));
        QVERIFY2(role, qPrintable(it.key()));
        QCOMPARE(role->color, it.value());
    }
    // The program takes the new sheet once the page's queued update arrives.
    QTRY_COMPARE(qApp->styleSheet(), page->styleSheetForPreset(QStringLiteral("Glass")));
}

void TestColorCustomizer::mainFrameRestylesHiddenWidgets()
{
    MainWindow main;
    main.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main.window));
    auto* shown = new QLabel(QStringLiteral("shown"), &main.window);
    shown->show();
    auto* hidden = new QLabel(QStringLiteral("hidden"), &main.window);
    hidden->hide();
    auto* own = new QLabel(QStringLiteral("own sheet"), &main.window);
    // A widget with a sheet of its own combines it with the application's sheet, so it is a
    // separate case when the latter changes.
    own->setStyleSheet(QStringLiteral("QLabel { padding: 3px; }"));
    own->show();
    // This widget has no parent and is not shown, so it can get the colours from the application's
    // sheet alone and not through the main window.
    QWidget lonely;
    lonely.ensurePolished();
    QCOMPARE(shown->palette().color(QPalette::WindowText), QColor(224, 224, 224));
    QCOMPARE(own->palette().color(QPalette::WindowText), QColor(224, 224, 224));

    ColorCustomizer* page = main.frame->appearancePage();
    page->applyPreset(1);
    // The queued update is sent now, so the application has the new sheet on the next line without
    // waiting for events.
    page->flushStyle();
    QCOMPARE(qApp->styleSheet(), page->styleSheetForPreset(QStringLiteral("Light")));
    // Light's text colour reaches shown, hidden and parentless widgets and those with a sheet of
    // their own alike.
    for (QWidget* widget : {static_cast<QWidget*>(shown), static_cast<QWidget*>(hidden), static_cast<QWidget*>(own), &lonely}) {
        // Qt may put off styling a hidden widget until it is shown or polished. Polishing by hand
        // brings it up to date, and does nothing more where that has already been done.
        widget->ensurePolished();
        QCOMPARE(widget->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    }
    // Shown again after the change, the hidden widget takes the sheet in force then.
    page->applyPreset(0);
    // The label is hidden during this second change. It has to pick up Dark's text colour when it
    // is shown, not keep Light's black from the last time it was polished.
    page->flushStyle();
    hidden->show();
    QCOMPARE(hidden->palette().color(QPalette::WindowText), QColor(224, 224, 224));
    QCOMPARE(own->palette().color(QPalette::WindowText), QColor(224, 224, 224));
    // The padding of 3 comes from the label's own sheet. It has to survive both changes, so
    // restyling must not clear the sheets that widgets set for themselves.
    QCOMPARE(own->contentsMargins(), QMargins(3, 3, 3, 3));
}

void TestColorCustomizer::mainFrameFollowsTheMasterOpacity()
{
    // The opacity is in the file before the main window is made, so the window has to take it over
    // during set-up without a signal from a later change.
    restartWithStored(QStringLiteral("Appearance/Active/MasterOpacity"), QVariant(0.7f));
    MainWindow main;
    // QWidget keeps the opacity as a whole number from 0 to 255, so 0.7 reads back as about 0.698.
    // The tolerance of 0.01 covers such a step of 1/255.
    QVERIFY(std::abs(main.window.windowOpacity() - 0.7) < 0.01);
    main.frame->appearancePage()->setMasterOpacityPercent(45);
    // The value is read straight after it is set. Unlike the style sheet, the opacity is applied
    // at once and not with the queued update, so a slider moves the window along with it.
    QVERIFY(std::abs(main.window.windowOpacity() - 0.45) < 0.01);
}

QTEST_MAIN(TestColorCustomizer)
#include "tst_colorcustomizer.moc"
