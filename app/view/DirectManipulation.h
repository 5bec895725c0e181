#pragma once

#include <QObject>

class QWidget;

// Precision-touchpad pan and zoom for a window whose system delivers such gestures apart from
// ordinary wheel events. Linux desktops hand them to Qt as wheel events with scroll phases
// already, so this object has nothing to translate: it only marks that the gestures are wanted
// for its widget, and ends with it.
class DirectManipulation : public QObject
{
    Q_OBJECT

public:
    explicit DirectManipulation(QWidget* widget);
    ~DirectManipulation() override;

    QWidget* widget() const { return m_widget; }

private:
    QWidget* m_widget;
};
