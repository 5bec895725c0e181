#pragma once

#include <QLabel>
#include <QPoint>
#include <QString>

// A rich-text label whose text carries a style block in front, so that a style sheet can style
// the HTML inside it through the style property.
class RichTextLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString style READ style WRITE setStyle)
public:
    RichTextLabel(const QString& text, QWidget* parent);
    ~RichTextLabel() override;

    void setText(const QString& text);
    QString rawText() const { return raw; }
    QString style() const { return styleText; }
    void setStyle(const QString& style);
    // Hide QLabel's: links open through the program's launcher, and only while this is on (the
    // default). Off, a click on a link only emits linkActivated.
    void setOpenExternalLinks(bool open) { openLinks = open; }
    bool openExternalLinks() const { return openLinks; }
    void setLinkToolTipsEnabled(bool enabled) { linkToolTips = enabled; }
    bool linkToolTipsEnabled() const { return linkToolTips; }
    // The address of the link drawn at pos (the label's coordinates); empty when there is none.
    QString anchorAt(QPoint pos) const;

private:
    QString raw;
    QString styleText;
    bool linkToolTips = false;
    bool openLinks = true;
};
