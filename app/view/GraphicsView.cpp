/*
 * Builds the canvas view: its settings, input setup, action states, controls and actions with
 * their shortcuts, and the toolbars and dialogs around it. The states come first because the
 * conditions of the actions are composed from them. Actions are then filed by untranslated name in
 * m_namedActions, through which later steps find them. Where several actions share keys or a
 * button, binding conditions over the shared states decide between them. Toolbars and dialogs are
 * made on first use, and the categories the toolbars bring then get the same binding conditions as
 * the earlier ones.
 */
#include "view/GraphicsView.h"

#include "view/LowZoomCache.h"
#include "view/SpaceMouseHandler.h"

#include "actions/ActionCondition.h"
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "actions/ConflictingBindingsActionState.h"
#include "actions/KeyFunctions.h"
#include "commands/GizmoCropCommand.h"
#include "commands/TextChangeCommand.h"
#include "core/ProcessFlags.h"
#include "images/GraphicsImageItem.h"
#include "core/Setting.h"
#include "scene/GraphicsScene.h"
#include "tools/ColorPickerDialog.h"
#include "tools/CommentDialog.h"
#include "tools/CoordinatePickerDialog.h"
#include "tools/GroupToolbar.h"
#include "tools/MultiNoteToolbar.h"
#include "tools/NormalizeSourceWidgetAction.h"
#include "tools/NoteEditingToolbar.h"
#include "tools/PlaybackToolbar.h"
#include "tools/SlideshowControls.h"
#include "tools/TransformGizmo.h"
#include "tools/UnlockToolbar.h"

#include <QGraphicsColorizeEffect>
#include <QGuiApplication>
#include <QPixmapCache>
#include <QRubberBand>
#include <QScrollBar>
#include <QTimer>

namespace {

// Group names passed to Setting::create. They are kept here once because a different spelling at
// one call would name a different group.
const char* const generalSettings = "General Settings";
const char* const devSettings = "Dev Settings";

// Every condition the view builds compares one state with a bool and disables on failure.
ActionCondition is(ActionState* state, bool value)
{
    return ActionCondition(state, value);
}

// Null and empty text both give an empty TrString, so a table row without a description can pass
// "" and no empty source text is entered under the Action context.
TrString actionText(const char* text)
{
    return text && *text ? TrString("Action", text) : TrString();
}

// createControl and createSceneAction file their actions here; item actions join them only when
// their row in createCanvasActions carries the Controls bit.
TrString controlsCategory()
{
    return TrString("Action", "Controls");
}

// The action tables hold their key sequences by reference, so the shared empty one lives at
// namespace scope. A control that uses it has no default keys but can still have a mouse button.
const QKeySequence noKeys;

} // namespace

// The order of the steps matters: states before actions, actions before anything that looks them
// up in m_namedActions, and category conditions after the actions whose categories they cover. The
// handlers passed in are stored and handed on when createOverlayToolbars or commentDialog first
// runs, so they must still be alive then.
GraphicsView::GraphicsView(GraphicsScene* scene, QWidget* parent, CommandHandler* commandHandler,
                           SceneSerializer* serializer, ActionState* windowMaximizedState,
                           SlideshowControls* slideshowControls, ToastHandler* toastHandler,
                           OverlayLayoutProvider* overlayLayoutProvider, ToolTipHandler* toolTipHandler,
                           PlatformHandler* platformHandler, GridHandler* gridHandler)
    : QGraphicsView(scene, parent)
    , m_scene(scene)
    , m_commandHandler(commandHandler)
    , m_serializer(serializer)
    , m_windowMaximized(windowMaximizedState)
    , m_slideshowControls(slideshowControls)
    , m_toastHandler(toastHandler)
    , m_toolTipHandler(toolTipHandler)
    , m_overlayLayout(overlayLayoutProvider)
    , m_gridHandler(gridHandler)
    , m_platformHandler(platformHandler)
{
    m_hideOpenSourceWarning = Setting::create(QStringLiteral("Hide Open Source Warning"), false, 1, 0, generalSettings);

    // Both bands are children of the view and not of its viewport, so their geometry is in view
    // coordinates. These match the viewport's only because the frame is taken away below.
    m_selectionBand = new QRubberBand(QRubberBand::Rectangle, this);
    m_coordinateBand = new QRubberBand(QRubberBand::Rectangle, this);
    m_coordinateBand->setObjectName(QStringLiteral("coordBand"));

    if (m_scene) {
        // The view's destruction takes the scene with it.
        m_scene->setParent(this);
        connect(m_scene, &GraphicsScene::clearedChanged, this, &GraphicsView::onClearedChanged);
        // The lambda reads m_emptyScene when the signal arrives, not now. That state is made
        // further down in createActionStates, so the item count must not change before then.
        connect(m_scene, &GraphicsScene::itemCountChanged, this,
                [this](int count) { m_emptyScene->setValue(count == 0); });
    }

    setUpTiles();

    // Without a frame the viewport fills the view, so the tools placed on the view and the
    // camera's viewport coordinates agree.
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Qt then no longer saves and restores the painter around items, so an item that changes the
    // pen, brush or clipping while painting has to put it back itself, or the change leaks into
    // what is drawn next.
    setOptimizationFlag(QGraphicsView::DontSavePainterState);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    // The limit is in kilobytes, so about 100 MB, and it applies to the pixmap cache of the whole
    // process, not to this view alone.
    QPixmapCache::setCacheLimit(100000);

    // Must come before createCanvasActions, whose conditions are built from the state pointers set
    // here.
    createActionStates();
    createCanvasActions();

    m_dialogParent = parent;
    m_gizmo = new TransformGizmo(this);
    connectCamera();
    connectControlsAndOverlays();

    // By default Qt keeps the view's centre in place when the transform changes and moves the
    // scroll bars to do so. Without an anchor, a new transform brings no such correction, and the
    // camera code sets the scroll position itself.
    setTransformationAnchor(QGraphicsView::NoAnchor);

    // Gestures are grabbed on the viewport because a scroll area receives its touch input there.
    // Swipes are taken only in tablet mode. Pan is given up explicitly because QAbstractScrollArea
    // grabs it for its viewport on its own.
    viewport()->grabGesture(Qt::PinchGesture);
    if (isTabletMode())
        viewport()->grabGesture(Qt::SwipeGesture);
    viewport()->ungrabGesture(Qt::PanGesture);

    // The setting holds the choice as an int, with ZoomCanvas as the default. Renumbering that
    // enum would change what a given value of the setting means.
    m_wheelFunctionality = Setting::create(QStringLiteral("WheelFunctionality"), int(ZoomCanvas), 2, 0, generalSettings);
    m_invertWheel = Setting::create(QStringLiteral("InvertWheel"), false, 2, 0, generalSettings);
    m_trackpadGestures = Setting::create(QStringLiteral("TrackpadGestures"), true, 2, 0, generalSettings);
    m_selectTextOnEditingStart =
        Setting::create(QStringLiteral("SelectTextOnEditingStart"), true, 2, 0, generalSettings);
    m_dragDropIntoGroup = Setting::create(QStringLiteral("DragDropIntoGroup"), true, 2, 0, generalSettings);
    m_doubleClickImageFocus = Setting::create(QStringLiteral("DoubleClickImageFocus"), true, 2, 0, generalSettings);
    m_pinchDeadzoneSize = Setting::create(QStringLiteral("PinchDeadzoneSize"), 200, 2, 0, devSettings);
    m_pinchDeadzoneResetDelay = Setting::create(QStringLiteral("PinchDeadzoneResetDelay"), 200, 2, 0, devSettings);

    // The interval is read once: a later change of the setting takes effect with the next view.
    m_pinchResetTimer = new QTimer(this);
    // The timer fires once per start. With the default of 200 the dead zone is switched on again
    // 200 ms after the last start, and a restart before that postpones it.
    m_pinchResetTimer->setSingleShot(true);
    m_pinchResetTimer->setInterval(m_pinchDeadzoneResetDelay->intValue());
    connect(m_pinchResetTimer, &QTimer::timeout, this, [this] { m_inDeadZone = true; });

    m_normalizeSizeSource = Setting::create(QStringLiteral("NormalizeSizeSource"), 0, 2, 0, generalSettings);
    // The action receives the bare pointer of a setting that this view owns through a smart
    // pointer, so the setting must live as long as the action uses it. The connection keeps the
    // buttons in step when the setting changes elsewhere.
    m_normalizeSourceAction = new NormalizeSourceWidgetAction(this, m_normalizeSizeSource.get());
    connect(m_normalizeSizeSource.get(), &Setting::changed, m_normalizeSourceAction,
            &NormalizeSourceWidgetAction::updateButtons);
    if (ActionHandler* handler = ActionHandler::instance())
        handler->registerAction(QStringLiteral("Normalize Source Toggle"), m_normalizeSourceAction);

    // By now the controls and canvas actions have brought their categories. Those of the toolbars
    // do not exist yet and are dealt with in createOverlayToolbars.
    addCategoryBindingConditions(ActionHandler::instance()->categoryNames());
    // The lookups need the actions made by createCanvasActions, since a name missing from
    // m_namedActions yields null. Editing text excludes only the plain gizmo control; cropping
    // excludes the snapped and individual ones as well. The centre variant is in neither list.
    m_editingText->exclude(m_namedActions.value(QStringLiteral("Transform Gizmo")));
    for (const char* name : {"Transform Gizmo", "Snapped Transform Gizmo", "Individual Transform Gizmo"})
        m_editingCropping->exclude(m_namedActions.value(QString::fromLatin1(name)));
    connectSelection();
    connectItemActions();
    connectEditing();
    connectSlideshow();

    // The view watches its parent's events through this filter; the destructor takes it off again.
    if (parent)
        parent->installEventFilter(this);
    new SpaceMouseHandler(this, m_navigating);
}

// Cuts the connections first and ends the active command after that, while the view is still
// whole. The children, with the scene among them, are destroyed only after this body, in the base
// class destructors.
GraphicsView::~GraphicsView()
{
    // The scene is destroyed with the view's children, and what it emits on the way must not reach
    // a view that is half gone.
    if (m_scene)
        disconnect(m_scene, nullptr, this, nullptr);
    // Nor may the destruction of an item still being edited; its unfinished edit goes with the view.
    if (TextChangeCommand* text = activeTextCommand())
        disconnect(text->note(), nullptr, this, nullptr);
    if (GizmoCropCommand* crop = activeCropCommand())
        disconnect(crop->imageItem(), nullptr, this, nullptr);
    // The member is cleared before the delete runs, so code reached from the command's destructor
    // finds no active command instead of one that is half destroyed.
    delete std::exchange(m_activeCommand, nullptr);
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
}

// Makes the six toolbars together on first need; later calls return at the guard. The accessors
// below go through here, so asking for one toolbar, or just for the current draw tool, creates the
// whole set.
void GraphicsView::createOverlayToolbars()
{
    if (m_noteEditingToolbar)
        return;
    QWidget* parent = m_dialogParent;
    // They stand right above the view among its siblings, where they stood when the view made
    // them with itself: widgets made since then (the progress panel, the tablet toolbar) stay
    // above them.
    QWidget* above = nullptr;
    // children() lists siblings from the bottom of the stack to the top, so the first widget after
    // the view is the one right above it; objects that are not widgets are passed over. If none is
    // found, the new toolbars can stay on top, where new children are placed anyway.
    if (parent) {
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(this) + 1; i < siblings.size() && !above; ++i)
            above = qobject_cast<QWidget*>(siblings.at(i));
    }
    // Their actions' groups take the view's binding conditions as the groups made before them did.
    QList<QString> categories;
    ActionHandler* handler = ActionHandler::instance();
    // The slot runs directly within the emitting call, so each action made below adds its category
    // at once. It holds a reference to the local list and therefore has to be disconnected before
    // this function returns.
    const QMetaObject::Connection collect = connect(handler, &ActionHandler::actionCreated, this,
                                                    [&categories](Action* action) {
                                                        categories.append(action->category().sourceText);
                                                    });

    m_unlockToolbar = new UnlockToolbar(parent, m_commandHandler, m_overlayLayout, m_scene);
    m_noteEditingToolbar = new NoteEditingToolbar(parent, this, m_overlayLayout, m_editingText, m_editingTextConflict,
                                                  m_platformHandler, m_commandHandler, m_toastHandler);
    // Four of the six toolbars go into m_itemToolbars. The unlock and draw toolbars are left out,
    // so whatever walks that list does not reach them.
    m_itemToolbars.append(m_noteEditingToolbar);
    m_multiNoteToolbar = new MultiNoteToolbar(parent, m_overlayLayout, m_commandHandler);
    m_itemToolbars.append(m_multiNoteToolbar);
    m_drawToolbar = new DrawToolbar(parent, this, m_scene, m_editingDrawing, m_commandHandler, m_serializer,
                                    m_toastHandler, m_overlayLayout);
    // The first condition needs a selection and playback support in that selection; the second
    // needs a single selected item.
    m_playbackToolbar = new PlaybackToolbar(parent, m_overlayLayout,
                                            is(m_hasSelection, true) && is(m_selectionSupportsPlayback, true),
                                            is(m_singleItemSelected, true));
    m_itemToolbars.append(m_playbackToolbar);
    m_groupToolbar = new GroupToolbar(parent, m_commandHandler, m_overlayLayout);
    m_itemToolbars.append(m_groupToolbar);
    disconnect(collect);
    // Categories already handled are skipped by name, so repeats in the collected list do no harm
    // and older groups do not receive their conditions a second time.
    addCategoryBindingConditions(categories);

    if (above) {
        // Each call puts its toolbar directly under the same widget, so a later one ends up above
        // an earlier one. From bottom to top the result is the view, unlock, note editing, multi
        // note, draw, playback, group and then the widget found above. The order of this list is
        // thus the stacking order.
        for (QWidget* toolbar : std::initializer_list<QWidget*>{m_unlockToolbar, m_noteEditingToolbar,
                                                                m_multiNoteToolbar, m_drawToolbar, m_playbackToolbar,
                                                                m_groupToolbar})
            toolbar->stackUnder(above);
    }

    // The toolbar is made late, so it is given the base path as it stands now.
    m_noteEditingToolbar->setSceneDirectory(m_basePath);
    connect(m_playbackToolbar, &PlaybackToolbar::playbackUpdated, this, &GraphicsView::playbackUpdated);
    // The toolbar's own action leaves drawing mode once the press that triggered it is over.
    connect(m_drawToolbar, &DrawToolbar::toggleDraw, this,
            [this] { QMetaObject::invokeMethod(this, [this] { toggleDrawingEditing(nullptr); }, Qt::QueuedConnection); });
}

DrawToolbar* GraphicsView::drawToolbar()
{
    createOverlayToolbars();
    return m_drawToolbar;
}

PlaybackToolbar* GraphicsView::playbackToolbar()
{
    createOverlayToolbars();
    return m_playbackToolbar;
}

UnlockToolbar* GraphicsView::unlockToolbar()
{
    createOverlayToolbars();
    return m_unlockToolbar;
}

// Before any drawing this answers with the tool the new toolbar starts with, because the call
// creates the toolbars if they are not there yet.
DrawToolbar::DrawTool GraphicsView::currentDrawTool()
{
    createOverlayToolbars();
    return m_drawToolbar->currentTool();
}

// While this is false, the pan and zoom controls and the actions made by createSceneAction are
// disabled, since their conditions require it. Item controls and item actions do not test it.
void GraphicsView::setNavigating(bool navigating)
{
    m_navigating->setValue(navigating);
}

// The names are the keys under which the shared handler knows the states. The initial values
// describe an empty, cleared canvas with nothing selected, no editing under way and navigation
// allowed; afterwards the states have to follow what really happens, as the conditions see nothing
// else.
void GraphicsView::createActionStates()
{
    ActionHandler* handler = ActionHandler::instance();
    auto plain = [handler](const char* name, bool value) {
        return handler->createActionState(QString::fromLatin1(name), value);
    };
    // States of this kind also take actions through addAction, as createControls and
    // createItemControl use it. They appear in binding conditions, where several actions compete
    // for the same keys or button.
    auto conflict = [handler](const char* name, bool value) {
        return handler->createActionState<ConflictingBindingsActionState>(QString::fromLatin1(name), value);
    };

    m_emptyScene = plain("Empty Scene", true);
    m_clearedScene = plain("Cleared Scene", true);
    m_selectingItemsConflict = conflict("Selecting Items Conflict", true);
    m_hasSelection = plain("Has Selection", false);
    m_singleItemSelected = plain("Single Item Selected", false);
    m_singleImageSelected = plain("Single Image Selected", false);
    m_selectionSupportsPlayback = plain("Selection Supports Playback", false);
    m_hoveringSelectedItemConflict = conflict("Hovering Selected Item Conflict", false);
    m_navigating = plain("Navigating", true);
    m_usingGizmoConflict = conflict("Using Gizmo Conflict", false);
    m_canvasLocked = plain("Canvas Locked", false);
    m_editingText = plain("Editing Text", false);
    m_editingTextConflict = conflict("Editing Text Conflict", false);
    // Of the conflicting kind although its name does not say so: addCategoryBindingConditions uses
    // it in binding conditions in the same way as m_editingTextConflict.
    m_editingDrawing = conflict("Editing Drawing", false);
    m_editingCropping = plain("Editing Cropping", false);
    m_touchNavigating = plain("Touch Navigating", false);

    // A group's condition applies to its members on top of their own. Locking the canvas therefore
    // switches off the whole Edit group at once, while Open Source, which is not put into that
    // group, stays available as long as something is selected.
    handler->addGroupCondition(QStringLiteral("Edit"), is(m_canvasLocked, false) && is(m_editingText, false)
                                                           && is(m_editingCropping, false));
    // Pastes wait for running loads rather than the canvas: the window adds what else holds them.
    handler->addGroupCondition(QStringLiteral("Paste"), is(m_editingText, false) && is(m_editingCropping, false));
    handler->addGroupCondition(QStringLiteral("Selected Items Actions"), is(m_hasSelection, true));
}

// Keeps the shortcuts of most categories quiet while text is edited or a drawing is made, so that
// the keys reach the editor. Called once for the categories known at construction and once for
// those the toolbars add; m_conditionedCategories makes sure that a name is handled a single time.
void GraphicsView::addCategoryBindingConditions(const QList<QString>& categories)
{
    ActionHandler* handler = ActionHandler::instance();
    for (const QString& name : categories) {
        if (m_conditionedCategories.contains(name))
            continue;
        m_conditionedCategories.insert(name);
        // System bindings stay usable during text and drawing edits and pause only during touch
        // navigation, so the two conditions below are skipped for them.
        if (name == QLatin1String("System")) {
            handler->addGroupBindingCondition(name, is(m_touchNavigating, false));
            continue;
        }
        // The category that belongs to an editor is spared that editor's condition. Note bindings
        // keep working while text is edited but not while drawing, Draw bindings the other way
        // round, and a category such as Controls gets both conditions and is off in either case.
        if (name != QLatin1String("Note"))
            handler->addGroupBindingCondition(name, is(m_editingTextConflict, false));
        if (name != QLatin1String("Draw"))
            handler->addGroupBindingCondition(name, is(m_editingDrawing, false));
    }
}

// Joins the three phases of a held control to member functions of the view. A null pointer leaves
// that phase unconnected. The begin and end handlers also get the action control came from or goes
// to, the update handler only the data. With the view as context object, the connections end when
// the view is destroyed.
void GraphicsView::connectControl(Action* control, ContinuousHandler begin, UpdateHandler update,
                                  ContinuousHandler end)
{
    if (begin)
        connect(control, &Action::continuousBegin, this,
                [this, begin](Action::ContinuousUpdateData data, Action* from) { (this->*begin)(data, from); });
    if (update)
        connect(control, &Action::continuousUpdate, this,
                [this, update](Action::ContinuousUpdateData data) { (this->*update)(data); });
    if (end)
        connect(control, &Action::continuousEnd, this,
                [this, end](Action::ContinuousUpdateData data, Action* to) { (this->*end)(data, to); });
}

// Makes a held control, as opposed to a triggered action. The binding condition becomes part of
// the key and button binding, while the other condition belongs to the action itself. The shortcut
// context limits the keys to times when the view or a child of it has the focus. A second control
// under the same name would replace the first in m_namedActions.
Action* GraphicsView::createControl(const QString& name, const TrString& text, const QKeySequence& keys,
                                    Qt::MouseButtons buttons, const ActionCondition& bindingCondition,
                                    const ActionCondition& condition, Action::ActionFlags flags)
{
    ActionBinding binding(keys, buttons, Qt::WidgetWithChildrenShortcut, ContinuousAction,
                          bindingCondition);
    Action* action =
        ActionHandler::instance()->createAction(name, text, this, binding, condition, flags, controlsCategory());
    m_namedActions.insert(name, action);
    return action;
}

// Makes a control that works on the selected items and puts it into the Edit group, so that a
// locked canvas, text editing or cropping disables it. The bits alter the binding condition and
// the flags. The binding condition is the counterpart of the one the selection controls use, which
// lets both share the left button.
Action* GraphicsView::createItemControl(const QString& name, const TrString& text, const QKeySequence& keys,
                                        Qt::MouseButtons buttons, ContinuousHandler begin, UpdateHandler update,
                                        ContinuousHandler end, int bits)
{
    // With bits of 0 the binding needs four things: no selecting under way, the cursor over a
    // selected item, no gizmo in use, and a selection. ControlWithoutHover drops the second, and
    // GizmoControl turns the third round, so that gizmo controls and ordinary ones never match at
    // the same time.
    ActionCondition bindingCondition = is(m_selectingItemsConflict, false);
    if (!(bits & ControlWithoutHover))
        bindingCondition = bindingCondition && is(m_hoveringSelectedItemConflict, true);
    bindingCondition = bindingCondition && is(m_usingGizmoConflict, (bits & GizmoControl) != 0)
                       && is(m_hasSelection, true);

    // Controls are customizable unless the bit says otherwise; with it the flags are empty and the
    // default binding stays as given here.
    const Action::ActionFlags flags = (bits & ControlNotCustomizable) ? Action::ActionFlags()
                                                                       : Action::ActionFlags(Action::Customizable);
    Action* action =
        createControl(name, text, keys, buttons, bindingCondition, is(m_touchNavigating, false), flags);
    ActionHandler::instance()->addToGroup(action, QStringLiteral("Edit"));
    // A gizmo control is also registered with the very state its binding condition tests.
    if (bits & GizmoControl)
        m_usingGizmoConflict->addAction(action);
    connectControl(action, begin, update, end);
    m_itemControls.append(action);
    return action;
}

// Creates the held mouse controls in three sets: camera and pickers, selection, and item
// manipulation. Many share the left button with few or no keys, so the conditions given here are
// what tells them apart; changing one means checking the others with the same keys.
void GraphicsView::createControls()
{
    ActionHandler* handler = ActionHandler::instance();
    const auto customizable = Action::ActionFlags(Action::Customizable);
    const ActionCondition notGizmo = is(m_usingGizmoConflict, false);
    const ActionCondition navigating = is(m_navigating, true);

    ActionCondition maximizedCondition = navigating;
    // The maximized state is optional. Without one the term is left out, and this control then
    // works whenever navigating is allowed.
    if (m_windowMaximized)
        maximizedCondition = maximizedCondition && is(m_windowMaximized, true);
    createControl(QStringLiteral("Pan (While Maximized)"), actionText(QT_TRANSLATE_NOOP("Action", "Pan (while maximized)")),
                  noKeys, Qt::RightButton, notGizmo, maximizedCondition, customizable);
    // Has the same default as Select Items, a bare left button. The lock decides between them:
    // this one requires a locked canvas, while Select Items belongs to the Edit group, which
    // requires an unlocked one.
    createControl(QStringLiteral("Pan (While Locked)"), actionText(QT_TRANSLATE_NOOP("Action", "Pan (while locked)")), noKeys,
                  Qt::LeftButton, ActionCondition(), navigating && is(m_canvasLocked, true), customizable);
    // Alt with the left button is also the default of Center Transform Gizmo. The notGizmo term
    // withdraws panning while the gizmo is in use.
    m_pan = createControl(QStringLiteral("Pan"), actionText(QT_TRANSLATE_NOOP("Action", "Pan")), Qt::ALT, Qt::LeftButton,
                          notGizmo, navigating, customizable);
    m_zoom = createControl(QStringLiteral("Zoom"), actionText(QT_TRANSLATE_NOOP("Action", "Zoom")), Qt::Key_Z, Qt::LeftButton,
                           ActionCondition(), navigating, customizable);
    // Both pickers carry no condition of their own, so colours and coordinates can also be read
    // with the canvas locked or navigating switched off.
    createControl(QStringLiteral("Show Color Code"), actionText(QT_TRANSLATE_NOOP("Action", "Show color code")), Qt::Key_S,
                  Qt::LeftButton, ActionCondition(), ActionCondition(), customizable);
    createControl(QStringLiteral("Show Image Coordinate"),
                  actionText(QT_TRANSLATE_NOOP("Action", "Show image coordinates")), Qt::Key_D, Qt::LeftButton,
                  ActionCondition(), ActionCondition(), customizable);

    // Selecting needs the selecting state to be true, while createItemControl demands false. That
    // is how a bare left drag becomes either Select Items or Move Item, but not both. The second
    // condition leaves selection off on an empty scene and during touch navigation.
    const ActionCondition selectBinding = is(m_selectingItemsConflict, true) && notGizmo;
    const ActionCondition selectCondition = is(m_touchNavigating, false) && is(m_emptyScene, false);
    Action* select = createControl(QStringLiteral("Select Items"), actionText(QT_TRANSLATE_NOOP("Action", "Select items")),
                                   noKeys, Qt::LeftButton, selectBinding, selectCondition, customizable);
    Action* continuousSelect =
        createControl(QStringLiteral("Continuous Select"), actionText(QT_TRANSLATE_NOOP("Action", "Continuous select")),
                      Qt::SHIFT, Qt::LeftButton, selectBinding, selectCondition, customizable);
    // Has neither keys nor a button by default, so it does nothing until the user assigns a
    // binding, which the customizable flag permits.
    Action* continuousDeselect = createControl(QStringLiteral("Continuous Deselect"),
                                               actionText(QT_TRANSLATE_NOOP("Action", "Continuous deselect")), noKeys,
                                               Qt::NoButton, ActionCondition(), selectCondition, customizable);
    m_selectionControls = {select, continuousSelect, continuousDeselect};
    // These three are not made by createItemControl, so they join the Edit group here. They are
    // registered with both the selecting and the hovering state, the two that the item controls
    // test against them.
    for (Action* control : std::as_const(m_selectionControls)) {
        handler->addToGroup(control, QStringLiteral("Edit"));
        m_selectingItemsConflict->addAction(control);
        m_hoveringSelectedItemConflict->addAction(control);
    }

    // The keys member is a reference. The temporaries in the brace-initialized rows below live as
    // long as the array, so the rows may be used within this function, but a copy kept longer
    // would refer to destroyed sequences.
    struct ItemControlRow
    {
        const char* name;
        const char* text;
        const QKeySequence& keys;
        int bits;
    };
    // The same keys may occur here and among the selection controls. Shift with the left button is
    // the default of Axis Snapped Move Item and of Continuous Select; the first needs the
    // selecting state false, the second needs it true. The last column is passed on as the bits of
    // createItemControl.
    const ItemControlRow itemControls[] = {
        {"Move Item", QT_TRANSLATE_NOOP("Action", "Move item"), noKeys, 0},
        {"Axis Snapped Move Item", QT_TRANSLATE_NOOP("Action", "Axis snapped move item"), Qt::SHIFT, 0},
        {"Neighbour Snapped Move Item", QT_TRANSLATE_NOOP("Action", "Neighbor snapped move item"),
         Qt::SHIFT | Qt::Key_Space, 0},
        {"Rotate", QT_TRANSLATE_NOOP("Action", "Rotate"), Qt::CTRL, 0},
        {"Snapped Rotate", QT_TRANSLATE_NOOP("Action", "Snapped rotate"), QKeySequence(Qt::CTRL | Qt::SHIFT), 0},
        {"Scale", QT_TRANSLATE_NOOP("Action", "Scale"), QKeySequence(Qt::CTRL | Qt::ALT), 0},
        {"Flip", QT_TRANSLATE_NOOP("Action", "Flip"), QKeySequence(Qt::SHIFT | Qt::ALT), 0},
        {"Transform Gizmo", QT_TRANSLATE_NOOP("Action", "Transform gizmo"), noKeys, 7},
        {"Snapped Transform Gizmo", QT_TRANSLATE_NOOP("Action", "Snapped transform gizmo"), Qt::SHIFT, 7},
        {"Center Transform Gizmo", QT_TRANSLATE_NOOP("Action", "Center transform gizmo"), Qt::ALT, 7},
        {"Individual Transform Gizmo", QT_TRANSLATE_NOOP("Action", "Individual transform gizmo"), QKeySequence(Qt::SHIFT | Qt::ALT), 7},
        {"Change Opacity", QT_TRANSLATE_NOOP("Action", "Change opacity"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT), 0},
        {"Crop Selection", QT_TRANSLATE_NOOP("Action", "Crop selection"), Qt::Key_C, 1},
        {"Pan Cropping", QT_TRANSLATE_NOOP("Action", "Pan cropping"), Qt::Key_V, 0},
        {"Zoom Cropping", QT_TRANSLATE_NOOP("Action", "Zoom cropping"), Qt::SHIFT | Qt::Key_V, 0},
    };
    // The rows bring no handlers, so connectControl joins nothing here. The controls are connected
    // after this, found by name through m_namedActions or in the m_itemControls list.
    for (const ItemControlRow& row : itemControls)
        createItemControl(QString::fromLatin1(row.name), actionText(row.text), row.keys, Qt::LeftButton, nullptr,
                          nullptr, nullptr, row.bits);

    // Kept out of the Edit group on purpose: that group requires that no cropping is under way,
    // while this control works only during cropping and with the cursor over the selected item.
    // Its flags are empty, so users cannot rebind it.
    createControl(QStringLiteral("Transform Gizmo Move"), actionText(QT_TRANSLATE_NOOP("Action", "Transform gizmo move")),
                  noKeys, Qt::LeftButton, ActionCondition(),
                  is(m_editingCropping, true) && is(m_hoveringSelectedItemConflict, true), Action::ActionFlags());
}

// Makes a triggered action that works on the camera or the whole canvas. It requires that
// navigating is allowed and that no touch navigation is running, and with SceneActionNeedsItems
// also a scene that is not empty. A null handler leaves the action unconnected.
Action* GraphicsView::createSceneAction(const QString& name, const TrString& text, const TrString& description,
                                        const QKeySequence& keys, TriggerHandler handler, int bits)
{
    // Window-wide shortcuts work wherever the focus is in the window. Plain keys such as Left and
    // Right use the narrower context, so they keep their usual meaning in a widget outside the
    // view.
    const int context = (bits & SceneActionInView) ? Qt::WidgetWithChildrenShortcut : Qt::WindowShortcut;
    ActionCondition condition = is(m_touchNavigating, false) && is(m_navigating, true);
    if (bits & SceneActionNeedsItems)
        condition = condition && is(m_emptyScene, false);
    ActionHandler* actionHandler = ActionHandler::instance();
    Action* action = actionHandler->createAction(
        name, text, description, this, ActionBinding(keys, Qt::NoButton, context, TriggerAction), condition,
        Action::ActionFlags(Action::Customizable | Action::GlobalBindable), controlsCategory());
    if (handler)
        connect(action, &QAction::triggered, this, handler);
    actionHandler->addToGroup(action, QStringLiteral("Scene Actions"));
    m_namedActions.insert(name, action);
    return action;
}

// Makes a triggered action whose own condition only rules out touch navigation. Further limits,
// such as an unlocked canvas or an existing selection, come from the groups chosen by the bits, so
// an action with the wrong bits is enabled at the wrong time. An empty category leaves it outside
// Controls.
Action* GraphicsView::createItemAction(const QString& name, const TrString& text, const TrString& description,
                                       const QKeySequence& keys, TriggerHandler handler, int bits,
                                       const TrString& category)
{
    const int context = (bits & ItemActionInView) ? Qt::WidgetWithChildrenShortcut : Qt::WindowShortcut;
    ActionHandler* actionHandler = ActionHandler::instance();
    Action* action = actionHandler->createAction(
        name, text, description, this, ActionBinding(keys, Qt::NoButton, context, TriggerAction),
        is(m_touchNavigating, false), Action::ActionFlags(Action::Customizable | Action::GlobalBindable), category);
    if (handler)
        connect(action, &QAction::triggered, this, handler);
    // The groups are independent and an action may be in several, in which case the conditions of
    // each apply. Edit together with Selected Items Actions means an unlocked canvas, no text
    // editing or cropping, and a selection.
    if (bits & InEdit)
        actionHandler->addToGroup(action, QStringLiteral("Edit"));
    if (bits & InSelectedItemsActions)
        actionHandler->addToGroup(action, QStringLiteral("Selected Items Actions"));
    if (bits & InSceneActions)
        actionHandler->addToGroup(action, QStringLiteral("Scene Actions"));
    if (bits & InItemsActions)
        actionHandler->addToGroup(action, QStringLiteral("Items Actions"));
    m_namedActions.insert(name, action);
    return action;
}

// Creates the canvas actions from tables and then completes them by name with help texts, icons
// and extra conditions. The name column is an untranslated key and has to be unique across
// controls and actions, hence Normalize Scale beside the control Scale; only the text columns are
// translated. The completing steps must stay below the tables, as they look up what the tables
// created.
void GraphicsView::createCanvasActions()
{
    ActionHandler* handler = ActionHandler::instance();
    // Ctrl+Z while an image is cropped with the gizmo starts the crop over.
    m_undoCrop = handler->createConnectedAction(
        QStringLiteral("Undo"), actionText(QT_TRANSLATE_NOOP("Action", "Undo")), TrString(), this,
        ActionBinding(QKeySequence(Qt::CTRL | Qt::Key_Z), Qt::NoButton, Qt::WindowShortcut, TriggerAction),
        is(m_editingCropping, true), Action::ActionFlags(Action::Customizable | Action::GlobalBindable), TrString(), this,
        [this] { restartGizmoCrop(); });

    createControls();

    // As in createControls, the keys are references to temporaries that live as long as the local
    // array, so the rows are for use in this function only.
    struct SceneActionRow
    {
        const char* name;
        const char* text;
        const char* description;
        const QKeySequence& keys;
        int bits;
        TriggerHandler handler;
    };
    // Unlike the item rows below, these come with their handlers. Actions that would have nothing
    // to show on an empty scene carry SceneActionNeedsItems; resetting, zooming and grayscale work
    // without items.
    const SceneActionRow sceneActions[] = {
        {"Focus Image", QT_TRANSLATE_NOOP("Action", "Focus image"), "", Qt::Key_Space, SceneActionNeedsItems,
         &GraphicsView::focusImage},
        {"Focus Canvas", QT_TRANSLATE_NOOP("Action", "Focus canvas"), "", Qt::CTRL | Qt::Key_Space,
         SceneActionNeedsItems, &GraphicsView::focusCanvas},
        {"Focus Next Image", QT_TRANSLATE_NOOP("Action", "Focus next image"), "", Qt::Key_Right,
         SceneActionNeedsItems | SceneActionInView, &GraphicsView::focusNextImage},
        {"Focus Previous Image", QT_TRANSLATE_NOOP("Action", "Focus previous image"), "", Qt::Key_Left,
         SceneActionNeedsItems | SceneActionInView, &GraphicsView::focusPreviousImage},
        {"Reset Camera", QT_TRANSLATE_NOOP("Action", "Reset camera"), "", noKeys, 0, &GraphicsView::resetCamera},
        {"Reset Camera Zoom", QT_TRANSLATE_NOOP("Action", "Reset camera zoom"), "", Qt::CTRL | Qt::Key_0, 0,
         &GraphicsView::resetCameraZoom},
        {"Grayscale", QT_TRANSLATE_NOOP("Action", "Grayscale"), QT_TRANSLATE_NOOP("Action", "Grayscale canvas"),
         Qt::CTRL | Qt::ALT | Qt::Key_G, 0, &GraphicsView::setGrayscaleOfView},
        {"Zoom in", QT_TRANSLATE_NOOP("Action", "Zoom in"), "", Qt::CTRL | Qt::Key_Plus, 0, &GraphicsView::zoomIn},
        {"Zoom out", QT_TRANSLATE_NOOP("Action", "Zoom out"), "", Qt::CTRL | Qt::Key_Minus, 0, &GraphicsView::zoomOut},
    };
    // The empty descriptions in the table become empty TrStrings in actionText.
    for (const SceneActionRow& row : sceneActions)
        createSceneAction(QString::fromLatin1(row.name), actionText(row.text), actionText(row.description), row.keys,
                          row.handler, row.bits);

    // Groups: E "Edit", S "Selected Items Actions", I "Items Actions", C "Scene Actions".
    constexpr int E = InEdit, S = InSelectedItemsActions, I = InItemsActions, C = InSceneActions,
                  V = ItemActionInView, Controls = 32;
    struct ItemActionRow
    {
        const char* name;
        const char* text;
        const char* description;
        const QKeySequence& keys;
        int bits;
        TriggerHandler handler;
    };
    // The handler is null in each of these rows, so the actions do nothing until they are
    // connected later by name. Send To Back shows the bits: E and S put it into two groups, V
    // limits the Down key to the view, and Controls sets its category. Select All, Open Source and
    // Slideshow lack E, so a locked canvas does not disable them.
    const ItemActionRow itemActions[] = {
        {"Note", QT_TRANSLATE_NOOP("Action", "Note"), "", Qt::CTRL | Qt::Key_N, E, nullptr},
        {"Draw", QT_TRANSLATE_NOOP("Action", "Draw"), "", Qt::CTRL | Qt::SHIFT | Qt::Key_D, E, nullptr},
        {"Gizmo crop", QT_TRANSLATE_NOOP("Action", "Crop image"), "", Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_C, E | S,
         nullptr},
        {"Group", QT_TRANSLATE_NOOP("Action", "Group"), "", Qt::CTRL | Qt::Key_G, E | S, nullptr},
        {"Ungroup", QT_TRANSLATE_NOOP("Action", "Ungroup"), "", Qt::CTRL | Qt::SHIFT | Qt::Key_G, E | S, nullptr},
        {"Parent", QT_TRANSLATE_NOOP("Action", "Parent items"), "", Qt::Key_P, E | S, nullptr},
        {"Optimize", QT_TRANSLATE_NOOP("Action", "Optimize"), QT_TRANSLATE_NOOP("Action", "Optimize canvas"),
         Qt::CTRL | Qt::Key_O, E | C, nullptr},
        {"Clear Selection", QT_TRANSLATE_NOOP("Action", "Clear selection"), QT_TRANSLATE_NOOP("Action", "Clear selection"),
         Qt::Key_Escape, E | S, nullptr},
        {"Optimal", QT_TRANSLATE_NOOP("Action", "Optimal"), QT_TRANSLATE_NOOP("Action", "Arrange optimal"),
         Qt::CTRL | Qt::Key_P, E | I, nullptr},
        {"By Name", QT_TRANSLATE_NOOP("Action", "By name"), QT_TRANSLATE_NOOP("Action", "Arrange by name"),
         Qt::CTRL | Qt::ALT | Qt::Key_N, E | I, nullptr},
        {"By Path", QT_TRANSLATE_NOOP("Action", "By path"), QT_TRANSLATE_NOOP("Action", "Arrange by path"),
         Qt::CTRL | Qt::ALT | Qt::Key_D, E | I, nullptr},
        {"By Order", QT_TRANSLATE_NOOP("Action", "By order"), QT_TRANSLATE_NOOP("Action", "Arrange by order"),
         Qt::CTRL | Qt::ALT | Qt::Key_O, E | I, nullptr},
        {"By Addition", QT_TRANSLATE_NOOP("Action", "By addition"), QT_TRANSLATE_NOOP("Action", "Arrange by addition"),
         Qt::CTRL | Qt::ALT | Qt::Key_A, E | I, nullptr},
        {"Arrange Randomly", QT_TRANSLATE_NOOP("Action", "Randomly"), QT_TRANSLATE_NOOP("Action", "Arrange randomly"),
         Qt::CTRL | Qt::ALT | Qt::Key_R, E | I, nullptr},
        {"Pack All And Optimize", QT_TRANSLATE_NOOP("Action", "Pack all and optimize"), "",
         Qt::CTRL | Qt::ALT | Qt::Key_P, E | I, nullptr},
        {"Flip Image Horizontally", QT_TRANSLATE_NOOP("Action", "Flip image horizontally"), "",
         Qt::SHIFT | Qt::ALT | Qt::Key_H, E | S | Controls, nullptr},
        {"Flip Image Vertically", QT_TRANSLATE_NOOP("Action", "Flip image vertically"), "",
         Qt::SHIFT | Qt::ALT | Qt::Key_V, E | S | Controls, nullptr},
        {"Reset Cropping", QT_TRANSLATE_NOOP("Action", "Reset cropping"), "", Qt::CTRL | Qt::SHIFT | Qt::Key_C, E | S,
         nullptr},
        {"Reset Transform", QT_TRANSLATE_NOOP("Action", "Reset transform"), "", Qt::CTRL | Qt::SHIFT | Qt::Key_T, E | S,
         nullptr},
        {"Toggle Bilinear Sampling", QT_TRANSLATE_NOOP("Action", "Toggle bilinear sampling"), "", Qt::ALT | Qt::Key_T,
         E | S, nullptr},
        {"Toggle Grayscale", QT_TRANSLATE_NOOP("Action", "Toggle grayscale"), "", Qt::ALT | Qt::Key_G, E | S, nullptr},
        {"Toggle Locked", QT_TRANSLATE_NOOP("Action", "Toggle locked"), "", Qt::ALT | Qt::Key_L, E | S, nullptr},
        {"Comment", QT_TRANSLATE_NOOP("Action", "Comment"), "", Qt::ALT | Qt::Key_C, E | S, nullptr},
        {"Send To Back", QT_TRANSLATE_NOOP("Action", "Send to back"), "", Qt::Key_Down, E | S | V | Controls, nullptr},
        {"Send To Front", QT_TRANSLATE_NOOP("Action", "Send to front"), "", Qt::Key_Up, E | S | V | Controls, nullptr},
        {"Delete", QT_TRANSLATE_NOOP("Action", "Delete"), "", Qt::Key_Delete, E | S | Controls, nullptr},
        {"Left", QT_TRANSLATE_NOOP("Action", "Left"), QT_TRANSLATE_NOOP("Action", "Align left"), Qt::CTRL | Qt::Key_Left,
         E | I, nullptr},
        {"Right", QT_TRANSLATE_NOOP("Action", "Right"), QT_TRANSLATE_NOOP("Action", "Align right"),
         Qt::CTRL | Qt::Key_Right, E | I, nullptr},
        {"Top", QT_TRANSLATE_NOOP("Action", "Top"), QT_TRANSLATE_NOOP("Action", "Align top"), Qt::CTRL | Qt::Key_Up, E | I,
         nullptr},
        {"Bottom", QT_TRANSLATE_NOOP("Action", "Bottom"), QT_TRANSLATE_NOOP("Action", "Align bottom"),
         Qt::CTRL | Qt::Key_Down, E | I, nullptr},
        {"Stack", QT_TRANSLATE_NOOP("Action", "Stack"), "", Qt::CTRL | Qt::ALT | Qt::Key_S, E | I, nullptr},
        {"Distribute Horizontal", QT_TRANSLATE_NOOP("Action", "Distribute horizontal"), "",
         Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_Up, E | I, nullptr},
        {"Distribute Vertical", QT_TRANSLATE_NOOP("Action", "Distribute vertical"), "",
         Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_Down, E | I, nullptr},
        {"Height", QT_TRANSLATE_NOOP("Action", "Height"), QT_TRANSLATE_NOOP("Action", "Normalize height"),
         Qt::CTRL | Qt::ALT | Qt::Key_Left, E | I, nullptr},
        {"Width", QT_TRANSLATE_NOOP("Action", "Width"), QT_TRANSLATE_NOOP("Action", "Normalize width"),
         Qt::CTRL | Qt::ALT | Qt::Key_Right, E | I, nullptr},
        {"Size", QT_TRANSLATE_NOOP("Action", "Size"), QT_TRANSLATE_NOOP("Action", "Normalize size"),
         Qt::CTRL | Qt::ALT | Qt::Key_Up, E | I, nullptr},
        {"Normalize Area", QT_TRANSLATE_NOOP("Action", "Area"), QT_TRANSLATE_NOOP("Action", "Normalize area"), noKeys,
         E | I, nullptr},
        {"Normalize Scale", QT_TRANSLATE_NOOP("Action", "Scale"), QT_TRANSLATE_NOOP("Action", "Normalize scale"),
         Qt::CTRL | Qt::ALT | Qt::Key_Down, E | I, nullptr},
        {"Edit item", QT_TRANSLATE_NOOP("Action", "Edit"), QT_TRANSLATE_NOOP("Action", "Edit item"), Qt::Key_Return,
         E | S | V | Controls, nullptr},
        {"Select All", QT_TRANSLATE_NOOP("Action", "Select all"), "", Qt::CTRL | Qt::Key_A, I | Controls, nullptr},
        {"Open Source", QT_TRANSLATE_NOOP("Action", "Open source"), "", Qt::CTRL | Qt::SHIFT | Qt::Key_O, S, nullptr},
        {"Slideshow", QT_TRANSLATE_NOOP("Action", "Slideshow"), QT_TRANSLATE_NOOP("Action", "Slideshow selection"),
         Qt::ALT | Qt::Key_S, I | Controls, nullptr},
    };
    // Controls is a bit of this function alone and selects the category. It is masked out before
    // the call because createItemAction does not know it, and its value must stay clear of the
    // bits that method tests.
    for (const ItemActionRow& row : itemActions)
        createItemAction(QString::fromLatin1(row.name), actionText(row.text), actionText(row.description), row.keys,
                         row.handler, row.bits & ~Controls, (row.bits & Controls) ? controlsCategory() : TrString());

    // These two are kept as members because their checked state is needed later; the lookup works
    // only after the tables above have been processed.
    m_grayscale = m_namedActions.value(QStringLiteral("Grayscale"));
    m_slideshow = m_namedActions.value(QStringLiteral("Slideshow"));
    m_grayscale->setCheckable(true);
    m_slideshow->setCheckable(true);

    struct HelpRow
    {
        const char* name;
        const char* help;
    };
    // The rows hold only pointers to literals, so this table can be static, unlike those with
    // references to key sequences. QT_TRANSLATE_NOOP returns its text unchanged and merely marks
    // it for translation; the TrString made below carries the same Action context.
    static const HelpRow helpTexts[] = {
        {"Pan (While Maximized)",
         QT_TRANSLATE_NOOP("Action", "Same as Pan, but only active while the Brimlow window is maximized and the 'Lock "
                                     "window while maximized' setting is set.")},
        {"Pan (While Locked)", QT_TRANSLATE_NOOP("Action", "Same as Pan, but only active while the canvas is locked.")},
        {"Pan", QT_TRANSLATE_NOOP("Action", "Move around inside the canvas area by holding down the shortcut buttons "
                                            "while moving the cursor.")},
        {"Zoom", QT_TRANSLATE_NOOP("Action", "Hold the shortcut buttons and drag the cursor left or right to zoom in "
                                             "and out inside the canvas.")},
        {"Show Color Code",
         QT_TRANSLATE_NOOP("Action", "Press and hold down the shortcut buttons anywhere in the Brimlow window to pick "
                                     "the color. RGB, HSV and HEX values will be shown in the info window and can be "
                                     "copied. When picking colors from an image inside Brimlow the image's opacity "
                                     "will be ignored.")},
        {"Show Image Coordinate", QT_TRANSLATE_NOOP("Action", "Get info about the X and Y pixel coordinates in an "
                                                              "image. 0, 0 is in the top left corner.")},
        {"Select Items", QT_TRANSLATE_NOOP("Action", "Deselect all items other than the item under the mouse cursor "
                                                     "or the items inside a dragged out rectangle.")},
        {"Continuous Select", QT_TRANSLATE_NOOP("Action", "Add the item under the mouse cursor or all items inside a "
                                                          "dragged out rectangle to the current selection.")},
        {"Continuous Deselect", QT_TRANSLATE_NOOP("Action", "Remove the item under the mouse cursor or all items "
                                                            "inside a dragged out rectangle from the current "
                                                            "selection.")},
        {"Move Item", QT_TRANSLATE_NOOP("Action", "Move the selected items by holding down the shortcut buttons while "
                                                  "moving the cursor in the desired direction.")},
        {"Axis Snapped Move Item", QT_TRANSLATE_NOOP("Action", "Constrain images to move in straight lines.")},
        {"Neighbour Snapped Move Item", QT_TRANSLATE_NOOP("Action", "Snap move images to the closest edges of other items.")},
        {"Scale", QT_TRANSLATE_NOOP("Action", "Resize an image or note, non-destructively. Pull the image left or "
                                              "right while holding down the shortcut buttons.")},
        {"Rotate", QT_TRANSLATE_NOOP("Action", "Rotate the selected items around the selection center by holding "
                                               "down the shortcut buttons while moving the cursor in the desired "
                                               "direction.")},
        {"Snapped Rotate", QT_TRANSLATE_NOOP("Action", "Rotate the selected items to the nearest 45 degrees by holding "
                                                       "down the shortcut buttons while moving the cursor in the "
                                                       "desired direction.")},
        {"Flip", QT_TRANSLATE_NOOP("Action", "Flip images manually by holding the shortcut buttons and dragging the "
                                             "cursor in the direction you want to flip them.")},
        {"Change Opacity", QT_TRANSLATE_NOOP("Action", "Adjust the opacity of the selected image. Hold the shortcut "
                                                       "buttons and drag the cursor left or right to decrease or "
                                                       "increase opacity.")},
        {"Crop Selection", QT_TRANSLATE_NOOP("Action", "Hold the shortcut buttons and drag out a rectangle with the "
                                                       "cursor to crop inside the selection. The cropping is "
                                                       "non-destructive.")},
        {"Pan Cropping", QT_TRANSLATE_NOOP("Action", "Move the image around inside the cropping area by holding down "
                                                     "the shortcut buttons and then dragging the image around.")},
        {"Zoom Cropping", QT_TRANSLATE_NOOP("Action", "Zoom in and out inside the cropped area. Pull the image left or "
                                                      "right while holding down the shortcut buttons.")},
        {"Focus Image", QT_TRANSLATE_NOOP("Action", "Zoom in on selected images. Repeat to go back to previous view.")},
        {"Focus Canvas", QT_TRANSLATE_NOOP("Action", "Adjust the view so the full canvas is visible.")},
        {"Focus Next Image", QT_TRANSLATE_NOOP("Action", "Step to the next image in the order of the hierarchy.")},
        {"Focus Previous Image", QT_TRANSLATE_NOOP("Action", "Step to the previous image in the order of the hierarchy.")},
        {"Reset Camera", QT_TRANSLATE_NOOP("Action", "The camera will be reset to the default position (0, 0) in the window.")},
        {"Reset Camera Zoom", QT_TRANSLATE_NOOP("Action", "The view zoom will be reset to 100%.")},
        {"Grayscale", QT_TRANSLATE_NOOP("Action", "Turn everything on the canvas into grayscale.")},
        {"Zoom in", QT_TRANSLATE_NOOP("Action", "Zoom into the canvas by 10%.")},
        {"Zoom out", QT_TRANSLATE_NOOP("Action", "Zoom out from the canvas by 10%.")},
        {"Note", QT_TRANSLATE_NOOP("Action", "Create a note for writing text. Move, rotate and resize like images.")},
        {"Draw", QT_TRANSLATE_NOOP("Action", "Draw simple lines with a pen tool.")},
        {"Group", QT_TRANSLATE_NOOP("Action", "Group the selected items.")},
        {"Ungroup", QT_TRANSLATE_NOOP("Action", "Ungroup the selected items.")},
        {"Parent", QT_TRANSLATE_NOOP("Action", "Parent the selected items to the first selected item.")},
        {"Optimize", QT_TRANSLATE_NOOP("Action", "Fit the canvas snugly around all the images on the board.")},
        {"Clear Selection", QT_TRANSLATE_NOOP("Action", "Deselect all selected images.")},
        {"Optimal", QT_TRANSLATE_NOOP("Action", "Brimlow will try to pack everything to fit the current window size.")},
        {"By Name", QT_TRANSLATE_NOOP("Action", "Arrange by name. Unnamed images will be ordered by file name.")},
        {"By Path", QT_TRANSLATE_NOOP("Action", "Arrange by file path.")},
        {"By Order", QT_TRANSLATE_NOOP("Action", "Arrange by hierarchy order.")},
        {"By Addition", QT_TRANSLATE_NOOP("Action", "Arrange by order of time added to the scene.")},
        {"Arrange Randomly", QT_TRANSLATE_NOOP("Action", "Arrange selected items randomly.")},
        {"Pack All And Optimize",
         QT_TRANSLATE_NOOP("Action", "Arrange all images for optimal space and then runs Optimize on the canvas.")},
        {"Flip Image Horizontally", QT_TRANSLATE_NOOP("Action", "Flip selection horizontally.")},
        {"Flip Image Vertically", QT_TRANSLATE_NOOP("Action", "Flip selection vertically.")},
        {"Reset Cropping",
         QT_TRANSLATE_NOOP("Action", "Reset the cropping and restore the image to its original shape and size.")},
        {"Reset Transform", QT_TRANSLATE_NOOP("Action", "Reset the size and rotation of an image.")},
        {"Toggle Bilinear Sampling",
         QT_TRANSLATE_NOOP("Action", "Switch pixel interpolation of selected images between nearest neighbor and "
                                     "bilinear filtering. Useful for displaying pixel art.")},
        {"Toggle Grayscale", QT_TRANSLATE_NOOP("Action", "Make the selected images grayscale.")},
        {"Toggle Locked",
         QT_TRANSLATE_NOOP("Action", "Lock or unlock the selected items. Locked items can't be selected for "
                                     "manipulation in the view but can be selected through the hierarchy.")},
        {"Comment", QT_TRANSLATE_NOOP("Action", "Read or edit a comment on the selected item.")},
        {"Send To Back", QT_TRANSLATE_NOOP("Action", "Place selection under everything else.")},
        {"Send To Front", QT_TRANSLATE_NOOP("Action", "Place selection on top of everything else.")},
        {"Delete", QT_TRANSLATE_NOOP("Action", "Delete selected images from the scene.")},
        {"Left", QT_TRANSLATE_NOOP("Action", "Push selected images to the left.")},
        {"Right", QT_TRANSLATE_NOOP("Action", "Push selected images to the right.")},
        {"Top", QT_TRANSLATE_NOOP("Action", "Push selected images to the top.")},
        {"Bottom", QT_TRANSLATE_NOOP("Action", "Push selected images to the bottom.")},
        {"Stack", QT_TRANSLATE_NOOP("Action", "Stack selected images on top of each other in a pile in order of "
                                              "layering in the scene.")},
        {"Distribute Horizontal", QT_TRANSLATE_NOOP("Action", "Place out selected objects in a horizontal row.")},
        {"Distribute Vertical", QT_TRANSLATE_NOOP("Action", "Place out selected objects in a vertical row.")},
        {"Height", QT_TRANSLATE_NOOP("Action", "Resize selection to all have the same height, based on the selected "
                                               "size source (average of all selected images or the first selected "
                                               "image).")},
        {"Width", QT_TRANSLATE_NOOP("Action", "Resize selection to all have the same width, based on the selected "
                                              "size source (average of all selected images or the first selected "
                                              "image).")},
        {"Size", QT_TRANSLATE_NOOP("Action", "Resize all selected items so their largest sides have the same size, "
                                             "based on the selected size source (average of all selected images or "
                                             "the first selected image).")},
        {"Normalize Area", QT_TRANSLATE_NOOP("Action", "Resize selection to all have the same area, based on the "
                                                       "selected size source (average of all selected images or the "
                                                       "first selected image).")},
        {"Normalize Scale",
         QT_TRANSLATE_NOOP("Action", "Resize selection to all have the same scale, based on the average scale "
                                     "proportionate to the scene of the selected size source (average of all selected "
                                     "images or the first selected image).")},
        {"Edit item", QT_TRANSLATE_NOOP("Action", "Start editing a selected item, such as a note or drawing.")},
        {"Select All", QT_TRANSLATE_NOOP("Action", "Select everything in the scene.")},
        {"Open Source", QT_TRANSLATE_NOOP("Action", "Open the original location of an image, either locally on the "
                                                    "computer or in the web browser.")},
        {"Slideshow", QT_TRANSLATE_NOOP("Action", "Focus on an image in the selection for 10s (by default, can be "
                                                  "changed in settings) before automatically moving to the next in "
                                                  "line.")},
    };
    // The lookup result is used without a check, so a name here must match a created action letter
    // for letter. A renamed action needs its row changed too, or this dereferences null at
    // startup.
    for (const HelpRow& row : helpTexts)
        m_namedActions.value(QString::fromLatin1(row.name))->setHelpText(TrString("Action", row.help));
    // Set apart from the table because the text has placeholders for key names. Shift is given
    // first and fills %0, which occurs twice; Alt fills %1. Swapping the two calls would describe
    // the wrong keys.
    m_namedActions.value(QStringLiteral("Gizmo crop"))
        ->setHelpText(TrString("Action",
                               "Enable to use the gizmo to crop the selected image. Hold %0 "
                               "to lock the current aspect ratio, or %0 + %1 to lock it "
                               "to a square.")
                          .arg(keyDisplayName(Qt::SHIFT))
                          .arg(keyDisplayName(Qt::ALT)));

    // Just the actions listed here get an icon. As with the help texts, the names must match the
    // created actions exactly.
    static const std::pair<const char*, const char*> icons[] = {
        {"Send To Back", ":/icons/send_to_back.svg"}, {"Send To Front", ":/icons/send_to_front.svg"},
        {"Left", ":/icons/align_left.svg"},           {"Right", ":/icons/align_right.svg"},
        {"Top", ":/icons/align_top.svg"},             {"Bottom", ":/icons/align_bottom.svg"},
        {"Stack", ":/icons/stack.svg"},
    };
    for (const auto& [name, path] : icons)
        m_namedActions.value(QString::fromLatin1(name))->setIconPath(QString::fromLatin1(path));

    // Adds a term to the condition the action already has. Setting the new term alone would drop
    // the touch navigation check that createItemAction put there.
    auto addCondition = [this](const char* name, const ActionCondition& term) {
        Action* action = m_namedActions.value(QString::fromLatin1(name));
        action->setCondition(action->condition() && term);
    };
    // The Selected Items Actions group already asks for a selection; this narrows it to a single
    // image.
    addCondition("Gizmo crop", is(m_singleImageSelected, true));
    // Together with the group's demand for a selection, ruling out a single item leaves two or
    // more, which parenting needs: one parent and at least one child.
    addCondition("Parent", is(m_singleItemSelected, false));
    addCondition("Comment", is(m_singleItemSelected, true));
}

// Switches the grayscale display of a widget on or off, depending on whether it has a graphics
// effect now. Any effect counts as on, so a widget that uses an effect for something else would
// lose it here instead of turning gray.
void GraphicsView::setGrayscale(QWidget* widget)
{
    if (widget->graphicsEffect()) {
        // Qt deletes the installed effect when it is replaced by null, so no pointer to it may be
        // kept.
        widget->setGraphicsEffect(nullptr);
    } else {
        // The widget takes ownership of the effect. The effect reduces the picture to gray and
        // then tints it; black leaves the gray tones without a tint.
        auto* effect = new QGraphicsColorizeEffect(widget);
        effect->setColor(QColor(0, 0, 0, 255));
        widget->setGraphicsEffect(effect);
    }
    // The canvas repaints its viewport on its own; without this the screen keeps the old colours
    // until the next change of the canvas.
    viewport()->update();
}

// Passes the whole set of colours to the scene at once. Without a scene nothing is sent, but the
// members keep their values.
void GraphicsView::updateSceneColors()
{
    if (!m_scene)
        return;
    // The values are matched by position, so their order has to follow the fields of the type that
    // setColors takes. Two colours swapped here would compile without complaint.
    m_scene->setColors({m_backgroundColor, m_canvasColor, m_gridColor, m_itemBorderColor, m_itemBackgroundColor,
                        m_itemSelectionColor, m_itemPlaceholderColor, m_itemPlaceholderTextColor});
}

// The reference must be to one of the colour members that updateSceneColors reads. The new colour
// is stored first because the update sends the members, not the argument.
void GraphicsView::setSceneColor(QColor& member, const QColor& color)
{
    member = color;
    updateSceneColors();
}

// Made on first use with the view's original parent as its parent, and reused afterwards. Callers
// get the same dialog each time and must not delete it.
ColorPickerDialog* GraphicsView::colorPicker()
{
    if (!m_colorPicker)
        m_colorPicker = new ColorPickerDialog(m_dialogParent);
    return m_colorPicker;
}

// Works like colorPicker, with one addition: the rubber band that marks the coordinates belongs to
// the view, not to the dialog, so it has to be hidden when the dialog goes.
CoordinatePickerDialog* GraphicsView::coordinatePicker()
{
    if (!m_coordinatePicker) {
        m_coordinatePicker = new CoordinatePickerDialog(m_dialogParent);
        // Connected only when the dialog is made; doing this on each call would pile up duplicate
        // connections.
        connect(m_coordinatePicker, &CoordinatePickerDialog::hidden, m_coordinateBand, &QWidget::hide);
    }
    return m_coordinatePicker;
}

// Made on first use with the view, the scene and the command handler. Links clicked in a comment
// go through the view's own link handling, with the dialog passed along.
CommentDialog* GraphicsView::commentDialog()
{
    if (!m_commentDialog) {
        m_commentDialog = new CommentDialog(this, m_scene, m_commandHandler);
        connect(m_commentDialog, &CommentDialog::linkClicked, this,
                [this](const QString& link) { handleLink(link, m_commentDialog); });
        // Queued, so the browsing starts from the event loop after the dialog's signal handler has
        // returned, and not in the middle of it.
        connect(m_commentDialog, &CommentDialog::linkBrowseRequested, this,
                [this] { QMetaObject::invokeMethod(this, &GraphicsView::browseForCommentLink, Qt::QueuedConnection); });
    }
    return m_commentDialog;
}

#include "moc_GraphicsView.cpp"
