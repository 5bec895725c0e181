#pragma once

#include "widgets/SvgIcon.h"

#include <QComboBox>

// The kit's drop-down list: a recoloured SVG arrow, the placeholder in the placeholder colour, a
// frameless translucent popup the style sheet can round, and the wheel taken only when editable,
// so that scrolling a page over a combo box scrolls the page.
class ComboBox : public QComboBox
{
public:
    explicit ComboBox(QWidget* parent = nullptr);
    ~ComboBox() override;

    void setEditable(bool editable);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

public:
    void showPopup() override;

private:
    SvgIcon arrowIcon;
};
