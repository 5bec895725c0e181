#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QStackedLayout;

// A text elided to a maximum width, with the full text as tooltip; a click turns it into a
// read-only field from which the full text can be selected and copied.
class TruncatedLabel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int maxWidth MEMBER maxWidth)
public:
    TruncatedLabel();
    TruncatedLabel(const QString& text, QWidget* parent);

    void setText(const QString& text);
    QLabel* label() const { return textLabel; }
    QLineEdit* edit() const { return textEdit; }
    bool isEditing() const;

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void forward(QMouseEvent* event);

    int maxWidth = 500;
    QStackedLayout* layout = nullptr;
    QLabel* textLabel = nullptr;
    QLineEdit* textEdit = nullptr;
    Qt::TextElideMode elideMode = Qt::ElideRight;
};
