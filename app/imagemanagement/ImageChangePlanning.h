#pragma once

#include "imagemanagement/ImageManagement.h"

#include <QList>

class GraphicsScene;

// Plans what the options would do to the scene's stored images, changing nothing: one change per
// distinct picture in scope that would change, sorted by name case-insensitively, with export
// file names numbered in the scene's order. The counters are written in full. GUI thread; reads
// the items and, for linking, the file system.
QList<ImageManagement::ImageChange> collectImageChanges(const ImageManagement::Options& options, GraphicsScene& scene,
                                                        ImageManagement::PreviewStats* stats);
