#pragma once

#include <QPersistentModelIndex>
#include <QVariantAnimation>

class QAbstractItemModel;
class QAbstractItemView;

// Flashes one row of the hierarchy panel twice, the second flash fading out, by writing the
// highlight value into the row's blink role. Pointed at another row while running, it goes on
// there with its current time and leaves the first row unhighlighted. It holds its row as a
// persistent index and stops when the row goes.
class BlinkAnimator : public QVariantAnimation
{
    Q_OBJECT
public:
    BlinkAnimator(QAbstractItemView* panel, QAbstractItemModel* model);
    ~BlinkAnimator() override;

    void setRow(const QModelIndex& index);
    QModelIndex row() const { return blinkRow; }

protected:
    void updateCurrentValue(const QVariant& value) override;

private:
    void writeValue(const QModelIndex& index, double value);
    void stopWhenGone();

    QAbstractItemView* panel = nullptr;
    QAbstractItemModel* model = nullptr;
    QPersistentModelIndex blinkRow;
};
