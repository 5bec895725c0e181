#pragma once

#include <QThread>

// The thread on which the updater's handler of the processes that hold files to be replaced runs.
// It lives for the whole process but runs only during that step; the updater quits and waits for
// it on every way out of the step, since destroying a running thread at exit is fatal.
extern QThread restartManagerThread;
