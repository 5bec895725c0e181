#pragma once

#include "core/TrString.h"
#include "widgets/PopupWidget.h"

#include <QColor>
#include <QFont>
#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class Action;
class ColorSelectorCommandManager;
class ComboBox;
class FontComboBox;
class IconButton;
class LinkLineEdit;
class PopupWidget;
class QTextCharFormat;
class QTextDocument;
class TextEditControl;
class TextEditInput;
class Toolbar;
class ToolbarButton;

// The rich-text editor of comments: a formatting toolbar over a text input whose keys and
// painting go through a TextEditControl, so that comments follow the rules of notes. Its thirty
// commands are named actions (category "TextEdit") bound only while the focus is inside it. The
// parent receives the focus after a choice in the toolbar and holds the link popup.
class TextEdit : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor linkColor READ linkColor WRITE setLinkColor)
    Q_PROPERTY(QString defaultTextStyle READ defaultTextStyle WRITE setDefaultTextStyle)
public:
    explicit TextEdit(QWidget* parent);
    ~TextEdit() override;

    QTextDocument* document() const;
    QString toHtml() const;
    void setHtml(const QString& html);
    // Opens the link popup (closes it when open) with the link in its field, for the user to apply.
    void showLinkEditor(const QString& link);

    QColor linkColor() const { return link; }
    void setLinkColor(const QColor& color) { link = color; }
    QString defaultTextStyle() const { return textStyle; }
    void setDefaultTextStyle(const QString& style);

    // 0 the text colour, 1 the highlight colour.
    void openColorSelector(int target);
    void previewColor(const QColor& color);
    void applyColor(const QColor& color);
    void setSelectionColors(QColor highlightedText, QColor highlight);

    void scheduleFormatUpdate();
    void updateFormatState();
    void updateColorButtons(const QTextCharFormat& format, bool storeColors);
    void updateFontWidgets(const QFont& font);
    void sortInsertedFontSize(int row);
    void updateFontSizeToolTip();
    void updateFontToolTip();

    TextEditInput* input() const { return textInput; }
    TextEditControl* control() const { return textControl; }
    Toolbar* toolbar() const { return bar; }
    // Wide enough for the whole formatting toolbar; narrower, it folds into its overflow.
    QSize sizeHint() const override;
    ColorSelectorCommandManager* colorManager() const { return colors; }
    ComboBox* fontSizeBox() const { return sizeBox; }
    FontComboBox* fontBox() const { return familyBox; }
    PopupWidget* linkPopup() const { return popup; }
    LinkLineEdit* linkField() const { return field; }
    IconButton* applyLinkButton() const { return applyButton; }
    IconButton* removeLinkButton() const { return removeButton; }
    ToolbarButton* linkToolbarButton() const { return linkButton; }
    QString currentAnchorHref() const { return anchorHref; }
    QList<QColor> currentColors() const { return current; }

Q_SIGNALS:
    void linkClicked(const QString& link);
    void linkBrowseRequested();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    Action* createEditorAction(const QString& name, const TrString& text, const TrString& description,
                               const QString& iconPath, const QKeySequence& keys,
                               const std::function<void(bool)>& handler);
    Action* createEditingAction(const QString& name, const TrString& text, const QKeySequence& keys, int flags,
                                const std::function<void(bool)>& handler);
    Action* registerAction(const QString& name, const TrString& text, const TrString& description,
                           const QKeySequence& keys, int flags, const std::function<void(bool)>& handler);
    void buildLinkPopup();
    void buildFontBoxes();
    void fillToolbar();
    void onLinkAction();
    void applyLink();
    void removeLink();
    void stepFontSize(int step);
    void stepFont(int step);
    void applyFontSizeText(const QString& text);
    void onFontSizeReturn();
    void applyFamily(const QString& family);
    void focusParent();
    void onContentsChanged();

    QColor link;
    QString textStyle;
    TextEditInput* textInput = nullptr;
    TextEditControl* textControl = nullptr;
    Toolbar* bar = nullptr;
    QList<QColor> current;
    ColorSelectorCommandManager* colors = nullptr;
    Action* textColorAction = nullptr;
    Action* highlightColorAction = nullptr;
    ToolbarButton* textColorButton = nullptr;
    ToolbarButton* highlightColorButton = nullptr;
    // The colours the two buttons show now.
    QColor shownColors[2];
    int colorTarget = 0;
    Action* boldAction = nullptr;
    Action* italicAction = nullptr;
    Action* underlineAction = nullptr;
    Action* strikeOutAction = nullptr;
    ComboBox* sizeBox = nullptr;
    bool resorting = false;
    FontComboBox* familyBox = nullptr;
    Action* bulletedAction = nullptr;
    Action* numberedAction = nullptr;
    Action* checklistAction = nullptr;
    Action* alignLeftAction = nullptr;
    Action* alignCenterAction = nullptr;
    Action* alignJustifyAction = nullptr;
    Action* alignRightAction = nullptr;
    Action* linkAction = nullptr;
    QPointer<PopupWidget> popup;
    LinkLineEdit* field = nullptr;
    IconButton* applyButton = nullptr;
    IconButton* removeButton = nullptr;
    QString anchorHref;
    bool previewing = false;
    int previewSteps = 0;
    ToolbarButton* linkButton = nullptr;
    bool updatePending = false;
    Action* increaseSizeAction = nullptr;
    Action* decreaseSizeAction = nullptr;
    Action* nextFontAction = nullptr;
    Action* previousFontAction = nullptr;
    QList<Action*> indentActions;
    Action* clearFormatAction = nullptr;
};
