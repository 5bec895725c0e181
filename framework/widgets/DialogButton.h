#pragma once

#include "widgets/SvgIcon.h"

#include <QColor>
#include <QPushButton>
#include <QString>

class QTextDocument;

// The push button of dialog rows, tab bars and notices: an optional recoloured icon left of a
// text that may hold simple rich text, whose bold parts take the hover colour.
class DialogButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(int iconPadding MEMBER iconPadding)
    Q_PROPERTY(QColor iconHoverColor MEMBER iconHoverColor)
    Q_PROPERTY(int padding MEMBER padding)
public:
    DialogButton(const QString& text, QWidget* parent);
    DialogButton(const QString& text, const QString& iconPath, QWidget* parent);
    ~DialogButton() override;

    // The text is kept apart from QAbstractButton's, which stays empty so the style draws no label.
    void setText(const QString& text);
    QString text() const { return buttonText; }
    bool isRichText() const { return richText != nullptr; }
    QTextDocument* richTextDocument() const { return richText; }
    QString iconPath() const { return icon.path(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int iconPadding = 5;
    QColor iconHoverColor;
    int padding = 20;
    QString buttonText;
    mutable SvgIcon icon;
    QTextDocument* richText = nullptr;
};
