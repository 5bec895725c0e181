#pragma once

class QTransform;

// Conversions of the camera from floating point to scroll-bar integers. Each clamps to the int
// range, so that no far zoom or hostile scene state turns into an undefined conversion.

// Nearest integer, halves away from zero.
int nearestInt(double value);
// Nearest integer, halves towards positive infinity.
int nearestUpInt(double value);
// Towards zero.
int truncInt(double value);
// Whether a view transform can be shown and inverted: finite entries and a finite determinant
// that is not zero, with a finite inverse.
bool isUsableViewTransform(const QTransform& transform);
