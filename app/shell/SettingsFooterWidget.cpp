/*
 * Builds a row of three buttons and runs the dialogs behind them. Restoring shows a tick box for
 * each group, writes each tick straight into the group list and, once confirmed, resets the ticked
 * groups through the settings handler. Import and export ask the platform for a file first and end
 * quietly if none is chosen. While the restore dialog is open, its boxes, the "All" box and the
 * confirming button are kept in step through shared members, with the syncing flag stopping the
 * boxes from setting each other off.
 */
#include "shell/SettingsFooterWidget.h"

#include "core/SettingsHandler.h"
#include "core/Translator.h"
#include "tools/PlatformHandler.h"
#include "widgets/CheckBox.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/ErrorDialog.h"
#include "widgets/IconButton.h"

#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

SettingsFooterWidget::SettingsFooterWidget(SettingsHandler& settings, PlatformHandler& platform,
                                           QList<GroupData> groups, QWidget* dialogParent)
    : QWidget(dialogParent)
    , settings(settings)
    , platform(platform)
    , groups(std::move(groups))
    , restoreText("SettingsFooterWidget", QT_TRANSLATE_NOOP("SettingsFooterWidget", "Restore to default"))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* restoreButton = new DialogButton(tr("Restore defaults"), this);
    restoreButton->setObjectName(QStringLiteral("restoreDefaultsButton"));
    restoreButton->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    layout->addWidget(restoreButton);

    auto* importButton = new IconButton(QStringLiteral(":/icons/import.svg"), this);
    importButton->setObjectName(QStringLiteral("importSettingsButton"));
    importButton->setFixedWidth(38);
    layout->addWidget(importButton);

    auto* exportButton = new IconButton(QStringLiteral(":/icons/export.svg"), this);
    exportButton->setObjectName(QStringLiteral("exportSettingsButton"));
    exportButton->setFixedWidth(38);
    layout->addWidget(exportButton);

    // Held as a QPointer, so that a click after the parent's deletion passes null instead of a
    // dangling pointer.
    const QPointer<QWidget> parentOfDialogs = dialogParent;
    connect(restoreButton, &QAbstractButton::clicked, this, [this, parentOfDialogs] { restoreDefaults(parentOfDialogs); });
    connect(importButton, &QAbstractButton::clicked, this, [this, parentOfDialogs] { importSettings(parentOfDialogs); });
    connect(exportButton, &QAbstractButton::clicked, this, [this] { exportSettings(); });

    const auto retranslate = [restoreButton, importButton, exportButton] {
        restoreButton->setText(tr("Restore defaults"));
        importButton->setToolTip(tr("Import settings file."));
        exportButton->setToolTip(tr("Export current settings."));
    };
    // Called once by hand, because the tooltips are set nowhere else; the Translator gets the same
    // function for later language changes.
    retranslate();
    new Translator(this, retranslate);
}

void SettingsFooterWidget::restoreDefaults(QWidget* dialogParent)
{
    auto* content = new QFrame();
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);

    auto* warning = new QLabel(tr("This action can't be undone, consider exporting a backup first."), content);
    warning->setWordWrap(true);
    grid->addWidget(warning, 0, 0, 1, 2);

    auto* allLabel = new QLabel(tr("All"), content);
    allLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    grid->addWidget(allLabel, 1, 0);
    allBox = new CheckBox(content);
    allBox->setObjectName(QStringLiteral("allGroupsBox"));
    allBox->setLabel(allLabel);
    grid->addWidget(allBox, 1, 1, Qt::AlignRight);

    // Boxes left from an earlier dialog must not remain: the position in this list is also the
    // index into groups.
    groupBoxes.clear();
    for (int i = 0; i < groups.size(); ++i) {
        auto* label = new QLabel(groups.at(i).label.translate(), content);
        label->setToolTip(groups.at(i).description.translate());
        grid->addWidget(label, i + 2, 0);
        auto* box = new CheckBox(content);
        box->setLabel(label);
        box->setChecked(groups.at(i).checked);
        grid->addWidget(box, i + 2, 1, Qt::AlignRight);
        groupBoxes.append(box);
    }

    // Connected only after the boxes have their first ticks, so that building the dialog does not
    // set off the handlers.
    for (int i = 0; i < groupBoxes.size(); ++i) {
        connect(groupBoxes.at(i), &QAbstractButton::toggled, this, [this, i](bool checked) {
            groups[i].checked = checked;
            updateRestoreState();
        });
    }
    // Passes a click on "All" to each group box. The early return matters when updateRestoreState
    // changes this box itself: without it, unticking one group would untick all the others.
    connect(allBox, &QAbstractButton::toggled, this, [this](bool checked) {
        if (syncing)
            return;
        syncing = true;
        // Each box that changes still stores its tick and updates the confirming button through
        // its own handler; only the "All" box is left alone meanwhile.
        for (CheckBox* box : std::as_const(groupBoxes))
            box->setChecked(checked);
        syncing = false;
    });

    ConfirmDialog dialog(dialogParent, TrString("SettingsFooterWidget", "Restore defaults"),
                         {ConfirmButton(restoreText, 1, ConfirmButton::Dangerous),
                          ConfirmButton(TrString("SettingsFooterWidget", "Cancel"), 0, ConfirmButton::Plain)});
    restoreDialog = &dialog;
    // Needs restoreDialog to be set, as the confirming button is looked up there. It gives "All"
    // and the button their first state.
    updateRestoreState();
    const int result = dialog.runWithWidget(content, nullptr, nullptr, 0);
    restoreDialog = nullptr;
    // The content went with the dialog.
    groupBoxes.clear();
    allBox = nullptr;
    // The ticks are already stored in groups by now, so they survive a cancel and show again the
    // next time the dialog opens.
    if (result == 0)
        return;

    QList<ResetGroup> reset;
    for (const GroupData& group : std::as_const(groups))
        if (group.checked)
            reset.append(ResetGroup(group.group, group.storage));
    settings.resetSettings(reset);
}

void SettingsFooterWidget::updateRestoreState()
{
    // With no groups at all, "All" stays unticked instead of counting as complete. With two of
    // three groups ticked, all is false and any is true: "All" is clear and the button enabled.
    bool all = !groupBoxes.isEmpty();
    bool any = false;
    for (CheckBox* box : std::as_const(groupBoxes)) {
        all = all && box->isChecked();
        any = any || box->isChecked();
    }
    if (!syncing && allBox) {
        syncing = true;
        allBox->setChecked(all);
        syncing = false;
    }
    // The button is found by its untranslated source text, so the lookup does not depend on the
    // language.
    if (restoreDialog)
        if (DialogButton* confirm = restoreDialog->buttonByText(restoreText.sourceText))
            confirm->setEnabled(any);
}

void SettingsFooterWidget::importSettings(QWidget* dialogParent)
{
    const QList<QString> chosen = platform.showFileDialog(1, tr("Import settings"), 0,
                                                          {tr("Brimlow settings (*.ini)")}, QString(), QString());
    if (chosen.isEmpty())
        return;
    ConfirmDialog dialog(
        dialogParent, TrString("SettingsFooterWidget", "Import settings warning"),
        {ConfirmButton(TrString("SettingsFooterWidget", "Import and overwrite"), 1, ConfirmButton::Dangerous),
         ConfirmButton(TrString("SettingsFooterWidget", "Cancel"), 0, ConfirmButton::Plain)});
    const int result = dialog.runWithText(
        tr("Are you sure you want to import the settings from the selected settings file? All your current settings "
           "will be lost. Consider exporting your current settings as a backup first."),
        nullptr, 0);
    // Only the confirming button returns 1; any other result leaves the settings untouched.
    if (result == 1)
        settings.importSettings(chosen.first());
}

QString SettingsFooterWidget::exportFileName(const QDate& date)
{
    // Qt's text date form, in English whatever the language: "Mon Dec 14 2026".
    return tr("Brimlow settings - %0.ini").replace(QStringLiteral("%0"), date.toString(Qt::TextDate));
}

void SettingsFooterWidget::exportSettings()
{
    const QList<QString> chosen = platform.showFileDialog(0, tr("Export settings"), 1, {tr("Brimlow Settings (*.ini)")},
                                                          exportFileName(QDate::currentDate()), QString());
    if (chosen.isEmpty())
        return;
    // Success is silent. An error is shown over the window that holds this row, since no dialog
    // parent is passed in here.
    if (const EmptyResult exported = settings.exportSettings(chosen.first()); exported.hasError()) {
        ErrorDialog dialog(window());
        dialog.showError(exported.error());
    }
}

#include "moc_SettingsFooterWidget.cpp"
