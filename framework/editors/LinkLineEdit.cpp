/*
 * Asks for a 300-pixel width and keeps the inherited height.
 */
#include "editors/LinkLineEdit.h"

QSize LinkLineEdit::sizeHint() const
{
    QSize size = QLineEdit::sizeHint();
    size.setWidth(300);
    return size;
}
