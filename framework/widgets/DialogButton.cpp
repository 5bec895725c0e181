/*
 * Paints a push button in three steps: the style's bare button, the icon, then the label in the
 * space that is left. setText() chooses how the label is drawn by creating or deleting the
 * QTextDocument, and sizeHint() and paintEvent() follow that choice through the richText pointer.
 * The width comes from this class's own text and icon, the height from QPushButton.
 */
#include "widgets/DialogButton.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTextDocument>

DialogButton::DialogButton(const QString& text, QWidget* parent)
    : QPushButton(parent)
    , buttonText(text)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

DialogButton::DialogButton(const QString& text, const QString& iconPath, QWidget* parent)
    : DialogButton(text, parent)
{
    icon = SvgIcon(iconPath);
}

DialogButton::~DialogButton() = default;

void DialogButton::setText(const QString& text)
{
    buttonText = text;
    if (!Qt::mightBeRichText(text)) {
        // A null richText is what sends measuring and painting down the plain text path.
        delete richText;
        richText = nullptr;
    } else {
        if (!richText) {
            // One document serves all later rich texts. Its font and style sheet are set before
            // setHtml(), because a default style sheet only affects HTML inserted after it.
            richText = new QTextDocument(this);
            richText->setUndoRedoEnabled(false);
            richText->setDefaultFont(font());
            richText->setDefaultStyleSheet(QStringLiteral("b { color: %1; }").arg(iconHoverColor.name(QColor::HexRgb)));
        }
        richText->setHtml(text);
    }
    // The width hint depends on the text, so the surrounding layout has to ask for it again.
    updateGeometry();
    update();
}

QSize DialogButton::sizeHint() const
{
    QSize size = QPushButton::sizeHint();
    const int textWidth = richText ? int(richText->size().width()) : fontMetrics().horizontalAdvance(buttonText);
    const int iconPart = icon.isValid() ? iconPadding + icon.size(iconHoverColor).width() : 0;
    // With the default paddings, a 16 pixel icon and a 60 pixel text give 5 + 16 + 2 * 20 + 60 =
    // 121; without the icon it is 100.
    size.setWidth(iconPart + 2 * padding + textWidth);
    return size;
}

void DialogButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
    QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);

    if (icon.isValid()) {
        const bool hot = option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus);
        const QColor color = hot ? iconHoverColor : option.palette.color(QPalette::Text);
        // The icon is painted into a square that fits the shorter side of the contents.
        const int side = std::min(contents.width(), contents.height());
        painter.save();
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        icon.paint(&painter, color, QRectF(contents.topLeft(), QSizeF(side, side)), 0, true);
        painter.restore();
        // Only the left edge moves, so the label loses the icon's share: with contents starting at
        // 20, a 16 pixel icon and padding 5, the label starts at 41.
        contents.setLeft(contents.left() + iconPadding + icon.size(color).width());
    }

    // Set only after the bare button is drawn, so the text is painted once, by the label step
    // below.
    option.text = buttonText;
    if (richText) {
        // The document's own margin is taken back so the text starts at the contents' corner.
        painter.translate(contents.topLeft() - QPoint(4, 4));
        QAbstractTextDocumentLayout::PaintContext context;
        // A position of -1 draws no text cursor.
        context.cursorPosition = -1;
        context.palette = option.palette;
        richText->documentLayout()->draw(&painter, context);
    } else {
        option.rect = contents;
        style()->drawControl(QStyle::CE_PushButtonLabel, &option, &painter, this);
    }
}

void DialogButton::showEvent(QShowEvent* event)
{
    // A button appearing under a resting cursor is not hovered until the mouse moves.
    setAttribute(Qt::WA_UnderMouse, false);
    QPushButton::showEvent(event);
}

#include "moc_DialogButton.cpp"
