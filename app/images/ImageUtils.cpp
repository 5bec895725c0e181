#include "images/ImageUtils.h"

QReadWriteLock targetColorSpaceLock(QReadWriteLock::NonRecursive);
QColorSpace targetColorSpace(QColorSpace::SRgb);
// Defined after targetColorSpace in this unit, so it is initialised from it.
QByteArray targetIccProfile = targetColorSpace.iccProfile();

namespace ImageUtils {

void setTargetColorSpace(const QColorSpace& colorSpace)
{
    QWriteLocker locker(&targetColorSpaceLock);
    ::targetIccProfile = colorSpace.iccProfile();
    ::targetColorSpace = colorSpace;
}

QColorSpace targetColorSpace()
{
    return ::targetColorSpace;
}

} // namespace ImageUtils
