#pragma once

#include "core/Error.h"
#include "scene/ToastOptions.h"
#include "widgets/Notification.h"

class IconButton;
class QBoxLayout;
class QFrame;
class RichTextLabel;

// One notification of the ToastHandler: a message, an error with its "Details" link and an
// optional action link, or a caller-made widget, with an optional close button. Every close
// deletes it.
class Toast : public Notification
{
    Q_OBJECT
public:
    Toast(QWidget* parent, ToastOptions options, OverlayLayoutProvider* provider);

    void setError(const Error& error);
    void setMessage(const QString& message);
    void setCustomWidget(QWidget* widget);

    void applyStyle() override;

    const ToastOptions& options() const { return toastOptions; }
    const Error& shownError() const { return error; }
    RichTextLabel* message() const { return messageLabel; }
    QFrame* links() const { return linksFrame; }
    IconButton* closeIconButton() const { return closeButton; }
    QWidget* custom() const { return customWidget; }
    QBoxLayout* columnLayout() const { return messageLayout; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showDetails();
    void runAction();

    ToastOptions toastOptions;
    // The column of message, links row and custom widget, inside the notification's row.
    QFrame* messageFrame = nullptr;
    QBoxLayout* messageLayout = nullptr;
    QFrame* linksFrame = nullptr;
    RichTextLabel* messageLabel = nullptr;
    IconButton* closeButton = nullptr;
    QWidget* customWidget = nullptr;
    Error error;
};
