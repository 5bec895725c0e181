#pragma once

#include "widgets/ConfirmDialog.h"

class Error;

// A question with an error's details under it, in a scrollable view whose links open a local
// file's folder or the web browser. Constructed like its base, on the stack, and run once.
class ConfirmErrorDialog : public ConfirmDialog
{
    Q_OBJECT

public:
    using ConfirmDialog::ConfirmDialog;

    // The question over the error's HTML; see runWithErrorHtml.
    int runWithError(const QString& text, const Error& error, Setting* remember);
    // The result of the button used, or 1 without showing anything when a boolean remember setting
    // is true.
    int runWithErrorHtml(const QString& text, const QString& errorHtml, Setting* remember);
};
