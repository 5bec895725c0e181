#include "widgets/HtmlDisplayDialog.h"

#include "reading/HtmlUtils.h"
#include "widgets/HtmlBrowser.h"

#include <QBoxLayout>
#include <QFrame>

HtmlDisplayDialog::HtmlDisplayDialog(TrString title, QWidget* parent)
    : QDialog(parent)
{
    frame = new BaseFrame(this);
    frame->setupUi(this, std::move(title));
    frame->setResizable(false);
    auto* layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    htmlBrowser = new HtmlBrowser(QString(), nullptr);
    frame->contentBoxLayout()->addWidget(htmlBrowser);
    connect(htmlBrowser, &QTextBrowser::anchorClicked, this, &HtmlDisplayDialog::linkClicked);
}

HtmlDisplayDialog::~HtmlDisplayDialog() = default;

void HtmlDisplayDialog::setHtml(const QString& html)
{
    // A link made from an address the program does not have would look like one and do nothing.
    htmlBrowser->setHtml(unlinkDeadLinks(html));
}

#include "moc_HtmlDisplayDialog.cpp"
