// The zoomed-out board drawn from tiles: far out, thousands of pictures fill the view, and a frame
// that drew each of them scaled would cost as many draws as there are pictures in sight. The tiles
// are made in slices of bounded time, on paint and in later turns of the event loop, and the
// selection's outlines and the foreground are drawn over them live.
#include "view/GraphicsView.h"

#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "view/LowZoomCache.h"

#include <QElapsedTimer>
#include <QGraphicsObject>
#include <QPaintEvent>
#include <QPainter>
#include <QSet>
#include <QStyleOptionGraphicsItem>
#include <QTimer>
#include <private/qgraphicsitem_p.h>
#include <private/qgraphicsscene_p.h>

#include <cmath>
#include <vector>

namespace {

// The time a paint, and each later turn of the event loop, may spend making tiles.
constexpr qint64 TileSliceNs = 8'000'000;

// The items a frame draws directly where the scene changed over tiles not yet made again; past it
// the tiles show their last pictures until the new ones are done.
constexpr qsizetype MaxPatchItems = 32;
// The tiles' worth of pixels that picture of the changed areas may hold.
constexpr qint64 MaxPatchTiles = 4;

// Under this many items the view draws them directly: the tiles would only add their own cost.
constexpr int MinItemsForTiles = 64;

// The framework's bound under which an item's opacity draws nothing.
constexpr qreal TileNullOpacity = 0.001;

// Paints an item as the framework's painting would, the option filled its way; the items restore
// what they change of the painter themselves.
void paintItemAt(QPainter* painter, QGraphicsItem* item, const QTransform& toDevice, qreal opacity,
                 QGraphicsScene* scene, QWidget* widget)
{
    auto* sceneData = static_cast<QGraphicsScenePrivate*>(QObjectPrivate::get(scene));
    const QRectF bounds = item->boundingRect();
    QStyleOptionGraphicsItem option;
    option.state =
        GraphicsScene::itemStyleState(item, sceneData->hoverItems.contains(item), scene->mouseGrabberItem());
    option.rect = bounds.toRect();
    option.exposedRect = bounds;
    painter->setWorldTransform(toDevice);
    painter->setOpacity(opacity);
    item->paint(painter, &option, widget);
}

} // namespace

void GraphicsView::setUpTiles()
{
    m_tiles = std::make_unique<LowZoomCache>();
    // The viewport's, whose pixels it brings up to date; the view's own timers are its settings'.
    m_tileTimer = new QTimer(viewport());
    m_tileTimer->setSingleShot(true);
    m_tileTimer->setInterval(0);
    connect(m_tileTimer, &QTimer::timeout, this, [this] {
        if (!buildTiles(TileSliceNs, QRegion()))
            m_tileTimer->start();
    });
    if (!m_scene)
        return;
    // The scene areas that changed, whatever changed them: a move, an undo, an item added or gone,
    // a picture's level that came. Listening makes the framework hand every view its updates as
    // scene areas too, the way it did before views got them directly.
    connect(m_scene, &QGraphicsScene::changed, this, [this](const QList<QRectF>& rects) {
        if (m_tiles->isEmpty())
            return;
        // The scene's own update of everything names only its scene rectangle.
        if (rects.size() == 1 && rects.first() == m_scene->sceneRect())
            m_tiles->invalidateAll();
        else
            m_tiles->invalidate(rects);
    });
}

bool GraphicsView::isMakingTiles() const
{
    return m_tileTimer && m_tileTimer->isActive();
}

int GraphicsView::tileLevel() const
{
    const OptimizationFlags flags = optimizationFlags();
    if (!m_scene || m_scene->itemCount() < MinItemsForTiles || cacheMode() != CacheNone
        || !(flags & DontSavePainterState) || (flags & IndirectPainting) || m_scene->minimumRenderSize() > 0
        || dragMode() == RubberBandDrag)
        return -1;
    const QTransform view = viewportTransform();
    if (view.type() > QTransform::TxScale || view.m11() != view.m22())
        return -1;
    const int level = LowZoomCache::levelFor(view.m11() * devicePixelRatioF());
    if (level < 0)
        return -1;
    // The tiles in view and the two pictures being made at most must fit the bound.
    const QRect range = LowZoomCache::tileRange(level, visibleSceneRect());
    if ((qint64(range.width()) * range.height() + 2) * LowZoomCache::TileBytes > LowZoomCache::MemoryBound)
        return -1;
    return level;
}

bool GraphicsView::buildTiles(qint64 budgetNs, const QRegion& paintedNow)
{
    const int level = tileLevel();
    if (level < 0)
        return true;
    QElapsedTimer spent;
    spent.start();
    const QRect range = LowZoomCache::tileRange(level, visibleSceneRect());
    for (int y = range.top(); y <= range.bottom(); ++y) {
        for (int x = range.left(); x <= range.right(); ++x)
            m_tiles->tile(level, QPoint(x, y)).lastUse = m_tileFrame;
    }
    std::vector<LowZoomCache::Tile*> work;
    bool unstarted = false;
    for (int y = range.top(); y <= range.bottom(); ++y) {
        for (int x = range.left(); x <= range.right(); ++x) {
            LowZoomCache::Tile* tile = m_tiles->find(level, QPoint(x, y));
            if (tile && tile->dirty) {
                work.push_back(tile);
                unstarted = unstarted || !tile->started;
            }
        }
    }
    if (work.empty())
        return true;

    const qreal scale = LowZoomCache::levelScale(level);
    if (unstarted) {
        // One walk of the stack hands each tile to start the items that reach it, bottom first.
        const QList<QGraphicsItem*> items = itemsFromTop(m_scene);
        for (auto it = items.crbegin(); it != items.crend(); ++it) {
            QGraphicsItem* item = *it;
            if (!item->isVisible() || (item->flags() & QGraphicsItem::ItemHasNoContents))
                continue;
            QGraphicsObject* object = item->toGraphicsObject();
            // What only the framework's painting offers, or an item the tile could not follow
            // past its deletion: the view draws items directly.
            if (!object || item->graphicsEffect() || item->isClipped() || item->cacheMode() != QGraphicsItem::NoCache
                || item->isWidget() || QGraphicsItemPrivate::get(item)->itemIsUntransformable()) {
                m_tiles->clear();
                return true;
            }
            const qreal opacity = item->effectiveOpacity();
            if (opacity < TileNullOpacity)
                continue;
            const QTransform toScene = item->sceneTransform();
            const QRectF bounds = toScene.mapRect(item->boundingRect());
            const QRect reach = LowZoomCache::tileRange(level, bounds).intersected(range);
            for (int y = reach.top(); y <= reach.bottom(); ++y) {
                for (int x = reach.left(); x <= reach.right(); ++x) {
                    LowZoomCache::Tile* tile = m_tiles->find(level, QPoint(x, y));
                    if (!tile || !tile->dirty || tile->started)
                        continue;
                    const QPointF origin = LowZoomCache::sceneRectOf(level, tile->index).topLeft();
                    const QTransform toTile =
                        toScene * QTransform(scale, 0, 0, scale, -origin.x() * scale, -origin.y() * scale);
                    tile->entries.push_back({ QPointer<QGraphicsObject>(object), toTile, opacity });
                }
            }
        }
        for (LowZoomCache::Tile* tile : work) {
            if (tile->started)
                continue;
            tile->started = true;
            tile->next = 0;
            tile->building = QImage();
        }
    }

    m_scene->setSelectionPaintedApart(true);
    bool done = true;
    for (LowZoomCache::Tile* tile : work) {
        if (spent.nsecsElapsed() >= budgetNs) {
            done = false;
            break;
        }
        if (tile->building.isNull()) {
            tile->building = QImage(LowZoomCache::TileSide, LowZoomCache::TileSide, QImage::Format_ARGB32_Premultiplied);
            tile->building.fill(Qt::transparent);
        }
        {
            QPainter painter(&tile->building);
            painter.setRenderHints(renderHints(), true);
            while (tile->next < tile->entries.size()) {
                if (tile->next > 0 && spent.nsecsElapsed() >= budgetNs)
                    break;
                const LowZoomCache::Entry& entry = tile->entries[tile->next++];
                QGraphicsObject* item = entry.item.data();
                // Gone or taken out since the tile started: its own change marks the tile again.
                if (!item || item->scene() != m_scene || !item->isVisible())
                    continue;
                paintItemAt(&painter, item, entry.toTile, entry.opacity, m_scene, viewport());
            }
        }
        if (tile->next < tile->entries.size()) {
            done = false;
            break;
        }
        tile->shown = std::move(tile->building);
        tile->building = QImage();
        tile->changes.clear();
        tile->entries.clear();
        tile->entries.shrink_to_fit();
        tile->next = 0;
        tile->started = false;
        tile->dirty = false;
        // A paint that made the tile shows it only where that paint reaches.
        const QRect onScreen =
            mapFromScene(LowZoomCache::sceneRectOf(level, tile->index)).boundingRect().adjusted(-1, -1, 1, 1);
        if (const QRegion rest = QRegion(onScreen).subtracted(paintedNow); !rest.isEmpty())
            viewport()->update(rest);
    }
    m_scene->setSelectionPaintedApart(false);
    m_tiles->trim(m_tileFrame);
    return done;
}

bool GraphicsView::paintFromTiles(QPaintEvent* event)
{
    const int level = tileLevel();
    if (level < 0) {
        // Further in the tiles are not drawn: their memory goes back at once.
        m_tiles->clear();
        m_tileTimer->stop();
        return false;
    }
    // The stack's painting polished the items before it came here.
    auto* sceneData = static_cast<QGraphicsScenePrivate*>(QObjectPrivate::get(m_scene));
    ++m_tileFrame;
    if (!buildTiles(TileSliceNs, event->region()))
        m_tileTimer->start();
    // The walk found an item that the tiles cannot hold.
    if (m_tiles->isEmpty())
        return false;

    const QRegion& exposed = event->region();
    const QTransform view = viewportTransform();
    QPainter painter(viewport());
    painter.setRenderHints(painter.renderHints(), false);
    painter.setRenderHints(renderHints(), true);
    painter.setWorldTransform(view);
    const QRectF exposedSceneRect = mapToScene(exposed.boundingRect()).boundingRect();
    drawBackground(&painter, exposedSceneRect);
    sceneData->updateAll = false;

    // Each tile fills the device pixels between its rounded corners, so neighbours meet without a
    // seam; a tile still being made for the first time leaves the background.
    painter.setWorldTransform(QTransform());
    painter.setClipRegion(exposed);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const auto targetOf = [&view](int tileLevel, QPoint index) {
        const QRectF onScreen = view.mapRect(LowZoomCache::sceneRectOf(tileLevel, index));
        return QRect(QPoint(qRound(onScreen.left()), qRound(onScreen.top())),
                     QPoint(qRound(onScreen.right()) - 1, qRound(onScreen.bottom()) - 1));
    };
    const auto upToDate = [this](int tileLevel, QPoint index) {
        const LowZoomCache::Tile* other = tileLevel >= 0 ? m_tiles->find(tileLevel, index) : nullptr;
        return other && !other->dirty && !other->shown.isNull() ? other : nullptr;
    };
    // A tile of a level next to this one that is up to date, drawn within the target.
    const auto drawNeighbour = [&](int tileLevel, QPoint index, const QRect& within) {
        const LowZoomCache::Tile* other = upToDate(tileLevel, index);
        if (!other)
            return;
        painter.save();
        painter.setClipRect(within, Qt::IntersectClip);
        painter.drawImage(targetOf(tileLevel, index), other->shown);
        painter.restore();
    };
    const QRect range = LowZoomCache::tileRange(level, exposedSceneRect);
    for (int y = range.top(); y <= range.bottom(); ++y) {
        for (int x = range.left(); x <= range.right(); ++x) {
            const QRect target = targetOf(level, QPoint(x, y));
            if (target.isEmpty() || !exposed.intersects(target))
                continue;
            const LowZoomCache::Tile* tile = m_tiles->find(level, QPoint(x, y));
            if (tile && !tile->shown.isNull()) {
                painter.drawImage(target, tile->shown);
                continue;
            }
            // Not made yet at this level, as just after the zoom passed into it: the finer tiles
            // of the level before, else the coarser one around it, stand in meanwhile.
            const auto finerPart = [x, y](int part) { return QPoint(2 * x + part % 2, 2 * y + part / 2); };
            int finer = 0;
            for (int part = 0; part < 4; ++part)
                finer += upToDate(level - 1, finerPart(part)) ? 1 : 0;
            if (finer < 4)
                drawNeighbour(level + 1, QPoint(int(std::floor(x / 2.0)), int(std::floor(y / 2.0))), target);
            for (int part = 0; part < 4; ++part)
                drawNeighbour(level - 1, finerPart(part), target);
        }
    }
    painter.setClipping(false);
    paintChangesOverTiles(&painter, exposed, level);
    paintSelectionOverTiles(&painter, exposed);
    painter.setOpacity(1.0);
    painter.setWorldTransform(view);
    drawForeground(&painter, exposedSceneRect);
    return true;
}

void GraphicsView::paintSelectionOverTiles(QPainter* painter, const QRegion& exposed)
{
    if (!m_scene->selectionVisible() || m_scene->itemBorderMode() == 0 || m_scene->selectionCount() == 0)
        return;
    const QTransform view = viewportTransform();
    const QRect area = exposed.boundingRect();
    // The selected items and their descendants, each once, however the selection nests.
    QSet<QGraphicsItem*> seen;
    std::vector<QGraphicsItem*> pending;
    const QList<GraphicsItem*> selected = m_scene->selection();
    for (GraphicsItem* item : selected)
        pending.push_back(item);
    while (!pending.empty()) {
        QGraphicsItem* item = pending.back();
        pending.pop_back();
        if (seen.contains(item))
            continue;
        seen.insert(item);
        const QList<QGraphicsItem*> children = item->childItems();
        for (QGraphicsItem* child : children)
            pending.push_back(child);
        auto* graphicsItem = qobject_cast<GraphicsItem*>(item->toGraphicsObject());
        if (!graphicsItem || !item->isVisible() || (item->flags() & QGraphicsItem::ItemHasNoContents))
            continue;
        const QTransform toDevice = item->sceneTransform() * view;
        const QRect onScreen = toDevice.mapRect(item->boundingRect()).toAlignedRect().adjusted(-3, -3, 3, 3);
        if (!area.intersects(onScreen))
            continue;
        painter->setWorldTransform(toDevice);
        graphicsItem->paintSelectionOutline(painter);
    }
}

void GraphicsView::paintChangesOverTiles(QPainter* painter, const QRegion& exposed, int level)
{
    const QTransform view = viewportTransform();
    const QRect range = LowZoomCache::tileRange(level, mapToScene(exposed.boundingRect()).boundingRect());
    QRegion patch;
    for (int y = range.top(); y <= range.bottom(); ++y) {
        for (int x = range.left(); x <= range.right(); ++x) {
            const LowZoomCache::Tile* tile = m_tiles->find(level, QPoint(x, y));
            if (!tile || !tile->dirty || tile->shown.isNull())
                continue;
            const QRectF area = LowZoomCache::sceneRectOf(level, tile->index);
            for (const QRectF& change : tile->changes)
                patch += view.mapRect(change.intersected(area)).toAlignedRect().adjusted(-1, -1, 1, 1);
        }
    }
    patch &= exposed;
    if (patch.isEmpty())
        return;
    // What the changes left there is drawn as a tile would hold it, at the tiles' level: the items
    // ask for the picture levels the tiles ask for, never for another one that their next tile
    // would give back.
    const QRectF patchScene = mapToScene(patch.boundingRect()).boundingRect();
    const qreal scale = LowZoomCache::levelScale(level);
    const QSize size(int(std::ceil(patchScene.width() * scale)), int(std::ceil(patchScene.height() * scale)));
    if (size.isEmpty() || qint64(size.width()) * size.height() * 4 > MaxPatchTiles * LowZoomCache::TileBytes)
        return;
    const QList<QGraphicsItem*> items =
        m_scene->items(patchScene, Qt::IntersectsItemBoundingRect, Qt::AscendingOrder, view);
    if (items.size() > MaxPatchItems)
        return;
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter onPicture(&picture);
        onPicture.setRenderHints(renderHints(), true);
        const QTransform toPicture(scale, 0, 0, scale, -patchScene.left() * scale, -patchScene.top() * scale);
        m_scene->setSelectionPaintedApart(true);
        for (QGraphicsItem* item : items) {
            if (!item->isVisible() || (item->flags() & QGraphicsItem::ItemHasNoContents))
                continue;
            const qreal opacity = item->effectiveOpacity();
            if (opacity < TileNullOpacity)
                continue;
            paintItemAt(&onPicture, item, item->sceneTransform() * toPicture, opacity, m_scene, viewport());
        }
        m_scene->setSelectionPaintedApart(false);
    }
    painter->setClipRegion(patch);
    painter->setWorldTransform(view);
    drawBackground(painter, patchScene);
    painter->setWorldTransform(QTransform());
    painter->drawImage(view.mapRect(QRectF(patchScene.topLeft(), QSizeF(size) / scale)), picture);
    painter->setClipping(false);
}
