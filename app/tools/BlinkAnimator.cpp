/*
 * Turns animation time into a highlight value that is stored in the model and then repainted in
 * the view. A row change clears the old row first, and a removal or reset ends the run once the
 * persistent index has become invalid.
 */
#include "tools/BlinkAnimator.h"

#include "images/GraphicsItemModel.h"

#include <QAbstractItemView>

BlinkAnimator::BlinkAnimator(QAbstractItemView* panel, QAbstractItemModel* model)
    : QVariantAnimation(panel)
    , panel(panel)
    , model(model)
{
    setDuration(1000);
    // Over the 1000 ms the value falls from 1 to 0 by 200 ms, is back at 1 by 400 ms and then
    // fades; at 700 ms it is 0.5.
    setKeyValueAt(0.0, 1.0);
    setKeyValueAt(0.2, 0.0);
    setKeyValueAt(0.4, 1.0);
    setKeyValueAt(1.0, 0.0);
    connect(this, &QAbstractAnimation::finished, this, [this] { writeValue(blinkRow, 0.0); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, &BlinkAnimator::stopWhenGone);
    connect(model, &QAbstractItemModel::modelReset, this, &BlinkAnimator::stopWhenGone);
}

BlinkAnimator::~BlinkAnimator() = default;

void BlinkAnimator::setRow(const QModelIndex& index)
{
    if (QModelIndex(blinkRow) == index)
        return;
    writeValue(blinkRow, 0.0);
    blinkRow = index;
}

void BlinkAnimator::updateCurrentValue(const QVariant& value)
{
    // The row may have gone between two frames.
    if (!blinkRow.isValid()) {
        if (state() == Running)
            stop();
        return;
    }
    writeValue(blinkRow, value.toDouble());
}

void BlinkAnimator::writeValue(const QModelIndex& index, double value)
{
    if (!index.isValid())
        return;
    model->setData(index, value, GraphicsItemModel::BlinkRole);
    panel->viewport()->update(panel->visualRect(index));
}

void BlinkAnimator::stopWhenGone()
{
    // Removing other rows leaves the persistent index valid, so the flash goes on.
    if (!blinkRow.isValid() && state() != Stopped)
        stop();
}

#include "moc_BlinkAnimator.cpp"
