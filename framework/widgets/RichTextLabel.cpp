#include "widgets/RichTextLabel.h"

#include "core/FileUtils.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextOption>

RichTextLabel::RichTextLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setText(text);
    // Links open through the program's launcher rather than straight on the desktop.
    QLabel::setOpenExternalLinks(false);
    setTextInteractionFlags(textInteractionFlags() | Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    connect(this, &QLabel::linkActivated, this, [this](const QString& link) {
        if (openLinks)
            openLink(link);
    });
}

RichTextLabel::~RichTextLabel() = default;

void RichTextLabel::setText(const QString& text)
{
    raw = text;
    QLabel::setText(QStringLiteral("<style>") + styleText + QStringLiteral("</style>") + text);
}

void RichTextLabel::setStyle(const QString& style)
{
    styleText = style;
    setText(raw);
}

QString RichTextLabel::anchorAt(QPoint pos) const
{
    // Laid out as the label lays out its rich text: inside the contents less the margin, wrapped
    // to that width when word wrap is on, centred vertically unless aligned otherwise.
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    QTextDocument document;
    document.setDefaultFont(font());
    document.setDocumentMargin(0);
    QTextOption option = document.defaultTextOption();
    option.setAlignment(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wordWrap() ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    document.setDefaultTextOption(option);
    document.setHtml(text());
    document.setTextWidth(wordWrap() ? area.width() : -1);
    const qreal height = document.documentLayout()->documentSize().height();
    qreal top = area.top();
    if (alignment() & Qt::AlignVCenter)
        top += std::max((area.height() - height) / 2, 0.0);
    else if (alignment() & Qt::AlignBottom)
        top += std::max(area.height() - height, 0.0);
    return document.documentLayout()->anchorAt(QPointF(pos) - QPointF(area.left(), top));
}

#include "moc_RichTextLabel.cpp"
