// The message of an offered update: a frameless modal window of the server's text, pictures,
// buttons and consent box.
#include "online/AutoUpdater.h"

#include "core/FileUtils.h"
#include "reading/HtmlUtils.h"
#include "core/Setting.h"
#include "core/TrString.h"
#include "widgets/BaseFrame.h"
#include "widgets/CheckBox.h"
#include "widgets/DocumentPictures.h"
#include "widgets/DialogButton.h"
#include "widgets/HtmlBrowser.h"

#include <QBoxLayout>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

namespace {

// Opens an address that came from the update server: web pages only, never a local file, a
// program's own scheme or anything else a desktop handler would act on.
void openServerLink(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        openExternalUrl(url.toString(QUrl::FullyEncoded));
    else
        qWarning().noquote() << "Ignored a link of the update message that is no web address:" << url.toString();
}

} // namespace

void AutoUpdater::showUpdateMessage(QWidget* updater, const UpdateMessage& message, const QString& styleSheet)
{
    auto* owner = qobject_cast<AutoUpdater*>(updater);
    QWidget* parent = updater && updater->parentWidget() ? updater->parentWidget() : updater;
    QDialog window(parent);
    window.setStyleSheet(styleSheet);
    auto* messageFrame = new BaseFrame(&window);
    messageFrame->setupUi(&window, TrString());
    messageFrame->setResizable(false);
    messageFrame->setHeaderFlags(5);
    auto* outer = new QVBoxLayout(&window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(messageFrame);

    auto* browser = new HtmlBrowser(QString(), &window);
    browser->setObjectName(QStringLiteral("updateMessage"));
    browser->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    browser->setStyleWrapping(false);
    // The window's size is the text's own: a frame around it would take the last pixels.
    browser->setFrameShape(QFrame::NoFrame);
    browser->setImages(message.images);
    // Every link is read here: the window's own commands, and web pages for the desktop's browser.
    browser->setOpenLinks(false);
    browser->setHtml(message.message);
    messageFrame->contentBoxLayout()->addWidget(browser);
    QObject::connect(browser, &QTextBrowser::anchorClicked, &window, [&window](const QUrl& link) {
        const QString path = link.path();
        if (link.scheme().isEmpty() && path == QLatin1String(":/startUpdate")) {
            window.accept();
        } else if (link.scheme().isEmpty() && path == QLatin1String(":/cancelUpdate")) {
            window.reject();
        } else if (link.scheme().isEmpty() && path.startsWith(QLatin1String(":/gotoAndCancel"))) {
            if (link.hasFragment())
                openServerLink(QUrl(link.fragment(QUrl::FullyDecoded)));
            window.reject();
        } else {
            openServerLink(link);
        }
    });
    // The style sheet decides the frame's paddings: the size is taken once it applies.
    window.ensurePolished();
    window.resize(window.sizeHint());
    // The server decides how wide its message is. One wider than the screen wraps at the width the
    // screen leaves, and one taller scrolls, so that the whole message shows on the screen.
    const QScreen* screen = (parent ? parent : &window)->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    const auto refit = [&window, browser] {
        // The layouts keep the sizes they took until they next run: each on the way up forgets them.
        for (QWidget* widget = browser; widget && widget != &window; widget = widget->parentWidget())
            widget->updateGeometry();
        window.resize(window.sizeHint());
    };
    // The frame's paddings around the text are known only once the window is laid out: a margin
    // keeps their share.
    constexpr int paddings = 32;
    if (room.isValid() && window.width() > room.width()) {
        const int around = qMax(0, window.width() - browser->sizeHint().width()) + paddings;
        const int width = qMax(100, room.width() - around);
        // A picture wider than the lines would keep the window past the screen all the same.
        browser->pictures()->setMaximumWidth(width);
        browser->setLineWrapMode(QTextEdit::FixedPixelWidth);
        browser->setLineWrapColumnOrWidth(width);
        // The lines are as wide as the wrap, whatever their words leave free.
        browser->setMinimumWidth(width);
        refit();
    }
    if (room.isValid() && window.height() > room.height()) {
        const int around = qMax(0, window.height() - browser->sizeHint().height()) + paddings;
        browser->setMaximumHeight(qMax(100, room.height() - around));
        // The scroll bar takes its width beside the text, not from it.
        browser->setMinimumWidth(qMax(browser->minimumWidth(), browser->sizeHint().width())
                                 + browser->verticalScrollBar()->sizeHint().width());
        refit();
    }
    if (room.isValid()) {
        // Centred over the window it belongs to and kept inside the screen, once shown at its
        // final size.
        const QRect over = parent && parent->window()->isVisible() ? parent->window()->frameGeometry() : room;
        const auto place = [&window, room, over] {
            QRect placed = window.frameGeometry();
            placed.moveCenter(over.center());
            placed.moveLeft(qBound(room.left(), placed.left(), qMax(room.left(), room.right() + 1 - placed.width())));
            placed.moveTop(qBound(room.top(), placed.top(), qMax(room.top(), room.bottom() + 1 - placed.height())));
            window.move(placed.topLeft());
        };
        place();
        QTimer::singleShot(0, &window, place);
    }

    QList<DialogButton*> acceptButtons;
    for (const MessageButton& description : message.buttons) {
        auto* button = new DialogButton(description.label, &window);
        button->setObjectName(description.role);
        if (!description.style.isEmpty())
            button->setStyleSheet(description.style);
        button->move(description.pos);
        button->resize(button->sizeHint());
        QObject::connect(button, &QPushButton::clicked, &window, [&window, owner, description] {
            if (!description.url.isEmpty())
                openServerLink(QUrl(description.url));
            if (description.action == QLatin1String("accept")) {
                window.accept();
            } else if (description.action == QLatin1String("skip")) {
                if (owner)
                    owner->skipVersion->setValue(owner->serverVersion);
                window.reject();
            } else if (description.action == QLatin1String("reject")) {
                window.reject();
            }
        });
        if (description.action == QLatin1String("accept"))
            acceptButtons.append(button);
    }

    QFrame* consentFrame = nullptr;
    if (!message.consentLabel.isEmpty()) {
        consentFrame = new QFrame(&window);
        consentFrame->setObjectName(QStringLiteral("dontShowAgainFrame"));
        auto* grid = new QGridLayout(consentFrame);
        grid->setContentsMargins(0, 0, 0, 0);
        auto* box = new CheckBox(consentFrame);
        box->setObjectName(QStringLiteral("dontShowAgain"));
        grid->addWidget(box, 0, 0);
        // The label's links take the theme's rules as the message's do. A check box's line needs
        // no pictures: it shows the server's text and links only, so that nothing it names is
        // loaded or decoded.
        auto* label = new QLabel(QStringLiteral("<html><head><style>%1</style></head><body>%2</body></html>")
                                     .arg(browser->style(), textAndLinksHtml(message.consentLabel)),
                                 consentFrame);
        label->setTextFormat(Qt::RichText);
        label->setOpenExternalLinks(false);
        QObject::connect(label, &QLabel::linkActivated, label, [](const QString& link) { openServerLink(QUrl(link)); });
        QFont font = label->font();
        font.setPixelSize(11);
        label->setFont(font);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(label, 0, 1);
        box->setLabel(label);
        for (DialogButton* button : acceptButtons) {
            button->setEnabled(false);
            QObject::connect(box, &QCheckBox::toggled, button, &QWidget::setEnabled);
        }
        if (!message.consentStyle.isEmpty())
            consentFrame->setStyleSheet(message.consentStyle);
        consentFrame->move(message.consentPos);
        consentFrame->resize(consentFrame->sizeHint());
    }

    // The header floats over the content, across the whole window, above the placed buttons.
    if (QFrame* header = messageFrame->header()) {
        header->setGeometry(0, 0, window.width(), header->sizeHint().height());
        header->raise();
    }
    if (window.exec() == QDialog::Accepted && owner)
        Q_EMIT owner->updateRequested();
}
