/*
 * Keeps the program's theme and language and builds the settings page that edits them. Each colour
 * has a role number and a setting, whose change handler writes into the active preset; style texts
 * are split once into segments with placeholders for those roles. A change marks the style dirty,
 * and one queued flush renders the sheet and emits styleUpdated. Presets are copied into the
 * active one or overwritten from it. The widgets are built when first needed, so what is
 * registered earlier is kept and replayed by ensurePage().
 */
#include "settingsui/ColorCustomizer.h"

#include "core/Setting.h"
#include "core/Settings.h"
#include "core/Translator.h"
#include "editors/ColorButton.h"
#include "editors/ColorSelector.h"
#include "editors/ColorUtils.h"
#include "widgets/ConfirmButton.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/FlowLayout.h"
#include "widgets/IconButton.h"
#include "widgets/RichTextLabel.h"
#include "widgets/WidgetFilterer.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCursor>
#include <QDirIterator>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTextStream>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Dynamic property that ties a button to its preset by the preset's untranslated name. The shared
// close button takes it over from the preset button under the mouse.
const char* const presetNameProperty = "presetName";
// Used as a key of the languages table, so it has to equal the base name of the English
// catalogue's file.
const QString fallbackLanguage = QStringLiteral("english");

QString colorToStyleText(QColor color)
{
    // Qt's style sheets read an alpha of 1 or less as a fraction, so 1 out of 255 would come out
    // opaque. 2 is the smallest value read on the 0 to 255 scale. Red at alpha 128 becomes
    // rgba(255,0,0,128), opaque red #ff0000.
    if (color.alpha() < 2)
        color.setAlpha(2);
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

// The numbers are those StyleEntry::parse() gives the words after a placeholder; a new modifier
// needs an entry in both places. 0, no modifier, leaves the colour as it is.
QColor modified(const QColor& color, int modifier)
{
    switch (modifier) {
    case 1:
        return color.lighter(150);
    case 2:
        return color.darker(200);
    case 3:
        return contrastTextColor(color);
    case 4:
        return highlightColor(color);
    case 5:
        return lowlightColor(color);
    default:
        return color;
    }
}

// Swallows the language changes that installing the first catalogues sends, so that start-up does
// not retranslate every window; then it is gone.
class LanguageInitBlocker : public QObject
{
public:
    explicit LanguageInitBlocker(QObject* parent)
        : QObject(parent)
    {
    }

    // Installed on the application object, so it sees the events on their way to the program's
    // objects. Returning true ends a language change here, before any window hears of it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Both the program's catalogue and Qt's send one; the page ends the wait once it has
        // loaded them.
        if (event->type() != QEvent::LanguageChange)
            return QObject::eventFilter(watched, event);
        return true;
    }

    // The filter is taken off at once, so the next language change gets through, while the object
    // itself is deleted later from the event loop.
    void leave()
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
    }
};

// The preset buttons' frame: wide enough for three buttons in a row.
class PresetFrame : public QFrame
{
public:
    PresetFrame(ColorCustomizer* page, QWidget* parent)
        : QFrame(parent)
        , page(page)
    {
    }

    QSize sizeHint() const override
    {
        QSize hint = QFrame::sizeHint();
        // The first preset has no button until the page has made one; until then the frame keeps
        // its ordinary hint. With a button 100 wide and spacing 0 the hint is at least 300.
        if (page->presetCount() > 0 && page->presetAt(0)->button) {
            const int spacing = layout() ? std::max(0, layout()->spacing()) : 0;
            hint.setWidth(std::max(hint.width(), 3 * page->presetAt(0)->button->sizeHint().width() + 2 * spacing));
        }
        return hint;
    }

private:
    ColorCustomizer* page;
};

} // namespace

ColorCustomizer::ColorCustomizer(bool, QWidget* parent)
    : CustomizeSettings(parent, Options(AddStretch | Scrollable))
    , pageFilterer(new WidgetFilterer(this))
{
    colorsTitle = TrString("ColorCustomizer", "Colors");
    buildLanguageList();
    // The active preset is not in the presets list. It must exist before createSettings(), which
    // stores opacity and font in its group and its members.
    active = new ColorPreset(this, TrString("ColorCustomizer", "Active"), false, &roles);
    createSettings();
}

ColorCustomizer::~ColorCustomizer()
{
    // The translators and the blocker are registered with the application object, so they are
    // taken off here, before the page's children are deleted.
    if (translator)
        QCoreApplication::removeTranslator(translator);
    if (qtTranslator)
        QCoreApplication::removeTranslator(qtTranslator);
    if (initBlocker && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(initBlocker);
}

// Languages.

void ColorCustomizer::buildLanguageList()
{
    // A missing or unreadable description file leaves this table empty, and the catalogues are
    // then named after their files.
    QHash<QString, QJsonObject> descriptions;
    QFile file(QStringLiteral(":/translations/languages.json"));
    if (file.open(QIODevice::ReadOnly)) {
        const QJsonArray entries = QJsonDocument::fromJson(file.readAll()).array();
        for (const QJsonValue& value : entries) {
            const QJsonObject object = value.toObject();
            if (object.contains(QLatin1String("id")))
                descriptions.insert(object.value(QLatin1String("id")).toString(), object);
        }
    }
    // The built-in catalogues come first and so keep their plain ids. A file "english.qm" in the
    // lang folder is then listed as "english - 1" and does not replace the built-in one.
    scanTranslations(QStringLiteral(":/translations/"), false, descriptions);
    scanTranslations(applicationDir().filePath(QStringLiteral("lang")), true, descriptions);

    QList<LangInfo> sorted = languages.values();
    std::stable_sort(sorted.begin(), sorted.end(), [](const LangInfo& a, const LangInfo& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    TableOptions options;
    // The id is the value of the option, the two names are what the user sees. The names have no
    // translation context, since a language is shown under its own name whatever the current one
    // is.
    for (const LangInfo& info : sorted)
        options.append({info.id, {QVariant::fromValue(TrString(QString(), info.name)),
                                  QVariant::fromValue(TrString(QString(), info.translatedName))}});

    auto* blocker = new LanguageInitBlocker(this);
    initBlocker = blocker;
    // Must be in place before the setting is created: EmitInitialValue runs applyLanguage() during
    // that call, and installing a translator sends the language change straight away.
    QCoreApplication::instance()->installEventFilter(blocker);

    QVariantMap metadata;
    metadata.insert(QStringLiteral("label"), QVariant::fromValue(TrString("Setting", "Language")));
    metadata.insert(QStringLiteral("options"), QVariant::fromValue(options));
    Setting::createConnected(language, QStringLiteral("Language"), fallbackLanguage, 2, 0,
                             QStringLiteral("Appearance/"), metadata, this,
                             [this](const QVariant&, const QVariant& newValue) { applyLanguage(newValue); },
                             Setting::EmitInitialValue);
    // An empty catalogue sends no language change: the blocker must not wait for the user's first
    // real one.
    if (initBlocker)
        static_cast<LanguageInitBlocker*>(initBlocker.data())->leave();
}

void ColorCustomizer::scanTranslations(const QString& folder, bool custom)
{
    // Without descriptions each catalogue found is named after its file.
    scanTranslations(folder, custom, {});
}

void ColorCustomizer::scanTranslations(const QString& folder, bool custom, const QHash<QString, QJsonObject>& descriptions)
{
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // Subfolders are walked too. The suffix is what follows the last dot and the base name
        // what precedes the first, so "german.new.qm" is listed as "german".
        const QFileInfo info(it.next());
        if (info.isDir() || info.suffix() != QLatin1String("qm"))
            continue;
        const QString baseName = info.baseName();
        QString id = baseName;
        // Counts up until the id is free: with "german" and "german - 1" taken, the next file of
        // that name becomes "german - 2". Without this, the insert below would replace the earlier
        // entry.
        for (int counter = 1; languages.contains(id); ++counter)
            id = QStringLiteral("%1 - %2").arg(baseName).arg(counter);
        LangInfo entry;
        entry.id = id;
        entry.path = info.absoluteFilePath();
        entry.custom = custom;
        if (!custom && descriptions.contains(id)) {
            const QJsonObject description = descriptions.value(id);
            entry.name = description.value(QLatin1String("name")).toString(baseName);
            entry.translatedName = description.value(QLatin1String("translatedName")).toString();
        } else {
            // "klingon.qm" is shown as "Klingon". The check for an empty name is needed because
            // at(0) must not be called on an empty string.
            entry.name = baseName.isEmpty() ? baseName : baseName.at(0).toUpper() + baseName.mid(1);
            entry.translatedName = custom ? QStringLiteral("Custom") : QString();
        }
        languages.insert(id, entry);
    }
}

void ColorCustomizer::applyLanguage(const QVariant& newValue)
{
    // The old translator is taken off before it loads anything new, and the object is reused.
    // loadLanguage() uses it unchecked, so it has to exist from here on.
    if (translator)
        QCoreApplication::removeTranslator(translator);
    else
        translator = new QTranslator(this);
    if (qtTranslator)
        QCoreApplication::removeTranslator(qtTranslator);
    delete watcher;

    // The value is tried as an id, then as a shown name, then as the path of a catalogue file. One
    // that is none of these is remembered in m_unknownLanguage and the fallback is loaded. An
    // empty value reaches loadLanguage() with an empty path, which also ends in the fallback.
    const QString value = newValue.toString();
    m_unknownLanguage.clear();
    auto it = languages.constFind(value);
    if (it != languages.constEnd()) {
        loadLanguage(it.value());
        return;
    }
    // A language given by hand (on the command line) may be named as the list shows it.
    for (const LangInfo& info : std::as_const(languages)) {
        // Built-in catalogues without a description have an empty translated name, which an empty
        // value would match; hence the check.
        if (!value.isEmpty()
            && (info.name.compare(value, Qt::CaseInsensitive) == 0 || info.translatedName.compare(value, Qt::CaseInsensitive) == 0)) {
            loadLanguage(info);
            return;
        }
    }
    if (!value.isEmpty() && !QFileInfo(value).isFile()) {
        QStringList known;
        for (const LangInfo& info : std::as_const(languages))
            known.append(info.id);
        m_unknownLanguage = value;
        qWarning().noquote() << QStringLiteral("There is no language \"%1\": the texts are in English. Known languages: %2.")
                                    .arg(value, known.join(QStringLiteral(", ")));
        if (languages.contains(fallbackLanguage))
            loadLanguage(languages.value(fallbackLanguage));
        return;
    }
    // The id stays empty, so it differs from the fallback's and a file that fails to load still
    // leads to the fallback. Marked custom, the file is watched for changes.
    LangInfo fromPath;
    fromPath.path = value;
    fromPath.custom = true;
    loadLanguage(fromPath);
}

void ColorCustomizer::loadLanguage(const LangInfo& info)
{
    if (!info.path.isEmpty() && QFileInfo::exists(info.path) && translator->load(info.path)) {
        // Qt searches the translator installed last first. Installing Qt's catalogue before the
        // program's lets the program's own texts win where both have one.
        loadQtCatalogue(translator->language());
        QCoreApplication::installTranslator(translator);
        if (info.custom)
            watchLanguageFile(info.path);
        return;
    }
    qDebug().nospace().noquote() << Q_FUNC_INFO << ": ";
    qWarning().noquote() << QStringLiteral("Failed to load language from '%1'").arg(info.path);
    // Comparing the ids ends the recursion: when the fallback itself cannot be loaded, no
    // catalogue is installed and the source texts are shown.
    if (info.id != fallbackLanguage && languages.contains(fallbackLanguage))
        loadLanguage(languages.value(fallbackLanguage));
}

void ColorCustomizer::loadQtCatalogue(const QString& language)
{
    // Qt's own dialogs and texts (the file dialogs above all) speak the catalogue's language
    // through the system's Qt catalogues, where it has one; the program's own still loads without.
    if (language.isEmpty())
        return;
    if (!qtTranslator)
        qtTranslator = new QTranslator(this);
    // For the language "de" this looks for qtbase_de.qm in Qt's own translations folder. When
    // nothing is found, the translator stays uninstalled, as applyLanguage() left it.
    if (qtTranslator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTranslator);
}

QTranslator* ColorCustomizer::qtCatalogue() const
{
    // A translator here need not be installed: it is made before the search for a catalogue and is
    // kept when that finds none.
    return qtTranslator;
}

QTranslator* ColorCustomizer::languageTranslator() const
{
    return translator;
}

QFileSystemWatcher* ColorCustomizer::languageWatcher() const
{
    return watcher;
}

void ColorCustomizer::watchLanguageFile(const QString& path)
{
    if (watcher)
        watcher->deleteLater();
    // The absolute path is captured below, so later reloads don't depend on the working directory.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    watcher = new QFileSystemWatcher(this);
    watcher->addPath(absolute);
    connect(watcher, &QFileSystemWatcher::fileChanged, this, [this, absolute](const QString&) {
        // The signal also comes when the file is removed; the texts already loaded then stay in
        // use.
        if (!QFileInfo::exists(absolute))
            return;
        // Saving by writing a new file and renaming it over the old one ends the watch on Linux.
        if (watcher && !watcher->files().contains(absolute))
            watcher->addPath(absolute);
        // Loading new data into a translator tells no window about it. Taking it off and
        // installing it again sends the language change that makes them fetch their texts anew.
        QCoreApplication::removeTranslator(translator);
        if (translator->load(absolute))
            QCoreApplication::installTranslator(translator);
    });
}

// The page.

void ColorCustomizer::createSettings()
{
    QVariantMap opacityMetadata;
    opacityMetadata.insert(QStringLiteral("label"), QVariant::fromValue(TrString("Setting", "Application opacity")));
    opacityMetadata.insert(QStringLiteral("description"),
                           QVariant::fromValue(TrString("Setting", "Globally adjust opacity of the window.")));
    // Keep these bounds equal to those in masterOpacity() and, as 30 to 100 percent, in
    // setMasterOpacityPercent().
    opacityMetadata.insert(QStringLiteral("min"), 0.3f);
    opacityMetadata.insert(QStringLiteral("max"), 1);
    opacityMetadata.insert(QStringLiteral("multiplier"), 100);
    opacityMetadata.insert(QStringLiteral("suffix"), QVariant::fromValue(TrString(QString(), QStringLiteral("%"))));
    // Opacity and font are stored in the active preset's group, as part of the theme. Rounded
    // corners and the language go under "Appearance/" and belong to the page. The handler sends
    // the clamped masterOpacity() and not the raw stored value.
    Setting::createConnected(active->masterOpacity, QStringLiteral("MasterOpacity"), 1.0f, 2, 0,
                             active->settingsGroup(), opacityMetadata, this,
                             [this] { Q_EMIT masterOpacityUpdated(masterOpacity()); });

    QVariantMap cornersMetadata;
    cornersMetadata.insert(QStringLiteral("label"), QVariant::fromValue(TrString("Setting", "Rounded window corners")));
    cornersMetadata.insert(
        QStringLiteral("description"),
        QVariant::fromValue(TrString("Setting", "Set window style on all windows except the main window.")));
    // The corners are part of the style sheet (placeholder 99), so a change needs it rendered
    // anew.
    Setting::createConnected(roundedCorners, QStringLiteral("RoundedCorners"), true, 2, 0, QStringLiteral("Appearance/"),
                             cornersMetadata, this, [this] { scheduleStyleUpdate(); });

    QVariantMap fontMetadata;
    fontMetadata.insert(QStringLiteral("label"), QVariant::fromValue(TrString("Setting", "Application font")));
    Setting::createConnected(active->font, QStringLiteral("Font"), QApplication::font(), 2, 0, active->settingsGroup(),
                             fontMetadata, this, [this](const QVariant&, const QVariant& newValue) {
                                 Q_EMIT fontUpdated(newValue.value<QFont>());
                             });
}

void ColorCustomizer::ensurePage()
{
    if (pageBuilt)
        return;
    // Set before the build, so that a call to ensurePage() from within it returns at once. From
    // here on, addColor(), addPreset() and setColorLabel() also update the widgets directly.
    pageBuilt = true;
    buildPage();
    // The order is already settled in colorRowOrder, so each row is simply appended. Rows come
    // before the label changes, which look up the row's label and its search entry.
    for (int role : std::as_const(colorRowOrder)) {
        if (role >= 0)
            addColorRow(roles.value(role).name, roles.value(role).color, role, -1);
    }
    for (int i = 0; i < presets.size(); ++i)
        addPresetButton(i);
    for (const auto& [roleName, label] : std::as_const(colorLabelChanges))
        applyColorLabel(roleName, label);
}

void ColorCustomizer::setVisible(bool visible)
{
    // Built before the base class shows the page, so its first appearance is complete. Until then
    // start-up is spared the cost of the widgets.
    if (visible)
        ensurePage();
    CustomizeSettings::setVisible(visible);
}

ColorButton* ColorCustomizer::colorButton(const QString& roleName)
{
    // Builds the page first, so a null result means that no such role has a button, not that the
    // page is still missing.
    ensurePage();
    return colorButtons.value(roleName);
}

QLabel* ColorCustomizer::colorLabel(int role)
{
    ensurePage();
    return colorLabels.value(role);
}

IconButton* ColorCustomizer::presetCloseButton()
{
    ensurePage();
    return closeButton;
}

void ColorCustomizer::buildPage()
{
    // With a single catalogue there is nothing to choose, so the box is left out; the language
    // setting exists all the same.
    if (languages.size() > 1)
        addComboBox(language.get());
    addCheckBox(roundedCorners.get());
    addSlider(active->masterOpacity.get());

    // Theme presets.
    auto* presetsRow = new QFrame(this);
    presetsRow->setObjectName(QStringLiteral("row"));
    auto* presetsRowLayout = new QVBoxLayout(presetsRow);
    presetsRowLayout->setContentsMargins(0, 0, 0, 0);
    const TrString presetsTitle = Tr("ColorCustomizer", "Theme presets");
    auto* presetsLabel = new RichTextLabel(presetsTitle.translate(), presetsRow);
    presetsLabel->setObjectName(QStringLiteral("settingLabel"));
    presetsRowLayout->addWidget(presetsLabel);
    presetFrame = new PresetFrame(this, presetsRow);
    presetFrame->setObjectName(QStringLiteral("presetFrame"));
    presetFrame->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    presetLayout = new FlowLayout(presetFrame);
    presetLayout->setContentsMargins(0, 0, 0, 0);
    presetLayout->setSpacing(0);
    presetsRowLayout->addWidget(presetFrame);
    // The row's texts are given to pageFilterer, and addRow() below gets empty ones. A search
    // finds this row through filter(), which asks both.
    pageFilterer->addEntry(presetsTitle, presetsLabel, presetsRow, QString(), 0);
    addRow(presetsRow, TrString(), TrString(), QString(), {});

    // One close button serves all custom presets. It is in no layout: eventFilter() moves it to
    // the preset button under the mouse and notes there which preset it stands for.
    closeButton = new IconButton(QStringLiteral(":/yf/icons/close.svg"), presetFrame);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->hide();
    // Its own Leave event has to be seen too, so that it hides when the mouse moves off it to
    // somewhere outside the preset button.
    closeButton->installEventFilter(this);
    connect(closeButton, &QAbstractButton::clicked, this, [this] { deletePreset(); });

    // Colours.
    auto* colorsRow = new QFrame(this);
    colorsRow->setObjectName(QStringLiteral("row"));
    colorLayout = new QVBoxLayout(colorsRow);
    colorLayout->setContentsMargins(0, 0, 0, 0);
    colorLayout->setSpacing(5);
    auto* colorsLabel = new RichTextLabel(colorsTitle.translate(), colorsRow);
    colorsLabel->setObjectName(QStringLiteral("settingLabel"));
    colorLayout->addWidget(colorsLabel);
    pageFilterer->addEntry(colorsTitle, colorsLabel, colorsRow, QString(), 0);
    addRow(colorsRow, TrString(), TrString(), QString(), {});

    const TrString saveText = Tr("ColorCustomizer", "Save current to preset");
    auto* saveButton = new DialogButton(saveText.translate(), this);
    saveButton->setObjectName(QStringLiteral("primary"));
    pageFilterer->addEntry(saveText, nullptr, saveButton, QString(), 1);
    addRow(saveButton, TrString(), TrString(), QString(), {});
    connect(saveButton, &QAbstractButton::clicked, this, [this] { saveToPreset(); });
    new Translator(this, [saveButton, saveText] { saveButton->setText(saveText.translate()); });
}

void ColorCustomizer::addColorRow(const TrString& name, const QColor& defaultColor, int role, int position)
{
    auto* row = new QFrame(colorLayout->parentWidget());
    auto* rowLayout = new QBoxLayout(QBoxLayout::LeftToRight, row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto* label = new RichTextLabel(name.translate(), row);
    label->setObjectName(QStringLiteral("colorValueLabel"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* button = new ColorButton(defaultColor);
    button->setParent(row);
    button->setObjectName(QStringLiteral("colorValueButton"));
    rowLayout->addWidget(label);
    rowLayout->addWidget(button);
    // Labels are kept by role number, buttons by the role's untranslated name. Neither key changes
    // when the label's text is translated or replaced.
    colorLabels.insert(role, label);
    colorButtons.insert(name.sourceText, button);
    if (position < 0 || position > colorLayout->count())
        colorLayout->addWidget(row);
    else
        colorLayout->insertWidget(position, row);
    pageFilterer->addEntry(name, label, row, colorsTitle.sourceText, 0);
    // Replaces the default colour the button was made with by the active preset's present one. It
    // must follow the insert into colorButtons, where it looks the button up.
    updateColorButton(name.sourceText);
    const QString roleName = name.sourceText;
    connect(button, &QAbstractButton::clicked, this, [this, roleName] { editColor(roleName); });
}

// The theme.

void ColorCustomizer::addColor(const TrString& name, const QColor& defaultColor, int role, int position)
{
    // roles keeps the default, while the entry in the active preset holds the live colour, which
    // the handler below and previewColor() overwrite.
    roles[role] = ColorRole{name, defaultColor};
    active->colors[role] = ColorRole{name, defaultColor};
    // Registering a role a second time moves its row in the order and doesn't list it twice.
    colorRowOrder.removeAll(role);
    if (position < 0 || position > colorRowOrder.size())
        colorRowOrder.append(role);
    else
        colorRowOrder.insert(position, role);
    if (pageBuilt)
        addColorRow(name, defaultColor, role, position);
    // Connected before the setting registers, so a stored colour that differs from the default
    // arrives through the same handler.
    std::unique_ptr<Setting> setting;
    const QString roleName = name.sourceText;
    // Colours are stored as #AARRGGBB text, so transparency survives: red at alpha 128 is
    // "#80ff0000".
    Setting::createConnected(setting, roleName, defaultColor.name(QColor::HexArgb), 2, 0, active->colorsGroup(), {},
                             this, [this, role, roleName](const QVariant&, const QVariant& newValue) {
                                 active->colors[role].color = ColorPreset::colorFromSetting(newValue);
                                 updateColorButton(roleName);
                                 scheduleStyleUpdate();
                             });
    active->colorSettings[roleName] = std::move(setting);
    // Presets that were added before this role have to be told about it here.
    for (ColorPreset* preset : std::as_const(presets))
        preset->addColor(ColorRole{name, defaultColor}, role);
}

void ColorCustomizer::addPreset(const TrString& name, bool custom)
{
    auto* preset = new ColorPreset(this, name, custom, &roles);
    presets.append(preset);
    // Before the page is built the preset is only listed, and ensurePage() makes its button later.
    if (pageBuilt)
        addPresetButton(int(presets.size()) - 1);
}

void ColorCustomizer::addPresetButton(int index)
{
    ColorPreset* preset = presets.at(index);
    const TrString name = preset->name;
    const bool custom = preset->custom;
    QPushButton* button = preset->createButton();
    button->setParent(presetFrame);
    button->setProperty(presetNameProperty, name.sourceText);
    // Captures the position in the list, which stays right because addPreset() appends. Inserting
    // or removing presets would make existing buttons apply the wrong one.
    connect(button, &QAbstractButton::clicked, this, [this, index] { applyPreset(index); });
    if (custom) {
        button->installEventFilter(this);
        // A custom preset that still has its default values counts as an empty slot and shows no
        // button. Saving to it makes the button appear, and resetPreset() makes it disappear
        // again.
        button->setVisible(!preset->isDefault());
        connect(preset, &ColorPreset::updated, button, [preset, button] { button->setVisible(!preset->isDefault()); });
    }
    new Translator(button, [button, name] { button->setText(name.translate()); });
    presetLayout->addWidget(button);
}

int ColorCustomizer::addStyle(const QString& text)
{
    int id;
    // An id is the text's index in styles. A freed index is used again, which also places the new
    // text there in the sheet: with 0, 1 and 2 in use and 1 removed, the next text gets id 1 and
    // is rendered between the others. Where two rules weigh the same, the later one wins, so this
    // place matters.
    if (!freeIds.isEmpty()) {
        id = freeIds.takeFirst();
        styles[size_t(id)] = StyleEntry{text, {}};
    } else {
        id = int(styles.size());
        styles.push_back(StyleEntry{text, {}});
    }
    // Split once here, so that rendering on each colour change merely joins the segments.
    styles[size_t(id)].parse();
    scheduleStyleUpdate();
    return id;
}

int ColorCustomizer::addStyleFile(const QString& path)
{
    QFile file(path);
    // -1 stands for a file that could not be opened; removeStyle() ignores it.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    QTextStream stream(&file);
    return addStyle(stream.readAll());
}

void ColorCustomizer::removeStyle(int id)
{
    if (id < 0 || size_t(id) >= styles.size())
        return;
    // The slot is emptied, not erased, since erasing it would shift the ids of all later texts.
    styles[size_t(id)] = StyleEntry();
    freeIds.append(id);
    scheduleStyleUpdate();
}

void ColorCustomizer::StyleEntry::parse()
{
    static const struct
    {
        QLatin1String word;
        int modifier;
    } modifiers[] = {{QLatin1String(" lighter"), 1},
                     {QLatin1String(" darker"), 2},
                     {QLatin1String(" inverted"), 3},
                     {QLatin1String(" highlight"), 4},
                     {QLatin1String(" lowlight"), 5}};
    // Each segment is plain text followed by at most one placeholder. "color: %3 lighter;" gives
    // "color: " with placeholder 3 and modifier 1, then ";" with placeholder -1, which stands for
    // none.
    segments.clear();
    qsizetype position = 0;
    while (position < text.size()) {
        const qsizetype percent = text.indexOf(QLatin1Char('%'), position);
        // Without a further "%", or with one as the very last character, the rest is plain text
        // and that last "%" is kept.
        if (percent < 0 || percent == text.size() - 1) {
            segments.push_back({text.mid(position), -1, 0});
            return;
        }
        // Only the digits right after the "%" count, at most ten of them, and exactly those are
        // consumed: no sign, no blank, no leading zero read away. A number that does not fit is
        // no placeholder, and the "%" is dropped then.
        qsizetype digitsEnd = percent + 1;
        while (digitsEnd < text.size() && digitsEnd - percent - 1 < 10 && text.at(digitsEnd) >= QLatin1Char('0')
               && text.at(digitsEnd) <= QLatin1Char('9'))
            ++digitsEnd;
        bool ok = digitsEnd > percent + 1;
        int number = 0;
        if (ok) {
            // Ten digits always fit a qlonglong, so the comparison with int's maximum is made on
            // the true number.
            const qlonglong value = QStringView(text).mid(percent + 1, digitsEnd - percent - 1).toLongLong(&ok);
            ok = ok && value <= std::numeric_limits<int>::max();
            number = int(value);
        }
        if (!ok) {
            // For "%9999999999", which is beyond int, the text before the "%" is stored and
            // scanning goes on right after it, so the digits stay as plain text.
            segments.push_back({text.mid(position, percent - position), -1, 0});
            position = percent + 1;
            continue;
        }
        StyleSegment segment{text.mid(position, percent - position), number, 0};
        position = digitsEnd;
        for (const auto& m : modifiers) {
            // Each word begins with its blank, so that blank is consumed along with it. The loop
            // stops at the first match: one modifier per placeholder.
            if (QStringView(text).mid(position).startsWith(m.word)) {
                segment.modifier = m.modifier;
                position += m.word.size();
                break;
            }
        }
        segments.push_back(segment);
    }
}

QString ColorCustomizer::renderStyleSheet(QHash<int, QColor> colors, bool rounded) const
{
    QString result;
    for (const StyleEntry& entry : styles) {
        for (const StyleSegment& segment : entry.segments) {
            result += segment.text;
            // 99 is reserved for the corner radius, so a role with that number could not be used
            // in a style text.
            if (segment.placeholder == 99) {
                result += rounded ? QLatin1Char('8') : QLatin1Char('0');
            } else if (segment.placeholder >= 0) {
                // A role nobody registered renders as opaque black.
                QColor color = colors[segment.placeholder];
                if (!color.isValid())
                    color = QColor(0, 0, 0);
                result += colorToStyleText(modified(color, segment.modifier));
            }
        }
    }
    return result;
}

QString ColorCustomizer::activeStyleSheet() const
{
    return renderStyleSheet(active->colorTable(), roundedCorners->boolValue());
}

QString ColorCustomizer::styleSheetForPreset(const QString& name) const
{
    // An unknown name renders the active colours, as presetByName() falls back to them. The
    // corners come from the page's setting for every preset.
    return renderStyleSheet(presetByName(name)->colorTable(), roundedCorners->boolValue());
}

void ColorCustomizer::scheduleStyleUpdate()
{
    // Many changes in a row lead to one rendering: the first queues the flush and the others find
    // the flag set. A preset that changes twenty colours thus sends one styleUpdated.
    if (styleDirty)
        return;
    styleDirty = true;
    QMetaObject::invokeMethod(this, [this] { flushStyle(); }, Qt::QueuedConnection);
}

void ColorCustomizer::flushStyle()
{
    if (!styleDirty)
        return;
    // Cleared before the signal goes out, so a change made by one of its receivers queues another
    // flush and isn't lost.
    styleDirty = false;
    Q_EMIT styleUpdated(activeStyleSheet());
}

double ColorCustomizer::masterOpacity() const
{
    // A stored 0 or a damaged value would make every window invisible.
    const double value = double(active->masterOpacity->value<float>());
    // std::clamp hands NaN back unchanged, since every comparison with it is false, so it has to
    // be caught first.
    if (!std::isfinite(value))
        return 1.0;
    return std::clamp(value, 0.3, 1.0);
}

void ColorCustomizer::setMasterOpacityPercent(int percent)
{
    // 10 becomes 30 and is stored as 0.3. The division is done in float, as whole numbers would
    // give 0 for anything below 100.
    percent = std::clamp(percent, 30, 100);
    active->masterOpacity->setValue(float(percent) / 100.0f);
}

void ColorCustomizer::applyPreset(int index)
{
    // value() gives null for an index outside the list, and the call then does nothing.
    if (ColorPreset* preset = presets.value(index))
        preset->copyTo(active);
}

ColorPreset* ColorCustomizer::presetByName(const QString& name) const
{
    // Compares untranslated names, so the result doesn't depend on the language. The result is not
    // null for an unknown name: it is the active preset, which is also how "Active" is found.
    for (ColorPreset* preset : presets) {
        if (preset->name.sourceText == name)
            return preset;
    }
    return active;
}

const ColorRole* ColorCustomizer::colorRole(const QString& roleName, const QString& presetName) const
{
    // The colours are keyed by role number, hence the search by name. The pointer returned leads
    // into the preset's own table, so use it before anything is added there. It is null for an
    // unknown role.
    const ColorPreset* preset = presetByName(presetName);
    for (auto it = preset->colors.cbegin(); it != preset->colors.cend(); ++it) {
        if (it.value().name.sourceText == roleName)
            return &it.value();
    }
    return nullptr;
}

void ColorCustomizer::setPresetColor(const QString& roleName, const QColor& color, const QString& presetName)
{
    // The colour goes through its setting, so it is stored. For the active preset, the handler
    // from addColor() then updates the live colour, the button and the sheet. An unknown role is
    // ignored.
    ColorPreset* preset = presetByName(presetName);
    auto it = preset->colorSettings.find(roleName);
    if (it != preset->colorSettings.end())
        it->second->setValue(color.name(QColor::HexArgb));
}

void ColorCustomizer::setPresetDefaultColor(const QString& roleName, const QColor& color, const QString& presetName)
{
    ColorPreset* preset = presetByName(presetName);
    auto it = preset->colorSettings.find(roleName);
    if (it != preset->colorSettings.end())
        it->second->setDefaultValue(color.name(QColor::HexArgb));
}

void ColorCustomizer::resetPreset(const QString& name)
{
    // Searches the list itself because presetByName() answers an unknown name with the active
    // preset, which would then be reset. The preset stays in the list; back at its defaults, it
    // merely loses its visible button.
    ColorPreset* found = nullptr;
    for (ColorPreset* preset : std::as_const(presets)) {
        if (preset->custom && preset->name.sourceText == name)
            found = preset;
    }
    if (!found)
        return;
    for (const auto& [key, setting] : found->colorSettings)
        setting->reset();
    found->font->reset();
    found->masterOpacity->reset();
}

void ColorCustomizer::setColorLabel(const QString& roleName, const TrString& label)
{
    // Kept even when there is no page yet. ensurePage() replays the changes in order, so the last
    // label given to a role wins.
    colorLabelChanges.append({roleName, label});
    if (pageBuilt)
        applyColorLabel(roleName, label);
}

void ColorCustomizer::applyColorLabel(const QString& roleName, const TrString& label)
{
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        if (it.value().name.sourceText != roleName)
            continue;
        if (pageFilterer->contains(roleName))
            pageFilterer->renameEntry(roleName, label);
        if (auto* row = qobject_cast<RichTextLabel*>(colorLabels.value(it.key())))
            row->setText(label.translate());
        return;
    }
}

void ColorCustomizer::updateColorButton(const QString& roleName)
{
    // Before the page is built there are no buttons and this does nothing, so the colour handlers
    // may call it at any time.
    ColorButton* button = colorButtons.value(roleName);
    const ColorRole* role = colorRole(roleName, QStringLiteral("Active"));
    if (button && role)
        button->setColor(role->color);
}

// Editing.

void ColorCustomizer::editColor(const QString& roleName)
{
    ensurePage();
    // One selector, made at the first use, serves all colours. Its signals carry the edit: each
    // change is previewed, finishing stores the colour, cancelling previews the old one again.
    if (!selector) {
        selector = new ColorSelector(this);
        connect(selector, &ColorSelector::selectedColorChanged, this, [this](const QColor& c) { previewColor(c); });
        connect(selector, &ColorSelector::finishedSelectingColor, this, [this] { commitEditedColor(); });
        connect(selector, &ColorSelector::canceledSelectingColor, this, [this] { previewColor(colorBeforeEdit); });
    }
    // The title uses the label the row shows now, which setColorLabel() may have changed, and
    // falls back to the role's own name.
    QString labelText = roleName;
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        if (it.value().name.sourceText == roleName) {
            if (auto* label = qobject_cast<RichTextLabel*>(colorLabels.value(it.key())))
                labelText = label->rawText();
            break;
        }
    }
    const TrString title = TrString("ColorCustomizer", "Select %0 color").arg(labelText.toLower());
    if (selector->isVisible()) {
        // Closing comes before editedRole changes, so that the colour being edited is applied to
        // its own role. The title tells which colour was open: a second click on the same button
        // just closes the selector, one on another button goes on to open it for that colour.
        selector->applyAndClose();
        if (selector->windowTitle() == title.translate())
            return;
    }
    const ColorRole* role = colorRole(roleName, QStringLiteral("Active"));
    if (!role)
        return;
    // What previewColor() puts back when the edit is cancelled.
    colorBeforeEdit = role->color;
    editedRole = roleName;
    selector->showForColor(colorBeforeEdit, title, window());
}

void ColorCustomizer::previewColor(const QColor& color)
{
    // Writes the live colour directly and leaves its setting alone, so trying out colours stores
    // nothing. The button and the style sheet follow it all the same.
    for (auto it = active->colors.begin(); it != active->colors.end(); ++it) {
        if (it.value().name.sourceText == editedRole) {
            it.value().color = color;
            updateColorButton(editedRole);
            scheduleStyleUpdate();
            return;
        }
    }
}

void ColorCustomizer::commitEditedColor()
{
    const ColorRole* role = colorRole(editedRole, QStringLiteral("Active"));
    auto it = active->colorSettings.find(editedRole);
    // Stores the colour last previewed. Until here the setting still holds the old one, so a
    // cancelled edit has nothing to undo in it.
    if (role && it != active->colorSettings.end())
        it->second->setValue(role->color.name(QColor::HexArgb));
}

void ColorCustomizer::deletePreset()
{
    ensurePage();
    // Read before the dialog opens, because the mouse entering another preset's button overwrites
    // this property.
    const QString name = closeButton->property(presetNameProperty).toString();
    int result = 0;
    {
        ConfirmDialog dialog(this, TrString("ColorCustomizer", "Delete preset"),
                             {ConfirmButton(TrString("ColorCustomizer", "Delete"), 1, ConfirmButton::Dangerous),
                              ConfirmButton(TrString("ColorCustomizer", "Cancel"), 0, ConfirmButton::Plain)});
        result = dialog.runWithText(tr("Are you sure you want to delete the '%0' preset?").arg(name), nullptr, 1);
    }
    // Any result but the Delete button's 1 leaves the preset as it was.
    if (result == 1)
        resetPreset(name);
    // The preset button it was placed on may have just disappeared.
    closeButton->hide();
}

void ColorCustomizer::saveToPreset()
{
    // A preset's first button is the one that follows its colours: the page's, not this dialog's.
    ensurePage();
    ConfirmDialog dialog(this, TrString("ColorCustomizer", "Save to preset"),
                         {ConfirmButton(TrString("ColorCustomizer", "Cancel"), 0, ConfirmButton::Plain)});
    auto* content = new QFrame();
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(tr("Select which preset to save the current color setup to:"), content);
    label->setWordWrap(true);
    contentLayout->addWidget(label);
    auto* buttonsLayout = new QVBoxLayout();
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addLayout(buttonsLayout);
    for (ColorPreset* preset : std::as_const(presets)) {
        // All custom presets are offered, also those still at their defaults, whose buttons the
        // page hides: these are the free slots to save to.
        if (!preset->custom)
            continue;
        QPushButton* button = preset->createButton();
        button->setParent(content);
        button->setProperty(presetNameProperty, preset->name.sourceText);
        buttonsLayout->addWidget(button);
        // With the dialog as the context object the connection ends with it, so the reference the
        // lambda holds is not used after the dialog is gone.
        connect(button, &QAbstractButton::clicked, &dialog, [this, preset, &dialog] {
            // The reverse of applyPreset(): the active theme overwrites the chosen preset.
            active->copyTo(preset);
            dialog.done(1);
        });
    }
    dialog.runWithWidget(content, nullptr, nullptr, 1);
}

// Events and search.

bool ColorCustomizer::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::Enter) {
        auto* button = qobject_cast<QPushButton*>(object);
        if (button && button != closeButton) {
            closeButton->show();
            closeButton->raise();
            // Goes through global coordinates, as the position is needed in the close button's
            // parent. For a button 100 wide at x 0 and a close button 20 wide, the close button
            // lands at x 80, inside the top right corner.
            const QPoint topRight = button->mapToGlobal(QPoint(button->width(), 0));
            const QPoint local = closeButton->parentWidget()->mapFromGlobal(topRight);
            closeButton->move(local.x() - closeButton->width(), local.y());
            // Tells deletePreset() which preset the close button now stands for.
            closeButton->setProperty(presetNameProperty, button->property(presetNameProperty));
        }
    } else if (event->type() == QEvent::Leave) {
        // Moving from the preset button onto the close button also sends a Leave to the former.
        // Hiding it then would take it away from under the mouse before it could be clicked.
        const QPoint cursor = closeButton->mapFromGlobal(QCursor::pos());
        if (!closeButton->rect().contains(cursor))
            closeButton->hide();
    }
    return QObject::eventFilter(object, event);
}

void ColorCustomizer::hideEvent(QHideEvent* event)
{
    // Closes an edit still open, so that the selector doesn't outlast the page it belongs to.
    if (selector)
        selector->close();
    CustomizeSettings::hideEvent(event);
}

bool ColorCustomizer::filter(const QString& text, bool titleMatched)
{
    ensurePage();
    const bool base = CustomizeSettings::filter(text, titleMatched);
    // Both filters run before their results are joined, because each one also shows and hides its
    // own rows. Joining the calls with || directly would skip this one whenever the first finds
    // something.
    const bool own = pageFilterer->filter(text, titleMatched ? WidgetFilterer::AlwaysVisible : 0);
    return base || own;
}

#include "moc_ColorCustomizer.cpp"
