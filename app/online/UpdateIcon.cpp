/*
 * Draws a status icon from an SVG resource tinted with one of three settable colours. Each setter
 * stores its value and calls reloadIcon, which rewrites the SVG of the current state and loads it
 * into the renderer that paintEvent later draws. The file is therefore read on a state or colour
 * change, not on a repaint. Hovering hands the widget's tooltip text to the given handler.
 */
#include "online/UpdateIcon.h"

#include "widgets/SvgIcon.h"
#include "widgets/ToolTipHandler.h"

#include <QEnterEvent>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace {

QString iconPath(UpdateIcon::State state)
{
    switch (state) {
    case UpdateIcon::State::Failed: return QStringLiteral(":/icons/failed.svg");
    case UpdateIcon::State::Unknown: return QStringLiteral(":/icons/notfound.svg");
    case UpdateIcon::State::UpToDate: return QStringLiteral(":/icons/success.svg");
    case UpdateIcon::State::Empty: break;
    }
    return QString();
}

} // namespace

UpdateIcon::UpdateIcon(QWidget* parent, ToolTipHandler* toolTipHandler)
    : QFrame(parent)
    , toolTipHandler(toolTipHandler)
{
    setFixedSize(16, 16);
}

void UpdateIcon::setState(State state)
{
    currentState = state;
    reloadIcon();
}

void UpdateIcon::setFailColor(const QColor& color)
{
    fail = color;
    reloadIcon();
}

void UpdateIcon::setUnknownColor(const QColor& color)
{
    unknown = color;
    reloadIcon();
}

void UpdateIcon::setSuccessColor(const QColor& color)
{
    success = color;
    reloadIcon();
}

void UpdateIcon::reloadIcon()
{
    const QString path = iconPath(currentState);
    // The Empty state has no file. The renderer keeps its last icon, and paintEvent leaves it out
    // by testing the state.
    if (path.isEmpty()) {
        update();
        return;
    }
    QString svg;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        svg = QString::fromUtf8(file.readAll());
    // Empty has returned above, so the last case can only be UpToDate.
    const QColor color = currentState == State::Failed ? fail : currentState == State::Unknown ? unknown : success;
    // The program's status icons are drawn with strokes, so both paints take the colour.
    svg = rewriteSvgColor(svg, QStringLiteral("fill"), color, 2, {});
    svg = rewriteSvgColor(svg, QStringLiteral("stroke"), color, 2, {});
    // Created for the first real icon and then reused; as a child of this widget it is deleted
    // with it.
    if (!renderer)
        renderer = new QSvgRenderer(this);
    renderer->load(svg.toUtf8());
    update();
}

void UpdateIcon::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (currentState == State::Empty || !renderer || !renderer->isValid())
        return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    renderer->render(&painter, QRectF(rect()));
}

void UpdateIcon::enterEvent(QEnterEvent* event)
{
    if (toolTipHandler)
        toolTipHandler->showToolTip(this, toolTip(), mapFromGlobal(event->globalPosition().toPoint()), ToolTipHandler::Normal);
    QFrame::enterEvent(event);
}

#include "moc_UpdateIcon.cpp"
