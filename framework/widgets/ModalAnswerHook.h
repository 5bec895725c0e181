#pragma once

#include <functional>

class QDialog;

// Answers the kit's modal questions (confirmation and error dialogs) without showing them, for
// tests and headless runs. The dialogs ask it when they are ready to be shown; a hook that takes
// the question finishes the dialog itself, as a user would (clicking a button, rejecting it),
// and returns true, and the dialog then reports that answer instead of running its event loop.
class ModalAnswerHook
{
public:
    using Hook = std::function<bool(QDialog* dialog)>;

    // Installs the hook for the whole process; an empty one shows the dialogs again.
    static void set(Hook hook);
    static bool isSet();
    // Whether the hook answered the dialog.
    static bool answer(QDialog* dialog);
};
