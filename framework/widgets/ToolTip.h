#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;
class WidgetFader;

// The framework's tooltip window: a themed, word-wrapped label in a translucent frameless window,
// placed below and right of the cursor and flipped to stay on the screen. Any click, wheel turn
// or change of focus hides it at once; leaving a widget fades it out.
class ToolTip : public QWidget
{
    Q_OBJECT
public:
    ToolTip(QWidget* parent, const QString& text);
    ~ToolTip() override;

    QString text() const;
    void setText(const QString& text);
    void setWordWrap(bool wrap);
    bool wordWrap() const;
    void wake();
    void fadeOut();
    void placeAt(QPoint globalPos);
    QLabel* label() const { return textLabel; }
    WidgetFader* widgetFader() const { return fader; }

    // The window's top-left for a cursor at p: right of and below the cursor, flipped to its left
    // or above it at the screen's right or bottom edge, then kept inside the screen.
    static QPoint placement(QPoint p, QSize size, const QRect& screen, QSize cursorSize);

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* textLabel = nullptr;
    WidgetFader* fader = nullptr;
};
