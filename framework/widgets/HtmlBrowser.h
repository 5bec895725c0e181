#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <QTextBrowser>
#include <QUrl>

class DocumentPictures;

// The read-only HTML view of error details, notices and information texts: the HTML wrapped in
// the theme's style block, sized to its document, with images the caller supplies and
// per-paragraph tooltips. It shows text from outside the program, so it loads nothing but its
// own images, inline data and the program's resources, and its pictures are laid out and
// decoded by DocumentPictures under the image pipeline's bounds, never on its thread when large.
class HtmlBrowser : public QTextBrowser
{
    Q_OBJECT
    Q_PROPERTY(QString style READ style WRITE setStyle)
public:
    HtmlBrowser(const QString& html, QWidget* parent);
    ~HtmlBrowser() override;

    void setHtml(const QString& text);
    QString html() const { return bodyHtml; }
    QString style() const { return styleText; }
    void setStyle(const QString& style);
    // Off: the HTML is shown as given, and the style applies as the document's default rules.
    void setStyleWrapping(bool wrap);
    bool styleWrapping() const { return wrapping; }
    void setLinkToolTipsEnabled(bool enabled) { linkToolTips = enabled; }
    bool linkToolTipsEnabled() const { return linkToolTips; }
    void setBlockToolTip(int block, const QString& text) { blockToolTips.insert(block, text); }
    QString blockToolTip(int block) const { return blockToolTips.value(block); }
    void setImages(const QHash<QUrl, QImage>& table);
    DocumentPictures* pictures() const { return documentPictures; }

    QSize sizeHint() const override;
    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    void rebuild();
    QByteArray resourceBytes(const QUrl& name) const;

    QString styleText;
    bool wrapping = true;
    bool linkToolTips = false;
    QHash<int, QString> blockToolTips;
    QString bodyHtml;
    DocumentPictures* documentPictures = nullptr;
};
