#include "platform/FileLayer.h"

#include "platform/LinuxFileLayer.h"

FileLayer::~FileLayer() = default;

FileLayer* FileLayer::system()
{
    static LinuxFileLayer layer;
    return &layer;
}
