#pragma once

#include <QtGlobal>

// What a scene held after a save or a load, and how long that took, for the usage statistics.
struct SceneStatistics
{
    qint64 duration = 0; // milliseconds
    int images = 0;
    int notes = 0;
    int groups = 0;
    int drawings = 0;
    // Bytes of the on-disk image cache; 0 when images are not kept on disk.
    qint64 cacheDiskSize = 0;
};
