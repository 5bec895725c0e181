#pragma once

#include "tools/ViewToolbar.h"

#include <QColor>
#include <QList>
#include <QMetaObject>

#include <memory>

class Action;
class ColorSelectorCommandManager;
class CommandHandler;
class ComboBox;
class FontComboBox;
class PopupWidget;
class QFont;
class QModelIndex;
class QTextCharFormat;
class Setting;
class ToolbarButton;

// The toolbar of notes: the base of the toolbars of one edited note and of several notes. It owns
// what both share: the colour state of text, highlight and note background with the colour
// selector that previews a colour live and commits it once, the size, family and style boxes, the
// settings popup, and the note formatting last used, which new notes get. The subclass creates
// the actions, lays out the buttons and boxes and applies the colours.
class NoteToolbar : public ViewToolbar
{
    Q_OBJECT
    // Theme colours from the application style sheet: the colour links get, and what the
    // toolbar shows for text and notes that have no colour of their own.
    Q_PROPERTY(QColor linkColor MEMBER m_linkColor)
    Q_PROPERTY(QColor noteTextColor MEMBER m_noteTextColor)
    Q_PROPERTY(QColor noteBackgroundColor MEMBER m_noteBackgroundColor)

public:
    enum ColorType : int {
        TextColor = 0,
        HighlightColor = 1,
        BackgroundColor = 2,
    };

    NoteToolbar(QWidget* parent, OverlayLayoutProvider* provider, CommandHandler* commandHandler);
    ~NoteToolbar() override;

    QColor linkColor() const { return m_linkColor; }
    QColor noteTextColor() const { return m_noteTextColor; }
    QColor noteBackgroundColor() const { return m_noteBackgroundColor; }

    // The chosen colour per kind (invalid: none of its own) and what is shown for it.
    QList<QColor> colors() const { return m_colors; }
    QList<QColor> shownColors() const { return m_shownColors; }
    ColorType colorType() const { return m_colorType; }
    ColorSelectorCommandManager* colorSelector() const { return m_colorSelector; }
    ComboBox* fontSizeBox() const
    {
        ensureRow();
        return m_fontSizeBox;
    }
    FontComboBox* fontFamilyBox() const
    {
        ensureRow();
        return m_fontFamilyBox;
    }
    ComboBox* styleBox() const
    {
        ensureRow();
        return m_styleBox;
    }
    PopupWidget* settingsPopup() const
    {
        ensureRow();
        return m_settingsPopup;
    }
    ToolbarButton* textColorButton() const
    {
        ensureRow();
        return m_textColorButton;
    }
    ToolbarButton* highlightColorButton() const
    {
        ensureRow();
        return m_highlightColorButton;
    }
    ToolbarButton* backgroundColorButton() const
    {
        ensureRow();
        return m_backgroundColorButton;
    }
    Action* boldAction() const { return m_boldAction; }
    Action* italicAction() const { return m_italicAction; }
    Action* underlineAction() const { return m_underlineAction; }
    Action* strikeOutAction() const { return m_strikeOutAction; }

    // Shows the selector for a kind of colour; a second call for the same kind commits and closes
    // it, a call for another kind first commits the running choice under its own kind.
    void openColorSelector(ColorType type);
    // Shows the colours of a character format and a note background; with remember they also
    // become the toolbar's colour state and the colours new notes get.
    void setColorsFromFormat(const QTextCharFormat& format, const QColor& noteBackground, bool remember);
    // Shows a font in the size and family boxes and the character-style actions.
    void setFontControls(const QFont& font);
    void setStyleIndex(int index);

    // What the colour of a kind is shown as when it has none of its own.
    QColor fallbackColor(ColorType type) const;

protected:
    // Live preview of a colour the open selector reports; the colour may be invalid (none).
    virtual void updateColor(const QColor& color, ColorType type) = 0;
    // The colour the selector commits, once per choice; shownColor is it after the kind's fallback.
    virtual void applyColor(const QColor& color, const QColor& shownColor, ColorType type) = 0;

    CommandHandler* commandHandler() const { return m_commandHandler; }
    // The boxes and the settings popup; the subclass adds its row after calling it.
    void buildRow() override;
    // The row's start that both note toolbars share: the three colour buttons, then bold, italic
    // and underline, each group closed by a separator.
    void addColorAndStyleButtons(Action* textColor, Action* highlightColor, Action* backgroundColor);
    Setting* lastTextColorSetting() const { return m_lastTextColor.get(); }
    Setting* lastBackgroundColorSetting() const { return m_lastBackgroundColor.get(); }
    Setting* lastFontFamilySetting() const { return m_lastFontFamily.get(); }
    Setting* lastStyleSetting() const { return m_lastStyle.get(); }

    ToolbarButton* m_textColorButton = nullptr;
    ToolbarButton* m_highlightColorButton = nullptr;
    ToolbarButton* m_backgroundColorButton = nullptr;
    Action* m_boldAction = nullptr;
    Action* m_italicAction = nullptr;
    Action* m_underlineAction = nullptr;
    Action* m_strikeOutAction = nullptr;

private:
    void createSelectSetting();
    void retranslateStyles();
    void onColorUpdated(const QColor& color);
    void onColorCommitted(const QColor& color);
    void sortInsertedFontSize(const QModelIndex& parent, int first, int last);
    ToolbarButton* colorButton(ColorType type) const;

    QColor m_linkColor;
    QColor m_noteTextColor = QColor(0, 0, 0);
    QColor m_noteBackgroundColor = QColor(0, 0, 0);
    CommandHandler* m_commandHandler = nullptr;
    QList<QColor> m_colors;
    QList<QColor> m_shownColors;
    ColorSelectorCommandManager* m_colorSelector = nullptr;
    ComboBox* m_fontSizeBox = nullptr;
    bool m_sortingFontSizes = false;
    FontComboBox* m_fontFamilyBox = nullptr;
    ComboBox* m_styleBox = nullptr;
    PopupWidget* m_settingsPopup = nullptr;
    std::unique_ptr<Setting> m_lastTextColor;
    std::unique_ptr<Setting> m_lastBackgroundColor;
    std::unique_ptr<Setting> m_lastFontFamily;
    std::unique_ptr<Setting> m_lastStyle;
    std::unique_ptr<Setting> m_selectTextOnEditingStart;
    ColorType m_colorType = TextColor;
    QMetaObject::Connection m_commitBeforeCommands;
};
