#pragma once

#include <QDialog>

// The common base of the application's own dialogs: Escape alone rejects the dialog, and no other
// key reaches QDialog's handling, so Return or Enter never presses a default button by itself.
class Dialog : public QDialog
{
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
