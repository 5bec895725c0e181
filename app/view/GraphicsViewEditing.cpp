#include "view/GraphicsView.h"

#include "commands/OrderChangeCommand.h"
#include "core/Error.h"
#include "history/CommandHandler.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "scene/ToastHandler.h"

#include <QFontMetrics>

namespace {

// Parenting notices stay briefly, errors longer.
constexpr int ParentNoticeTimeout = 2000;
constexpr int ErrorNoticeTimeout = 5000;
constexpr int ItemNameWidth = 300;

ToastOptions closableToast(int timeout)
{
    ToastOptions options;
    options.closable = true;
    options.closeOnDetails = true;
    options.timeout = timeout;
    return options;
}

} // namespace

QString GraphicsView::noticeItemName(const GraphicsItem* item) const
{
    // Names come from scene files and the notices are rich text.
    return fontMetrics().elidedText(item->displayName(), Qt::ElideRight, ItemNameWidth).toHtmlEscaped();
}

void GraphicsView::queueNotice(const QString& message)
{
    if (m_toastHandler)
        m_toastHandler->queueMessage(message, closableToast(ParentNoticeTimeout));
}

void GraphicsView::queueError(const Error& error)
{
    if (m_toastHandler)
        m_toastHandler->queueError(error, closableToast(ErrorNoticeTimeout));
}

void GraphicsView::parentSelectedItems()
{
    if (!m_scene)
        return;
    const QList<GraphicsItem*> selected = m_scene->selection();
    if (selected.size() < 2)
        return;
    GraphicsItem* parent = selected.first();
    QList<GraphicsItem*> ancestors;
    for (GraphicsItem* up = parent->parentGraphicsItem(); up; up = up->parentGraphicsItem())
        ancestors.append(up);

    QList<GraphicsItem*> collected;
    bool ownChild = false;
    for (GraphicsItem* item : selected.mid(1)) {
        if (ancestors.contains(item)) {
            ownChild = true;
            continue;
        }
        if (item->parentGraphicsItem() != parent)
            collected.append(item);
    }

    if (collected.isEmpty()) {
        queueNotice(ownChild ? tr("Item cannot be parented to its own child.")
                             : tr("Already parented to %0.").arg(noticeItemName(parent)));
        return;
    }
    const QList<GraphicsItem*> children = m_scene->orderedChildren(parent);
    const BigRational start = children.isEmpty() ? BigRational(0) : children.last()->orderValue();
    auto* command = new OrderChangeCommand(m_scene, collected, parent, start, start + BigRational(int(collected.size())));
    if (m_commandHandler)
        m_commandHandler->execute(command);
    else
        delete command;
    queueNotice(tr("Parented to %0.").arg(noticeItemName(parent)));
}
