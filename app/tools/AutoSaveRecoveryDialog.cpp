#include "tools/AutoSaveRecoveryDialog.h"

#include "core/Error.h"
#include "core/ErrorCodes.h"
#include "core/FileUtils.h"
#include "images/SceneSerializer.h"
#include "tools/AutoSaveSelectTableDelegate.h"
#include "transfer/LocalCommandHandler.h"
#include "transfer/LocalServer.h"
#include "widgets/BaseFrame.h"
#include "widgets/ConfirmButton.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/DialogButtonRow.h"
#include "widgets/ErrorDialog.h"
#include "widgets/SvgIcon.h"
#include "widgets/TreeView.h"

#include <QBoxLayout>
#include <QDataStream>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QStandardItemModel>
#include <QSvgRenderer>
#include <QTimer>

#include <cstdio>
#include <system_error>
#include <thread>

namespace {

QString translated(const char* text)
{
    return TrString("AutoSaveRecoveryDialog", text).translate();
}

// The location, modified and size block of a row's tooltip. The texts come from files other
// instances left behind, so they are shown as text, never as markup.
QString detailsText(const QString& location, const QString& modified, const QString& size)
{
    return QStringLiteral("<b>%0</b><br>%3<br><br><b>%1</b><br>%4<br><br><b>%2</b><br>%5")
        .arg(translated(QT_TRANSLATE_NOOP("AutoSaveRecoveryDialog", "Location")),
             translated(QT_TRANSLATE_NOOP("AutoSaveRecoveryDialog", "Modified")),
             translated(QT_TRANSLATE_NOOP("AutoSaveRecoveryDialog", "Size")), location.toHtmlEscaped(),
             modified.toHtmlEscaped(), size.toHtmlEscaped());
}

// The names of pictures in a tooltip, the first few of them, as text.
QString namesText(const QStringList& names)
{
    constexpr qsizetype shown = 10;
    QString text = names.mid(0, shown).join(QStringLiteral(", "));
    if (names.size() > shown)
        text += QStringLiteral(", \u2026");
    return text.toHtmlEscaped();
}

QString stateIconPath(int state)
{
    switch (state) {
    case AutoSaveRecoveryDialog::AutoSaveRestoreEntry::OlderThanSceneFile:
        return QStringLiteral(":/icons/warning_circle.svg");
    case AutoSaveRecoveryDialog::AutoSaveRestoreEntry::Corrupt:
        return QStringLiteral(":/icons/failed.svg");
    case AutoSaveRecoveryDialog::AutoSaveRestoreEntry::Locked:
        return QStringLiteral(":/yf/icons/lock.svg");
    default:
        return QString();
    }
}

} // namespace

AutoSaveRecoveryDialog::AutoSaveRestoreEntry::AutoSaveRestoreEntry() = default;
AutoSaveRecoveryDialog::AutoSaveRestoreEntry::~AutoSaveRestoreEntry() = default;

AutoSaveRecoveryDialog::AutoSaveRecoveryDialog(LocalServer& localServer, SceneSerializer& serializer)
    : QDialog(nullptr)
    , localServer(localServer)
    , serializer(serializer)
{
    look.columnSpacing = 5;
    pollContext = new QObject(this);
    checkContext = new QObject(this);
    // One check at a time: each holds the serializer's reader while it runs.
    checkPool.setMaxThreadCount(1);
    collectEntries();
    if (entries.empty())
        return;
    buildUi();
    QMetaObject::invokeMethod(this, &AutoSaveRecoveryDialog::fillTable, Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, &AutoSaveRecoveryDialog::startChecks, Qt::QueuedConnection);
}

AutoSaveRecoveryDialog::~AutoSaveRecoveryDialog()
{
    // No check may run or post once the entries go.
    stopChecks();
    delete checkContext;
    // The rows and the pending replies point at the entries: they go first.
    delete pollContext;
    delete table;
    table = nullptr;
}

AutoSaveRecoveryDialog::AutoSaveRestoreEntry* AutoSaveRecoveryDialog::entry(int index) const
{
    return index >= 0 && index < entryCount() ? entries[size_t(index)].get() : nullptr;
}

void AutoSaveRecoveryDialog::collectEntries()
{
    const QDir root(localServer.tempDirectory());
    const QFileInfoList files = root.entryInfoList({ QStringLiteral("*AutoSave.brw") }, QDir::Files, QDir::Time);
    for (const QFileInfo& file : files) {
        const QStringList parts = file.baseName().split(QLatin1Char('_'));
        if (parts.size() < 2)
            continue;
        const QString owner = parts.first();
        if (owner == localServer.serverKey())
            continue;
        // A connection made means the owner still runs and still works on its autosave.
        if (localServer.sendCommandToServer(owner, QStringLiteral("ping"), QByteArray(), 5000))
            continue;
        collectEntry(file);
    }
}

void AutoSaveRecoveryDialog::collectEntry(const QFileInfo& file)
{
    const QString path = file.filePath();
    const QString modified = file.lastModified().toString(Qt::ISODate).replace(QLatin1Char('T'), QLatin1Char(' '));
    const QString size = formatDataSize(file.size());

    // A flush the instance did not finish is rolled back first: the file is read without its
    // journal from then on, and restoring it copies the file alone.
    const Result<EmptyResultType> settled = serializer.rollBackAutoSave(path);
    Result<SceneSerializer::FileInfo> info = settled.hasError() ? Result<SceneSerializer::FileInfo>(settled.error())
                                                                : serializer.getFileInfo(path);
    if (info.hasError()) {
        auto entry = std::make_unique<AutoSaveRestoreEntry>();
        entry->path = path;
        entry->modified = modified;
        entry->size = size;
        describeError(entry.get(), info.error());
        if (entry->restorable)
            return;
        entries.push_back(std::move(entry));
        return;
    }

    const SceneSerializer::FileInfo& fileInfo = info.value();
    if (fileInfo.isEmpty || fileInfo.saved) {
        const char* reason = fileInfo.isEmpty ? "empty," : "already saved,";
        // Held open while its name goes, the file gives back its space when a thread of its own
        // closes it: freeing the pages of a large autosave held the start for a tenth of a second
        // per 200 MB, and a pool thread taken that long would hold back the open that reads ahead
        // on the pool's threads.
        std::FILE* held = file.isFile() ? std::fopen(QFile::encodeName(path).constData(), "rb") : nullptr;
        QFile stale(path);
        if (!stale.exists() || stale.remove())
            qInfo() << "Cleaned up stale," << reason << "autosave from previous session:" << path;
        else
            qWarning() << "Failed cleaning up stale," << reason << "autosave from previous session:"
                       << fileError(stale).toUntranslatedString();
        if (held) {
            try {
                std::thread([held] { std::fclose(held); }).detach();
            } catch (const std::system_error&) {
                // No thread to be had: the pages are freed here.
                std::fclose(held);
            }
        }
        return;
    }

    auto entry = std::make_unique<AutoSaveRestoreEntry>();
    entry->path = path;
    entry->modified = modified;
    entry->size = size;
    const QString& scenePath = fileInfo.lastLoadPath;
    if (!scenePath.isEmpty()) {
        const QFileInfo sceneFile(scenePath);
        entry->name = sceneFile.fileName();
        entry->tooltip = detailsText(scenePath, modified, size);
        if (sceneFile.exists() && file.lastModified() < sceneFile.lastModified()) {
            entry->state = AutoSaveRestoreEntry::OlderThanSceneFile;
            entry->tooltip = QStringLiteral("<b>%0</b><br><br>%1")
                                 .arg(tr("This autosave is older than the existing save file."), entry->tooltip);
        }
    } else {
        entry->name = tr("Unsaved %0 (%1)").arg(modified, size);
        entry->tooltip = detailsText(path, modified, size);
    }
    // The working copy of an open is written without waiting for the disk and marked saved, so a
    // crash of the system may leave it torn; one with changes was synced whole by its first flush.
    // Any file offered is checked first, so that a torn one is shown as damaged, never restored.
    // The check reads every page and every picture: it runs off the window's thread, the row
    // waiting for it.
    entry->checking = true;
    entries.push_back(std::move(entry));
}

void AutoSaveRecoveryDialog::describeError(AutoSaveRestoreEntry* restoreEntry, const Error& error)
{
    const QString& modified = restoreEntry->modified;
    const QString& size = restoreEntry->size;
    QString heading;
    if (error.kind() == Error::Inaccessible) {
        restoreEntry->state = AutoSaveRestoreEntry::Locked;
        restoreEntry->name = tr("Unknown (Locked) %0 (%1)").arg(modified, size);
        heading = tr("This autosave is not available to read/write:");
    } else if (error.kind() == Error::Failure) {
        restoreEntry->state = AutoSaveRestoreEntry::Corrupt;
        restoreEntry->name = tr("Unknown (Corrupt) %0 (%1)").arg(modified, size);
        heading = tr("This autosave contains errors:");
    } else {
        return;
    }
    restoreEntry->restorable = false;
    restoreEntry->tooltip = QStringLiteral("<b>%0<br>%1</b><br><br>%2")
                                .arg(heading, error.toString().toHtmlEscaped(),
                                     detailsText(restoreEntry->path, modified, size));
}

void AutoSaveRecoveryDialog::describePictures(AutoSaveRestoreEntry* restoreEntry,
                                              const SceneSerializer::PictureCheck& pictures)
{
    // Pages that hold together may still hold a picture torn inside: its bytes are compared with
    // the checksum stored with them, so that the row says what a restore keeps.
    if (!pictures.damaged.isEmpty()) {
        // Listed as damaged, and still restorable: the rest of the board is whole.
        restoreEntry->state = AutoSaveRestoreEntry::Corrupt;
        restoreEntry->name = tr("%0 (damaged pictures)").arg(restoreEntry->name);
        restoreEntry->tooltip = QStringLiteral("<b>%0</b><br>%1<br><br>%2")
                                    .arg(tr("This autosave holds %0 damaged pictures of %1. A restore keeps the rest "
                                            "of the board and shows these as missing pictures:")
                                             .arg(pictures.damaged.size())
                                             .arg(pictures.pictures),
                                         namesText(pictures.damagedNames), restoreEntry->tooltip);
    }
    if (!pictures.unrecorded.isEmpty()) {
        restoreEntry->tooltip = QStringLiteral("<b>%0</b><br>%1<br><br>%2")
                                    .arg(tr("%0 pictures of this autosave were stored without a checksum and cannot "
                                            "be checked:")
                                             .arg(pictures.unrecorded.size()),
                                         namesText(pictures.unrecordedNames), restoreEntry->tooltip);
    }
}

bool AutoSaveRecoveryDialog::isChecking() const
{
    for (const auto& restoreEntry : entries) {
        if (restoreEntry->checking)
            return true;
    }
    return false;
}

void AutoSaveRecoveryDialog::startChecks()
{
    if (checksCancelled->load())
        return;
    for (const auto& owned : entries) {
        AutoSaveRestoreEntry* restoreEntry = owned.get();
        if (!restoreEntry->checking)
            continue;
        QObject* context = checkContext;
        SceneSerializer* checker = &serializer;
        const std::shared_ptr<std::atomic<bool>> cancelled = checksCancelled;
        const QString path = restoreEntry->path;
        const std::function<void(const QString&)> hook = beforeCheck;
        // The task touches neither the dialog nor the entry: it reaches them only through queued
        // calls on the context, which outlives every task (stopChecks waits for them).
        checkPool.start([context, checker, cancelled, path, hook, restoreEntry]() {
            if (cancelled->load())
                return;
            if (hook)
                hook(path);
            if (cancelled->load())
                return;
            Result<SceneSerializer::CheckedPictures> pictures;
            const Result<EmptyResultType> pages = checker->quickCheckFile(path);
            if (pages.isOk()) {
                int shown = -1;
                pictures = checker->checkPicturesOfFile(path, [&](int done, int total) {
                    if (cancelled->load())
                        return false;
                    // A hundred steps at most reach the window, however many pictures there are.
                    const int percent = total > 0 ? int(qint64(done) * 100 / total) : 0;
                    if (percent != shown) {
                        shown = percent;
                        QMetaObject::invokeMethod(
                            context,
                            [context, restoreEntry, done, total]() {
                                static_cast<AutoSaveRecoveryDialog*>(context->parent())
                                    ->onCheckProgress(restoreEntry, done, total);
                            },
                            Qt::QueuedConnection);
                    }
                    return true;
                });
            }
            if (cancelled->load())
                return;
            QMetaObject::invokeMethod(
                context,
                [context, restoreEntry, pages, pictures]() {
                    static_cast<AutoSaveRecoveryDialog*>(context->parent())->onChecked(restoreEntry, pages, pictures);
                },
                Qt::QueuedConnection);
        });
    }
}

void AutoSaveRecoveryDialog::stopChecks()
{
    checksCancelled->store(true);
    // A task stops at its next picture; until it has, it may still post to the context.
    checkPool.waitForDone();
}

void AutoSaveRecoveryDialog::onCheckProgress(AutoSaveRestoreEntry* restoreEntry, int done, int total)
{
    if (!restoreEntry->checking)
        return;
    restoreEntry->picturesChecked = done;
    restoreEntry->picturesTotal = total;
    updateRow(restoreEntry);
}

void AutoSaveRecoveryDialog::onChecked(AutoSaveRestoreEntry* restoreEntry, const Result<EmptyResultType>& pages,
                                       const Result<SceneSerializer::CheckedPictures>& pictures)
{
    if (!restoreEntry->checking)
        return;
    restoreEntry->checking = false;
    const Error* failed = pages.hasError() ? &pages.error() : pictures.hasError() ? &pictures.error() : nullptr;
    if (failed) {
        describeError(restoreEntry, *failed);
        if (restoreEntry->restorable) {
            // An error of no kind the dialog can describe: the autosave is left as it is, unoffered,
            // as one found so at the start would be.
            restoreEntry->restorable = false;
            const int row = rowOf(restoreEntry);
            if (row >= 0)
                tableModel->removeRow(row);
            if (tableModel && tableModel->rowCount() == 0)
                reject();
            updateTexts();
            return;
        }
    } else {
        restoreEntry->checkedPictures = pictures.value();
        describePictures(restoreEntry, pictures.value().pictures);
    }
    updateRow(restoreEntry);
}

QString AutoSaveRecoveryDialog::shownName(const AutoSaveRestoreEntry* restoreEntry) const
{
    if (!restoreEntry->checking)
        return restoreEntry->name;
    if (restoreEntry->picturesTotal <= 0)
        return tr("%0 (Checking...)").arg(restoreEntry->name);
    return tr("%0 (Checking... %1%)")
        .arg(restoreEntry->name)
        .arg(qint64(restoreEntry->picturesChecked) * 100 / restoreEntry->picturesTotal);
}

void AutoSaveRecoveryDialog::updateRow(AutoSaveRestoreEntry* restoreEntry)
{
    const int row = rowOf(restoreEntry);
    if (row < 0)
        return;
    QStandardItem* nameItem = tableModel->item(row, 0);
    nameItem->setText(shownName(restoreEntry));
    nameItem->setToolTip(restoreEntry->tooltip);
    QStandardItem* iconItem = tableModel->item(row, 1);
    const QString icon = stateIconPath(restoreEntry->state);
    iconItem->setData(icon.isEmpty() ? QVariant() : QVariant(icon), ItemViewDelegate::IconRole);
    iconItem->setToolTip(restoreEntry->tooltip);
    QStandardItem* buttonItem = tableModel->item(row, 2);
    buttonItem->setData(!restoreEntry->restorable, ItemViewDelegate::HiddenRole);
    buttonItem->setData(restoreEntry->restoring || restoreEntry->checking, ItemViewDelegate::InactiveRole);
    applyIconColors();
    // The progress and what the check found make the text longer than the one the window was
    // sized for.
    if (isVisible())
        fitRows();
}

void AutoSaveRecoveryDialog::buildUi()
{
    auto* frame = new BaseFrame();
    QFrame* content = frame->setupDialog(this, TrString("AutoSaveRecoveryDialog", "Autosave recovery"));
    QBoxLayout* contentLayout = static_cast<QBoxLayout*>(content->layout());

    auto* labelFrame = new QFrame(content);
    auto* labelLayout = new QVBoxLayout(labelFrame);
    labelLayout->setContentsMargins(0, 7, 0, 7);
    label = new QLabel(labelFrame);
    label->setWordWrap(true);
    labelLayout->addWidget(label);
    contentLayout->addWidget(labelFrame);

    auto* tableFrame = new QFrame(content);
    auto* tableLayout = new QVBoxLayout(tableFrame);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    table = new TreeView(tableFrame, false);
    tableModel = new QStandardItemModel(0, 3, table);
    tableDelegate = new AutoSaveSelectTableDelegate(table);
    table->setModel(tableModel);
    table->setItemDelegate(tableDelegate);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    table->setIndent(0);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setItemsExpandable(false);
    table->setRootIsDecorated(false);
    table->setMouseTracking(true);
    table->setColumnWidth(1, 30);
    table->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    table->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    table->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    table->header()->setStretchLastSection(false);
    tableLayout->addWidget(table);
    contentLayout->addWidget(tableFrame);
    connect(tableDelegate, &ItemViewDelegate::buttonPressed, this, &AutoSaveRecoveryDialog::restore);
    applyLook();

    const DialogButtonRow row = createDialogButtons(
        this,
        {ConfirmButton(TrString("AutoSaveRecoveryDialog", "Discard"), 1, ConfirmButton::Dangerous),
         ConfirmButton(TrString("AutoSaveRecoveryDialog", "Ask later"), 0, ConfirmButton::Plain)},
        [this](DialogButton*, int result) {
            if (result == 1)
                askDiscard();
            else
                reject();
        },
        0);
    discard = row.buttonsByText.value(QStringLiteral("Discard"));
    contentLayout->addWidget(row.frame);
    setMinimumSize(400, 300);
}

void AutoSaveRecoveryDialog::fillTable()
{
    if (tableFilled || !tableModel)
        return;
    tableFilled = true;
    for (const auto& entry : entries) {
        if (entry->restored)
            continue;
        auto* nameItem = new QStandardItem(shownName(entry.get()));
        nameItem->setToolTip(entry->tooltip);
        auto* iconItem = new QStandardItem();
        iconItem->setData(true, ItemViewDelegate::IconCenteredRole);
        const QString icon = stateIconPath(entry->state);
        if (!icon.isEmpty())
            iconItem->setData(icon, ItemViewDelegate::IconRole);
        iconItem->setToolTip(entry->tooltip);
        auto* buttonItem = new QStandardItem(tr("Restore"));
        buttonItem->setData(QVariant::fromValue(static_cast<void*>(entry.get())), EntryRole);
        buttonItem->setData(!entry->restorable, ItemViewDelegate::HiddenRole);
        buttonItem->setData(entry->restoring || entry->checking, ItemViewDelegate::InactiveRole);
        for (QStandardItem* item : { nameItem, iconItem, buttonItem })
            item->setEditable(false);
        tableModel->appendRow({ nameItem, iconItem, buttonItem });
    }
    applyIconColors();
    updateTexts();
}

void AutoSaveRecoveryDialog::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        // The rows are there before the window takes its size.
        fillTable();
        fitRows();
    }
    QDialog::setVisible(visible);
}

void AutoSaveRecoveryDialog::fitRows()
{
    if (!table)
        return;
    // Measured once the style sheet has given the table its font and the rows their spacing:
    // measured before, in the font the table starts with, the rows of the longer texts were cut
    // while the dialog kept room to spare.
    ensurePolished();
    const QAbstractItemView* view = table;
    int rowsWidth = 2 * table->frameWidth();
    for (int column = 0; column < tableModel->columnCount(); ++column) {
        const QHeaderView::ResizeMode mode = table->header()->sectionResizeMode(column);
        rowsWidth += mode == QHeaderView::Fixed ? table->columnWidth(column) : view->sizeHintForColumn(column);
    }
    // As wide as the rows need, as far as the screen allows beside the rest of the dialog.
    const int beside = std::max(0, sizeHint().width() - table->sizeHint().width());
    const QScreen* shownOn = parentWidget() ? parentWidget()->screen() : screen();
    const int room = shownOn ? shownOn->availableGeometry().width() - beside : rowsWidth;
    table->setMinimumWidth(std::max(0, std::min(rowsWidth, room)));
    // The frames around the table keep the sizes they last reported until told: the window
    // takes its size from them when it is shown.
    for (QWidget* widget = table; widget && widget != this; widget = widget->parentWidget())
        widget->updateGeometry();
}

void AutoSaveRecoveryDialog::updateTexts()
{
    if (!label)
        return;
    if (tableModel->rowCount() > 1) {
        label->setText(tr("The following files can be recovered from the autosave folder. Restore or discard them."));
        discard->setText(tr("Discard all"));
    } else {
        label->setText(tr("The following file can be recovered from the autosave folder. Restore or discard it."));
        discard->setText(tr("Discard"));
    }
}

void AutoSaveRecoveryDialog::askDiscard()
{
    ConfirmDialog question(this, TrString("AutoSaveRecoveryDialog", "Discard autosave warning"),
                           {ConfirmButton(TrString("AutoSaveRecoveryDialog", "Discard"), 1, ConfirmButton::Dangerous),
                            ConfirmButton(TrString("AutoSaveRecoveryDialog", "Cancel"), 0, ConfirmButton::Plain)});
    const int answer = question.runWithText(tr("Are you sure you want to discard autosaves left over from previous "
                                               "sessions? You can not undo this action."),
                                            nullptr, 0);
    if (answer == 1)
        accept();
}

int AutoSaveRecoveryDialog::rowOf(const AutoSaveRestoreEntry* restoreEntry) const
{
    if (!tableModel)
        return -1;
    for (int row = 0; row < tableModel->rowCount(); ++row) {
        if (tableModel->index(row, 2).data(EntryRole).value<void*>() == restoreEntry)
            return row;
    }
    return -1;
}

void AutoSaveRecoveryDialog::setBusy(AutoSaveRestoreEntry* restoreEntry, bool busy)
{
    const int row = rowOf(restoreEntry);
    if (row >= 0)
        tableModel->item(row, 2)->setData(busy || restoreEntry->checking, ItemViewDelegate::InactiveRole);
}

void AutoSaveRecoveryDialog::restore(const QModelIndex& index)
{
    auto* restoreEntry = static_cast<AutoSaveRestoreEntry*>(index.siblingAtColumn(2).data(EntryRole).value<void*>());
    auto usable = [restoreEntry]() {
        return restoreEntry && restoreEntry->restorable && !restoreEntry->restored && !restoreEntry->restoring
            && !restoreEntry->checking;
    };
    if (!usable())
        return;
    if (restoreEntry->state == AutoSaveRestoreEntry::OlderThanSceneFile) {
        ConfirmDialog question(
            this, TrString("AutoSaveRecoveryDialog", "Restore warning"),
            {ConfirmButton(TrString("AutoSaveRecoveryDialog", "Restore"), 1, ConfirmButton::Dangerous),
             ConfirmButton(TrString("AutoSaveRecoveryDialog", "Cancel"), 0, ConfirmButton::Plain)});
        const int answer = question.runWithText(
            tr("Are you sure you want to restore this autosave that is older than the existing save file?"), nullptr, 0);
        // Another instance may have confirmed it while the question was open.
        if (answer != 1 || !usable())
            return;
    }
    if (entries.size() == 1) {
        Q_EMIT recoverInstantRequested(restoreEntry);
        restoreEntry->restored = true;
        setBusy(restoreEntry, true);
        done(10);
        return;
    }
    startRemoteRestore(restoreEntry);
}

void AutoSaveRecoveryDialog::startRemoteRestore(AutoSaveRestoreEntry* restoreEntry)
{
    restoreEntry->knownInstances = localServer.otherServerKeys();
    Q_EMIT recoverRequested(restoreEntry);
    if (!restoreEntry->pollTimer) {
        restoreEntry->pollTimer = std::make_unique<QTimer>();
        restoreEntry->pollTimer->setInterval(1000);
        restoreEntry->pollTimer->setSingleShot(true);
        connect(restoreEntry->pollTimer.get(), &QTimer::timeout, this, [this, restoreEntry]() { poll(restoreEntry); });
    }
    restoreEntry->restoring = true;
    restoreEntry->attempts = 0;
    setBusy(restoreEntry, true);

    QFile file(QStringLiteral(":/icons/spinner.svg"));
    QString svg = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    // The stops carry the arc's fade in their own opacities; only their colour changes.
    svg = rewriteSvgColor(svg, QStringLiteral("stop-color"), spinnerColorValue, 0, {});
    svg = rewriteSvgColor(svg, QStringLiteral("stroke"), spinnerBackgroundColorValue, 2, {});
    restoreEntry->spinner = std::make_unique<QSvgRenderer>(svg.toUtf8());
    connect(restoreEntry->spinner.get(), &QSvgRenderer::repaintNeeded, table->viewport(),
            qOverload<>(&QWidget::update));
    restoreEntry->pollTimer->start();
}

void AutoSaveRecoveryDialog::poll(AutoSaveRestoreEntry* restoreEntry)
{
    if (!restoreEntry->restoring)
        return;
    restoreEntry->attempts += 1;
    QStringList fresh;
    const QStringList running = localServer.otherServerKeys();
    for (const QString& key : running) {
        if (!restoreEntry->knownInstances.contains(key))
            fresh.append(key);
    }
    restoreEntry->pending = int(fresh.size());
    if (fresh.isEmpty()) {
        endPoll(restoreEntry);
        return;
    }
    const QByteArray data = restoreEntry->path.toUtf8();
    for (const QString& key : std::as_const(fresh)) {
        localServer.sendCommandAsync(key, QStringLiteral("loadedAutoSave"), data, pollContext,
                                     [this, restoreEntry](QByteArray reply, LocalCommandHandler* handler) {
                                         if (handler)
                                             handler->finish();
                                         onPollReply(restoreEntry, reply);
                                     });
    }
}

void AutoSaveRecoveryDialog::onPollReply(AutoSaveRestoreEntry* restoreEntry, const QByteArray& reply)
{
    if (!restoreEntry->restoring)
        return;
    bool confirmed = false;
    if (!reply.isEmpty()) {
        QDataStream stream(reply);
        stream.setVersion(QDataStream::Qt_5_15);
        stream >> confirmed;
        confirmed = confirmed && stream.status() == QDataStream::Ok;
    }
    if (!confirmed) {
        restoreEntry->pending -= 1;
        if (restoreEntry->pending <= 0)
            endPoll(restoreEntry);
        return;
    }
    restoreEntry->pollTimer->stop();
    restoreEntry->restored = true;
    restoreEntry->restoring = false;
    restoreEntry->pending = 0;
    const int row = rowOf(restoreEntry);
    if (row >= 0)
        tableModel->removeRow(row);
    // Its animation has no row to draw into any more.
    restoreEntry->spinner.reset();
    restoredElsewhere = true;
    if (tableModel->rowCount() == 0)
        accept();
    updateTexts();
}

void AutoSaveRecoveryDialog::endPoll(AutoSaveRestoreEntry* restoreEntry)
{
    if (restoreEntry->attempts > 9) {
        restoreEntry->attempts = 0;
        restoreEntry->restoring = false;
        setBusy(restoreEntry, false);
        restoreEntry->spinner.reset();
        return;
    }
    restoreEntry->pollTimer->start();
}

int AutoSaveRecoveryDialog::exec()
{
    if (entries.empty())
        return 0;
    const int result = QDialog::exec();
    // Whatever was chosen, nothing is read or deleted under a check still running.
    stopChecks();
    if (result != QDialog::Accepted)
        return restoredElsewhere ? 1 : result;

    QList<Error> failures;
    for (const auto& restoreEntry : entries) {
        if (restoreEntry->restored || restoreEntry->restoring)
            continue;
        QFile file(restoreEntry->path);
        if (file.exists() && !file.remove())
            failures.append(fileError(file));
    }
    if (!failures.isEmpty()) {
        ErrorDialog dialog(this);
        dialog.showError(Error(ErrorCodes::autosavediscerr, failures));
    }
    return restoredElsewhere ? 1 : 0;
}

void AutoSaveRecoveryDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    activateWindow();
    raise();
}

void AutoSaveRecoveryDialog::applyLook()
{
    if (tableDelegate)
        tableDelegate->setLook(look);
    update();
    if (table)
        table->viewport()->update();
}


void AutoSaveRecoveryDialog::applyIconColors()
{
    if (!tableModel)
        return;
    for (int row = 0; row < tableModel->rowCount(); ++row) {
        const auto* restoreEntry =
            static_cast<const AutoSaveRestoreEntry*>(tableModel->index(row, 2).data(EntryRole).value<void*>());
        QColor color;
        if (restoreEntry && restoreEntry->state == AutoSaveRestoreEntry::OlderThanSceneFile)
            color = warningColorValue;
        else if (restoreEntry && restoreEntry->state == AutoSaveRestoreEntry::Corrupt)
            color = errorColorValue;
        // Without a colour of its own the icon takes the text's.
        tableModel->item(row, 1)->setData(color.isValid() ? QVariant(color) : QVariant(), Qt::ForegroundRole);
    }
}

void AutoSaveRecoveryDialog::setSpinnerColor(const QColor& color)
{
    spinnerColorValue = color;
    applyLook();
}

void AutoSaveRecoveryDialog::setSpinnerBackgroundColor(const QColor& color)
{
    spinnerBackgroundColorValue = color;
    applyLook();
}

void AutoSaveRecoveryDialog::setWarningColor(const QColor& color)
{
    warningColorValue = color;
    applyIconColors();
    applyLook();
}

void AutoSaveRecoveryDialog::setErrorColor(const QColor& color)
{
    errorColorValue = color;
    applyIconColors();
    applyLook();
}

#include "moc_AutoSaveRecoveryDialog.cpp"
