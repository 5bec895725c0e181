#pragma once

#include "commands/RelinkCommand.h"
#include "core/Error.h"
#include "imagemanagement/RelinkDialog.h"
#include "imagemanagement/Relinker.h"
#include "images/ImageConvertRule.h"
#include "scene/InsertionOrderedSet.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class Action;
class ActionHandler;
class ActionState;
class CommandHandler;
class GraphicsImageItem;
class GraphicsItem;
class GraphicsScene;
class LoadJob;
class LoadScheduler;
class PlatformHandler;
class ToastHandler;

// The main window's controller of images whose files went missing: it records every image item
// that failed to find or open its file ("Missing Images"), relinks items to files the user
// chooses (one item or its twins, a row or a folder of the relink window, "Replace image"), runs
// each batch on the relinker, applies the results on the GUI thread and turns what it applied
// into one undoable relink per batch, or per opening of the relink window.
class RelinkHandler : public QObject
{
    Q_OBJECT

public:
    RelinkHandler(QWidget* parent, CommandHandler* commandHandler, LoadScheduler& loadScheduler, GraphicsScene* scene,
                  PlatformHandler* platformHandler, ToastHandler* toastHandler, ActionHandler* actionHandler,
                  ActionState* imagesLoadingState, ActionState* singleImageSelectedState);
    ~RelinkHandler() override;

    // Lets the user choose one new file for all the items and starts one relink job; false when
    // no file was chosen.
    bool relinkMissingImage(const QList<GraphicsImageItem*>& items);
    // Opens the relink window for every recorded missing item; raises the window already open.
    void relinkMissingImages();
    // Lets the user choose a new file for the one selected image; a linked image stays linked, an
    // embedded one embeds the new file.
    void replaceImage();
    // From the opening of a relink window until its end.
    bool isRelinking() const { return !relinkDialog.isNull(); }
    // The automatic convert rules that relinked images go through, as imported ones do.
    void setConvertRules(const ImageUtils::ImageConvertRuleList& rules);
    ImageUtils::ImageConvertRuleList convertRules() const;

    // What the handler holds, for the main window and for tests.
    Relinker* relinker() const { return relinkerLoader; }
    RelinkDialog* dialog() const { return relinkDialog; }
    ActionState* missingImagesState() const { return missingState; }
    QList<GraphicsImageItem*> missingItems() const;
    Action* relinkAction() const { return relinkMissingAction; }
    Action* replaceAction() const { return replaceImageAction; }

Q_SIGNALS:
    void startedRelinking();
    void finishedRelinking();

private:
    void watchItem(GraphicsItem* item);
    void releaseItem(GraphicsItem* item);
    void checkMissing(GraphicsImageItem* image);
    void updateHints();
    void runBatch(const QList<Relinker::ItemData>& batch);
    void relinkRow(const RelinkDialog::MissingImage& record);
    void relinkFolder(const RelinkDialog::RelinkGroup* group);
    void applyResult(const Relinker::ItemData& item, const ResourceHandle& handle, LoadJob* job);
    void jobEnded(LoadJob* job);
    void commit();
    void relinkingDone();
    void endRelinkingForClear();

    QWidget* parentWidget = nullptr;
    CommandHandler* commandHandler = nullptr;
    LoadScheduler& loadScheduler;
    GraphicsScene* scene = nullptr;
    PlatformHandler* platformHandler = nullptr;
    ToastHandler* toastHandler = nullptr;
    ActionHandler* actionHandler = nullptr;
    ActionState* imagesLoadingState = nullptr;
    ActionState* singleImageSelectedState = nullptr;

    Relinker* relinkerLoader = nullptr;
    QPointer<RelinkDialog> relinkDialog;
    ActionState* missingState = nullptr;
    Action* relinkMissingAction = nullptr;
    Action* replaceImageAction = nullptr;
    // Image items only, kept by their base so that an item's leaving is seen also while it is
    // being destroyed, when it no longer casts to an image item.
    InsertionOrderedSet<GraphicsItem*> missing;
    // Each item's state before the first relink applied to it since the last commit.
    QHash<GraphicsItem*, RelinkCommand::ItemState> pendingStates;
    QList<GraphicsItem*> pendingOrder;
    QList<Error> relinkErrors;
    // The clear of the scene each running job started after: results of a job that started
    // before the last clear name items of a scene that is gone.
    QHash<LoadJob*, int> jobClears;
    int clears = 0;
};
