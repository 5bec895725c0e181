/*
 * Holds square pictures of the scene in one hash, found by level and index, and works out which
 * tiles cover an area. A tile starts empty and dirty, the view fills it, and a scene change marks
 * it dirty again while its last picture stays for display. Every lookup compares the level and
 * index stored in the tile, because the hash key alone does not identify it. Trimming relies on
 * the view having stamped the tiles of its current frame first.
 */
#include "view/LowZoomCache.h"

#include <algorithm>
#include <cmath>

namespace {

// Levels past this one would cover more than a scene can hold with a single tile.
constexpr int DeepestLevel = 60;

// Device pixels around a changed area that its antialiased edges and outlines may reach.
constexpr qreal ChangeMargin = 3.0;

// The changed areas a tile keeps apart.
constexpr qsizetype MaxChanges = 16;

} // namespace

int LowZoomCache::levelFor(qreal scale)
{
    // Written as a negation so that NaN is refused too.
    if (!(scale > 0) || scale > MaxScale || !std::isfinite(scale))
        return -1;
    // A scale of 0.2 gives 2.32, so level 2, drawn at 0.25 and shrunk on screen.
    const int level = int(std::floor(-std::log2(scale)));
    return std::clamp(level, 0, DeepestLevel);
}

qreal LowZoomCache::levelScale(int level)
{
    return std::ldexp(1.0, -level);
}

QRectF LowZoomCache::sceneRectOf(int level, QPoint index)
{
    const qreal side = TileSide / levelScale(level);
    return QRectF(index.x() * side, index.y() * side, side, side);
}

QRect LowZoomCache::tileRange(int level, const QRectF& sceneRect)
{
    const qreal side = TileSide / levelScale(level);
    const auto first = [side](qreal at) { return int(std::clamp(std::floor(at / side), -1e9, 1e9)); };
    // A right or bottom edge exactly on a border stays out of the next tile: with a side of 2048,
    // an edge at 2048 gives 0. The clamp keeps the conversion to int in range.
    const auto last = [side](qreal at) { return int(std::clamp(std::ceil(at / side) - 1, -1e9, 1e9)); };
    // An area of no width on a border would end before it starts; the maximum leaves it one tile.
    return QRect(QPoint(first(sceneRect.left()), first(sceneRect.top())),
                 QPoint(std::max(first(sceneRect.left()), last(sceneRect.right())),
                        std::max(first(sceneRect.top()), last(sceneRect.bottom()))));
}

quint64 LowZoomCache::keyOf(int level, QPoint index)
{
    // The fields overlap, so keys can collide: x 1, y 0 and x 0, y 2^29 agree at the same level.
    return (quint64(quint32(level)) << 58) ^ (quint64(quint32(index.x())) << 29) ^ quint64(quint32(index.y()));
}

// Inserting or erasing may move other tiles in the hash, so take pointers to keep after the last
// call, as buildTiles does.
LowZoomCache::Tile& LowZoomCache::tile(int level, QPoint index)
{
    const quint64 key = keyOf(level, index);
    auto it = m_tiles.find(key);
    if (it != m_tiles.end() && (it->level != level || it->index != index)) {
        // Two tiles of one key: the older makes room.
        m_tiles.erase(it);
        it = m_tiles.end();
    }
    if (it == m_tiles.end()) {
        Tile fresh;
        fresh.level = level;
        fresh.index = index;
        it = m_tiles.insert(key, std::move(fresh));
    }
    return *it;
}

LowZoomCache::Tile* LowZoomCache::find(int level, QPoint index)
{
    const auto it = m_tiles.find(keyOf(level, index));
    if (it == m_tiles.end() || it->level != level || it->index != index)
        return nullptr;
    return &*it;
}

void LowZoomCache::invalidate(const QList<QRectF>& sceneRects)
{
    for (Tile& tile : m_tiles) {
        const QRectF area = sceneRectOf(tile.level, tile.index);
        const qreal margin = ChangeMargin / levelScale(tile.level);
        const QRectF reach = area.adjusted(-margin, -margin, margin, margin);
        // Compared by hand because QRectF::intersects is false for a rectangle without area.
        const bool touched = std::any_of(sceneRects.cbegin(), sceneRects.cend(), [&reach](const QRectF& rect) {
            // A line of no width or height still changes what it crosses.
            return rect.left() <= reach.right() && rect.right() >= reach.left() && rect.top() <= reach.bottom()
                   && rect.bottom() >= reach.top();
        });
        if (!touched)
            continue;
        if (!tile.shown.isNull()) {
            for (const QRectF& rect : sceneRects) {
                if (rect.intersects(reach) || rect.isEmpty())
                    tile.changes.append(rect.adjusted(-margin, -margin, margin, margin).intersected(reach));
            }
            // Many small changes are drawn as the one area around them.
            if (tile.changes.size() > MaxChanges) {
                QRectF around;
                for (const QRectF& rect : std::as_const(tile.changes))
                    around |= rect;
                tile.changes = { around };
            }
        }
        // Clearing started makes buildTiles collect the items afresh; until then a half-made
        // picture stays in building and counts in bytes().
        tile.dirty = true;
        tile.started = false;
        tile.entries.clear();
        tile.next = 0;
    }
}

void LowZoomCache::invalidateAll()
{
    for (Tile& tile : m_tiles) {
        if (!tile.shown.isNull())
            tile.changes = { sceneRectOf(tile.level, tile.index) };
        tile.dirty = true;
        tile.started = false;
        tile.entries.clear();
        tile.next = 0;
    }
}

void LowZoomCache::clear()
{
    m_tiles.clear();
}

qint64 LowZoomCache::bytes() const
{
    qint64 total = 0;
    for (const Tile& tile : m_tiles)
        total += tile.shown.sizeInBytes() + tile.building.sizeInBytes();
    return total;
}

void LowZoomCache::trim(quint64 frame)
{
    qint64 total = bytes();
    if (total <= MemoryBound)
        return;
    // Keys are gathered first, since erasing would upset a running iteration. Tiles of the given
    // frame are left out, so the total may stay above the bound.
    std::vector<std::pair<quint64, quint64>> byUse;
    byUse.reserve(m_tiles.size());
    for (auto it = m_tiles.cbegin(); it != m_tiles.cend(); ++it) {
        if (it->lastUse != frame)
            byUse.emplace_back(it->lastUse, it.key());
    }
    std::sort(byUse.begin(), byUse.end());
    for (const auto& [use, key] : byUse) {
        if (total <= MemoryBound)
            break;
        const auto it = m_tiles.find(key);
        total -= it->shown.sizeInBytes() + it->building.sizeInBytes();
        m_tiles.erase(it);
    }
}
