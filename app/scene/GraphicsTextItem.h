#pragma once

#include "scene/GraphicsItem.h"

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <array>
#include <functional>

class QTextDocument;
class TextEditControl;

// A note: a rich-text box with a rounded background, centred on its item origin. The text lives in
// a TextEditControl that is made only by ensureControl(): loaders build notes before they belong to
// a scene, so until then the values they set are kept pending and handed over to the control.
// At far zoom the note paints from up to four cached images instead of laying out its text.
class GraphicsTextItem : public GraphicsItem
{
    Q_OBJECT

public:
    enum NoteStyle : qint32 {
        Default = 0,
        Compact = 1,
    };

    GraphicsTextItem();
    ~GraphicsTextItem() override;

    QString typeName() const override;
    QString displayName() const override;
    QString iconPath() const override;
    QString source() const override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // Values kept pending while there is no control.
    void setHtml(const QString& html);
    void setPlainText(const QString& text);
    QString toHtml() const;
    QString toPlainText() const;
    void setFontSize(int pixelSize);
    void setNoteStyle(NoteStyle style, bool undoable);
    NoteStyle noteStyle() const;
    void setTextColor(const QColor& color);
    QColor textColor() const;
    void setFixedSize(const QSizeF& size);
    QSizeF fixedSize() const;
    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const { return m_backgroundColor; }
    bool isAutoSized() const;
    QSizeF contentSize() const;

    // Control lifecycle and editing.
    void ensureControl();
    bool hasControl() const { return m_control != nullptr; }
    void setEditing(bool editing);
    bool isEditing() const;
    void setRenderCacheEnabled(bool enabled);
    bool isRenderCacheEnabled() const { return m_renderCacheEnabled; }
    void invalidateCache();
    void setDefaultStyleSheet(const QString& styleSheet);
    void limitAutoWidth();
    void saveTextCursor();
    void restoreTextCursor();
    bool isEmpty() const;
    // The pixel size of the band images at the current size and cache limit.
    QSize renderCacheSize() const;
    // Whether the band image (0 near .. 3 far) is currently cached.
    bool hasCachedImage(int band) const { return !m_cache[band].isNull(); }

    // Need the control.
    TextEditControl* control() const { return m_control; }
    QTextDocument* document() const;
    QString anchorAt(const QPointF& scenePos) const;
    // The text cursor with the height of its line, in scene coordinates.
    QRectF cursorSceneRect() const;
    QTextBlock blockWithMarkerAt(const QPointF& scenePos) const;
    void toggleCheckbox(const QTextBlock& block);
    void selectAll();
    QString selectedText() const;
    void copy();
    void cut();
    // Whether anything of the clipboard went into the text.
    bool paste();
    bool pastePlainText();
    void copyFormat();
    void pasteFormat();
    void clearFormatting();
    void clearUndoRedoStacks();
    void applyToAllText(const std::function<void()>& function);
    QTextBlockFormat blockFormat() const;
    QTextCharFormat charFormat() const;
    int listStyle() const;
    void setListStyle(int style);
    void indent();
    void unindent();
    void setBold(bool bold);
    void setItalic(bool italic);
    void setUnderline(bool underline);
    void setStrikeOut(bool strikeOut);
    void setSelectionFont(const QFont& font);
    void setSelectionFontSize(int pixelSize);
    void setLink(const QString& target, const QColor& color);
    void setAlignment(Qt::Alignment alignment);
    void setForegroundColor(const QColor& color);
    void setHighlightColor(const QColor& color);
    void clearSelectionColors();
    void normalizeRange(int start, int end);
    QColor selectionTextColor() const { return m_selectionTextColor; }
    QColor selectionHighlightColor() const { return m_selectionHighlightColor; }

    // Used by the style undo item.
    void applyNoteStyle(NoteStyle style);

Q_SIGNALS:
    void textChanged();
    void contentsChanged();
    void currentCharFormatChanged();
    void cursorPositionChanged();
    // The user moved the text cursor or typed at it.
    void cursorVisibilityRequested();
    void selectionChanged();
    void undoCommandAdded();
    void inputAboutToBeHandled();
    void fixedSizeChanged();
    void geometryChanged();

protected:
    bool sceneEvent(QEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void onUpdateRequest(const QRectF& rect);
    void updateGeometry();
    void clearRenderCache();
    bool pasteRoutine(bool plain);
    void forwardEvent(QEvent* event, bool ignore);
    QPointF controlOffset() const;
    void drawNote(QPainter* painter, const QRectF& clip, bool translate, QWidget* widget);
    QImage& bandImage(int band, double divisor, double maxScale, const QPainter* painter, QWidget* widget);

    QColor m_backgroundColor;
    QColor m_selectionTextColor;
    QColor m_selectionHighlightColor;
    NoteStyle m_style = Default;
    TextEditControl* m_control = nullptr;
    bool m_sizing = false;
    QRectF m_rect;
    QSizeF m_fixedSize{-1, -1};
    bool m_renderCacheEnabled = true;
    std::array<QImage, 4> m_cache;
    QColor m_cachedTextColor;
    QColor m_cachedBackgroundColor;
    mutable QString m_displayNameCache;
    QString m_pendingHtml;
    QString m_pendingPlainText;
    qint32 m_pendingFontSize = -1;
    NoteStyle m_pendingStyle = Default;
    QColor m_pendingTextColor;
    QSizeF m_pendingFixedSize{-1, -1};
    // The colours the note is being drawn with while paint() runs.
    QColor m_paintTextColor;
    QColor m_paintBackgroundColor;
};
