/*
 * Turning one button on makes its toggled handler uncheck the rest, while a shared flag makes the
 * nested toggles return early.
 */
#include "widgets/ButtonGroup.h"

#include <QAbstractButton>

ButtonGroup::ButtonGroup(QObject* parent)
    : QObject(parent)
{
}

void ButtonGroup::addButton(QAbstractButton* button)
{
    buttonList.append(button);
    // The captured index stays right because buttons are only appended, never removed.
    const qsizetype index = buttonList.size() - 1;
    connect(button, &QAbstractButton::toggled, this, [this, index](bool checked) {
        if (updating)
            return;
        updating = true;
        if (checked) {
            for (qsizetype i = 0; i < buttonList.size(); ++i) {
                if (i != index)
                    buttonList[i]->setChecked(false);
            }
        }
        updating = false;
    });
}
