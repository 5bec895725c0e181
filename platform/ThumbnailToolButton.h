#pragma once

#include <QIcon>
#include <QObject>
#include <QString>

// One button of a window's taskbar thumbnail. Linux has no such buttons: the button keeps its
// icon, tooltip and dismiss flag and emits clicked only when the program clicks it itself.
class ThumbnailToolButton : public QObject
{
    Q_OBJECT
public:
    explicit ThumbnailToolButton(QObject* parent = nullptr);

    void setIcon(const QIcon& icon) { buttonIcon = icon; }
    QIcon icon() const { return buttonIcon; }
    void setToolTip(const QString& text) { tip = text; }
    QString toolTip() const { return tip; }
    void setDismissOnClick(bool dismiss) { dismissOnClick = dismiss; }
    bool dismissesOnClick() const { return dismissOnClick; }
    // A flat, disabled button only makes room between the others.
    void setFlat(bool on) { flat = on; }
    bool isFlat() const { return flat; }
    void setEnabled(bool on) { enabled = on; }
    bool isEnabled() const { return enabled; }
    // As a click on the button would: a disabled button does nothing.
    void click()
    {
        if (enabled)
            Q_EMIT clicked();
    }

Q_SIGNALS:
    void clicked();

private:
    QIcon buttonIcon;
    QString tip;
    bool dismissOnClick = false;
    bool flat = false;
    bool enabled = true;
};
