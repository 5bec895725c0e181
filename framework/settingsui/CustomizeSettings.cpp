/*
 * Builds a page of settings rows, each with a label, an editor and a tool tip, and keeps editors
 * and settings equal in both directions. The plain overloads make an editor, record its texts and
 * default by the label's source text and hand it to addRow; the Setting overloads call those with
 * the default, show the stored value, then connect the two. An edit passes through
 * applyEditorValue, a changed setting through updateEditor, and two flags stop one from setting
 * off the other. The recorded texts let retranslate remake suffixes, options and tool tips in
 * place, and settingsToJson describes the bound settings.
 */
#include "settingsui/CustomizeSettings.h"

#include "actions/KeyFunctions.h"
#include "core/Setting.h"
#include "core/SoftAssert.h"
#include "core/Translator.h"
#include "settingsui/SettingLabel.h"
#include "widgets/CheckBox.h"
#include "widgets/ComboBox.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/IconButton.h"
#include "widgets/LineEdit.h"
#include "widgets/RichTextLabel.h"
#include "widgets/ScrollArea.h"
#include "widgets/Slider.h"
#include "widgets/SpinBox.h"
#include "widgets/TableComboBox.h"
#include "widgets/WidgetFilterer.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaObject>
#include <QSignalBlocker>

#include <cmath>

namespace {

// Marks a row group, so that a child row finds its parent's group only where there is one.
const char* const groupProperty = "settingsRowGroup";

// An option or cell text: a TrString, or any other value shown as it is.
QString translatedText(const QVariant& value)
{
    // Compared by exact type, so a TrString is translated anew at each call and follows the
    // current language, while a plain string or number is shown as it stands.
    if (value.metaType() == QMetaType::fromType<TrString>())
        return qvariant_cast<TrString>(value).translate();
    return value.toString();
}

// Options given as a list of [key, text] pairs read as key and text options.
QVariant keyTextForm(const QVariant& options)
{
    if (options.typeId() != QMetaType::QVariantList)
        return options;
    const QVariantList list = options.toList();
    CustomizeSettings::KeyTextOptions pairs;
    for (const QVariant& entry : list) {
        // One entry that is not a pair makes the whole list a plain one. [["a", "Alpha"], ["b",
        // "Beta"]] turns into keys a and b, while ["Alpha", "Beta"] comes back unchanged and its
        // items are later known by their index.
        if (entry.typeId() != QMetaType::QVariantList || entry.toList().size() != 2)
            return options;
        const QVariantList pair = entry.toList();
        pairs.append({pair.at(0).toString(), pair.at(1)});
    }
    return list.isEmpty() ? options : QVariant::fromValue(pairs);
}

// Reads a metadata text given either as a TrString or as a plain value that converts to a string.
// A missing or empty value gives an empty TrString; for a description, settingToolTip then leaves
// the paragraph out.
TrString metadataText(const Setting* setting, const char* key)
{
    const QVariant value = setting->metadata().value(QString::fromLatin1(key));
    if (value.metaType() == QMetaType::fromType<TrString>())
        return qvariant_cast<TrString>(value);
    if (value.canConvert<QString>() && !value.toString().isEmpty())
        return TrString(QString(), value.toString());
    return TrString();
}

bool isNumber(const QVariant& value)
{
    // bool and text are left out: addSetting gives a bool a check box and text a line edit.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Selects the item for a value: an int is an index, anything else the first item whose data
// reads as the same text.
void selectComboValue(ComboBox* box, const QVariant& value)
{
    if (value.typeId() == QMetaType::Int) {
        box->setCurrentIndex(value.toInt());
        return;
    }
    // Plain lists store uint positions as item data, so a uint 2 is found here through its text
    // "2", whereas an int 2 was taken as an index above.
    const QString text = value.toString();
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i, Qt::UserRole).toString() == text) {
            box->setCurrentIndex(i);
            return;
        }
    }
    // No match clears the selection. The item data is then invalid, and the handler in addComboBox
    // returns before writing, so an unknown stored value is not replaced.
    box->setCurrentIndex(-1);
}

// Slider units per setting unit; without one the slider would write infinite values.
double sliderMultiplier(const Setting* setting)
{
    // With a multiplier of 100 the setting 0.25 sits at slider position 25. Missing metadata reads
    // as 0, which is reported and replaced by 1, so the slider then moves in whole setting units.
    const double multiplier = setting->metadata().value(QStringLiteral("multiplier")).toDouble();
    SOFT_ASSERT(multiplier != 0.0, QStringLiteral("Slider setting \"%1\" has no multiplier.").arg(setting->key()));
    return multiplier == 0.0 ? 1.0 : multiplier;
}

} // namespace

CustomizeSettings::CustomizeSettings(QWidget* parent, Options options)
    : QFrame(parent)
    , filterer(new WidgetFilterer(this))
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    auto* pageLayout = new QHBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);

    if (options & Scrollable) {
        scrollArea = new ScrollArea(this);
        scrollArea->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
        scrollArea->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Ignored);
        scrollArea->setWidgetResizable(true);
        // A page scrolls down only: it is as wide as its rows need.
        scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scrollArea->setContentsMargins(0, 0, 0, 0);
        scrollArea->setFocusPolicy(Qt::NoFocus);
    }

    rowsHolder = new QFrame(this);
    rowsHolder->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    rowsLayout = new QVBoxLayout(rowsHolder);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    // Holds the frame at no less than its rows' minimum size, so a short page scrolls instead of
    // squeezing the rows.
    rowsLayout->setSizeConstraint(QLayout::SetMinimumSize);
    // Either way one spacer closes the layout, and addRow counts on it being the last item. The
    // expanding one takes the spare height below the rows; the fixed one takes no room.
    if (options & AddStretch)
        rowsLayout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding));
    else
        rowsLayout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed));

    if (scrollArea) {
        scrollArea->setWidget(rowsHolder);
        pageLayout->addWidget(scrollArea);
    } else {
        pageLayout->addWidget(rowsHolder);
    }

    hideInactiveChildren = options & HideInactiveChildren;
    labelTogglesCheckBox = options & LabelTogglesCheckBox;
    new Translator(this, [this]() { retranslate(); });
}

CustomizeSettings::~CustomizeSettings() = default;

QFrame* CustomizeSettings::addRow(QWidget* editor, const TrString& label, const TrString& description,
                                  const QString& defaultText, const SettingsOptions& options)
{
    QWidget* parentGroup = nullptr;
    QString parentName;
    if (options.parent) {
        // The widgets nest as group, row, holder, editor, so the group lies three parents above
        // the editor. The parent setting must have been added before its child: an unknown one
        // gives no editor here, and the child becomes a row of its own.
        const SettingEntry parentEntry = settingEntries.value(options.parent);
        QWidget* holder = parentEntry.editor ? parentEntry.editor->parentWidget() : nullptr;
        QWidget* parentRow = holder ? holder->parentWidget() : nullptr;
        QWidget* group = parentRow ? parentRow->parentWidget() : nullptr;
        if (group && group->property(groupProperty).toBool()) {
            parentGroup = group;
            parentName = parentEntry.label.sourceText;
        }
    }

    QWidget* group = parentGroup;
    if (!group) {
        group = new QFrame();
        group->setProperty(groupProperty, true);
        auto* groupLayout = new QVBoxLayout(group);
        groupLayout->setContentsMargins(0, 0, 0, 0);
        groupLayout->setSpacing(0);
    }

    auto* row = new QFrame(group);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(parentGroup ? 15 : 0, 0, 0, 0);
    rowLayout->setSpacing(spacing);

    auto* holder = new QFrame(row);
    auto* holderLayout = new QHBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    if (editor)
        editor->setParent(holder);

    // A row without a label, such as a spacing or a text line, is left out of the search, the
    // label widths and the retranslated tool tips.
    if (!label.isEmpty()) {
        holderLayout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Preferred));
        auto* labelWidget = new SettingLabel(label.translate(), row);
        labelWidget->setObjectName(QStringLiteral("settingLabel"));
        labelWidget->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        labelWidget->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        labelWidget->setting = options.setting;
        // Default text stands for the right to reset: a caller that hides the default passes an
        // empty string, and the label is then not resettable.
        labelWidget->resettable = !defaultText.isEmpty();
        labelWidget->setToolTip(settingToolTip(label, description, defaultText, options.setting != nullptr));
        rowLayout->addWidget(labelWidget);
        // The source text is the key shared with the editor's own entry; retranslate uses it to
        // bring the new default text to this row.
        rowInfos.insert(label.sourceText, RowInfo{labelWidget, label, description, defaultText});
        filterer->addEntry(label, labelWidget, row, parentName, 0);
        updateLabelWidths();
    }

    // Added after the spacer, which takes the free room to the left of an editor with a fixed
    // width.
    if (editor)
        holderLayout->addWidget(editor, 1);
    rowLayout->addWidget(holder, 1);
    group->layout()->addWidget(row);

    if (parentGroup && hideInactiveChildren) {
        const QVariant wanted = options.parentValue;
        // With parentValue true, a child of a check box shows while the box is on. The value
        // compared is the setting's own, not the editor's form; without a parentValue the row
        // stays visible.
        auto showFor = [row, wanted](const QVariant& value) { row->setVisible(!wanted.isValid() || wanted == value); };
        connect(options.parent, &Setting::changed, row,
                [showFor](const QVariant&, const QVariant& newValue) { showFor(newValue); });
        // changed reports later changes only, so the present value is applied by hand.
        showFor(options.parent->value());
    }

    if (!parentGroup) {
        // The index of the closing spacer. With three groups the count is 4 and last is 3: an
        // index of -1 or 7 becomes 3 and lands just before the spacer, an index of 1 makes the
        // group second from the top.
        const int last = rowsLayout->count() - 1;
        const int index = options.index < 0 || options.index > last ? last : options.index;
        rowsLayout->insertWidget(index, group);
    }
    return row;
}

QFrame* CustomizeSettings::addWidgetRow(QWidget* editor, const TrString& label, const TrString& description,
                                        const QString& defaultText, SettingsOptions options)
{
    QFrame* row = addRow(editor, label, description, defaultText, options);
    row->setObjectName(QStringLiteral("row"));
    return row;
}

// The gap is wrapped in a frame and added as a row, so it obeys the same parent, parentValue and
// index options as other rows. The layout owns the returned spacer.
QSpacerItem* CustomizeSettings::addSpacing(int height, SettingsOptions options)
{
    auto* editor = new QFrame(this);
    auto* layout = new QVBoxLayout(editor);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* spacer = new QSpacerItem(0, height, QSizePolicy::Minimum, QSizePolicy::Minimum);
    layout->addSpacerItem(spacer);
    addRow(editor, TrString(), TrString(), QString(), options);
    return spacer;
}

RichTextLabel* CustomizeSettings::addLabel(const TrString& text, SettingsOptions options)
{
    auto* label = new RichTextLabel(text.translate(), this);
    label->setObjectName(QStringLiteral("settingLabel"));
    addWidgetRow(label, TrString(), TrString(), QString(), options);
    return label;
}

QString CustomizeSettings::numberDefaultText(int value, const TrString& suffix)
{
    return QString::number(value) + suffix.translate();
}

// An empty default gets a word of its own, because addRow reads an empty default text as a hidden
// default.
QString CustomizeSettings::textDefaultText(const QString& text)
{
    return text.isEmpty() ? tr("Empty") : text;
}

void CustomizeSettings::fixWidth(QWidget* editor)
{
    // A first width only: the editor joins the list whose widths updateSettingWidths raises
    // together.
    editor->setFixedWidth(settingWidthMax);
    fixedWidthEditors.append(editor);
}

// Overloads without a setting.

CheckBox* CustomizeSettings::addCheckBox(const TrString& label, const TrString& description, bool state,
                                         SettingsOptions options)
{
    auto* box = new CheckBox(this);
    box->setChecked(state);
    checkBoxEntries.insert(label.sourceText, CheckEntry{box, state});
    addWidgetRow(box, label, description, options.hideDefault ? QString() : onOffText(state), options);
    if (labelTogglesCheckBox) {
        // The label widget is made by addWidgetRow, so it can be linked only after that call.
        if (SettingLabel* labelWidget = rowLabel(label.sourceText))
            box->setLabel(labelWidget);
    }
    return box;
}

ComboBox* CustomizeSettings::addComboBox(const TrString& label, const TrString& description, const QVariant& choices,
                                         const QVariant& defaultValue, SettingsOptions options)
{
    // setComboBoxOptions fills table options only into a TableComboBox, so the kind of box has to
    // be chosen from the same options.
    ComboBox* box = choices.metaType() == QMetaType::fromType<TableOptions>() ? new TableComboBox(this)
                                                                              : new ComboBox(this);
    // The options are made again in each language: the box measures them each time.
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The options are kept as given, untranslated, so that retranslate can fill the box again.
    comboEntries.insert(label.sourceText, ComboEntry{box, choices, defaultValue});
    fixWidth(box);
    const QString defaultText = setComboBoxOptions(box, choices, defaultValue, defaultValue);
    addWidgetRow(box, label, description, options.hideDefault ? QString() : defaultText, options);
    return box;
}

SpinBox* CustomizeSettings::addSpinBox(const TrString& label, const TrString& description, int min, int max,
                                       int value, const TrString& suffix, SettingsOptions options)
{
    auto* box = new SpinBox(this);
    box->setDecimals(0);
    // Missing metadata gives min 0 and max 0; the box then keeps its own range. The range comes
    // before the value, which would otherwise be clamped to the old one.
    if (min < max)
        box->setRange(min, max);
    fixWidth(box);
    box->setValue(value);
    spinBoxEntries.insert(label.sourceText, NumberEntry{box, suffix, value});
    box->setSuffix(suffix.translate());
    addWidgetRow(box, label, description, options.hideDefault ? QString() : numberDefaultText(value, suffix), options);
    return box;
}

Slider* CustomizeSettings::addSlider(const TrString& label, const TrString& description, int min, int max,
                                     int value, const TrString& suffix, SettingsOptions options)
{
    auto* slider = new Slider(this);
    slider->setRange(min, max);
    fixWidth(slider);
    slider->setValue(value);
    sliderEntries.insert(label.sourceText, NumberEntry{slider, suffix, value});
    slider->setSuffix(suffix.translate());
    addWidgetRow(slider, label, description, options.hideDefault ? QString() : numberDefaultText(value, suffix),
                 options);
    return slider;
}

LineEdit* CustomizeSettings::addLineEdit(const TrString& label, const TrString& description, const QString& text,
                                         SettingsOptions options)
{
    auto* edit = new LineEdit(LineEdit::HasClearButton, this);
    edit->setText(text);
    textEntries.insert(label.sourceText, TextEntry{edit, nullptr, text});
    addWidgetRow(edit, label, description, options.hideDefault ? QString() : textDefaultText(text), options);
    return edit;
}

LineEdit* CustomizeSettings::addFileBrowser(const TrString& label, const TrString& description,
                                            std::function<QString(const QString&)> browse, const QString& text,
                                            SettingsOptions options)
{
    auto* frame = new QFrame(this);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* edit = new LineEdit(LineEdit::HasClearButton, frame);
    auto* button = new IconButton(QStringLiteral(":/yf/icons/folder.svg"), frame);
    button->setObjectName(QStringLiteral("browse"));
    button->setToolTip(tr("Browse"));
    layout->addWidget(edit);
    layout->addWidget(button);
    edit->setText(text);
    textEntries.insert(label.sourceText, TextEntry{edit, button, text});
    connect(button, &QAbstractButton::clicked, edit, [edit, browse]() {
        if (!browse)
            return;
        // An empty answer leaves the text as it was. A new one goes in through setText, whose
        // textChanged carries it on to a bound setting.
        const QString chosen = browse(edit->text());
        if (!chosen.isEmpty())
            edit->setText(chosen);
    });
    addWidgetRow(frame, label, description, options.hideDefault ? QString() : textDefaultText(text), options);
    return edit;
}

// Overloads bound to settings.

void CustomizeSettings::updateEditor(const std::function<void()>& write)
{
    // The two flags work against echoes. While writingSetting is set, editors are left alone;
    // while updatingEditor is set, applyEditorValue ignores the signal that the new text or number
    // sets off in the editor.
    if (writingSetting)
        return;
    updatingEditor = true;
    write();
    updatingEditor = false;
}

CheckBox* CustomizeSettings::addCheckBox(Setting* setting, SettingsOptions options)
{
    // Set before the plain overload runs, so that the label knows its setting and the tool tip
    // offers the reset.
    options.setting = setting;
    const auto& toEditor = options.transformer.toEditor;
    const TrString label = settingLabelText(setting);
    // Made with the default, which the row's tool tip names, and then switched to the stored value
    // before any connection could write it back.
    CheckBox* box = addCheckBox(label, metadataText(setting, "description"),
                                toEditor(setting->defaultValue()).toBool(), options);
    box->setChecked(toEditor(setting->value()).toBool());
    // The setting is the context object, so the connection ends when either side is destroyed.
    // options is captured by copy because the handler outlives this call.
    connect(box, &QAbstractButton::toggled, setting, [this, setting, options, box](bool on) {
        applyEditorValue(setting, options, on, [box](const QVariant& v) { box->setChecked(v.toBool()); });
    });
    connect(setting, &Setting::changed, box, [this, options, box](const QVariant&, const QVariant& value) {
        updateEditor([&]() { box->setChecked(options.transformer.toEditor(value).toBool()); });
    });
    settingEntries.insert(setting, SettingEntry{options, box, label});
    return box;
}

ComboBox* CustomizeSettings::addComboBox(Setting* setting, SettingsOptions options)
{
    options.setting = setting;
    const auto& toEditor = options.transformer.toEditor;
    const TrString label = settingLabelText(setting);
    ComboBox* box = addComboBox(label, metadataText(setting, "description"),
                                setting->metadata().value(QStringLiteral("options")),
                                toEditor(setting->defaultValue()), options);
    {
        const QSignalBlocker blocker(box);
        selectComboValue(box, toEditor(setting->value()));
    }
    connect(box, &QComboBox::currentIndexChanged, setting, [this, setting, options, box](int index) {
        const QVariant data = box->itemData(index, Qt::UserRole);
        if (!data.isValid())
            return;
        applyEditorValue(setting, options, data, [box](const QVariant& v) { selectComboValue(box, v); });
    });
    connect(setting, &Setting::changed, box, [this, options, box](const QVariant&, const QVariant& value) {
        updateEditor([&]() { selectComboValue(box, options.transformer.toEditor(value)); });
    });
    settingEntries.insert(setting, SettingEntry{options, box, label});
    return box;
}

SpinBox* CustomizeSettings::addSpinBox(Setting* setting, SettingsOptions options)
{
    options.setting = setting;
    const auto& toEditor = options.transformer.toEditor;
    const QVariantMap& metadata = setting->metadata();
    const TrString label = settingLabelText(setting);
    SpinBox* box = addSpinBox(label, metadataText(setting, "description"), metadata.value(QStringLiteral("min")).toInt(),
                              metadata.value(QStringLiteral("max")).toInt(), toEditor(setting->defaultValue()).toInt(),
                              metadataText(setting, "suffix"), options);
    {
        const QSignalBlocker blocker(box);
        box->setValue(toEditor(setting->value()).toInt());
    }
    connect(box, &SpinBox::valueChanged, setting, [this, setting, options, box](double value) {
        // The spin box already shows what it writes; the setting's echo must not re-enter it.
        writingSetting = true;
        applyEditorValue(setting, options, value, [box](const QVariant& v) { box->setValue(v.toInt()); });
        writingSetting = false;
    });
    connect(setting, &Setting::changed, box, [this, options, box](const QVariant&, const QVariant& value) {
        updateEditor([&]() { box->setValue(options.transformer.toEditor(value).toInt()); });
    });
    settingEntries.insert(setting, SettingEntry{options, box, label});
    return box;
}

Slider* CustomizeSettings::addSlider(Setting* setting, SettingsOptions options)
{
    options.setting = setting;
    const auto& toEditor = options.transformer.toEditor;
    const QVariantMap& metadata = setting->metadata();
    const double multiplier = sliderMultiplier(setting);
    // Cuts towards zero: with a multiplier of 10, 2.75 gives 27.5 and position 27. The limits are
    // scaled the same way, so 0.5 to 2 becomes the slider range 5 to 20.
    const auto toSlider = [multiplier](const QVariant& v) { return int(std::trunc(v.toDouble() * multiplier)); };
    const TrString label = settingLabelText(setting);
    Slider* slider = addSlider(label, metadataText(setting, "description"),
                               int(std::trunc(multiplier * metadata.value(QStringLiteral("min")).toDouble())),
                               int(std::trunc(multiplier * metadata.value(QStringLiteral("max")).toDouble())),
                               toSlider(toEditor(setting->defaultValue())), metadataText(setting, "suffix"), options);
    {
        const QSignalBlocker blocker(slider);
        slider->setValue(toSlider(toEditor(setting->value())));
    }
    connect(slider, &Slider::valueChanged, setting, [this, setting, options, slider, multiplier, toSlider](int position) {
        // The way back divides by the same factor, so position 27 writes 2.7 with a multiplier of
        // 10.
        applyEditorValue(setting, options, double(position) / multiplier,
                         [slider, toSlider](const QVariant& v) { slider->setValue(toSlider(v)); });
    });
    connect(setting, &Setting::changed, slider, [this, options, slider, toSlider](const QVariant&, const QVariant& value) {
        updateEditor([&]() { slider->setValue(toSlider(options.transformer.toEditor(value))); });
    });
    settingEntries.insert(setting, SettingEntry{options, slider, label});
    return slider;
}

namespace {

void setTextIfDifferent(LineEdit* edit, const QString& text)
{
    // setText moves the cursor to the end and clears the undo history, even for an equal text.
    // Skipping it keeps the echo of each typed letter from disturbing the user's editing.
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace

LineEdit* CustomizeSettings::addLineEdit(Setting* setting, SettingsOptions options)
{
    options.setting = setting;
    const auto& toEditor = options.transformer.toEditor;
    const TrString label = settingLabelText(setting);
    LineEdit* edit = addLineEdit(label, metadataText(setting, "description"), toEditor(setting->defaultValue()).toString(),
                                 options);
    {
        const QSignalBlocker blocker(edit);
        edit->setText(toEditor(setting->value()).toString());
    }
    connect(edit, &QLineEdit::textChanged, setting, [this, setting, options, edit](const QString& text) {
        applyEditorValue(setting, options, text, [edit](const QVariant& v) { setTextIfDifferent(edit, v.toString()); });
    });
    connect(setting, &Setting::changed, edit, [this, options, edit](const QVariant&, const QVariant& value) {
        updateEditor([&]() { setTextIfDifferent(edit, options.transformer.toEditor(value).toString()); });
    });
    settingEntries.insert(setting, SettingEntry{options, edit, label});
    return edit;
}

LineEdit* CustomizeSettings::addFileBrowser(Setting* setting, std::function<QString(const QString&)> browse,
                                            SettingsOptions options)
{
    options.setting = setting;
    const auto& toEditor = options.transformer.toEditor;
    const TrString label = settingLabelText(setting);
    LineEdit* edit = addFileBrowser(label, metadataText(setting, "description"), std::move(browse),
                                    toEditor(setting->defaultValue()).toString(), options);
    // Typing is shut off, so a new text comes from the browse function or from the setting;
    // setText from code still works on a read-only field.
    edit->setReadOnly(true);
    edit->setPlaceholderText(setting->metadata().value(QStringLiteral("placeholder")).toString());
    {
        const QSignalBlocker blocker(edit);
        edit->setText(toEditor(setting->value()).toString());
    }
    edit->setToolTip(edit->text());
    connect(edit, &QLineEdit::textChanged, setting, [this, setting, options, edit](const QString& text) {
        applyEditorValue(setting, options, text, [edit](const QVariant& v) { setTextIfDifferent(edit, v.toString()); });
        edit->setToolTip(text);
    });
    connect(setting, &Setting::changed, edit, [this, options, edit](const QVariant&, const QVariant& value) {
        updateEditor([&]() { setTextIfDifferent(edit, options.transformer.toEditor(value).toString()); });
    });
    settingEntries.insert(setting, SettingEntry{options, edit, label});
    return edit;
}

QWidget* CustomizeSettings::addSetting(Setting* setting, SettingsOptions options)
{
    const QVariant defaultValue = setting->defaultValue();
    // The order decides: a bool gets a check box even if it has options, and options are tested
    // before numbers because an index setting is a number too and would end as a spin box. Sliders
    // and file browsers are not chosen here; a page asks for them directly.
    if (defaultValue.typeId() == QMetaType::Bool)
        return addCheckBox(setting, options);
    if (setting->metadata().contains(QStringLiteral("options")))
        return addComboBox(setting, options);
    // Only a number makes a spin box: Qt would convert any text to an int and lose it.
    if (isNumber(defaultValue))
        return addSpinBox(setting, options);
    return addLineEdit(setting, options);
}

// Labels, tooltips and value application.

QString CustomizeSettings::settingToolTip(const TrString& label, const TrString& description,
                                          const QString& defaultText, bool resetHint)
{
    // A full tip for a setting named Size with default 12 reads: Size in bold, the description,
    // "Default: 12", then the hint for restoring it. The hint hangs on the default text, so a
    // hidden default drops both.
    QString html = QStringLiteral("<b>") + label.translate() + QStringLiteral("</b>");
    if (!description.isEmpty())
        html += QStringLiteral("<p>") + description.translate() + QStringLiteral("</p>");
    if (!defaultText.isEmpty()) {
        html += QStringLiteral("<p>") + tr("Default:") + QLatin1Char(' ') + defaultText + QStringLiteral("</p>");
        if (resetHint)
            html += QStringLiteral("<small align='right'>") +
                    tr("%0 + Dbl click to restore default").replace(QStringLiteral("%0"), keyDisplayName(Qt::Key_Control)) +
                    QStringLiteral("</small>");
    }
    return html;
}

TrString CustomizeSettings::settingLabelText(const Setting* setting)
{
    // Looks for a TrString label first, then for plain text, and falls back on the setting's name.
    // A missing label casts to an empty TrString, which leads on to the next choice.
    TrString label = qvariant_cast<TrString>(setting->metadata().value(QStringLiteral("label")));
    if (label.sourceText.isEmpty()) {
        const QVariant raw = setting->metadata().value(QStringLiteral("label"));
        label.sourceText = raw.typeId() == QMetaType::QString ? raw.toString() : QString();
    }
    if (label.sourceText.isEmpty())
        label.sourceText = setting->name();
    return label;
}

QString CustomizeSettings::onOffText(bool on)
{
    return on ? tr("On") : tr("Off");
}

void CustomizeSettings::applyEditorValue(Setting* setting, SettingsOptions options, QVariant value,
                                         std::function<void(const QVariant&)> revert)
{
    // Converted first, so that the comparison below is between two values in the setting's own
    // form. An equal value ends here, which also stops the signal of an editor that has just been
    // put back.
    value = options.transformer.toSetting(value);
    if (updatingEditor || value == setting->value())
        return;
    // Asks only when there is a confirmText and needsConfirm, if given, agrees for this value;
    // without needsConfirm each new value is asked about.
    if (options.confirmText.isEmpty() || (options.needsConfirm && !options.needsConfirm(value))) {
        setting->setValue(value);
        return;
    }
    int result = 0;
    {
        // The inner scope destroys the dialog before the setting is written, so handlers of the
        // change do not run with it still alive.
        ConfirmDialog dialog(parentWidget(), TrString("CustomizeSettings", "Apply changes"),
                             {ConfirmButton(TrString("CustomizeSettings", "Apply"), 1, 0),
                              ConfirmButton(TrString("CustomizeSettings", "Cancel"), 0, 1)});
        result = dialog.runWithText(options.confirmText.translate(), nullptr, 1);
    }
    // Any answer but Apply's 1 puts the editor back to the stored value. With a transformer that
    // maps back to the same value, the editor's new signal finds nothing to change.
    if (result == 1)
        setting->setValue(value);
    else if (revert)
        revert(options.transformer.toEditor(setting->value()));
}

// Fills the box from table rows, key and text pairs or a plain list, and returns the shown text of
// the default option for the tool tip. The result stays empty when no option matches the default.
QString CustomizeSettings::setComboBoxOptions(ComboBox* box, const QVariant& givenOptions, const QVariant& value,
                                              const QVariant& defaultValue)
{
    const QVariant options = keyTextForm(givenOptions);
    // clear drops the selection and the first item added selects itself. Blocked, these steps
    // cannot write to the setting while retranslate refills the box.
    const QSignalBlocker blocker(box);
    box->clear();
    QString result;
    // With keyed options, a value whose key is not among them falls back to the first one.
    int current = 0;
    const QString valueText = value.toString();
    const QString defaultKey = defaultValue.toString();

    if (options.metaType() == QMetaType::fromType<TableOptions>()) {
        const auto table = options.value<TableOptions>();
        QList<TableComboBox::Option> rows;
        for (int i = 0; i < table.size(); ++i) {
            const auto& [key, cells] = table.at(i);
            QStringList texts;
            for (const QVariant& cell : cells)
                texts.append(translatedText(cell));
            if (key == valueText)
                current = i;
            if (key == defaultKey && !texts.isEmpty())
                result = texts.first();
            rows.append({key, texts});
        }
        auto* tableComboBox = qobject_cast<TableComboBox*>(box);
        SOFT_ASSERT(tableComboBox, "ComboBox is of wrong type.");
        if (tableComboBox) {
            tableComboBox->setOptions(rows);
            box->setCurrentIndex(current);
        }
    } else if (options.metaType() == QMetaType::fromType<KeyTextOptions>()) {
        const auto list = options.value<KeyTextOptions>();
        for (int i = 0; i < list.size(); ++i) {
            const auto& [key, text] = list.at(i);
            const QString shown = translatedText(text);
            box->addItem(shown, key);
            if (key == valueText)
                current = i;
            if (key == defaultKey)
                result = shown;
        }
        box->setCurrentIndex(current);
    } else if (options.canConvert<QVariantList>() && options.typeId() != QMetaType::QString) {
        const QVariantList list = options.toList();
        for (int i = 0; i < list.size(); ++i) {
            const QString shown = translatedText(list.at(i));
            // A plain item carries its position as its key, so retranslate can hand currentData
            // back as the index to select.
            box->addItem(shown, QVariant::fromValue(uint(i)));
            // An invalid default would convert to 0 and pass for the first option, hence the
            // check.
            if (defaultValue.isValid() && i == defaultValue.toInt())
                result = shown;
        }
        box->setCurrentIndex(value.toInt());
    } else {
        box->setCurrentIndex(0);
    }
    return result;
}

// Layout, language and search.

void CustomizeSettings::updateLabelWidths()
{
    // addRow asks for a pass with each labelled row; the flag folds the requests into one, so a
    // page of 40 rows built in one go is measured once, after the event loop gets control again.
    if (labelWidthsQueued)
        return;
    labelWidthsQueued = true;
    QMetaObject::invokeMethod(this, [this]() { runLabelWidthPass(); }, Qt::QueuedConnection);
}

void CustomizeSettings::runLabelWidthPass()
{
    int widest = 0;
    for (const RowInfo& info : std::as_const(rowInfos)) {
        if (info.labelWidget)
            widest = std::max(widest, info.labelWidget->sizeHint().width());
    }
    // The widest label sets the common width up to labelWidthMax: with a limit of 150, labels of
    // 60 and 90 give 90, while one of 180 gives 150. Hidden rows are measured too.
    const int width = std::min(labelWidthMax, widest);
    for (const RowInfo& info : std::as_const(rowInfos)) {
        if (info.labelWidget)
            info.labelWidget->setMinimumWidth(width);
    }
    updateSettingWidths();
    rowsHolder->updateGeometry();
    if (scrollArea)
        scrollArea->updateGeometry();
    ++widthPasses;
    // Cleared at the end, so a request raised during the pass does not queue another one.
    labelWidthsQueued = false;
}

void CustomizeSettings::updateSettingWidths()
{
    // The editors of a page line up in one width, which grows to the longest text any of them
    // shows in the current language.
    int width = settingWidthMax;
    // settingWidthMax is the starting width, not a ceiling: with 120 and one editor that needs
    // 150, all become 150 wide.
    for (const QWidget* editor : std::as_const(fixedWidthEditors)) {
        width = std::max(width, editor->minimumSizeHint().width());
        // A drop-down list keeps the least size it measured first; the size it asks for follows
        // the options it was given again in another language.
        if (qobject_cast<const QComboBox*>(editor))
            width = std::max(width, editor->sizeHint().width());
    }
    for (QWidget* editor : std::as_const(fixedWidthEditors))
        editor->setFixedWidth(width);
}

void CustomizeSettings::setMaxLabelWidth(int width)
{
    labelWidthMax = width;
    updateLabelWidths();
}

void CustomizeSettings::setMaxSettingWidth(int width)
{
    settingWidthMax = width;
    updateSettingWidths();
}

void CustomizeSettings::setLabelSpacing(int value)
{
    // addRow reads the spacing as it builds a row, so a new value counts for rows added after it.
    spacing = value;
    updateSettingWidths();
}

bool CustomizeSettings::event(QEvent* event)
{
    // A new style can change fonts and margins, and with them the measured label widths.
    if (event->type() == QEvent::StyleChange)
        updateLabelWidths();
    return QFrame::event(event);
}

bool CustomizeSettings::filter(const QString& text, bool titleMatched)
{
    return filterer->filter(text, titleMatched ? WidgetFilterer::AlwaysVisible : 0);
}

void CustomizeSettings::retranslate()
{
    auto setDefault = [this](const QString& key, const QString& text) {
        // An empty default text marks a hidden default, and it must stay empty or the tool tip
        // would begin to show it.
        auto it = rowInfos.find(key);
        if (it != rowInfos.end() && !it->defaultText.isEmpty())
            it->defaultText = text;
    };
    for (auto it = spinBoxEntries.cbegin(); it != spinBoxEntries.cend(); ++it) {
        static_cast<SpinBox*>(it->editor)->setSuffix(it->suffix.translate());
        setDefault(it.key(), numberDefaultText(it->defaultValue, it->suffix));
    }
    for (auto it = sliderEntries.cbegin(); it != sliderEntries.cend(); ++it) {
        static_cast<Slider*>(it->editor)->setSuffix(it->suffix.translate());
        setDefault(it.key(), numberDefaultText(it->defaultValue, it->suffix));
    }
    for (auto it = checkBoxEntries.cbegin(); it != checkBoxEntries.cend(); ++it)
        setDefault(it.key(), onOffText(it->defaultState));
    for (auto it = textEntries.cbegin(); it != textEntries.cend(); ++it) {
        setDefault(it.key(), textDefaultText(it->defaultText));
        if (it->browseButton)
            it->browseButton->setToolTip(tr("Browse"));
    }
    for (auto it = comboEntries.cbegin(); it != comboEntries.cend(); ++it) {
        // currentData is read before the call clears the box, so the present choice is found again
        // among the new texts by its key.
        const QString text = setComboBoxOptions(it->combo, it->options, it->combo->currentData(), it->defaultValue);
        setDefault(it.key(), text);
    }
    // The tips come last because they quote the default texts renewed above. New texts have new
    // widths, hence the pass at the end.
    for (const RowInfo& info : std::as_const(rowInfos)) {
        if (info.labelWidget)
            info.labelWidget->setToolTip(settingToolTip(info.label, info.description, info.defaultText,
                                                        info.labelWidget->setting != nullptr));
    }
    updateLabelWidths();
}

QString CustomizeSettings::settingsToJson() const
{
    QMap<QString, Setting*> byKey;
    QMap<QString, QStringList> children;
    QHash<const Setting*, QVariant> listedDefaults;
    for (auto it = settingEntries.cbegin(); it != settingEntries.cend(); ++it) {
        Setting* setting = it.key();
        if (it->options.parent)
            children[it->options.parent->key()].append(setting->name());
        byKey.insert(setting->key(), setting);
        // Taken in the editor's form, which is the form the option keys are compared in.
        listedDefaults.insert(setting, it->options.transformer.toEditor(setting->defaultValue()));
    }

    QJsonObject page;
    // A parent without an entry of its own has nothing to describe it, so it is left out.
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it) {
        const Setting* setting = it.value();
        const QVariantMap& metadata = setting->metadata();
        const QVariant listed = listedDefaults.value(setting);
        QString defaultText;
        if (!metadata.value(QStringLiteral("hideDefault")).toBool()) {
            if (listed.metaType() == QMetaType::fromType<bool>()) {
                defaultText = listed.toBool() ? QStringLiteral("On") : QStringLiteral("Off");
            } else {
                defaultText = listed.toString();
                const QVariant optionsValue = keyTextForm(metadata.value(QStringLiteral("options")));
                const QVariant* options = optionsValue.isValid() ? &optionsValue : nullptr;
                if (defaultText.isEmpty()) {
                    defaultText = QStringLiteral("Empty");
                } else if (options) {
                    if (options->metaType() == QMetaType::fromType<TableOptions>()) {
                        for (const auto& [key, cells] : options->value<TableOptions>())
                            if (key == defaultText) {
                                // The table's cells are all joined here, so cells A and B give "A
                                // - B", where the tool tip names the first cell alone.
                                QStringList texts;
                                for (const QVariant& cell : cells)
                                    texts.append(translatedText(cell));
                                defaultText = texts.join(QStringLiteral(" - "));
                            }
                    } else if (options->metaType() == QMetaType::fromType<KeyTextOptions>()) {
                        for (const auto& [key, text] : options->value<KeyTextOptions>())
                            if (key == defaultText)
                                defaultText = translatedText(text);
                    } else if (options->canConvert<QVariantList>() && options->typeId() != QMetaType::QString) {
                        const QVariantList list = options->toList();
                        bool isNumber = false;
                        const int index = listed.toInt(&isNumber);
                        // In a list of three, a default of 1 gives the second text; 5 or a word is
                        // outside the list and keeps the value's own text.
                        if (isNumber && index >= 0 && index < list.size())
                            defaultText = translatedText(list.at(index));
                    }
                }
            }
        }
        QJsonObject entry;
        entry.insert(QStringLiteral("default"), defaultText);
        entry.insert(QStringLiteral("description"), metadataText(setting, "description").translate());
        entry.insert(QStringLiteral("displayName"), metadataText(setting, "label").translate());
        if (metadata.contains(QStringLiteral("suffix")))
            entry.insert(QStringLiteral("suffix"), metadataText(setting, "suffix").translate());
        if (const auto nested = children.constFind(it.key()); nested != children.cend()) {
            QStringList names = *nested;
            // The names were gathered in the order of the settings' table, which does not follow
            // names; sorting keeps the output the same from run to run.
            std::sort(names.begin(), names.end());
            entry.insert(QStringLiteral("children"), QJsonArray::fromStringList(names));
        }
        page.insert(setting->name(), entry);
    }
    return QString::fromUtf8(QJsonDocument(page).toJson(QJsonDocument::Indented));
}

#include "moc_CustomizeSettings.cpp"
