#pragma once

#include "core/TrString.h"
#include "settingsui/CustomizeWindowTab.h"

#include <QFrame>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>

class CheckBox;
class ComboBox;
class LineEdit;
class QAbstractButton;
class QBoxLayout;
class QSpacerItem;
class RichTextLabel;
class ScrollArea;
class Setting;
class SettingLabel;
class Slider;
class SpinBox;
class WidgetFilterer;

// Value conversions between a setting and its editor.
struct CustomizeSettingTransformer
{
    std::function<QVariant(const QVariant&)> toSetting = [](const QVariant& v) { return v; };
    std::function<QVariant(const QVariant&)> toEditor = [](const QVariant& v) { return v; };
};

// What a row needs besides its editor; every field has a default, callers set what they need.
struct CustomizeSettingsOptions
{
    Setting* parent = nullptr;
    QVariant parentValue;
    TrString confirmText;
    std::function<bool(const QVariant&)> needsConfirm;
    int index = -1;
    bool hideDefault = false;
    Setting* setting = nullptr;
    CustomizeSettingTransformer transformer;
};

// A settings page assembled row by row: a label on the left, an editor on the right. Typed
// editors are bound to settings both ways, and every accepted change is written at once.
class CustomizeSettings : public QFrame, public CustomizeWindowTab
{
    Q_OBJECT
    Q_PROPERTY(int maxLabelWidth READ maxLabelWidth WRITE setMaxLabelWidth)
    Q_PROPERTY(int maxSettingWidth READ maxSettingWidth WRITE setMaxSettingWidth)
    Q_PROPERTY(int labelSpacing READ labelSpacing WRITE setLabelSpacing)
public:
    enum Option {
        AddStretch = 1,
        Scrollable = 2,
        HideInactiveChildren = 4,
        LabelTogglesCheckBox = 8,
    };
    Q_DECLARE_FLAGS(Options, Option)

    // The shapes of a combo box's "options": a table of (key, cells), a list of (key, text), or a
    // plain list of texts whose item data is the index.
    using TableOptions = QList<std::pair<QString, QList<QVariant>>>;
    using KeyTextOptions = QList<std::pair<QString, QVariant>>;

    // Declared outside so that they are complete where the add operations default them.
    using SettingTransformer = CustomizeSettingTransformer;
    using SettingsOptions = CustomizeSettingsOptions;

    explicit CustomizeSettings(QWidget* parent = nullptr, Options options = {});
    ~CustomizeSettings() override;

    QFrame* addWidgetRow(QWidget* editor, const TrString& label, const TrString& description = TrString(),
                         const QString& defaultText = QString(), SettingsOptions options = {});
    QSpacerItem* addSpacing(int height, SettingsOptions options = {});
    RichTextLabel* addLabel(const TrString& text, SettingsOptions options = {});

    CheckBox* addCheckBox(Setting* setting, SettingsOptions options = {});
    ComboBox* addComboBox(Setting* setting, SettingsOptions options = {});
    SpinBox* addSpinBox(Setting* setting, SettingsOptions options = {});
    Slider* addSlider(Setting* setting, SettingsOptions options = {});
    LineEdit* addLineEdit(Setting* setting, SettingsOptions options = {});
    LineEdit* addFileBrowser(Setting* setting, std::function<QString(const QString&)> browse,
                             SettingsOptions options = {});
    QWidget* addSetting(Setting* setting, SettingsOptions options = {});

    CheckBox* addCheckBox(const TrString& label, const TrString& description, bool state, SettingsOptions options = {});
    ComboBox* addComboBox(const TrString& label, const TrString& description, const QVariant& choices,
                          const QVariant& defaultValue, SettingsOptions options = {});
    SpinBox* addSpinBox(const TrString& label, const TrString& description, int min, int max, int value,
                        const TrString& suffix, SettingsOptions options = {});
    Slider* addSlider(const TrString& label, const TrString& description, int min, int max, int value,
                      const TrString& suffix, SettingsOptions options = {});
    LineEdit* addLineEdit(const TrString& label, const TrString& description, const QString& text,
                          SettingsOptions options = {});
    LineEdit* addFileBrowser(const TrString& label, const TrString& description,
                             std::function<QString(const QString&)> browse, const QString& text,
                             SettingsOptions options = {});

    static QString settingToolTip(const TrString& label, const TrString& description, const QString& defaultText,
                                  bool resetHint);
    static TrString settingLabelText(const Setting* setting);
    static QString onOffText(bool on);
    // Fills the box with the choices, selects value and returns the default's display text (null
    // when no choice is the default).
    static QString setComboBoxOptions(ComboBox* box, const QVariant& options, const QVariant& value,
                                      const QVariant& defaultValue);

    void applyEditorValue(Setting* setting, SettingsOptions options, QVariant value,
                          std::function<void(const QVariant&)> revert);

    bool filter(const QString& text, bool titleMatched) override;
    // Every setting bound to an editor of the page with its label, description, suffix, default as
    // the editor shows it and nested settings, as indented JSON. Needs no window on screen.
    QString settingsToJson() const;

    void updateLabelWidths();
    void updateSettingWidths();

    int maxLabelWidth() const { return labelWidthMax; }
    void setMaxLabelWidth(int width);
    int maxSettingWidth() const { return settingWidthMax; }
    void setMaxSettingWidth(int width);
    int labelSpacing() const { return spacing; }
    void setLabelSpacing(int value);

    // The label of the row whose label has this source text, or null.
    SettingLabel* rowLabel(const QString& sourceText) const { return rowInfos.value(sourceText).labelWidget; }
    QString rowDefaultText(const QString& sourceText) const { return rowInfos.value(sourceText).defaultText; }
    // Width passes run so far, for measuring that many rows cost one.
    int labelWidthPasses() const { return widthPasses; }
    ScrollArea* scrollWidget() const { return scrollArea; }

protected:
    bool event(QEvent* event) override;
    // Adds an editor as a row of the page, with a label unless the label is empty.
    QFrame* addRow(QWidget* editor, const TrString& label, const TrString& description, const QString& defaultText,
                   const SettingsOptions& options);

private:
    struct SettingEntry
    {
        SettingsOptions options;
        QWidget* editor = nullptr;
        TrString label;
    };
    struct RowInfo
    {
        SettingLabel* labelWidget = nullptr;
        TrString label;
        TrString description;
        QString defaultText;
    };
    struct ComboEntry
    {
        ComboBox* combo = nullptr;
        QVariant options;
        QVariant defaultValue;
    };
    struct NumberEntry
    {
        QWidget* editor = nullptr;
        TrString suffix;
        int defaultValue = 0;
    };
    struct CheckEntry
    {
        QAbstractButton* box = nullptr;
        bool defaultState = false;
    };
    struct TextEntry
    {
        LineEdit* lineEdit = nullptr;
        QAbstractButton* browseButton = nullptr;
        QString defaultText;
    };

    void runLabelWidthPass();
    void retranslate();
    void fixWidth(QWidget* editor);
    // Writes a setting's value into its editor unless the page is writing a setting itself.
    void updateEditor(const std::function<void()>& write);
    template <typename Editor>
    void bindSetting(Setting* setting, SettingsOptions options, Editor* editor, QWidget* recorded);
    static QString numberDefaultText(int value, const TrString& suffix);
    static QString textDefaultText(const QString& text);

    int labelWidthMax = 300;
    int settingWidthMax = 150;
    int spacing = 10;
    bool labelWidthsQueued = false;
    ScrollArea* scrollArea = nullptr;
    QFrame* rowsHolder = nullptr;
    QBoxLayout* rowsLayout = nullptr;
    QHash<Setting*, SettingEntry> settingEntries;
    QHash<QString, RowInfo> rowInfos;
    QHash<QString, ComboEntry> comboEntries;
    QHash<QString, NumberEntry> spinBoxEntries;
    QHash<QString, NumberEntry> sliderEntries;
    QHash<QString, CheckEntry> checkBoxEntries;
    QHash<QString, TextEntry> textEntries;
    QList<QWidget*> fixedWidthEditors;
    WidgetFilterer* filterer = nullptr;
    bool writingSetting = false;
    bool updatingEditor = false;
    bool hideInactiveChildren = false;
    bool labelTogglesCheckBox = false;
    int widthPasses = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CustomizeSettings::Options)
