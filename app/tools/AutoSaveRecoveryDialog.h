#pragma once

#include "core/Result.h"
#include "images/SceneSerializer.h"
#include "widgets/ItemViewLookProperties.h"

#include <QColor>
#include <QDialog>
#include <QSize>
#include <QString>
#include <QStringList>

#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class AutoSaveSelectTableDelegate;
class DialogButton;
class LocalServer;
class QFileInfo;
class QLabel;
class QStandardItemModel;
class QSvgRenderer;
class QTimer;
class TreeView;

// Offers the autosaves that instances which ended without cleaning up left behind, so that their
// work can be restored here or in new instances. Built at start-up; exec() shows nothing and
// returns 0 when there is nothing to offer.
class AutoSaveRecoveryDialog : public QDialog
{
    Q_OBJECT
    ITEM_VIEW_LOOK_PROPERTIES(applyLook())
    Q_PROPERTY(QColor spinnerColor READ spinnerColor WRITE setSpinnerColor)
    Q_PROPERTY(QColor spinnerBackgroundColor READ spinnerBackgroundColor WRITE setSpinnerBackgroundColor)
    Q_PROPERTY(QColor warningColor READ warningColor WRITE setWarningColor)
    Q_PROPERTY(QColor errorColor READ errorColor WRITE setErrorColor)

public:
    // The table's role of the row's entry pointer, after the delegate's own roles.
    static constexpr int EntryRole = Qt::UserRole + 6;

    struct AutoSaveRestoreEntry
    {
        enum State : int { Normal = 0, OlderThanSceneFile = 1, Corrupt = 2, Locked = 3 };

        AutoSaveRestoreEntry();
        ~AutoSaveRestoreEntry();

        QString path;
        QString name;
        QString tooltip;
        QString modified;
        QString size;
        // Made on the first restore in another instance.
        std::unique_ptr<QTimer> pollTimer;
        bool restored = false;
        int attempts = 0;
        int pending = 0;
        bool restoring = false;
        bool restorable = true;
        int state = Normal;
        // Its pages and pictures are being checked off the window's thread: it cannot be restored
        // before the row says what a restore keeps.
        bool checking = false;
        // The pictures checked so far, of all, while checking.
        int picturesChecked = 0;
        int picturesTotal = 0;
        // What the check found in the pictures, with the state of the file it looked at, for a
        // restore in this instance to take as long as the file stays unchanged.
        SceneSerializer::CheckedPictures checkedPictures;
        std::unique_ptr<QSvgRenderer> spinner;
        // The other instances that already ran when the restore was asked for: the instance that
        // restores the autosave is one that was not among them.
        QStringList knownInstances;
    };

    AutoSaveRecoveryDialog(LocalServer& localServer, SceneSerializer& serializer);
    ~AutoSaveRecoveryDialog() override;

    // 0: nothing offered or nothing restored; 1: restored in other instances (this one may quit);
    // 10: the single autosave is restored in this instance.
    int exec() override;
    // Shown, the dialog is first made wide enough for its rows.
    void setVisible(bool visible) override;

    QColor spinnerColor() const { return spinnerColorValue; }
    void setSpinnerColor(const QColor& color);
    QColor spinnerBackgroundColor() const { return spinnerBackgroundColorValue; }
    void setSpinnerBackgroundColor(const QColor& color);
    QColor warningColor() const { return warningColorValue; }
    void setWarningColor(const QColor& color);
    QColor errorColor() const { return errorColorValue; }
    void setErrorColor(const QColor& color);

    // What the dialog holds, for its owner and for tests. The entries stay in the order found.
    int entryCount() const { return int(entries.size()); }
    AutoSaveRestoreEntry* entry(int index) const;
    QStandardItemModel* model() const { return tableModel; }
    TreeView* view() const { return table; }
    AutoSaveSelectTableDelegate* delegate() const { return tableDelegate; }
    QLabel* infoLabel() const { return label; }
    DialogButton* discardButton() const { return discard; }
    bool isRestoredElsewhere() const { return restoredElsewhere; }
    // Run on the checking thread before each autosave's check, with its path; for tests that hold
    // a check back. Set before the event loop first runs after construction.
    void setBeforeCheck(std::function<void(const QString&)> hook) { beforeCheck = std::move(hook); }
    // Whether some autosave is still being checked.
    bool isChecking() const;

Q_SIGNALS:
    void recoverRequested(AutoSaveRecoveryDialog::AutoSaveRestoreEntry* restoreEntry);
    void recoverInstantRequested(AutoSaveRecoveryDialog::AutoSaveRestoreEntry* restoreEntry);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void collectEntries();
    void collectEntry(const QFileInfo& file);
    void startChecks();
    void stopChecks();
    void onCheckProgress(AutoSaveRestoreEntry* restoreEntry, int done, int total);
    void onChecked(AutoSaveRestoreEntry* restoreEntry, const Result<EmptyResultType>& pages,
                   const Result<SceneSerializer::CheckedPictures>& pictures);
    void describeError(AutoSaveRestoreEntry* restoreEntry, const Error& error);
    void describePictures(AutoSaveRestoreEntry* restoreEntry, const SceneSerializer::PictureCheck& pictures);
    void updateRow(AutoSaveRestoreEntry* restoreEntry);
    QString shownName(const AutoSaveRestoreEntry* restoreEntry) const;
    void buildUi();
    void fillTable();
    void fitRows();
    void updateTexts();
    void applyLook();
    void applyIconColors();
    void askDiscard();
    void restore(const QModelIndex& index);
    void startRemoteRestore(AutoSaveRestoreEntry* restoreEntry);
    void poll(AutoSaveRestoreEntry* restoreEntry);
    void onPollReply(AutoSaveRestoreEntry* restoreEntry, const QByteArray& reply);
    void endPoll(AutoSaveRestoreEntry* restoreEntry);
    int rowOf(const AutoSaveRestoreEntry* restoreEntry) const;
    void setBusy(AutoSaveRestoreEntry* restoreEntry, bool busy);

    LocalServer& localServer;
    SceneSerializer& serializer;
    std::vector<std::unique_ptr<AutoSaveRestoreEntry>> entries;
    QLabel* label = nullptr;
    DialogButton* discard = nullptr;
    QStandardItemModel* tableModel = nullptr;
    TreeView* table = nullptr;
    AutoSaveSelectTableDelegate* tableDelegate = nullptr;
    bool restoredElsewhere = false;
    bool tableFilled = false;
    // The context of the replies to polls, so that none arrives once the entries are gone.
    QObject* pollContext = nullptr;
    // The checks of the autosaves, one task each; their results reach the window's thread through
    // the context, which goes only once no task runs any more.
    QThreadPool checkPool;
    QObject* checkContext = nullptr;
    std::shared_ptr<std::atomic<bool>> checksCancelled = std::make_shared<std::atomic<bool>>(false);
    std::function<void(const QString&)> beforeCheck;

    ItemViewLook look;
    QColor spinnerColorValue;
    QColor spinnerBackgroundColorValue;
    QColor warningColorValue;
    QColor errorColorValue;
};
