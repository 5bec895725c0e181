#pragma once

#include "actions/Action.h"
#include "commands/CommandView.h"
#include "history/CommandHandler.h"
#include "tools/CanvasView.h"
#include "tools/DrawToolbar.h"
#include "tools/GizmoHandle.h"
#include "view/CameraState.h"
#include "view/ScrollState.h"

#include <QColor>
#include <QGraphicsView>
#include <QHash>
#include <QImage>
#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>

class ActionCondition;
class ActionState;
class ColorPickerDialog;
class CommentDialog;
class ConflictingBindingsActionState;
class CoordinatePickerDialog;
class GizmoCropCommand;
class GraphicsDrawItem;
class GraphicsGroupItem;
class QPainterPath;
class GraphicsImageItem;
class GraphicsItem;
class GraphicsScene;
class GraphicsTextItem;
class LowZoomCache;
class GridHandler;
class GroupToolbar;
class MultiNoteToolbar;
class NormalizeSourceWidgetAction;
class NoteEditingToolbar;
class OverlayLayoutProvider;
class PlatformHandler;
class PlaybackToolbar;
class Error;
class QMimeData;
class QTextDocument;
class QRubberBand;
class QTimer;
class SceneSerializer;
class Setting;
class SlideshowControls;
class ToastHandler;
class ToolTipHandler;
class TextChangeCommand;
class TransformCommand;
class TransformGizmo;
class UnlockToolbar;
class ViewToolbar;

// The canvas: shows the one scene of the main window and turns the user's input into camera
// moves, selections and undoable commands. All of its input runs through named actions of the
// global action handler, arbitrated by the action states it keeps current.
class GraphicsView : public QGraphicsView, public CanvasView, public CommandView
{
    Q_OBJECT
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(QColor canvasColor READ canvasColor WRITE setCanvasColor)
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor)
    Q_PROPERTY(QColor itemSelectionColor READ itemSelectionColor WRITE setItemSelectionColor)
    Q_PROPERTY(QColor itemBorderColor READ itemBorderColor WRITE setItemBorderColor)
    Q_PROPERTY(QColor itemBackgroundColor READ itemBackgroundColor WRITE setItemBackgroundColor)
    Q_PROPERTY(QColor itemPlaceholderColor READ itemPlaceholderColor WRITE setItemPlaceholderColor)
    Q_PROPERTY(QColor itemPlaceholderTextColor READ itemPlaceholderTextColor WRITE setItemPlaceholderTextColor)

public:
    enum WheelFunctionality {
        ZoomCanvas = 0,
        PanCanvas = 1,
        NoWheelFunction = 2,
    };
    Q_ENUM(WheelFunctionality)

    GraphicsView(GraphicsScene* scene, QWidget* parent, CommandHandler* commandHandler, SceneSerializer* serializer,
                 ActionState* windowMaximizedState, SlideshowControls* slideshowControls, ToastHandler* toastHandler,
                 OverlayLayoutProvider* overlayLayoutProvider, ToolTipHandler* toolTipHandler,
                 PlatformHandler* platformHandler, GridHandler* gridHandler);
    ~GraphicsView() override;

    // Whether tiles of the zoomed-out board are still to be made in later turns of the event loop.
    bool isMakingTiles() const;

    QWidget* canvasWidget() override { return this; }
    QTransform viewTransform() const override { return transform(); }

    // Camera. A viewport point p lies over the scene point T^-1(p + S), T being the view transform
    // and S the scroll offset. The view has no frame, so viewport and view coordinates agree.
    QPoint scrollOffset() const;
    QPointF mapToSceneF(const QPointF& point) const override;
    QPointF mapFromSceneF(const QPointF& point) const override;
    QRectF mapRectToSceneF(const QRectF& rect) const;
    QRectF mapRectFromSceneF(const QRectF& rect) const override;
    ScrollState scrollState() const;
    void storeScrollState() { m_storedScrollState = scrollState(); }
    // Moves the content by delta viewport pixels, keeping the fractions for the next call.
    void scrollBy(const QPointF& delta);
    void setScrollOffset(const QPoint& offset);
    // Refuses a transform that could not be shown and inverted.
    Q_INVOKABLE void setViewTransform(const QTransform& transform, bool combine);
    // Scales the view transform, keeping the zoom anchor at the same place on the screen.
    void scaleAboutAnchor(double sx, double sy);
    // One zoom step: 1 + amount in, 1 / (1 + |amount|) out. No limit but an invertible transform.
    void zoomBy(double amount);
    QPointF zoomAnchor() const { return m_zoomAnchor; }
    void setZoomAnchor(const QPointF& scenePoint) { m_zoomAnchor = scenePoint; }
    // mode as Qt::AspectRatioMode. Fits into the whole viewport, or into the given part of it.
    void fitSceneRect(const QRectF& rect, int mode, const QRect& area = QRect());
    // The part of the viewport that no bottom toolbar or floating title bar covers.
    QRect freeViewportRect() const;
    void ensureVisible(const QRectF& rect);
    // True when the camera moved onto the rectangle; false when it went back to the view from
    // before the first focus, or did nothing.
    bool focusRect(const QRectF& rect, bool toggle);
    void focusItems(const QList<GraphicsItem*>& items, bool toggle);
    void focusImageById(qint64 id);
    // 0 the next image, 1 the previous one, wrapping.
    void focusAdjacentImage(int direction);
    void notifyVisibleSceneRectChanged();
    // The next paint tells the image items it leaves out that they are out of sight, so that
    // pictures moved off the screen give up their large levels without waiting for a camera move.
    void checkUnpaintedImages();
    void setLastVisibleSceneRect(const QRectF& rect) { m_lastVisibleSceneRect = rect; }

    // The command a running control or editor is building, committed when its gesture ends.
    TransformCommand* activeCommand() const { return m_activeCommand; }
    void setActiveCommand(TransformCommand* command);
    void commitActiveCommand();
    void updateActiveCommand(const Action::ContinuousUpdateData& data);
    // Forgets the hover and the fractional scroll and restarts the running continuous actions, for
    // when the input situation changes under them.
    void resetInteraction();
    void updateOverlays();

    // The steps of the pinch and swipe gestures as the viewport's gesture events deliver them
    // (centre in global coordinates; the direction is the swipe's QSwipeGesture::SwipeDirection).
    void pinchStep(Qt::GestureState state, double totalScaleFactor, double scaleFactor, const QPointF& centre);
    void swipeStep(Qt::GestureState state, int horizontalDirection);

    QColor backgroundColor() const { return m_backgroundColor; }
    QColor canvasColor() const { return m_canvasColor; }
    QColor gridColor() const { return m_gridColor; }
    QColor itemSelectionColor() const override { return m_itemSelectionColor; }
    QColor itemBorderColor() const { return m_itemBorderColor; }
    QColor itemBackgroundColor() const { return m_itemBackgroundColor; }
    QColor itemPlaceholderColor() const { return m_itemPlaceholderColor; }
    QColor itemPlaceholderTextColor() const { return m_itemPlaceholderTextColor; }
    void setBackgroundColor(const QColor& color) { setSceneColor(m_backgroundColor, color); }
    void setCanvasColor(const QColor& color) { setSceneColor(m_canvasColor, color); }
    void setGridColor(const QColor& color) { setSceneColor(m_gridColor, color); }
    void setItemSelectionColor(const QColor& color) { setSceneColor(m_itemSelectionColor, color); }
    void setItemBorderColor(const QColor& color) { setSceneColor(m_itemBorderColor, color); }
    void setItemBackgroundColor(const QColor& color) { setSceneColor(m_itemBackgroundColor, color); }
    void setItemPlaceholderColor(const QColor& color) { setSceneColor(m_itemPlaceholderColor, color); }
    void setItemPlaceholderTextColor(const QColor& color) { setSceneColor(m_itemPlaceholderTextColor, color); }

    ActionState* clearedSceneState() const { return m_clearedScene; }
    ActionState* emptySceneState() const { return m_emptyScene; }
    ConflictingBindingsActionState* editingDrawingState() const { return m_editingDrawing; }
    ActionState* canvasLockedState() const { return m_canvasLocked; }
    ActionState* singleImageSelectedState() const { return m_singleImageSelected; }
    ConflictingBindingsActionState* usingGizmoConflictState() const { return m_usingGizmoConflict; }

    Action* panAction() const { return m_pan; }
    Action* zoomAction() const { return m_zoom; }
    // The toolbars over the view are made when first needed (createOverlayToolbars), so that a
    // window shows before building what it does not show.
    DrawToolbar* drawToolbar();
    PlaybackToolbar* playbackToolbar();
    DrawToolbar::DrawTool currentDrawTool();
    // Makes the toolbars, their actions and bindings with them, once.
    void createOverlayToolbars();

    void setActivateSelectedImages(bool activate) { m_activateSelectedImages = activate; }
    bool activateSelectedImages() const { return m_activateSelectedImages; }
    // The gizmo switch of the settings; shows the gizmo at once where it has a target.
    void setTransformGizmoEnabled(bool enabled) { setGizmoEnabled(enabled); }
    bool transformGizmoEnabled() const { return m_gizmoEnabled; }
    void setAlignmentPadding(int padding) { m_alignmentPadding = padding; }
    int alignmentPadding() const override { return m_alignmentPadding; }
    void setAdjustOnResize(bool adjust) { m_adjustOnResize = adjust; }
    void setScaleOnResize(bool scale) { m_scaleOnResize = scale; }
    bool scaleOnResize() const { return m_scaleOnResize; }
    void setNavigating(bool navigating);

    // One undoable delete of the items; nothing for an empty list.
    void deleteItems(const QList<GraphicsItem*>& items);

    // The view's commands are made here: the command's messages go out through the history's
    // commandMessage, which the main window shows. The command is returned unexecuted.
    template <typename Command, typename... Args>
    static Command* createCommand(CommandHandler* commandHandler, Args&&... args);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

Q_SIGNALS:
    void emptyCanvasDoubleClicked();
    void updateStarted();
    void updateFinished();
    void focusedMissingImage(GraphicsItem* image);
    void dropRequested(const QMimeData* mimeData, QPointF pos);
    void visibleSceneRectChanged();
    void visibleSceneRectChangedInstant();
    void requestUndo();
    void requestRedo();
    void unpickableItemClicked(GraphicsItem* item);
    void brwLinkClicked(QString link, bool newWindow);
    // Emitted directly before the canvas paints, so that what still has to move moves first.
    void aboutToPaint();
    // The playback toolbar changed the frames of these items.
    void playbackUpdated(const QList<GraphicsImageItem*>& changedItems);

private:
    using TriggerHandler = void (GraphicsView::*)();
    using ContinuousHandler = void (GraphicsView::*)(const Action::ContinuousUpdateData&, Action*);
    using UpdateHandler = void (GraphicsView::*)(const Action::ContinuousUpdateData&);

    // Bits of createSceneAction.
    enum SceneActionBit {
        SceneActionInView = 1,
        SceneActionNeedsItems = 2,
    };
    // Bits of createItemAction.
    enum ItemActionBit {
        InSelectedItemsActions = 1,
        InItemsActions = 2,
        InSceneActions = 4,
        InEdit = 8,
        ItemActionInView = 16,
    };
    // Bits of createItemControl.
    enum ItemControlBit {
        ControlWithoutHover = 1,
        ControlNotCustomizable = 2,
        GizmoControl = 4,
    };

    void createActionStates();
    void createControls();
    void createCanvasActions();
    // For the action groups named, those not yet given them.
    void addCategoryBindingConditions(const QList<QString>& categories);

    Action* createSceneAction(const QString& name, const TrString& text, const TrString& description,
                              const QKeySequence& keys, TriggerHandler handler, int bits);
    Action* createItemAction(const QString& name, const TrString& text, const TrString& description,
                             const QKeySequence& keys, TriggerHandler handler, int bits, const TrString& category);
    Action* createItemControl(const QString& name, const TrString& text, const QKeySequence& keys,
                              Qt::MouseButtons buttons, ContinuousHandler begin, UpdateHandler update,
                              ContinuousHandler end, int bits);
    // A control made without the item-control template.
    Action* createControl(const QString& name, const TrString& text, const QKeySequence& keys, Qt::MouseButtons buttons,
                          const ActionCondition& bindingCondition, const ActionCondition& condition,
                          Action::ActionFlags flags);
    void connectControl(Action* control, ContinuousHandler begin, UpdateHandler update, ContinuousHandler end);

    // Stores one colour property and hands all eight to the scene.
    void setSceneColor(QColor& member, const QColor& color);
    void updateSceneColors();
    // Installs a black colourise effect on the widget, or removes the one it has.
    void setGrayscale(QWidget* widget);
    void setGrayscaleOfView() { setGrayscale(this); }

    void connectCamera();
    void onClearedChanged(bool cleared);
    void onCommandsExecuted(const QList<BaseCommand*>& commands, CommandHandler::ExecuteType type);
    void updateViewSceneRect();
    void onVisibleSceneRectChanged();
    QRectF visibleSceneRect() const;
    CameraState currentCamera() const;
    void restoreCamera(const CameraState& camera);
    void zoomIn();
    void zoomOut();
    void resetCamera();
    void resetCameraZoom();
    void focusImage();
    void focusCanvas();
    void focusNextImage();
    void focusPreviousImage();
    void zoomControlBegin(const Action::ContinuousUpdateData& data, Action* from);
    void zoomControlUpdate(const Action::ContinuousUpdateData& data);
    void panControlUpdate(const Action::ContinuousUpdateData& data);
    // Marks the image items that the exposed region shows nowhere because opaque pictures above
    // them cover every pixel they would paint there, and the part that shows of those it shows only
    // in part; returns them so that the marks can be lifted.
    QList<GraphicsImageItem*> coverHiddenImages(const QRegion& exposed);
    // The base painting, with the check for images that a camera move left unpainted.
    void paintItems(QPaintEvent* event);
    // Paints the frame from one walk down the stack of items, skipping the pictures that opaque
    // ones above hide; false, having painted nothing, where an item needs what only the framework's
    // painting offers (clipping, effects, caching, items that ignore the view's transform).
    bool paintStack(QPaintEvent* event);
    // The stack's own painting where it can, else the framework's with the hidden pictures marked.
    void paintWithFramework(QPaintEvent* event);
    // The scene's items from the top of the stack down, each once.
    static QList<QGraphicsItem*> itemsFromTop(QGraphicsScene* scene);
    // Makes the tiles' cache and ties it to the scene's changes.
    void setUpTiles();
    // The level of the zoomed-out board's tiles that the view draws now; -1 where it draws items.
    int tileLevel() const;
    // Paints the frame from the tiles of the zoomed-out board, with the selection's outlines and
    // the foreground drawn over them; false, having painted nothing, where the view draws items.
    bool paintFromTiles(QPaintEvent* event);
    // Makes the tiles in view that are missing or out of date, for about the time given; true when
    // none is left to make. Each finished tile is repainted where the paint in progress, if any,
    // does not reach.
    bool buildTiles(qint64 budgetNs, const QRegion& paintedNow);
    // Draws the items directly where the scene changed over tiles still showing their last
    // pictures, so that no frame shows the board as it was before a change.
    void paintChangesOverTiles(QPainter* painter, const QRegion& exposed, int level);
    // Draws the outlines of the selected items and of their descendants over the tiles.
    void paintSelectionOverTiles(QPainter* painter, const QRegion& exposed);
    enum class ImageCover { Open, Part, Hidden };
    // Whether an image item, met on a walk down the stack, shows through what is still open to
    // view: wholly, in part (the part is set on it) or not at all. An opaque picture takes its inner
    // pixels from the open region.
    ImageCover coverImage(GraphicsImageItem* image, const QTransform& toDevice, QRegion& open) const;
    // Whether a group, met on a walk down the stack, shows through what is still open to view;
    // where it shows in part, clip is set to that part. An opaque background takes its inner pixels
    // from the open region, as an opaque picture does.
    bool coverGroup(GraphicsGroupItem* group, const QTransform& toDevice, qreal opacity, QRegion& open,
                    QRegion& clip) const;
    void keepCanvasStill();

    GraphicsScene* m_scene = nullptr;
    CommandHandler* m_commandHandler = nullptr;
    // The zoomed-out board in tiles, and the turn of the event loop that goes on making them.
    std::unique_ptr<LowZoomCache> m_tiles;
    QTimer* m_tileTimer = nullptr;
    quint64 m_tileFrame = 0;
    // Whether the last frame came from the tiles, whose items it did not paint one by one.
    bool m_paintedFromTiles = false;
    SceneSerializer* m_serializer = nullptr;
    ActionState* m_windowMaximized = nullptr;
    SlideshowControls* m_slideshowControls = nullptr;
    ToastHandler* m_toastHandler = nullptr;
    ToolTipHandler* m_toolTipHandler = nullptr;
    OverlayLayoutProvider* m_overlayLayout = nullptr;
    GridHandler* m_gridHandler = nullptr;

    QColor m_backgroundColor;
    QColor m_canvasColor;
    QColor m_gridColor;
    QColor m_itemSelectionColor;
    QColor m_itemBorderColor;
    QColor m_itemBackgroundColor;
    QColor m_itemPlaceholderColor;
    QColor m_itemPlaceholderTextColor;

    ActionState* m_emptyScene = nullptr;
    ActionState* m_clearedScene = nullptr;
    ConflictingBindingsActionState* m_selectingItemsConflict = nullptr;
    ActionState* m_hasSelection = nullptr;
    ActionState* m_singleItemSelected = nullptr;
    ActionState* m_singleImageSelected = nullptr;
    ActionState* m_selectionSupportsPlayback = nullptr;
    ConflictingBindingsActionState* m_hoveringSelectedItemConflict = nullptr;
    ActionState* m_navigating = nullptr;
    ConflictingBindingsActionState* m_usingGizmoConflict = nullptr;
    ActionState* m_canvasLocked = nullptr;
    ActionState* m_editingText = nullptr;
    ConflictingBindingsActionState* m_editingTextConflict = nullptr;
    ConflictingBindingsActionState* m_editingDrawing = nullptr;
    ActionState* m_editingCropping = nullptr;
    ActionState* m_touchNavigating = nullptr;

    Action* m_undoCrop = nullptr;
    Action* m_pan = nullptr;
    Action* m_zoom = nullptr;
    Action* m_grayscale = nullptr;
    Action* m_slideshow = nullptr;
    // Every action other code reads, by name.
    QHash<QString, Action*> m_namedActions;
    QList<Action*> m_selectionControls;
    QList<Action*> m_itemControls;
    QList<ViewToolbar*> m_itemToolbars;
    QSet<QString> m_conditionedCategories;

    QRubberBand* m_selectionBand = nullptr;
    QRubberBand* m_coordinateBand = nullptr;
    ColorPickerDialog* m_colorPicker = nullptr;
    CoordinatePickerDialog* m_coordinatePicker = nullptr;
    UnlockToolbar* m_unlockToolbar = nullptr;
    CommentDialog* m_commentDialog = nullptr;
    // The pickers' parent, the widget the view was made in.
    QPointer<QWidget> m_dialogParent;
    TransformGizmo* m_gizmo = nullptr;
    NoteEditingToolbar* m_noteEditingToolbar = nullptr;
    MultiNoteToolbar* m_multiNoteToolbar = nullptr;
    DrawToolbar* m_drawToolbar = nullptr;
    PlaybackToolbar* m_playbackToolbar = nullptr;
    GroupToolbar* m_groupToolbar = nullptr;
    PlatformHandler* m_platformHandler = nullptr;
    NormalizeSourceWidgetAction* m_normalizeSourceAction = nullptr;
    QTimer* m_pinchResetTimer = nullptr;

    std::unique_ptr<Setting> m_hideOpenSourceWarning;
    std::unique_ptr<Setting> m_wheelFunctionality;
    std::unique_ptr<Setting> m_invertWheel;
    std::unique_ptr<Setting> m_trackpadGestures;
    std::unique_ptr<Setting> m_selectTextOnEditingStart;
    std::unique_ptr<Setting> m_dragDropIntoGroup;
    std::unique_ptr<Setting> m_doubleClickImageFocus;
    std::unique_ptr<Setting> m_pinchDeadzoneSize;
    std::unique_ptr<Setting> m_pinchDeadzoneResetDelay;
    std::unique_ptr<Setting> m_normalizeSizeSource;

    bool m_activateSelectedImages = true;
    int m_alignmentPadding = 0;
    bool m_adjustOnResize = true;
    bool m_scaleOnResize = false;
    bool m_gizmoEnabled = true;

    TransformCommand* m_activeCommand = nullptr;

    // Camera.
    QPointF m_scrollRemainder;
    QPointF m_zoomAnchor;
    bool m_recentreOnUncleared = true;
    bool m_notifyInProgress = false;
    bool m_deferredNotifyPending = false;
    CameraState m_previousView;
    CameraState m_focusedView;
    QRectF m_lastFocusRect;
    bool m_focusMarker = false;
    QList<qint64> m_lastFocusedIds;
    qint64 m_currentImageId = -1;
    bool m_goBackAllowed = true;
    QList<qint64> m_slideshowIds;
    QRectF m_slideshowViewRect;
    ScrollState m_storedScrollState;
    QRectF m_lastVisibleSceneRect;
    bool m_paintCheckPending = false;

    // Gestures.
    QPointF m_pinchStartScroll;
    QPointF m_pinchStartCentre;
    QRectF m_pinchRect;
    bool m_inDeadZone = false;
    int m_lastPointerDeviceType = 0;
    bool m_inWheelFilter = false;

    // --- Selection, picking, the read-out tools and the item actions ---
public:
    // The item a click at the viewport point acts on: the topmost pickable item whose hit test
    // accepts the point, standing in for it the outermost closed group below scope that holds it
    // (on a locked canvas the item itself). Null over empty canvas and over the empty area of an
    // opened group.
    GraphicsItem* pickableItemAt(const QPoint& viewportPoint, GraphicsItem* scope) const;
    GraphicsItem* pickableItemAt(const QPoint& viewportPoint) const override
    {
        return pickableItemAt(viewportPoint, nullptr);
    }
    bool isUsingGizmo() const override;
    // The outermost closed group below scope that stands for the item; the item itself when none.
    GraphicsItem* pickableAncestor(GraphicsItem* item, GraphicsItem* scope) const;
    QList<GraphicsItem*> itemsInViewportRect(const QRect& rect, Qt::ItemSelectionMode mode) const override;
    // The topmost item on whose shape the viewport pixel falls, among the items that items() gives
    // for the pixel, that accept takes; null when none. The walk goes down the stack the scene keeps
    // and ends at the first such item: neither the framework's area index, which a board of
    // thousands of items takes a long pause to build, nor a sort of every item under the pixel.
    QGraphicsItem* topmostItemAtPixel(const QPoint& viewportPoint,
                                      const std::function<bool(QGraphicsItem*)>& accept) const;
    // How many items the last topmost-item query looked at.
    int lastPixelQueryVisits() const { return m_pixelQueryVisits; }
    bool shapeHoldsPixel(const QGraphicsItem* item, const QPoint& viewportPoint) const;
    static bool shapeHoldsPixel(const QGraphicsItem* item, const QPainterPath& pixel);
    // The viewport pixel in scene coordinates.
    QPainterPath pixelInScene(const QPoint& viewportPoint) const;
    // Brings the selection to the front when selected images are to be activated.
    void activateSelection();
    // Makes the opened group under the global point the scope of a band selection.
    void enterBandGroupScope(const QPointF& globalStart);
    void selectAll();
    // mode is an AlignCommand::ItemAlign; reverse sorts the sorting modes descending.
    void alignItems(QList<GraphicsItem*> items, int mode, bool reverse);
    // mode is a NormalizeScale::ResizeRule.
    void normalizeItems(QList<GraphicsItem*> items, int mode);
    void onItemSelected();
    void onApplicationStateChanged(Qt::ApplicationState state);

    qint64 currentImageId() const { return m_currentImageId; }
    qint64 enteredGroupId() const { return m_enteredGroupId; }
    void setEnteredGroupId(qint64 id) { m_enteredGroupId = id; }
    // The pickers and the comment dialog are hidden until asked for, so each is made on first use.
    ColorPickerDialog* colorPicker();
    CoordinatePickerDialog* coordinatePicker();
    CommentDialog* commentDialog();
    QRubberBand* selectionBand() const { return m_selectionBand; }
    QRubberBand* coordinateBand() const { return m_coordinateBand; }


private:
    void connectSelection();
    void connectItemActions();
    // Recomputes the hovered item under the viewport point (with the entered group as scope) and
    // the state of hovering a selected item.
    void refreshHoveredItem(const QPointF& viewportPoint);
    void placeBands();
    void refreshAfterSelection();
    // Takes the command out of the active slot, records and executes it as one undo step.
    void finishCommand(TransformCommand* command);
    void setPickerCursor(const QString& path, const QPoint& hotSpot);

    void beginSelectItems(const Action::ContinuousUpdateData& data, Action* from);
    void beginContinuousSelect(const Action::ContinuousUpdateData& data, Action* from);
    void updateBandSelection(const Action::ContinuousUpdateData& data);
    void endSelectItems(const Action::ContinuousUpdateData& data, Action* to);
    void endContinuousSelect(const Action::ContinuousUpdateData& data, Action* to);
    // The steps shared by the begins of the three select controls; false when the drag goes on
    // under another control.
    bool beginSelection(const Action::ContinuousUpdateData& data, Action* from);
    void endSelection();
    void beginColorPick(const Action::ContinuousUpdateData& data, Action* from);
    void updateColorPick(const Action::ContinuousUpdateData& data);
    void endColorPick(const Action::ContinuousUpdateData& data, Action* to);
    void beginCoordinatePick(const Action::ContinuousUpdateData& data, Action* from);
    void updateCoordinatePick(const Action::ContinuousUpdateData& data);
    void endCoordinatePick(const Action::ContinuousUpdateData& data, Action* to);

    QRectF m_selectionBandRect;
    QPointer<GraphicsItem> m_bandGroupScope;
    bool m_bandStarted = false;
    bool m_selectSuppressed = false;
    // The select drag announced itself with updateStarted; one handed straight back to a move did not.
    bool m_selectUpdateStarted = false;
    Action* m_runningSelectControl = nullptr;
    qint64 m_enteredGroupId = -1;
    bool m_selectionRefreshQueued = false;
    QImage m_pickSnapshot;
    QSize m_pickerSize;
    QPointF m_coordinateStart;
    QRectF m_coordinateBandRect;
    qint64 m_coordinateTargetId = -1;
    // Shared by the sorting actions: each passes it as the reverse flag and then negates it; an
    // overlay refresh sets it back to 0.
    int m_arrangeDirection = 0;

    // Selection overlays (transform gizmo, item toolbars, gizmo cursors, hover) and the
    // press-and-drag controls that build the active command.
public:
    // Places the gizmo and the given (or the visible) item toolbar around the selection.
    // keepGizmoTransform leaves the gizmo as a running gizmo rotation turned it.
    void updateOverlays(bool keepGizmoTransform, ViewToolbar* toolbar);
    void updateItemToolbars(bool hideAll);
    void placeGizmo(const QRectF& rect, const QTransform& transform);
    // True while the pointer is on a gizmo handle or a gizmo control runs.
    bool updateGizmoHover(const QPointF& viewportPoint, Qt::KeyboardModifiers modifiers);
    void updateGizmoCursor();
    bool isGizmoActive() const;
    void setGizmoEnabled(bool enabled);
    void refreshGizmo();
    // An empty path unsets the viewport's cursor; a hot spot of (-1, -1) is the centre.
    void setCursorIcon(const QString& svgPath, const QTransform& transform, int hotX, int hotY) override;
    void updateHover(const QPointF& viewportPoint, Qt::KeyboardModifiers modifiers);
    void setDropTargetGroup(GraphicsItem* group);
    qint64 dropTargetGroupId() const { return m_dropTargetId; }
    qint64 hoveredItemId() const { return m_hoveredItemId; }
    qint64 hoveredSelectedItemId() const { return m_hoveredSelectedItemId; }
    // True when the pickable item at the viewport point is the note being edited.
    bool isOverEditedNote(const QPoint& viewportPoint) const;
    int gizmoModeFlags() const { return m_gizmoModeFlags; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // --- Pointer and keys: links and checkboxes in notes, clicks on locked items, double clicks ---
public:
    // Opens, or explains, a link clicked in a note or a comment.
    void handleLink(const QString& link, QWidget* tooltipParent);
    // False only for the note already being edited, so that a double click reaches its text.
    bool editItem(GraphicsItem* item) override;
    void setBasePath(const QString& folder);
    UnlockToolbar* unlockToolbar();
    // The "Parent" action: the first selected item takes the others as children.
    void parentSelectedItems();

    // Item editing. At most one of note editing, gizmo cropping and drawing editing runs; starting
    // one ends the others.
    // Null ends the edit of a note, committing its text as one undo step.
    void setEditingNote(GraphicsTextItem* note);
    GraphicsTextItem* editedNote() const;
    // Prepares a note as the note toolbar last left notes (apply), or only gives it a text control.
    void applyDefaultTextStyle(GraphicsTextItem* note, bool apply) override;
    // Ends a running gizmo crop (committing it or reverting it) and, with an image, starts one.
    void setCroppingItem(GraphicsImageItem* image, bool commitPrevious);
    // Switches drawing editing on (on the drawing, or a new one when null) or off.
    void toggleDrawingEditing(GraphicsDrawItem* drawing);
    // Ends every kind of editing, committing what it did.
    void finishEditing() override;
    void setCanvasLocked(bool locked);
    bool isCanvasLocked() const;
    // Where a new note or drawing goes: the first selected item or its nearest ancestor that takes
    // children; null for the top level.
    GraphicsItem* parentForNewItem() const override;
    // A new note under the pointer (at the centre when asked, or when the pointer is outside the
    // view), stored and added as one undo step, with its editing started. Null when it could not be
    // stored.
    GraphicsTextItem* addNote(bool atCentre);
    // The "Open Source" action's work: opens each image's source (an empty one fails), asking first
    // when sourceCount of them have recorded sources and that is many; one notice for all failures.
    void openImageSources(const QStringList& sources, int sourceCount);
    void updateCursorShape(const QPointF& viewportPoint, Qt::KeyboardModifiers modifiers);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void connectEditing();
    void stopNoteEditing(TextChangeCommand* command);
    void startNoteEditing(GraphicsTextItem* note);
    // Scrolls the least that shows the edited note's text cursor with its whole line.
    void followTextCursor();
    // An edited note or cropped image that is destroyed takes its edit with it, unfinished.
    void dropEditOfDestroyedItem(QObject* item);
    // Ends the gizmo crop, committing it or reverting it; false when none ran.
    bool endGizmoCrop(bool commit);
    // Restarts the gizmo crop of the selected image, reverting what it did so far.
    void restartGizmoCrop();
    void openSelectedSources();
    void browseForCommentLink();
    bool isEditing() const;
    // Ends note editing and commits a gizmo crop, as a press or click elsewhere does.
    void endEditingElsewhere();
    void endEditingAfterPress(QPoint viewportPoint, Qt::KeyboardModifiers modifiers);
    void queueError(const Error& error);
    // A brief rich-text notice.
    void queueNotice(const QString& message);
    // An item's name for a rich-text notice: elided, then escaped.
    QString noticeItemName(const GraphicsItem* item) const;

    QString m_basePath;
    // The note being edited was made by the view just now: leaving it empty leaves no trace, and
    // its first text joins the undo step of its creation.
    bool m_noteJustCreated = false;
    // Set while note editing starts or stops, so that what that does (selecting, focusing) cannot
    // start or stop it again.
    bool m_editReentry = false;
    // The cursor is followed once the key or input that moved it has been handled whole (the note
    // may still grow and move for it).
    bool m_followCursorPending = false;
    QPoint m_pressPosition;
    QPoint m_lastPointerPosition;
    QString m_pressedLink;
    // The pressed checkbox block, kept as its document and position.
    const QTextDocument* m_pressedMarkerDocument = nullptr;
    int m_pressedMarkerPosition = -1;

private:
    // Gizmo mode flags.
    enum GizmoMode {
        GizmoSnapped = 1,
        GizmoAboutCentre = 2,
        GizmoIndividual = 4,
    };
    // The five controls that work through the gizmo's handles, in creation order.
    enum GizmoControlKind {
        GizmoTransform = 0,
        GizmoSnappedTransform = 1,
        GizmoCentreTransform = 2,
        GizmoIndividualTransform = 3,
        GizmoMove = 4,
    };

    void connectControlsAndOverlays();
    void connectOverlayReactions();
    TextChangeCommand* activeTextCommand() const;
    GizmoCropCommand* activeCropCommand() const;
    bool isMoveControl(const Action* action) const;
    int gizmoControlKind(const Action* action) const;
    QPointF beginScenePoint(const Action::ContinuousUpdateData& data) const;
    QPointF beginViewportPoint(const Action::ContinuousUpdateData& data) const;
    void showGizmoIfPlaceable(bool active);

    void beginMove(const Action::ContinuousUpdateData& data, Action* from, int snapMode);
    void updateFreeMove(const Action::ContinuousUpdateData& data);
    void detectDropTarget(const QPointF& viewportPoint);
    void endMove(Action* to);
    void beginRotate(const Action::ContinuousUpdateData& data, Action* from, bool snap);
    void endRotate(Action* to);
    void beginCropSelection(const Action::ContinuousUpdateData& data);
    void updateCropSelection(const Action::ContinuousUpdateData& data);
    void beginGizmoControl(const Action::ContinuousUpdateData& data, Action* from, int kind);
    void endGizmoControl(Action* to);
    // The gizmo transform that follows a running gizmo rotation: base * the command's pivot frame.
    void captureGizmoRotationBase();

    QList<Action*> m_moveControls;
    QList<Action*> m_gizmoControls;
    Action* m_colorCodeControl = nullptr;
    Action* m_imageCoordinateControl = nullptr;
    qint64 m_hoveredItemId = -1;
    mutable int m_pixelQueryVisits = 0;
    qint64 m_hoveredSelectedItemId = -1;
    qint64 m_dropTargetId = -1;
    bool m_pressOnEditor = false;
    GizmoHandle m_gizmoHandle;
    QPointF m_gizmoAnchor;
    int m_gizmoModeFlags = 0;
    QTransform m_gizmoRotationBase;
    QRectF m_cropSelectionRect;
    QString m_cursorIconKey;

    // --- Slideshow: the images the slideshow controls step through ---
public:
    // The "Slideshow" action: stops a playing slideshow, else starts one (or resumes a paused one)
    // over the images of a selected group, the selected images or all images.
    void toggleSlideshow();
    // Shows the image at the index of the list.
    void onSlideshowImageRequested(int index);
    void closeSlideshow();
    const QList<qint64>& slideshowIds() const { return m_slideshowIds; }
    // Keeps the list in step with deleted and reordered images.
    void updateSlideshowList(const QList<BaseCommand*>& commands, CommandHandler::ExecuteType type);

private:
    void connectSlideshow();
    void removeDeletedSlideshowImages(const QList<GraphicsItem*>& deleted);
};

template <typename Command, typename... Args>
Command* GraphicsView::createCommand(CommandHandler* commandHandler, Args&&... args)
{
    auto* command = new Command(std::forward<Args>(args)...);
    QObject::connect(command, &Command::commandMessage, commandHandler, &CommandHandler::commandMessage);
    return command;
}
