/*
 * Holds a fade's opacity and repaints the widget only on a changed value; the guarded pointer
 * allows for a destroyed widget.
 */
#include "tools/SimpleFaderDelegate.h"

#include <QWidget>

SimpleFaderDelegate::SimpleFaderDelegate(QWidget* widget)
    : WidgetFaderDelegate(widget)
    , m_widget(widget)
{
}

void SimpleFaderDelegate::setOpacity(double opacity)
{
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    if (m_widget)
        m_widget->update();
}

#include "moc_SimpleFaderDelegate.cpp"
