#pragma once

#include <QString>
#include <functional>

// How one notification behaves; passed by value to every queue operation of the ToastHandler.
struct ToastOptions
{
    // The toast has a close button.
    bool closable = true;
    // "Details" closes the toast first, when it is also closable.
    bool closeOnDetails = true;
    // Milliseconds without activity before the toast fades out; only without an action; 0 or
    // less never fades.
    int timeout = 5000;
    // Text of the action link; empty shows "Retry".
    QString actionText;
    // A toast queued with the id of an existing one reuses it.
    QString id;
    // Run by the action link; the toast closes when it returns true.
    std::function<bool()> action;
};
