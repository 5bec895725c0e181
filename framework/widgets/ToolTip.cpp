/*
 * Shows a text in a window of its own near the cursor. The owner sets the text and size, then
 * calls placeAt(), which leaves the arithmetic to placement(). An event filter on the whole
 * application takes the tip away again, while showing and fading go through the fader.
 */
#include "widgets/ToolTip.h"

#include "core/ScreenUtils.h"
#include "widgets/WidgetFader.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyleOption>

ToolTip::ToolTip(QWidget* parent, const QString& text)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::BypassGraphicsProxyWidget
                          | Qt::NoDropShadowWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_MouseTracking);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    textLabel = new QLabel(text, this);
    textLabel->setWordWrap(true);
    layout->addWidget(textLabel);
    fader = new WidgetFader(this);
    fader->setFadeDuration(250);
    fader->setFlags(0);
    // Installed on the application, so the filter sees the events of every widget, not just those
    // of the tip's parent.
    qApp->installEventFilter(this);
}

ToolTip::~ToolTip() = default;

QString ToolTip::text() const
{
    return textLabel->text();
}

void ToolTip::setText(const QString& text)
{
    textLabel->setText(text);
    resize(textLabel->sizeHint());
}

void ToolTip::setWordWrap(bool wrap)
{
    textLabel->setWordWrap(wrap);
}

bool ToolTip::wordWrap() const
{
    return textLabel->wordWrap();
}

void ToolTip::wake()
{
    fader->wake();
}

void ToolTip::fadeOut()
{
    fader->fade(WidgetFader::FadeOut);
}

QPoint ToolTip::placement(QPoint p, QSize size, const QRect& g, QSize cursorSize)
{
    int x = p.x() + 2;
    int y = p.y() + cursorSize.height();
    // Computed from the width because QRect::right() is one less than the true edge.
    const int right = g.x() + g.width();
    const int bottom = g.y() + g.height();
    // With the cursor at 1900, a width of 100 and the edge at 1920, x goes from 1902 to 1798, so
    // the tip ends 2 pixels left of the cursor.
    if (x + size.width() > right)
        x -= size.width() + 4;
    // With a cursor height of 24 the flipped tip ends exactly at the cursor's y.
    if (y + size.height() > bottom)
        y -= size.height() + 24;
    y = std::max(y, g.y());
    if (x + size.width() > right)
        x = right - size.width();
    // Comes after the right-edge correction, so a tip wider than the screen keeps its left edge
    // visible.
    x = std::max(x, g.x());
    if (y + size.height() > bottom)
        y = bottom - size.height();
    return QPoint(x, y);
}

void ToolTip::placeAt(QPoint globalPos)
{
    QScreen* screen = screenForPoint(globalPos, this->screen());
    if (!screen) {
        move(globalPos);
        return;
    }
    // Uses the current size, so the tip has to be resized before it is placed.
    move(placement(globalPos, size(), screen->geometry(), screenCursorSize(screen)));
}

bool ToolTip::eventFilter(QObject* watched, QEvent* event)
{
    if (!isVisible())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::Wheel:
        hide();
        break;
    case QEvent::Leave:
        fadeOut();
        break;
    default:
        break;
    }
    // Nothing is consumed here: a click that hides the tip still reaches its widget.
    return QWidget::eventFilter(watched, event);
}

bool ToolTip::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // A layout request follows a change in the label's size hint; the window then adapts to it.
    if (event->type() == QEvent::LayoutRequest)
        adjustSize();
    return handled;
}

void ToolTip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // A QWidget subclass has to draw its style sheet background itself; the label paints the text
    // on top.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

#include "moc_ToolTip.cpp"
