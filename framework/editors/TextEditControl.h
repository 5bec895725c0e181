#pragma once

#include <QObject>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>

#include <functional>

class QEvent;
class QMimeData;
class QPainter;
class QPalette;
class QTextDocument;
class QTextEdit;
class QTextListFormat;
class QWidget;
class QWidgetTextControl;

// The rich-text engine of notes and of the comment editor: it wraps one of Qt's widget-independent
// text controls and adds the formatting commands, the paste clean-up, the character-format
// clipboard, the memory of the last format of an emptied document, and the list, check-list and
// link editing rules. It paints nothing itself; clients draw through it and feed it their events.
//
// The document it edits answers only data: and resource addresses, so text set or pasted into it
// never makes the program read a file or reach the network.
class TextEditControl : public QObject
{
    Q_OBJECT

public:
    // Creates a control of its own, a child of this object.
    explicit TextEditControl(QObject* parent);
    // Wraps the given control without taking it over. Its document is replaced, contents carried
    // over, by one that loads no files; clients connect to document() after wrapping.
    TextEditControl(QObject* parent, QWidgetTextControl* control);
    ~TextEditControl() override;

    // The text control inside a QTextEdit, for the second constructor; null when there is none.
    static QWidgetTextControl* controlOf(QTextEdit* textEdit);

    virtual QVariant inputMethodQuery(Qt::InputMethodQuery query, const QVariant& argument) const;

    QTextDocument* document() const;
    QTextCursor textCursor() const;
    QSizeF size() const;
    QString toHtml() const;
    QString toPlainText() const;
    void setHtml(const QString& html);
    // setHtml for markup already found within RichTextLimits (NoteReading) by the caller, which
    // is not measured again.
    void setMeasuredHtml(const QString& html);
    void setPlainText(const QString& text);
    void selectAll();
    void copy();
    void cut();
    QPalette palette() const;
    void setPalette(const QPalette& palette);
    void setFocus(bool focus, Qt::FocusReason reason = Qt::OtherFocusReason);
    QTextCursor cursorForPosition(const QPointF& position) const;
    // The text cursor's rectangle, as tall as its line, in the control's coordinates.
    QRectF cursorRect() const;
    QString anchorAt(const QPointF& position) const;
    QTextBlock blockWithMarkerAt(const QPointF& position) const;
    void drawContents(QPainter* painter, const QRectF& clip = QRectF());

    void clearSelection();
    void clearUndoRedoStacks();
    void saveCursor();
    void restoreCursor();
    QString selectedText() const;
    void applyToAll(const std::function<void()>& function);
    QTextCharFormat charFormat() const;
    QTextBlockFormat blockFormat() const;
    bool isBlank() const;

    void setBold(bool bold);
    void setItalic(bool italic);
    void setUnderline(bool underline);
    void setStrikeOut(bool strikeOut);
    void setFontPixelSize(int pixelSize);
    void setFont(const QFont& font);
    void setTextColor(const QColor& color);
    void setTextHighlightColor(const QColor& color);
    void setAlignment(Qt::Alignment alignment);
    void clearFormatting();

    void copyFormat();
    void pasteFormat();
    // Each returns whether anything of the clipboard went into the text: false when the clipboard
    // holds nothing a text takes (a picture, items, an empty text) or all it held was cleaned away.
    bool paste();
    bool pastePlainText();
    bool insertFromClipboard(bool plainText);
    void normalizeFormats(int from, int to);
    // Markup in the data, as Qt's own drop and paste would read it, that passes what Qt parses
    // and lays out in time: its plain text goes in at the cursor and true is returned. False
    // leaves the data to Qt.
    static bool insertMarkupPastLimits(const QMimeData* source, QTextCursor& cursor);

    // Lists: 0 none, 1 bulleted, 2 numbered, 3 check list.
    int listStyle() const;
    void setListStyle(int kind);
    void changeListIndent(int delta);
    void indent();
    void unindent();
    void toggleCheckState(const QTextBlock& block);
    void setLink(const QString& target, const QColor& color);
    bool resetFormatAtLinkEdge();
    void processEvent(QEvent* event, const QPointF& offset, QWidget* widget);

    // FontPixelSize set, FontPointSize, HeadingLevel and FontSizeAdjustment removed.
    static void setFormatPixelSize(QTextCharFormat& format, int pixelSize);
    static void applyListStyle(int kind, QTextListFormat format, QTextCursor& cursor);

Q_SIGNALS:
    void textChanged();
    void currentCharFormatChanged(const QTextCharFormat& format);
    void selectionChanged();
    void cursorPositionChanged();
    void updateRequest(const QRectF& rect = QRectF());
    void documentSizeChanged(const QSizeF& size);
    // The user moved the text cursor or typed: a scrolling client brings the cursor into view.
    void cursorVisibilityRequested();

private:
    void setupControl();
    void guardDocument();
    void onCurrentCharFormatChanged(const QTextCharFormat& format);
    void onContentsChange(int position, int removed, int added);
    void checkEmptiedFormat(int position);
    void mergeCharProperty(int property, const QVariant& value);
    void rewriteCharFormat(const QTextCharFormat& modifier, const QList<int>& removed);
    bool tryListShortcut();
    QTextCharFormat formatAt(int position) const;
    QTextCharFormat formatOfCharacter(int position) const;
    bool processMarkerClick(QEvent* event, const QPointF& offset, QWidget* widget);

    QWidgetTextControl* control;
    QTextCursor savedCursor;
    QTextCharFormat lastCharFormat;
    bool listJustCreated = false;
    bool contentsChangePending = false;
    // The check-list block whose box a left press hit while editing; null otherwise.
    QTextBlock pressedMarkerBlock;
};
