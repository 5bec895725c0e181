#pragma once

#include "scene/GraphicsItem.h"

#include <QColor>
#include <QPainter>
#include <QStringList>

// A plain rectangle standing in for the concrete item kinds in the scene tests.
class TestItem : public GraphicsItem
{
public:
    explicit TestItem(qint64 id = 1, const QRectF& rect = QRectF(0, 0, 10, 10))
        : m_rect(rect)
    {
        setId(id);
    }

    QRectF boundingRect() const override { return m_rect; }
    void setRect(const QRectF& rect)
    {
        prepareGeometryChange();
        m_rect = rect;
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        if (m_fill.isValid())
            painter->fillRect(m_rect, m_fill);
        paintSelectionOutline(painter);
    }

    bool hasItemBorder() const override { return m_border; }
    bool acceptsChildren() const override { return true; }

    QColor m_fill;
    bool m_border = false;

private:
    QRectF m_rect;
};

// Collects soft assertions for the duration of a test.
class AssertRecorder
{
public:
    AssertRecorder();
    ~AssertRecorder();
    QStringList messages;
};
