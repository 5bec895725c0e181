// What the window can only do once it has a native window: the pending overlay mode, following
// the monitor's colour profile and the buttons under the taskbar thumbnail.
#include "shell/MainWindow.h"

#include "actions/Action.h"
#include "platform/ThumbnailToolBar.h"
#include "platform/ThumbnailToolButton.h"
#include "settingsui/MainFrame.h"

#include <QShowEvent>
#include <QTimer>
#include <QWindow>

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (transparentToMouse)
        applyClickThrough(true);
    if (pendingOverlay) {
        pendingOverlay = false;
        setOverlayMode(true, true);
    }
    if (QWindow* native = windowHandle()) {
        // Unique, so that showing the window again adds no second connection.
        connect(native, &QWindow::screenChanged, this, &MainWindow::updateColorProfile, Qt::UniqueConnection);
        updateColorProfile();
    }
    // The buttons under the taskbar thumbnail are not part of the window's first frame: they are
    // made right after it, their icons' loading no longer in the way of the window appearing.
    if (!frame->thumbnailToolBar())
        QTimer::singleShot(0, this, [this] {
            if (!frame->thumbnailToolBar())
                setupThumbnailButtons();
        });
}

void MainWindow::setupThumbnailButtons()
{
    frame->setupWindowsThumbBar();
    ThumbnailToolBar* toolBar = frame->thumbnailToolBar();
    if (!toolBar)
        return;
    auto* spacer = new ThumbnailToolButton(toolBar);
    spacer->setFlat(true);
    spacer->setEnabled(false);
    mouseTransparencyThumbButton = new ThumbnailToolButton(toolBar);
    overlayThumbButton = new ThumbnailToolButton(toolBar);
    pinThumbButton = new ThumbnailToolButton(toolBar);
    for (ThumbnailToolButton* button : {mouseTransparencyThumbButton, overlayThumbButton, pinThumbButton})
        button->setDismissOnClick(false);
    connect(mouseTransparencyThumbButton, &ThumbnailToolButton::clicked, this,
            [this] { setTransparentToMouse(!transparentToMouseAction->isChecked(), false); });
    connect(overlayThumbButton, &ThumbnailToolButton::clicked, this,
            [this] { setOverlayMode(!overlaySelectionAction->isChecked(), false); });
    connect(pinThumbButton, &ThumbnailToolButton::clicked, frame.get(), &Frame::pinClicked);
    for (ThumbnailToolButton* button : {spacer, mouseTransparencyThumbButton, overlayThumbButton, pinThumbButton})
        toolBar->addButton(button);
    updateMouseTransparencyThumbButton();
    updateOverlayThumbButton();
    updatePinThumbButton();
}
