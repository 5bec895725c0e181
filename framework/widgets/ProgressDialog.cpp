/*
 * Puts a progress bar into the content of a framed dialog and takes away the close button and key
 * handling.
 */
#include "widgets/ProgressDialog.h"

#include "widgets/BaseFrame.h"
#include "widgets/IconButton.h"
#include "widgets/ProgressBar.h"

#include <QBoxLayout>
#include <QFrame>
#include <QKeyEvent>

ProgressDialog::ProgressDialog(QWidget* parent, TrString title)
    : QDialog(parent)
    , frame(new BaseFrame())
{
    contentFrame = frame->setupDialog(this, title);
    frame->setResizable(false);
    contentLayout = static_cast<QVBoxLayout*>(contentFrame->layout());
    bar = new ProgressBar(contentFrame);
    bar->setMinimumWidth(300);
    contentLayout->addWidget(bar, 0, Qt::AlignCenter);
    frame->closeButton()->hide();
}

ProgressDialog::~ProgressDialog() = default;

int ProgressDialog::exec()
{
    return QDialog::exec();
}

void ProgressDialog::keyPressEvent(QKeyEvent* event)
{
    // QDialog's handler is not called, so Escape does not reject the dialog and Enter does not
    // press a default button.
    event->ignore();
}
