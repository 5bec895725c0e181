/*
 * Matches an image's format against the rule's list and, on a match, retargets the metrics and
 * returns the rule's action.
 */
#include "images/ImageFormatConvertRule.h"

#include "images/ImageUtils.h"

#include <QStringList>

namespace ImageUtils {

ImageConvertRule::ConvertAction ImageFormatConvertRule::check(ImageConvertMetrics& metrics)
{
    const QStringList formats = value.toStringList();
    bool matched = formats.contains(QStringLiteral("*"));
    for (qsizetype i = 0; !matched && i < formats.size(); ++i)
        matched = formatsEqual(formats.at(i), metrics.format);
    if (!matched)
        return NoAction;
    // Listing PNG asks for PNGs to become JPGs, alpha or not.
    const QString target = formats.contains(QStringLiteral("PNG"), Qt::CaseInsensitive) ? QStringLiteral("JPG") : QString();
    // A list holding only "*" matches a PNG too, but passes no JPG target.
    retargetFormat(metrics, target);
    return action;
}

} // namespace ImageUtils
