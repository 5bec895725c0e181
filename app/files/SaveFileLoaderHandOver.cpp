#include "files/SaveFileLoader.h"

#include "core/ErrorCodes.h"
#include "files/SaveStreamUtils.h"
#include "images/LoadJob.h"
#include "images/SceneSerializer.h"
#include "scene/GraphicsItem.h"
#include "storage/SceneStateData.h"

#include <QHash>
#include <QSet>
#include <QTimer>
#include <QTransform>
#include <optional>
#include <vector>

using namespace SaveStreamUtils;

namespace {

// Items of a large tree handed over in one step at most: the receiving side puts a step on the board
// in one go, which a cancel has to wait for.
constexpr qsizetype TreeStepItems = 1024;

// A step of a large tree: tops of subtrees, each with the id of its parent in an earlier step.
struct TreeStep
{
    QList<GraphicsItem*> items;
    QList<qint64> parentIds;
    // All the items of the step, subtrees included.
    qint64 size = 0;
};

// Cuts a tree not yet handed over into steps of TreeStepItems items, parents first: an item whose
// parent lies in an earlier step is detached from it and becomes the top of a subtree in its own
// step. The first step holds the tree's top, and a tree smaller than a step stays whole.
std::vector<TreeStep> cutIntoSteps(GraphicsItem* top)
{
    std::vector<TreeStep> steps(1);
    steps[0].items.append(top);
    steps[0].parentIds.append(GraphicsItem::InvalidId);
    const QList<GraphicsItem*> below = top->childGraphicsItems(true);
    steps[0].size = 1 + below.size();
    if (below.size() < TreeStepItems)
        return steps;
    steps[0].size = 1;
    QHash<const GraphicsItem*, qsizetype> stepOf;
    stepOf.reserve(below.size() + 1);
    stepOf.insert(top, 0);
    QList<GraphicsItem*> cutParents;
    QSet<const GraphicsItem*> cut;
    for (GraphicsItem* item : below) {
        if (steps.back().size >= TreeStepItems)
            steps.emplace_back();
        const qsizetype step = qsizetype(steps.size()) - 1;
        stepOf.insert(item, step);
        ++steps.back().size;
        GraphicsItem* parent = item->parentGraphicsItem();
        if (stepOf.value(parent) == step)
            continue;
        steps.back().items.append(item);
        steps.back().parentIds.append(parent->getId());
        if (!cut.contains(parent)) {
            cut.insert(parent);
            cutParents.append(parent);
        }
    }
    // The children a parent keeps are the first of its stacking order. The framework finds a child
    // to detach by a search from the front of that order: detaching all from the front keeps each
    // search short, where taking the later ones alone would cost the square of a wide group's size.
    // Those kept are attached again in the same order, which keeps their stacking.
    for (GraphicsItem* parent : std::as_const(cutParents)) {
        const QList<GraphicsItem*> children = parent->childGraphicsItems(false);
        for (GraphicsItem* child : children)
            static_cast<QGraphicsItem*>(child)->setParentItem(nullptr);
        const qsizetype step = stepOf.value(parent);
        for (GraphicsItem* child : children) {
            if (stepOf.value(child) == step)
                static_cast<QGraphicsItem*>(child)->setParentItem(parent);
        }
    }
    return steps;
}

// Where a window whose canvas has this size will look once it applies the stored camera: the
// camera's scale and turn, moved by its scroll values; an empty area when the size is unknown.
QRectF expectedShownArea(const SceneStateData& state, QSize canvas, QTransform& viewportTransform)
{
    if (!state.isValid() || canvas.isEmpty())
        return QRectF();
    const QTransform camera = state.viewTransform;
    viewportTransform = QTransform(camera.m11(), camera.m12(), camera.m21(), camera.m22(), 0, 0)
        * QTransform::fromTranslate(-state.horizontalScroll, -state.verticalScroll);
    if (!viewportTransform.isInvertible())
        return QRectF();
    return viewportTransform.inverted().mapRect(QRectF(QPointF(), QSizeF(canvas)));
}

} // namespace

SaveFileLoader::HandOver SaveFileLoader::handOverItems(LoadJob* job, const QSet<qint64>& partialIds, bool recover,
                                                       const std::function<bool()>& readStands)
{
    auto readFailed = [&](Error::Code code, const Error& error) {
        m_shownReadAhead.release();
        if (!recover && error.kind() == Error::Failure)
            Q_EMIT brokenItemMetadataDetected(job, true);
        failLoad(job, withDetail(code, error));
        return HandOver::Ended;
    };
    const auto topsOf = [](const QList<GraphicsItem*>& items) {
        QList<GraphicsItem*> tops;
        for (GraphicsItem* item : items) {
            if (!item->parentGraphicsItem())
                tops.append(item);
        }
        return tops;
    };
    // The tops are found first: a top takes its children with it, and they may come later in the list.
    const auto dropItems = [&topsOf](const QList<GraphicsItem*>& items) { qDeleteAll(topsOf(items)); };
    const Result<SceneStateData> state = m_serializer->getSceneState();
    std::optional<Result<QList<GraphicsItem*>>> read;
    if (!state.hasError()) {
        // The pictures in view begin to load as the reading makes them, where the window will look
        // once it takes the stored camera; what it then shows settles them after the reading.
        ++m_shownReadAheads;
        QTransform expectedTransform;
        const QRectF expected = expectedShownArea(state.value(), job->shownSize, expectedTransform);
        m_shownReadAhead.begin(expected, expectedTransform);
        read.emplace(m_serializer->getAllItems([this](GraphicsItem* item) { m_shownReadAhead.offer(item); }));
    }
    if (readStands && !readStands()) {
        m_shownReadAhead.release();
        if (read && read->isOk())
            dropItems(read->value());
        return HandOver::Dropped;
    }
    if (state.hasError())
        return readFailed(ErrorCodes::loadsceneerr, state.error());
    if (state.value().isValid())
        Q_EMIT loadedSceneState(state.value(), job);

    const Result<QList<GraphicsItem*>>& items = *read;
    if (items.hasError())
        return readFailed(ErrorCodes::loaditemserr, items.error());
    // A cancel during the reading leaves the items made from the rows unshown: handing a large
    // board over and clearing it again would keep the cancel waiting for both.
    if (job->isCanceled()) {
        m_shownReadAhead.release();
        dropItems(items.value());
        finishLoad(job);
        return HandOver::Ended;
    }
    // The loads of the pictures in view run on beside the hand-over, which on a large board takes
    // as long as they do; the paint that asks for them comes only after it.
    m_shownReadAhead.settle(items.value(), job->shownArea, job->shownTransform);
    // A large tree goes over in steps. When the receiver counts what it took in, at most a step or
    // two wait in its queue: a cancel there, or the window closing, meets little left to do, and the
    // steps not yet handed over are dropped here.
    const QList<GraphicsItem*> tops = topsOf(items.value());
    qint64 handedOver = 0;
    // The next step goes over while the receiver still works on the one before: it never waits for
    // the loader, and a step at most is queued behind the one it takes in.
    const auto receiverCaughtUp = [&]() { return job->waitForReceiver(handedOver, TreeStepItems); };
    for (qsizetype i = 0; i < tops.size(); ++i) {
        if (!receiverCaughtUp()) {
            for (qsizetype rest = i; rest < tops.size(); ++rest)
                delete tops.at(rest);
            break;
        }
        GraphicsItem* top = tops.at(i);
        const qint64 id = top->getId();
        const std::vector<TreeStep> steps = cutIntoSteps(top);
        generateItem(top, job);
        handedOver += steps.front().size;
        if (partialIds.contains(id))
            Q_EMIT partialItemGenerated(top, job);
        for (auto step = steps.cbegin() + 1; step != steps.cend(); ++step) {
            if (!receiverCaughtUp()) {
                for (; step != steps.cend(); ++step)
                    qDeleteAll(step->items);
                break;
            }
            Q_EMIT job->treePartGenerated(step->items, step->parentIds);
            handedOver += step->size;
        }
    }
    Q_EMIT job->handOverEnded();
    // Long enough for the window to take the last items in and paint; no longer, so that the levels
    // of pictures then scrolled away can go.
    constexpr int shownHoldMs = 3000;
    QTimer::singleShot(shownHoldMs, this, [this, hold = m_shownReadAheads] {
        if (hold == m_shownReadAheads)
            m_shownReadAhead.release();
    });
    return HandOver::Done;
}
