#pragma once

#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsItem.h"

#include <QTransform>

// A plain rectangle that counts its live instances, so that tests see leaks and double deletes.
class CountedItem : public GraphicsItem
{
public:
    static int alive;

    explicit CountedItem(qint64 id, const QRectF& rect = QRectF(0, 0, 10, 10))
        : m_rect(rect)
    {
        setId(id);
        ++alive;
    }
    ~CountedItem() override { --alive; }

    QRectF boundingRect() const override { return m_rect; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
    bool acceptsChildren() const override { return true; }

private:
    QRectF m_rect;
};

// Counts live groups as CountedItem counts the other items.
class CountedGroup : public GraphicsGroupItem
{
public:
    static int alive;

    explicit CountedGroup(qint64 id)
    {
        setId(id);
        ++alive;
    }
    ~CountedGroup() override { --alive; }
};

// Transforms equal within 1e-9 in every component.
bool nearlyEqual(const QTransform& a, const QTransform& b);
