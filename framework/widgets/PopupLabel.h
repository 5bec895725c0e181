#pragma once

#include "widgets/OverlayPanel.h"

#include <QColor>
#include <QList>
#include <QString>

class PopupLabelContent;

// One queued state message of a window.
struct PopupMessage
{
    QString category;
    QString text;
    QString detail;
    QString iconPath;
    // A negative duration keeps the message until another one or clear() replaces it.
    int durationMs = 0;
};

// A rounded panel low over a window's content showing short state messages (icon, bold text,
// plain detail) that hold and fade. A message of the category on screen replaces it at once;
// others wait until it has faded. While the window is hidden the messages wait.
class PopupLabel : public OverlayPanel
{
    Q_OBJECT
    Q_PROPERTY(int iconPadding MEMBER iconPadding)
    Q_PROPERTY(int iconSize MEMBER iconSize)
    Q_PROPERTY(int labelHMargin MEMBER labelHMargin)
    Q_PROPERTY(int labelPadding MEMBER labelPadding)
    Q_PROPERTY(int labelSpacing MEMBER labelSpacing)
    Q_PROPERTY(int borderRadius MEMBER borderRadius)
    Q_PROPERTY(QColor backgroundColor MEMBER backgroundColor)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
public:
    explicit PopupLabel(QWidget* parent);
    ~PopupLabel() override;

    void showMessage(const QString& category, const QString& text, const QString& detail, const QString& iconPath,
                     int durationMs);
    void clear();
    void setSuspended(bool suspended);
    bool isSuspended() const { return suspended; }

    // What waits and what is on screen, for the frames and for tests.
    const QList<PopupMessage>& queuedMessages() const { return queue; }
    QString shownCategory() const;
    QString shownText() const;
    QString shownDetail() const;
    QString shownIconPath() const;

    QRect calculateGeometry(const QRect& rect) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class PopupLabelContent;
    void showNext();

    int iconPadding = 13;
    int iconSize = 60;
    int labelHMargin = 11;
    int labelPadding = 15;
    int labelSpacing = 30;
    int borderRadius = 8;
    QColor backgroundColor;
    QColor borderColor;
    QList<PopupMessage> queue;
    PopupLabelContent* content = nullptr;
    bool suspended = false;
};
