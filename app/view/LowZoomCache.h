#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QTransform>

#include <vector>

class QGraphicsObject;

// Pictures of the zoomed-out board in square tiles, at fixed levels a power of two apart, so that
// a frame far out draws a few tiles instead of every item in view. A tile is made item by item in
// bounded slices and shows what it last showed whole until its new picture is done; a change of
// the scene marks the tiles it touches, at every level, to be made again.
class LowZoomCache
{
public:
    // Device pixels a side of a tile. A tile's megabyte comes straight from the system and goes
    // back to it when the tile goes, so that tiles let go of leave nothing with the process.
    static constexpr int TileSide = 512;
    static constexpr qint64 TileBytes = qint64(TileSide) * TileSide * 4;
    // What all tiles together may hold, pictures being made included.
    static constexpr qint64 MemoryBound = qint64(48) << 20;
    // Device pixels per scene unit at and under which the view draws from tiles: further in, few
    // items fill the view and are drawn directly.
    static constexpr qreal MaxScale = 0.25;

    // An item to draw into a tile, bottom of the stack first.
    struct Entry
    {
        QPointer<QGraphicsObject> item;
        QTransform toTile;
        qreal opacity = 1.0;
    };

    struct Tile
    {
        int level = 0;
        QPoint index;
        // The last whole picture of the tile; null before the first is done.
        QImage shown;
        // Whether shown is missing or older than the scene.
        bool dirty = true;
        // The scene areas changed since shown was made, where the view draws the items directly
        // over it until the new picture is done.
        QList<QRectF> changes;
        // The picture being made, null until its first item is drawn, and the items still to draw
        // into it; empty while not started.
        QImage building;
        std::vector<Entry> entries;
        size_t next = 0;
        bool started = false;
        quint64 lastUse = 0;
    };

    // The level of a scale: its tiles are drawn at 2^-level device pixels per scene unit, at most
    // twice the scale, so that drawing a tile only ever shrinks it. -1 above MaxScale.
    static int levelFor(qreal scale);
    static qreal levelScale(int level);
    // The scene area a tile covers, and the tiles of a level that cover a scene area.
    static QRectF sceneRectOf(int level, QPoint index);
    static QRect tileRange(int level, const QRectF& sceneRect);

    // The tile, made empty and dirty where there was none.
    Tile& tile(int level, QPoint index);
    Tile* find(int level, QPoint index);
    // Marks the tiles that the scene areas touch, with the margin of antialiased edges and
    // outlines, to be made again.
    void invalidate(const QList<QRectF>& sceneRects);
    void invalidateAll();
    void clear();
    bool isEmpty() const { return m_tiles.isEmpty(); }
    qint64 bytes() const;
    // Lets go of the least recently used tiles while the tiles pass the memory bound; never of one
    // used in the frame given.
    void trim(quint64 frame);

private:
    static quint64 keyOf(int level, QPoint index);

    QHash<quint64, Tile> m_tiles;
};
