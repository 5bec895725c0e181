#pragma once

#include <QSet>
#include <QSize>
#include <QString>

#include <functional>

// Answers whether the existing file at the path may be replaced.
using OverwriteQuestion = std::function<bool(const QString& path)>;

// The first name of folder/baseName.suffix, folder/baseName(1).suffix, ... that is not among the
// used names and, unless the question allows replacing it, names no existing file. Empty when the
// folder is empty or the name and suffix do not make one plain file name (pathInFolder).
QString uniqueFilePath(const QString& baseName, const QString& folder, const QString& suffix,
                       const QSet<QString>& usedNames, const OverwriteQuestion& question);

// Scales the size down into the bound, keeping its aspect ratio; only the longer side is compared
// and a size is never enlarged.
QSize fitSize(QSize size, QSize bound);
