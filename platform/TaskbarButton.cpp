/*
 * Stores the bound window and the progress state for later reading; a new range also pulls the
 * stored value inside it.
 */
#include "platform/TaskbarButton.h"

#include <QWindow>

TaskbarButton::TaskbarButton(QObject* parent)
    : QObject(parent)
{
}

void TaskbarButton::setWindow(QWindow* window)
{
    boundWindow = window;
}

void TaskbarButton::setProgressVisible(bool visible)
{
    progressVisible = visible;
}

void TaskbarButton::setProgressRange(int min, int max)
{
    minimum = min;
    // A reversed range collapses to its minimum: 10 and 5 become 10 to 10.
    maximum = qMax(min, max);
    value = qBound(minimum, value, maximum);
}

void TaskbarButton::setProgressValue(int newValue)
{
    value = newValue;
}

#include "moc_TaskbarButton.cpp"
