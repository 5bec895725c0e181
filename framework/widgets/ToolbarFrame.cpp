/*
 * Sizes the row of buttons from its toolbar's own calculations.
 */
#include "widgets/ToolbarFrame.h"

#include "widgets/Toolbar.h"
#include "widgets/ToolbarButton.h"

ToolbarFrame::ToolbarFrame(Toolbar* toolbar)
    : QFrame(toolbar)
    , toolbar(toolbar)
{
}

QSize ToolbarFrame::sizeHint() const
{
    return toolbar->computeSize(false);
}

QSize ToolbarFrame::minimumSizeHint() const
{
    // The row can shrink until just the overflow button and both margins fit.
    const int buttonWidth = toolbar->overflowMoreButton()->sizeHint().width();
    return QSize(2 * toolbar->buttonsMargin() + buttonWidth, QFrame::sizeHint().height());
}

#include "moc_ToolbarFrame.cpp"
