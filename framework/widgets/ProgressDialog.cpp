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
    frame->setupUi(this, title);
    frame->setResizable(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    contentFrame = new QFrame();
    contentLayout = new QVBoxLayout(contentFrame);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    bar = new ProgressBar(contentFrame);
    bar->setMinimumWidth(300);
    contentLayout->addWidget(bar, 0, Qt::AlignCenter);
    frame->contentBoxLayout()->addWidget(contentFrame);
    frame->closeButton()->hide();
}

ProgressDialog::~ProgressDialog() = default;

int ProgressDialog::exec()
{
    return QDialog::exec();
}

void ProgressDialog::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
}
