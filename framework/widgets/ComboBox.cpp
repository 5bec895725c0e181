#include "widgets/ComboBox.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QWheelEvent>

ComboBox::ComboBox(QWidget* parent)
    : QComboBox(parent)
    , arrowIcon(QStringLiteral(":/yf/icons/arrow_down.svg"))
{
    // The popup's window is left to the first showing: asking for the view makes it, and a page of
    // settings or a toolbar holds many combo boxes that are never opened.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (lineEdit())
            lineEdit()->setCursorPosition(0);
    });
}

ComboBox::~ComboBox() = default;

void ComboBox::setEditable(bool editable)
{
    setFocusPolicy(editable ? Qt::StrongFocus : Qt::TabFocus);
    QComboBox::setEditable(editable);
}

void ComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);

    const QMargins margins = contentsMargins();
    const QRect arrow = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this)
                            .adjusted(margins.left(), margins.top(), -margins.right(), -margins.bottom());
    painter.setRenderHint(QPainter::Antialiasing);
    arrowIcon.paint(&painter, option.palette.color(QPalette::ButtonText), QRectF(arrow), 0, true);

    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        option.palette.setBrush(QPalette::All, QPalette::ButtonText, option.palette.brush(QPalette::PlaceholderText));
        option.currentText = placeholderText();
        // Styles that draw the label with the painter's pen take the placeholder colour from it.
        painter.setPen(option.palette.color(QPalette::ButtonText));
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void ComboBox::showPopup()
{
    // The view may have been made before (a custom view or delegate): the window around it gets its
    // look here, once, before its native window exists.
    QWidget* container = view()->parentWidget();
    if (!container->windowFlags().testFlag(Qt::FramelessWindowHint)) {
        container->setWindowFlags(container->windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
        container->setAttribute(Qt::WA_TranslucentBackground);
    }
    QComboBox::showPopup();
    // The popup covers the pointer's way out, so the hover look would stay behind it.
    setAttribute(Qt::WA_UnderMouse, false);
    update();
}

void ComboBox::wheelEvent(QWheelEvent* event)
{
    if (!isEditable() || event->phase() != Qt::NoScrollPhase) {
        QWidget::wheelEvent(event);
        return;
    }
    QComboBox::wheelEvent(event);
}

void ComboBox::resizeEvent(QResizeEvent* event)
{
    // Long texts show their beginning.
    if (lineEdit())
        lineEdit()->setCursorPosition(0);
    QComboBox::resizeEvent(event);
}
