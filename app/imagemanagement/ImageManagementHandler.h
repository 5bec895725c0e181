#pragma once

#include "core/Error.h"
#include "images/ResourceHandle.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class Action;
class ActionHandler;
class ActionState;
class CommandHandler;
class Frame;
class GraphicsImageItem;
class GraphicsScene;
class ImageManagementDialog;
class ImageModifier;
class LoadJob;
class LoadScheduler;
class PlatformHandler;
class SceneSerializer;
class ToastHandler;
class QWidget;

// Owner of "Manage images": opens the dialog, keeps its preview current while the scene changes
// (at most one rebuild per pass of the event loop), and on apply runs the planned changes through
// the image modifier on the loader thread, writes every modified item back into the scene
// database and reports the outcome. Image modifications cannot be undone: the history is cleared.
class ImageManagementHandler : public QObject
{
    Q_OBJECT

public:
    ImageManagementHandler(QWidget* parent, LoadScheduler& loadScheduler, GraphicsScene& scene,
                           SceneSerializer& serializer, ToastHandler& toastHandler, ActionHandler& actionHandler,
                           ActionState* imagesLoadingState, PlatformHandler& platformHandler,
                           CommandHandler& commandHandler, Frame& frame);
    ~ImageManagementHandler() override;

    // Opens the dialog; brings forward the one already open.
    void modifyImages();
    // One preview rebuild, merged with every other request of the same pass of the event loop.
    void requestPreview();
    // Fills the naming template's %3 when changes are applied.
    void setSceneName(const QString& name) { sceneName = name; }

    // What the handler holds, for tests.
    ImageManagementDialog* dialog() const;
    ImageModifier* modifier() const { return imageModifier; }
    Action* action() const { return manageAction; }
    // How many previews were rebuilt so far.
    int previewRebuilds() const { return rebuilds; }

private:
    void rebuildPreview();
    void applyChanges();
    void writeBack(GraphicsImageItem* item, const ResourceHandle& handle, int option, LoadJob* job);
    void reportResult(LoadJob* job);

    QWidget* parentWidget = nullptr;
    LoadScheduler& loadScheduler;
    GraphicsScene& scene;
    SceneSerializer& serializer;
    ToastHandler& toastHandler;
    PlatformHandler& platformHandler;
    CommandHandler& commandHandler;
    Frame& frame;
    ImageModifier* imageModifier = nullptr;
    Action* manageAction = nullptr;
    QPointer<ImageManagementDialog> currentDialog;
    QString sceneName;
    QList<Error> writeErrors;
    bool previewPending = false;
    int rebuilds = 0;
};
