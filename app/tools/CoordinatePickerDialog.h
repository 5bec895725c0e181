#pragma once

#include "widgets/ToolWindow.h"

class GraphicsItem;
class IconButton;
class QFrame;
class QLabel;
class TruncatedLabel;

// The tool window that shows, while the user marks a rectangle on the canvas, the item under it
// and the marked area in that item's own pixels. It says when it was hidden so that the canvas can
// hide its marking band.
class CoordinatePickerDialog : public ToolWindow
{
    Q_OBJECT

public:
    explicit CoordinatePickerDialog(QWidget* parent);

    // item may be null (scene coordinates are shown then). Over an item the rectangle (scene
    // coordinates, top-left the start of the drag) is snapped to the item's whole pixels, a width
    // or height of 0 becoming 1.
    void setMarkedArea(GraphicsItem* item, QPointF start, QRectF& rect);

    // What the window shows, as texts: "x, y" for the two corners.
    QString startText() const;
    QString endText() const;
    QString markedSizeText() const;
    QString kindText() const;
    QString imageSizeText() const;
    QString nameText() const { return m_name; }
    QString sourceText() const { return m_source; }
    QString originText() const { return m_origin; }
    bool showsItem() const;

Q_SIGNALS:
    void hidden();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    IconButton* copyButton(const QString* text, QWidget* parent);
    void showText(TruncatedLabel* label, IconButton* copy, const QString& text);
    void retranslate();

    QString m_name;
    QString m_source;
    QString m_origin;
    QFrame* m_itemFrame = nullptr;
    QFrame* m_sourceFrame = nullptr;
    QLabel* m_kind = nullptr;
    TruncatedLabel* m_nameLabel = nullptr;
    TruncatedLabel* m_sourceLabel = nullptr;
    TruncatedLabel* m_originLabel = nullptr;
    IconButton* m_nameCopy = nullptr;
    IconButton* m_sourceCopy = nullptr;
    IconButton* m_originCopy = nullptr;
    QLabel* m_imageSize = nullptr;
    QLabel* m_header = nullptr;
    QLabel* m_startX = nullptr;
    QLabel* m_startY = nullptr;
    QLabel* m_endX = nullptr;
    QLabel* m_endY = nullptr;
    QLabel* m_markedSize = nullptr;
    // Captions in the order retranslate fills them.
    QList<QLabel*> m_captions;
};
