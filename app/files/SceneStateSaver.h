#pragma once

#include "storage/SceneStateData.h"

#include <QObject>
#include <QSet>

class GraphicsImageItem;
class GraphicsScene;
class GraphicsView;
class QTimer;
class SaveLoadHandler;
class SceneSerializer;

// Keeps the view state (scene rectangle, view transform, scroll positions) and the playback state
// of animated images current in the scene database without a save: each change restarts a single
// 2000 ms delay, after which the state is stored into the working copy. Blocked while a save or a
// load runs. GUI thread only.
class SceneStateSaver : public QObject
{
public:
    static constexpr int delayMs = 2000;

    SceneStateSaver(SceneSerializer& serializer, GraphicsView& view, GraphicsScene& scene, SaveLoadHandler& parent);
    ~SceneStateSaver() override;

    void setBlocked(bool value);
    // Takes the view state as it is for the one the working copy holds, dropping a pending store:
    // what a load's own arrival did to the view (the stored state applied, the window's size
    // clamping it, the scene growing around the items) is no change to keep.
    void takeCurrentAsStored();
    // Stores a change waiting for its delay at once (unless blocked): the end of a load is a
    // moment the user expects the board kept.
    void storePending();

    bool isBlocked() const { return blocked; }
    bool isPending() const { return pending; }
    QTimer* timer() const { return delayTimer; }

private:
    void onViewChanged();
    void onSceneRectChanged(const QRectF& rect);
    void onPlaybackUpdated(const QList<GraphicsImageItem*>& changedItems);
    void scheduleStore();
    void storeState();

    SceneSerializer& serializer;
    GraphicsView* view;
    GraphicsScene* scene;
    SceneStateData state;
    // The state the working copy holds, as far as this saver knows; a store that would write it
    // again is left out.
    SceneStateData stored;
    bool storedKnown = false;
    QSet<qint64> playbackChangedIds;
    QTimer* delayTimer;
    bool blocked = false;
    bool pending = false;
};
