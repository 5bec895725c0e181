/*
 * Builds a window that reports the item under a marked rectangle and the rectangle's corners in
 * that item's pixels, or in scene coordinates when there is no item. The constructor lays out the
 * rows once; setMarkedArea then refills the labels on each call, shows or hides the item rows and
 * fits the window to them. Name, source and origin are kept as members because the copy buttons
 * read them at the moment of a click.
 */
#include "tools/CoordinatePickerDialog.h"

#include "core/GeometryUtils.h"
#include "core/Translator.h"
#include "core/TrString.h"
#include "images/GraphicsImageItem.h"
#include "widgets/IconButton.h"
#include "widgets/ToolTipHandler.h"
#include "widgets/TruncatedLabel.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <cmath>

namespace {

QString pickerText(const char* text)
{
    return Tr("CoordinatePickerDialog", text).translate();
}

QLabel* valueLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// caption, a gap of at least 20 pixels, then the values, the parts 8 pixels apart.
QHBoxLayout* row(QBoxLayout* into, QLabel* caption)
{
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(caption);
    layout->addSpacing(20);
    // The stretch stands before the values that callers add later, so it takes up the spare width
    // and pushes them to the right.
    layout->addStretch(1);
    into->addLayout(layout);
    return layout;
}

} // namespace

CoordinatePickerDialog::CoordinatePickerDialog(QWidget* parent)
    : ToolWindow(parent)
{
    // The user drags on the canvas while this window is open, so losing activation must not hide
    // it.
    setHideOnDeactivate(false);
    QWidget* content = windowFrame()->contentWidget();
    auto* frame = new QFrame(content);
    windowFrame()->contentBoxLayout()->addWidget(frame);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Caption labels are created without text and collected in creation order. retranslate fills
    // them by index, so a row added or moved here needs the same change in its list.
    auto caption = [this, frame] {
        auto* label = new QLabel(frame);
        m_captions.append(label);
        return label;
    };

    m_itemFrame = new QFrame(frame);
    auto* itemLayout = new QVBoxLayout(m_itemFrame);
    itemLayout->setContentsMargins(0, 0, 0, 0);
    itemLayout->setSpacing(0);
    m_kind = new QLabel(m_itemFrame);
    itemLayout->addWidget(m_kind);
    itemLayout->addSpacing(6);
    auto truncated = [](QWidget* parent) {
        auto* label = new TruncatedLabel(QString(), parent);
        label->setProperty("maxWidth", 200);
        return label;
    };
    QHBoxLayout* nameRow = row(itemLayout, caption());
    m_nameLabel = truncated(m_itemFrame);
    m_nameCopy = copyButton(&m_name, m_itemFrame);
    nameRow->addWidget(m_nameLabel);
    nameRow->addWidget(m_nameCopy);

    m_sourceFrame = new QFrame(m_itemFrame);
    auto* sourceLayout = new QVBoxLayout(m_sourceFrame);
    sourceLayout->setContentsMargins(0, 0, 0, 0);
    sourceLayout->setSpacing(0);
    QHBoxLayout* sourceRow = row(sourceLayout, caption());
    m_sourceLabel = truncated(m_sourceFrame);
    m_sourceCopy = copyButton(&m_source, m_sourceFrame);
    sourceRow->addWidget(m_sourceLabel);
    sourceRow->addWidget(m_sourceCopy);
    QHBoxLayout* originRow = row(sourceLayout, caption());
    m_originLabel = truncated(m_sourceFrame);
    m_originCopy = copyButton(&m_origin, m_sourceFrame);
    originRow->addWidget(m_originLabel);
    originRow->addWidget(m_originCopy);
    itemLayout->addWidget(m_sourceFrame);
    itemLayout->addSpacing(8);
    m_imageSize = valueLabel(m_itemFrame);
    row(itemLayout, caption())->addWidget(m_imageSize);
    itemLayout->addSpacing(10);
    layout->addWidget(m_itemFrame);

    m_header = new QLabel(frame);
    layout->addWidget(m_header);
    layout->addSpacing(6);
    auto coordinateRow = [&](QLabel*& x, QLabel*& y) {
        QHBoxLayout* r = row(layout, caption());
        r->setSpacing(10);
        for (QLabel** value : {&x, &y}) {
            auto* pair = new QHBoxLayout;
            pair->setSpacing(4);
            pair->addWidget(new QLabel(value == &x ? QStringLiteral("x") : QStringLiteral("y"), frame));
            *value = valueLabel(frame);
            (*value)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            pair->addWidget(*value);
            r->addLayout(pair);
        }
    };
    coordinateRow(m_startX, m_startY);
    coordinateRow(m_endX, m_endY);
    m_markedSize = valueLabel(frame);
    row(layout, caption())->addWidget(m_markedSize);

    new Translator(this, [this] { retranslate(); });
    retranslate();
    hide();
}

// The text must point to a string that lives as long as the button can be clicked; the callers
// pass members of this dialog. It is read on each click, so the button copies what setMarkedArea
// stored last.
IconButton* CoordinatePickerDialog::copyButton(const QString* text, QWidget* parent)
{
    auto* button = new IconButton(QStringLiteral(":/yf/icons/copy.svg"), parent);
    button->setObjectName(QStringLiteral("copyButton"));
    button->setFixedSize(16, 16);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &IconButton::clicked, this, [text] {
        QGuiApplication::clipboard()->setText(*text, QClipboard::Clipboard);
        if (ToolTipHandler* tips = ToolTipHandler::instance())
            tips->showToolTip(nullptr, pickerText(QT_TRANSLATE_NOOP("CoordinatePickerDialog", "Copied to clipboard!")),
                              QCursor::pos(), 0);
    });
    return button;
}

void CoordinatePickerDialog::retranslate()
{
    // One entry per caption in creation order: four for the item, then start, end and marked size.
    // The list must not be shorter than m_captions, whose size alone bounds the loop.
    static const char* const captions[] = {"Name", "Source", "Origin", "Size", "Start", "End", "Size"};
    for (int i = 0; i < m_captions.size(); ++i)
        m_captions[i]->setText(pickerText(captions[i]));
    m_header->setText(
        QStringLiteral("<b>%1</b>").arg(pickerText(QT_TRANSLATE_NOOP("CoordinatePickerDialog", "Marked area"))));
    m_nameCopy->setToolTip(pickerText(QT_TRANSLATE_NOOP("CoordinatePickerDialog", "Copy name")));
    m_sourceCopy->setToolTip(pickerText(QT_TRANSLATE_NOOP("CoordinatePickerDialog", "Copy source")));
    m_originCopy->setToolTip(pickerText(QT_TRANSLATE_NOOP("CoordinatePickerDialog", "Copy origin")));
}

// An empty text is shown as Unknown, and the copy button is hidden so that an empty string is not
// put on the clipboard.
void CoordinatePickerDialog::showText(TruncatedLabel* label, IconButton* copy, const QString& text)
{
    label->setText(text.isEmpty() ? pickerText(QT_TRANSLATE_NOOP("CoordinatePickerDialog", "Unknown")) : text);
    copy->setVisible(!text.isEmpty());
}

// Maps both corners from the scene through the item to whole pixels, then writes the snapped
// corners back into rect along the inverse path. Without an item, rect stays as it was and only
// the numbers shown are whole.
void CoordinatePickerDialog::setMarkedArea(GraphicsItem* item, QPointF start, QRectF& rect)
{
    m_name.clear();
    m_source.clear();
    m_origin.clear();
    QPoint s;
    QPoint e;
    QString kind;
    QSize size;
    if (item) {
        const QRectF bounds = item->boundingRect();
        kind = item->typeName();
        m_name = item->displayName();
        QTransform toPixels;
        if (auto* image = qobject_cast<GraphicsImageItem*>(item)) {
            size = image->size();
            m_source = image->source();
            m_origin = image->origin();
            toPixels = image->imageTransform().inverted();
        } else {
            size = bounds.size().toSize();
            // Counted from the item's top-left corner.
            toPixels = QTransform::fromTranslate(bounds.width() / 2, bounds.height() / 2);
        }
        m_sourceFrame->setVisible(qobject_cast<GraphicsImageItem*>(item) != nullptr);
        s = nearestPixel(toPixels.map(item->mapFromScene(start)));
        e = nearestPixel(toPixels.map(item->mapFromScene(rect.bottomRight())));
        // Take a 100 x 50 item that is no image, centred on scene point (200, 100) and unscaled. A
        // start at (160.3, 80.2) is (-39.7, -19.8) in the item and (10.3, 5.2) in pixels. That
        // snaps to pixel (10, 5), which maps back to (160, 80).
        const QTransform toItem = toPixels.inverted();
        rect.setTopLeft(item->mapToScene(toItem.map(QPointF(s))));
        rect.setBottomRight(item->mapToScene(toItem.map(QPointF(e))));
        // Both corners in one pixel column give a width of 0, which would leave the rectangle
        // empty. A drag to the left gives a negative width, which is kept.
        if (rect.width() == 0)
            rect.setWidth(1);
        if (rect.height() == 0)
            rect.setHeight(1);
    } else {
        s = nearestPixel(rect.topLeft());
        e = nearestPixel(rect.bottomRight());
    }

    const QStringList numbers{QString::number(s.x()), QString::number(s.y()), QString::number(e.x()),
                              QString::number(e.y())};
    // All four numbers get the width of the widest one, so the x and y columns line up in both
    // rows.
    int widest = 0;
    for (const QString& number : numbers)
        widest = qMax(widest, fontMetrics().horizontalAdvance(number));

    m_itemFrame->setVisible(!kind.isEmpty());
    if (!kind.isEmpty()) {
        m_kind->setText(QStringLiteral("<b>%1</b>").arg(kind.toHtmlEscaped()));
        m_nameLabel->setText(m_name);
        showText(m_sourceLabel, m_sourceCopy, m_source);
        showText(m_originLabel, m_originCopy, m_origin);
        m_imageSize->setText(pickerText(QT_TRANSLATE_NOOP("CoordinatePickerDialog", "%0 x %1 px"))
                                 .replace(QLatin1String("%0"), QString::number(size.width()))
                                 .replace(QLatin1String("%1"), QString::number(size.height())));
    }
    const QList<QLabel*> values{m_startX, m_startY, m_endX, m_endY};
    for (int i = 0; i < values.size(); ++i) {
        values[i]->setFixedWidth(widest);
        values[i]->setText(numbers[i]);
    }
    // The difference is negative for a drag up or to the left, and is widened to 64 bits so that
    // it cannot overflow. Start (10, 20) and end (4, 50) give 6 x 30 px.
    m_markedSize->setText(pickerText(QT_TRANSLATE_NOOP("CoordinatePickerDialog", "%0 x %1 px"))
                              .replace(QLatin1String("%0"), QString::number(std::abs(qint64(s.x()) - e.x())))
                              .replace(QLatin1String("%1"), QString::number(std::abs(qint64(s.y()) - e.y()))));

    // Showing or hiding rows changes the size wanted by the widgets around them. The cached hints
    // are dropped and the layout is run at once, so that minimumSizeHint answers for the present
    // rows.
    for (QWidget* w = m_itemFrame; w && w != this; w = w->parentWidget())
        w->updateGeometry();
    if (QLayout* l = layout())
        l->activate();
    setFixedSize(minimumSizeHint());
}

QString CoordinatePickerDialog::startText() const
{
    return m_startX->text() + QStringLiteral(", ") + m_startY->text();
}

QString CoordinatePickerDialog::endText() const
{
    return m_endX->text() + QStringLiteral(", ") + m_endY->text();
}

QString CoordinatePickerDialog::markedSizeText() const
{
    return m_markedSize->text();
}

// Returns the label's rich text, bold tags included. After a call without an item it still holds
// the previous item's kind, so ask showsItem first.
QString CoordinatePickerDialog::kindText() const
{
    return m_kind->text();
}

QString CoordinatePickerDialog::imageSizeText() const
{
    return m_imageSize->text();
}

// isHidden looks at the frame's own flag, so the answer holds while the window itself is off
// screen, where isVisible would be false.
bool CoordinatePickerDialog::showsItem() const
{
    return !m_itemFrame->isHidden();
}

void CoordinatePickerDialog::hideEvent(QHideEvent* event)
{
    ToolWindow::hideEvent(event);
    Q_EMIT hidden();
}

#include "moc_CoordinatePickerDialog.cpp"
