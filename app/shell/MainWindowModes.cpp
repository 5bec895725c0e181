// The window's two desktop modes (transparent to mouse, overlay), the fit of the window to its
// content and the window's own native and move events.
#include "shell/MainWindow.h"

#include "actions/Action.h"
#include "actions/ActionState.h"
#include "core/Setting.h"
#include "core/TrString.h"
#include "platform/NativeWindow.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "settingsui/ColorCustomizer.h"
#include "settingsui/MainFrame.h"
#include "shell/TitleBarHandler.h"
#include "view/GraphicsView.h"
#include "widgets/ConfirmDialog.h"

#include <QGuiApplication>
#include <QMoveEvent>
#include <QScreen>
#include <QWindow>

#include <cmath>

namespace {

const QString overlayStyleSheet = QStringLiteral(
    "GraphicsView { qproperty-backgroundColor: transparent; qproperty-canvasColor: transparent; } "
    "MainFrame {background-color: transparent; border: none;}");

// Runs a frame call without the frame's own state popup, which would only repeat what the mode's
// popup says.
template <typename F>
void withoutFramePopups(Frame& frame, F&& call)
{
    const bool enabled = frame.popupMessagesEnabled();
    frame.setPopupMessagesEnabled(false);
    call();
    frame.setPopupMessagesEnabled(enabled);
}

// Rounds half away from zero, as the window's geometry is compared and placed in whole pixels.
QPointF roundedAway(const QPointF& point)
{
    return QPointF(std::round(point.x()), std::round(point.y()));
}

} // namespace

void MainWindow::setTransparentToMouse(bool enable, bool silent)
{
    const Setting* disableOnActivate = applicationSetting(QStringLiteral("DisableMouseTransparencyOnActivate"));
    const QString howToLeave =
        disableOnActivate && disableOnActivate->boolValue()
            ? tr("Disable this mode by giving the Brimlow window focus.")
            : tr("The only way to disable this mode will be through the task bar thumbnail button or the keyboard "
                 "shortcut (%0).")
                  .arg(transparentToMouseAction->bindingText());
    const QString text =
        QString(tr("Are you sure you want Brimlow to ignore mouse events?") + QStringLiteral("<br><br>%0")).arg(howToLeave);

    bool goOn = true;
    if (enable && !silent) {
        ConfirmDialog dialog(this, TrString("MainWindow", "Transparent to mouse"), {});
        goOn = dialog.runWithText(text, applicationSetting(QStringLiteral("Hide Transparent To Mouse Warning")), 1) == 1;
    }
    if (goOn) {
        storeLastWindowMode((overlayedState->value().toBool() ? 2 : 0) + (enable ? 1 : 0));
        bool onTop = true;
        if (enable) {
            // Switching the mode on again keeps the state from before the first switch.
            if (!transparentToMouse)
                onTopBeforeTransparency = frame->isAlwaysOnTop();
        } else {
            onTop = onTopBeforeTransparency;
        }
        withoutFramePopups(*frame, [this, onTop] { frame->setAlwaysOnTop(onTop); });
        applyClickThrough(enable);
        transparentToMouse = enable;
        frame->showPopupMessage(QStringLiteral("Transparent to mouse"),
                                enable ? tr("Transparent to mouse enabled") : tr("Transparent to mouse disabled"),
                                transparentToMouseAction->bindingText().toUpper(),
                                enable ? QStringLiteral(":/icons/ignore_on.svg") : QStringLiteral(":/icons/ignore_off.svg"),
                                2000);
    }
    transparentToMouseAction->setChecked(transparentToMouse);
}

void MainWindow::setOverlayMode(bool enable, bool silent)
{
    const QString text = tr("Are you sure you want to enable Overlay mode?") + QStringLiteral("<br><br>%0<br><br>")
                         + tr("To add images in Overlay Mode either drag drop onto existing images or use the open "
                              "images action (%1)");
    const QString filled =
        QString(text)
            .replace(QStringLiteral("%0"),
                     tr("Disable this mode through the task bar thumbnail button or the keyboard shortcut (%0)."))
            .arg(overlaySelectionAction->bindingText(), loadImagesAction->bindingText());

    if (enable && !silent) {
        ConfirmDialog dialog(this, TrString("MainWindow", "Overlay mode"), {});
        if (dialog.runWithText(filled, applicationSetting(QStringLiteral("Hide Overlay Mode Warning")), 1) != 1) {
            overlaySelectionAction->setChecked(overlayedState->value().toBool());
            return;
        }
    }

    const bool overlayed = overlayedState->value().toBool();
    if (enable && !isVisible()) {
        // Shown later: the show event switches the mode on, silently.
        pendingOverlay = true;
        return;
    }
    // A switch into the mode the window is in already would register the style twice or
    // restore a geometry that was never saved.
    if (enable != overlayed) {
        ColorCustomizer* colors = frame->appearancePage();
        QRectF target;
        if (!enable) {
            if (!silent)
                storeLastWindowMode(transparentToMouse ? 1 : 0);
            if (colors)
                colors->removeStyle(overlayStyleId);
            overlayStyleId = -1;
            overlayedState->setValue(false);
            withoutFramePopups(*frame, [this] { frame->setMaximized(maximizedBeforeOverlay, 0); });
            frame->setWindowLockedState(windowLockedBeforeOverlay);
            view->setNavigating(true);
            scene->setBackgroundHidden(false);
            target = visibleRectBeforeOverlay;
        } else {
            storeLastWindowMode(transparentToMouse ? 3 : 2);
            if (colors)
                overlayStyleId = colors->addStyle(overlayStyleSheet);
            overlayedState->setValue(true);
            maximizedBeforeOverlay = frame->windowMaximizedState()->value().toBool();
            windowLockedBeforeOverlay = frame->windowLockedState()->value().toBool();
            visibleRectBeforeOverlay = view->mapRectToSceneF(QRectF(view->viewport()->rect()));
            withoutFramePopups(*frame, [this] { frame->setMaximized(true, 0); });
            frame->setWindowLockedState(true);
            view->setNavigating(false);
            scene->setBackgroundHidden(true);
            for (const GraphicsItem* item : scene->selectedOrAllItems())
                target |= item->globalBoundingRect();
            // Small content is shown at the size it had, in the middle of the screen.
            const QRectF visible = view->mapRectToSceneF(QRectF(view->viewport()->rect()));
            if (target.width() < visible.width())
                target.adjust(-(visible.width() - target.width()) / 2, 0, (visible.width() - target.width()) / 2, 0);
            if (target.height() < visible.height())
                target.adjust(0, -(visible.height() - target.height()) / 2, 0, (visible.height() - target.height()) / 2);
        }
        view->fitSceneRect(target, Qt::KeepAspectRatio);
        pendingOverlay = false;
        frame->showPopupMessage(QStringLiteral("Overlay mode"),
                                enable ? tr("Overlay mode enabled") : tr("Overlay mode disabled"),
                                overlaySelectionAction->bindingText().toUpper(),
                                enable ? QStringLiteral(":/icons/overlay_on.svg")
                                       : QStringLiteral(":/icons/overlay_off.svg"),
                                2000);
    } else {
        pendingOverlay = false;
    }
    titleBarHandler->setEnabled(!overlayedState->value().toBool());
    overlaySelectionAction->setChecked(overlayedState->value().toBool());
}

void MainWindow::onApplicationStateChanged(Qt::ApplicationState state)
{
    const Setting* disableOnActivate = applicationSetting(QStringLiteral("DisableMouseTransparencyOnActivate"));
    if ((state & Qt::ApplicationActive) && disableOnActivate && disableOnActivate->boolValue() && transparentToMouse
        && !transparencyFirstActivation)
        setTransparentToMouse(false, false);
    // The first change is the new window's own activation, which a mode switched on at start-up
    // must survive.
    transparencyFirstActivation = false;
}

void MainWindow::storeLastWindowMode(int mode)
{
    if (Setting* lastMode = applicationSetting(QStringLiteral("LastWindowMode")))
        lastMode->setValue(mode);
}

void MainWindow::applyClickThrough(bool enable)
{
    // Until the window has its native window, the show event applies the mode.
    QWindow* native = windowHandle();
    if (native && native->handle())
        NativeWindow::setClickThrough(native, enable);
}

void MainWindow::resizeToSelection()
{
    view->setAdjustOnResize(false);
    QRectF content = scene->selectedItemsBoundingRect();
    if (content.isEmpty())
        content = scene->itemsBoundingRect();
    if (!content.isEmpty()) {
        QRectF global = view->mapRectFromSceneF(content);
        global.moveTopLeft(QPointF(view->mapToGlobal(roundedAway(global.topLeft()).toPoint())));

        QRectF available;
        for (const QScreen* screen : QGuiApplication::screens())
            available |= QRectF(screen->availableGeometry());
        const QRectF n = global.intersected(available);
        const QRect f = frameGeometry();
        const bool moved = std::abs(n.left() - f.left()) + std::abs(n.top() - f.top()) > 2;
        const bool resized = std::abs(n.width() - f.width()) > 2 || std::abs(n.height() - f.height()) > 2;
        if (!n.isEmpty() && (moved || resized)) {
            frame->setMaximized(false, 0);
            setGeometry(n.toRect());
            // The content's centre goes where the window's centre is now, as the view maps it.
            const QPointF offset = view->mapToSceneF(global.center()) - view->mapToSceneF(n.center());
            const QPointF centre = content.center() - offset;
            const QPointF device = view->transform().map(centre);
            const QSizeF viewport = view->viewport()->size();
            view->setScrollOffset(QPoint(int(std::lround(device.x() - viewport.width() / 2)),
                                         int(std::lround(device.y() - viewport.height() / 2))));
            frame->keepOnScreen();
            frame->saveGeometry();
        }
    }
    view->setAdjustOnResize(true);
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // The view's resize handling compares with where the canvas sat before the resize.
    if (view && !frame->isWindowResizing())
        view->storeScrollState();
}

bool MainWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    // The frameless window and its maximize button need no native help under X11: the frame
    // draws and hit-tests everything itself.
    return QWidget::nativeEvent(eventType, message, result);
}
