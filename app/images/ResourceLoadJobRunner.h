#pragma once

#include "images/ResourceHandle.h"

#include <QAtomicInteger>
#include <QRunnable>

class ResourceLoadRequest;
class ResourceLoader;

// The pool task of one request: loads a copy of its handle and reports to the loader.
class ResourceLoadJobRunner : public QRunnable
{
public:
    ResourceLoadJobRunner(ResourceLoadRequest* request, ResourceLoader* loader, const ResourceHandle& handle);
    void run() override;
    ~ResourceLoadJobRunner() override;

    ResourceLoadRequest* request;
    ResourceLoader* loader;
    ResourceHandle handle;
    bool ran = false;
    // A low-priority runner that the loader handed to the pool and counts as taking a worker.
    bool countedLow = false;
    // Set when its request went before the load ended: a decode waiting for room then gives up.
    QAtomicInteger<bool> abandoned { false };
};
