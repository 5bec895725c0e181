/*
 * Exercises editing on the canvas view: drops from other applications, clicks on links, checkboxes
 * and locked items, and the note, crop and drawing modes with their effect on the undo history.
 * For each row init() builds a shown fixture with item 1 and a floating overlay, and fits a known
 * scene area, so fixed scene points can be turned into viewport points. Tests that need toasts or
 * a serializer replace that fixture with their own. Helpers either send real window events, as
 * click() does, or put the view straight into a mode, as startMode() does. Launchers that only
 * record stand in for the desktop.
 */
#include "helper_FakeSceneSerializer.h"
#include "helper_ViewFixture.h"

#include "commands/GizmoCropCommand.h"
#include "commands/TextChangeCommand.h"
#include "history/CommandHandler.h"
#include "images/GraphicsImageItem.h"
#include "platform/LinkLauncher.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "scene/GridHandler.h"
#include "scene/Toast.h"
#include "widgets/RichTextLabel.h"
#include "actions/KeyFunctions.h"
#include "core/ErrorCodes.h"
#include "scene/ToastHandler.h"
#include "core/Setting.h"
#include "scene/GraphicsDrawItem.h"
#include "tools/CommentDialog.h"
#include "editors/LinkLineEdit.h"
#include "editors/TextEdit.h"
#include "editors/TextEditInput.h"
#include "widgets/PopupWidget.h"
#include "tools/DrawToolbar.h"
#include "tools/NoteEditingToolbar.h"
#include "editors/ColorSelector.h"
#include "editors/ColorSelectorCommandManager.h"
#include "tools/PlatformHandler.h"
#include "tools/TransformGizmo.h"
#include "tools/UnlockToolbar.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/ModalAnswerHook.h"
#include "widgets/ToolTip.h"
#include "widgets/ToolTipHandler.h"
#include "view/GraphicsView.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QFile>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QGuiApplication>
#include <QPainterPath>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFormat>
#include <QUrl>
#include <QWindow>

namespace {

// An item that takes drags but refuses what is dropped on it, as an item that cannot use the data.
class RefusingDropItem : public RectItem
{
public:
    using RectItem::RectItem;
    // Switched on in a separate call because the inherited constructors leave no place for it. A
    // graphics item takes no drags by default, so without this call the drop would never reach the
    // item.
    void init() { setAcceptDrops(true); }

protected:
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override { event->accept(); }
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override { event->accept(); }
    // The drag was welcome up to this point, so the refusal comes only with the drop itself. The
    // view must not read the accepted moves as a sign that the drop was used.
    void dropEvent(QGraphicsSceneDragDropEvent* event) override { event->ignore(); }
};

// Rich text as a note editor puts it on the clipboard or into a drag.
const QString noteRichText = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\"><html><head><meta name=\"qrichtext\" content=\"1\" />"
    "</head><body><!--StartFragment-->dropped<!--EndFragment--></body></html>");

// Records what would have been handed to the desktop.
class RecordingLauncher : public LinkLauncher
{
public:
    // Reports success without opening anything, so the code under test follows its normal path
    // while the test run starts no browser.
    bool openUrl(const QUrl& url) override
    {
        opened.append(url.toString());
        return true;
    }
    bool showInFolder(const QString& path) override
    {
        shown.append(path);
        return true;
    }
    QStringList opened;
    QStringList shown;
};

// A scene database that hands out ids for new items, or fails to store them.
class StoringSerializer : public FakeSceneSerializer
{
public:
    // Counts the call first, so refused and failed attempts show up in stores as well. An item
    // that already has an id is answered with an error, which catches a note being stored twice.
    // Successful calls hand out 100, 101 and so on, well away from the small ids the tests give to
    // their own items.
    Result<qint64> storeItems(GraphicsItem*, qint64 itemId) override
    {
        ++stores;
        if (itemId != GraphicsItem::InvalidId)
            return Error(ErrorCodes::sqliteerr, {QStringLiteral("a new item has no id yet")});
        if (fail)
            return Error(ErrorCodes::dblocked);
        return nextId++;
    }
    int stores = 0;
    bool fail = false;
    qint64 nextId = 100;
};

// A launcher that knows a few addresses and fails on every other one.
class ChoosyLauncher : public LinkLauncher
{
public:
    // Hosts that begin with "fail" are reported as not opened, all others as opened. The address
    // is recorded in both cases, so opened counts attempts and not successes.
    bool openUrl(const QUrl& url) override
    {
        opened.append(url.toString());
        return !url.host().startsWith(QLatin1String("fail"));
    }
    bool showInFolder(const QString& path) override
    {
        shown.append(path);
        return true;
    }
    QStringList opened;
    QStringList shown;
};

// Keeps the answers to the move and the drop apart, because a target may accept the one and still
// refuse the other. Both stay false until an event has been accepted.
struct DragOutcome
{
    bool moveAccepted = false;
    bool dropAccepted = false;
};

// A whole drag over the widget at its local point, through the application as the window system
// delivers it: the enter finds the widget that takes drops, the move and drop follow it.
DragOutcome dragAndDrop(QWidget* target, const QPoint& local, QMimeData* data)
{
    DragOutcome outcome;
    QDragEnterEvent enter(local, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(local, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    outcome.moveAccepted = move.isAccepted();
    // The drop is sent even when the move was refused, which a window system would not do. Tests
    // for refused data therefore look at moveAccepted and also count the requests, which covers
    // this extra drop. The data stays with the caller and has to outlive the call.
    QDropEvent drop(QPointF(local), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    outcome.dropAccepted = drop.isAccepted();
    return outcome;
}

} // namespace

// Item editing, pointer and keys, and drops from other applications on the canvas view.
class TestViewEditing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Signal arguments of these pointer types have to be known to the meta-type system before
        // QSignalSpy can record them and value<>() can read them back.
        qRegisterMetaType<const QMimeData*>();
        qRegisterMetaType<GraphicsItem*>();
    }
    void init();
    void cleanup();

    void dropsBecomeOneRequest_data();
    void dropsBecomeOneRequest();
    void noteRichTextOnlyIntoEditedNote();
    void refusedDropEmitsNothing();

    void linkClicks_data();
    void linkClicks();
    void linkTargets_data();
    void linkTargets();
    void checkboxClicks_data();
    void checkboxClicks();
    void clicksOnLockedItems_data();
    void clicksOnLockedItems();
    void doubleClicks();
    void doubleClicksThroughTheWindow();
    void pressElsewhereEndsNoteEditing();
    void cropKeys_data();
    void cropKeys();
    void parenting_data();
    void parenting();

    void newNotes_data();
    void newNotes();
    void failedNoteStoreLeavesNothing();
    void emptiedNoteLeavesItsChildren_data();
    void emptiedNoteLeavesItsChildren();
    void lastUsedNoteStyle_data();
    void lastUsedNoteStyle();
    void formattedEditIsOneStep();
    void viewFollowsTextCursor_data();
    void viewFollowsTextCursor();
    void parentForNewItems_data();
    void parentForNewItems();
    void editingModesExcludeEachOther_data();
    void editingModesExcludeEachOther();
    void editedItemDestroyed_data();
    void editedItemDestroyed();
    void lockingEndsEditing_data();
    void lockingEndsEditing();
    void editItemStarts_data();
    void editItemStarts();
    void gizmoCropAction();
    void gizmoFramesEditedNote_data();
    void gizmoFramesEditedNote();
    void colorKeysOpenTheNotesSelector_data();
    void colorKeysOpenTheNotesSelector();
    void openSources_data();
    void openSources();
    void commentLinks_data();
    void commentLinks();
    void browseForCommentLink_data();
    void browseForCommentLink();

private:
    GraphicsTextItem* addNote(qint64 id, const QPointF& pos, const QString& text) const;
    void startEditing(GraphicsTextItem* note) const;

    QPoint inWindow(QPoint viewportPoint) const { return f->view->viewport()->mapTo(f->window, viewportPoint); }
    // Press and release are given separately so that a small drag can be made; equal points make a
    // plain click.
    void click(QPoint pressAt, QPoint releaseAt, Qt::KeyboardModifiers modifiers) const;
    // The first viewport point, scanning rows, where the note answers the test.
    QPoint findOnNote(GraphicsTextItem* note, const std::function<bool(QPointF)>& test) const;

    // Starts one editing mode the way the user does: "note", "crop" or "drawing"; the item edited.
    QObject* startMode(const QString& mode);
    QString editingStates() const;

    std::unique_ptr<ViewFixture> f;
    QWidget* overlay = nullptr;
    RecordingLauncher launcher;
};

// The launcher belongs to the test object and outlives a single row, so its lists are emptied
// here. The fit comes after showing the window, because it needs the final viewport size. It
// brings the scene from (-20, -20) to (420, 160) into view, and the scene points that the tests
// click on lie in that area. The overlay is a child of this view, so a test that replaces the
// fixture must not use it afterwards.
void TestViewEditing::init()
{
    launcher.opened.clear();
    launcher.shown.clear();
    f = std::make_unique<ViewFixture>();
    f->scene->addItem(new RectItem(1, QRectF(0, 0, 40, 40)), false);
    // A widget floating over the canvas inside the view, as the view's own overlays do.
    overlay = new QWidget(f->view);
    overlay->setGeometry(60, 70, 80, 40);
    f->window->move(0, 0);
    f->show();
    f->view->fitSceneRect(QRectF(-20, -20, 440, 180), Qt::KeepAspectRatio);
    overlay->show();
    overlay->raise();
    QCoreApplication::processEvents();
}

// The launcher instance is global and may point to an object local to the finished test, so it is
// taken back before anything else happens.
void TestViewEditing::cleanup()
{
    LinkLauncher::setInstance(nullptr);
    f.reset();
}

// Sends the events to the window and not to the viewport, so they are routed as real input is. The
// pointer moves to the spot before the press, so hover state is up to date, and moves again only
// when the release lies elsewhere. The final event pass runs whatever the view has put off until
// after the click.
void TestViewEditing::click(QPoint pressAt, QPoint releaseAt, Qt::KeyboardModifiers modifiers) const
{
    QWindow* handle = f->window->windowHandle();
    QTest::mouseMove(handle, inWindow(pressAt));
    QTest::mousePress(handle, Qt::LeftButton, modifiers, inWindow(pressAt));
    if (releaseAt != pressAt)
        QTest::mouseMove(handle, inWindow(releaseAt));
    QTest::mouseRelease(handle, Qt::LeftButton, modifiers, inWindow(releaseAt));
    QCoreApplication::processEvents();
}

QPoint TestViewEditing::findOnNote(GraphicsTextItem* note, const std::function<bool(QPointF)>& test) const
{
    // The note's scene rectangle may become a slanted polygon in the view, so the box around it is
    // scanned. Points in that box may lie beside the note, and the test callback has to answer
    // false for them.
    const QRect area = f->view->mapFromScene(note->sceneBoundingRect()).boundingRect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(f->view->mapToScene(QPoint(x, y))))
                return QPoint(x, y);
    // No viewport point can have these coordinates; callers check x >= 0 before they click.
    return QPoint(-1, -1);
}

// Puts a finished note into the scene without going through the view's own way of adding one, so
// it leaves no undo step and starts no editing. Tests that count undo steps rely on that. The id
// is set before the item is added, and the text may be empty when a test sets HTML afterwards.
GraphicsTextItem* TestViewEditing::addNote(qint64 id, const QPointF& pos, const QString& text) const
{
    auto* note = new GraphicsTextItem();
    note->setId(id);
    note->setItemTransform(QTransform::fromTranslate(pos.x(), pos.y()));
    f->scene->addItem(note, false);
    note->ensureControl();
    note->setPlainText(text);
    QCoreApplication::processEvents();
    return note;
}

// Builds the editing state piece by piece, without setEditingNote(). The command is made while the
// text is still untouched, then the state, the note's own flag and the keyboard focus follow, so
// the view and the note agree that editing is on.
void TestViewEditing::startEditing(GraphicsTextItem* note) const
{
    f->view->setActiveCommand(new TextChangeCommand(note, f->view, f->grid));
    f->setState(QStringLiteral("Editing Text"), true);
    note->setEditing(true);
    f->scene->setFocusItem(note);
}

void TestViewEditing::dropsBecomeOneRequest_data()
{
    QTest::addColumn<bool>("overOverlay");
    QTest::addColumn<QString>("format");

    QTest::newRow("files on the canvas") << false << QStringLiteral("urls");
    QTest::newRow("files over an overlay") << true << QStringLiteral("urls");
    QTest::newRow("browser html") << false << QStringLiteral("html");
    // The overlay rows show that a widget lying over the canvas doesn't swallow the drop: the view
    // passes it on as if the canvas had received it.
    QTest::newRow("browser html over an overlay") << true << QStringLiteral("html");
    QTest::newRow("plain text") << false << QStringLiteral("text");
}

void TestViewEditing::dropsBecomeOneRequest()
{
    QFETCH(bool, overOverlay);
    QFETCH(QString, format);

    QMimeData data;
    if (format == QLatin1String("urls"))
        data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.png")), QUrl::fromLocalFile(QStringLiteral("/tmp/b.png"))});
    else if (format == QLatin1String("html"))
        data.setHtml(QStringLiteral("<html><body><img src=\"http://127.0.0.1/x.png\"></body></html>"));
    else
        data.setText(QStringLiteral("some words"));

    QList<QPointF> requested;
    const QMimeData* seen = nullptr;
    // The handler keeps only the address of the data, to show that the same object arrives.
    // Positions go into a list, so a drop handled by both the overlay and the viewport would be
    // seen as two requests.
    connect(f->view, &GraphicsView::dropRequested, this, [&](const QMimeData* mime, QPointF pos) {
        seen = mime;
        requested.append(pos);
    });
    QWidget* target = overOverlay ? overlay : f->view->viewport();
    // Over the overlay at (60, 70) this point is (67, 79) in the view. A request that passed on
    // the local (7, 9) would put the dropped item in the wrong place.
    const QPoint local(7, 9);
    const DragOutcome outcome = dragAndDrop(target, local, &data);

    QVERIFY(outcome.moveAccepted);
    QVERIFY(outcome.dropAccepted);
    QCOMPARE(requested.count(), 1);
    QCOMPARE(seen, &data);
    // The receiver maps the position into the scene, so it is the viewport's whoever got the drop.
    QCOMPARE(requested.first(), QPointF(f->view->viewport()->mapFromGlobal(target->mapToGlobal(local))));
}

void TestViewEditing::noteRichTextOnlyIntoEditedNote()
{
    GraphicsTextItem* note = addNote(5, QPointF(200, 60), QStringLiteral("note"));
    const QPoint onNote = f->view->mapFromScene(note->sceneBoundingRect().center());
    const QPoint empty = f->view->mapFromScene(QPointF(380, 140));
    QSignalSpy requested(f->view, &GraphicsView::dropRequested);

    QMimeData data;
    data.setHtml(noteRichText);
    // The plain text is there on purpose. Text alone would be accepted on the canvas, so the
    // refusal has to come from recognising the note's rich text beside it.
    data.setText(QStringLiteral("dropped"));

    // Not being edited, the note is no place for it, and neither is the empty canvas.
    QVERIFY(!f->view->isOverEditedNote(onNote));
    DragOutcome outcome = dragAndDrop(f->view->viewport(), empty, &data);
    QVERIFY(!outcome.moveAccepted);
    QCOMPARE(requested.count(), 0);

    startEditing(note);
    QVERIFY(f->view->isOverEditedNote(onNote));
    // While a note is being edited the answer still depends on the point: the empty canvas stays
    // closed to this data.
    QVERIFY(!f->view->isOverEditedNote(empty));
    outcome = dragAndDrop(f->view->viewport(), empty, &data);
    QVERIFY(!outcome.moveAccepted);
    QCOMPARE(requested.count(), 0);

    outcome = dragAndDrop(f->view->viewport(), onNote, &data);
    QVERIFY(outcome.moveAccepted);
    // The note takes the text itself, so no request may go out as well; otherwise the words would
    // be added a second time as a new item.
    QCOMPARE(requested.count(), 0);
    QVERIFY2(note->toPlainText().contains(QLatin1String("dropped")), qPrintable(note->toPlainText()));
}

void TestViewEditing::refusedDropEmitsNothing()
{
    auto* refusing = new RefusingDropItem(7, QRectF(100, 100, 60, 60));
    refusing->init();
    f->scene->addItem(refusing, false);
    QSignalSpy requested(f->view, &GraphicsView::dropRequested);

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.png"))});
    // The point (130, 130) is the middle of the refusing item, which spans 100 to 160 in both
    // directions.
    const DragOutcome outcome = dragAndDrop(f->view->viewport(), f->view->mapFromScene(QPointF(130, 130)), &data);
    QVERIFY(!outcome.dropAccepted);
    QCOMPARE(requested.count(), 0);

    // Beside it the same data is requested.
    dragAndDrop(f->view->viewport(), f->view->mapFromScene(QPointF(20, 20)), &data);
    // The count is still taken from the same spy, so 1 means that this second drop made the
    // request and the refused one made none.
    QCOMPARE(requested.count(), 1);
}

void TestViewEditing::linkClicks_data()
{
    QTest::addColumn<int>("moved");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("sceneRequests");
    QTest::addColumn<bool>("newWindow");
    QTest::addColumn<int>("shownInFolder");

    QTest::newRow("ctrl click") << 0 << int(Qt::ControlModifier) << 1 << false << 0;
    QTest::newRow("ctrl alt click, new window") << 0 << int(Qt::ControlModifier | Qt::AltModifier) << 1 << true << 0;
    QTest::newRow("ctrl shift click shows the file") << 0 << int(Qt::ControlModifier | Qt::ShiftModifier) << 0 << false << 1;
    // The limit of 10 pixels is inclusive: 10 still counts as a click and 11 does not. Both rows
    // stay on the link, so the distance alone makes the difference.
    QTest::newRow("released 10 px away") << 10 << int(Qt::ControlModifier) << 1 << false << 0;
    QTest::newRow("released 11 px away") << 11 << int(Qt::ControlModifier) << 0 << false << 0;
    QTest::newRow("no modifiers only explains") << 0 << 0 << 0 << false << 0;
}

void TestViewEditing::linkClicks()
{
    QFETCH(int, moved);
    QFETCH(int, modifiers);
    QFETCH(int, sceneRequests);
    QFETCH(bool, newWindow);
    QFETCH(int, shownInFolder);

    LinkLauncher::setInstance(&launcher);
    QTemporaryDir base;
    QFile scene(base.filePath(QStringLiteral("other.brw")));
    // Opening the file for writing creates it. An empty file is enough, because the link is only
    // resolved here and never read.
    QVERIFY(scene.open(QIODevice::WriteOnly));
    scene.close();
    f->view->setBasePath(base.path());
    GraphicsTextItem* note = addNote(5, QPointF(200, 60), QString());
    note->setHtml(QStringLiteral("<p><a href=\"other.brw\">a link to another scene on this board</a></p>"));
    QCoreApplication::processEvents();
    const QPoint onLink = findOnNote(note, [note](QPointF p) { return !note->anchorAt(p).isEmpty(); });
    QVERIFY(onLink.x() >= 0);
    // Two pixels in from the first hit keep the press off the very edge of the link, where
    // rounding between view and scene could miss it.
    const QPoint start = onLink + QPoint(2, 2);
    // Checks that the release point is on the link as well. Without this, the row with 11 pixels
    // could pass just because the pointer had left the link.
    QVERIFY(!note->anchorAt(f->view->mapToScene(start + QPoint(moved, 0))).isEmpty());

    QSignalSpy requests(f->view, &GraphicsView::brwLinkClicked);
    click(start, start + QPoint(moved, 0), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(requests.count(), sceneRequests);
    if (sceneRequests) {
        // The link holds a bare file name, while the signal carries the absolute path: the name
        // has been resolved against the base path set above.
        QCOMPARE(requests.first().at(0).toString(), QFileInfo(scene).absoluteFilePath());
        QCOMPARE(requests.first().at(1).toBool(), newWindow);
    }
    QCOMPARE(launcher.shown.count(), shownInFolder);
    // A link to another scene is handled inside the application and must never reach the desktop's
    // opener, whatever the modifiers are.
    QVERIFY(launcher.opened.isEmpty());
}

void TestViewEditing::linkTargets_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("tipLines");
    QTest::addColumn<int>("opened");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("error");

    // Key names as this system shows them.
    const auto name = [](int key) { return keyDisplayName(key).section(QLatin1Char('+'), 0, 0); };
    // Only the part before the first plus sign is kept, so a display name that comes with a
    // trailing plus doesn't put two of them into the expected line.
    const QString ctrl = name(Qt::Key_Control);
    const QString open = ctrl + QStringLiteral(" + Click to open");
    const QString location = QStringLiteral("%0 + %1 + Click to open location").arg(ctrl, name(Qt::Key_Shift));
    const QString newWindow = QStringLiteral("%0 + %1 + Click to open scene in a new window").arg(ctrl, name(Qt::Key_Alt));
    QTest::newRow("file tip") << "photo.png" << 0 << QStringList{open, location} << 0 << 0 << false;
    QTest::newRow("folder tip") << "refs" << 0 << QStringList{open} << 0 << 0 << false;
    QTest::newRow("scene tip") << "other.brw" << 0 << QStringList{open, location, newWindow} << 0 << 0 << false;
    // A scene that doesn't exist has no location to show, so that line is left out, while opening
    // it, also in a new window, is still offered.
    QTest::newRow("missing scene tip") << "gone.brw" << 0 << QStringList{open, newWindow} << 0 << 0 << false;
    QTest::newRow("ctrl opens a file") << "photo.png" << int(Qt::ControlModifier) << QStringList() << 1 << 0 << false;
    QTest::newRow("ctrl shift shows a file") << "photo.png" << int(Qt::ControlModifier | Qt::ShiftModifier)
                                             << QStringList() << 0 << 1 << false;
    // The launcher isn't asked at all for a missing file, so opened stays at 0, and exactly one
    // error is queued.
    QTest::newRow("ctrl on a missing file fails once") << "/nonexistent-board-folder/gone.png" << int(Qt::ControlModifier) << QStringList() << 0
                                                       << 0 << true;
    // A relative name is looked for beside the scene file; missing there, it is not a web address.
    QTest::newRow("ctrl on a missing relative file fails") << "gone.png" << int(Qt::ControlModifier) << QStringList()
                                                           << 0 << 0 << true;
    QTest::newRow("ctrl shift on a missing relative file fails") << "gone.png"
                                                                 << int(Qt::ControlModifier | Qt::ShiftModifier)
                                                                 << QStringList() << 0 << 0 << true;
    QTest::newRow("ctrl opens a web address") << "https://example.com/board" << int(Qt::ControlModifier)
                                              << QStringList() << 1 << 0 << false;
    QTest::newRow("alt alone does nothing") << "photo.png" << int(Qt::AltModifier) << QStringList() << 0 << 0 << false;
}

void TestViewEditing::linkTargets()
{
    QFETCH(QString, link);
    QFETCH(int, modifiers);
    QFETCH(QStringList, tipLines);
    QFETCH(int, opened);
    QFETCH(int, shown);
    QFETCH(bool, error);

    // The tests that look at toasts or at their error signal build the fixture with true as the
    // third argument, and this is one of them.
    f = std::make_unique<ViewFixture>(std::function<void(ActionHandler*)>(), nullptr, true);
    f->window->show();
    ToolTipHandler tips(nullptr);
    LinkLauncher::setInstance(&launcher);
    QTemporaryDir base;
    for (const QString& name : {QStringLiteral("photo.png"), QStringLiteral("other.brw")}) {
        QFile file(base.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(base.path()).mkdir(QStringLiteral("refs")));
    f->view->setBasePath(base.path());
    QSignalSpy errors(f->toasts, &ToastHandler::errorQueued);

    // The opener reads the modifiers the application last saw: a click on empty canvas holds them.
    QTest::mouseClick(f->window->windowHandle(), Qt::LeftButton, Qt::KeyboardModifiers(modifiers), inWindow(QPoint(5, 5)));
    // Confirms that the click above has left the wanted modifiers behind. handleLink() gets no
    // modifiers as an argument, so a wrong value here would silently test another row.
    QCOMPARE(int(QGuiApplication::keyboardModifiers()), modifiers);
    f->view->handleLink(link, f->view);

    const QString tip = tips.toolTip() && tips.toolTip()->isVisible() ? tips.toolTip()->text() : QString();
    // Each line of the tip holds one small tag, so counting the tags shows that no further line
    // appears beyond the expected ones. A hidden tip counts as empty text and gives 0.
    QCOMPARE(tip.count(QLatin1String("<small")), tipLines.size());
    for (const QString& line : tipLines)
        QVERIFY2(tip.contains(line), qPrintable(tip));
    QCOMPARE(launcher.opened.size(), opened);
    QCOMPARE(launcher.shown.size(), shown);
    QCOMPARE(errors.count(), error ? 1 : 0);
    if (error)
        QCOMPARE(errors.first().at(0).value<Error>().code(), ErrorCodes::openlinkerr);
    // The modifiers last seen belong to the whole application. A plain click sets them back to
    // none, so that Ctrl or Shift doesn't leak into the next row.
    QTest::mouseClick(f->window->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(QPoint(5, 5)));
}

void TestViewEditing::checkboxClicks_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("toggled");

    QTest::newRow("plain click toggles") << 0 << true;
    // A click with Shift has to leave the marker alone, so the toggle depends on the modifiers and
    // not just on the place that was hit.
    QTest::newRow("shift click leaves it") << int(Qt::ShiftModifier) << false;
}

void TestViewEditing::checkboxClicks()
{
    QFETCH(int, modifiers);
    QFETCH(bool, toggled);

    GraphicsTextItem* note = addNote(5, QPointF(200, 60), QString());
    note->setHtml(QStringLiteral("<ul><li class=\"unchecked\">buy paint</li></ul>"));
    QCoreApplication::processEvents();
    // Asks the note itself where the marker is, so the test doesn't depend on font size or list
    // indent.
    const QPoint onMarker = findOnNote(note, [note](QPointF p) { return note->blockWithMarkerAt(p).isValid(); });
    QVERIFY(onMarker.x() >= 0);
    // Reads the marker from the document each time it is called, because the click and the undo
    // replace the block's format.
    const auto marker = [note] { return note->document()->firstBlock().blockFormat().marker(); };
    QCOMPARE(marker(), QTextBlockFormat::MarkerType::Unchecked);

    click(onMarker + QPoint(1, 1), onMarker + QPoint(1, 1), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(marker(), toggled ? QTextBlockFormat::MarkerType::Checked : QTextBlockFormat::MarkerType::Unchecked);
    if (toggled) {
        // One undoable edit.
        f->history->undo();
        QCOMPARE(marker(), QTextBlockFormat::MarkerType::Unchecked);
    }
}

void TestViewEditing::clicksOnLockedItems_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("toolbar");

    QTest::newRow("60 x 60 gets the unlock toolbar") << QSize(60, 60) << true;
    // Narrow in one direction is enough to miss the toolbar: the height of 60 is the same as in
    // the row above.
    QTest::newRow("40 x 60 is too small") << QSize(40, 60) << false;
}

void TestViewEditing::clicksOnLockedItems()
{
    QFETCH(QSize, size);
    QFETCH(bool, toolbar);

    // Back to scale 1, so the 60 and 40 scene units of the rows are also pixels. With the fit from
    // init() the sizes on the screen would differ and the limit would be tested at another place.
    f->view->resetTransform();
    auto* locked = new RectItem(8, QRectF(QPointF(150, 100), QSizeF(size)));
    locked->setLocked(true);
    f->scene->addItem(locked, false);
    QSignalSpy unpickable(f->view, &GraphicsView::unpickableItemClicked);
    const QPoint on = f->view->mapFromScene(QPointF(155, 105));
    click(on, on, Qt::NoModifier);

    // The signal comes in both rows; the size decides only about the toolbar. An item id of -1
    // means that the toolbar belongs to no item.
    QCOMPARE(unpickable.count(), 1);
    QCOMPARE(unpickable.first().at(0).value<GraphicsItem*>(), locked);
    QCOMPARE(f->view->unlockToolbar()->itemId(), toolbar ? qint64(8) : qint64(-1));
    if (!toolbar)
        return;

    // Its button unlocks the item as one step and selects it; the view then hides the toolbar.
    UnlockToolbar* unlock = f->view->unlockToolbar();
    QVERIFY(unlock->isVisible());
    auto* button = qobject_cast<QAbstractButton*>(unlock->toolbarItems().first().widget);
    QVERIFY(button);
    // A single press has three effects to check: the item is unlocked, it becomes the selection,
    // and the toolbar goes away. The undo below has to bring the lock back in one step.
    button->click();
    QCoreApplication::processEvents();
    QVERIFY(!locked->isLocked());
    QCOMPARE(f->scene->selection(), QList<GraphicsItem*>{locked});
    QVERIFY(!unlock->isVisible());
    f->history->undo();
    QVERIFY(locked->isLocked());
}

void TestViewEditing::doubleClicks()
{
    // The double click alone, without the clicks before it that the select controls act on.
    const auto doubleClick = [this](Qt::MouseButton button, QPoint at) {
        // The event names one button as both cause and state and goes straight to the viewport. No
        // press comes before it, so selection doesn't change on the way.
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(at), QPointF(f->view->viewport()->mapToGlobal(at)),
                          button, button, Qt::NoModifier);
        QApplication::sendEvent(f->view->viewport(), &event);
    };
    auto* group = new GraphicsGroupItem;
    group->setId(10);
    auto* child = new RectItem(11, QRectF(250, 100, 40, 40));
    // The child gets its parent before the group enters the scene, so the two come in together.
    child->setParentItem(group);
    f->scene->addItem(group, false);
    QSignalSpy emptyCanvas(f->view, &GraphicsView::emptyCanvasDoubleClicked);

    // Between items nothing happens.
    doubleClick(Qt::LeftButton, f->view->mapFromScene(QPointF(200, 160)));
    QCOMPARE(emptyCanvas.count(), 0);
    // An id of -1 means that no group is entered. The count of 0 above holds although the point is
    // empty, because the scene still has items.
    QCOMPARE(f->view->enteredGroupId(), qint64(-1));

    // Into a closed group: its child becomes the hovered item.
    doubleClick(Qt::LeftButton, f->view->mapFromScene(QPointF(270, 120)));
    QCOMPARE(f->view->enteredGroupId(), qint64(10));
    QCOMPARE(f->view->hoveredItemId(), qint64(11));

    // A scene without items asks for something to be added.
    f->scene->clearScene();
    QVERIFY(f->scene->graphicsItems().isEmpty());
    doubleClick(Qt::RightButton, QPoint(30, 30));
    // The right button is tried first, so a count of 1 at the end can only come from the left one.
    QCOMPARE(emptyCanvas.count(), 0);
    doubleClick(Qt::LeftButton, QPoint(30, 30));
    QCOMPARE(emptyCanvas.count(), 1);
}

void TestViewEditing::doubleClicksThroughTheWindow()
{
    // As the window system delivers them: a click, then a press that is a double click, a release.
    QWindow* handle = f->window->windowHandle();
    auto* group = new GraphicsGroupItem;
    group->setId(10);
    auto* child = new RectItem(11, QRectF(250, 100, 40, 40));
    child->setParentItem(group);
    f->scene->addItem(group, false);
    GraphicsTextItem* note = addNote(5, QPointF(80, 100), QStringLiteral("words"));

    const QPoint onChild = f->view->mapFromScene(QPointF(270, 120));
    QTest::mouseMove(handle, inWindow(onChild));
    // Delivers the complete sequence through the window, so the select controls take part, unlike
    // in doubleClicks().
    QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, inWindow(onChild));
    QCoreApplication::processEvents();
    // The release after it selects the child, which keeps the group open for the pointer.
    QCOMPARE(f->scene->selection(), QList<GraphicsItem*>{child});
    QCOMPARE(f->view->hoveredItemId(), qint64(11));
    // Inside an entered group the pointer finds the child itself; with the group closed again it
    // would be the group that is picked.
    QCOMPARE(f->view->pickableItemAt(onChild, nullptr), child);

    const QPoint onNote = f->view->mapFromScene(note->sceneBoundingRect().center());
    QTest::mouseMove(handle, inWindow(onNote));
    QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, inWindow(onNote));
    QCoreApplication::processEvents();
    // One double click is enough to enter the editing of a note, even though the group from before
    // was still open.
    QCOMPARE(f->view->editedNote(), note);
    QVERIFY(note->isEditing());
}

void TestViewEditing::pressElsewhereEndsNoteEditing()
{
    GraphicsTextItem* note = addNote(5, QPointF(200, 60), QStringLiteral("words"));
    startEditing(note);
    const QPoint onNote = f->view->mapFromScene(note->sceneBoundingRect().center());
    // A click inside the edited note places the text cursor and must not end the editing. This
    // part would catch a view that takes any press as leaving the note.
    click(onNote, onNote, Qt::NoModifier);
    QVERIFY(f->view->activeCommand());
    QVERIFY(note->isEditing());

    const QPoint empty = f->view->mapFromScene(QPointF(380, 140));
    click(empty, empty, Qt::NoModifier);
    QCoreApplication::processEvents();
    // Ending has to clear three things together: the active command, the note's own flag and the
    // shared state. One left behind would block or confuse the next mode.
    QCOMPARE(f->view->activeCommand(), nullptr);
    QVERIFY(!note->isEditing());
    QVERIFY(!f->state(QStringLiteral("Editing Text"))->value().toBool());
}

void TestViewEditing::cropKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("undoSteps");

    QTest::newRow("return commits") << int(Qt::Key_Return) << 1;
    QTest::newRow("enter commits") << int(Qt::Key_Enter) << 1;
    QTest::newRow("escape cancels") << int(Qt::Key_Escape) << 0;
}

void TestViewEditing::cropKeys()
{
    QFETCH(int, key);
    QFETCH(int, undoSteps);

    GraphicsImageItem* image = f->addImage(30, QPointF(300, 100));
    const QPainterPath before = image->cropPath();
    // The command is made while the crop path is still whole, because the Escape row expects this
    // path back. The smaller path is set only after the view has taken the command.
    auto* crop = new GizmoCropCommand(image);
    image->setShowUncropped(true);
    f->view->setActiveCommand(crop);
    f->setState(QStringLiteral("Editing Cropping"), true);
    QPainterPath smaller;
    smaller.addRect(QRectF(-20, -20, 40, 40));
    image->setCropPath(smaller);

    f->view->setFocus();
    QTest::keyClick(f->view, Qt::Key(key));
    QCOMPARE(f->view->activeCommand(), nullptr);
    QVERIFY(!image->showUncropped());
    QVERIFY(!f->state(QStringLiteral("Editing Cropping"))->value().toBool());
    // Commit keeps the smaller path and cancel brings the old one back. In both cases the
    // uncropped display ends and the state is switched off.
    QCOMPARE(image->cropPath(), undoSteps ? smaller : before);
    QCOMPARE(f->undoSteps(), undoSteps);
}

void TestViewEditing::parenting_data()
{
    QTest::addColumn<QString>("arrangement");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<bool>("moved");

    // The first selected item becomes the parent and the others move under it. The toast text
    // depends on what was found: moved, nothing left to move, or impossible.
    QTest::newRow("others become children") << "loose" << "Board" << "Parented to Board." << true;
    QTest::newRow("already children") << "children" << "Board" << "Already parented to Board." << false;
    QTest::newRow("own child") << "inside" << "Board" << "Item cannot be parented to its own child." << false;
    // Toasts show rich text, so a name has to be escaped to appear as it is. The angle brackets
    // become &lt; and &gt;, and the &amp; that is already in the name becomes &amp;amp;, so the
    // user sees the name unchanged.
    QTest::newRow("a name from a file stays text")
        << "loose" << "<img src=x>&amp;" << "Parented to &lt;img src=x&gt;&amp;amp;." << true;
    // The empty notice sends the test down another path, where only the beginning of the text and
    // its shortened length are checked, without fixing where the cut falls.
    QTest::newRow("a long name is cut") << "children" << QString(200, QLatin1Char('W')) << "" << false;
}

void TestViewEditing::parenting()
{
    QFETCH(QString, arrangement);
    QFETCH(QString, parentName);
    QFETCH(QString, notice);
    QFETCH(bool, moved);

    f = std::make_unique<ViewFixture>(std::function<void(ActionHandler*)>(), nullptr, true);
    f->window->show();
    auto* parent = new RectItem(1, QRectF(0, 0, 40, 40));
    parent->setName(parentName);
    auto* a = new RectItem(2, QRectF(60, 0, 40, 40));
    auto* b = new RectItem(3, QRectF(120, 0, 40, 40));
    f->scene->addItem(parent, false);
    f->scene->addItem(a, false);
    f->scene->addItem(b, false);
    if (arrangement == QLatin1String("children")) {
        a->setParentItem(parent);
        b->setParentItem(parent);
    } else if (arrangement == QLatin1String("inside")) {
        // The item selected first now lies inside the second one. Making it the parent would close
        // a circle in the item tree, so the view has to refuse.
        parent->setParentItem(a);
    }
    // In the refused rows the parent must stay what it was, which differs between them: the parent
    // item itself among the children, and none when nested.
    QGraphicsItem* const aParentBefore = a->parentItem();
    parent->setSelected(true);
    a->setSelected(true);
    // The first selected item inside the second: nothing else is selected that could move.
    b->setSelected(arrangement != QLatin1String("inside"));

    f->view->parentSelectedItems();
    QCoreApplication::processEvents();
    const QList<Toast*> toasts = f->window->findChildren<Toast*>();
    QCOMPARE(toasts.size(), 1);
    const QString shown = toasts.first()->message()->rawText();
    if (notice.isEmpty()) {
        QVERIFY(shown.startsWith(QLatin1String("Already parented to WWW")));
        QVERIFY(shown.size() < parentName.size());
    } else {
        QCOMPARE(shown, notice);
    }
    if (moved) {
        QCOMPARE(a->parentItem(), parent);
        QCOMPARE(b->parentItem(), parent);
        // f->undoSteps() undoes what it counts, as the line after it shows: the item has lost its
        // new parent again. It therefore has to come after the checks of the finished state, here
        // and in the other tests.
        QCOMPARE(f->undoSteps(), 1);
        QCOMPARE(a->parentItem(), nullptr);
    } else {
        QCOMPARE(a->parentItem(), aParentBefore);
        QCOMPARE(f->undoSteps(), 0);
    }
}

void TestViewEditing::newNotes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("underImage");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("byEscape");
    QTest::addColumn<QPoint>("pointer");

    const QPoint over(150, 120);
    QTest::newRow("left empty leaves no trace") << QString() << false << 1.0 << false << over;
    // Space and P are canvas keys too.
    QTest::newRow("typed and left is one undo step") << QStringLiteral("red paint") << false << 1.0 << false << over;
    QTest::newRow("left with Escape") << QStringLiteral("paint") << false << 1.0 << true << over;
    QTest::newRow("left empty with Escape") << QString() << false << 1.0 << true << over;
    // At a zoom of 2.5 the note itself needs a scale of 1 / 2.5 = 0.4, so that its text appears at
    // 100 % on the screen.
    QTest::newRow("at any zoom it shows at screen size") << QStringLiteral("paint") << false << 2.5 << false << over;
    QTest::newRow("under the selected image") << QStringLiteral("paint") << true << 1.0 << false << over;
    QTest::newRow("pointer outside the view: the centre") << QStringLiteral("paint") << false << 1.0 << false
                                                          << QPoint(-60, 150);
    // An empty note under an image has to vanish as well, although the toast about its parent has
    // already been shown.
    QTest::newRow("under the selected image, left empty") << QString() << true << 1.0 << false << over;
}

void TestViewEditing::newNotes()
{
    QFETCH(QString, typed);
    QFETCH(bool, underImage);
    QFETCH(double, zoom);
    QFETCH(bool, byEscape);
    QFETCH(QPoint, pointer);

    StoringSerializer serializer;
    // The old fixture is destroyed first. With the assignment alone the new one would be built
    // while the old one still exists.
    f.reset();
    f = std::make_unique<ViewFixture>(std::function<void(ActionHandler*)>(), &serializer, true);
    f->window->move(0, 0);
    f->show();
    f->grid->setSnapEnabled(true);
    f->view->resetTransform();
    f->view->setViewTransform(QTransform::fromScale(zoom, zoom), false);
    QCOMPARE(f->view->inputMethodQuery(Qt::ImEnterKeyType).toInt(), int(Qt::EnterKeyReturn));
    GraphicsImageItem* image = nullptr;
    if (underImage) {
        image = f->addImage(30, QPointF(20, 20));
        f->select({30});
    }
    // Counted after the image has been added, so the number is right for the rows with and without
    // it.
    const int itemsBefore = f->scene->graphicsItems().size();

    // Ctrl+N with the pointer over the canvas.
    QWindow* handle = f->window->windowHandle();
    if (f->view->rect().contains(pointer))
        QTest::mouseMove(handle, inWindow(pointer));
    // The system cursor is placed as well, because a shortcut carries no pointer position. In the
    // row at x = -60 this puts the pointer outside the view, and no mouse move is sent.
    QCursor::setPos(f->view->viewport()->mapToGlobal(pointer));
    f->view->setFocus();
    QTest::keyClick(handle, Qt::Key_N, Qt::ControlModifier);
    GraphicsTextItem* note = f->view->editedNote();
    QVERIFY(note);
    QCOMPARE(serializer.stores, 1);
    // The first id handed out by the serializer is 100. Together with the single store it shows
    // that the note is stored once, when it is created, and not again for its text.
    QCOMPARE(note->getId(), qint64(100));
    QVERIFY(note->isEditing());
    QVERIFY(f->state(QStringLiteral("Editing Text"))->value().toBool());
    QCOMPARE(f->scene->selection(), QList<GraphicsItem*>{note});
    // image is null in the rows without one, so the same comparison also covers a note at the top
    // level.
    QCOMPARE(note->parentGraphicsItem(), image);
    // Edited with its square handles around it, whatever was selected before.
    const TransformGizmo* gizmo = f->view->findChild<TransformGizmo*>();
    QVERIFY(gizmo->isVisible());
    QCOMPARE(gizmo->handleShape(), int(TransformGizmo::Square));
    // 100 % on the screen, where the pointer is, with its corner on the grid.
    const QTransform onScreen = note->globalTransform() * f->view->transform();
    QVERIFY(qFuzzyCompare(onScreen.m11(), 1.0) && qFuzzyCompare(onScreen.m22(), 1.0));
    const QPointF corner = note->globalBoundingRect().topLeft();
    // Snapping a point that is already on the grid returns the same point, so this shows that the
    // corner lies on it without knowing the grid's spacing.
    QCOMPARE(f->grid->snapPoint(corner, f->view->transform()), corner);
    const QPoint expected = f->view->rect().contains(pointer) ? pointer : f->view->viewport()->rect().center();
    // Snapping moves the note a little away from the pointer. The distance in the scene is
    // multiplied by the zoom, so the limit of 40 means screen pixels in each row.
    QVERIFY(QLineF(f->view->mapToScene(expected), note->globalPosition()).length() * zoom < 40);
    const QList<Toast*> toasts = f->window->findChildren<Toast*>();
    QCOMPARE(toasts.size(), underImage ? 1 : 0);
    if (underImage)
        QCOMPARE(toasts.first()->message()->rawText(), QStringLiteral("Note parented to picture."));

    // Goes through the view, so keys that are canvas shortcuts at other times, such as the space
    // and the P in "red paint", have to arrive in the note as letters.
    QTest::keyClicks(f->view, typed);
    QCOMPARE(note->toPlainText(), typed);
    // An input method opens its candidate window at the text cursor, not half a note away.
    const QRectF imeCursor = f->view->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    const QRectF shownCursor = f->view->mapFromScene(note->cursorSceneRect()).boundingRect();
    QVERIFY2(QLineF(imeCursor.center(), shownCursor.center()).length() < 2,
             qPrintable(QStringLiteral("input method cursor at (%1, %2), shown at (%3, %4)")
                            .arg(imeCursor.center().x()).arg(imeCursor.center().y())
                            .arg(shownCursor.center().x()).arg(shownCursor.center().y())));
    // A press on empty canvas leaves the note, and so does Escape.
    const QPoint empty(380, 20);
    if (byEscape)
        QTest::keyClick(handle, Qt::Key_Escape);
    else
        click(empty, empty, Qt::NoModifier);
    QCOMPARE(f->view->editedNote(), nullptr);
    QVERIFY(!f->state(QStringLiteral("Editing Text"))->value().toBool());

    if (typed.isEmpty()) {
        QCOMPARE(f->scene->graphicsItems().size(), itemsBefore);
        // Neither undo nor redo may exist. A note that had been added and then undone would look
        // the same on the canvas but would leave a redo step behind.
        QVERIFY(!f->history->canUndo());
        QVERIFY(!f->history->canRedo());
        return;
    }
    QPointer<GraphicsItem> kept = f->scene->itemById(100);
    QVERIFY(kept);
    QCOMPARE(static_cast<GraphicsTextItem*>(kept.data())->toPlainText(), typed);
    f->history->undo();
    QCOMPARE(f->scene->itemById(100), nullptr);
    // After a single undo the history is empty, so creating the note and typing into it form one
    // step. The redo then has to bring back both, with the same id.
    QVERIFY(!f->history->canUndo());
    f->history->redo();
    QVERIFY(f->scene->itemById(100));
    QCOMPARE(static_cast<GraphicsTextItem*>(f->scene->itemById(100))->toPlainText(), typed);
}

void TestViewEditing::failedNoteStoreLeavesNothing()
{
    StoringSerializer serializer;
    // The store fails from the first call on, so the note never gets an id. The view then has to
    // return null and leave no item, no undo step and no editing state.
    serializer.fail = true;
    f.reset();
    f = std::make_unique<ViewFixture>(std::function<void(ActionHandler*)>(), &serializer, true);
    f->show();
    QSignalSpy errors(f->toasts, &ToastHandler::errorQueued);

    QCOMPARE(f->view->addNote(true), nullptr);
    QCOMPARE(serializer.stores, 1);
    QVERIFY(f->scene->graphicsItems().isEmpty());
    QVERIFY(!f->history->canUndo());
    QVERIFY(!f->state(QStringLiteral("Editing Text"))->value().toBool());
    QCOMPARE(errors.count(), 1);
    const Error error = errors.first().at(0).value<Error>();
    QCOMPARE(error.code(), ErrorCodes::addnoteerr);
    QCOMPARE(error.details().size(), 1);
    // The error shown to the user says that adding failed, and the cause from the database travels
    // along as its only detail.
    QCOMPARE(error.details().first().code(), ErrorCodes::dblocked);
}

void TestViewEditing::emptiedNoteLeavesItsChildren_data()
{
    QTest::addColumn<bool>("lastSibling");

    QTest::newRow("between siblings") << false;
    QTest::newRow("the last sibling") << true;
}

void TestViewEditing::emptiedNoteLeavesItsChildren()
{
    QFETCH(bool, lastSibling);

    GraphicsTextItem* note = addNote(5, QPointF(200, 60), QStringLiteral("old words"));
    auto* first = new RectItem(6, QRectF(0, 0, 10, 10));
    auto* second = new RectItem(7, QRectF(0, 0, 10, 10));
    first->setParentItem(note);
    second->setParentItem(note);
    // The places are relative to the note at (200, 60), so on the board the children stand at
    // (205, 65) and (230, 65). When the note goes, their own transforms have to change for these
    // places to stay the same.
    first->setItemTransform(QTransform::fromTranslate(5, 5));
    second->setItemTransform(QTransform::fromTranslate(30, 5));
    f->scene->addItem(first, false);
    f->scene->addItem(second, false);
    if (!lastSibling)
        f->scene->addItem(new RectItem(8, QRectF(300, 100, 20, 20)), false);
    // Null asks for the top level. The order and the global places are recorded before editing
    // starts, since they are compared both after the removal and after the undo.
    const QList<GraphicsItem*> siblingsBefore = f->scene->orderedChildren(nullptr);
    const QTransform firstPlace = first->globalTransform();
    const QTransform secondPlace = second->globalTransform();

    f->view->setEditingNote(note);
    QVERIFY(note->isEditing());
    // Editing starts with all the words selected.
    QTest::keyClick(f->view, Qt::Key_Delete);
    QVERIFY(note->isEmpty());
    // Leaving the emptied note is what removes it; deleting the words alone keeps it in the scene.
    f->view->setEditingNote(nullptr);

    QVERIFY(!f->scene->itemById(5));
    // The children stand where the note stood among its siblings, and where they were on the board.
    QList<GraphicsItem*> expected = siblingsBefore;
    // The first child takes the note's index and the second comes right after it. With a later
    // sibling, the list of item 1, note and item 8 becomes item 1, first, second and item 8.
    expected.replace(expected.indexOf(note), first);
    expected.insert(expected.indexOf(first) + 1, second);
    QCOMPARE(f->scene->orderedChildren(nullptr), expected);
    QCOMPARE(first->globalTransform(), firstPlace);
    QCOMPARE(second->globalTransform(), secondPlace);

    // One step brings the note back with its words and its children.
    QCOMPARE(f->undoSteps(), 1);
    // Compared by address: the undo puts the same object back and doesn't build a new one, so
    // pointers held by earlier steps remain usable.
    QCOMPARE(f->scene->itemById(5), note);
    QCOMPARE(note->toPlainText(), QStringLiteral("old words"));
    QCOMPARE(f->scene->orderedChildren(note), (QList<GraphicsItem*>{first, second}));
    QCOMPARE(f->scene->orderedChildren(nullptr), siblingsBefore);
}

void TestViewEditing::lastUsedNoteStyle_data()
{
    QTest::addColumn<bool>("apply");

    QTest::newRow("a note made on the canvas") << true;
    QTest::newRow("a loaded note") << false;
}

void TestViewEditing::lastUsedNoteStyle()
{
    QFETCH(bool, apply);

    // The stored settings are written for both rows. The loaded note has to ignore them, which
    // would prove nothing if they were still at their defaults.
    Setting(QStringLiteral("LastStyle"), QVariant(), 0, 0, QStringLiteral("Note")).setValue(1);
    Setting(QStringLiteral("LastBackgroundColor"), QString(), 0, 0, QStringLiteral("Note"))
        .setValue(QStringLiteral("#ff204060"));
    // The note never enters a scene, so it stays owned here and is deleted at the end of the test.
    auto note = std::make_unique<GraphicsTextItem>();
    note->setPlainText(QStringLiteral("kept as loaded"));
    f->view->applyDefaultTextStyle(note.get(), apply);

    QVERIFY(note->hasControl());
    QCOMPARE(note->toPlainText(), QStringLiteral("kept as loaded"));
    QCOMPARE(int(note->noteStyle()), apply ? 1 : 0);
    // The stored text "#ff204060" begins with the opacity, so red, green and blue are 20, 40 and
    // 60 in hexadecimal. The loaded note keeps an invalid colour, which means that none is set.
    QCOMPARE(note->backgroundColor(), apply ? QColor(0x20, 0x40, 0x60) : QColor());
    // Preparing is nothing the user could undo.
    QVERIFY(!note->document()->isUndoAvailable());
}

void TestViewEditing::viewFollowsTextCursor_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("edge");
    QTest::newRow("Ctrl+End to the last line") << int(Qt::Key_End) << int(Qt::ControlModifier) << "bottom";
    QTest::newRow("Ctrl+Home back to the first") << int(Qt::Key_Home) << int(Qt::ControlModifier) << "top";
    QTest::newRow("a line further, in view") << int(Qt::Key_Down) << 0 << "none";
}

// While a note is edited, a cursor that leaves the view brings the view along, by the least that
// shows its whole line.
void TestViewEditing::viewFollowsTextCursor()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, edge);
    QStringList lines;
    // Two thousand lines make the note far taller than the view, so the first and the last line
    // can't be visible together.
    for (int i = 0; i < 2000; ++i)
        lines << QStringLiteral("line %1").arg(i);
    GraphicsTextItem* note = addNote(5, QPointF(200, 60), lines.join(QLatin1Char('\n')));
    f->view->setEditingNote(note);
    QVERIFY(note->isEditing());
    // The cursor goes first to the end the row does not test.
    if (key == Qt::Key_Home)
        QTest::keyClick(f->view, Qt::Key_End, Qt::ControlModifier);
    else if (key == Qt::Key_Down)
        QTest::keyClick(f->view, Qt::Key_Home, Qt::ControlModifier);
    QCoreApplication::processEvents();
    const QRect viewport = f->view->viewport()->rect();
    // Uses the floating-point viewport transform; the integer mapping would add a rounding error
    // to the one pixel that the checks allow.
    const auto cursorInView = [&] { return f->view->viewportTransform().mapRect(note->cursorSceneRect()); };
    // Read after the cursor has been put in its starting place, so only the tested key can make a
    // difference.
    const QPoint before(f->view->horizontalScrollBar()->value(), f->view->verticalScrollBar()->value());
    QTest::keyClick(f->view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCoreApplication::processEvents();
    const QRectF line = cursorInView();
    QVERIFY2(line.top() >= -1 && line.bottom() <= viewport.height() + 1,
             qPrintable(QStringLiteral("%1..%2 of %3").arg(line.top()).arg(line.bottom()).arg(viewport.height())));
    // The least movement leaves the line touching the edge it came in by: the bottom when going
    // down, the top when going up. A view that centred the cursor would also show the line but
    // would fail here.
    if (edge == QLatin1String("bottom"))
        QVERIFY2(std::abs(line.bottom() - viewport.height()) <= 1, qPrintable(QString::number(line.bottom())));
    else if (edge == QLatin1String("top"))
        QVERIFY2(std::abs(line.top()) <= 1, qPrintable(QString::number(line.top())));
    else
        QCOMPARE(QPoint(f->view->horizontalScrollBar()->value(), f->view->verticalScrollBar()->value()), before);
    f->view->setEditingNote(nullptr);
}

void TestViewEditing::formattedEditIsOneStep()
{
    GraphicsTextItem* note = addNote(5, QPointF(200, 60), QStringLiteral("old words"));
    // Gives the undo a colour of its own to return to, which couldn't be told from a default if
    // the note had none.
    note->setBackgroundColor(QColor(10, 20, 30));
    f->show();
    f->view->setEditingNote(note);
    QVERIFY(note->isEditing());
    auto* toolbar = f->window->findChild<NoteEditingToolbar*>();
    QVERIFY(toolbar && toolbar->isVisible());
    ColorSelector* selector = toolbar->colorSelector()->selector();

    // Keys through the canvas reach the note's actions: bold and a centred line.
    QTest::keyClick(f->view, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(f->view, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::processEvents();
    QVERIFY(toolbar->boldAction()->isChecked());
    QVERIFY(toolbar->alignCenterAction()->isChecked());
    toolbar->openColorSelector(NoteToolbar::TextColor);
    // Two colours are tried one after the other, as when moving through a palette. The last one
    // counts, and neither may become an undo step of its own.
    selector->setSelectedColor(QColor(Qt::green));
    selector->setSelectedColor(QColor(Qt::red));
    // Changes the same selector over to the background without closing it, so the text colour
    // chosen before has to be kept at this moment.
    toolbar->openColorSelector(NoteToolbar::BackgroundColor);
    selector->setSelectedColor(QColor(Qt::blue));
    selector->applyAndClose();
    for (Action* action : toolbar->findChildren<Action*>())
        if (action->name() == QLatin1String("Toggle Note Style"))
            action->trigger();
    // Also drops the selection; typed over it, " more" would replace the old words.
    QTest::keyClick(f->view, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(f->view, QStringLiteral(" more"));
    f->view->setEditingNote(nullptr);

    QCOMPARE(note->toPlainText(), QStringLiteral("old words more"));
    QCOMPARE(note->backgroundColor(), QColor(Qt::blue));
    QCOMPARE(note->noteStyle(), GraphicsTextItem::Compact);
    QTextCursor cursor(note->document());
    // A cursor reports the format of the character before it, so position 2 looks at the second
    // letter, well inside the old words.
    cursor.setPosition(2);
    QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(Qt::red));

    // Text, colours, alignment and note style together make one step. As the steps are undone
    // while they are counted, the lines below read the note in its original form.
    QCOMPARE(f->undoSteps(), 1);
    QCOMPARE(note->toPlainText(), QStringLiteral("old words"));
    QCOMPARE(note->backgroundColor(), QColor(10, 20, 30));
    QCOMPARE(note->noteStyle(), GraphicsTextItem::Default);
    cursor = QTextCursor(note->document());
    cursor.setPosition(2);
    QVERIFY(cursor.charFormat().fontWeight() < int(QFont::Bold));
    // The red has to be gone altogether: the brush is compared with an empty one, and an explicit
    // black would not pass.
    QVERIFY(cursor.charFormat().foreground() == QBrush());
    QVERIFY(!(note->document()->begin().blockFormat().alignment() & Qt::AlignHCenter));
}

void TestViewEditing::parentForNewItems_data()
{
    QTest::addColumn<QList<qint64>>("selected");
    QTest::addColumn<qint64>("parent");

    QTest::newRow("nothing selected: the top level") << QList<qint64>{} << qint64(-1);
    QTest::newRow("an image takes children") << QList<qint64>{30} << qint64(30);
    // A note takes no children here, so the search goes on to its parent, the image. Item 1, which
    // is selected as well, doesn't change the answer.
    QTest::newRow("a note in an image: the image") << QList<qint64>{31, 1} << qint64(30);
    QTest::newRow("a note on its own: the top level") << QList<qint64>{32} << qint64(-1);
}

void TestViewEditing::parentForNewItems()
{
    QFETCH(QList<qint64>, selected);
    QFETCH(qint64, parent);

    GraphicsImageItem* image = f->addImage(30, QPointF(300, 100));
    auto* inner = new GraphicsTextItem;
    inner->setId(31);
    inner->setParentItem(image);
    f->scene->addItem(inner, false);
    addNote(32, QPointF(100, 100), QStringLiteral("alone"));
    f->select(selected);
    GraphicsItem* found = f->view->parentForNewItem();
    // A null result is turned into -1, so both outcomes can be compared as ids.
    QCOMPARE(found ? found->getId() : qint64(-1), parent);
}

// Leaves a change waiting in the two modes that can have one: " more" typed into the note, or a
// smaller crop path. Drawing starts with an empty item and leaves nothing to commit. The ids 50 to
// 52 differ, so a test can start two modes one after the other in the same scene. Any other mode
// name starts drawing as well.
QObject* TestViewEditing::startMode(const QString& mode)
{
    if (mode == QLatin1String("note")) {
        GraphicsTextItem* note = addNote(50, QPointF(200, 60), QStringLiteral("words"));
        f->view->setEditingNote(note);
        QTest::keyClick(f->view, Qt::Key_End);
        QTest::keyClicks(f->view, QStringLiteral(" more"));
        return note;
    }
    if (mode == QLatin1String("crop")) {
        GraphicsImageItem* image = f->addImage(51, QPointF(300, 100));
        f->select({51});
        f->action(QStringLiteral("Gizmo crop"))->trigger();
        QPainterPath smaller;
        smaller.addRect(QRectF(-20, -20, 40, 40));
        image->setCropPath(smaller);
        return image;
    }
    auto* drawing = new GraphicsDrawItem;
    drawing->setId(52);
    f->scene->addItem(drawing, false);
    f->view->toggleDrawingEditing(drawing);
    return drawing;
}

// Joins the names of the states that are on. Two modes active at once give a list with a comma,
// which can't equal the single name a test expects, and no active mode gives an empty text.
QString TestViewEditing::editingStates() const
{
    QStringList on;
    for (const char* name : {"Editing Text", "Editing Cropping", "Editing Drawing"})
        if (f->state(QString::fromLatin1(name))->value().toBool())
            on << QString::fromLatin1(name);
    return on.join(QLatin1Char(','));
}

void TestViewEditing::editingModesExcludeEachOther_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("states");
    // Undo steps the first mode left behind: a committed text edit or crop; drawing mode has none.
    QTest::addColumn<int>("committed");

    QTest::newRow("note, then crop") << "note" << "crop" << "Editing Cropping" << 1;
    QTest::newRow("note, then drawing") << "note" << "drawing" << "Editing Drawing" << 1;
    QTest::newRow("crop, then note") << "crop" << "note" << "Editing Text" << 1;
    QTest::newRow("crop, then drawing") << "crop" << "drawing" << "Editing Drawing" << 1;
    QTest::newRow("drawing, then note") << "drawing" << "note" << "Editing Text" << 0;
    QTest::newRow("drawing, then crop") << "drawing" << "crop" << "Editing Cropping" << 0;
}

void TestViewEditing::editingModesExcludeEachOther()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, states);
    QFETCH(int, committed);

    startMode(first);
    // The first mode's change is still pending at this point. An undo step found later must
    // therefore come from starting the second mode, which commits it.
    QCOMPARE(f->history->canUndo(), false);
    startMode(second);
    QCOMPARE(editingStates(), states);
    QCOMPARE(f->view->drawToolbar()->isVisible(), second == QLatin1String("drawing"));
    QCOMPARE(f->view->editedNote() != nullptr, second == QLatin1String("note"));
    // Notes and crops work through an active command, while drawing has none. Any command left
    // over from the first mode would be seen here in the drawing rows.
    QCOMPARE(f->view->activeCommand() != nullptr, second != QLatin1String("drawing"));
    // The second mode's own change is still pending and isn't part of this number.
    QCOMPARE(f->undoSteps(), committed);
}

void TestViewEditing::lockingEndsEditing_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("committed");

    QTest::newRow("a note") << "note" << 1;
    QTest::newRow("a crop") << "crop" << 1;
    QTest::newRow("a drawing") << "drawing" << 0;
}

void TestViewEditing::lockingEndsEditing()
{
    QFETCH(QString, mode);
    QFETCH(int, committed);

    QObject* edited = startMode(mode);
    // Locking ends the mode by committing and not by cancelling: the note keeps "words more", and
    // the step can be undone after unlocking.
    f->view->setCanvasLocked(true);
    QVERIFY(f->view->isCanvasLocked());
    QVERIFY(!f->scene->isUnlocked());
    QCOMPARE(editingStates(), QString());
    QCOMPARE(f->view->activeCommand(), nullptr);
    QVERIFY(!f->view->drawToolbar()->isVisible());
    if (auto* note = qobject_cast<GraphicsTextItem*>(edited)) {
        QVERIFY(!note->isEditing());
        QCOMPARE(note->toPlainText(), QStringLiteral("words more"));
    }
    if (auto* image = qobject_cast<GraphicsImageItem*>(edited))
        QVERIFY(!image->showUncropped());

    // On a locked canvas "Edit item" starts nothing.
    if (auto* note = qobject_cast<GraphicsTextItem*>(edited))
        QVERIFY(f->view->editItem(note));
    QCOMPARE(editingStates(), QString());

    f->view->setCanvasLocked(false);
    QVERIFY(!f->view->isCanvasLocked());
    QVERIFY(f->scene->isUnlocked());
    QCOMPARE(f->undoSteps(), committed);
    if (auto* note = qobject_cast<GraphicsTextItem*>(edited))
        QCOMPARE(note->toPlainText(), QStringLiteral("words"));
}

void TestViewEditing::editItemStarts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("states");

    QTest::newRow("a note starts its editing") << "note" << true << "Editing Text";
    // The only row that answers false: inside the edited note the click has to reach the text, to
    // place the cursor, and must not be used up.
    QTest::newRow("the edited note lets the click through") << "edited note" << false << "Editing Text";
    QTest::newRow("a drawing starts drawing, a turn later") << "drawing" << true << "Editing Drawing";
    QTest::newRow("a missing image is reported") << "missing image" << true << "";
    QTest::newRow("nothing while drawing") << "note while drawing" << true << "Editing Drawing";
    QTest::newRow("no item") << "none" << true << "";
}

void TestViewEditing::editItemStarts()
{
    QFETCH(QString, kind);
    QFETCH(bool, answer);
    QFETCH(QString, states);

    QSignalSpy missing(f->view, &GraphicsView::focusedMissingImage);
    GraphicsItem* item = nullptr;
    // Matches the three kinds that contain the word, so each of them gets the same note and
    // differs only in the mode started before.
    if (kind.contains(QLatin1String("note"))) {
        item = addNote(5, QPointF(200, 60), QStringLiteral("words"));
        if (kind == QLatin1String("edited note"))
            f->view->setEditingNote(static_cast<GraphicsTextItem*>(item));
        if (kind == QLatin1String("note while drawing"))
            f->view->toggleDrawingEditing(nullptr);
    } else if (kind == QLatin1String("drawing")) {
        item = new GraphicsDrawItem;
        item->setId(6);
        f->scene->addItem(item, false);
    } else if (kind == QLatin1String("missing image")) {
        item = f->addImage(7, QPointF(300, 100));
    }

    QCOMPARE(f->view->editItem(item), answer);
    // Drawing begins only once the event loop runs, so the states are read after this pass and not
    // right after editItem().
    QCoreApplication::processEvents();
    QCOMPARE(editingStates(), states);
    QCOMPARE(missing.count(), kind == QLatin1String("missing image") ? 1 : 0);
    if (states == QLatin1String("Editing Text"))
        QCOMPARE(f->view->editedNote(), item);
    if (kind == QLatin1String("drawing")) {
        QCOMPARE(f->view->drawToolbar()->currentItemId(), qint64(6));
        QVERIFY(f->view->drawToolbar()->isVisible());
        // The toolbar's own way out takes effect once the press behind it is over.
        Q_EMIT f->view->drawToolbar()->toggleDraw();
        // Directly after the signal the mode is still on. Ending it at once would change the
        // toolbar while the press on its button is still being handled.
        QCOMPARE(editingStates(), states);
        QCoreApplication::processEvents();
        QCOMPARE(editingStates(), QString());
        QVERIFY(!f->view->drawToolbar()->isVisible());
    }
}

void TestViewEditing::editedItemDestroyed_data()
{
    QTest::addColumn<QString>("mode");

    QTest::newRow("an edited note") << "note";
    QTest::newRow("a cropped image") << "crop";
}

void TestViewEditing::editedItemDestroyed()
{
    QFETCH(QString, mode);

    QObject* edited = startMode(mode);
    QSignalSpy finished(f->view, &GraphicsView::updateFinished);
    // A scene cleared for another one takes the item away, and deletes it later.
    QPointer<QObject> item = edited;
    f->scene->clearScene();
    // A test function runs without an event loop of its own, so the deferred deletions are
    // delivered explicitly here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!item);
    QCOMPARE(editingStates(), QString());
    QCOMPARE(f->view->activeCommand(), nullptr);
    QCOMPARE(f->view->editedNote(), nullptr);
    // The view has to report the end of the editing once, although no one left the mode and the
    // item simply disappeared.
    QCOMPARE(finished.count(), 1);
    // As a scene load does.
    f->history->clear();
    // Editing goes on normally afterwards.
    GraphicsTextItem* note = addNote(60, QPointF(100, 60), QStringLiteral("next"));
    // A stale command or pointer to the deleted item would show up now, when the view has to start
    // on a new note.
    f->view->setEditingNote(note);
    QCOMPARE(f->view->editedNote(), note);
}

void TestViewEditing::gizmoFramesEditedNote_data()
{
    QTest::addColumn<QString>("startText");
    // Typed into the note: "\n" is Return, "\b" Backspace, everything else as it is.
    QTest::addColumn<QString>("typed");

    QTest::newRow("lines added") << "first line" << "\nsecond line\nthird line";
    QTest::newRow("a longer line") << "short" << " and a good deal longer";
    // Ten times Backspace takes away "three", a line break, "two" and another line break, 5 + 1 +
    // 3 + 1 characters, and leaves "one".
    QTest::newRow("lines taken away") << "one\ntwo\nthree" << "\b\b\b\b\b\b\b\b\b\b";
}

// As the typed text grows or shrinks the note, the gizmo's handles stay on the note as drawn.
void TestViewEditing::gizmoFramesEditedNote()
{
    QFETCH(QString, startText);
    QFETCH(QString, typed);

    GraphicsTextItem* note = addNote(20, QPointF(150, 60), startText);
    f->view->setEditingNote(note);
    QCOMPARE(f->view->editedNote(), note);
    f->view->setFocus();
    // Moves the cursor behind the last character and drops the initial selection, so the first key
    // changes the text at its end and doesn't replace it whole.
    QTest::keyClick(f->view, Qt::Key_End, Qt::ControlModifier);
    const QSizeF before = note->boundingRect().size();
    for (const QChar c : typed) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(f->view, Qt::Key_Return);
        else if (c == QLatin1Char('\b'))
            QTest::keyClick(f->view, Qt::Key_Backspace);
        else
            QTest::keyClicks(f->view, QString(c));
        // Each key is taken in before the next one comes, as a person types.
        QCoreApplication::processEvents();
    }
    // Makes sure that the typing has changed the size of the note; with equal sizes a gizmo that
    // never followed would pass too.
    QVERIFY(note->boundingRect().size() != before);

    const auto* gizmo = f->view->findChild<TransformGizmo*>();
    QVERIFY(gizmo->isVisible());
    // Both rectangles are brought into the view's coordinates by the same mapping, so they can be
    // compared to within 1e-6, far below a pixel.
    const QRectF drawn = f->view->mapRectFromSceneF(note->globalTransform().mapRect(note->boundingRect()));
    const QRectF framed = f->view->mapRectFromSceneF(gizmo->transform().mapRect(gizmo->rect()));
    const auto near = [](QPointF a, QPointF b) { return QLineF(a, b).length() < 1e-6; };
    QVERIFY2(near(drawn.topLeft(), framed.topLeft()) && near(drawn.bottomRight(), framed.bottomRight()),
             qPrintable(QStringLiteral("note drawn at %1,%2 %3x%4, gizmo at %5,%6 %7x%8")
                            .arg(drawn.x())
                            .arg(drawn.y())
                            .arg(drawn.width())
                            .arg(drawn.height())
                            .arg(framed.x())
                            .arg(framed.y())
                            .arg(framed.width())
                            .arg(framed.height())));
}

void TestViewEditing::colorKeysOpenTheNotesSelector_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    QTest::newRow("text colour") << int(Qt::Key_T) << int(Qt::ControlModifier);
    QTest::newRow("highlight colour") << int(Qt::Key_H) << int(Qt::ControlModifier);
    QTest::newRow("background colour") << int(Qt::Key_T) << int(Qt::ControlModifier | Qt::ShiftModifier);
}

// A colour key pressed and let go while a note is edited leaves the colour selector open; typing
// into the note closes it.
void TestViewEditing::colorKeysOpenTheNotesSelector()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);

    GraphicsTextItem* note = addNote(21, QPointF(150, 60), QStringLiteral("some words"));
    f->view->setEditingNote(note);
    f->view->setFocus();
    auto* noteBar = f->window->findChild<NoteEditingToolbar*>();
    QVERIFY(noteBar && noteBar->isVisible());
    QWindow* handle = f->window->windowHandle();
    // Press and release are sent apart, because the release is the risky half: it must neither
    // close the selector nor end the editing.
    QTest::keyPress(handle, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(noteBar->colorSelector()->isSelectorVisible());
    QTest::keyRelease(handle, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCoreApplication::processEvents();
    QVERIFY(noteBar->colorSelector()->isSelectorVisible());
    QCOMPARE(f->view->editedNote(), note);

    // The focus goes back to the canvas first, since the open selector may have taken it; the
    // typed letter then has to close the selector.
    f->view->setFocus();
    QTest::keyClick(f->view, Qt::Key_A);
    QVERIFY(!noteBar->colorSelector()->isSelectorVisible());
}

void TestViewEditing::gizmoCropAction()
{
    GraphicsImageItem* image = f->addImage(30, QPointF(300, 100));
    const QPainterPath whole = image->cropPath();
    QPainterPath smaller;
    smaller.addRect(QRectF(-20, -20, 40, 40));
    Action* crop = f->action(QStringLiteral("Gizmo crop"));

    // Only a single selected image can be cropped.
    f->select({1, 30});
    // Item 1 is a plain rectangle, so the selection holds an image but not only an image, and the
    // action has to be off.
    QVERIFY(!crop->isEnabled());
    f->select({30});
    QVERIFY(crop->isEnabled());
    crop->trigger();
    QVERIFY(f->state(QStringLiteral("Editing Cropping"))->value().toBool());
    QVERIFY(image->showUncropped());
    image->setCropPath(smaller);

    // The view's own Undo starts the crop over.
    QAction* undo = f->action(QStringLiteral("Undo"));
    QVERIFY(undo->isEnabled());
    undo->trigger();
    // This undo acts inside the running mode: the path goes back to the whole picture, but the
    // mode and the uncropped display stay, and the history remains empty.
    QCOMPARE(image->cropPath(), whole);
    QVERIFY(f->state(QStringLiteral("Editing Cropping"))->value().toBool());
    QVERIFY(image->showUncropped());
    QVERIFY(!f->history->canUndo());

    // A press elsewhere commits.
    image->setCropPath(smaller);
    const QPoint empty = f->view->mapFromScene(QPointF(150, 140));
    click(empty, empty, Qt::NoModifier);
    QVERIFY(!f->state(QStringLiteral("Editing Cropping"))->value().toBool());
    // With the mode over, the view's Undo has nothing left to start over and is disabled. The
    // committed crop is now a step of the history.
    QVERIFY(!undo->isEnabled());
    QVERIFY(!image->showUncropped());
    QCOMPARE(image->cropPath(), smaller);
    QCOMPARE(f->undoSteps(), 1);
    QCOMPARE(image->cropPath(), whole);
}

void TestViewEditing::openSources_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("hideWarning");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("opened");

    // Five is the last number that opens without a question. The two rows with 6 differ only in
    // the button pressed, and a cancelled question opens nothing at all.
    QTest::newRow("5 open at once") << 5 << false << "" << false << 5;
    QTest::newRow("6 ask first") << 6 << false << "Open" << true << 6;
    QTest::newRow("6, cancelled") << 6 << false << "Cancel" << true << 0;
    QTest::newRow("6 without the warning") << 6 << true << "" << false << 6;
}

void TestViewEditing::openSources()
{
    QFETCH(int, count);
    QFETCH(bool, hideWarning);
    QFETCH(QString, answer);
    QFETCH(bool, asked);
    QFETCH(int, opened);

    f.reset();
    f = std::make_unique<ViewFixture>(std::function<void(ActionHandler*)>(), nullptr, true);
    f->show();
    ChoosyLauncher choosy;
    LinkLauncher::setInstance(&choosy);
    // Written in each row, also as false, so the setting from an earlier row can't decide about
    // this one.
    Setting(QStringLiteral("Hide Open Source Warning"), false, 1, 0, QStringLiteral("General Settings"))
        .setValue(hideWarning);
    QStringList questions;
    // Answers a modal dialog that would otherwise wait for a person. Dialogs of another type are
    // declined with false, and a confirmation without the wanted button is rejected, so the test
    // can't hang.
    ModalAnswerHook::set([&questions, answer](QDialog* dialog) {
        auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
        if (!confirm)
            return false;
        questions << confirm->title().sourceText;
        if (DialogButton* button = confirm->buttonByText(answer))
            button->click();
        else
            confirm->reject();
        return true;
    });
    QSignalSpy errors(f->toasts, &ToastHandler::errorQueued);

    // Web sources, two of which fail, and an image that has none.
    QStringList sources;
    for (int i = 0; i < count; ++i)
        sources << (i < 2 ? QStringLiteral("https://fail%1.example/a.png").arg(i)
                          : QStringLiteral("https://ok%1.example/a.png").arg(i));
    // The entry without an address comes on top of count, so the list has one more element than
    // the number passed along with it.
    sources << QString();
    f->view->openImageSources(sources, count);
    // The hook holds references to local variables and is taken out as soon as the call is over.
    ModalAnswerHook::set({});

    QCOMPARE(questions, asked ? QStringList{QStringLiteral("Open source warning")} : QStringList());
    QCOMPARE(choosy.opened.size(), opened);
    // Failures are gathered into a single notice. A cancelled question opens nothing and so has
    // nothing to report.
    QCOMPARE(errors.count(), opened ? 1 : 0);
    if (opened) {
        // One notice for the two failed addresses and the missing source.
        const Error error = errors.first().at(0).value<Error>();
        QCOMPARE(error.code(), ErrorCodes::opensrcerr);
        QCOMPARE(error.details().size(), 3);
    }
}

void TestViewEditing::commentLinks_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("sceneRequests");
    QTest::addColumn<bool>("tip");

    QTest::newRow("ctrl click opens the scene") << int(Qt::ControlModifier) << 1 << false;
    QTest::newRow("a plain click explains") << 0 << 0 << true;
}

void TestViewEditing::commentLinks()
{
    QFETCH(int, modifiers);
    QFETCH(int, sceneRequests);
    QFETCH(bool, tip);

    ToolTipHandler tips(nullptr);
    QTemporaryDir base;
    QFile scene(base.filePath(QStringLiteral("other.brw")));
    QVERIFY(scene.open(QIODevice::WriteOnly));
    scene.close();
    f->view->setBasePath(base.path());
    CommentDialog* dialog = f->view->commentDialog();
    dialog->showComment(f->scene->itemById(1));
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    dialog->editor()->setHtml(QStringLiteral("<p><a href=\"other.brw\">another scene on this board</a></p>"));
    // The cursor rectangle at the start of the first block marks where the link's text begins; 20
    // pixels further right is well inside it.
    const QPoint onLink = dialog->editor()->input()->cursorRect(QTextCursor(dialog->editor()->document()->findBlockByNumber(0)))
                              .center()
                          + QPoint(20, 0);
    QVERIFY(!dialog->editor()->input()->anchorAt(onLink).isEmpty());
    QSignalSpy requests(f->view, &GraphicsView::brwLinkClicked);

    QWidget* viewport = dialog->editor()->input()->viewport();
    QWindow* handle = dialog->windowHandle();
    // The position is mapped from the editor's viewport to the dialog, because the event is sent
    // to the dialog's window.
    QTest::mouseClick(handle, Qt::LeftButton, Qt::KeyboardModifiers(modifiers), viewport->mapTo(dialog, onLink));
    QCOMPARE(requests.count(), sceneRequests);
    if (sceneRequests)
        QCOMPARE(requests.first().at(0).toString(), QFileInfo(scene).absoluteFilePath());
    // The tip handler may have made no tip yet, so the pointer is checked before its visibility.
    const bool shown = tips.toolTip() && tips.toolTip()->isVisible();
    QCOMPARE(shown, tip);
    // A press and a release on different places is no click.
    QTest::mousePress(handle, Qt::LeftButton, Qt::ControlModifier, viewport->mapTo(dialog, onLink));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::ControlModifier,
                        viewport->mapTo(dialog, QPoint(2, viewport->height() - 2)));
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, viewport->mapTo(dialog, QPoint(2, viewport->height() - 2)));
    // The total is unchanged from the first click. Neither the press on the link that was released
    // near the bottom edge nor the plain click there may count.
    QCOMPARE(requests.count(), sceneRequests);
}

void TestViewEditing::browseForCommentLink_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("linkText");

    QTest::newRow("inside the scene folder: relative") << "refs/photo.png" << "refs/photo.png";
    // The empty text stands for the absolute path, which can't be written here because the
    // temporary folder is known only when the test runs.
    QTest::newRow("outside it: absolute") << "../elsewhere.png" << "";
    QTest::newRow("cancelled") << "" << "";
}

void TestViewEditing::browseForCommentLink()
{
    QFETCH(QString, chosen);
    QFETCH(QString, linkText);

    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("board/refs")));
    for (const QString& name : {QStringLiteral("board/refs/photo.png"), QStringLiteral("elsewhere.png")}) {
        QFile file(root.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString board = root.filePath(QStringLiteral("board"));
    // Resolves the dots: "board/../elsewhere.png" becomes "elsewhere.png" directly under the root.
    // An empty choice stays empty, which is how a cancelled dialog is played.
    const QString absolute = chosen.isEmpty() ? QString() : QDir::cleanPath(board + QLatin1Char('/') + chosen);
    if (linkText.isEmpty() && !chosen.isEmpty())
        linkText = absolute;

    f->view->setBasePath(board);
    CommentDialog* dialog = f->view->commentDialog();
    dialog->showComment(f->scene->itemById(1));
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Has to exist before the signal is sent, so that it is ready when the file dialog opens.
    FileDialogAnswer fileDialog(absolute);
    Q_EMIT dialog->linkBrowseRequested();
    // The file dialog runs a turn later, the answer reaches the comment window a turn after it.
    QTRY_VERIFY(fileDialog.answered);
    QCoreApplication::processEvents();
    QCOMPARE(fileDialog.caption, QStringLiteral("Select file to link"));
    // The path waits in the editor's link popup for the user to apply it.
    PopupWidget* popup = dialog->editor()->linkPopup();
    QVERIFY(popup);
    // After cancelling, the popup must not open and its field stays empty. In the other rows it
    // waits with the path, relative only when the file lies inside the scene's folder.
    QCOMPARE(popup->isVisible(), !linkText.isEmpty());
    QCOMPARE(dialog->editor()->linkField()->text(), linkText);
}

QTEST_MAIN(TestViewEditing)
#include "tst_viewediting.moc"
