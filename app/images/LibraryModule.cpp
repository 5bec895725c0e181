/*
 * Tries a module's possible paths in order and returns the first interface an entry point gives;
 * the reasons of failed paths are gathered and logged together only when no path gives one.
 */
#include "images/LibraryModule.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace {

QStringList moduleCandidates(const QString& fileName)
{
    // applicationDirPath needs an application object; before one exists, the link to the running
    // executable is resolved to its folder instead.
    const QString programFolder = QCoreApplication::instance()
        ? QCoreApplication::applicationDirPath()
        : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    QStringList candidates { QDir(programFolder).filePath(fileName),
                             QDir(programFolder).filePath(QStringLiteral("../lib/") + fileName) };
#ifdef BRIMLOW_LIBRARY_DIR
    candidates.append(QDir(QStringLiteral(BRIMLOW_LIBRARY_DIR)).filePath(fileName));
#endif
    return candidates;
}

} // namespace

void* LibraryModule::load(const QString& fileName, const char* entryPoint, int interfaceVersion)
{
    using EntryPoint = void* (*)(int);
    QStringList problems;
    for (const QString& path : moduleCandidates(fileName)) {
        // A missing file adds no problem, so an empty list at the end means that no candidate
        // existed.
        if (!QFileInfo::exists(path))
            continue;
        // Never unloaded: the module's code runs as long as the process holds what it made.
        QLibrary module(path);
        // resolve loads the library first if needed, so null means either a failed load or a
        // missing symbol; errorString tells which.
        const auto entry = reinterpret_cast<EntryPoint>(module.resolve(entryPoint));
        if (!entry) {
            problems.append(module.errorString());
            continue;
        }
        if (void* interface = entry(interfaceVersion))
            return interface;
        problems.append(path + QStringLiteral(": built for another version of the program"));
    }
    qWarning().noquote() << "The module" << fileName << "could not be loaded:"
                         << (problems.isEmpty() ? QStringLiteral("not found") : problems.join(QStringLiteral("; ")));
    return nullptr;
}
