#pragma once

#include "core/TrString.h"

#include <QList>
#include <functional>

// The description of one button of a dialog's button row. Its text's source is the button's
// identity, so remembered choices survive a change of language.
class ConfirmButton
{
public:
    // Primary, plain, dangerous: how the row styles the button.
    enum Style : int {
        Primary = 0,
        Plain = 1,
        Dangerous = 2,
    };

    // The description a failed lookup stands for.
    ConfirmButton();
    ConfirmButton(TrString text, int result, int style);

    void setOnClicked(std::function<void()> callback) { onClicked = std::move(callback); }
    void setClosesDialog(bool closes) { closesDialog = closes; }
    void setRememberable(bool value) { rememberable = value; }
    void setRememberConfirmation(TrString text, QList<ConfirmButton> buttons);

    TrString text;
    std::function<void()> onClicked;
    int result = 1;
    int style = Plain;
    bool closesDialog = true;
    bool rememberable = true;
    TrString rememberConfirmText;
    QList<ConfirmButton> rememberConfirmButtons;
};
