#pragma once

#include "actions/Action.h"
#include "commands/CommandView.h"
#include "history/CommandHandler.h"
#include "tools/CanvasView.h"
#include "tools/DrawToolbar.h"

#include <QColor>
#include <QGraphicsView>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <memory>

class ActionCondition;
class ActionState;
class ColorPickerDialog;
class CommentDialog;
class ConflictingBindingsActionState;
class CoordinatePickerDialog;
class GraphicsItem;
class GraphicsScene;
class GridHandler;
class GroupToolbar;
class MultiNoteToolbar;
class NormalizeSourceWidgetAction;
class NoteEditingToolbar;
class OverlayLayoutProvider;
class PlatformHandler;
class PlaybackToolbar;
class QMimeData;
class QRubberBand;
class QTimer;
class SceneSerializer;
class Setting;
class SlideshowControls;
class ToastHandler;
class ToolTipHandler;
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

    QWidget* canvasWidget() override { return this; }
    QPointF mapFromSceneF(const QPointF& point) const override;
    QRectF mapRectFromSceneF(const QRectF& rect) const override;
    QTransform viewTransform() const override { return transform(); }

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
    DrawToolbar* drawToolbar() const { return m_drawToolbar; }
    PlaybackToolbar* playbackToolbar() const { return m_playbackToolbar; }
    DrawToolbar::DrawTool currentDrawTool() const;

    void setActivateSelectedImages(bool activate) { m_activateSelectedImages = activate; }
    void setAlignmentPadding(int padding) { m_alignmentPadding = padding; }
    int alignmentPadding() const override { return m_alignmentPadding; }
    void setAdjustOnResize(bool adjust) { m_adjustOnResize = adjust; }
    void setScaleOnResize(bool scale) { m_scaleOnResize = scale; }
    void setNavigating(bool navigating);

    // The view's commands are made here: the command's messages go out through the history's
    // commandMessage, which the main window shows. The command is returned unexecuted.
    template <typename Command, typename... Args>
    static Command* createCommand(CommandHandler* commandHandler, Args&&... args);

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
    void addCategoryBindingConditions();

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

    GraphicsScene* m_scene = nullptr;
    CommandHandler* m_commandHandler = nullptr;
    SceneSerializer* m_serializer = nullptr;
    ActionState* m_windowMaximized = nullptr;
    SlideshowControls* m_slideshowControls = nullptr;
    ToastHandler* m_toastHandler = nullptr;
    ToolTipHandler* m_toolTipHandler = nullptr;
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

    QRubberBand* m_selectionBand = nullptr;
    QRubberBand* m_coordinateBand = nullptr;
    ColorPickerDialog* m_colorPicker = nullptr;
    CoordinatePickerDialog* m_coordinatePicker = nullptr;
    UnlockToolbar* m_unlockToolbar = nullptr;
    CommentDialog* m_commentDialog = nullptr;
    TransformGizmo* m_gizmo = nullptr;
    NoteEditingToolbar* m_noteEditingToolbar = nullptr;
    MultiNoteToolbar* m_multiNoteToolbar = nullptr;
    DrawToolbar* m_drawToolbar = nullptr;
    PlaybackToolbar* m_playbackToolbar = nullptr;
    GroupToolbar* m_groupToolbar = nullptr;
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
};

template <typename Command, typename... Args>
Command* GraphicsView::createCommand(CommandHandler* commandHandler, Args&&... args)
{
    auto* command = new Command(std::forward<Args>(args)...);
    QObject::connect(command, &Command::commandMessage, commandHandler, &CommandHandler::commandMessage);
    return command;
}
