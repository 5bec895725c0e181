#pragma once

#include "core/Error.h"
#include "reading/DecodeContext.h"

#include <QImage>
#include <QList>
#include <functional>

class GraphicsImageItem;
class GraphicsItem;
class SceneSerializer;

// What copying, pasting, duplicating and exporting share about items that were just made from
// the item stream, and about one image item's picture.

// The item's picture as it shows on the board (crop and image transform applied), in an image of
// the crop's size, transparent outside the crop; an animation gives the frame its handle names.
// Loads the full picture at once, on the calling thread; null when it cannot be loaded, with why
// in error when one is given. The drawing asks the context's cancel as it goes, and gives a null
// image with a cancelled error when it says so. With unchangedAsIs, a picture the item shows whole,
// unmoved and at its own size is handed back itself, in its own format, rather than drawn into a
// second image of its size.
QImage imageItemToImage(GraphicsImageItem* item, const DecodeContext& context, Error* error = nullptr,
                        bool unchangedAsIs = false);

// Offers every item whose ancestors were all kept to prepare (with its index in items); stores
// the ones it keeps in the scene database as new rows and gives them their new ids. An item that
// prepare refuses or the database refuses is deleted with its descendants; each refusal of the
// database is appended to errors. Returns the stored items, in the order of items.
QList<GraphicsItem*> storeNewItems(const QList<GraphicsItem*>& items,
                                   const std::function<bool(GraphicsItem*, int)>& prepare,
                                   SceneSerializer& serializer, QList<Error>& errors);
