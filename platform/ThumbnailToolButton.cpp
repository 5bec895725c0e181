/*
 * Only constructs the button, whose state and click logic are inline in the class.
 */
#include "platform/ThumbnailToolButton.h"

ThumbnailToolButton::ThumbnailToolButton(QObject* parent)
    : QObject(parent)
{
}

#include "moc_ThumbnailToolButton.cpp"
