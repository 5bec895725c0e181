#include "helper_ViewFixture.h"

#include "commands/GizmoCropCommand.h"
#include "commands/TextChangeCommand.h"
#include "history/CommandHandler.h"
#include "images/GraphicsImageItem.h"
#include "platform/LinkLauncher.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "scene/Toast.h"
#include "widgets/RichTextLabel.h"
#include "actions/KeyFunctions.h"
#include "core/ErrorCodes.h"
#include "scene/ToastHandler.h"
#include "tools/UnlockToolbar.h"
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
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainterPath>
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
    void init() { setAcceptDrops(true); }

protected:
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override { event->accept(); }
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override { event->accept(); }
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
    void pressElsewhereEndsNoteEditing();
    void cropKeys_data();
    void cropKeys();
    void parenting_data();
    void parenting();

private:
    GraphicsTextItem* addNote(qint64 id, const QPointF& pos, const QString& text) const;
    void startEditing(GraphicsTextItem* note) const;

    QPoint inWindow(QPoint viewportPoint) const { return f->view->viewport()->mapTo(f->window, viewportPoint); }
    void click(QPoint pressAt, QPoint releaseAt, Qt::KeyboardModifiers modifiers) const;
    // The first viewport point, scanning rows, where the note answers the test.
    QPoint findOnNote(GraphicsTextItem* note, const std::function<bool(QPointF)>& test) const;

    std::unique_ptr<ViewFixture> f;
    QWidget* overlay = nullptr;
    RecordingLauncher launcher;
};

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

void TestViewEditing::cleanup()
{
    LinkLauncher::setInstance(nullptr);
    f.reset();
}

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
    const QRect area = f->view->mapFromScene(note->sceneBoundingRect()).boundingRect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(f->view->mapToScene(QPoint(x, y))))
                return QPoint(x, y);
    return QPoint(-1, -1);
}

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
    connect(f->view, &GraphicsView::dropRequested, this, [&](const QMimeData* mime, QPointF pos) {
        seen = mime;
        requested.append(pos);
    });
    QWidget* target = overOverlay ? overlay : f->view->viewport();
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
    data.setText(QStringLiteral("dropped"));

    // Not being edited, the note is no place for it, and neither is the empty canvas.
    QVERIFY(!f->view->isOverEditedNote(onNote));
    DragOutcome outcome = dragAndDrop(f->view->viewport(), empty, &data);
    QVERIFY(!outcome.moveAccepted);
    QCOMPARE(requested.count(), 0);

    startEditing(note);
    QVERIFY(f->view->isOverEditedNote(onNote));
    QVERIFY(!f->view->isOverEditedNote(empty));
    outcome = dragAndDrop(f->view->viewport(), empty, &data);
    QVERIFY(!outcome.moveAccepted);
    QCOMPARE(requested.count(), 0);

    outcome = dragAndDrop(f->view->viewport(), onNote, &data);
    QVERIFY(outcome.moveAccepted);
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
    const DragOutcome outcome = dragAndDrop(f->view->viewport(), f->view->mapFromScene(QPointF(130, 130)), &data);
    QVERIFY(!outcome.dropAccepted);
    QCOMPARE(requested.count(), 0);

    // Beside it the same data is requested.
    dragAndDrop(f->view->viewport(), f->view->mapFromScene(QPointF(20, 20)), &data);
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
    QVERIFY(scene.open(QIODevice::WriteOnly));
    scene.close();
    f->view->setBasePath(base.path());
    GraphicsTextItem* note = addNote(5, QPointF(200, 60), QString());
    note->setHtml(QStringLiteral("<p><a href=\"other.brw\">a link to another scene on this board</a></p>"));
    QCoreApplication::processEvents();
    const QPoint onLink = findOnNote(note, [note](QPointF p) { return !note->anchorAt(p).isEmpty(); });
    QVERIFY(onLink.x() >= 0);
    const QPoint start = onLink + QPoint(2, 2);
    QVERIFY(!note->anchorAt(f->view->mapToScene(start + QPoint(moved, 0))).isEmpty());

    QSignalSpy requests(f->view, &GraphicsView::brwLinkClicked);
    click(start, start + QPoint(moved, 0), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(requests.count(), sceneRequests);
    if (sceneRequests) {
        QCOMPARE(requests.first().at(0).toString(), QFileInfo(scene).absoluteFilePath());
        QCOMPARE(requests.first().at(1).toBool(), newWindow);
    }
    QCOMPARE(launcher.shown.count(), shownInFolder);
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
    const QString ctrl = name(Qt::Key_Control);
    const QString open = ctrl + QStringLiteral(" + Click to open");
    const QString location = QStringLiteral("%0 + %1 + Click to open location").arg(ctrl, name(Qt::Key_Shift));
    const QString newWindow = QStringLiteral("%0 + %1 + Click to open scene in a new window").arg(ctrl, name(Qt::Key_Alt));
    QTest::newRow("file tip") << "photo.png" << 0 << QStringList{open, location} << 0 << 0 << false;
    QTest::newRow("folder tip") << "refs" << 0 << QStringList{open} << 0 << 0 << false;
    QTest::newRow("scene tip") << "other.brw" << 0 << QStringList{open, location, newWindow} << 0 << 0 << false;
    QTest::newRow("missing scene tip") << "gone.brw" << 0 << QStringList{open, newWindow} << 0 << 0 << false;
    QTest::newRow("ctrl opens a file") << "photo.png" << int(Qt::ControlModifier) << QStringList() << 1 << 0 << false;
    QTest::newRow("ctrl shift shows a file") << "photo.png" << int(Qt::ControlModifier | Qt::ShiftModifier)
                                             << QStringList() << 0 << 1 << false;
    QTest::newRow("ctrl on a missing file fails once") << "/nonexistent-board-folder/gone.png" << int(Qt::ControlModifier) << QStringList() << 0
                                                       << 0 << true;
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
    QCOMPARE(int(QGuiApplication::keyboardModifiers()), modifiers);
    f->view->handleLink(link, f->view);

    const QString tip = tips.toolTip() && tips.toolTip()->isVisible() ? tips.toolTip()->text() : QString();
    QCOMPARE(tip.count(QLatin1String("<small")), tipLines.size());
    for (const QString& line : tipLines)
        QVERIFY2(tip.contains(line), qPrintable(tip));
    QCOMPARE(launcher.opened.size(), opened);
    QCOMPARE(launcher.shown.size(), shown);
    QCOMPARE(errors.count(), error ? 1 : 0);
    if (error)
        QCOMPARE(errors.first().at(0).value<Error>().code(), ErrorCodes::openlinkerr);
    QTest::mouseClick(f->window->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(QPoint(5, 5)));
}

void TestViewEditing::checkboxClicks_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("toggled");

    QTest::newRow("plain click toggles") << 0 << true;
    QTest::newRow("shift click leaves it") << int(Qt::ShiftModifier) << false;
}

void TestViewEditing::checkboxClicks()
{
    QFETCH(int, modifiers);
    QFETCH(bool, toggled);

    GraphicsTextItem* note = addNote(5, QPointF(200, 60), QString());
    note->setHtml(QStringLiteral("<ul><li class=\"unchecked\">buy paint</li></ul>"));
    QCoreApplication::processEvents();
    const QPoint onMarker = findOnNote(note, [note](QPointF p) { return note->blockWithMarkerAt(p).isValid(); });
    QVERIFY(onMarker.x() >= 0);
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
    QTest::newRow("40 x 60 is too small") << QSize(40, 60) << false;
}

void TestViewEditing::clicksOnLockedItems()
{
    QFETCH(QSize, size);
    QFETCH(bool, toolbar);

    f->view->resetTransform();
    auto* locked = new RectItem(8, QRectF(QPointF(150, 100), QSizeF(size)));
    locked->setLocked(true);
    f->scene->addItem(locked, false);
    QSignalSpy unpickable(f->view, &GraphicsView::unpickableItemClicked);
    const QPoint on = f->view->mapFromScene(QPointF(155, 105));
    click(on, on, Qt::NoModifier);

    QCOMPARE(unpickable.count(), 1);
    QCOMPARE(unpickable.first().at(0).value<GraphicsItem*>(), locked);
    QCOMPARE(f->view->unlockToolbar()->itemId(), toolbar ? qint64(8) : qint64(-1));
}

void TestViewEditing::doubleClicks()
{
    // The double click alone, without the clicks before it that the select controls act on.
    const auto doubleClick = [this](Qt::MouseButton button, QPoint at) {
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(at), QPointF(f->view->viewport()->mapToGlobal(at)),
                          button, button, Qt::NoModifier);
        QApplication::sendEvent(f->view->viewport(), &event);
    };
    auto* group = new GraphicsGroupItem;
    group->setId(10);
    auto* child = new RectItem(11, QRectF(250, 100, 40, 40));
    child->setParentItem(group);
    f->scene->addItem(group, false);
    QSignalSpy emptyCanvas(f->view, &GraphicsView::emptyCanvasDoubleClicked);

    // Between items nothing happens.
    doubleClick(Qt::LeftButton, f->view->mapFromScene(QPointF(200, 160)));
    QCOMPARE(emptyCanvas.count(), 0);
    QCOMPARE(f->view->enteredGroupId(), qint64(-1));

    // Into a closed group: its child becomes the hovered item.
    doubleClick(Qt::LeftButton, f->view->mapFromScene(QPointF(270, 120)));
    QCOMPARE(f->view->enteredGroupId(), qint64(10));
    QCOMPARE(f->view->hoveredItemId(), qint64(11));

    // A scene without items asks for something to be added.
    f->scene->clearScene();
    QVERIFY(f->scene->graphicsItems().isEmpty());
    doubleClick(Qt::RightButton, QPoint(30, 30));
    QCOMPARE(emptyCanvas.count(), 0);
    doubleClick(Qt::LeftButton, QPoint(30, 30));
    QCOMPARE(emptyCanvas.count(), 1);
}

void TestViewEditing::pressElsewhereEndsNoteEditing()
{
    GraphicsTextItem* note = addNote(5, QPointF(200, 60), QStringLiteral("words"));
    startEditing(note);
    const QPoint onNote = f->view->mapFromScene(note->sceneBoundingRect().center());
    click(onNote, onNote, Qt::NoModifier);
    QVERIFY(f->view->activeCommand());
    QVERIFY(note->isEditing());

    const QPoint empty = f->view->mapFromScene(QPointF(380, 140));
    click(empty, empty, Qt::NoModifier);
    QCoreApplication::processEvents();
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
    QCOMPARE(image->cropPath(), undoSteps ? smaller : before);
    QCOMPARE(f->undoSteps(), undoSteps);
}

void TestViewEditing::parenting_data()
{
    QTest::addColumn<QString>("arrangement");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<bool>("moved");

    QTest::newRow("others become children") << "loose" << "Board" << "Parented to Board." << true;
    QTest::newRow("already children") << "children" << "Board" << "Already parented to Board." << false;
    QTest::newRow("own child") << "inside" << "Board" << "Item cannot be parented to its own child." << false;
    QTest::newRow("a name from a file stays text")
        << "loose" << "<img src=x>&amp;" << "Parented to &lt;img src=x&gt;&amp;amp;." << true;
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
        parent->setParentItem(a);
    }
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
        QCOMPARE(f->undoSteps(), 1);
        QCOMPARE(a->parentItem(), nullptr);
    } else {
        QCOMPARE(a->parentItem(), aParentBefore);
        QCOMPARE(f->undoSteps(), 0);
    }
}

QTEST_MAIN(TestViewEditing)
#include "tst_viewediting.moc"
