/*
 * Builds button descriptions; one with result 0 starts as not rememberable, which setRememberable
 * can change afterwards.
 */
#include "widgets/ConfirmButton.h"

ConfirmButton::ConfirmButton() = default;

ConfirmButton::ConfirmButton(TrString text, int result, int style)
    : text(std::move(text))
    , result(result)
    , style(style)
    , rememberable(result != 0)
{
}

void ConfirmButton::setRememberConfirmation(TrString text, QList<ConfirmButton> buttons)
{
    rememberConfirmText = std::move(text);
    rememberConfirmButtons = std::move(buttons);
}
