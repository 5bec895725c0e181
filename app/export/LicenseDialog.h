#pragma once

#include "settingsui/CustomizeWindow.h"

// The licence texts of the libraries, fonts and icons the program ships, one page per component,
// read from the resource folder ":/licenses/" (one folder per component, with an "info" file of
// version and web site beside the licence files).
class LicenseDialog : public CustomizeWindow
{
    Q_OBJECT
public:
    explicit LicenseDialog(QWidget* parent);
    ~LicenseDialog() override;

    static inline const char* resourceRoot = ":/licenses/";
};
