/*
 * Drives the comment dialog of a scene item through Qt Test and checks what ends up in the item,
 * the undo history and the window. A fresh environment, host window and dialog are built before
 * every test function and data row, so nothing carries over between rows. The tests put an item
 * into the scene, hand it to showComment(), and then act on the dialog's editor, buttons or keys
 * as a user would. A question raised on the way is modal, so a hook has to be in place before the
 * click that raises it.
 */
#include "actions/ActionHandler.h"
#include "core/SettingsHandler.h"
#include "editors/LinkLineEdit.h"
#include "editors/TextEdit.h"
#include "editors/TextEditInput.h"
#include "history/CommandHandler.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"
#include "tools/CommentDialog.h"
#include "widgets/BaseFrame.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/ModalAnswerHook.h"
#include "widgets/PopupWidget.h"
#include "widgets/Toolbar.h"
#include "widgets/ToolbarButton.h"
#include "widgets/ToolbarItem.h"
#include "helper_ToolEnvironment.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include <sys/stat.h>

#include <memory>

namespace {

// Answers the discard question with the named button and counts the questions.
class CommentQuestionAnswer
{
public:
    explicit CommentQuestionAnswer(QString button)
        : button(std::move(button))
    {
        // The lambda captures this, so the hook must not outlive the object; the destructor
        // replaces it with an empty one. A dialog that is no ConfirmDialog gets false back, and is
        // neither answered nor listed in titles.
        ModalAnswerHook::set([this](QDialog* dialog) {
            auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
            if (!confirm)
                return false;
            // Recorded before the button is looked up, so a question that ends in reject() is
            // listed too.
            titles.append(confirm->title().sourceText);
            // A text that matches no button falls through to reject(). The row with "no such
            // button" in cancelling_data() uses this to stand for closing the question without
            // choosing.
            if (DialogButton* chosen = confirm->buttonByText(this->button))
                chosen->click();
            else
                dialog->reject();
            return true;
        });
    }
    ~CommentQuestionAnswer() { ModalAnswerHook::set({}); }

    QString button;
    QStringList titles;
};

} // namespace

// Qt Test calls init() and cleanup() around every data row as well as every plain test, and pairs
// a slot with the _data slot of the same name.
class TestCommentDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void saving_data();
    void saving();
    void cancelling_data();
    void cancelling();
    void longNameElidedInTitle();
    void opensShowingItsToolbar();
    void overflowShowsWhole();
    void linkTextOpensLinkPopup();
    void linkClickForwarded();
    void imageSourcesAreNotRead_data();
    void imageSourcesAreNotRead();
    void opensCentredOnItsWindow_data();
    void opensCentredOnItsWindow();

private:
    GraphicsGroupItem* addItem(qint64 id, const QString& name, const QString& comment);
    // Steps in the history: undoes until nothing is left and counts.
    int undoSteps();

    std::unique_ptr<ToolEnvironment> env;
    // Borrowed from env, like scene: both pointers dangle once env is reset.
    CommandHandler* history = nullptr;
    GraphicsScene* scene = nullptr;
    std::unique_ptr<QWidget> host;
    // Created with the host as its parent widget, so it goes when the host goes and cleanup() has
    // no delete for it. A test that deletes it must put a new one in its place, as
    // opensCentredOnItsWindow() does.
    CommentDialog* dialog = nullptr;
};

void TestCommentDialog::init()
{
    env = std::make_unique<ToolEnvironment>(QStringLiteral("comment.ini"), ToolEnvironment::Board::Scene);
    // On failure QVERIFY returns from init() here, before history and scene are taken from an
    // environment that is not usable.
    QVERIFY(env->isValid());
    history = env->history.get();
    scene = env->scene.get();
    host = std::make_unique<QWidget>();
    host->resize(400, 300);
    host->show();
    dialog = new CommentDialog(host.get(), scene, history);
    // The width of 500 set here is the limit that longNameElidedInTitle() measures the shown name
    // against.
    dialog->resize(500, 400);
}

// The host goes first and takes the dialog with it, because the dialog was given the scene and
// history that env owns. The other way round it would be destroyed while holding pointers to
// objects already gone.
void TestCommentDialog::cleanup()
{
    host.reset();
    env.reset();
}

// Adding the item must leave no step in the history: cancelling() expects canUndo() to be false
// afterwards, and saving() counts the steps of the save alone.
GraphicsGroupItem* TestCommentDialog::addItem(qint64 id, const QString& name, const QString& comment)
{
    auto* item = new GraphicsGroupItem();
    item->setId(id);
    item->setName(name);
    item->setComment(comment);
    scene->addItem(item, false);
    return item;
}

// Counting consumes the history: afterwards the changes are rolled back, so checks on the saved
// state belong before the call. The cap of 100 ends the loop with a wrong count, instead of a
// hang, should canUndo() stay true.
int TestCommentDialog::undoSteps()
{
    int steps = 0;
    while (history->canUndo() && steps < 100) {
        history->undo();
        ++steps;
    }
    return steps;
}

void TestCommentDialog::saving_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed"); // "-" leaves the text as loaded, "" empties it
    QTest::addColumn<QString>("how");   // "save", "escape", "shift escape", "delete first"
    QTest::addColumn<QString>("kept");  // what the stored comment contains afterwards, "" for none
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("steps");

    // A cleared rich text document still yields a full HTML skeleton from toHtml(), so storing
    // that would leave a comment that looks empty but is not. This row expects a null or empty
    // string and one undo step.
    QTest::newRow("emptied text saves nothing, not empty markup") << "<b>old</b>" << "" << "save" << "" << false << 1;
    QTest::newRow("written text saves its markup") << "" << "new words" << "save" << "new words" << false << 1;
    QTest::newRow("escape saves") << "<b>old</b>" << "typed then escaped" << "escape" << "typed then escaped"
                                  << false << 1;
    QTest::newRow("escape with a modifier does not") << "<b>old</b>" << "kept open" << "shift escape" << "old" << true
                                                     << 0;
    // The italics are looked for as the literal tag from the stored text. Qt writes italics as a
    // styled span, so the row would also notice the editor's own markup replacing the original.
    QTest::newRow("unchanged stored markup makes no step") << "<p>same <i>as</i> before</p>" << "-" << "save"
                                                           << "same <i>as</i> before" << false << 0;
    QTest::newRow("unchanged empty comment makes no step") << "" << "-" << "escape" << "" << false << 0;
    QTest::newRow("the item was deleted: only closes") << "<b>old</b>" << "lost" << "delete first" << "" << false << 0;
}

// Closes the dialog in one of four ways, then checks visibility, the stored comment and the number
// of undo steps, in that order. Taking "written text saves its markup": the text "new words" is
// typed over an empty comment, save closes the dialog, the comment contains "new words", one step
// is undone and the comment is empty again.
void TestCommentDialog::saving()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(QString, kept);
    QFETCH(bool, open);
    QFETCH(int, steps);

    GraphicsGroupItem* item = addItem(7, QStringLiteral("board"), stored);
    dialog->showComment(item);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->itemId(), qint64(7));
    TextEditInput* input = dialog->editor()->input();
    if (typed == QLatin1String(""))
        input->clear();
    else if (typed != QLatin1String("-"))
        input->setPlainText(typed);

    if (how == QLatin1String("save")) {
        dialog->saveButton()->click();
    } else if (how == QLatin1String("escape")) {
        QTest::keyClick(input, Qt::Key_Escape);
    } else if (how == QLatin1String("shift escape")) {
        QTest::keyClick(input, Qt::Key_Escape, Qt::ShiftModifier);
    } else {
        // The item disappears while the dialog still shows it, and saving must then cope with an
        // id that finds nothing. The local pointer is nulled so that the later checks on the
        // comment are skipped.
        delete item;
        item = nullptr;
        dialog->saveButton()->click();
    }

    QCOMPARE(dialog->isVisible(), open);
    // The id doubles as a sign of whether an item is being edited: it stays 7 while the dialog is
    // open and is -1 once it has closed.
    QCOMPARE(dialog->itemId(), open ? qint64(7) : qint64(-1));
    if (item) {
        // Saved text comes wrapped in the editor's markup, so a non-empty expectation is searched
        // for and not compared whole. The empty one needs an exact match, since contains("") is
        // true for any string.
        if (kept.isEmpty())
            QCOMPARE(item->comment(), QString());
        else
            QVERIFY2(item->comment().contains(kept), qPrintable(item->comment()));
    }
    // Must follow the checks above, as it undoes the save they look at.
    QCOMPARE(undoSteps(), steps);
    // One undo brings the stored comment back.
    if (item)
        QCOMPARE(item->comment(), stored);
}

void TestCommentDialog::cancelling_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed"); // "-" leaves the text as loaded
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("open");

    QTest::newRow("unchanged closes at once") << "<b>old</b>" << "-" << "Discard" << false << false;
    QTest::newRow("unchanged empty closes at once") << "" << "-" << "Discard" << false << false;
    // Clearing an editor that was already empty touches it without altering the content, and that
    // must not count as a change worth a question.
    QTest::newRow("an empty comment emptied is no change") << "" << "" << "Discard" << false << false;
    QTest::newRow("changed asks, Cancel keeps editing") << "<b>old</b>" << "other" << "Cancel" << true << true;
    QTest::newRow("changed asks, Discard closes unsaved") << "<b>old</b>" << "other" << "Discard" << true << false;
    QTest::newRow("written on nothing asks") << "" << "some" << "Cancel" << true << true;
    QTest::newRow("closing the question keeps editing") << "" << "some" << "no such button" << true << true;
}

// Cancel is clicked with an answer prepared, and the dialog either closes or stays open with the
// edit intact. In both cases the item and the history must be as they were before.
void TestCommentDialog::cancelling()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, answer);
    QFETCH(bool, asked);
    QFETCH(bool, open);

    GraphicsGroupItem* item = addItem(3, QStringLiteral("note"), stored);
    dialog->showComment(item);
    if (typed.isEmpty())
        dialog->editor()->input()->clear();
    else if (typed != QLatin1String("-"))
        dialog->editor()->input()->setPlainText(typed);
    // Taken before the click, as the reference for the rows where editing goes on.
    const QString edited = dialog->editor()->toHtml();

    // Has to exist before the click: the question is answered from inside it.
    CommentQuestionAnswer answers(answer);
    dialog->cancelButton()->click();
    // Comparing the whole list also catches a question asked twice, not just one that is missing.
    QCOMPARE(answers.titles, asked ? QStringList{QStringLiteral("Comment warning")} : QStringList());
    QCOMPARE(dialog->isVisible(), open);
    // Cancelling never stores anything; kept editing keeps the edit.
    QCOMPARE(item->comment(), stored);
    QVERIFY(!history->canUndo());
    if (open) {
        QCOMPARE(dialog->itemId(), qint64(3));
        QCOMPARE(dialog->editor()->toHtml(), edited);
    }
}

void TestCommentDialog::longNameElidedInTitle()
{
    const QString name = QString(400, QLatin1Char('W'));
    GraphicsGroupItem* item = addItem(4, name, QString());
    dialog->showComment(item);
    const QString title = dialog->frame()->title().translate();
    QVERIFY(title.startsWith(QStringLiteral("Comment ")));
    // Skips the 8 characters of "Comment " so that the name part is left; its last character must
    // be the ellipsis, U+2026.
    const QString shown = title.mid(8);
    QVERIFY(shown.endsWith(QChar(0x2026)));
    QVERIFY(shown.size() < name.size());
    QVERIFY(dialog->fontMetrics().horizontalAdvance(shown) <= 500);
    QCOMPARE(dialog->windowTitle(), title);
    QCOMPARE(dialog->frame()->titleLabel()->text(), title);

    // A short name stands whole.
    dialog->hide();
    dialog->showComment(addItem(5, QStringLiteral("sketch"), QString()));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Comment sketch"));
}

void TestCommentDialog::opensShowingItsToolbar()
{
    dialog->showComment(addItem(7, QStringLiteral("board"), QString()));
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Lets pending layout events run, so the overflow flags read below are the settled ones.
    QCoreApplication::processEvents();
    const QList<ToolbarItem>& items = dialog->editor()->toolbar()->toolbarItems();
    // Keeps the loop from passing on an empty or barely filled toolbar.
    QVERIFY(items.size() > 8);
    for (const ToolbarItem& item : items)
        QVERIFY2(!item.inOverflow && item.widget->isVisible(), item.widget->metaObject()->className());
}

void TestCommentDialog::overflowShowsWhole()
{
    dialog->showComment(addItem(8, QStringLiteral("board"), QString()));
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Made as small as it goes, the window folds most of the toolbar into its overflow.
    dialog->resize(dialog->minimumSizeHint());
    // Folding follows the resize through the event loop, so the button is polled for instead of
    // checked once.
    QTRY_VERIFY(dialog->editor()->toolbar()->overflowMoreButton()->isVisible());
    QTest::mouseClick(dialog->editor()->toolbar()->overflowMoreButton(), Qt::LeftButton);
    PopupWidget* popup = dialog->editor()->toolbar()->overflowArea();
    QTRY_VERIFY(popup->isVisible());
    QCoreApplication::processEvents();
    // Neither the text area nor anything else of the window covers or clips it, and it has the
    // room its buttons ask for.
    QCOMPARE(popup->visibleRegion(), QRegion(popup->rect()));
    QVERIFY2(popup->height() >= popup->sizeHint().height(),
             qPrintable(QStringLiteral("%1 < %2").arg(popup->height()).arg(popup->sizeHint().height())));
    // mapTo() requires the dialog to be an ancestor of the popup. The popup is thus a child inside
    // the window, which is why it can be clipped or covered and its visible region is worth
    // checking.
    const QRect inWindow(popup->mapTo(dialog, QPoint(0, 0)), popup->size());
    QVERIFY(dialog->rect().contains(inWindow));
}

void TestCommentDialog::linkTextOpensLinkPopup()
{
    dialog->showComment(addItem(6, QStringLiteral("photo"), QString()));
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    const QString path = QStringLiteral("refs/photo one.png");
    dialog->setLinkText(path);
    PopupWidget* popup = dialog->editor()->linkPopup();
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    QCOMPARE(dialog->editor()->linkField()->text(), path);
    // A second answer while the popup is open replaces the text and keeps the popup open.
    dialog->setLinkText(QStringLiteral("other.png"));
    QVERIFY(popup->isVisible());
    QCOMPARE(dialog->editor()->linkField()->text(), QStringLiteral("other.png"));
}

void TestCommentDialog::linkClickForwarded()
{
    dialog->showComment(addItem(8, QStringLiteral("linked"), QStringLiteral("<p><a href=\"https://example.org/ref\">a reference to read</a></p>")));
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    TextEditInput* input = dialog->editor()->input();
    // Starts from the cursor rectangle at the beginning of the first block and moves 20 pixels
    // right, into the link's text. The check on anchorAt() makes sure the point really hits the
    // link before the click relies on it.
    const QPoint onLink =
        input->cursorRect(QTextCursor(input->document()->findBlockByNumber(0))).center() + QPoint(20, 0);
    QVERIFY(!input->anchorAt(onLink).isEmpty());
    // Has to be connected before the click, since a spy records just the signals sent after its
    // creation.
    QSignalSpy clicked(dialog, &CommentDialog::linkClicked);
    QTest::mouseClick(input->viewport(), Qt::LeftButton, Qt::NoModifier, onLink);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().at(0).toString(), QStringLiteral("https://example.org/ref"));
}

void TestCommentDialog::imageSourcesAreNotRead_data()
{
    QTest::addColumn<QString>("source");

    QTest::newRow("endless device") << "/dev/zero";
    QTest::newRow("endless device as a file address") << "file:///dev/zero";
    // A marker, not a path: the pipe lives in a temporary folder whose name is known at run time,
    // so the test swaps in the real path.
    QTest::newRow("named pipe without a writer") << "FIFO";
}

// A source that is read shows up as a test that hangs, not as a failed comparison: the device has
// no end, and opening a pipe for reading blocks until someone writes.
void TestCommentDialog::imageSourcesAreNotRead()
{
    QFETCH(QString, source);
    QTemporaryDir folder;
    if (source == QLatin1String("FIFO")) {
        source = folder.filePath(QStringLiteral("pipe"));
        QCOMPARE(::mkfifo(QFile::encodeName(source).constData(), 0600), 0);
    }
    // Reading either would never end: opening, laying out and painting the comment must not try.
    const QString comment = QStringLiteral("<p>before<img src=\"%1\" width=\"20\" height=\"20\">after</p>").arg(source);
    GraphicsGroupItem* item = addItem(9, QStringLiteral("hostile"), comment);
    dialog->showComment(item);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Renders the input into a pixmap, which forces the painting of the image's place even if the
    // window has not painted yet.
    dialog->editor()->input()->grab();
    QCoreApplication::processEvents();
    QVERIFY(dialog->editor()->document()->toPlainText().contains(QStringLiteral("before")));
    dialog->saveComment();
    // Either outcome is accepted: the comment rewritten in the editor's markup with its text kept,
    // or the original left untouched.
    QVERIFY(item->comment().contains(QStringLiteral("before")) || item->comment() == comment);
}

void TestCommentDialog::opensCentredOnItsWindow_data()
{
    QTest::addColumn<bool>("fromInside");
    QTest::newRow("given the window") << false;
    // As the canvas gives it: the widget that holds the view.
    QTest::newRow("given a widget inside the window") << true;
}

// Not at the screen's corner over the window's title: in the middle of the window, each time.
void TestCommentDialog::opensCentredOnItsWindow()
{
    QFETCH(bool, fromInside);
    // Inside the 800 × 600 screen of the offscreen platform, where nothing needs keeping on screen.
    host->setGeometry(50, 40, 700, 520);
    auto* inside = new QWidget(host.get());
    inside->setGeometry(0, 0, 200, 150);
    // A child added to a window that is already visible stays hidden until shown.
    inside->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    // The parent is passed at construction, so the dialog from init() is replaced by one made with
    // the widget under test.
    delete dialog;
    dialog = new CommentDialog(fromInside ? inside : host.get(), scene, history);
    dialog->resize(500, 400);
    GraphicsGroupItem* item = addItem(1, QStringLiteral("item"), QString());
    for (int i = 0; i < 2; ++i) {
        dialog->showComment(item);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        const QPoint offset = dialog->frameGeometry().center() - host->frameGeometry().center();
        // Allows for rounding when centres fall between pixels: an offset of (1, 1) passes, (2, 1)
        // does not.
        QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));
        // Moved away and opened again: centred again.
        dialog->hide();
        dialog->move(0, 0);
    }
}

// Supplies main() with an application object and runs the slots. The moc include after it is
// needed because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestCommentDialog)
#include "tst_commentdialog.moc"
