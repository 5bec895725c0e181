#include "online/FeedbackToast.h"

#include "settingsui/MainFrame.h"

FeedbackToast::FeedbackToast(MainFrame& frame, ToastHandler& toastHandler)
    : QObject(&frame)
    , toastHandler(toastHandler)
{
}
