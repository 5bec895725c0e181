/*
 * Shows a message with an error's HTML below it as the content of a confirmation dialog.
 * runWithError converts the error and passes it to runWithErrorHtml, which builds both widgets in
 * one frame and runs the base dialog with it. Clicked links are passed to openLink rather than
 * followed inside the view.
 */
#include "widgets/ConfirmErrorDialog.h"

#include "core/Error.h"
#include "core/FileUtils.h"
#include "widgets/HtmlBrowser.h"
#include "widgets/RichTextLabel.h"

#include <QFrame>
#include <QUrl>
#include <QVBoxLayout>

int ConfirmErrorDialog::runWithError(const QString& text, const Error& error, Setting* remember)
{
    return runWithErrorHtml(text, error.toHtml(), remember);
}

int ConfirmErrorDialog::runWithErrorHtml(const QString& text, const QString& errorHtml, Setting* remember)
{
    // Has no parent yet; runWithWidget takes ownership of it and, through it, of the label and
    // browser.
    auto* frame = new QFrame;
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    auto* label = new RichTextLabel(text, frame);
    label->setWordWrap(true);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    layout->addWidget(label);

    auto* browser = new HtmlBrowser(QString(), frame);
    browser->setObjectName(QStringLiteral("errorBrowser"));
    browser->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    browser->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    browser->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    browser->setLinkToolTipsEnabled(true);
    // With both kinds of opening off, a click only emits anchorClicked and the error text stays in
    // view.
    browser->setOpenLinks(false);
    browser->setOpenExternalLinks(false);
    connect(browser, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
        // Decoded, so that a local path with spaces or non-ASCII names the file itself; a file
        // address becomes its path, which is what the file manager is shown.
        openLink(url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyDecoded));
    });
    browser->setHtml(errorHtml);
    layout->addWidget(browser, 1);

    // Must come before runWithWidget, which applies this width to the content. The member is
    // private to the base class, so it is set through its property.
    setProperty("labelMaxWidth", 464);
    return runWithWidget(frame, nullptr, remember, 1);
}

#include "moc_ConfirmErrorDialog.cpp"
