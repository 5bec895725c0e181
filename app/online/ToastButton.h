#pragma once

#include <QString>
#include <functional>

// One button of a notice made by FeedbackToast::createToastWidget.
struct ToastButton
{
    QString text;
    std::function<void()> action;
    bool primary = false;
};
