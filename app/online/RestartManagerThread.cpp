/*
 * Defines the one QThread that restartManagerThread names; constructing it starts no thread.
 */
#include "online/RestartManagerThread.h"

QThread restartManagerThread;
