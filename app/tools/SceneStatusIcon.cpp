/*
 * Decides when a small canvas icon shows, and draws it. A change of either setting or of the
 * loading state ends in updateVisibility(), which fades the widget in or out and asks for a
 * repaint. paintEvent() reads the same state afresh and creates the spinner renderer when first
 * needed, while the end of loading, a hide and the destructor each free it through dropSpinner().
 * The hover timer stands apart from this and leads only to the tooltip.
 */
#include "tools/SceneStatusIcon.h"

#include "actions/ActionState.h"
#include "core/Setting.h"
#include "widgets/OverlayLayoutProvider.h"
#include "widgets/ToolTipHandler.h"
#include "widgets/WidgetFader.h"

#include <QCursor>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>

namespace {
const QString settingsGroup = QStringLiteral("General Settings");
}

SceneStatusIcon::SceneStatusIcon(QWidget* view, ToolTipHandler* toolTipHandler, OverlayLayoutProvider* layoutProvider,
                                 ActionState* imagesLoadingState)
    : OverlayWidget(view, nullptr)
    , layout(layoutProvider)
    , toolTips(toolTipHandler)
    , padlock(QStringLiteral(":/icons/padlock.svg"))
    , imagesLoading(imagesLoadingState)
{
    setObjectName(QStringLiteral("sceneStatusIcon"));
    if (layout)
        connect(layout, &OverlayLayoutProvider::availableRectChanged, this, [this]() { scheduleGeometryUpdate(); });
    // The fader must exist before the settings are connected, since their handler runs
    // updateVisibility(), which uses it. The direct call further down settles the first state
    // without waiting for a change.
    widgetFader = new WidgetFader(this);

    const auto changed = [this](const QVariant&, const QVariant&) { updateVisibility(); };
    Setting::createConnected(canvasLocked, QStringLiteral("CanvasLocked"), false, 2, 0, settingsGroup, QVariantMap(),
                             this, changed, Setting::ConnectAfterInit);
    Setting::createConnected(placement, QStringLiteral("SceneStatusIconPlacement"), int(BottomRight), 2, 0,
                             settingsGroup, QVariantMap(), this, changed, Setting::ConnectAfterInit);

    // The tip waits for 300 ms of hovering; leaveEvent() stops the timer, so a pointer just
    // passing over shows nothing.
    hover = new QTimer(this);
    hover->setSingleShot(true);
    hover->setInterval(300);
    connect(hover, &QTimer::timeout, this, &SceneStatusIcon::showHoverTip);

    hide();
    setFocusPolicy(Qt::NoFocus);
    updateFixedSize();
    updateVisibility();
    if (imagesLoading)
        connect(imagesLoading, &ActionState::stateChanged, this, &SceneStatusIcon::updateVisibility);
}

SceneStatusIcon::~SceneStatusIcon()
{
    dropSpinner();
}

void SceneStatusIcon::dropSpinner()
{
    // The renderer of an animated picture runs a timer for as long as it lives, shown or not: it
    // must not outlive the loading phase, nor stay behind a hidden icon that no paint reaches.
    delete spinner;
    spinner = nullptr;
}

void SceneStatusIcon::setIconSize(int size)
{
    sizeOfIcon = size;
    updateFixedSize();
}

void SceneStatusIcon::setIconPadding(int padding)
{
    paddingOfIcon = padding;
    updateFixedSize();
}

void SceneStatusIcon::setPadding(int padding)
{
    outerPadding = padding;
    updateFixedSize();
}

void SceneStatusIcon::updateFixedSize()
{
    // With the defaults, 20 + 2 * 10 + 2 * 5 gives a square of 50 pixels.
    const int side = sizeOfIcon + 2 * paddingOfIcon + 2 * outerPadding;
    setFixedSize(side, side);
}

bool SceneStatusIcon::isLocked() const
{
    return canvasLocked && canvasLocked->boolValue();
}

bool SceneStatusIcon::isLoading() const
{
    return imagesLoading && imagesLoading->value() == QVariant(true);
}

bool SceneStatusIcon::wantsToShow() const
{
    return placement && placement->intValue() != Hidden && (isLocked() || isLoading());
}

void SceneStatusIcon::updateVisibility()
{
    if (wantsToShow()) {
        scheduleGeometryUpdate();
        widgetFader->fade(WidgetFader::FadeIn);
    } else {
        widgetFader->fade(WidgetFader::FadeOut);
    }
    // The spinner goes as soon as loading ends, not after the fade. If the placement becomes
    // Hidden during loading, it stays until the widget hides or loading ends.
    if (!isLoading())
        dropSpinner();
    // Locking while the ring already shows changes the picture but neither size nor place, so the
    // repaint is asked for here.
    update();
}

QRect SceneStatusIcon::calculateGeometry(const QRect& rect)
{
    if (!canvasLocked)
        return QRect();
    const QRect available = layout ? layout->availableRect() : QRect();
    const QSize size = rect.size();
    QPoint topLeft;
    // The available area's inclusive edges, so the icon sits one pixel inside a right or bottom
    // edge as the integer rectangle counts it.
    switch (placement ? placement->intValue() : int(Hidden)) {
    case TopLeft:
        topLeft = available.topLeft();
        break;
    case TopRight:
        topLeft = QPoint(available.right() - size.width(), available.top());
        break;
    case BottomLeft:
        topLeft = QPoint(available.left(), available.bottom() - size.height());
        break;
    // In an 800 by 600 area at 0,0, right() is 799 and bottom() 599; a 50 pixel icon then starts
    // at 749,549 and ends at 798,598.
    case BottomRight:
        topLeft = QPoint(available.right() - size.width(), available.bottom() - size.height());
        break;
    default:
        topLeft = QPoint(0, 0);
        break;
    }
    return QRect(topLeft, size);
}

void SceneStatusIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At 50 pixels with an outer padding of 5 the ring fills 40 by 40; the padlock gets the same
    // area plus paddingOfIcon, which makes it fit inside the ring.
    const QRect area = rect().adjusted(outerPadding, outerPadding, -outerPadding, -outerPadding);
    const QColor text = palette().color(QPalette::Text);
    if (isLoading()) {
        if (!spinner) {
            // Coloured once per loading phase: a palette changed since shows from the next phase.
            QFile file(QStringLiteral(":/icons/spinner.svg"));
            QString svg;
            if (file.open(QIODevice::ReadOnly))
                svg = QString::fromUtf8(file.readAll());
            svg = rewriteSvgColor(svg, QStringLiteral("stop-color"), text, 0, {});
            svg = rewriteSvgColor(svg, QStringLiteral("stroke"), QColor(0, 0, 0, 0), 2, {});
            spinner = new QSvgRenderer(svg.toUtf8());
            // Each animation step of the renderer asks for a repaint, and that paint renders the
            // new frame.
            connect(spinner, &QSvgRenderer::repaintNeeded, this, qOverload<>(&QWidget::update));
        }
        spinner->render(&painter, area);
    } else {
        dropSpinner();
    }
    if (isLocked())
        padlock.paint(&painter, text, area, paddingOfIcon, true);
}

void SceneStatusIcon::hideEvent(QHideEvent* event)
{
    dropSpinner();
    OverlayWidget::hideEvent(event);
}

void SceneStatusIcon::enterEvent(QEnterEvent* event)
{
    hover->start();
    OverlayWidget::enterEvent(event);
}

void SceneStatusIcon::leaveEvent(QEvent* event)
{
    hover->stop();
    OverlayWidget::leaveEvent(event);
}

void SceneStatusIcon::showHoverTip()
{
    // The lock is checked when the timer fires: a canvas unlocked during the wait gives no tip,
    // nor does a ring shown for loading alone.
    if (!isLocked() || !toolTips)
        return;
    toolTips->showToolTip(this, tipText, mapFromGlobal(QCursor::pos()), ToolTipHandler::Normal);
}

#include "moc_SceneStatusIcon.cpp"
