#pragma once

#include "core/Error.h"

#include <QDialog>
#include <functional>

class BaseFrame;
class QBoxLayout;
class QFrame;

// Shows one error to the user: its message, a button that copies the whole error as text, its
// nested causes in a scrollable browser and "OK". Every shown error is first handed to the
// process-wide error hook unless the dialog bypasses it. Construct on the stack, show once.
class ErrorDialog : public QDialog
{
    Q_OBJECT
public:
    using ErrorHook = std::function<void(const Error& error)>;

    explicit ErrorDialog(QWidget* parent);
    ~ErrorDialog() override;

    int showError(const Error& error);
    void setErrorHookBypassed(bool bypassed) { hookBypassed = bypassed; }
    static void setErrorHook(ErrorHook hook);

    const Error& shownError() const { return error; }
    QFrame* content() const { return contentFrame; }

    // Shows nothing: showError is the way to show the dialog.
    int exec() override;

protected:
    bool event(QEvent* event) override;

private:
    void copyError();

    bool hookBypassed = false;
    BaseFrame* frame = nullptr;
    QFrame* contentFrame = nullptr;
    QBoxLayout* contentLayout = nullptr;
    Error error;
};
