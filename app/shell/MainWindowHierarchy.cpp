// The hierarchy panel beside the canvas: made on its first use, opened and closed.

#include "shell/MainWindow.h"

#include "actions/ActionState.h"
#include "core/Setting.h"
#include "files/SaveFileLoader.h"
#include "imagemanagement/CopyPasteHandler.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "settingsui/CustomizeWindow.h"
#include "settingsui/MainFrame.h"
#include "shell/OverlayLayoutHandler.h"
#include "shell/TitleBarHandler.h"
#include "storage/SceneSerializerSqlite.h"
#include "tools/GraphicsItemTreeView.h"
#include "view/GraphicsView.h"

#include <QCursor>
#include <QSplitter>
#include <QTimer>

void MainWindow::createHierarchyView()
{
    hierarchyView = new GraphicsItemTreeView(splitter, view, scene, commandHandler, saveFileLoader, serializer,
                                             toastHandler);
    connect(hierarchyView, &GraphicsItemTreeView::copyRequested, copyPasteHandler, [this] { copyPasteHandler->copy(); });
    connect(hierarchyView, &GraphicsItemTreeView::pasteRequested, copyPasteHandler,
            [this] { copyPasteHandler->paste(QCursor::pos()); });
    connect(hierarchyView, &GraphicsItemTreeView::positionedPasteRequested, copyPasteHandler,
            [this](GraphicsItem* parentItem, const BigRational& pasteToBegin, const BigRational& pasteToEnd) {
                copyPasteHandler->paste(QCursor::pos());
                // The paste's job, if it started one, has set "Loading" already: its items go
                // between the two order values when it finishes.
                if (loadingState->value().toBool()) {
                    pendingInsertion = true;
                    insertionParent = parentItem;
                    insertionLowerBound = pasteToBegin;
                    insertionUpperBound = pasteToEnd;
                }
            });
    // The panel holds the view through its canvas interface, which carries no signals.
    connect(view, &GraphicsView::unpickableItemClicked, hierarchyView, &GraphicsItemTreeView::blinkItem);
    // Read by the frame's edge resizing.
    hierarchyView->viewport()->setProperty("resizePadding", 5);

    QSizePolicy panelPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    panelPolicy.setHorizontalStretch(0);
    hierarchyView->setSizePolicy(panelPolicy);
    hierarchyView->hide();
    splitter->insertWidget(0, hierarchyView);
    QWidget* viewContainer = frame->contentWidget();
    QSizePolicy containerPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    containerPolicy.setHorizontalStretch(1);
    viewContainer->setSizePolicy(containerPolicy);
    titleBarHandler->setHoverExclusionWidget(hierarchyView);

    // The width is stored once the user has stopped dragging the splitter for a while.
    connect(splitter, &QSplitter::splitterMoved, hierarchyView, [this] { hierarchyWidthTimer->start(); });
    connect(hierarchyWidthTimer, &QTimer::timeout, hierarchyView, [this] {
        if (Setting* size = applicationSetting(QStringLiteral("HierarchySize")))
            size->setValue(hierarchyView->width());
    });
}

void MainWindow::toggleHierarchy()
{
    if (!hierarchyView)
        createHierarchyView();
    Setting* storedSize = applicationSetting(QStringLiteral("HierarchySize"));
    if (hierarchyView->isVisible() && splitter->sizes().value(0) != 0) {
        hierarchyWidthTimer->stop();
        if (storedSize)
            storedSize->setValue(hierarchyView->width());
        hierarchyView->hide();
        hierarchyOpen = false;
    } else {
        // The canvas would zoom while its viewport narrows.
        const bool scaleOnResize = view->scaleOnResize();
        if (scaleOnResize)
            view->setScaleOnResize(false);
        hierarchyView->show();
        const int total = splitter->width();
        int width = storedSize ? storedSize->value().toInt() : 0;
        if (width < 20 || width > total - 20)
            width = hierarchyView->sizeHint().width();
        splitter->setSizes({width, total - width});
        hierarchyOpen = true;
        if (scaleOnResize)
            view->setScaleOnResize(true);
    }
    Q_EMIT overlayLayoutHandler->availableRectChanged();
}
