#pragma once

#include <QByteArray>
#include <QColorSpace>
#include <QReadWriteLock>

// The target colour space of image decoding: decoded images are converted into it while colour
// management is on. targetColorSpace (used when decoding through Qt) and targetIccProfile (handed
// to the image library) always describe the same colour space; targetColorSpaceLock guards both.
// Decoders hold it for reading through the whole comparison and conversion; only
// ImageUtils::setTargetColorSpace writes. Inside namespace ImageUtils the objects are reached as
// ::targetColorSpace, since the getter has the same name.
extern QReadWriteLock targetColorSpaceLock;
extern QColorSpace targetColorSpace;
extern QByteArray targetIccProfile;

namespace ImageUtils {

// GUI thread only (the only writer): replaces the target and its ICC profile together, waiting
// until no decoder reads them.
void setTargetColorSpace(const QColorSpace& colorSpace);
// GUI thread only: a copy of the current target, read without the lock.
QColorSpace targetColorSpace();

} // namespace ImageUtils
