#pragma once

#include "widgets/HtmlDisplayDialog.h"

// The program's name, site, version (with the build id as the version line's tooltip),
// changelog, a short description, the licence texts' link and the maker's notice.
class AboutDialog : public HtmlDisplayDialog
{
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent);
    ~AboutDialog() override;

    static inline const char* buildId = "571a60b6";

private:
    void updateTexts();
};
