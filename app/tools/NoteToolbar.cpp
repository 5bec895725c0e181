/*
 * Keeps the colour, font size, font family and style controls of a note toolbar in step with the
 * note, and stores the last choices as settings. Colours flow outwards: openColorSelector fixes
 * the kind, the selector's signals arrive in onColorUpdated for a preview or onColorCommitted for
 * the final value, and both pass the colour on through the virtual updateColor and applyColor. The
 * note's formatting flows inwards through setColorsFromFormat, setFontControls and setStyleIndex.
 * The last two call ensureRow first because the boxes they fill are created in buildRow.
 */
#include "tools/NoteToolbar.h"

#include "actions/Action.h"
#include "core/Setting.h"
#include "core/Translator.h"
#include "core/TrString.h"
#include "editors/ColorSelector.h"
#include "editors/ColorSelectorCommandManager.h"
#include "editors/ColorUtils.h"
#include "editors/FontComboBox.h"
#include "history/CommandHandler.h"
#include "widgets/ComboBox.h"
#include "widgets/PopupWidget.h"
#include "widgets/ToolbarButton.h"
#include "widgets/WidgetFader.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QIntValidator>
#include <QPointer>
#include <QStandardItemModel>
#include <QTextCharFormat>

namespace {
const QString noteGroup = QStringLiteral("Note");

QColor storedColor(const Setting* setting)
{
    return colorFromSetting(setting->value());
}

TrString selectorTitle(NoteToolbar::ColorType type)
{
    switch (type) {
    case NoteToolbar::HighlightColor:
        return Tr("NoteToolbar", "Select highlight color");
    case NoteToolbar::BackgroundColor:
        return Tr("NoteToolbar", "Select background color");
    case NoteToolbar::TextColor:
        break;
    }
    return Tr("NoteToolbar", "Select text color");
}
}

NoteToolbar::NoteToolbar(QWidget* parent, OverlayLayoutProvider* provider, CommandHandler* commandHandler)
    : ViewToolbar(parent, provider)
    , m_commandHandler(commandHandler)
{
    m_lastTextColor = Setting::create(QStringLiteral("LastTextColor"), QString(), 0, 0, noteGroup);
    m_lastBackgroundColor = Setting::create(QStringLiteral("LastBackgroundColor"), QString(), 0, 0, noteGroup);
    m_lastFontFamily = Setting::create(QStringLiteral("LastFontFamily"), QVariant(), 0, 0, noteGroup);
    m_lastStyle = Setting::create(QStringLiteral("LastStyle"), QVariant(), 0, 0, noteGroup);
    // Both lists are indexed by ColorType, in the order text, highlight, background. Highlight has
    // no setting behind it and starts as no colour.
    m_colors = {storedColor(m_lastTextColor.get()), QColor(), storedColor(m_lastBackgroundColor.get())};
    m_shownColors = {QColor(), QColor(), QColor()};

    m_colorSelector = new ColorSelectorCommandManager(this);
    connect(m_colorSelector, &ColorSelectorCommandManager::colorUpdated, this, &NoteToolbar::onColorUpdated);
    connect(m_colorSelector, &ColorSelectorCommandManager::colorCommitted, this, &NoteToolbar::onColorCommitted);
    // The connection that forces a commit before commands is wanted only while the selector is
    // open. Emptying the handle lets openColorSelector connect again next time.
    connect(m_colorSelector, &ColorSelectorCommandManager::selectorClosed, this, [this] {
        disconnect(m_commitBeforeCommands);
        m_commitBeforeCommands = {};
    });

    // buildRow hands this setting to the settings popup, so it has to exist before the row is
    // built.
    createSelectSetting();

    if (parent) {
        // The translator lives with the parent; the toolbar may go first.
        QPointer<NoteToolbar> self(this);
        new Translator(parent, [self] {
            if (self)
                self->retranslateStyles();
        });
    }
}

NoteToolbar::~NoteToolbar()
{
    // The popup lives on the parent widget, which may outlast the toolbar.
    delete m_settingsPopup;
}

void NoteToolbar::buildRow()
{
    m_fontSizeBox = new ComboBox(this);
    for (int size : QFontDatabase::standardSizes())
        m_fontSizeBox->addItem(QString::number(size));
    m_fontSizeBox->setCurrentIndex(m_fontSizeBox->findText(QString::number(QApplication::font().pointSize())));
    m_fontSizeBox->setEditable(true);
    // The completer and the validator belong to the line edit, which exists only once the box is
    // editable, so both are set after setEditable.
    m_fontSizeBox->setCompleter(nullptr);
    m_fontSizeBox->setFixedWidth(50);
    m_fontSizeBox->setValidator(new QIntValidator(1, 72, m_fontSizeBox));
    // Connected after the standard sizes are in, so they cause no sorting. Queued because the
    // sorting takes rows out of the model, which must not happen while the model is still
    // announcing the insertion.
    connect(m_fontSizeBox->model(), &QAbstractItemModel::rowsInserted, this, &NoteToolbar::sortInsertedFontSize,
            Qt::QueuedConnection);

    m_fontFamilyBox = new FontComboBox(this);
    m_fontFamilyBox->setFixedWidth(100);

    m_styleBox = new ComboBox(this);
    // The item data keeps the translatable text, from which retranslateStyles refills the visible
    // one. The position in the box is what setStyleIndex stores, so reordering the styles would
    // change the meaning of saved values.
    m_styleBox->addItem(QStringLiteral("Comfortable"), QVariant::fromValue(Tr("NoteToolbar", "Comfortable")));
    m_styleBox->addItem(QStringLiteral("Compact"), QVariant::fromValue(Tr("NoteToolbar", "Compact")));

    m_settingsPopup = ViewToolbar::createSettingsPopup(m_selectTextOnEditingStart.get());
    // If the parent widget destroys the popup first, the cleared pointer turns the destructor's
    // delete into a no-op.
    connect(m_settingsPopup, &QObject::destroyed, this, [this] { m_settingsPopup = nullptr; });
    retranslateStyles();
}

void NoteToolbar::createSelectSetting()
{
    const QVariantMap metadata{
        {QStringLiteral("label"), QVariant::fromValue(Tr("Setting", "Select all text on note edit"))},
        {QStringLiteral("description"),
         QVariant::fromValue(Tr("Setting", "Set whether double clicking on a note selects all text or only enters "
                                           "edit mode."))},
    };
    m_selectTextOnEditingStart = Setting::create(QStringLiteral("SelectTextOnEditingStart"), true, 2, 0,
                                                 QStringLiteral("General Settings"), metadata);
}

void NoteToolbar::retranslateStyles()
{
    // The language can change before the row is built; buildRow then calls this itself.
    if (!m_styleBox)
        return;
    for (int i = 0; i < m_styleBox->count(); ++i)
        m_styleBox->setItemText(i, m_styleBox->itemData(i).value<TrString>().translate());
}

// The colour to display when none is chosen, that is, when the chosen QColor is invalid.
QColor NoteToolbar::fallbackColor(ColorType type) const
{
    switch (type) {
    case TextColor:
        return m_noteTextColor;
    case HighlightColor:
        return QColor(0, 0, 0, 0);
    case BackgroundColor:
        return m_noteBackgroundColor;
    }
    return QColor();
}

ToolbarButton* NoteToolbar::colorButton(ColorType type) const
{
    switch (type) {
    case TextColor:
        return m_textColorButton;
    case HighlightColor:
        return m_highlightColorButton;
    case BackgroundColor:
        return m_backgroundColorButton;
    }
    return nullptr;
}

// Works as a toggle per kind. Asking for the text colour while its selector is open commits and
// closes it; asking for the highlight colour instead commits the text colour and goes on to open
// the selector for the highlight.
void NoteToolbar::openColorSelector(ColorType type)
{
    const TrString title = selectorTitle(type);
    if (m_colorSelector->isSelectorVisible()) {
        // The running choice is committed under the kind it was opened for, before the kind changes.
        const bool sameKind = m_colorType == type;
        if (ColorSelector* selector = m_colorSelector->selector())
            selector->applyAndClose();
        if (sameKind)
            return;
    }
    m_colorType = type;
    if (m_commandHandler && !m_commitBeforeCommands) {
        // A command that runs while a colour is chosen must find that colour already committed.
        m_commitBeforeCommands = connect(m_commandHandler, &CommandHandler::aboutToExecuteCommands, m_colorSelector,
                                         &ColorSelectorCommandManager::commitColor, Qt::UniqueConnection);
    }
    // Only this copy is made opaque. With no highlight chosen, the shown (0, 0, 0, 0) reaches the
    // selector as solid black, while m_shownColors stays transparent.
    QColor preset = m_shownColors.at(type);
    // A transparent preset would hide the selector's colour field.
    if (preset.isValid() && preset.alpha() == 0)
        preset.setAlpha(255);
    m_colorSelector->setColor(preset);
    m_colorSelector->showSelector(title, parentWidget());
}

// A preview only: the remembered colours and the settings stay as they are until the commit.
void NoteToolbar::onColorUpdated(const QColor& color)
{
    updateColor(color, m_colorType);
    if (ToolbarButton* button = colorButton(m_colorType))
        button->setIconColor(0, color.isValid() ? color : fallbackColor(m_colorType));
}

// An invalid colour means "none" and is stored and remembered as such, while the fallback stands
// in for it on display. The settings are written before applyColor, so an override that reads them
// finds the new value. A highlight colour goes to no setting.
void NoteToolbar::onColorCommitted(const QColor& color)
{
    const ColorType type = m_colorType;
    const QColor shown = color.isValid() ? color : fallbackColor(type);
    if (type == TextColor)
        m_lastTextColor->setValue(colorSettingText(color));
    else if (type == BackgroundColor)
        m_lastBackgroundColor->setValue(colorSettingText(color));
    applyColor(color, shown, type);
    m_colors[type] = color;
    m_shownColors[type] = shown;
    m_colorSelector->setColor(shown);
}

void NoteToolbar::addColorAndStyleButtons(Action* textColor, Action* highlightColor, Action* backgroundColor)
{
    // The buttons are kept so that their icons can be recoloured later; the code that does so
    // checks them for null.
    m_textColorButton = addAction(textColor);
    m_highlightColorButton = addAction(highlightColor);
    m_backgroundColorButton = addAction(backgroundColor);
    addSeparator();
    addAction(m_boldAction);
    addAction(m_italicAction);
    addAction(m_underlineAction);
    addSeparator();
}

// Without remember only the icons change; with it the colours also become the remembered ones and
// the selector's preset.
void NoteToolbar::setColorsFromFormat(const QTextCharFormat& format, const QColor& noteBackground, bool remember)
{
    QColor chosenText;
    QColor shownText = m_noteTextColor;
    // A format without the property returns a default brush, which has no pattern. Text explicitly
    // set to black has a solid brush and so still counts as chosen.
    if (format.foreground() != QBrush()) {
        chosenText = format.foreground().color();
        shownText = chosenText;
    }
    if (m_textColorButton)
        m_textColorButton->setIconColor(0, shownText);

    QColor chosenHighlight;
    QColor shownHighlight = fallbackColor(HighlightColor);
    if (format.background() != QBrush()) {
        chosenHighlight = format.background().color();
        shownHighlight = chosenHighlight;
    }
    if (m_highlightColorButton)
        m_highlightColorButton->setIconColor(0, shownHighlight);

    const QColor shownBackground = noteBackground.isValid() ? noteBackground : m_noteBackgroundColor;
    if (m_backgroundColorButton)
        m_backgroundColorButton->setIconColor(0, shownBackground);

    if (!remember)
        return;
    m_shownColors = {shownText, shownHighlight, shownBackground};
    m_colors = {chosenText, chosenHighlight, noteBackground};
    // The colour of a link is the theme's, not one the user chose for text.
    if (!format.isAnchor())
        m_lastTextColor->setValue(colorSettingText(chosenText));
    // Unlike the text colour, this is stored for links too, since the background belongs to the
    // whole note.
    m_lastBackgroundColor->setValue(colorSettingText(noteBackground));
    m_colorSelector->setColor(m_shownColors.at(m_colorType));
}

void NoteToolbar::setFontControls(const QFont& font)
{
    ensureRow();
    // pixelSize() is -1 for a font set in points, so those are turned into pixels first and both
    // kinds take the same way back. 14 pixels give 10.5, which ends as 10 points; 15 give 11.25,
    // which ends as 11.
    int pixels = font.pixelSize();
    if (pixels < 0)
        pixels = pointSizeToPixelSize(font.pointSize());
    // Exact halves go down, as the sizes were rounded up when they became pixels.
    const int points = int(pixels * 72.0 / 96.0 + 0.49999999999999);
    const QString sizeText = QString::number(points);
    int index = m_fontSizeBox->findText(sizeText, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A size not yet listed is appended and selected at the end. The queued sortInsertedFontSize
    // moves it into place later and selects it again there.
    if (index < 0) {
        m_fontSizeBox->addItem(sizeText);
        index = m_fontSizeBox->findText(sizeText, Qt::MatchExactly | Qt::MatchCaseSensitive);
    }
    m_fontSizeBox->setCurrentIndex(index);

    // QFontInfo names the family really in use, which can differ from the one the font asks for. A
    // family missing from the box gives index -1 and leaves nothing selected.
    const QString family = QFontInfo(font).family();
    m_fontFamilyBox->setCurrentIndex(m_fontFamilyBox->findText(family, Qt::MatchExactly | Qt::MatchCaseSensitive));
    m_lastFontFamily->setValue(family);

    // Anything heavier than Medium counts as bold, so DemiBold does too; below, oblique counts as
    // italic.
    if (m_boldAction)
        m_boldAction->setChecked(font.weight() > QFont::Medium);
    if (m_italicAction)
        m_italicAction->setChecked(font.style() != QFont::StyleNormal);
    if (m_underlineAction)
        m_underlineAction->setChecked(font.underline());
    if (m_strikeOutAction)
        m_strikeOutAction->setChecked(font.strikeOut());
}

void NoteToolbar::setStyleIndex(int index)
{
    ensureRow();
    m_styleBox->setCurrentIndex(index);
    m_lastStyle->setValue(index);
}

// Moves a new size in front of the first larger one. With 10, 12, 14 and 13 appended at row 3, the
// first larger row is 2, so 13 goes there. A size with none larger stays where it is.
void NoteToolbar::sortInsertedFontSize(const QModelIndex&, int first, int)
{
    // The notice of the sorting's own re-insertion.
    if (m_sortingFontSizes) {
        m_sortingFontSizes = false;
        return;
    }
    auto* model = qobject_cast<QStandardItemModel*>(m_fontSizeBox->model());
    // The notice arrives late, so the row it names may be gone by now.
    if (!model || first < 0 || first >= model->rowCount())
        return;
    const int value = model->item(first)->text().toInt();
    int target = first;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->item(row)->text().toInt() > value) {
            target = row;
            break;
        }
    }
    if (target == first)
        return;
    // Taking the row out shifts every later row up by one.
    if (target > first)
        --target;
    // insertRow below emits rowsInserted again; the flag makes the next queued call return instead
    // of sorting once more.
    m_sortingFontSizes = true;
    // takeRow hands over the items and insertRow gives them back to the model, so they are moved,
    // not copied. For 13, 12, 14 with 13 at row 0, the target 2 has become 1, giving 12, 13, 14.
    const QList<QStandardItem*> row = model->takeRow(first);
    model->insertRow(target, row);
    // Taking the row out can move the box's selection to another size, so the moved one is
    // selected again.
    m_fontSizeBox->setCurrentIndex(target);
}

#include "moc_NoteToolbar.cpp"
