/*
 * Copies items by writing them to a memory stream and reading them back as new objects. Each copy
 * is matched with its source, given a position and order, stored through storeNewItems(), moved
 * under its parent and finally added to the scene and selected. Copies without a parent in the
 * stream are placed individually; nested ones stay with their copied parent.
 */
#include "tools/ItemDuplication.h"

#include "images/GraphicsImageItem.h"
#include "images/NewItemFunctions.h"
#include "images/SceneSerializer.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "tools/CanvasView.h"
#include "transfer/ItemStreamLoader.h"

#include <QBuffer>
#include <QDataStream>
#include <QHash>

#include <limits>

QList<Error> duplicateItems(ItemStreamLoader& loader, GraphicsScene& scene, CanvasView& view,
                            SceneSerializer& serializer, const QList<GraphicsItem*>& items,
                            DuplicateItemOptions options)
{
    if (items.isEmpty())
        return {};
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Writer and reader must use the same stream version, or Qt types could be decoded
        // differently from how they were encoded.
        out.setVersion(QDataStream::Qt_5_15);
        loader.writeItems(out, items, 0);
    }
    QList<GraphicsItem*> copies;
    {
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_5_15);
        if (!loader.readItems(QStringLiteral("1.10"), in, int(items.size()), copies))
            return {};
    }

    // The stream keeps the ids: each copy finds its source by its own id.
    QHash<GraphicsItem*, GraphicsItem*> sources;
    QHash<GraphicsItem*, int> topLevelRank;
    int topLevelCount = 0;
    for (GraphicsItem* copy : std::as_const(copies)) {
        // The source may be null if the scene has no item with that id, so later uses check for
        // it.
        sources.insert(copy, scene.itemById(copy->getId()));
        if (!copy->parentGraphicsItem())
            topLevelRank.insert(copy, topLevelCount++);
    }

    const bool ranged = options.orderTo != BigRational(-1);
    // The extra 1 keeps the copies strictly between the two ends. For three copies from 1 to 2 the
    // step is 1/4, giving 5/4, 3/2 and 7/4. It also avoids a division by zero when there are no
    // top-level copies. An orderTo of -1 means that no range was given.
    const BigRational step = ranged ? (options.orderTo - options.orderFrom) / BigRational(topLevelCount + 1)
                                    : BigRational(-1);

    // Nested copies get their image or text style here but return before the offset and order are
    // changed.
    const auto prepare = [&](GraphicsItem* copy, int) {
        GraphicsItem* source = sources.value(copy);
        if (auto* image = qobject_cast<GraphicsImageItem*>(copy)) {
            if (auto* sourceImage = qobject_cast<GraphicsImageItem*>(source))
                image->setImage(sourceImage->imageHandle());
        } else if (auto* note = qobject_cast<GraphicsTextItem*>(copy)) {
            view.applyDefaultTextStyle(note, false);
        }
        if (copy->parentGraphicsItem())
            return true;
        copy->setPosition(copy->position() + options.offset);
        if (ranged) {
            // Counted among the top-level copies only: children between them must not push the
            // last copies past the end of the range.
            copy->setOrderValue(options.orderFrom + BigRational(topLevelRank.value(copy) + 1) * step);
        } else if (source) {
            // The copy goes halfway to the next sibling: a source at 3 followed by one at 4 gives
            // 3.5. For the last sibling the next value counts as one higher, so 7 gives 7.5.
            const BigRational start = source->orderValue();
            const QList<GraphicsItem*> siblings = scene.orderedChildren(source->parentGraphicsItem());
            const qsizetype at = siblings.indexOf(source);
            const BigRational next = at >= 0 && at + 1 < siblings.size() ? siblings.at(at + 1)->orderValue()
                                                                           : start + BigRational(1);
            copy->setOrderValue(start + (next - start) / BigRational(2));
        }
        copy->setZValue(std::numeric_limits<double>::lowest());
        return true;
    };

    QList<Error> errors;
    const QList<GraphicsItem*> stored = storeNewItems(copies, prepare, serializer, errors);

    QList<GraphicsItem*> added;
    for (GraphicsItem* copy : stored) {
        // Children come along with their copied parent; moving them separately would break up the
        // copied group.
        if (copy->parentGraphicsItem())
            continue;
        if (!options.keepParents) {
            // Passing the copy's own order value keeps the place worked out in prepare. Without a
            // target parent the copy stays at the top level.
            if (options.parent)
                copy->move(copy->orderValue(), options.parent);
        } else if (GraphicsItem* source = sources.value(copy); source && source->parentGraphicsItem()) {
            copy->move(copy->orderValue(), source->parentGraphicsItem());
        }
        added.append(copy);
    }

    // Cleared first so that the copies don't join the old selection.
    scene.clearSelection();
    scene.addItems(added, true);
    QList<GraphicsItem*> shown;
    for (GraphicsItem* copy : std::as_const(added)) {
        // Unless parents are kept, a copy that did not end up under the requested parent is added
        // but not selected.
        if (options.keepParents || copy->parentGraphicsItem() == options.parent)
            shown.append(copy);
    }
    scene.setItemsSelected(shown, true);
    return errors;
}
