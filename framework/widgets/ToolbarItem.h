#pragma once

class QWidget;

// One entry of a toolbar: a button (kind 0), a separator (1) or another widget (2).
struct ToolbarItem
{
    int width = 0;
    QWidget* widget = nullptr;
    int kind = 0;
    bool inOverflow = false;
};
