#pragma once

#include "images/ImageStore.h"

// Keeps nothing: every display decodes or scales again.
class NoImageStore : public ImageStore
{
public:
    void storeMip(ImageCache::MipId, QImage, int) override { }
    bool loadMip(const ImageCache::MipId&, QImage&) override { return false; }
    void destroyMips(qint64) override { }
};
