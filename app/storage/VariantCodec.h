#pragma once

// The text form of typed values in the scene database (and wherever else a typed value has to
// travel as text).

#include <QMetaType>
#include <QString>
#include <QVariant>

// QSize and QPoint as "w,h" / "x,y", a colour as #aarrggbb (null when invalid), anything QVariant
// turns into text as that text, and every other value as its version-19 data stream, one Latin-1
// character per byte.
QString variantToString(const QVariant& value);

// Reads a stream-form value of exactly the expected type, one of the stored types below or QColor;
// anything else (a type it does not walk, another type, a count that the bytes cannot hold,
// truncated or corrupt data, an element or enum value the type does not have) gives an invalid
// QVariant.
QVariant variantFromString(const QString& text, QMetaType expected);

// Reads a stream-form value of one of the types the scene database stores (QTransform,
// QPainterPath, QRectF, QSizeF, BigRational, QList<GraphicsDrawItem::Stroke>); any other
// type gives an invalid QVariant.
QVariant variantFromString(const QString& text);

// Registers the types whose names appear in stored values, under exactly those names.
void registerSceneValueTypes();
