/*
 * Builds the real canvas view inside a ViewFixture and checks it from outside, through its
 * properties, its child objects, the settings registry and the action handler. A test makes its
 * own fixture in f, and cleanup() drops it, so one test's settings, timers and actions do not
 * reach the next. What the view reads while it is being built has to be set in the callback given
 * to the fixture's constructor, since a later change tests something else. Object lifetimes are
 * followed with QPointer, which turns null when its object is destroyed.
 */
#include "helper_ViewFixture.h"

#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "history/BaseCommand.h"
#include "history/CommandHandler.h"
#include "scene/GraphicsScene.h"
#include "tools/ColorPickerDialog.h"
#include "tools/CommentDialog.h"
#include "tools/CoordinatePickerDialog.h"
#include "tools/DrawToolbar.h"
#include "tools/GroupToolbar.h"
#include "tools/MultiNoteToolbar.h"
#include "tools/NormalizeSourceWidgetAction.h"
#include "tools/NoteEditingToolbar.h"
#include "tools/PlaybackToolbar.h"
#include "tools/TransformGizmo.h"
#include "tools/UnlockToolbar.h"
#include "widgets/ToolbarButton.h"
#include "view/GraphicsView.h"

#include <QComboBox>
#include <QPixmapCache>
#include <QPointer>
#include <QPushButton>
#include <QRubberBand>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// Stands in for a real command in createdCommandRelaysMessages(). It emits the inherited signal
// only when say() is called, so the test can emit after createCommand has returned and the relay
// is in place.
class MessageCommand : public BaseCommand
{
public:
    explicit MessageCommand(QString text)
        : text(std::move(text))
    {
    }
    void say() { Q_EMIT commandMessage(text); }
    QString text;
};

// Construction and destruction of the canvas view: its settings, its colour properties, what it
// builds around itself and the order in which it lets go of the scene.
class TestGraphicsView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after every test function and every data row, including failed ones. A
    // failing QVERIFY or QCOMPARE returns from the test at once, so teardown at the end of a test
    // body would be skipped.
    void cleanup() { f.reset(); }

    void settings_data();
    void settings();
    void pinchTimerKeepsFirstInterval();
    void colorsReachSceneInRecordOrder();
    void styleSheetColorsReachScene();
    void viewAndToolsAreBuilt();
    void toolbarRowsWaitForFirstShow_data();
    void toolbarRowsWaitForFirstShow();
    void normalizeChooserFollowsSetting();
    void createdCommandRelaysMessages();
    void deletingViewDisconnectsThenDeletesScene();

private:
    // Looks a setting up by its full key, which is the group, a slash and the name, as in "Dev
    // Settings/PinchDeadzoneSize". An unknown key gives an empty list and so a null pointer, which
    // settings() turns into a failure that names the key.
    Setting* viewSetting(const QString& key) const
    {
        // The view's own object is the first of the key: nothing else registered it before.
        const QList<Setting*> objects = settingsHandler->allSettings().value(key);
        return objects.isEmpty() ? nullptr : objects.first();
    }

    std::unique_ptr<ViewFixture> f;
};

// One row for each setting, with the default and the storage number it must be registered with.
// The defaults are wrapped in QVariant because a row's values must have exactly the type of their
// column; a bare false or 0 would not match.
void TestGraphicsView::settings_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<int>("storage");

    QTest::newRow("Hide Open Source Warning") << "General Settings/Hide Open Source Warning" << QVariant(false) << 1;
    QTest::newRow("WheelFunctionality") << "General Settings/WheelFunctionality" << QVariant(0) << 2;
    QTest::newRow("InvertWheel") << "General Settings/InvertWheel" << QVariant(false) << 2;
    QTest::newRow("TrackpadGestures") << "General Settings/TrackpadGestures" << QVariant(true) << 2;
    QTest::newRow("SelectTextOnEditingStart") << "General Settings/SelectTextOnEditingStart" << QVariant(true) << 2;
    QTest::newRow("DragDropIntoGroup") << "General Settings/DragDropIntoGroup" << QVariant(true) << 2;
    QTest::newRow("DoubleClickImageFocus") << "General Settings/DoubleClickImageFocus" << QVariant(true) << 2;
    QTest::newRow("PinchDeadzoneSize") << "Dev Settings/PinchDeadzoneSize" << QVariant(200) << 2;
    QTest::newRow("PinchDeadzoneResetDelay") << "Dev Settings/PinchDeadzoneResetDelay" << QVariant(200) << 2;
    QTest::newRow("NormalizeSizeSource") << "General Settings/NormalizeSizeSource" << QVariant(0) << 2;
}

void TestGraphicsView::settings()
{
    QFETCH(QString, key);
    QFETCH(QVariant, defaultValue);
    QFETCH(int, storage);
    f = std::make_unique<ViewFixture>();

    Setting* setting = viewSetting(key);
    QVERIFY2(setting, qPrintable(key));
    QCOMPARE(setting->defaultValue(), defaultValue);
    // The current value equals the default only while nothing has stored another value for the
    // key.
    QCOMPARE(setting->value(), defaultValue);
    QCOMPARE(setting->storage(), storage);

    // The view owns its objects: they go with it.
    const QPointer<Setting> guard(setting);
    // The view is a child of the window and is destroyed with it. The pointer is then cleared so
    // that the fixture is not left with a dangling one when cleanup() destroys it.
    delete f->window;
    f->window = nullptr;
    QVERIFY(guard.isNull());
}

// The view takes the pinch delay once, when it makes its timer. The test stores 350 before the
// view exists and 900 afterwards, and the interval must be 350 both times.
void TestGraphicsView::pinchTimerKeepsFirstInterval()
{
    std::unique_ptr<Setting> delay;
    // 350 differs from the default of 200, so an interval of 350 proves that the stored value was
    // read and not the default.
    f = std::make_unique<ViewFixture>([&delay](ActionHandler*) {
        delay = Setting::create(QStringLiteral("PinchDeadzoneResetDelay"), 200, 2, 0, QStringLiteral("Dev Settings"));
        delay->setValue(350);
    });
    // The timer has no name to search by, so it is picked out as the view's single-shot direct
    // child. The size check below makes first() unambiguous, and a second such timer in the view
    // would fail it.
    auto timers = [this] {
        QList<QTimer*> list;
        for (QTimer* t : f->view->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
            if (t->isSingleShot())
                list << t;
        return list;
    };
    QCOMPARE(timers().size(), 1);
    QCOMPARE(timers().first()->interval(), 350);

    delay->setValue(900);
    QCOMPARE(viewSetting(QStringLiteral("Dev Settings/PinchDeadzoneResetDelay"))->intValue(), 900);
    QCOMPARE(timers().first()->interval(), 350);
}

void TestGraphicsView::colorsReachSceneInRecordOrder()
{
    f = std::make_unique<ViewFixture>();
    const char* properties[] = {"backgroundColor",     "canvasColor",          "gridColor",
                                "itemSelectionColor",  "itemBorderColor",      "itemBackgroundColor",
                                "itemPlaceholderColor", "itemPlaceholderTextColor"};
    for (const char* property : properties)
        QVERIFY2(!f->view->property(property).value<QColor>().isValid(), property);
    QCOMPARE(f->scene->colors(), SceneColors());

    // One property written: the scene gets all eight, the others still invalid.
    f->view->setProperty("itemSelectionColor", QColor(Qt::red));
    SceneColors expected;
    expected.itemSelectionColor = Qt::red;
    QCOMPARE(f->scene->colors(), expected);

    // Every property gets a grey of its own, counted from 1 in the order of the array: gridColor
    // is third and gets (3, 3, 3). Two colours swapped on their way to the scene would therefore
    // show, as 6 where 5 is expected, for example.
    int shade = 1;
    for (const char* property : properties) {
        f->view->setProperty(property, QColor(shade, shade, shade));
        ++shade;
    }
    const SceneColors colors = f->scene->colors();
    QCOMPARE(colors.backgroundColor, QColor(1, 1, 1));
    QCOMPARE(colors.canvasColor, QColor(2, 2, 2));
    QCOMPARE(colors.gridColor, QColor(3, 3, 3));
    QCOMPARE(colors.itemSelectionColor, QColor(4, 4, 4));
    QCOMPARE(colors.itemBorderColor, QColor(5, 5, 5));
    QCOMPARE(colors.itemBackgroundColor, QColor(6, 6, 6));
    QCOMPARE(colors.itemPlaceholderColor, QColor(7, 7, 7));
    QCOMPARE(colors.itemPlaceholderTextColor, QColor(8, 8, 8));
}

void TestGraphicsView::styleSheetColorsReachScene()
{
    f = std::make_unique<ViewFixture>();
    // Qt style sheets write a Qt property through the qproperty- prefix. Three of the eight
    // colours are set here, and gridColor, which is left out, must stay invalid.
    f->window->setStyleSheet(QStringLiteral("GraphicsView { qproperty-backgroundColor: transparent; "
                                            "qproperty-canvasColor: #102030; qproperty-itemBorderColor: #405060; }"));
    // Such properties are written when the widget is polished, which otherwise waits until it is
    // first shown. Without this call the scene could still hold invalid colours.
    f->view->ensurePolished();
    const SceneColors colors = f->scene->colors();
    // Transparent is a valid colour with alpha 0, so it must arrive as such and not be taken for a
    // colour that was not set.
    QCOMPARE(colors.backgroundColor, QColor(Qt::transparent));
    QCOMPARE(colors.canvasColor, QColor(0x10, 0x20, 0x30));
    QCOMPARE(colors.itemBorderColor, QColor(0x40, 0x50, 0x60));
    QVERIFY(!colors.gridColor.isValid());
}

void TestGraphicsView::viewAndToolsAreBuilt()
{
    f = std::make_unique<ViewFixture>();
    GraphicsView* view = f->view;
    QCOMPARE(view->scene(), f->scene);
    QCOMPARE(f->scene->parent(), view);

    QVERIFY(view->hasMouseTracking());
    QCOMPARE(view->renderHints(), QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QCOMPARE(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(view->optimizationFlags().testFlag(QGraphicsView::DontSavePainterState));
    QCOMPARE(view->viewportUpdateMode(), QGraphicsView::MinimalViewportUpdate);
    QCOMPARE(view->transformationAnchor(), QGraphicsView::NoAnchor);
    // The limit is in kilobytes, so this is about 100 MB, and it holds for the whole application
    // and not just for this view.
    QCOMPARE(QPixmapCache::cacheLimit(), 100000);

    // The bands are told apart by their place in the view's list of children: the plain one comes
    // first, the coordinate band second. Making them in another order would break the indices used
    // here and further down.
    const QList<QRubberBand*> bands = view->findChildren<QRubberBand*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(bands.size(), 2);
    QCOMPARE(bands[0]->shape(), QRubberBand::Rectangle);
    QCOMPARE(bands[1]->objectName(), QStringLiteral("coordBand"));

    // Tool windows and toolbars over the canvas sit on the view's parent widget, the comment window
    // and the gizmo on the view.
    QWidget* parent = f->window;
    // The pickers and the comment window stay hidden until asked for, so the view makes them on
    // first use, once.
    QVERIFY(parent->findChildren<ColorPickerDialog*>().isEmpty());
    QVERIFY(parent->findChildren<CoordinatePickerDialog*>().isEmpty());
    QVERIFY(view->findChildren<CommentDialog*>().isEmpty());
    // Two calls must give the same object, and the count of one below shows that the second call
    // made no further window.
    QCOMPARE(view->colorPicker(), view->colorPicker());
    QCOMPARE(parent->findChildren<ColorPickerDialog*>().size(), 1);
    QCOMPARE(view->colorPicker()->parentWidget(), parent);
    // This call also makes the coordinate window that findChild() looks up further down; without
    // it that lookup would give null. The commentDialog() calls do the same for the comment
    // window.
    QCOMPARE(view->coordinatePicker()->parentWidget(), parent);
    QCOMPARE(view->commentDialog(), view->commentDialog());
    QCOMPARE(parent->findChild<UnlockToolbar*>()->parentWidget(), parent);
    QCOMPARE(parent->findChild<NoteEditingToolbar*>()->parentWidget(), parent);
    QCOMPARE(parent->findChild<MultiNoteToolbar*>()->parentWidget(), parent);
    QCOMPARE(parent->findChild<PlaybackToolbar*>()->parentWidget(), parent);
    QCOMPARE(parent->findChild<GroupToolbar*>()->parentWidget(), parent);
    QCOMPARE(view->drawToolbar()->parentWidget(), parent);
    QCOMPARE(view->playbackToolbar(), parent->findChild<PlaybackToolbar*>());
    QCOMPARE(view->findChild<CommentDialog*>()->parentWidget(), view);
    QCOMPARE(view->findChild<TransformGizmo*>()->parentWidget(), view);
    QCOMPARE(view->currentDrawTool(), DrawToolbar::DrawTool::Pen);

    // The coordinate band goes away with the coordinate window.
    QRubberBand* coordBand = bands[1];
    // isHidden() tells whether a widget was hidden explicitly, not whether it is on screen, so the
    // check works even if the view itself is not shown. The window is shown before it is hidden
    // because hiding one that is already hidden changes nothing.
    coordBand->show();
    parent->findChild<CoordinatePickerDialog*>()->show();
    parent->findChild<CoordinatePickerDialog*>()->hide();
    QVERIFY(coordBand->isHidden());

    QCOMPARE(view->panAction(), f->action(QStringLiteral("Pan")));
    QCOMPARE(view->zoomAction(), f->action(QStringLiteral("Zoom")));
}

// The toolbar column holds a class name, compared with the meta-object's. An empty binding means
// that the action has no key, and boxes is the number of combo boxes in the finished row, wherever
// they end up.
void TestGraphicsView::toolbarRowsWaitForFirstShow_data()
{
    QTest::addColumn<QString>("toolbar");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("binding");
    QTest::addColumn<int>("boxes");

    QTest::newRow("note editing") << "NoteEditingToolbar" << "Toggle Bold Text" << "Ctrl+B" << 3;
    QTest::newRow("several notes") << "MultiNoteToolbar" << "Multi Toggle Bold Text" << "" << 3;
    QTest::newRow("drawing") << "DrawToolbar" << "Select eraser" << "E" << 0;
    QTest::newRow("playback") << "PlaybackToolbar" << "Step Playback Forward" << "" << 0;
    QTest::newRow("group") << "GroupToolbar" << "Change Group Lock Mode" << "" << 0;
    QTest::newRow("slideshow") << "SlideshowControls" << "Slideshow next" << "" << 0;
}

// Rows of buttons that most sessions never see are not built with the window, yet their actions
// are registered from the start with their keys, and the first showing builds the whole row.
void TestGraphicsView::toolbarRowsWaitForFirstShow()
{
    QFETCH(QString, toolbar);
    QFETCH(QString, action);
    QFETCH(QString, binding);
    QFETCH(int, boxes);
    f = std::make_unique<ViewFixture>();
    // A child's show() takes effect at once only under a visible window. With the window hidden,
    // bar->show() below would merely mark the toolbar to appear later.
    f->show();
    Toolbar* bar = nullptr;
    for (Toolbar* candidate : f->window->findChildren<Toolbar*>())
        if (QString::fromLatin1(candidate->metaObject()->className()) == toolbar)
            bar = candidate;
    QVERIFY(bar);
    QVERIFY(bar->isHidden());
    // Not even the overflow button, made when the row first overflows.
    QCOMPARE(bar->findChildren<ToolbarButton*>().size(), 0);
    QCOMPARE(bar->findChildren<QComboBox*>().size(), 0);

    QList<QAction*> registered = f->handler->actions(action);
    QVERIFY2(!registered.isEmpty(), qPrintable(action));
    auto* bindable = qobject_cast<Action*>(registered.first());
    QVERIFY(bindable);
    // binding(0) is read only when there is a binding; an action without one compares as an empty
    // string.
    QCOMPARE(bindable->bindingCount() > 0 ? bindable->binding(0).toString() : QString(), binding);

    bar->show();
    QStringList names;
    for (ToolbarButton* button : bar->findChildren<ToolbarButton*>())
        names << button->objectName();
    QVERIFY2(names.contains(action), qPrintable(names.join(u',')));
    // A narrow row moves boxes into its overflow popup, which sits on the toolbar's parent.
    QCOMPARE(bar->findChildren<QComboBox*>().size() + bar->overflowArea()->findChildren<QComboBox*>().size(), boxes);
    // The second showing must find the row already there. If it were built again, the count of
    // buttons would grow past this number.
    const qsizetype built = names.size();
    bar->hide();
    bar->show();
    QCOMPARE(bar->findChildren<ToolbarButton*>().size(), built);
}

// The chooser and the setting follow each other both ways. A button's position is the value it
// stands for, 0 for "Average" and 1 for "From first", and the active one is marked by its object
// name.
void TestGraphicsView::normalizeChooserFollowsSetting()
{
    f = std::make_unique<ViewFixture>();
    auto* chooser = qobject_cast<NormalizeSourceWidgetAction*>(f->anyAction(QStringLiteral("Normalize Source Toggle")));
    QVERIFY(chooser);
    QWidget host;
    // The widget is made as a child of host, so it and its buttons go when the test returns,
    // before cleanup() destroys the fixture.
    QWidget* widget = chooser->requestWidget(&host);
    QVERIFY(widget);
    const QList<QPushButton*> buttons = widget->findChildren<QPushButton*>();
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(buttons[0]->text(), QStringLiteral("Average"));
    QCOMPARE(buttons[1]->text(), QStringLiteral("From first"));
    QCOMPARE(buttons[0]->objectName(), QStringLiteral("normalizeActive"));
    QCOMPARE(buttons[1]->objectName(), QStringLiteral("normalizeInactive"));

    Setting* source = viewSetting(QStringLiteral("General Settings/NormalizeSizeSource"));
    source->setValue(1);
    QCOMPARE(buttons[0]->objectName(), QStringLiteral("normalizeInactive"));
    QCOMPARE(buttons[1]->objectName(), QStringLiteral("normalizeActive"));

    // A click chooses.
    buttons[0]->click();
    QCOMPARE(source->intValue(), 0);
    QCOMPARE(buttons[0]->objectName(), QStringLiteral("normalizeActive"));
}

void TestGraphicsView::createdCommandRelaysMessages()
{
    f = std::make_unique<ViewFixture>();
    // The spy listens to the history, not to the command, so a message counted here must have been
    // passed on by the connection that createCommand made.
    QSignalSpy messages(f->history, &CommandHandler::commandMessage);
    // Arguments after the history go to the command's constructor. The command is not handed to
    // the history to run, so the test keeps ownership and isDone() must still be false.
    std::unique_ptr<MessageCommand> command(
        GraphicsView::createCommand<MessageCommand>(f->history, QStringLiteral("Nothing to arrange")));
    QVERIFY(!command->isDone());
    command->say();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.first().first().toString(), QStringLiteral("Nothing to arrange"));
}

void TestGraphicsView::deletingViewDisconnectsThenDeletesScene()
{
    f = std::make_unique<ViewFixture>();
    // Counts, as the scene goes, who still listens to the signals the view connected.
    struct ListenedScene : GraphicsScene
    {
        ListenedScene(CommandHandler* history, GridHandler* grid, int* listeners)
            : GraphicsScene(nullptr, history, grid)
            , listeners(listeners)
        {
        }
        // This body runs before the base destructors, while the connections still left can be
        // counted. receivers() is protected in QObject, which is why the count needs a derived
        // scene.
        ~ListenedScene() override
        {
            *listeners = receivers(SIGNAL(itemCountChanged(int))) + receivers(SIGNAL(clearedChanged(bool)));
        }
        int* listeners;
    };
    // Starts at -1 so that a scene that was not destroyed cannot pass for one without listeners,
    // which gives 0. It lives outside the scene because it is read after the scene has gone.
    int listeners = -1;
    auto* scene = new ListenedScene(f->history, f->grid, &listeners);
    // A second view beside the fixture's, on a scene made without a parent. Its deletion can be
    // watched while the fixture, its handler and the first view stay alive.
    auto* view = new GraphicsView(scene, f->window, f->history, nullptr, f->windowMaximized, f->slideshow, nullptr,
                                  nullptr, nullptr, nullptr, f->grid);
    scene->addItem(new RectItem(3), false);
    // Each view has its own state for an empty scene. With one item added, this one's must read
    // false.
    QVERIFY(f->view->emptySceneState() != view->emptySceneState());
    QVERIFY(view->emptySceneState()->hasValue(false));
    const QPointer<QGraphicsScene> sceneGuard(scene);
    const QPointer<Action> select(view->findChild<Action*>());
    // Kept as a plain pointer because only its address is compared with the handler's children
    // after the view is deleted.
    ActionState* empty = view->emptySceneState();

    delete view;
    QVERIFY(sceneGuard.isNull());
    QCOMPARE(listeners, 0);
    // Actions are the view's children; states stay with the handler.
    QVERIFY(select.isNull());
    QVERIFY(f->handler->findChildren<ActionState*>().contains(empty));
}

// QTEST_MAIN supplies main() with the application object that widgets need. The .moc file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestGraphicsView)
#include "tst_graphicsview.moc"
