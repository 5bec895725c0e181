#pragma once

#include "widgets/RichTextLabel.h"

class Setting;

// The label at the left of a settings row. Ctrl + double click restores the setting's default
// when the row shows one.
class SettingLabel : public RichTextLabel
{
    Q_OBJECT
public:
    SettingLabel(const QString& text, QWidget* parent);
    ~SettingLabel() override;

    QSize minimumSizeHint() const override;

    Setting* setting = nullptr;
    bool resettable = true;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
