#include "images/ImageItemContent.h"

#include <QHashFunctions>

namespace {

// Exactly, entry by entry: QTransform's own comparison is fuzzy, which no hash could follow.
bool sameTransform(const QTransform& a, const QTransform& b)
{
    return a.m11() == b.m11() && a.m12() == b.m12() && a.m13() == b.m13() && a.m21() == b.m21()
        && a.m22() == b.m22() && a.m23() == b.m23() && a.m31() == b.m31() && a.m32() == b.m32()
        && a.m33() == b.m33();
}

} // namespace

bool ImageItemContent::operator==(const ImageItemContent& other) const
{
    return handle.id() == other.handle.id() && sameTransform(imageTransform, other.imageTransform)
        && imageBounds == other.imageBounds;
}

size_t qHash(const ImageItemContent& content, size_t seed) noexcept
{
    // The path's elements are left out: equal contents still hash alike, and paths rarely differ
    // between contents of one resource and transform.
    const QTransform& t = content.imageTransform;
    return qHashMulti(seed, content.handle.id(), t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(),
                      t.m32(), t.m33(), content.imageBounds.elementCount());
}
