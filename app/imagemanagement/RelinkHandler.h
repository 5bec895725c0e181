#pragma once

#include "images/ImageConvertRule.h"

#include <QList>
#include <QObject>
#include <QPointer>

class ActionHandler;
class ActionState;
class CommandHandler;
class GraphicsImageItem;
class GraphicsScene;
class LoadScheduler;
class PlatformHandler;
class ToastHandler;

// Relinking of missing and replaced images. Until the relinker exists it holds its collaborators
// and keeps its relinking flag in step with its own start and finish signals, which the canvas
// lock reads.
class RelinkHandler : public QObject
{
    Q_OBJECT

public:
    RelinkHandler(QObject* parent, CommandHandler* commandHandler, LoadScheduler& loadScheduler, GraphicsScene* scene,
                  PlatformHandler* platformHandler, ToastHandler* toastHandler, ActionHandler* actionHandler,
                  ActionState* imagesLoadingState, ActionState* singleImageSelectedState);

    bool isRelinking() const { return relinking; }
    // Offers the images, whose files are missing or were replaced, for relinking. Until the relink
    // dialog exists the offer is only kept.
    void relinkMissingImage(const QList<GraphicsImageItem*>& images);
    QList<QPointer<GraphicsImageItem>> offeredImages() const { return offered; }
    // The automatic convert rules that relinked images go through, as imported ones do. Until
    // the relinker exists they are only kept.
    void setConvertRules(const ImageUtils::ImageConvertRuleList& rules) { convertRuleList = rules; }
    ImageUtils::ImageConvertRuleList convertRules() const { return convertRuleList; }

Q_SIGNALS:
    void startedRelinking();
    void finishedRelinking();

private:
    CommandHandler* commandHandler = nullptr;
    LoadScheduler& loadScheduler;
    GraphicsScene* scene = nullptr;
    PlatformHandler* platformHandler = nullptr;
    ToastHandler* toastHandler = nullptr;
    ActionHandler* actionHandler = nullptr;
    ActionState* imagesLoadingState = nullptr;
    ActionState* singleImageSelectedState = nullptr;
    bool relinking = false;
    QList<QPointer<GraphicsImageItem>> offered;
    ImageUtils::ImageConvertRuleList convertRuleList;
};
