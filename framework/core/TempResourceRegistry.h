#pragma once

#include <QString>

// The registry of an instance's named temporary resources. The running instance's local server
// implements it; the subsystems below the shell declare their temporary files and folders through
// it, so that a later instance knows what to remove after a crash and what to keep for recovery.
class TempResourceRegistry
{
public:
    virtual ~TempResourceRegistry() = default;

    // name: an exact file name or a regular expression, matched against what follows the instance
    // key and "_"; flag 0: removed with a dead instance, flag 1: kept.
    virtual void registerTempResource(const QString& name, int flag) = 0;
    // The path of a registered resource of this instance.
    virtual QString getTempFolder(const QString& name) const = 0;
};
