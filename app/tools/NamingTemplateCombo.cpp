#include "tools/NamingTemplateCombo.h"

#include "core/FileUtils.h"
#include "core/Setting.h"
#include "core/TrString.h"
#include "widgets/ComboBox.h"
#include "widgets/LineEdit.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

void setupNamingTemplateCombo(QLineEdit* lineEdit, QLabel* label, Setting* formatSetting, QComboBox* formatBox)
{
    if (!lineEdit || !label)
        return;
    auto* presets = new ComboBox(lineEdit->parentWidget());
    presets->setObjectName(QStringLiteral("namingPresets"));
    // Only its arrow shows: the box is a button that offers the presets, whatever their texts.
    presets->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    presets->setMinimumContentsLength(0);
    presets->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    presets->addItem(Tr("ImageExportSettingsWidget", "Original").translate());
    presets->addItem(Tr("ImageExportSettingsWidget", "Numbered").translate());
    presets->addItem(Tr("ImageExportSettingsWidget", "Scene name").translate());
    // The box shows no choice of its own: the template field shows what was chosen.
    presets->setCurrentIndex(-1);
    presets->setContentsMargins(0, 0, 2, 0);
    if (QWidget* holder = lineEdit->parentWidget()) {
        if (auto* box = qobject_cast<QBoxLayout*>(holder->layout()))
            box->insertWidget(box->indexOf(lineEdit) + 1, presets);
        else if (holder->layout())
            holder->layout()->addWidget(presets);
    }
    QObject::connect(presets, &QComboBox::activated, lineEdit, [lineEdit, presets](int index) {
        static const QStringList templates { QStringLiteral("%0"), QStringLiteral("%2 - %0"), QStringLiteral("%1 - %3") };
        if (index >= 0 && index < templates.size())
            lineEdit->setText(templates.at(index));
        presets->setCurrentIndex(-1);
    });

    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A template is typed text, never markup.
    label->setTextFormat(Qt::PlainText);
    // The reason a template is refused is a sentence: it wraps rather than widening the dialog.
    label->setWordWrap(true);
    const auto refresh = [lineEdit, label, formatSetting] { updateNamingPreview(lineEdit, label, formatSetting); };
    QObject::connect(lineEdit, &QLineEdit::textChanged, label, refresh);
    if (formatBox)
        QObject::connect(formatBox, &QComboBox::activated, label, refresh);
    // The format may also change without the box being used (a reset, another page).
    if (formatSetting)
        QObject::connect(formatSetting, &Setting::changed, label, refresh);
    refresh();
}

void updateNamingPreview(QLineEdit* lineEdit, QLabel* label, const Setting* formatSetting)
{
    // A template that would leave the folder shows why in place of an example, where it is typed.
    const Error refusal = nameTemplateError(lineEdit->text());
    if (auto* edit = qobject_cast<LineEdit*>(lineEdit))
        edit->setHasError(refusal.isSet());
    if (refusal.isSet()) {
        label->setText(refusal.message());
        return;
    }
    // The sample names read in the language of the page around them, translated as the example
    // is made: a page built before a change of language shows the new one at its next refresh.
    const QString image = Tr("ImageExportSettingsWidget", "Image").translate();
    QString name = lineEdit->text();
    if (name.isEmpty()) {
        name = image;
    } else {
        name.replace(QStringLiteral("%0"), image);
        name.replace(QStringLiteral("%1"), QStringLiteral("1"));
        name.replace(QStringLiteral("%2"), QStringLiteral("01"));
        name.replace(QStringLiteral("%3"), Tr("ImageExportSettingsWidget", "Scene").translate());
    }
    QString extension = formatSetting ? formatSetting->stringValue() : QString();
    if (extension == QLatin1String("Original") || extension == QLatin1String("Optimal") || extension.isEmpty())
        extension = QStringLiteral("png");
    label->setText(name + QLatin1Char('.') + extension.toLower());
}
