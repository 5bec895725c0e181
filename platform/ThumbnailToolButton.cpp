#include "platform/ThumbnailToolButton.h"

ThumbnailToolButton::ThumbnailToolButton(QObject* parent)
    : QObject(parent)
{
}
