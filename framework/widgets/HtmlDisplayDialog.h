#pragma once

#include "widgets/BaseFrame.h"

#include <QDialog>
#include <QUrl>

class HtmlBrowser;

// A framed, fixed-size dialog showing a piece of HTML (about box, help, licences); clicked links
// go to the owner through linkClicked.
class HtmlDisplayDialog : public QDialog
{
    Q_OBJECT
public:
    HtmlDisplayDialog(TrString title, QWidget* parent);
    ~HtmlDisplayDialog() override;

    HtmlBrowser* browser() const { return htmlBrowser; }
    void setHtml(const QString& html);
    BaseFrame* windowFrame() const { return frame; }

Q_SIGNALS:
    void linkClicked(QUrl link);

private:
    BaseFrame* frame = nullptr;
    HtmlBrowser* htmlBrowser = nullptr;
};
