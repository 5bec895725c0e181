/*
 * Collects buttons in the order they were added and owns them through Qt's parent link; null and
 * repeated buttons are ignored.
 */
#include "platform/ThumbnailToolBar.h"

#include "platform/ThumbnailToolButton.h"

ThumbnailToolBar::ThumbnailToolBar(QObject* parent)
    : QObject(parent)
{
}

void ThumbnailToolBar::addButton(ThumbnailToolButton* button)
{
    if (!button || buttonList.contains(button))
        return;
    button->setParent(this);
    buttonList.append(button);
}

#include "moc_ThumbnailToolBar.cpp"
