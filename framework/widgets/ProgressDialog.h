#pragma once

#include "core/TrString.h"

#include <QDialog>

class BaseFrame;
class ProgressBar;
class QFrame;
class QVBoxLayout;

// A small framed dialog with a title and one progress bar, which the user cannot close from the
// keyboard: it closes only when its owner closes it.
class ProgressDialog : public QDialog
{
public:
    ProgressDialog(QWidget* parent, TrString title);
    ~ProgressDialog() override;

    ProgressBar* progressBar() const { return bar; }
    BaseFrame* baseFrame() const { return frame; }

    int exec() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QFrame* contentFrame = nullptr;
    QVBoxLayout* contentLayout = nullptr;
    ProgressBar* bar = nullptr;
    BaseFrame* frame = nullptr;
};
