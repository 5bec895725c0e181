#pragma once

#include "images/ResourceHandle.h"

#include <QObject>

class ResourceLoader;
class ResourceLoadJobRunner;

// One background load of a handle. Connect to finished before handing it to the loader; delete it
// when the result is no longer wanted, which cancels the load if it has not run.
class ResourceLoadRequest : public QObject
{
    Q_OBJECT

public:
    explicit ResourceLoadRequest(const ResourceHandle& handle);
    ~ResourceLoadRequest() override;

    const ResourceHandle& handle() const { return m_handle; }

signals:
    void finished(ResourceHandle loadedHandle);
    void releasing();

private:
    friend class ResourceLoader;
    ResourceHandle m_handle;
    bool released = false;
    ResourceLoadJobRunner* runner = nullptr;
    ResourceLoader* loader = nullptr;
};
