#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPainterPath>

class QPainter;

// Coloured outlines drawn over the canvas for debugging, in scene coordinates. One instance lives
// for the whole process; every scene paints it as its foreground and repaints when it is cleared.
class DebugRenderer : public QObject
{
    Q_OBJECT

public:
    explicit DebugRenderer(QObject* parent = nullptr);
    ~DebugRenderer() override;

    // The process-wide instance (the most recently created one still alive), or null.
    static DebugRenderer* instance();

    void paint(QPainter* painter) const;

    void addPath(const QColor& color, const QPainterPath& path);
    void clear();
    bool isEmpty() const { return m_entries.isEmpty(); }

Q_SIGNALS:
    void cleared();

private:
    struct Entry
    {
        QColor color;
        QPainterPath path;
    };
    QList<Entry> m_entries;
};
