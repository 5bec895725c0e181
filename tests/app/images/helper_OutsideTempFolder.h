#pragma once

#include "core/FileUtils.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// A folder for the user's own files, outside the temporary folder (whose files the program treats
// as its own) wherever the checkout lies, also inside it: in the working folder or else in the home
// folder. Null when neither lies outside or can take one.
inline std::unique_ptr<QTemporaryDir> makeFolderOutsideTemp(const QString& namePattern)
{
    for (const QString& base : {QDir::currentPath(), QDir::homePath()}) {
        // The program's own test, on the folder made: the base may be the temporary folder itself.
        auto folder = std::make_unique<QTemporaryDir>(base + QLatin1Char('/') + namePattern);
        if (folder->isValid() && !isInTempDirectory(folder->path()))
            return folder;
    }
    return nullptr;
}
