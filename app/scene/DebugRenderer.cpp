/*
 * Keeps coloured paths in a list and draws them in the order added, while the constructor
 * registers the newest object in one shared guarded pointer.
 */
#include "scene/DebugRenderer.h"

#include <QPainter>
#include <QPointer>

namespace {
QPointer<DebugRenderer>& currentInstance()
{
    static QPointer<DebugRenderer> instance;
    return instance;
}
}

DebugRenderer::DebugRenderer(QObject* parent)
    : QObject(parent)
{
    currentInstance() = this;
}

DebugRenderer::~DebugRenderer()
{
    // An older renderer destroyed after a newer one was created must not unregister the newer.
    if (currentInstance() == this)
        currentInstance() = nullptr;
}

DebugRenderer* DebugRenderer::instance()
{
    return currentInstance().data();
}

void DebugRenderer::paint(QPainter* painter) const
{
    for (const Entry& entry : m_entries) {
        painter->setPen(entry.color);
        painter->drawPath(entry.path);
    }
}

void DebugRenderer::addPath(const QColor& color, const QPainterPath& path)
{
    m_entries.append({color, path});
}

void DebugRenderer::clear()
{
    m_entries.clear();
    Q_EMIT cleared();
}

#include "moc_DebugRenderer.cpp"
