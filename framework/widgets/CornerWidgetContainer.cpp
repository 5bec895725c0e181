/*
 * Budgets the corner of a window header by width. sizeHint() asks for room for all the widgets,
 * hidden ones included, and resizeEvent() hides those the granted width cannot hold. Both count
 * each widget's hint plus spacing(), so the two sums have to stay alike.
 */
#include "widgets/CornerWidgetContainer.h"

#include <QCoreApplication>
#include <QLayout>
#include <QResizeEvent>
#include <QSpacerItem>

CornerWidgetContainer::CornerWidgetContainer(QWidget* parent)
    : QFrame(parent)
{
}

int CornerWidgetContainer::spacing() const
{
    // A layout may report a negative spacing when it has no single value; that counts as 0.
    return layout() ? std::max(0, layout()->spacing()) : 0;
}

QSize CornerWidgetContainer::sizeHint() const
{
    QSize hint = QFrame::sizeHint();
    int width = 0;
    for (QWidget* widget : cornerWidgets)
        width += widget->sizeHint().width() + spacing();
    hint.setWidth(width);
    return hint;
}

void CornerWidgetContainer::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    if (titleSpacer && titleSpacer->sizeHint().width() != width()) {
        titleSpacer->changeSize(width(), 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
        // This runs inside the header layout's own pass, which ignores invalidation: ask for
        // another pass.
        if (QLayout* headerLayout = parentWidget() ? parentWidget()->layout() : nullptr) {
            QMetaObject::invokeMethod(
                headerLayout,
                [headerLayout] {
                    headerLayout->invalidate();
                    headerLayout->activate();
                },
                Qt::QueuedConnection);
        }
    }
    // The first widget's visibility is left alone, and hidden widgets still count: at width 100,
    // three needing 35 each reach 35, 70 and 105, so the third is hidden.
    int sum = 0;
    for (int i = 0; i < cornerWidgets.size(); ++i) {
        QWidget* widget = cornerWidgets.at(i);
        const int needed = widget->sizeHint().width() + spacing();
        if (i > 0)
            widget->setVisible(sum + needed <= width());
        sum += needed;
    }
}

#include "moc_CornerWidgetContainer.cpp"
