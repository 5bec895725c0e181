#pragma once

#include "images/BaseLoader.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QSize>
#include <QString>

class GraphicsImageItem;
class GraphicsItem;
class QDataStream;

// The item records of the stream format: what copying, duplicating and pasting exchange (the
// "1.10" item stream) and what the legacy scene files hold. The scene file loader builds on it;
// the paste and duplicate paths below the scene files reach the same reader and writer here.
class ItemStreamLoader : public BaseLoader
{
    Q_OBJECT

public:
    // Bits of the writer's options.
    enum WriteOption {
        // No children at all.
        NoChildren = 1,
        // A scene file: only the note children of top-level items, and notes without colours of
        // their own get the default note colours.
        SceneFile = 2,
    };

    // Deeper records are refused as damage: real scenes nest a few levels, and every level costs
    // the reader stack.
    static constexpr int MaxNestingDepth = 256;

    ItemStreamLoader();

    // The colours that a scene file writes for notes without colours of their own.
    void setDefaultNoteColors(const QColor& textColor, const QColor& backgroundColor);
    QColor defaultNoteTextColor() const { return m_defaultNoteTextColor; }
    QColor defaultNoteBackgroundColor() const { return m_defaultNoteBackgroundColor; }

    // Writes each listed item (a top-level record with its chosen children), z taken relative to
    // the lowest z among them. Items of a kind the stream has no record for are left out.
    void writeItems(QDataStream& stream, const QList<GraphicsItem*>& items, int options) const;
    void writeItem(QDataStream& stream, GraphicsItem* item, double lowestZ, int options, int depth) const;

    // Reads up to count top-level records of the version's generation. items gets every item
    // read, parents before their children; on failure everything read is deleted and items is
    // empty. A record of an unknown class below the top level ends the read with what came
    // before it. Fills the two maps below, which every call clears.
    bool readItems(const QString& version, QDataStream& stream, int count, QList<GraphicsItem*>& items);

    // Deletes the items of a read that are not kept, each child with its parent.
    static void deleteItems(const QList<GraphicsItem*>& items);

    // The display size of each image record that carries one, and the source of each image
    // record, of the last readItems.
    const QHash<GraphicsImageItem*, QSize>& loadedImageSizes() const { return m_loadedImageSizes; }
    const QHash<GraphicsImageItem*, QString>& loadedImageSources() const { return m_loadedImageSources; }

protected:
    QColor m_defaultNoteTextColor;
    QColor m_defaultNoteBackgroundColor;
    QHash<GraphicsImageItem*, QSize> m_loadedImageSizes;
    QHash<GraphicsImageItem*, QString> m_loadedImageSources;

private:
    enum class Generation {
        V16,
        V17,
        V18,
        V19,
    };

    struct RecordReader;
    struct RecordBuffer;

    void writeRecord(QDataStream& stream, GraphicsItem* item, double lowestZ, int options, int depth,
                     RecordBuffer& buffer) const;
    QList<GraphicsItem*> readItem(QDataStream& stream, Generation generation, GraphicsItem* parent, int depth);

    // Set when a record of an unknown class was met below the top level: what follows it cannot
    // be found, so nothing more is read.
    bool m_stopReading = false;
};
