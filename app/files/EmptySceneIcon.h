#pragma once

#include "widgets/SvgIcon.h"

#include <QFrame>
#include <QString>

// The drawing of the empty-scene hint with its two lines under it, scaled as a whole to fit the
// widget; the lines are left out once they would be too small to read.
class EmptySceneIcon : public QFrame
{
    Q_OBJECT

public:
    explicit EmptySceneIcon(QWidget* parent);

    QSize sizeHint() const override { return QSize(300, 250); }

    void setFirstLine(const QString& text);
    void setSecondLine(const QString& text);
    QString firstLine() const { return lines[0]; }
    QString secondLine() const { return lines[1]; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString lines[2];
    SvgIcon icon;
};
