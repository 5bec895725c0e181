#include "online/AutoUpdater.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QPushButton>

AutoUpdater::AutoUpdater(LocalServer& server, LoggingHandler& logging, QWidget* parent)
    : QDialog(parent)
    , server(server)
    , logging(logging)
    , applicationPath(QCoreApplication::applicationFilePath())
{
    qRegisterMetaType<AutoUpdater::UpdateMessage>("AutoUpdater::UpdateMessage");
    qRegisterMetaType<AutoUpdater::VersionCheckResult>("AutoUpdater::VersionCheckResult");
    setWindowTitle(tr("Brimlow Updater"));
    setMinimumWidth(360);
    auto* layout = new QVBoxLayout(this);
    statusLabel = new QLabel(this);
    statusLabel->setWordWrap(true);
    statusLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(statusLabel);
    auto* closeButton = new QPushButton(tr("Close"), this);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(closeButton, 0, Qt::AlignRight);
}

AutoUpdater::~AutoUpdater() = default;

void AutoUpdater::checkForUpdates(const QString& applicationPath, const QString& updateUrl,
                                  const QString& sceneToReopen, int flags)
{
    this->updateUrl = updateUrl;
    showDialog = (flags & ShowDialog) != 0;
    updateToSelf = (flags & UpdateToSelf) != 0;
    this->applicationPath = applicationPath;
    this->sceneToReopen = sceneToReopen;
    if (showDialog)
        show();
    Q_EMIT versionCheckStarted();

    // Without the maker's address there is nothing to ask, and nothing is sent anywhere.
    const QString message = updateUrl.isEmpty() ? tr("No address is configured for update checks.")
                                                : tr("Update checks are not available in this build.");
    qInfo().noquote() << message;
    statusLabel->setText(message);
    // The outcome of a check always arrives later, as a reply would.
    QMetaObject::invokeMethod(
        this, [this, message] { Q_EMIT versionCheckFinished(CheckFailed, message); }, Qt::QueuedConnection);
}

void AutoUpdater::startUpdate(const QString& scenePath)
{
    // No check ever finds an update to install.
    sceneToReopen = scenePath;
    qInfo() << "No update to install.";
}

void AutoUpdater::showUpdateMessage(QWidget* parent, const UpdateMessage& message, const QString& styleSheet)
{
    auto* window = new QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setStyleSheet(styleSheet);
    auto* layout = new QVBoxLayout(window);
    auto* text = new QLabel(window);
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    // The server's text may hold links; none opens anything from here.
    text->setOpenExternalLinks(false);
    text->setText(message.message);
    layout->addWidget(text);
    auto* closeButton = new QPushButton(tr("Close"), window);
    connect(closeButton, &QPushButton::clicked, window, &QDialog::close);
    layout->addWidget(closeButton, 0, Qt::AlignRight);
    window->show();
}

void AutoUpdater::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    // An updater process has nothing else on screen.
    if (event->isAccepted() && showDialog)
        QCoreApplication::quit();
}
