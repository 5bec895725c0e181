/*
 * Tests the rich-text editor as a whole: its toolbar, colour selector, link popup, mouse handling,
 * scrolling and its defence against costly markup. A fresh fixture is built before each test
 * function or data row and taken down afterwards, so tests are free to delete or hide the editor.
 * Most tests set HTML, place the cursor, let the event loop run and then compare toolbar state or
 * document formats. The loop has to run first because the editor gathers cursor moves and updates
 * its toolbar once, on the next turn. Character positions in the tests count from 0 in the plain
 * text, without the markup.
 */
#include "helper_EditorFixture.h"
#include "../widgets/helper_PaintedAreaRecorder.h"

#include "actions/Action.h"
#include "editors/ColorSelector.h"
#include "editors/ColorSelectorCommandManager.h"
#include "editors/FontComboBox.h"
#include "editors/LinkLineEdit.h"
#include "editors/RestrictedTextDocument.h"
#include "widgets/ComboBox.h"
#include "widgets/IconButton.h"
#include "widgets/PopupWidget.h"
#include "widgets/Toolbar.h"
#include "widgets/ToolbarButton.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Gives the format of the character that starts at the position. A cursor reports the format of
// the character before it, so it is put one further: for character 4 it stands at 5.
QTextCharFormat charFormatAt(QTextDocument* document, int position)
{
    QTextCursor cursor(document);
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// The point in the input's viewport at the middle of the character at the position.
QPoint pointOf(TextEditInput* input, int position)
{
    QTextCursor cursor(input->document());
    cursor.setPosition(position);
    const QRect before = input->cursorRect(cursor);
    cursor.setPosition(position + 1);
    const QRect after = input->cursorRect(cursor);
    // Halfway between the cursor positions before and after the character. This holds while both
    // lie on the same line.
    return QPoint((before.center().x() + after.center().x()) / 2, before.center().y());
}

// Sends the event directly to the target, normally the input's viewport, because a scroll area
// receives its mouse events there.
void sendMouse(QWidget* target, QEvent::Type type, QPoint position, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    // Qt reports the buttons still held after the event: left for a press, none for a release. A
    // move is sent with none, so it is hovering and not dragging.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, QPointF(position), QPointF(target->mapToGlobal(position)), button, buttons, modifiers);
    QApplication::sendEvent(target, &event);
}

} // namespace

class TestTextEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void restrictedDocumentAndToolbar();
    void toolbarFollowsCursor_data();
    void toolbarFollowsCursor();
    void oneUpdatePerTurn();
    void scrollingCursorPaintsTheUncoveredStrip_data();
    void scrollingCursorPaintsTheUncoveredStrip();
    void sizeBoxShowsPoints();
    void typedSizeApplies();
    void previewsLeaveOneUndoStep_data();
    void previewsLeaveOneUndoStep();
    void hidingClosesSelector();
    void linkPopupOpens_data();
    void linkPopupOpens();
    void linkApplyAndRemove();
    void linkClicks_data();
    void linkClicks();
    void ctrlOverLinkShowsHand();
    void popupGoesWithEditor();
    void imagesOfDevicesAndPipesAreNotRead_data();
    void imagesOfDevicesAndPipesAreNotRead();
    void hostileMarkupShowsItsText_data();
    void hostileMarkupShowsItsText();

private:
    EditorFixture f;
};

void TestTextEdit::init()
{
    // If this check fails, Qt Test skips the test function, so the tests can rely on a shown
    // window.
    QVERIFY(f.setUp());
}

void TestTextEdit::cleanup()
{
    f.tearDown();
}

void TestTextEdit::restrictedDocumentAndToolbar()
{
    TextEdit* editor = f.editor;
    QVERIFY(qobject_cast<RestrictedTextDocument*>(editor->document()));
    QCOMPARE(editor->document(), editor->control()->document());
    // Giving the editor the focus passes it on to the input inside it.
    QCOMPARE(editor->focusProxy(), editor->input());
    // The popup's parent is the window and not the editor, so deleting the editor would not remove
    // it by Qt's ownership alone; popupGoesWithEditor() covers that.
    QCOMPARE(editor->linkPopup()->parentWidget(), f.window.get());
    QCOMPARE(editor->linkPopup()->objectName(), QStringLiteral("linkedit"));
    QCOMPARE(editor->linkToolbarButton()->popup(), editor->linkPopup());

    QStringList names;
    // Items of kind 1 carry no usable name and are written as "|", so a single string compares
    // both the order and the grouping of the toolbar.
    for (const ToolbarItem& item : editor->toolbar()->toolbarItems())
        names << (item.kind == 1 ? QStringLiteral("|") : item.widget->objectName());
    // The names of the size box and the font box are read from the widgets, so this check fixes
    // their places and not their names.
    QCOMPARE(names.join(QLatin1Char(',')),
             QStringLiteral("Change Text Foreground Color,Change Text Highlight Color,|,Toggle Bold Text,"
                            "Toggle Italic Text,Toggle Underline Text,|,Toggle Text Link,|,Toggle Bulleted List,"
                            "Align Text Left,|,%1,%2,|,Toggle Strikethrough Text,|,Indent Text,Unindent Text,|,"
                            "Clear Text Formatting")
                 .arg(editor->fontSizeBox()->objectName(), editor->fontBox()->objectName()));
}

void TestTextEdit::toolbarFollowsCursor_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("checked");

    // This row and the next fix the border: weight 600 checks the bold button and 500 does not.
    QTest::newRow("weight 600 is bold") << "<p><span style=\"font-weight:600\">xyz</span></p>"
                                        << QStringList{"Toggle Bold Text", "Align Text Left"};
    QTest::newRow("weight 500 is not") << "<p><span style=\"font-weight:500\">xyz</span></p>"
                                       << QStringList{"Align Text Left"};
    QTest::newRow("italic, underline, strikethrough")
        << "<p><span style=\"font-style:italic; text-decoration:underline line-through\">xyz</span></p>"
        << QStringList{"Toggle Italic Text", "Toggle Underline Text", "Toggle Strikethrough Text", "Align Text Left"};
    QTest::newRow("centred") << "<p align=\"center\">xyz</p>" << QStringList{"Align Text Center"};
    QTest::newRow("justified") << "<p align=\"justify\">xyz</p>" << QStringList{"Align Text Justify"};
    QTest::newRow("bulleted") << "<ul><li>xyz</li></ul>" << QStringList{"Toggle Bulleted List", "Align Text Left"};
    QTest::newRow("numbered") << "<ol><li>xyz</li></ol>" << QStringList{"Toggle Numbered List", "Align Text Left"};
    // A link also shows as underlined, although the HTML does not ask for it.
    QTest::newRow("link") << "<p><a href=\"https://example.com/a\">xyz</a></p>"
                          << QStringList{"Toggle Underline Text", "Toggle Text Link", "Align Text Left"};
}

void TestTextEdit::toolbarFollowsCursor()
{
    QFETCH(QString, html);
    QFETCH(QStringList, checked);
    f.editor->setHtml(html);
    // Position 1 lies inside "xyz", past its first character, so the cursor has the format under
    // test.
    f.moveTo(1);
    f.settle();
    QStringList shown;
    // The names are gathered in the order of the editor's children, so the expected lists have to
    // be in that order too.
    for (Action* action : f.editor->findChildren<Action*>(QString(), Qt::FindDirectChildrenOnly))
        if (action->isChecked())
            shown << action->name();
    QCOMPARE(shown, checked);
}

void TestTextEdit::oneUpdatePerTurn()
{
    f.editor->setHtml(QStringLiteral("<p><b>abc</b>def</p>"));
    f.moveTo(1);
    f.settle();
    Action* bold = f.action(QStringLiteral("Toggle Bold Text"));
    QVERIFY(bold->isChecked());
    QSignalSpy toggles(bold, &QAction::toggled);
    // Positions 1 and 2 are in the bold "abc", 4 and 5 in the plain "def". Following each move at
    // once would toggle the button five times. One update for the last position, 4, toggles it
    // once, to off.
    for (int position : {5, 1, 5, 2, 4})
        f.moveTo(position);
    // Nothing may happen yet, since the update waits for the event loop.
    QCOMPARE(toggles.count(), 0);
    f.settle();
    QCOMPARE(toggles.count(), 1);
    QVERIFY(!bold->isChecked());
}

void TestTextEdit::scrollingCursorPaintsTheUncoveredStrip_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("whole");
    QTest::newRow("opaque") << QColor(250, 250, 240) << false;
    // What shows through must be painted again under the moved text.
    QTest::newRow("see-through") << QColor(250, 250, 240, 120) << true;
}

void TestTextEdit::scrollingCursorPaintsTheUncoveredStrip()
{
    QFETCH(QColor, background);
    QFETCH(bool, whole);
    TextEditInput* input = f.editor->input();
    // As the program's style sheet leaves it: the background is not filled for the viewport.
    input->viewport()->setAutoFillBackground(false);
    QPalette palette = input->palette();
    palette.setColor(QPalette::Base, background);
    input->setPalette(palette);
    QString html;
    // Far more lines than the window can show, so moving the cursor down has to scroll in the end.
    for (int i = 0; i < 300; ++i)
        html += QStringLiteral("<p>line %1</p>").arg(i);
    f.editor->setHtml(html);
    input->setFocus();
    f.moveTo(0);
    f.settle();
    QWidget* viewport = input->viewport();
    // Paints what is outstanding now, so that the recorder added next does not count it.
    viewport->repaint();

    PaintedAreaRecorder recorder;
    viewport->installEventFilter(&recorder);
    QScrollBar* bar = input->verticalScrollBar();
    const int top = bar->value();
    // Presses Down until the view scrolls for the first time. The record is cleared before each
    // key, so it ends up holding only what the scrolling key painted. The bound of 300 is the
    // number of paragraphs and stops the loop if the view does not scroll.
    for (int i = 0; i < 300 && bar->value() == top; ++i) {
        recorder.painted = QRegion();
        QTest::keyClick(input, Qt::Key_Down);
        QApplication::processEvents();
    }
    QVERIFY(bar->value() != top);
    const QRect area = recorder.painted.boundingRect();
    QVERIFY2(!area.isEmpty(), "the scroll painted nothing");
    // Behind a see-through background the whole height must be painted. An opaque one lets the old
    // pixels be moved, so the painted area has to stay under half the height.
    if (whole)
        QCOMPARE(area.height(), viewport->height());
    else
        QVERIFY2(area.height() < viewport->height() / 2, qPrintable(QStringLiteral("painted %1 of %2 rows")
                                                                    .arg(area.height())
                                                                    .arg(viewport->height())));
    // The recorder lives on the stack, so it is taken off before it goes.
    viewport->removeEventFilter(&recorder);
}

void TestTextEdit::sizeBoxShowsPoints()
{
    ComboBox* box = f.editor->fontSizeBox();
    // 13 is not among the box's usual sizes, so showing it means adding an entry.
    QCOMPARE(box->findText(QStringLiteral("13")), -1);
    f.editor->setHtml(QStringLiteral("<p><span style=\"font-size:17px\">abc</span></p>"));
    f.moveTo(1);
    f.settle();
    // The document holds pixels and the box shows points. At 96 pixels to the inch, 17 pixels are
    // 17 * 72 / 96 = 12.75 points, shown as 13.
    QCOMPARE(box->currentText(), QStringLiteral("13"));
    // The new entry is put in its numerical place and not at the end.
    QCOMPARE(box->itemText(box->currentIndex() - 1), QStringLiteral("12"));
    QCOMPARE(box->itemText(box->currentIndex() + 1), QStringLiteral("14"));
    QCOMPARE(box->count(), int(QFontDatabase::standardSizes().size()) + 1);
    // Shown again, the size is not added twice.
    f.moveTo(0);
    f.settle();
    f.moveTo(2);
    f.settle();
    QCOMPARE(box->count(), int(QFontDatabase::standardSizes().size()) + 1);
}

void TestTextEdit::typedSizeApplies()
{
    f.editor->setHtml(QStringLiteral("<p>one two three</p>"));
    // Selects "two", the characters 4 to 6.
    f.select(4, 7);
    f.settle();
    ComboBox* box = f.editor->fontSizeBox();
    QLineEdit* field = box->lineEdit();
    field->setFocus();
    // The old text is selected so that the typed digits replace it.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("13"));
    QTest::keyClick(field, Qt::Key_Return);
    f.settle();
    // The way back from points to pixels: 13 * 96 / 72 = 17.33, stored as 17. The first and last
    // selected characters are both checked.
    QCOMPARE(charFormatAt(f.editor->document(), 4).intProperty(QTextFormat::FontPixelSize), 17);
    QCOMPARE(charFormatAt(f.editor->document(), 6).intProperty(QTextFormat::FontPixelSize), 17);
    // Character 7 is the space just after the selection and must keep its size.
    QVERIFY(charFormatAt(f.editor->document(), 7).intProperty(QTextFormat::FontPixelSize) != 17);
    QStringList sizes;
    for (int i = 0; i < box->count(); ++i)
        sizes << box->itemText(i);
    QStringList sorted = sizes;
    // Compared as numbers, because as text "10" would come before "9".
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    QCOMPARE(sizes, sorted);
    QCOMPARE(sizes.count(QStringLiteral("13")), 1);
    QCOMPARE(box->currentText(), QStringLiteral("13"));
    // Return hands the focus from the size field to the window.
    QVERIFY(f.window->hasFocus());
}

void TestTextEdit::previewsLeaveOneUndoStep_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("selection");
    QTest::newRow("text colour, selection") << 0 << true;
    QTest::newRow("highlight, selection") << 1 << true;
    QTest::newRow("text colour, no selection") << 0 << false;
}

void TestTextEdit::previewsLeaveOneUndoStep()
{
    QFETCH(int, target);
    QFETCH(bool, selection);
    // Target 0 is the text colour and any other the highlight, the same numbers
    // openColorSelector() takes.
    const int property = target == 0 ? QTextFormat::ForegroundBrush : QTextFormat::BackgroundBrush;
    QTextDocument* doc = f.editor->document();
    f.editor->setHtml(QStringLiteral("<p>alpha <span style=\"color:#102030; background-color:#405060\">beta</span> "
                                     "gamma</p>"));
    const QColor before = charFormatAt(doc, 7).brushProperty(property).color();
    // "beta" fills the positions 6 to 9, so the selection covers exactly that word and position 8
    // lies inside it.
    if (selection)
        f.select(6, 10);
    else
        f.moveTo(8);
    f.settle();
    // Counted after the text is set, so the difference below comes from the colour choice alone.
    const int steps = doc->availableUndoSteps();

    f.editor->openColorSelector(target);
    ColorSelectorCommandManager* manager = f.editor->colorManager();
    QVERIFY(manager->isSelectorVisible());
    const QList<QColor> previews{Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta};
    // Each colour set here is a preview, as when a user drags through the selector.
    for (const QColor& color : previews)
        manager->selector()->setSelectedColor(color);
    // With a selection the last preview shows in the document before it is committed.
    if (selection)
        QCOMPARE(charFormatAt(doc, 7).brushProperty(property).color(), QColor(Qt::magenta));
    manager->commitColor();
    f.settle();

    // Without a selection there is no text to colour. The document and its undo steps stay as they
    // were, and the colour goes into the cursor's format, where it applies to text typed next.
    if (!selection) {
        QCOMPARE(doc->availableUndoSteps(), steps);
        QCOMPARE(charFormatAt(doc, 7).brushProperty(property).color(), before);
        QCOMPARE(f.editor->control()->textCursor().charFormat().brushProperty(property).color(),
                 QColor(Qt::magenta));
        return;
    }
    // Five previews and the commit must add one undo step between them.
    QCOMPARE(doc->availableUndoSteps(), steps + 1);
    QCOMPARE(charFormatAt(doc, 7).brushProperty(property).color(), QColor(Qt::magenta));
    QCOMPARE(f.editor->currentColors().at(target), QColor(Qt::magenta));
    // One undo goes back to the colour from before the selector opened, and not to an earlier
    // preview such as yellow.
    doc->undo();
    QCOMPARE(charFormatAt(doc, 7).brushProperty(property).color(), before);
}

void TestTextEdit::hidingClosesSelector()
{
    f.editor->openColorSelector(1);
    QVERIFY(f.editor->colorManager()->isSelectorVisible());
    // The selector must not stay open once the editor it belongs to is hidden.
    f.editor->hide();
    QVERIFY(!f.editor->colorManager()->isSelectorVisible());
}

void TestTextEdit::linkPopupOpens_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("removeShown");

    // Position 6 is inside "here", with nothing selected. The popup takes the address of the link
    // around the cursor.
    QTest::newRow("on a link") << "<p>see <a href=\"https://example.com/x\">here</a> now</p>" << 6 << 6
                               << "https://example.com/x" << true;
    // The range 6 to 22 is "example.com/page". Selected text that looks like an address is offered
    // as the link.
    QTest::newRow("selected address") << "<p>go to example.com/page today</p>" << 6 << 22
                                      << "example.com/page" << false;
    // "the shop" does not look like an address, so the field starts empty.
    QTest::newRow("selected words") << "<p>go to the shop today</p>" << 6 << 14 << "" << false;
}

void TestTextEdit::linkPopupOpens()
{
    QFETCH(QString, html);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, field);
    QFETCH(bool, removeShown);
    f.editor->setHtml(html);
    f.editor->input()->setFocus();
    f.select(from, to);
    f.settle();
    Action* link = f.action(QStringLiteral("Toggle Text Link"));
    // Remembered because the shortcut belongs to a checkable action: opening the popup must not
    // flip the button before a link is applied or removed.
    const bool checked = link->isChecked();
    QCOMPARE(checked, removeShown);

    QTest::keyClick(f.editor->input(), Qt::Key_K, Qt::ControlModifier);
    // The popup may open on a later turn of the event loop, so the check waits for it.
    QTRY_VERIFY(f.editor->linkPopup()->isVisible());
    QCOMPARE(f.editor->linkField()->text(), field);
    // The address is selected as a whole, so that typing replaces it.
    QCOMPARE(f.editor->linkField()->selectedText(), field);
    QCOMPARE(f.editor->removeLinkButton()->isVisibleTo(f.editor->linkPopup()), removeShown);
    QCOMPARE(link->isChecked(), checked);
    // The document is untouched by opening.
    QCOMPARE(f.editor->document()->availableUndoSteps(), 0);
}

void TestTextEdit::linkApplyAndRemove()
{
    // Set before the link is made, as the new link takes this colour for its text.
    f.editor->setLinkColor(QColor(1, 2, 3));
    f.editor->setHtml(QStringLiteral("<p>one two</p>"));
    f.select(4, 7);
    // An address passed in goes into the field instead of one found in the text. The space in the
    // path must survive unchanged up to the link's href.
    f.editor->showLinkEditor(QStringLiteral("/tmp/some file.txt"));
    QTRY_VERIFY(f.editor->linkPopup()->isVisible());
    QCOMPARE(f.editor->linkField()->text(), QStringLiteral("/tmp/some file.txt"));
    f.editor->applyLinkButton()->click();
    // Applying the link closes the editing and gives the focus to the window.
    QVERIFY(f.window->hasFocus());
    QTextCharFormat format = charFormatAt(f.editor->document(), 5);
    QVERIFY(format.isAnchor());
    QCOMPARE(format.anchorHref(), QStringLiteral("/tmp/some file.txt"));
    QCOMPARE(format.foreground().color(), QColor(1, 2, 3));

    // Only the cursor is placed, inside "two". Removing a link must work without a selection.
    f.moveTo(5);
    f.settle();
    QCOMPARE(f.editor->currentAnchorHref(), QStringLiteral("/tmp/some file.txt"));
    f.editor->removeLinkButton()->click();
    QVERIFY(!charFormatAt(f.editor->document(), 5).isAnchor());
    // The field is emptied with the link, so the old address is not applied again by accident.
    QVERIFY(f.editor->linkField()->text().isEmpty());

    // An empty field only closes.
    const QString html = f.editor->toHtml();
    f.editor->linkField()->clear();
    f.editor->applyLinkButton()->click();
    QCOMPARE(f.editor->toHtml(), html);
}

void TestTextEdit::linkClicks_data()
{
    QTest::addColumn<QPoint>("moved");
    QTest::addColumn<bool>("otherLink");
    QTest::addColumn<bool>("emitted");
    QTest::newRow("in place") << QPoint(0, 0) << false << true;
    // The distance is the sum of both offsets: 6 + 4 = 10 still counts as a click, 6 + 5 = 11 no
    // longer does.
    QTest::newRow("distance 10") << QPoint(6, 4) << false << true;
    QTest::newRow("distance 11") << QPoint(6, 5) << false << false;
    QTest::newRow("released on another link") << QPoint() << true << false;
}

void TestTextEdit::linkClicks()
{
    QFETCH(QPoint, moved);
    QFETCH(bool, otherLink);
    QFETCH(bool, emitted);
    // The first link holds the characters 0 to 7 and the second 9 to 16, so 3 and 12 lie well
    // inside them. The large letters keep a release a few pixels away on the same link.
    f.editor->setHtml(QStringLiteral("<p style=\"font-size:40px\"><a href=\"https://a.example/\">WWWWWWWW</a> "
                                     "<a href=\"https://b.example/\">WWWWWWWW</a></p>"));
    f.settle();
    TextEditInput* input = f.editor->input();
    QSignalSpy clicked(f.editor, &TextEdit::linkClicked);
    const QPoint press = pointOf(input, 3);
    const QPoint release = otherLink ? pointOf(input, 12) : press + moved;
    // The release has to be over a link in each row, so that a missing signal is due to the
    // distance or the other link and not to empty space.
    QVERIFY(!input->anchorAt(release).isEmpty());
    sendMouse(input->viewport(), QEvent::MouseButtonPress, press);
    sendMouse(input->viewport(), QEvent::MouseButtonRelease, release);
    QCOMPARE(clicked.count(), emitted ? 1 : 0);
    // Without a signal there is no argument to read.
    if (emitted)
        QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("https://a.example/"));
}

void TestTextEdit::ctrlOverLinkShowsHand()
{
    f.editor->setHtml(QStringLiteral("<p style=\"font-size:40px\">plain <a href=\"https://a.example/\">link</a></p>"));
    f.settle();
    TextEditInput* input = f.editor->input();
    QWidget* area = input->viewport();
    // The shape to return to is read from the viewport and not assumed. The next check makes sure
    // that it can be told from the hand.
    const Qt::CursorShape normal = area->cursor().shape();
    QVERIFY(normal != Qt::PointingHandCursor);
    // In "plain link" the link starts at character 6, so 8 is on it and 2 is not.
    const QPoint onLink = pointOf(input, 8);
    const QPoint offLink = pointOf(input, 2);

    // Hovering over the link without Ctrl must leave the cursor alone.
    sendMouse(area, QEvent::MouseMove, onLink);
    QCOMPARE(area->cursor().shape(), normal);
    sendMouse(area, QEvent::MouseMove, onLink, Qt::ControlModifier);
    QCOMPARE(area->cursor().shape(), Qt::PointingHandCursor);
    sendMouse(area, QEvent::MouseMove, offLink, Qt::ControlModifier);
    QCOMPARE(area->cursor().shape(), normal);

    // Back over the link to show the hand again, so that the release of Ctrl has something to
    // undo.
    sendMouse(area, QEvent::MouseMove, onLink, Qt::ControlModifier);
    QCOMPARE(area->cursor().shape(), Qt::PointingHandCursor);
    // Ctrl let go: the key release restores the shape.
    input->updateLinkCursor(Qt::NoModifier, onLink);
    QCOMPARE(area->cursor().shape(), normal);
}

void TestTextEdit::popupGoesWithEditor()
{
    // Guarded pointers, since both objects are expected to be gone when they are looked at again.
    QPointer<PopupWidget> popup = f.editor->linkPopup();
    QPointer<IconButton> apply = f.editor->applyLinkButton();
    QVERIFY(popup && popup->parentWidget() == f.window.get());
    delete f.editor;
    // The fixture's pointer would otherwise point to a deleted editor until tearDown().
    f.editor = nullptr;
    QVERIFY(!popup);
    QVERIFY(!apply);
}

void TestTextEdit::imagesOfDevicesAndPipesAreNotRead_data()
{
    QTest::addColumn<bool>("fifo");
    QTest::newRow("/dev/zero") << false;
    QTest::newRow("named pipe") << true;
}

void TestTextEdit::imagesOfDevicesAndPipesAreNotRead()
{
    QFETCH(bool, fifo);
    QTemporaryDir dir;
    QString path = QStringLiteral("/dev/zero");
    if (fifo) {
        path = dir.filePath(QStringLiteral("pipe"));
        // Nobody opens the other end, and opening such a pipe for reading normally waits for a
        // writer.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    // A read would block on the pipe, or never end on the device.
    f.editor->setHtml(QStringLiteral("<p>a<img src=\"%1\">b<img src=\"%2\"></p>")
                          .arg(path, QUrl::fromLocalFile(path).toString()));
    f.settle();
    // Asking for the size makes the document lay itself out, and the grab below makes it paint.
    // Both are moments when an image would be loaded.
    QVERIFY(f.editor->document()->size().height() > 0);
    QVERIFY(!f.editor->input()->viewport()->grab().isNull());
    // The images stay in the text under both spellings, the plain path and the file URL; they are
    // just not read.
    QCOMPARE(f.editor->toHtml().count(QStringLiteral("<img")), 2);
}

// A comment from a scene file, or markup pasted or dropped into the comment editor through the
// text edit's own handling, that Qt could not parse and lay out in time: the comment shows its text.
void TestTextEdit::hostileMarkupShowsItsText_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("logged");
    // The tags are opened and not closed, so each one nests inside the one before. The only text
    // is "deep", at the innermost level.
    const QString lists = QStringLiteral("<ul><li>").repeated(20000) + QStringLiteral("deep");
    const QString tables = QStringLiteral("<table><tr><td>").repeated(5000) + QStringLiteral("deep");
    const QString nested = QStringLiteral("nested more than");
    QTest::newRow("lists 20000 deep, set") << lists << false << nested;
    QTest::newRow("lists 20000 deep, pasted") << lists << true << nested;
    QTest::newRow("tables 5000 deep, set") << tables << false << nested;
    QTest::newRow("tables 5000 deep, pasted") << tables << true << nested;
    // The text edit lays out the tables it pastes: twenty deep would take it most of a minute.
    QTest::newRow("tables 20 deep, pasted") << QStringLiteral("<table><tr><td>").repeated(20) + QStringLiteral("deep")
                                            << true << QStringLiteral("tables nested more than 4 deep");
}

void TestTextEdit::hostileMarkupShowsItsText()
{
    QFETCH(QString, html);
    QFETCH(bool, pasted);
    QFETCH(QString, logged);
    // Besides keeping the warning out of the log, this makes the test fail if no matching warning
    // arrives. It must come before the markup is set, because that is when the warning is logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(logged));
    if (pasted) {
        auto* data = new QMimeData;
        data->setHtml(html);
        // The clipboard takes ownership of the data, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(data);
        // The text edit's own paste, as its context menu runs it.
        f.editor->input()->paste();
    } else {
        f.editor->setHtml(html);
    }
    f.settle();
    QTextDocument* doc = f.editor->document();
    // The markup is gone and its text is kept.
    QCOMPARE(doc->toPlainText(), QStringLiteral("deep"));
    // No list and no table may be left, so the markup was dropped as a whole and not cut off at
    // some depth.
    QVERIFY(!doc->begin().textList());
    QVERIFY(doc->rootFrame()->childFrames().isEmpty());
    // Painting must work too, as deep nesting can also cost its time there.
    QVERIFY(!f.editor->input()->viewport()->grab().isNull());
}

QTEST_MAIN(TestTextEdit)
#include "tst_TextEdit.moc"
