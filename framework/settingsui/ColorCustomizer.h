#pragma once

#include "core/TrString.h"
#include "settingsui/ColorPreset.h"
#include "settingsui/ColorRole.h"
#include "settingsui/CustomizeSettings.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class ColorButton;
class ColorSelector;
class FlowLayout;
class IconButton;
class QBoxLayout;
class QFileSystemWatcher;
class QFont;
class QJsonObject;
class QLabel;
class QPushButton;
class QTranslator;
class RichTextLabel;
class Setting;
class WidgetFilterer;

// The appearance page of the settings window and the theme behind it: the colour roles, the
// style-sheet templates whose placeholders stand for them, the colour presets, the application
// opacity and font, and the interface language.
//
// A placeholder is "%" and the decimal digits right after it: the role index, or 99 for the
// window corner radius. A role placeholder may be followed by one of " lighter", " darker",
// " inverted", " highlight" and " lowlight", which select a derived shade.
class ColorCustomizer : public CustomizeSettings
{
    Q_OBJECT
public:
    // One available translation catalogue.
    struct LangInfo
    {
        QString id;
        QString path;
        QString name;
        QString translatedName;
        bool custom = false;
    };

    // The flag is only kept; nothing depends on it.
    explicit ColorCustomizer(bool flag, QWidget* parent = nullptr);
    ~ColorCustomizer() override;

    // Registers a role; its colour is the setting "Appearance/Active/Colors"/<name>, and every
    // preset gets it too. position places its row on the page (negative appends).
    void addColor(const TrString& name, const QColor& defaultColor, int role, int position);
    void addPreset(const TrString& name, bool custom);
    // Registers a template; returns its id. Removed ids are reused, oldest first.
    int addStyle(const QString& text);
    // The template read from a file (a resource, as text); -1 when it cannot be opened.
    int addStyleFile(const QString& path);
    void removeStyle(int id);

    // Every template rendered with the active colours and the rounded-corners choice.
    QString activeStyleSheet() const;
    QString styleSheetForPreset(const QString& name) const;
    // Renders the templates with a colour table of role index to colour.
    QString renderStyleSheet(QHash<int, QColor> colors, bool roundedCorners) const;
    // Emits a queued style update at once.
    void flushStyle();
    void scheduleStyleUpdate();

    // The opacity the windows take: the active set's value, kept within 0.3 and 1 whatever is
    // stored.
    double masterOpacity() const;
    void setMasterOpacityPercent(int percent);

    void applyPreset(int index);
    int presetCount() const { return int(presets.size()); }
    ColorPreset* presetAt(int index) const { return presets.value(index); }
    // The first preset of that name; the active set when there is none.
    ColorPreset* presetByName(const QString& name) const;
    ColorPreset* activePreset() const { return active; }
    const ColorRole* colorRole(const QString& roleName, const QString& presetName) const;
    void setPresetColor(const QString& roleName, const QColor& color, const QString& presetName);
    void setPresetDefaultColor(const QString& roleName, const QColor& color, const QString& presetName);
    // Resets the user preset of that name to its defaults.
    void resetPreset(const QString& name);

    void setColorLabel(const QString& roleName, const TrString& label);
    void updateColorButton(const QString& roleName);

    // Colour editing from the page's rows.
    void editColor(const QString& roleName);
    void previewColor(const QColor& color);
    void commitEditedColor();
    void deletePreset();
    void saveToPreset();

    // Languages.
    void scanTranslations(const QString& folder, bool custom);
    void applyLanguage(const QVariant& newValue);
    void loadLanguage(const LangInfo& info);
    const QMap<QString, LangInfo>& languageList() const { return languages; }
    // The language setting's value when it names no catalogue and no file, so the texts fell back
    // to English; empty otherwise.
    QString unknownLanguage() const { return m_unknownLanguage; }
    Setting* languageSetting() const { return language.get(); }
    QTranslator* languageTranslator() const;
    // Qt's own catalogue for the chosen language; null or not installed where the system has none.
    QTranslator* qtCatalogue() const;
    QFileSystemWatcher* languageWatcher() const;

    bool filter(const QString& text, bool titleMatched) override;
    bool eventFilter(QObject* object, QEvent* event) override;

    // The page's rows and buttons are made when it is first shown or one of them is asked for:
    // the theme behind them is needed at start, the page seldom.
    void ensurePage();
    void setVisible(bool visible) override;
    ColorButton* colorButton(const QString& roleName);
    QLabel* colorLabel(int role);
    IconButton* presetCloseButton();
    ColorSelector* colorSelector() const { return selector; }
    Setting* roundedCornersSetting() const { return roundedCorners.get(); }

Q_SIGNALS:
    void styleUpdated(QString updatedStyle);
    void fontUpdated(QFont updatedFont);
    void masterOpacityUpdated(double updatedMasterOpacity);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    struct StyleSegment
    {
        QString text;
        int placeholder = -1;
        int modifier = 0;
    };
    struct StyleEntry
    {
        QString text;
        std::vector<StyleSegment> segments;
        void parse();
    };

    void buildLanguageList();
    void createSettings();
    void scanTranslations(const QString& folder, bool custom, const QHash<QString, QJsonObject>& descriptions);
    void buildPage();
    void addColorRow(const TrString& name, const QColor& defaultColor, int role, int position);
    void addPresetButton(int index);
    void applyColorLabel(const QString& roleName, const TrString& label);
    void watchLanguageFile(const QString& path);
    void loadQtCatalogue(const QString& language);

    std::vector<StyleEntry> styles;
    QList<int> freeIds;
    ColorPreset* active = nullptr;
    QList<ColorPreset*> presets;
    QHash<int, ColorRole> roles;
    // The colour list's order for the page to come: the roles, and -1 for the list's title.
    QList<int> colorRowOrder{-1};
    QList<QPair<QString, TrString>> colorLabelChanges;
    bool pageBuilt = false;
    bool styleDirty = false;
    std::unique_ptr<Setting> roundedCorners;
    std::unique_ptr<Setting> language;

    QHash<QString, ColorButton*> colorButtons;
    QHash<int, QLabel*> colorLabels;
    QHash<int, RichTextLabel*> colorRichLabels;
    QHash<int, QString> colorLabelTexts;
    QWidget* presetFrame = nullptr;
    FlowLayout* presetLayout = nullptr;
    IconButton* closeButton = nullptr;
    QBoxLayout* colorLayout = nullptr;
    ColorSelector* selector = nullptr;
    TrString colorsTitle;
    QString editedRole;
    QColor colorBeforeEdit;
    WidgetFilterer* pageFilterer = nullptr;

    QMap<QString, LangInfo> languages;
    QString m_unknownLanguage;
    QPointer<QTranslator> translator;
    QPointer<QTranslator> qtTranslator;
    QPointer<QFileSystemWatcher> watcher;
    QPointer<QObject> initBlocker;
};
