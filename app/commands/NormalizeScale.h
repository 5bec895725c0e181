#pragma once

#include <QObject>

// The choices of the normalise actions: which measure the items are brought to share, and where
// the common value comes from. The numbers are stored in settings.
namespace NormalizeScale {
Q_NAMESPACE

enum ResizeRule {
    SameWidth = 0,
    SameHeight = 1,
    // The larger of width and height.
    SameSize = 2,
    SameArea = 3,
    // The length of the item's x axis in scene units.
    SameScale = 4,
};
Q_ENUM_NS(ResizeRule)

enum SizeSource {
    Average = 0,
    First = 1,
};
Q_ENUM_NS(SizeSource)

} // namespace NormalizeScale
