/*
 * Keeps two fixed size hints; the Maximum policy lets a layout shrink the gap but not stretch it.
 */
#include "files/EmptySceneSpacer.h"

EmptySceneSpacer::EmptySceneSpacer(QWidget* parent, const QSize& sizeHint, const QSize& minimumSizeHint)
    : QFrame(parent)
    , hint(sizeHint)
    , minimumHint(minimumSizeHint)
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
}

#include "moc_EmptySceneSpacer.cpp"
