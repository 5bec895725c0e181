#pragma once

#include <QWidget>

// The tool window that shows image coordinates under the pointer; it says when it was hidden so
// that the canvas can hide its marking band.
class CoordinatePickerDialog : public QWidget
{
    Q_OBJECT

public:
    explicit CoordinatePickerDialog(QWidget* parent)
        : QWidget(parent, Qt::Tool)
    {
        hide();
    }

Q_SIGNALS:
    void hidden();

protected:
    void hideEvent(QHideEvent* event) override
    {
        QWidget::hideEvent(event);
        Q_EMIT hidden();
    }
};
