#pragma once

#include "images/ResourceLoader.h"
#include "images/SceneSerializer.h"

// The working database held for a load's swap or a save's copy: background flushing on and the
// access lock taken, and resource loading blocked while a load replaces the database. Released
// once, early or at the end of the scope.
class DatabaseSection
{
public:
    DatabaseSection(SceneSerializer* serializer, SceneSerializer::AccessModes modes, ResourceLoader* resources = nullptr)
        : m_serializer(serializer)
        , m_resources(resources)
    {
        if (m_resources)
            m_resources->setBlocked(true);
        m_serializer->setBackgroundFlush(true);
        m_serializer->lockAccess(modes);
    }
    ~DatabaseSection() { release(); }
    DatabaseSection(const DatabaseSection&) = delete;
    DatabaseSection& operator=(const DatabaseSection&) = delete;

    void release()
    {
        if (!m_locked)
            return;
        m_locked = false;
        m_serializer->unlockAccess();
        m_serializer->setBackgroundFlush(false);
        if (m_resources)
            m_resources->setBlocked(false);
    }

private:
    SceneSerializer* m_serializer;
    ResourceLoader* m_resources;
    bool m_locked = true;
};
