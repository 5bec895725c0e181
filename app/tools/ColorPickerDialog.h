#pragma once

#include <QWidget>

// The tool window that shows the colour under the pointer while a colour is picked.
class ColorPickerDialog : public QWidget
{
    Q_OBJECT

public:
    explicit ColorPickerDialog(QWidget* parent)
        : QWidget(parent, Qt::Tool)
    {
        hide();
    }
};
