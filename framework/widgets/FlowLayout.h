/*
 * Declares a wrapping layout whose height depends on its width; rows are computed by one private
 * routine that serves measuring and placing alike.
 */
#pragma once

#include <QLayout>
#include <QList>

// Places its items left to right and wraps them into further rows, like words in a paragraph.
class FlowLayout : public QLayout
{
public:
    explicit FlowLayout(QWidget* parent = nullptr);
    ~FlowLayout() override;

    void insertWidget(int index, QWidget* widget);
    void setSizeHintSingleRow(bool on) { singleRowHint = on; }
    // Affects only the single-row size hint, where Qt::Vertical adds up heights instead of widths;
    // rows still run left to right.
    void setOrientation(Qt::Orientation value) { orientation = value; }

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect& rect) override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

private:
    int doLayout(const QRect& rect, bool testOnly) const;

    // Owned here until takeAt() hands an item out.
    QList<QLayoutItem*> items;
    bool singleRowHint = false;
    Qt::Orientation orientation = Qt::Horizontal;
};
