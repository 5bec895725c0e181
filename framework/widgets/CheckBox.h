#pragma once

#include "widgets/SvgIcon.h"

#include <QCheckBox>
#include <QColor>
#include <QPointer>
#include <QString>

class QLabel;

// A check box that paints its own indicator, a recoloured check mark, and may take a separate
// label as its clickable text; links inside that label stay links.
class CheckBox : public QCheckBox
{
    Q_OBJECT
    Q_PROPERTY(QColor hoverColor MEMBER hoverColor)
    Q_PROPERTY(QColor backgroundHoverColor MEMBER backgroundHoverColor)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)
    Q_PROPERTY(int borderRadius MEMBER borderRadius)
    Q_PROPERTY(int padding MEMBER padding)
public:
    explicit CheckBox(QWidget* parent);
    ~CheckBox() override;

    void setLabel(QLabel* label);
    QLabel* label() const { return attachedLabel; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The box is all this widget paints: the style sheet's maximum size is its size, without the
    // room a style keeps for a text beside the indicator.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor hoverColor = QColor(255, 0, 0, 255);
    QColor backgroundHoverColor = QColor(255, 0, 0, 255);
    QColor borderColor = QColor(0, 0, 0, 255);
    int borderRadius = 0;
    int padding = 0;
    QPointer<QLabel> attachedLabel;
    SvgIcon checkIcon;
    QString hoveredLink;
};
