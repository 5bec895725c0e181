#pragma once

#include "platform/RestartManager.h"

// Linux has no service that lists and restarts the holders of files; nor does it need one to
// replace a file in use, since a rename leaves running programs on their old file. Every session
// fails to start with "Function not implemented", and the updater goes on without it.
class UnavailableRestartManager : public RestartManager
{
public:
    int startSession(int* handle) override;
    int registerFiles(int handle, const QStringList& files) override;
    int processList(int handle, int capacity, QList<Process>* processes, int* needed, unsigned* rebootReasons) override;
    int shutdown(int handle, bool force, const std::function<void(int percent)>& progress) override;
    int restart(int handle) override;
    int endSession(int handle) override;
    QString errorText(int code) const override;
};
