#include "view/DirectManipulation.h"

#include <QWidget>

DirectManipulation::DirectManipulation(QWidget* widget)
    : QObject(widget)
    , m_widget(widget)
{
}

DirectManipulation::~DirectManipulation() = default;
