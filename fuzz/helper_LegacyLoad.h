#pragma once

#include "files/SaveFileLoader.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Opens scene files through the scene-file loader as the program does, on a loader thread of its
// own and waiting for the pictures, with the real scene database and image caches behind it.
// Made once per process, after startFuzzTarget.
class LegacyLoadRig
{
public:
    static LegacyLoadRig& instance();

    // Writes the bytes to a file and loads it with the options (the pictures are always waited
    // for). Every item handed out is deleted afterwards; returns how many there were.
    int load(const QByteArray& bytes, SaveFileLoader::LoadOptions options);
    // The legacy writer's output for a small scene: images (one shared, one with notes beside it),
    // notes, and the view state.
    QByteArray legacySave();
    // The legacy writer's output for a scene of one picture and a note, the picture's section
    // then holding the bytes given, whatever their format, as older versions kept pictures; the
    // section table and the checksum follow the bytes. Empty when the file could not be made.
    QByteArray legacySaveHolding(const QByteArray& picture);

private:
    LegacyLoadRig();
    QByteArray legacySaveOf(int pictureCount);
    struct Parts;
    Parts* d;
};
