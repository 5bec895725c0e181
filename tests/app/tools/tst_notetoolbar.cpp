/*
 * Checks how a NoteToolbar turns a font and a text format into control states, and how a colour
 * travels from the selector to the subclass and into the "Note" settings. RecordingNoteToolbar
 * stands in for a real subclass and lists the calls it gets. Usually a test sets the starting
 * colours with setColorsFromFormat(), opens the selector for one kind of colour and changes its
 * selection, which arrives as a preview. Applying, closing, switching to another kind or a command
 * about to run then turns the pending choice into one commit. An invalid QColor means "no colour
 * of its own" throughout, and the button then shows a fallback.
 */
#include "tools/NoteToolbar.h"

#include "actions/Action.h"
#include "actions/ActionBinding.h"
#include "actions/ActionHandler.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "editors/ColorSelector.h"
#include "editors/ColorSelectorCommandManager.h"
#include "history/CommandHandler.h"
#include "widgets/ComboBox.h"
#include "widgets/ToolbarButton.h"

#include "helper_NoteBarEnvironment.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTextCharFormat>
#include <QtTest>

namespace {
// A note toolbar that records what the colour protocol hands its subclass.
class RecordingNoteToolbar : public NoteToolbar
{
public:
    // color is the choice itself and may be invalid, while shown is what the button displays for
    // it. Choosing no text colour commits an invalid color with shown at (220, 220, 220). Previews
    // carry no shown colour, so theirs stays invalid.
    struct Call
    {
        QColor color;
        QColor shown;
        ColorType type;
    };

    RecordingNoteToolbar(QWidget* parent, OverlayLayoutProvider* provider, CommandHandler* commands)
        : NoteToolbar(parent, provider, commands)
    {
        // The buttons and actions are members inherited from NoteToolbar that this subclass fills
        // in, so they exist before a test reads or sets the controls.
        const auto make = [this](const char* name) {
            return ActionHandler::instance()->createAction(QString::fromLatin1(name), TrString("Test", name), this,
                                                           ActionBinding(TriggerAction), ActionCondition(), {},
                                                           TrString("Test", "Test"));
        };
        m_textColorButton = addAction(make("text colour"));
        m_highlightColorButton = addAction(make("highlight colour"));
        m_backgroundColorButton = addAction(make("background colour"));
        // Goes over the addresses of the inherited pointers, so that each pass assigns the member
        // itself and not a copy. The actions are checkable because the font tests read their
        // checked state.
        for (Action** action : {&m_boldAction, &m_italicAction, &m_underlineAction, &m_strikeOutAction}) {
            *action = make("style");
            (*action)->setCheckable(true);
        }
    }

    QList<Call> previews;
    QList<Call> commits;

protected:
    void updateColor(const QColor& color, ColorType type) override { previews.append({color, QColor(), type}); }
    void applyColor(const QColor& color, const QColor& shown, ColorType type) override
    {
        commits.append({color, shown, type});
    }
};

QString storedNoteSetting(const char* key)
{
    // Reads through a new Setting with no default, so the answer comes from the store and not from
    // the toolbar. A key never written and one holding an empty text both give an empty string.
    return Setting(QString::fromLatin1(key), QVariant(), 0, 0, QStringLiteral("Note")).value().toString();
}
}

class TestNoteToolbar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void startsFromRememberedColors();
    void fontSizeShown_data();
    void fontSizeShown();
    void unlistedSizeSortedIn();
    void boldFromWeight_data();
    void boldFromWeight();
    void familyRemembered();
    void formatColors_data();
    void formatColors();
    void highlightPresetOpaque();
    void linkKeepsLastTextColor();
    void commitStoresColor_data();
    void commitStoresColor();
    void previewShowsOnButton();
    void secondClickCommitsAndCloses();
    void otherKindCommitsFirst();
    void commandCommitsPendingColor();
    void openAndCloseRecordsNothing();
    void styleIndexRemembered();

private:
    // The caller owns the result and must delete it before the window, the command handler or the
    // environment goes.
    RecordingNoteToolbar* makeToolbar();
    ColorSelector* selector() const { return toolbar->colorSelector()->selector(); }

    std::unique_ptr<NoteBarEnvironment> env;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<CommandHandler> commands;
    RecordingNoteToolbar* toolbar = nullptr;
};

void TestNoteToolbar::init()
{
    // The environment comes first because the toolbar reads its remembered colours while it is
    // being built, and those must come from this test's settings.
    env = std::make_unique<NoteBarEnvironment>(QStringLiteral("notebar.ini"), QRect(0, 0, 800, 600));
    QVERIFY(env->tools.isValid());
    window = std::make_unique<QWidget>();
    window->resize(800, 600);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    commands = std::make_unique<CommandHandler>();
    toolbar = makeToolbar();
}

RecordingNoteToolbar* TestNoteToolbar::makeToolbar()
{
    auto* made = new RecordingNoteToolbar(window.get(), &env->provider, commands.get());
    // These two are the fallbacks shown when a format or a choice has no text or background
    // colour. The tests expect exactly these values.
    made->setProperty("noteTextColor", QColor(220, 220, 220));
    made->setProperty("noteBackgroundColor", QColor(17, 17, 17, 217));
    return made;
}

void TestNoteToolbar::cleanup()
{
    // The toolbar goes first because it was given the window, the command handler and the
    // provider. Deleting it here also takes it off its parent, so the window does not delete it
    // again.
    delete toolbar;
    toolbar = nullptr;
    window.reset();
    commands.reset();
    env.reset();
}

void TestNoteToolbar::startsFromRememberedColors()
{
    Setting(QStringLiteral("LastTextColor"), QString(), 0, 0, QStringLiteral("Note"))
        .setValue(QStringLiteral("#ff102030"));
    // A text that is no colour must read back as an invalid colour and not as black.
    Setting(QStringLiteral("LastBackgroundColor"), QString(), 0, 0, QStringLiteral("Note"))
        .setValue(QStringLiteral("no colour"));
    // The toolbar from init() was built before these settings were written, so a new one is needed
    // to pick them up.
    delete toolbar;
    toolbar = makeToolbar();
    // The stored form is alpha first: "#ff102030" is alpha 0xff, then red 0x10, green 0x20 and
    // blue 0x30.
    QCOMPARE(toolbar->colors().at(NoteToolbar::TextColor), QColor(0x10, 0x20, 0x30));
    QVERIFY(!toolbar->colors().at(NoteToolbar::HighlightColor).isValid());
    QVERIFY(!toolbar->colors().at(NoteToolbar::BackgroundColor).isValid());
    // Remembered colours fill colors() only. What is shown stays unset until a format is
    // remembered or a colour committed.
    for (const QColor& shown : toolbar->shownColors())
        QVERIFY(!shown.isValid());
}

void TestNoteToolbar::fontSizeShown_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("shown");

    // A pixel is three quarters of a point, rounded to the nearest whole point with halves going
    // down: 16 px is 12, 15 px is 11.25 and shows 11, 14 px is 10.5 and shows 10.
    QTest::newRow("16 px") << 16 << -1 << "12";
    QTest::newRow("15 px") << 15 << -1 << "11";
    QTest::newRow("14 px, 10.5 pt goes down") << 14 << -1 << "10";
    QTest::newRow("22 px, 16.5 pt goes down") << 22 << -1 << "16";
    // Taken as 13 px, this is 9.75 points, which rounds back to 10. Always cutting off the
    // fraction would show 9.
    QTest::newRow("10 pt counts as 13 px") << -1 << 10 << "10";
}

void TestNoteToolbar::fontSizeShown()
{
    QFETCH(int, pixels);
    QFETCH(int, points);
    QFETCH(QString, shown);
    QFont font(QStringLiteral("Open Sans"));
    // -1 marks the unit a row does not use; a QFont holds its size either in pixels or in points.
    if (pixels > 0)
        font.setPixelSize(pixels);
    else
        font.setPointSize(points);
    const int before = toolbar->fontSizeBox()->count();
    toolbar->setFontControls(font);
    QCOMPARE(toolbar->fontSizeBox()->currentText(), shown);
    // All these sizes are already in the list, so showing them must not add an entry.
    QCOMPARE(toolbar->fontSizeBox()->count(), before);
}

void TestNoteToolbar::unlistedSizeSortedIn()
{
    QFont font;
    // 17 px is 12.75 points and rounds to 13, a size the list does not have at first.
    font.setPixelSize(17);
    const int before = toolbar->fontSizeBox()->count();
    toolbar->setFontControls(font);
    QCoreApplication::processEvents();
    ComboBox* box = toolbar->fontSizeBox();
    QCOMPARE(box->count(), before + 1);
    QCOMPARE(box->currentText(), QStringLiteral("13"));
    const int at = box->currentIndex();
    QCOMPARE(box->itemText(at - 1), QStringLiteral("12"));
    QCOMPARE(box->itemText(at + 1), QStringLiteral("14"));
    // Compared as numbers, since as text "10" would sort before "9".
    for (int i = 1; i < box->count(); ++i)
        QVERIFY2(box->itemText(i - 1).toInt() < box->itemText(i).toInt(), qPrintable(box->itemText(i)));

    // Shown again, the size is found where it was sorted to.
    toolbar->setFontControls(QFont());
    // Showing another font in between makes the toolbar look 13 up again. Adding it a second time
    // would bring the count to before + 2.
    toolbar->setFontControls(font);
    QCoreApplication::processEvents();
    QCOMPARE(box->count(), before + 1);
    QCOMPARE(box->currentText(), QStringLiteral("13"));
}

void TestNoteToolbar::boldFromWeight_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("bold");
    // The two rows enclose the limit: bold starts above 500 and no later than 600, so a demibold
    // font already checks the action.
    QTest::newRow("500 medium") << 500 << false;
    QTest::newRow("600 demibold") << 600 << true;
}

void TestNoteToolbar::boldFromWeight()
{
    QFETCH(int, weight);
    QFETCH(bool, bold);
    QFont font;
    font.setWeight(QFont::Weight(weight));
    font.setItalic(true);
    font.setStrikeOut(true);
    toolbar->setFontControls(font);
    QCOMPARE(toolbar->boldAction()->isChecked(), bold);
    QVERIFY(toolbar->italicAction()->isChecked());
    // Underline is the one style left unset, which shows that the toolbar handles it apart from
    // the others.
    QVERIFY(!toolbar->underlineAction()->isChecked());
    QVERIFY(toolbar->strikeOutAction()->isChecked());
}

void TestNoteToolbar::familyRemembered()
{
    QFont font(QStringLiteral("Open Sans"));
    font.setPixelSize(16);
    toolbar->setFontControls(font);
    // QFontInfo names the family really in use, so the comparison also holds where "Open Sans" is
    // not installed and another font takes its place.
    const QString family = QFontInfo(font).family();
    QCOMPARE(storedNoteSetting("LastFontFamily"), family);
}

void TestNoteToolbar::formatColors_data()
{
    QTest::addColumn<QColor>("foreground");
    QTest::addColumn<QColor>("highlight");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("shownText");
    QTest::addColumn<QColor>("shownHighlight");
    QTest::addColumn<QColor>("shownBackground");

    const QColor none;
    QTest::newRow("all of their own") << QColor(Qt::red) << QColor(Qt::yellow) << QColor(Qt::blue)
                                      << QColor(Qt::red) << QColor(Qt::yellow) << QColor(Qt::blue);
    // Text and background fall back to the colours set in makeToolbar(). The highlight falls back
    // to fully transparent.
    QTest::newRow("none: the fallbacks") << none << none << none << QColor(220, 220, 220) << QColor(0, 0, 0, 0)
                                         << QColor(17, 17, 17, 217);
}

void TestNoteToolbar::formatColors()
{
    QFETCH(QColor, foreground);
    QFETCH(QColor, highlight);
    QFETCH(QColor, background);
    QFETCH(QColor, shownText);
    QFETCH(QColor, shownHighlight);
    QFETCH(QColor, shownBackground);
    QTextCharFormat format;
    // Set only when valid: an invalid colour would still put a brush into the format, and the
    // format would no longer count as having none.
    if (foreground.isValid())
        format.setForeground(foreground);
    // In a text format the background is the highlight behind the characters. The note's own
    // background is passed to setColorsFromFormat() separately.
    if (highlight.isValid())
        format.setBackground(highlight);

    // Without remember only the buttons follow.
    toolbar->setColorsFromFormat(format, background, false);
    QCOMPARE(toolbar->textColorButton()->iconColor(0), shownText);
    QCOMPARE(toolbar->highlightColorButton()->iconColor(0), shownHighlight);
    QCOMPARE(toolbar->backgroundColorButton()->iconColor(0), shownBackground);
    QVERIFY(!toolbar->shownColors().at(0).isValid());
    QCOMPARE(storedNoteSetting("LastTextColor"), QString());

    toolbar->setColorsFromFormat(format, background, true);
    // With remember set, the two lists part ways: shownColors() holds the fallbacks, while
    // colors() keeps an invalid colour where the format had none.
    QCOMPARE(toolbar->shownColors(), (QList<QColor>{shownText, shownHighlight, shownBackground}));
    QCOMPARE(toolbar->colors(), (QList<QColor>{foreground, highlight, background}));
    // Stored as "#aarrggbb", so red becomes "#ffff0000". No colour is stored as an empty text, not
    // as the fallback.
    QCOMPARE(storedNoteSetting("LastTextColor"), foreground.isValid() ? foreground.name(QColor::HexArgb) : QString());
    QCOMPARE(storedNoteSetting("LastBackgroundColor"),
             background.isValid() ? background.name(QColor::HexArgb) : QString());
}

void TestNoteToolbar::highlightPresetOpaque()
{
    toolbar->setColorsFromFormat(QTextCharFormat(), QColor(), true);
    QCOMPARE(toolbar->highlightColorButton()->iconColor(0), QColor(0, 0, 0, 0));
    toolbar->openColorSelector(NoteToolbar::HighlightColor);
    QVERIFY(selector()->isVisible());
    // The fallback highlight has alpha 0, and a hue picked with that alpha would stay invisible,
    // so the selector starts from the same black with alpha 255.
    QCOMPARE(selector()->selectedColor(), QColor(0, 0, 0, 255));
    // Presetting the selector is not a choice by the user and must not reach the subclass.
    QVERIFY(toolbar->previews.isEmpty());
}

void TestNoteToolbar::linkKeepsLastTextColor()
{
    Setting(QStringLiteral("LastTextColor"), QString(), 0, 0, QStringLiteral("Note"))
        .setValue(QStringLiteral("#ff00ff00"));
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("https://example.com"));
    link.setForeground(QColor(Qt::blue));
    toolbar->setColorsFromFormat(link, QColor(Qt::white), true);
    // A link's colour belongs to the link. It shows on the button and in colors(), but the
    // remembered text colour keeps its green.
    QCOMPARE(storedNoteSetting("LastTextColor"), QStringLiteral("#ff00ff00"));
    QCOMPARE(toolbar->colors().at(NoteToolbar::TextColor), QColor(Qt::blue));
    QCOMPARE(toolbar->textColorButton()->iconColor(0), QColor(Qt::blue));
    // Only the text colour is held back for a link; the white background is remembered as usual.
    QCOMPARE(storedNoteSetting("LastBackgroundColor"), QStringLiteral("#ffffffff"));
}

void TestNoteToolbar::commitStoresColor_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QColor>("chosen");
    QTest::addColumn<QString>("textSetting");
    QTest::addColumn<QString>("backgroundSetting");
    QTest::addColumn<QColor>("shown");

    // The type is cast to ColorType and also used as the index into colors() and shownColors().
    // Alpha 128 is 0x80 and comes first in the stored text, giving "#80ff0000".
    QTest::newRow("text") << 0 << QColor(255, 0, 0, 128) << "#80ff0000" << "" << QColor(255, 0, 0, 128);
    QTest::newRow("no text colour: empty text") << 0 << QColor() << "" << "" << QColor(220, 220, 220);
    // A highlight leaves both settings empty whether or not a colour was chosen.
    QTest::newRow("highlight not remembered") << 1 << QColor(Qt::yellow) << "" << "" << QColor(Qt::yellow);
    QTest::newRow("no highlight") << 1 << QColor() << "" << "" << QColor(0, 0, 0, 0);
    QTest::newRow("background") << 2 << QColor(Qt::blue) << "" << "#ff0000ff" << QColor(Qt::blue);
    QTest::newRow("no background") << 2 << QColor() << "" << "" << QColor(17, 17, 17, 217);
}

void TestNoteToolbar::commitStoresColor()
{
    QFETCH(int, type);
    QFETCH(QColor, chosen);
    QFETCH(QString, textSetting);
    QFETCH(QString, backgroundSetting);
    QFETCH(QColor, shown);
    // Start from colours of their own, so that choosing none is a change.
    QTextCharFormat format;
    format.setForeground(QColor(Qt::green));
    format.setBackground(QColor(Qt::cyan));
    toolbar->setColorsFromFormat(format, QColor(Qt::magenta), true);
    // Remembering the format above has just stored green and magenta. Both are cleared so that
    // whatever is found at the end was written by the commit.
    Setting(QStringLiteral("LastTextColor"), QString(), 0, 0, QStringLiteral("Note")).setValue(QString());
    Setting(QStringLiteral("LastBackgroundColor"), QString(), 0, 0, QStringLiteral("Note")).setValue(QString());

    const auto kind = NoteToolbar::ColorType(type);
    toolbar->openColorSelector(kind);
    selector()->setSelectedColor(chosen);
    selector()->applyAndClose();

    // Applying and closing are two reasons to commit the same choice, yet it must arrive once.
    QCOMPARE(toolbar->commits.size(), 1);
    QCOMPARE(toolbar->commits.first().color, chosen);
    QCOMPARE(toolbar->commits.first().shown, shown);
    QCOMPARE(toolbar->commits.first().type, kind);
    QCOMPARE(toolbar->colors().at(type), chosen);
    QCOMPARE(toolbar->shownColors().at(type), shown);
    QCOMPARE(storedNoteSetting("LastTextColor"), textSetting);
    QCOMPARE(storedNoteSetting("LastBackgroundColor"), backgroundSetting);
}

void TestNoteToolbar::previewShowsOnButton()
{
    toolbar->setColorsFromFormat(QTextCharFormat(), QColor(), true);
    toolbar->openColorSelector(NoteToolbar::TextColor);
    selector()->setSelectedColor(QColor(Qt::red));
    // Choosing no colour is a change like any other and gets its own preview.
    selector()->setSelectedColor(QColor());
    QCOMPARE(toolbar->previews.size(), 2);
    QCOMPARE(toolbar->previews.at(0).color, QColor(Qt::red));
    QVERIFY(!toolbar->previews.at(1).color.isValid());
    // No colour shows the fallback.
    QCOMPARE(toolbar->textColorButton()->iconColor(0), QColor(220, 220, 220));
    // While the selector is open, changes are previews only, however many there are.
    QVERIFY(toolbar->commits.isEmpty());
}

void TestNoteToolbar::secondClickCommitsAndCloses()
{
    toolbar->setColorsFromFormat(QTextCharFormat(), QColor(), true);
    toolbar->openColorSelector(NoteToolbar::TextColor);
    selector()->setSelectedColor(QColor(Qt::red));
    // The same kind again while the selector is open closes it, and closing commits the pending
    // red.
    toolbar->openColorSelector(NoteToolbar::TextColor);
    QVERIFY(!selector()->isVisible());
    QCOMPARE(toolbar->commits.size(), 1);
    QCOMPARE(toolbar->commits.first().color, QColor(Qt::red));
    QCOMPARE(storedNoteSetting("LastTextColor"), QStringLiteral("#ffff0000"));
    // A third click opens it again.
    toolbar->openColorSelector(NoteToolbar::TextColor);
    QVERIFY(selector()->isVisible());
    // The selector now starts from the committed red, not from the fallback it had the first time.
    QCOMPARE(selector()->selectedColor(), QColor(Qt::red));
}

void TestNoteToolbar::otherKindCommitsFirst()
{
    toolbar->setColorsFromFormat(QTextCharFormat(), QColor(), true);
    toolbar->openColorSelector(NoteToolbar::TextColor);
    selector()->setSelectedColor(QColor(Qt::red));
    // The pending red has to be committed as a text colour before the toolbar switches kinds; the
    // other way round it would end up as the highlight.
    toolbar->openColorSelector(NoteToolbar::HighlightColor);

    QCOMPARE(toolbar->commits.size(), 1);
    QCOMPARE(toolbar->commits.first().type, NoteToolbar::TextColor);
    QCOMPARE(toolbar->commits.first().color, QColor(Qt::red));
    QCOMPARE(toolbar->colors().at(NoteToolbar::TextColor), QColor(Qt::red));
    QVERIFY(!toolbar->colors().at(NoteToolbar::HighlightColor).isValid());
    QCOMPARE(storedNoteSetting("LastTextColor"), QStringLiteral("#ffff0000"));
    QCOMPARE(toolbar->colorType(), NoteToolbar::HighlightColor);
    QVERIFY(selector()->isVisible());
    // The preset belongs to the new kind: no highlight gives opaque black, and the red from before
    // is not carried over.
    QCOMPARE(selector()->selectedColor(), QColor(0, 0, 0, 255));
}

void TestNoteToolbar::commandCommitsPendingColor()
{
    toolbar->setColorsFromFormat(QTextCharFormat(), QColor(), true);
    toolbar->openColorSelector(NoteToolbar::BackgroundColor);
    selector()->setSelectedColor(QColor(Qt::blue));
    // Emitted by hand, as no real command is needed: the signal announces one, and the pending
    // colour must be committed before it runs.
    Q_EMIT commands->aboutToExecuteCommands();
    QCOMPARE(toolbar->commits.size(), 1);
    QCOMPARE(toolbar->commits.first().type, NoteToolbar::BackgroundColor);
    // Committed once: another command and the closing add nothing.
    Q_EMIT commands->aboutToExecuteCommands();
    selector()->close();
    QCOMPARE(toolbar->commits.size(), 1);
    // Closed, the selector no longer listens to the history.
    toolbar->openColorSelector(NoteToolbar::TextColor);
    selector()->setSelectedColor(QColor(Qt::red));
    selector()->close();
    // Closing has committed the red by itself, so the count is taken afterwards, and a further
    // signal must not raise it.
    const qsizetype after = toolbar->commits.size();
    Q_EMIT commands->aboutToExecuteCommands();
    QCOMPARE(toolbar->commits.size(), after);
}

void TestNoteToolbar::openAndCloseRecordsNothing()
{
    toolbar->setColorsFromFormat(QTextCharFormat(), QColor(Qt::blue), true);
    // Remembering the format has stored blue. Once cleared, any write while opening or closing
    // would show as "#ff0000ff".
    Setting(QStringLiteral("LastBackgroundColor"), QString(), 0, 0, QStringLiteral("Note")).setValue(QString());
    toolbar->openColorSelector(NoteToolbar::BackgroundColor);
    QCOMPARE(selector()->selectedColor(), QColor(Qt::blue));
    selector()->close();
    QVERIFY(toolbar->previews.isEmpty());
    QVERIFY(toolbar->commits.isEmpty());
    QCOMPARE(storedNoteSetting("LastBackgroundColor"), QString());
}

void TestNoteToolbar::styleIndexRemembered()
{
    toolbar->setStyleIndex(1);
    QCOMPARE(toolbar->styleBox()->currentIndex(), 1);
    // What is stored is the position in the box, so the order checked below is part of the stored
    // meaning: 1 has to stay "Compact".
    QCOMPARE(Setting(QStringLiteral("LastStyle"), QVariant(), 0, 0, QStringLiteral("Note")).value().toInt(), 1);
    QCOMPARE(toolbar->styleBox()->itemText(0), QStringLiteral("Comfortable"));
    QCOMPARE(toolbar->styleBox()->itemText(1), QStringLiteral("Compact"));
}

// The tests use widgets, so the main function made here creates a QApplication before it runs
// them.
QTEST_MAIN(TestNoteToolbar)
#include "tst_notetoolbar.moc"
