// The updater's window: built when it first shows, with the progress of a check, download or
// installation, its outcome and the changelog.
#include "online/AutoUpdater.h"

#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "core/Setting.h"
#include "core/Settings.h"
#include "core/TrString.h"
#include "transfer/LocalCommandHandler.h"
#include "transfer/LocalServer.h"
#include "online/OnlineRequest.h"
#include "platform/FileLayer.h"
#include "platform/TaskbarButton.h"
#include "widgets/BaseFrame.h"
#include "widgets/DialogButton.h"
#include "widgets/DialogButtonRow.h"
#include "widgets/ErrorDialog.h"
#include "widgets/HtmlBrowser.h"
#include "widgets/IconButton.h"
#include "widgets/ProgressBar.h"
#include "widgets/ProgressEntry.h"
#include "widgets/RichTextLabel.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDataStream>
#include <QDebug>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QStyle>
#include <QTemporaryDir>

namespace {

constexpr char updaterContext[] = "AutoUpdater";
// The question and the answer of the "updating" command both set this stream version, so a change
// must reach both sides or one instance misreads the other.
constexpr int updatingStreamVersion = 19;

// The text comes in through a variable, so each caller wraps its literal in QT_TRANSLATE_NOOP for
// the translation tools to find it.
QString updaterTr(const char* text)
{
    return QCoreApplication::translate(updaterContext, text);
}

// The text of a progress entry's information with its loading dots.
QString withDots(const QString& text, int dots)
{
    // "Downloading new files" with 3 dots gives "Downloading new files..."; a negative count adds
    // none.
    return text + QString(qMax(0, dots), QLatin1Char('.'));
}

// Style sheet rules that select by object name are matched when a widget is polished, so a widget
// renamed between "success" and "failure" keeps its old look until this runs.
void repolish(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace

AutoUpdater::AutoUpdater(LocalServer& server, LoggingHandler& logging, QWidget* parent)
    : QDialog(parent)
    , server(server)
    , logging(logging)
    , applicationPath(applicationExecutablePath())
    , fileLayer(FileLayer::system())
{
    qRegisterMetaType<AutoUpdater::UpdateMessage>("AutoUpdater::UpdateMessage");
    qRegisterMetaType<AutoUpdater::VersionCheckResult>("AutoUpdater::VersionCheckResult");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowModality(Qt::ApplicationModal);

    server.registerTempResource(QStringLiteral("updatecopy"), 0);
    server.registerTempResource(QStringLiteral("updateswapcopy"), 0);
    server.registerTempResource(QStringLiteral("updatedata"), 0);

    // Another instance replacing the program's files must not find this one running from them.
    bool otherUpdating = false;
    // The callback writes to a local variable by reference, so it may run only while this
    // constructor does, and the result is read right after the call.
    server.sendCommand(QStringLiteral("updating"), QByteArray(), 5000, true, [&otherUpdating](const QByteArray& data) {
        QDataStream stream(data);
        stream.setVersion(updatingStreamVersion);
        bool updating = false;
        stream >> updating;
        // An empty or truncated answer leaves the stream in an error status and counts as "not
        // updating".
        if (stream.status() == QDataStream::Ok && updating)
            otherUpdating = true;
    });
    if (otherUpdating) {
        qWarning().noquote() << "Another instance of Brimlow is updating! Wait for that to finish before you can restart.";
        QCoreApplication::exit(0);
        // The program ends as soon as its start-up returns: nothing is asked meanwhile.
        ending = true;
    }
    // An instance counts as updating for as long as its window is visible, whichever stage the
    // window shows.
    server.registerCommand(QStringLiteral("updating"), this, [this](const QByteArray&, LocalCommandHandler* handler) {
        QByteArray reply;
        QDataStream stream(&reply, QIODevice::WriteOnly);
        stream.setVersion(updatingStreamVersion);
        stream << isVisible();
        handler->write(reply);
        Q_EMIT handler->finishExpected();
    });

    skipVersion = new Setting(QStringLiteral("SkipVersion"), QString(), 1, 0, QStringLiteral("General Settings"));
    skipVersion->setParent(this);
    agent = userAgent();
    versionManager = new QNetworkAccessManager(this);
    connect(versionManager, &QNetworkAccessManager::finished, this, &AutoUpdater::handleVersionReply);
    // Makes the first progress entry. Other methods use progressEntry without a null check, so
    // this has to happen before the constructor ends.
    resetState();
}

// The sinks are released before the temporary folder, as in showFailure, because deleting a
// QTemporaryDir by default removes the folder with its contents.
AutoUpdater::~AutoUpdater()
{
    stopInstaller();
    sinks.clear();
    delete downloadDir;
}

// Null brings the system's layer back, so a caller can undo its own replacement.
void AutoUpdater::setFileLayer(FileLayer* layer)
{
    fileLayer = layer ? layer : FileLayer::system();
}

// QWidget's show() ends up here, so the widgets exist before the window first appears; hiding a
// window that was never shown builds nothing.
void AutoUpdater::setVisible(bool visible)
{
    if (visible)
        buildDialog();
    QDialog::setVisible(visible);
}

void AutoUpdater::buildDialog()
{
    // A set frame marks the widgets as built, here as well as in resetState and showEnded.
    if (frame)
        return;
    frame = new BaseFrame(this);
    frame->setupUi(this, TrString(updaterContext, QT_TRANSLATE_NOOP("AutoUpdater", "Brimlow updater")));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    frame->setResizable(true);
    resize(600, 400);
    setMinimumWidth(600);
    QBoxLayout* content = frame->contentBoxLayout();
    content->setSpacing(16);

    changelogBrowser = new HtmlBrowser(QString(), this);
    changelogBrowser->setObjectName(QStringLiteral("changelog"));
    changelogBrowser->setLinkToolTipsEnabled(true);
    changelogBrowser->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    changelogBrowser->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    changelogBrowser->setLineWrapMode(QTextEdit::WidgetWidth);
    content->addWidget(changelogBrowser, 1);

    auto* statusFrame = new QFrame(this);
    auto* statusLayout = new QVBoxLayout(statusFrame);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    statusLayout->setSpacing(16);
    statusIcon = new IconButton(QString(), statusFrame);
    statusIcon->setEnabled(false);
    statusIcon->setFixedSize(24, 24);
    statusIcon->setObjectName(QStringLiteral("success"));
    statusLayout->addWidget(statusIcon, 0, Qt::AlignHCenter);
    statusLabel = new RichTextLabel(QString(), statusFrame);
    statusLabel->setAlignment(Qt::AlignCenter);
    statusLabel->setOpenExternalLinks(false);
    connect(statusLabel, &QLabel::linkActivated, this, &AutoUpdater::handleStatusLink);
    statusLayout->addWidget(statusLabel, 0, Qt::AlignHCenter);
    progressBar = new ProgressBar(statusFrame);
    // The height may have been set through the property before the bar existed; barHeight has kept
    // it.
    progressBar->setFixedHeight(barHeight);
    statusLayout->addWidget(progressBar);
    content->addWidget(statusFrame);

    ConfirmButton details(TrString(updaterContext, QT_TRANSLATE_NOOP("AutoUpdater", "Details")), 1,
                          ConfirmButton::Primary);
    details.setClosesDialog(false);
    details.setOnClicked([this] { showDetails(); });
    // The callback closes the window through close(), so closeEvent decides what a cancel means at
    // that moment.
    const DialogButtonRow row = createDialogButtons(
        this,
        {details, ConfirmButton(TrString(updaterContext, QT_TRANSLATE_NOOP("AutoUpdater", "Cancel")), 0,
                                ConfirmButton::Plain)},
        [this](DialogButton*, int) { close(); }, 140);
    content->addWidget(row.frame);
    // The buttons are looked up by their untranslated labels. A label changed above must be
    // changed here too, or value() gives null and resetDialog below calls through it.
    detailsButton = row.buttonsByText.value(QStringLiteral("Details"));
    cancelButton = row.buttonsByText.value(QStringLiteral("Cancel"));
    // From here the new widgets catch up with what happened without them: a clean status first,
    // then the kept changelog and the range and value of the current progress entry. The range
    // goes before the value, which would otherwise be checked against the bar's old limits.
    resetDialog();
    changelogBrowser->setHtml(changelogHtml);
    if (progressEntry) {
        progressBar->setRange(progressEntry->minimum(), progressEntry->maximum());
        progressBar->setValue(progressEntry->value());
    }
}

void AutoUpdater::setProgressBarHeight(int height)
{
    barHeight = height;
    if (progressBar)
        progressBar->setFixedHeight(height);
}

void AutoUpdater::showDownloading()
{
    // Showing comes first because it builds the widgets, and cancelButton is used below without a
    // check.
    show();
    progressEntry->setInfoText(updaterTr(QT_TRANSLATE_NOOP("AutoUpdater", "Downloading new files")), 3);
    cancelButton->setEnabled(true);
    // Each download accounts for 100 steps, so three files give a range of 0 to 300. An empty list
    // still gives 0 to 100 rather than a range without length.
    progressEntry->setRange(0, 100 * qMax<qsizetype>(1, downloads.size()));
}

// Needs all the widgets, so it is called at the end of buildDialog or when frame is set. It also
// turns the "Close" label of an ended run back into "Cancel".
void AutoUpdater::resetDialog()
{
    statusIcon->setObjectName(QStringLiteral("success"));
    statusIcon->setIconPath(QString());
    repolish(statusIcon);
    cancelButton->setText(updaterTr(QT_TRANSLATE_NOOP("AutoUpdater", "Cancel")));
    cancelButton->setEnabled(true);
    detailsButton->hide();
    statusLabel->setText(QString());
}

// Prepares the next run with a fresh progress entry, since showEnded disconnects and cancels the
// old one. The old entry is deleted at once: this must not be called from one of its signals, and
// pointers from currentProgress() do not outlive it.
void AutoUpdater::resetState()
{
    if (frame)
        resetDialog();
    finished = false;

    delete progressEntry;
    ProgressEntryOptions options;
    options.maximum = 1;
    options.cancelable = true;
    progressEntry = new ProgressEntry(options, this);
    // The new entry has not signalled anything yet, so the bar is set by hand to match its range
    // of 0 to 1.
    if (progressBar) {
        progressBar->setRange(0, 1);
        progressBar->setValue(0);
    }
    connect(progressEntry, &ProgressEntry::valueChanged, this, [this](int value) {
        if (progressBar)
            progressBar->setValue(value);
        updateTaskbarProgress();
    });
    connect(progressEntry, &ProgressEntry::rangeChanged, this, [this](int minimum, int maximum) {
        if (progressBar)
            progressBar->setRange(minimum, maximum);
        updateTaskbarProgress();
    });
    connect(progressEntry, &ProgressEntry::infoTextChanged, this, [this](const QString& text, int dots) {
        // A silent check's text is not kept: a window opened later starts its own check.
        if (statusLabel)
            statusLabel->setText(withDots(text, dots));
    });
    // A cancel during a run ends it as an expected failure. showFailure leads to showEnded, which
    // disconnects this entry before cancelling it again, so the slot does not call itself.
    connect(progressEntry, &ProgressEntry::canceled, this, [this] {
        if (finished)
            return;
        showFailure(Error(Error::Cancelled, ErrorCodes::updatecancel), true);
    });
}

// Ends the run in two steps: the window first shows the outcome, then downloads, installer and
// temporary files are given up. A cancel is shown as plain text, without advice, and leaves
// lastError as it was.
void AutoUpdater::showFailure(const Error& error, bool info)
{
    if (info)
        qInfo().noquote() << error.toUntranslatedString();
    else
        qWarning().noquote() << error.toUntranslatedString();
    QString text = error.messageHtml();
    if (!error.isCancelled()) {
        lastError = error;
        if (detailsButton)
            detailsButton->show();
        // The two link targets, "details" and "download", are told apart in handleStatusLink, so
        // translations have to keep them.
        QString advice = updaterTr(QT_TRANSLATE_NOOP(
            "AutoUpdater",
            "Check <a href=\"details\">details</a> or try <a href=\"download\">downloading</a> Brimlow again."));
        // Without the maker's address there is no download page to lead to.
        if (makerPage(QStringLiteral("download.php"), QString()).isEmpty()) {
            static const QRegularExpression download(QStringLiteral("<a href=\"download\">(.*?)</a>"));
            advice.replace(download, QStringLiteral("\\1"));
        }
        // Both texts are filled in by one arg call, so a percent sign followed by a digit in the
        // error message is not taken for a placeholder.
        text = QStringLiteral("<center>%0<br>%1</center>").arg(text, advice);
    }
    showEnded(text, false);
    // abort() can emit finished immediately, so reply handlers may run inside this loop; they must
    // not add or remove entries of downloads.
    for (DownloadEntry& download : downloads) {
        if (download.reply)
            download.reply->abort();
    }
    stopInstaller();
    queuedInstallers.clear();
    sinks.clear();
    delete downloadDir;
    // Cleared because the destructor and the next failure delete this pointer again.
    downloadDir = nullptr;
}

// The server's version is the first detail of the error; value(0) gives a default Error when there
// is none. lastError stays untouched.
void AutoUpdater::showUpToDate(const Error& error)
{
    qInfo().noquote() << error.toUntranslatedString();
    // Nothing went wrong: the window says so as a success, with the server's version below and
    // nothing to retry.
    const QStringList lines{error.messageHtml(), error.details().value(0).messageHtml()};
    if (detailsButton)
        detailsButton->hide();
    showEnded(QStringLiteral("<center>%0</center>").arg(lines.join(QStringLiteral("<br>"))), true);
}

void AutoUpdater::showEnded(const QString& text, bool success)
{
    // The text, and the range and value below, reach the widgets only through the entry's signals,
    // so all three must be set before the disconnect.
    progressEntry->setInfoText(text, 0);
    // Without its widgets the window was never shown: opening it starts over from a reset.
    if (frame) {
        statusIcon->setObjectName(success ? QStringLiteral("success") : QStringLiteral("failure"));
        repolish(statusIcon);
        statusIcon->setIconPath(success ? QStringLiteral(":/icons/success.svg") : QStringLiteral(":/icons/warning_circle.svg"));
        cancelButton->setText(updaterTr(QT_TRANSLATE_NOOP("AutoUpdater", "Close")));
        cancelButton->setEnabled(true);
    }
    // A value of 1 in a range of 0 to 1 shows a full bar, for a failure as well as for a success.
    progressEntry->setRange(0, 1);
    progressEntry->setValue(1);
    // The run has ended: a close leaves without a cancel notice.
    disconnect(progressEntry, nullptr, this, nullptr);
    // Comes after the disconnect: with the connection in place, canceled would report a
    // cancellation over the outcome just shown.
    progressEntry->cancel();
}

void AutoUpdater::showDetails()
{
    ErrorDialog dialog(this);
    dialog.setErrorHookBypassed(true);
    dialog.showError(lastError);
}

void AutoUpdater::handleStatusLink(const QString& link)
{
    if (link == QLatin1String("details")) {
        showDetails();
        return;
    }
    // Any link other than "details" leads to the download page; without an address the click does
    // nothing.
    const QUrl page = makerPage(QStringLiteral("download.php"), QString());
    if (!page.isEmpty())
        openExternalUrl(page.toString());
}

QUrl AutoUpdater::makerPage(const QString& fileName, const QString& query) const
{
    // The query is added only to an existing address. An empty QUrl with a query no longer counts
    // as empty, and the callers' isEmpty() checks would let it through.
    QUrl url = makerServiceUrl(fileName);
    if (!url.isEmpty() && !query.isEmpty())
        url.setQuery(query);
    return url;
}

void AutoUpdater::setChangelog(const QString& html)
{
    // The text is kept with its heading for buildDialog, and resetState does not clear it.
    changelogHtml = QStringLiteral("<h3>%0</h3>").arg(updaterTr(QT_TRANSLATE_NOOP("AutoUpdater", "Changelog"))) + html;
    if (changelogBrowser)
        changelogBrowser->setHtml(changelogHtml);
}

void AutoUpdater::updateTaskbarProgress()
{
    // The taskbar button is made on the first progress change while this window and its owner are
    // visible, as the owner's native window is needed. Until then, a silent check leaves the
    // taskbar alone.
    if (isVisible() && !taskbarButton) {
        QWidget* owner = parentWidget() ? parentWidget() : this;
        if (owner->isVisible() && owner->isWindow()) {
            taskbarButton = new TaskbarButton(this);
            taskbarButton->setWindow(owner->windowHandle());
        }
    }
    if (!taskbarButton)
        return;
    taskbarButton->setProgressVisible(true);
    // The range is shifted to start at 0 but the value is passed unshifted, which agrees as long
    // as entries have a minimum of 0, as the ranges set here do.
    taskbarButton->setProgressRange(0, progressEntry->maximum() - progressEntry->minimum());
    taskbarButton->setProgressValue(progressEntry->value());
}

void AutoUpdater::closeEvent(QCloseEvent* event)
{
    // Neither the check nor the replacing of files can be stopped half-way.
    if (cancelButton && !cancelButton->isEnabled()) {
        event->ignore();
        return;
    }
    // During a run this reaches showFailure through the canceled signal and stops the downloads
    // and the installer. After showEnded the entry is disconnected, so nothing more is reported.
    if (!finished)
        progressEntry->cancel();
    event->accept();
    QDialog::closeEvent(event);
    // A finished update hands over to the listeners of finishedUpdating. Otherwise a check that
    // was started with the dialog ends the program, while a window without that flag just closes.
    if (finished)
        Q_EMIT finishedUpdating(sceneToReopen, applicationPath, showDialog);
    else if (showDialog)
        quitApplication();
    // Comes last, since it clears finished, which the choice above reads.
    resetState();
}

void AutoUpdater::keyPressEvent(QKeyEvent* event)
{
    // A hidden updater process would go on downloading and installing with nobody to restart it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Going through closeEvent means that a disabled Cancel button holds off Escape too.
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The taskbar button itself is kept; the next progress change makes its progress visible again.
void AutoUpdater::hideEvent(QHideEvent* event)
{
    if (taskbarButton)
        taskbarButton->setProgressVisible(false);
    QDialog::hideEvent(event);
}

#include "moc_AutoUpdater.cpp"
