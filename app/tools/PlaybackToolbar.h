#pragma once

#include "tools/ViewToolbar.h"

#include "actions/ActionCondition.h"

#include <QList>

class GraphicsImageItem;
Q_MOC_INCLUDE("images/GraphicsImageItem.h")

// The toolbar over selected animated images; its two conditions say when it may show and when it
// serves a single item.
class PlaybackToolbar : public ViewToolbar
{
    Q_OBJECT

public:
    PlaybackToolbar(QWidget* parent, OverlayLayoutProvider* provider, ActionCondition showCondition,
                    ActionCondition singleItemCondition)
        : ViewToolbar(parent, provider)
        , m_showCondition(std::move(showCondition))
        , m_singleItemCondition(std::move(singleItemCondition))
    {
    }

    const ActionCondition& showCondition() const { return m_showCondition; }
    const ActionCondition& singleItemCondition() const { return m_singleItemCondition; }

    // The animated images the toolbar serves; shown when the list changed and is not empty.
    void setItems(const QList<GraphicsImageItem*>& items);
    QList<GraphicsImageItem*> items() const { return m_items; }
    void clearItems() { m_items.clear(); }
    void clearAndHide();

Q_SIGNALS:
    // Emitted after the toolbar changed the playback state, the current frame or the speed of the
    // listed image items.
    void playbackUpdated(const QList<GraphicsImageItem*>& changedItems);

private:
    ActionCondition m_showCondition;
    ActionCondition m_singleItemCondition;
    QList<GraphicsImageItem*> m_items;
};
