#pragma once

#include "tools/ViewToolbar.h"

#include "actions/ActionCondition.h"

#include <QColor>
#include <QList>
#include <QPointer>

#include <memory>

class Action;
class FramesListView;
class FramesPopupWidget;
class GraphicsImageItem;
class MovieFrames;
class QStandardItemModel;
class ToolbarButton;
Q_MOC_INCLUDE("images/GraphicsImageItem.h")

// The toolbar beside selected animated images: speed, previous frame, play/pause, next frame and
// the frame strip of the first image. It changes playback directly, outside the undo history, and
// announces each change it makes so that the scene state keeps it.
class PlaybackToolbar : public ViewToolbar
{
    Q_OBJECT
    Q_PROPERTY(QColor frameHoverColor MEMBER m_frameHoverColor)
    Q_PROPERTY(QColor frameSelectedColor MEMBER m_frameSelectedColor)
    Q_PROPERTY(int framePadding MEMBER m_framePadding)
    Q_PROPERTY(int frameCornerRadius MEMBER m_frameCornerRadius)

public:
    PlaybackToolbar(QWidget* parent, OverlayLayoutProvider* provider, ActionCondition playbackCondition,
                    ActionCondition framesCondition);
    ~PlaybackToolbar() override;

    // The animated images the toolbar serves, the first one primary; shown when the list changed
    // and is not empty.
    void setItems(const QList<GraphicsImageItem*>& items);
    QList<GraphicsImageItem*> items() const { return m_items; }
    void clearItems();
    void clearAndHide();

    QRect calculateGeometry(const QRect& current) override;

    QColor frameHoverColor() const { return m_frameHoverColor; }
    QColor frameSelectedColor() const { return m_frameSelectedColor; }
    int framePadding() const { return m_framePadding; }
    int frameCornerRadius() const { return m_frameCornerRadius; }

    // How a frame delay shows in the strip's tooltips: seconds without trailing zeros.
    static QString delayText(int milliseconds);

    QList<Action*> speedActions() const { return m_speedActions; }
    Action* playPauseAction() const { return m_playPauseAction; }
    Action* stepForwardAction() const { return m_stepForwardAction; }
    Action* stepBackwardAction() const { return m_stepBackwardAction; }
    Action* framesAction() const { return m_framesAction; }
    Action* copyAction() const { return m_copyAction; }
    FramesPopupWidget* framesPopup() const;
    FramesListView* framesView() const { return m_framesView; }
    QStandardItemModel* framesModel() const { return m_framesModel; }
    ToolbarButton* framesButton() const
    {
        ensureRow();
        return m_framesButton;
    }
    ToolbarButton* speedButton() const
    {
        ensureRow();
        return m_speedButton;
    }
    ToolbarButton* stepForwardButton() const
    {
        ensureRow();
        return m_stepForwardButton;
    }
    ToolbarButton* stepBackwardButton() const
    {
        ensureRow();
        return m_stepBackwardButton;
    }

    void togglePlayback();
    void stepPlayback(bool forward);
    void setSpeed(float speed);
    void toggleFrames();
    void copyCurrentFrame();

Q_SIGNALS:
    void playbackUpdated(const QList<GraphicsImageItem*>& changedItems);

protected:
    void buildRow() override;

private:
    friend class FramesPopupWidget;

    bool anyPlaying() const;
    void refreshIcon();
    void refreshSpeed();
    void onFramePicked();
    void onPrimaryFrameChanged(int frame);
    void onFrameThumbnail(int frame, const QImage& thumbnail, int delay);
    void onFramesFinished(int count);

    QColor m_frameHoverColor;
    QColor m_frameSelectedColor;
    int m_framePadding = 2;
    int m_frameCornerRadius = 4;

    QList<GraphicsImageItem*> m_items;
    QList<Action*> m_speedActions;
    Action* m_playPauseAction = nullptr;
    Action* m_stepForwardAction = nullptr;
    Action* m_stepBackwardAction = nullptr;
    Action* m_framesAction = nullptr;
    Action* m_copyAction = nullptr;
    QPointer<FramesPopupWidget> m_framesPopup;
    FramesListView* m_framesView = nullptr;
    QStandardItemModel* m_framesModel = nullptr;
    // The primary image's frames coming for the strip.
    std::unique_ptr<MovieFrames> m_frames;
    ToolbarButton* m_framesButton = nullptr;
    ToolbarButton* m_speedButton = nullptr;
    ToolbarButton* m_stepForwardButton = nullptr;
    ToolbarButton* m_stepBackwardButton = nullptr;
    QList<QMetaObject::Connection> m_primaryConnections;
};
