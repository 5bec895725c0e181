#pragma once

#include <QObject>

class MainFrame;
class ToastHandler;

// The invitation to a feedback survey for pre-release builds. With no feedback service configured
// there is nothing to ask, so it only lives with the frame.
class FeedbackToast : public QObject
{
    Q_OBJECT

public:
    FeedbackToast(MainFrame& frame, ToastHandler& toastHandler);

private:
    ToastHandler& toastHandler;
};
