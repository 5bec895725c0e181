/*
 * Ties a check box to a stored setting and enables a form of settings along with it. A click goes
 * from the box to the setting, and the setting's change callback updates box and form and asks the
 * dialog for a new preview. The updating flag stops the box from writing back a value that came
 * from the setting.
 */
#include "imagemanagement/ManageSettingsGroup.h"

#include "core/Setting.h"
#include "imagemanagement/ImageManagementDialog.h"
#include "settingsui/CustomizeSettings.h"
#include "widgets/CheckBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ManageSettingsGroup::ManageSettingsGroup(ImageManagementDialog* dialog, TrString title, const QString& description)
    : dialog(dialog)
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(24);

    auto* header = new QHBoxLayout();
    header->setSpacing(8);
    box = new CheckBox(this);
    auto* label = new QLabel(title.translate(), this);
    label->setToolTip(description);
    box->setLabel(label);
    header->addWidget(box);
    header->addWidget(label, 1);
    layout->addLayout(header);

    form = new CustomizeSettings(this, CustomizeSettings::Options(CustomizeSettings::AddStretch)
                                           | CustomizeSettings::HideInactiveChildren);
    layout->addWidget(form);
    connect(box, &QCheckBox::toggled, this, &ManageSettingsGroup::onToggled);

    // EmitInitialValue runs the callback during construction, so the box, the form and the
    // connection must exist by now. The untranslated title names the setting, which keeps it the
    // same in every language.
    Setting::createConnected(
        onSetting, title.sourceText, false, 0, false, QStringLiteral("ManageImages"), QVariantMap(), this,
        [this](const QVariant&, const QVariant& value) { onSwitchChanged(value); }, Setting::EmitInitialValue);
}

ManageSettingsGroup::~ManageSettingsGroup() = default;

bool ManageSettingsGroup::isChecked() const
{
    return box->isChecked();
}

QSize ManageSettingsGroup::minimumSizeHint() const
{
    QSize hint = QFrame::minimumSizeHint();
    hint.setWidth(qMax(hint.width(), 450));
    return hint;
}

void ManageSettingsGroup::onSwitchChanged(const QVariant& value)
{
    updating = true;
    const bool on = value.toBool();
    box->setChecked(on);
    form->setEnabled(on);
    // During construction the dialog's other parts may not stand yet, so the initial value
    // requests no preview. Box and form are set first, so a listener calling isChecked() gets the
    // new state.
    if (dialog->isConstructed())
        Q_EMIT dialog->previewRequested();
    updating = false;
}

void ManageSettingsGroup::onToggled(bool on)
{
    if (!updating)
        onSetting->setValue(on);
}

#include "moc_ManageSettingsGroup.cpp"
