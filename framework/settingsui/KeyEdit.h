#pragma once

#include "widgets/LineEdit.h"

#include <QKeySequence>

// A field that captures one key combination by being pressed: it holds the combination, shows it
// as text and hands the focus to its parent when a capture ends. Typing never edits its text.
class KeyEdit : public LineEdit
{
    Q_OBJECT
public:
    // With allowModifierOnly, modifiers pressed and released alone (Ctrl, Ctrl+Shift) are a
    // combination too.
    KeyEdit(const QKeySequence& sequence, QWidget* parent = nullptr, bool allowModifierOnly = false);
    ~KeyEdit() override;

    QKeySequence keySequence() const { return sequence; }
    void setKeySequence(const QKeySequence& newSequence);

    void clearValue() override;

Q_SIGNALS:
    void keySequenceChanged(const QKeySequence& newSequence);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // Tab is a key to capture here, not a step to the next field.
    bool focusNextPrevChild(bool next) override;

private:
    void display(const QKeySequence& newSequence);
    void endCapture();

    bool allowModifierOnly = false;
    QKeySequence sequence;
};
