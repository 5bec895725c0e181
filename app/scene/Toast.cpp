/*
 * Builds a notification as a row holding a column and an optional close button; the column stacks
 * the message, a links row and a caller's widget. The three setters switch between these by
 * showing and hiding, so one toast can be refilled while it is up. Links reach the toast as
 * signals: one opens the error dialog, the other runs the caller's action. A close ends in
 * closeEvent, which schedules the deletion, so pointers to the toast must not be kept beyond it.
 */
#include "scene/Toast.h"

#include "core/TrString.h"
#include "widgets/ErrorDialog.h"
#include "widgets/IconButton.h"
#include "widgets/RichTextLabel.h"
#include "widgets/WidgetFader.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QFrame>
#include <QPointer>

namespace {

QString linkHtml(const QString& href, const QString& text)
{
    // Only the text is escaped; the href goes in as it is. Both are filled in one pass, so a "%1"
    // within the text stays as written.
    return QStringLiteral("<a href=\"%1\" style=\"font-size: 11px;\">%2</a>").arg(href, text.toHtmlEscaped());
}

// A label whose links are commands of the toast: the label's own opening of links on the
// desktop is cut off, so "details" never reaches a browser.
RichTextLabel* commandLink(const QString& href, const QString& text, QWidget* parent)
{
    auto* label = new RichTextLabel(linkHtml(href, text), parent);
    label->setOpenExternalLinks(false);
    // Only connections that the label receives itself are cut; those the toast makes later are
    // unaffected.
    QObject::disconnect(label, &QLabel::linkActivated, label, nullptr);
    return label;
}

} // namespace

Toast::Toast(QWidget* parent, ToastOptions options, OverlayLayoutProvider* provider)
    : Notification(parent, provider)
    , toastOptions(std::move(options))
{
    setObjectName(QStringLiteral("toast"));
    rowLayout->setSpacing(0);

    messageFrame = new QFrame(frame);
    messageLayout = new QBoxLayout(QBoxLayout::TopToBottom, messageFrame);
    messageLayout->setSpacing(0);

    messageLabel = new RichTextLabel(QString(), messageFrame);
    messageLabel->setWordWrap(true);
    messageLayout->addWidget(messageLabel);

    linksFrame = new QFrame(messageFrame);
    auto* linksLayout = new QBoxLayout(QBoxLayout::LeftToRight, linksFrame);
    linksLayout->setContentsMargins(0, 0, 0, 0);
    linksLayout->setSpacing(20);

    auto* details = commandLink(QStringLiteral("details"), TrString("Toast", "Details").translate(), linksFrame);
    details->setObjectName(QStringLiteral("detailsLink"));
    connect(details, &QLabel::linkActivated, this, [this] { showDetails(); });
    linksLayout->addWidget(details, 1);

    if (toastOptions.action) {
        const QString text = toastOptions.actionText.isEmpty() ? TrString("Toast", "Retry").translate()
                                                               : toastOptions.actionText;
        auto* actionLink = commandLink(QStringLiteral("action"), text, linksFrame);
        actionLink->setObjectName(QStringLiteral("actionLink"));
        actionLink->setAlignment(Qt::AlignRight);
        connect(actionLink, &QLabel::linkActivated, this, [this] { runAction(); });
        linksLayout->addWidget(actionLink, 2);
    }

    messageLayout->addWidget(linksFrame);
    rowLayout->addWidget(messageFrame);

    if (toastOptions.closable) {
        closeButton = new IconButton(QStringLiteral(":/yf/icons/close.svg"), frame);
        closeButton->setObjectName(QStringLiteral("closeButton"));
        connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
        rowLayout->addWidget(closeButton, 0, Qt::AlignTop);
    }

    if (!toastOptions.action && toastOptions.timeout > 0) {
        fader->setIdleTimeout(toastOptions.timeout);
        fader->setFlags(WidgetFader::TargetEvents | WidgetFader::IdleTimer);
    }
    // Comes last because the margins depend on whether the close button exists. Called from a
    // constructor, it runs this class's version even if a subclass overrides it.
    applyStyle();
}

void Toast::setError(const Error& shown)
{
    // The error is kept for showDetails, which may run long after this call.
    error = shown;
    messageLabel->setText(error.messageHtml());
    messageLabel->show();
    linksFrame->show();
    if (customWidget)
        customWidget->hide();
}

void Toast::setMessage(const QString& message)
{
    messageLabel->setText(message);
    messageLabel->show();
    linksFrame->hide();
    if (customWidget)
        customWidget->hide();
}

void Toast::setCustomWidget(QWidget* widget)
{
    customWidget = widget;
    messageLayout->addWidget(widget);
    widget->show();
    messageLabel->hide();
    linksFrame->hide();
}

void Toast::applyStyle()
{
    Notification::applyStyle();
    const int p = padding();
    if (closeButton) {
        // With p = 16 the row's top margin is 4 and the column adds 12, so the text still starts
        // 16 from the top while the button sits 4 from the corner.
        rowLayout->setContentsMargins(p, p / 4, p / 4, p);
        messageLayout->setContentsMargins(0, int(p * 0.25 * 3), 0, 0);
    } else {
        rowLayout->setContentsMargins(p, p, p, p);
        messageLayout->setContentsMargins(0, 0, 0, 0);
    }
}

void Toast::closeEvent(QCloseEvent* event)
{
    Notification::closeEvent(event);
    deleteLater();
}

void Toast::showDetails()
{
    // Closing only schedules the deletion, but the dialog runs its own event loop: keep what it
    // needs apart from the toast.
    const Error shown = error;
    QPointer<QWidget> owner = parentWidget();
    // Both flags are needed: a toast that is not closable stays open. From here on only the copies
    // are used, not the toast's members.
    if (toastOptions.closable && toastOptions.closeOnDetails)
        close();
    ErrorDialog dialog(owner);
    dialog.setErrorHookBypassed(true);
    dialog.showError(shown);
}

void Toast::runAction()
{
    // An action that returns false leaves the toast open, so its link can be clicked again.
    if (toastOptions.action && toastOptions.action())
        close();
}

#include "moc_Toast.cpp"
