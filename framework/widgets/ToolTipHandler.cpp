#include "widgets/ToolTipHandler.h"

#include "widgets/HtmlBrowser.h"
#include "widgets/ItemViewDelegate.h"
#include "widgets/RichTextLabel.h"
#include "widgets/ToolTip.h"
#include "widgets/TreeView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPersistentModelIndex>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

namespace {
// The item whose tooltip was shown last, so that moving within it does not move the tip.
QPersistentModelIndex& lastItem()
{
    static QPersistentModelIndex index;
    return index;
}

QPointer<ToolTipHandler>& installedHandler()
{
    static QPointer<ToolTipHandler> handler;
    return handler;
}

// How long a tip shown without a widget stays.
constexpr int WidgetlessTipMs = 2000;
} // namespace

ToolTipHandler::ToolTipHandler(QObject* parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
    timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(WidgetlessTipMs);
    connect(timer, &QTimer::timeout, this, [this] { showToolTip(nullptr, QString(), QPoint(0, 0), Normal); });
    installedHandler() = this;
}

ToolTipHandler::~ToolTipHandler()
{
    delete tip;
}

ToolTipHandler* ToolTipHandler::instance()
{
    return installedHandler();
}

bool ToolTipHandler::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const QPoint pos = static_cast<QHelpEvent*>(event)->pos();
    QWidget* parent = widget->parentWidget();
    if (qobject_cast<QAbstractItemView*>(parent))
        return itemViewToolTip(widget, pos);
    if (qobject_cast<HtmlBrowser*>(parent))
        return browserToolTip(widget, pos);
    if (labelLinkToolTip(widget, pos))
        return true;
    // A widget without a tooltip of its own may show one by itself, as on a hover delay of its
    // own: the system's request while the pointer rests there must not take that tip away.
    const bool ownTipShown = tip && tip->isVisible() && tipWidget == widget;
    if (widget->toolTip().isEmpty() && ownTipShown)
        return true;
    // Consumed even without a text, so that Qt's own tooltip never shows.
    showToolTip(widget, widget->toolTip(), pos, Normal);
    return true;
}

bool ToolTipHandler::itemViewToolTip(QWidget* viewport, QPoint pos)
{
    auto* view = static_cast<QAbstractItemView*>(viewport->parentWidget());
    QModelIndex index = view->indexAt(pos);
    // An expander is not part of its row: no item tip over it.
    if (auto* tree = qobject_cast<TreeView*>(view); tree && tree->expanderIndexAt(pos).isValid())
        index = QModelIndex();
    const int mode = QPersistentModelIndex(index) == lastItem() ? Normal : Reposition;
    lastItem() = index;
    if (auto* delegate = qobject_cast<ItemViewDelegate*>(view->itemDelegateForIndex(index))) {
        showToolTip(viewport, delegate->toolTip(index, pos), pos, mode);
        return true;
    }
    if (!index.isValid())
        return false;
    showToolTip(viewport, index.data(Qt::ToolTipRole).toString(), pos, mode);
    return true;
}

bool ToolTipHandler::browserToolTip(QWidget* viewport, QPoint pos)
{
    auto* browser = static_cast<HtmlBrowser*>(viewport->parentWidget());
    QString text = browser->blockToolTip(browser->cursorForPosition(pos).block().blockNumber());
    if (browser->linkToolTipsEnabled()) {
        const QString link = browser->anchorAt(pos);
        if (!link.isEmpty())
            text = link;
    }
    if (text.isEmpty())
        return false;
    // Placed from the viewport, which the browser's padding moves inside it.
    showToolTip(viewport, text, pos, Normal);
    return true;
}

bool ToolTipHandler::labelLinkToolTip(QWidget* widget, QPoint pos)
{
    auto* label = qobject_cast<RichTextLabel*>(widget);
    if (!label || !label->linkToolTipsEnabled())
        return false;
    const QString link = label->anchorAt(pos);
    if (link.isEmpty())
        return false;
    showToolTip(label, link, pos, Normal);
    return true;
}

void ToolTipHandler::showToolTip(QWidget* widget, const QString& text, QPoint pos, int mode)
{
    timer->stop();
    if (tip && tip->isVisible()) {
        if (text.isEmpty()) {
            tip->fadeOut();
            lastItem() = QPersistentModelIndex();
            return;
        }
        if (text != tip->text())
            tip->setText(text);
        else if (mode != Reposition)
            return;
    } else {
        if (text.isEmpty())
            return;
        delete tip;
        tip = new ToolTip(nullptr, text);
    }
    tipWidget = widget;
    tip->setWordWrap(mode != NoWordWrap);
    tip->wake();
    tip->adjustSize();
    tip->placeAt(widget ? widget->mapToGlobal(pos) : pos);
    if (!widget)
        timer->start();
}

#include "moc_ToolTipHandler.cpp"
