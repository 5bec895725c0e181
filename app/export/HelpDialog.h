#pragma once

#include "widgets/HtmlDisplayDialog.h"

// The basic mouse controls with links to the handbook, the key-binding page of the settings
// window, the support pages and the about window.
class HelpDialog : public HtmlDisplayDialog
{
    Q_OBJECT
public:
    explicit HelpDialog(QWidget* parent);
    ~HelpDialog() override;

private:
    void updateTexts();
};
