#pragma once

#include <QPoint>
#include <QString>
#include <QTextEdit>

class TextEdit;
class TextEditControl;

// The text area of the rich-text editor. Keys and painting go through the editor's text control,
// so comments follow the same formatting, list and link rules as notes; mouse, wheel, scrolling,
// drag and drop and the context menu stay the text edit's own, except that dropped or pasted
// markup past what Qt lays out in time goes in as its plain text. A left click that neither moved
// far nor left its link reports the link to the editor.
class TextEditInput : public QTextEdit
{
public:
    explicit TextEditInput(QWidget* parent = nullptr);

    void setOwner(TextEdit* editor, TextEditControl* textControl);
    // The pointing hand while Ctrl is held over a link, the shape from before it otherwise.
    void updateLinkCursor(Qt::KeyboardModifiers modifiers, QPoint position);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void updateViewportOpacity();
    QPointF scrollOffset() const;

    TextEdit* owner = nullptr;
    TextEditControl* control = nullptr;
    QPoint pressPosition;
    QString pressedAnchor;
    // Qt::CustomCursor: nothing saved.
    int savedCursorShape = Qt::CustomCursor;
};
