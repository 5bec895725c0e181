/*
 * Rejects on Escape without modifiers; Shift+Escape is ignored like other keys.
 */
#include "widgets/Dialog.h"

#include <QKeyEvent>

void Dialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        reject();
    else
        event->ignore();
}
