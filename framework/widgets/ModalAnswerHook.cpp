#include "widgets/ModalAnswerHook.h"

namespace {
ModalAnswerHook::Hook& currentHook()
{
    static ModalAnswerHook::Hook hook;
    return hook;
}
}

void ModalAnswerHook::set(Hook hook)
{
    currentHook() = std::move(hook);
}

bool ModalAnswerHook::isSet()
{
    return bool(currentHook());
}

bool ModalAnswerHook::answer(QDialog* dialog)
{
    // A copy, so that a hook may replace itself while it answers (nested questions ask again).
    const Hook hook = currentHook();
    return hook && hook(dialog);
}
