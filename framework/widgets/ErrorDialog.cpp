/*
 * Shows one error modally, with its message, a copy button, its details if it has some, and an OK
 * button. The constructor only prepares the frame; showError() reports to the process-wide hook,
 * builds the widgets, and then either takes an answer from ModalAnswerHook or runs the modal loop.
 * The error is kept in a member so that the copy button and the Copy shortcut can both reach it
 * through copyError(). Each showError() call adds its widgets to the same layout without removing
 * earlier ones, so a dialog object serves a single error.
 */
#include "widgets/ErrorDialog.h"

#include "core/FileUtils.h"
#include "widgets/BaseFrame.h"
#include "widgets/DialogButton.h"
#include "widgets/HtmlBrowser.h"
#include "widgets/IconButton.h"
#include "widgets/ModalAnswerHook.h"
#include "widgets/RichTextLabel.h"
#include "widgets/ToolTipHandler.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QKeySequence>

namespace {
ErrorDialog::ErrorHook& errorHook()
{
    // Constructed on first use, so a hook can be set however early setErrorHook() is called.
    static ErrorDialog::ErrorHook hook;
    return hook;
}
}

ErrorDialog::ErrorDialog(QWidget* parent)
    : QDialog(parent)
    , frame(new BaseFrame())
{
    contentFrame = frame->setupDialog(this, TrString("ErrorDialog", "Error"));
    // The cast is unchecked: setupDialog() has to return a frame whose layout is a box layout,
    // which the stretch and alignment arguments in showError() rely on.
    contentLayout = static_cast<QBoxLayout*>(contentFrame->layout());
}

ErrorDialog::~ErrorDialog() = default;

void ErrorDialog::setErrorHook(ErrorHook hook)
{
    errorHook() = std::move(hook);
}

int ErrorDialog::showError(const Error& shown)
{
    // The hook is told before the widgets exist, and the dialog still goes on to be shown;
    // hookBypassed skips the hook for this dialog.
    if (errorHook() && !hookBypassed)
        errorHook()(shown);
    error = shown;

    auto* outer = new QVBoxLayout();
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(16);
    auto* top = new QHBoxLayout();
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(16);

    // The HTML form escapes the arguments: file names and server texts must not become markup.
    auto* message = new RichTextLabel(error.messageHtml(), contentFrame);
    message->setObjectName(QStringLiteral("errorMessage"));
    message->setWordWrap(true);
    message->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    top->addWidget(message);

    auto* copyButton = new IconButton(QStringLiteral(":/yf/icons/copy.svg"), contentFrame);
    copyButton->setObjectName(QStringLiteral("copyButton"));
    copyButton->setToolTip(TrString("ErrorDialog", "Copy error to clipboard").translate());
    connect(copyButton, &QPushButton::clicked, this, [this] {
        copyError();
        // The handler may not exist; the text is copied all the same, just without the
        // confirmation.
        if (ToolTipHandler* tips = ToolTipHandler::instance())
            tips->showToolTip(nullptr, TrString("ErrorDialog", "Copied to clipboard!").translate(), QCursor::pos(), 0);
    });
    top->addWidget(copyButton, 0, Qt::AlignRight | Qt::AlignTop);
    outer->addLayout(top);

    if (!error.details().isEmpty()) {
        auto* browser = new HtmlBrowser(QString(), contentFrame);
        browser->setObjectName(QStringLiteral("errorBrowser"));
        browser->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // Details hold long messages and paths: they wrap to the dialog, anywhere if they must,
        // rather than run out of sight.
        browser->setLineWrapMode(QTextEdit::WidgetWidth);
        browser->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        browser->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
        browser->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        browser->setLinkToolTipsEnabled(true);
        // The browser must not navigate to a clicked link itself, which would replace the details;
        // anchorClicked is still emitted and passes the address to openLink().
        browser->setOpenLinks(false);
        QStringList parts;
        for (const Error& detail : error.details())
            parts.append(detail.toHtml());
        // Each detail becomes its own HTML piece, so two details are separated by one line break.
        browser->setHtml(parts.join(QStringLiteral("<br>")));
        connect(browser, &QTextBrowser::anchorClicked, this,
                [](const QUrl& url) { openLink(url.toString(QUrl::DecodeReserved)); });
        // The stretch of 1 gives spare height to the details rather than to the message above.
        outer->addWidget(browser, 1);
    }
    contentLayout->addLayout(outer);

    auto* buttonFrame = new QFrame();
    buttonFrame->setObjectName(QStringLiteral("buttonFrame"));
    buttonFrame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* buttonLayout = new QHBoxLayout(buttonFrame);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    auto* ok = new DialogButton(TrString("ErrorDialog", "OK").translate(), buttonFrame);
    ok->setObjectName(QStringLiteral("okButton"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttonLayout->addWidget(ok);
    contentLayout->addWidget(buttonFrame, 0, Qt::AlignHCenter);

    // Cleared first, so that a result read after ModalAnswerHook's answer is 0 unless the answer
    // set another. When answer() returns true, no modal loop is started.
    setResult(0);
    if (ModalAnswerHook::answer(this))
        return result();
    // Has to name QDialog: the plain exec() of this class returns 0 at once and would show
    // nothing.
    return QDialog::exec();
}

void ErrorDialog::copyError()
{
    QApplication::clipboard()->setText(error.toString());
}

// The contents are built in showError(), so a direct exec(), also through a QDialog pointer,
// returns 0 without opening a dialog that has no message.
int ErrorDialog::exec()
{
    return 0;
}

bool ErrorDialog::event(QEvent* event)
{
    // Qt sends this event before it looks for a matching shortcut. Accepting it here keeps the
    // Copy keys from triggering a shortcut elsewhere; the dialog sees it when the focused child
    // has not accepted it.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy)) {
            copyError();
            event->accept();
            return true;
        }
    }
    return QDialog::event(event);
}

#include "moc_ErrorDialog.cpp"
