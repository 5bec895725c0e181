/*
 * Checks the undoable commands on text notes: colour, style and markup changes over several notes,
 * and the command that covers one whole editing of a single note. In each test the command is made
 * first, so that it can take in the old state, then the notes are changed directly, and only then
 * is the command executed. The history keeps a command that changed something and deletes one that
 * did not, which the tests observe through QPointer. Undo and redo are then checked against the
 * notes and against the value the command reports.
 */
#include "commands/CommandView.h"
#include "commands/TextBackgroundColorChangeCommand.h"
#include "commands/TextChangeCommand.h"
#include "commands/TextHtmlChangeCommand.h"
#include "commands/TextStyleChangeCommand.h"
#include "history/CommandHandler.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "scene/GridHandler.h"

#include <QPointer>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <memory>

namespace {

// An identity view without padding, so that one view pixel equals one scene unit in these tests.
class FlatView : public CommandView
{
public:
    QTransform viewTransform() const override { return {}; }
    int alignmentPadding() const override { return 0; }
};

// Counts by undoing down to the bottom and then redoing the same number, so the history ends where
// it was. Every counted command is undone and redone once on the way, so later checks see a redone
// state.
int undoSteps(CommandHandler& history)
{
    int steps = 0;
    while (history.canUndo()) {
        history.undo();
        ++steps;
    }
    for (int i = 0; i < steps; ++i)
        history.redo();
    return steps;
}

// The bounding rectangle is local to the note; mapping the corner makes positions comparable even
// when the note's transform changes along with its size.
QPointF topLeft(const GraphicsTextItem* note)
{
    return note->mapToScene(note->boundingRect().topLeft());
}

QPointF topRight(const GraphicsTextItem* note)
{
    return note->mapToScene(note->boundingRect().topRight());
}

} // namespace

// The note commands: property changes over several notes and one whole editing of one note.
class TestNoteCommands : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CommandHandler> m_history;
    std::unique_ptr<GridHandler> m_grid;
    std::unique_ptr<GraphicsScene> m_scene;
    FlatView m_view;
    qint64 m_nextId = 1;

    // The control is created before the text is set, so the text goes into a live document at once
    // and does not stay pending.
    GraphicsTextItem* note(const QString& text = QStringLiteral("note"), QPointF at = QPointF())
    {
        auto* created = new GraphicsTextItem;
        created->setId(m_nextId++);
        created->ensureControl();
        created->setPlainText(text);
        created->setItemTransform(QTransform::fromTranslate(at.x(), at.y()));
        m_scene->addItem(created, false);
        return created;
    }

    // The view's protocol: finish the active command, then execute it.
    void finish(TextChangeCommand* command)
    {
        // The end state has to be recorded before the history takes over. Afterwards the command
        // may already be deleted, so a caller may use its pointer only when the edit changed
        // something.
        command->recordTransforms();
        m_history->execute(command);
    }

private Q_SLOTS:
    void init()
    {
        m_history = std::make_unique<CommandHandler>();
        m_grid = std::make_unique<GridHandler>();
        m_scene = std::make_unique<GraphicsScene>(nullptr, nullptr, m_grid.get());
    }

    void cleanup()
    {
        // The history goes first because its commands point to notes in the scene, and the scene
        // goes before the grid handler it was given.
        m_history.reset();
        m_scene.reset();
        m_grid.reset();
    }

    void backgroundOfThreeNotes()
    {
        const QColor red(Qt::red);
        const QColor green(Qt::green);
        QList<GraphicsTextItem*> notes{note(), note(), note()};
        notes[0]->setBackgroundColor(red);
        notes[1]->setBackgroundColor(green);
        // Made while the notes are still red, green and without a colour, so these are the values
        // undo has to bring back. The QPointer turns null if the history deletes the command.
        QPointer<TextBackgroundColorChangeCommand> command = new TextBackgroundColorChangeCommand(notes);
        for (GraphicsTextItem* n : notes)
            n->setBackgroundColor(green);
        m_history->execute(command);
        QVERIFY(command);
        QCOMPARE(undoSteps(*m_history), 1);
        // The count above has undone and redone the step, so the command is in its done state and
        // reports the new colour.
        QCOMPARE(command->valueFor(notes[0]), green);
        m_history->undo();
        QCOMPARE(notes[0]->backgroundColor(), red);
        QCOMPARE(notes[1]->backgroundColor(), green);
        // The third note had no colour of its own, and undo must return it to that state instead
        // of giving it some default.
        QVERIFY(!notes[2]->backgroundColor().isValid());
        QCOMPARE(command->valueFor(notes[0]), red);
        m_history->redo();
        for (GraphicsTextItem* n : notes)
            QCOMPARE(n->backgroundColor(), green);
        QCOMPARE(QString::fromLatin1(command->metaObject()->className()),
                 QStringLiteral("TextBackgroundColorChangeCommand"));
    }

    void unchangedPropertiesLeaveNoStep()
    {
        QList<GraphicsTextItem*> notes{note(QStringLiteral("a")), note(QStringLiteral("b"))};
        // Nothing changes between making and executing the command, so its old and new values are
        // equal and the history drops it.
        QPointer<TextHtmlChangeCommand> html = new TextHtmlChangeCommand(notes);
        m_history->execute(html);
        QVERIFY(!html);
        QPointer<TextStyleChangeCommand> style = new TextStyleChangeCommand(notes);
        m_history->execute(style);
        QVERIFY(!style);
        QVERIFY(!m_history->canUndo());
    }

    void styleAndHtmlFollowTheDoneState()
    {
        QList<GraphicsTextItem*> notes{note(QStringLiteral("first")), note(QStringLiteral("second"))};
        const QString oldHtml = notes[1]->toHtml();
        auto* style = new TextStyleChangeCommand(notes);
        notes[1]->setNoteStyle(GraphicsTextItem::Compact, false);
        m_history->execute(style);
        QCOMPARE(style->valueFor(notes[1]), GraphicsTextItem::Compact);
        // The first note was listed but not changed, so its value is the same on both sides of the
        // step.
        QCOMPARE(style->valueFor(notes[0]), GraphicsTextItem::Default);
        QCOMPARE(QString::fromLatin1(style->metaObject()->className()), QStringLiteral("TextStyleChangeCommand"));

        auto* html = new TextHtmlChangeCommand(notes);
        notes[1]->setPlainText(QStringLiteral("changed"));
        m_history->execute(html);
        QCOMPARE(html->valueFor(notes[1]), notes[1]->toHtml());
        // Steps come off in reverse order: this undo takes back only the markup, and the compact
        // style stays until the next one.
        m_history->undo();
        QCOMPARE(notes[1]->toPlainText(), QStringLiteral("second"));
        QCOMPARE(html->valueFor(notes[1]), oldHtml);
        m_history->undo();
        QCOMPARE(notes[1]->noteStyle(), GraphicsTextItem::Default);
        // The first redo brings back the style and the second the markup, so both are needed
        // before the checks below.
        m_history->redo();
        m_history->redo();
        QCOMPARE(notes[1]->noteStyle(), GraphicsTextItem::Compact);
        QCOMPARE(notes[1]->toPlainText(), QStringLiteral("changed"));
        QCOMPARE(QString::fromLatin1(html->metaObject()->className()), QStringLiteral("TextHtmlChangeCommand"));
    }

    void typingKeepsTheTopLeftCorner()
    {
        GraphicsTextItem* n = note(QStringLiteral("a"), QPointF(100, 50));
        QVERIFY(n->isAutoSized());
        const QPointF corner = topLeft(n);
        const QSizeF size = n->boundingRect().size();
        const QTransform placed = n->globalTransform();
        auto* command = new TextChangeCommand(n, &m_view, m_grid.get());
        QCOMPARE(command->currentHtml(), n->toHtml());
        // Inserting through a cursor changes the live document as typing does; the line break
        // starts a second block, so the note grows in both directions.
        QTextCursor cursor(n->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral(" longer text\nand a second line"));
        QVERIFY(n->boundingRect().width() > size.width());
        QVERIFY(n->boundingRect().height() > size.height());
        // Checked before the command is finished: the corner has to hold while the text grows, not
        // only once the edit is complete.
        QVERIFY(QLineF(topLeft(n), corner).length() < 1e-9);
        const QString typed = n->toHtml();
        finish(command);
        QCOMPARE(undoSteps(*m_history), 1);
        QCOMPARE(command->currentHtml(), typed);

        m_history->undo();
        QCOMPARE(n->toPlainText(), QStringLiteral("a"));
        QCOMPARE(n->boundingRect().size(), size);
        // Size and transform are both compared, because either of them alone could put the note's
        // visible corner somewhere else.
        QVERIFY(TransformCommand::fuzzyEqual(n->globalTransform(), placed));
        QVERIFY(command->currentHtml() != typed);
        m_history->redo();
        QCOMPARE(n->toPlainText(), QStringLiteral("a longer text\nand a second line"));
        QVERIFY(QLineF(topLeft(n), corner).length() < 1e-9);
    }

    void replacedTextComesBack_data()
    {
        QTest::addColumn<bool>("control");
        QTest::addColumn<bool>("startAsHtml");
        QTest::newRow("shown note") << true << false;
        QTest::newRow("shown note from markup") << true << true;
        // A loader's note keeps its text pending until it is shown.
        QTest::newRow("note not yet shown") << false << false;
    }

    void replacedTextComesBack()
    {
        QFETCH(bool, control);
        QFETCH(bool, startAsHtml);
        // Built by hand because the note() helper always creates the control, which would rule out
        // the pending case.
        auto* n = new GraphicsTextItem;
        n->setId(m_nextId++);
        if (control)
            n->ensureControl();
        if (startAsHtml)
            n->setHtml(QStringLiteral("<p>old <b>words</b></p>"));
        else
            n->setPlainText(QStringLiteral("old words"));
        m_scene->addItem(n, false);
        const QString startHtml = n->toHtml();

        QPointer<TextChangeCommand> command = new TextChangeCommand(n, &m_view, m_grid.get());
        n->setPlainText(QStringLiteral("new text"));
        QCOMPARE(n->toPlainText(), QStringLiteral("new text"));
        finish(command);
        // The pointer is still set, so the history kept the command and undo below has a step to
        // work on.
        QVERIFY(command);
        QVERIFY(m_history->canUndo());

        m_history->undo();
        QCOMPARE(n->toPlainText(), QStringLiteral("old words"));
        // A shown note's markup goes through the document and may come back reworded; a pending one is
        // what is stored, as it was.
        if (!control)
            QCOMPARE(n->toHtml(), startHtml);
        m_history->redo();
        QCOMPARE(n->toPlainText(), QStringLiteral("new text"));
        m_history->undo();
        // Creating the control between undo and redo turns a pending note into a shown one. The
        // restored text must reach the new document, and the same command must still be able to
        // redo on it.
        n->ensureControl();
        QCOMPARE(n->toPlainText(), QStringLiteral("old words"));
        m_history->redo();
        QCOMPARE(n->toPlainText(), QStringLiteral("new text"));
    }

    void editingWithoutChangeLeavesNoStep()
    {
        GraphicsTextItem* n = note();
        QPointer<TextChangeCommand> command = new TextChangeCommand(n, &m_view, m_grid.get());
        // These properties are read before finish(), since an edit without change ends with the
        // command deleted.
        QVERIFY(!command->finishesWithInteraction());
        QCOMPARE(command->kind(), 1);
        QCOMPARE(QString::fromLatin1(command->metaObject()->className()), QStringLiteral("TextChangeCommand"));
        finish(command);
        QVERIFY(!command);
        QVERIFY(!m_history->canUndo());
    }

    void resize_data()
    {
        QTest::addColumn<int>("edges");
        QTest::addColumn<QPointF>("drag"); // pointer offset from the grabbed edge
        QTest::addColumn<QSizeF>("fixed");
        QTest::addColumn<bool>("rightStays");
        // The note is 200 wide with a fixed size; the anchor is the opposite edge's corner.
        // The note keeps the width its empty text needs: the request is 10 wide.
        GraphicsTextItem narrowest;
        // This note is never added to a scene. It only measures the narrowest width, which depends
        // on the font and so cannot be written down as a fixed number.
        narrowest.ensureControl();
        narrowest.setFixedSize(QSizeF(10, 80));
        QTest::newRow("left edge past the right edge") << 8 << QPointF(500, 0) << narrowest.fixedSize() << true;
        // Dragging the left edge 50 outwards gives 200 + 50 = 250, and the height stays fixed at
        // 80.
        QTest::newRow("left edge outwards") << 8 << QPointF(-50, 0) << QSizeF(250, 80) << true;
        QTest::newRow("right edge inwards") << 2 << QPointF(-60, 0) << QSizeF(140, 80) << false;
        // A height the text fills is left to the text: the bottom edge stays, the note is one line high.
        QTest::newRow("top edge past the bottom") << 1 << QPointF(0, 300) << QSizeF(200, -1) << false;
    }

    void resize()
    {
        QFETCH(int, edges);
        QFETCH(QPointF, drag);
        QFETCH(QSizeF, fixed);
        QFETCH(bool, rightStays);
        // The text is empty so that the content limits the size as little as possible.
        GraphicsTextItem* n = note(QString(), QPointF(300, 300));
        n->setFixedSize(QSizeF(200, 80));
        const QRectF start = n->mapRectToScene(n->boundingRect());
        auto* command = new TextChangeCommand(n, &m_view, m_grid.get());
        QPointF grab;
        QPointF anchor;
        // Edge value 8 is the left edge, 2 the right and 1 the top. The anchor is taken on the
        // edge opposite the grabbed one.
        if (edges == 8) {
            grab = start.topLeft();
            anchor = start.bottomRight();
        } else if (edges == 2) {
            grab = start.topRight();
            anchor = start.topLeft();
        } else {
            grab = start.topLeft();
            anchor = start.bottomLeft();
        }
        command->beginResize(edges, anchor, grab);
        // The drag arrives in two positions, each measured from the grab point, so the first half
        // must not be counted again when the second comes.
        command->updateInteraction(grab + drag / 2);
        command->updateInteraction(grab + drag);
        // Called with edge 0 to let go of the edge before the outcome is measured.
        command->beginResize(0, QPointF(), QPointF());
        QCOMPARE(n->fixedSize(), fixed);
        const QRectF now = n->mapRectToScene(n->boundingRect());
        if (rightStays)
            QVERIFY(std::abs(now.right() - start.right()) < 1e-9);
        else
            QVERIFY(std::abs(now.left() - start.left()) < 1e-9);
        // Dragging the top must hold the bottom edge, even though the height falls back to that of
        // one text line.
        if (edges == 1)
            QVERIFY(std::abs(now.bottom() - start.bottom()) < 1e-9);
        else
            QVERIFY(std::abs(now.top() - start.top()) < 1e-9);
        finish(command);
        m_history->undo();
        QCOMPARE(n->fixedSize(), QSizeF(200, 80));
        QCOMPARE(n->mapRectToScene(n->boundingRect()), start);
    }

    void rightEdgeKeepsAutomaticHeight()
    {
        GraphicsTextItem* n = note(QStringLiteral("some words to wrap"), QPointF(0, 0));
        n->setFixedSize(QSizeF(300, -1));
        const QRectF start = n->mapRectToScene(n->boundingRect());
        auto* command = new TextChangeCommand(n, &m_view, m_grid.get());
        command->beginResize(2, start.topLeft(), start.topRight());
        // The pointer also moves 40 down, which the right edge must ignore: the width becomes 300
        // - 200 = 100 and the height stays -1, meaning automatic.
        command->updateInteraction(start.topRight() + QPointF(-200, 40));
        QCOMPARE(n->fixedSize().height(), -1.0);
        QCOMPARE(n->fixedSize().width(), 100.0);
        QVERIFY(std::abs(topLeft(n).x() - start.left()) < 1e-9);
        QVERIFY(std::abs(topLeft(n).y() - start.top()) < 1e-9);
        QVERIFY(topRight(n).x() < start.right());
        finish(command);
    }

    void checkboxToggleIsOneStep()
    {
        GraphicsTextItem* n = note(QStringLiteral("buy paint"));
        QTextCursor cursor(n->document());
        cursor.createList(QTextListFormat::ListDisc);
        QTextBlockFormat format = cursor.blockFormat();
        format.setMarker(QTextBlockFormat::MarkerType::Unchecked);
        cursor.setBlockFormat(format);
        // Clears the edits made to set up the list, so that the note's own undo stack does not
        // start with them.
        n->clearUndoRedoStacks();
        // The block is looked up on each call, because undo and redo may replace the document's
        // content and leave a stored block out of date.
        auto marker = [n]() { return n->document()->firstBlock().blockFormat().marker(); };

        auto* command = new TextChangeCommand(n, &m_view, m_grid.get());
        n->toggleCheckbox(n->document()->firstBlock());
        finish(command);
        QCOMPARE(marker(), QTextBlockFormat::MarkerType::Checked);
        QCOMPARE(undoSteps(*m_history), 1);
        m_history->undo();
        QCOMPARE(marker(), QTextBlockFormat::MarkerType::Unchecked);
        m_history->redo();
        QCOMPARE(marker(), QTextBlockFormat::MarkerType::Checked);
    }
};

// Provides main() with an application object, which fonts, text layout and the scene need.
QTEST_MAIN(TestNoteCommands)
#include "tst_notecommands.moc"
