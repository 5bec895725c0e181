#pragma once

#include "widgets/SvgIcon.h"

#include <QFrame>
#include <QString>

class PopupLabel;

// The painted body of a popup label: rounded background, icon, bold text and plain detail.
class PopupLabelContent : public QFrame
{
public:
    explicit PopupLabelContent(PopupLabel* owner);
    ~PopupLabelContent() override;

    SvgIcon icon;
    QString category;
    QString text;
    QString detail;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PopupLabel* owner = nullptr;
};
