/*
 * Controls the playback of a set of animated images: play and pause, single steps, speed, and a
 * popup strip of frames. setItems defines the set, and its first item is the primary one, whose
 * signals keep the icon, the speed marks and the strip up to date. Play, step and speed commands
 * go to every item, while the strip and the copy command work on the primary alone. The strip is
 * filled when first opened for a primary: toggleFrames lays out empty cells, and onFrameThumbnail
 * and onFramesFinished complete them as frames arrive. The items are held as plain pointers, so
 * they must be cleared or replaced here before they are destroyed.
 */
#include "tools/PlaybackToolbar.h"

#include "actions/Action.h"
#include "actions/ActionHandler.h"
#include "core/GeometryUtils.h"
#include "images/GraphicsImageItem.h"
#include "images/Movie.h"
#include "tools/FramesDelegate.h"
#include "tools/FramesListView.h"
#include "tools/FramesPopupWidget.h"
#include "widgets/ToolbarButton.h"
#include "widgets/ToolbarFrame.h"
#include "widgets/WidgetFader.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QStandardItemModel>

#include <algorithm>

namespace {

const TrString category("Playback", QT_TRANSLATE_NOOP("Playback", "Playback"));
const QString group = QStringLiteral("Playback");

} // namespace

PlaybackToolbar::PlaybackToolbar(QWidget* parent, OverlayLayoutProvider* provider, ActionCondition playbackCondition,
                                 ActionCondition framesCondition)
    : ViewToolbar(parent, provider)
{
    setObjectName(QStringLiteral("playbackToolbar"));
    setFadeMode(OnIdle);
    ActionHandler* handler = ActionHandler::instance();
    const ActionBinding none(TriggerAction);
    const Action::ActionFlags flags(Action::Customizable | Action::GlobalBindable);

    m_playPauseAction = handler->createAction(QStringLiteral("Toggle Playback"), TrString("Playback", "Play / Pause"),
                                              this, none, ActionCondition(), flags, category);
    connect(m_playPauseAction, &QAction::triggered, this, &PlaybackToolbar::togglePlayback);
    m_stepForwardAction = handler->createAction(QStringLiteral("Step Playback Forward"),
                                                TrString("Playback", "Next frame"), this, none, ActionCondition(),
                                                flags, category);
    m_stepForwardAction->setIconPath(QStringLiteral(":/icons/playback_next.svg"));
    connect(m_stepForwardAction, &QAction::triggered, this, [this]() { stepPlayback(true); });
    m_stepBackwardAction = handler->createAction(QStringLiteral("Step Playback Backwards"),
                                                 TrString("Playback", "Previous frame"), this, none, ActionCondition(),
                                                 flags, category);
    m_stepBackwardAction->setIconPath(QStringLiteral(":/icons/playback_prev.svg"));
    connect(m_stepBackwardAction, &QAction::triggered, this, [this]() { stepPlayback(false); });

    // Eight speeds from 0.25 to 2 in rising order. refreshSpeed relies on that order, recomputing
    // the speed from the position as 0.25 * (index + 1). Quarters are exact in a float, so a speed
    // set here compares equal there. The 'g' format gives names such as "Playback Speed 0.25" and
    // "Playback Speed 1".
    for (int k = 1; k <= 8; ++k) {
        const float speed = 0.25f * float(k);
        Action* action =
            handler->createAction(QStringLiteral("Playback Speed ") + QString::number(double(speed), 'g', 6),
                                  TrString("Playback", "x%0").arg(double(speed)),
                                  TrString("Playback", "Playback speed x%0").arg(double(speed)), this, none,
                                  ActionCondition(), Action::ActionFlags(), category);
        action->setToolTipTitle(TrString("Playback", "Playback speed x%0").arg(double(speed)));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, speed]() { setSpeed(speed); });
        m_speedActions.append(action);
    }

    m_framesPopup = new FramesPopupWidget(this);
    m_framesPopup->setAutoHide(false);
    m_framesPopup->setObjectName(QStringLiteral("toolbarOverflow"));
    widgetFader()->addWatchedObject(m_framesPopup);

    m_framesView = new FramesListView(m_framesPopup);
    m_framesView->setMouseTracking(true);
    // The model belongs to the view and the view to the popup, so deleting the popup takes the
    // whole strip with it.
    m_framesModel = new QStandardItemModel(m_framesView);
    m_framesView->setModel(m_framesModel);
    m_framesView->setItemDelegate(new FramesDelegate(this, m_framesView));
    // Selection changes made by code arrive here too; onFramePicked tells them apart from the
    // user's.
    connect(m_framesView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PlaybackToolbar::onFramePicked);
    m_framesPopup->addWidget(m_framesView);

    m_framesAction = handler->createAction(QStringLiteral("Playback Frames"), TrString("Playback", "Show all frames"),
                                           this, none, framesCondition, flags, category);
    m_framesAction->setIconPath(QStringLiteral(":/icons/playback_frames.svg"));
    connect(m_framesAction, &QAction::triggered, this, &PlaybackToolbar::toggleFrames);
    // Only while the strip has the focus, so that Ctrl+C elsewhere copies items.
    m_copyAction = handler->createAction(QStringLiteral("Copy"), TrString("Action", "Copy"), m_framesView,
                                         ActionBinding(QKeySequence(Qt::CTRL | Qt::Key_C),
                                                       Qt::WidgetWithChildrenShortcut, TriggerAction),
                                         ActionCondition(), flags, category);
    connect(m_copyAction, &QAction::triggered, this, &PlaybackToolbar::copyCurrentFrame);

    // Every action joins the group, so playbackCondition is stated once for them all. The frames
    // action carries framesCondition as well.
    for (Action* action : m_speedActions)
        handler->addToGroup(action, group);
    for (Action* action : {m_playPauseAction, m_stepForwardAction, m_stepBackwardAction, m_framesAction, m_copyAction})
        handler->addToGroup(action, group);
    handler->addGroupCondition(group, playbackCondition);

    // The row's buttons do not exist yet, so this sets the state of the actions; buildRow brings
    // the speed button in line later.
    refreshIcon();
    refreshSpeed();
}

void PlaybackToolbar::buildRow()
{
    m_speedButton = addActions(m_speedActions, 0);
    m_stepBackwardButton = addAction(m_stepBackwardAction);
    addAction(m_playPauseAction);
    m_stepForwardButton = addAction(m_stepForwardAction);
    m_framesButton = addAction(m_framesAction);
    for (ToolbarButton* button : {m_stepBackwardButton, m_stepForwardButton}) {
        // Holding a step button down keeps stepping, with the first repeat after half a second.
        button->setAutoRepeat(true);
        button->setAutoRepeatDelay(500);
    }
    // The speed button has just been created and must take over the speed already marked on the
    // actions.
    refreshSpeed();
}

PlaybackToolbar::~PlaybackToolbar()
{
    // Cuts the primary item's connections and lets go of the frames while the popup's view and
    // model, which their handlers use, still exist.
    clearItems();
    // The pointer may already be null, and deleting null does nothing.
    delete m_framesPopup.data();
}

// Formats milliseconds as seconds without trailing zeros: 40 gives "0.0400" and then "0.04"; 10000
// gives "10.0000" and then "10". Once the point has been removed the loop stops, which saves the
// zeros of whole numbers.
QString PlaybackToolbar::delayText(int milliseconds)
{
    QString text = QString::number(double(milliseconds) / 1000.0, 'f', 4);
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

// False for an empty set, so the play icon is shown then.
bool PlaybackToolbar::anyPlaying() const
{
    return std::any_of(m_items.cbegin(), m_items.cend(),
                       [](GraphicsImageItem* item) { return item->playbackState() == GraphicsImageItem::Playing; });
}

void PlaybackToolbar::togglePlayback()
{
    // One state is chosen for the whole set: if one of three items plays, all three are paused,
    // and a further toggle starts all three. It has to be read before the loop, which changes what
    // anyPlaying returns.
    const GraphicsImageItem::PlaybackState state = anyPlaying() ? GraphicsImageItem::Paused : GraphicsImageItem::Playing;
    for (GraphicsImageItem* item : std::as_const(m_items))
        item->setPlaybackState(state);
    Q_EMIT playbackUpdated(m_items);
}

void PlaybackToolbar::stepPlayback(bool forward)
{
    for (GraphicsImageItem* item : std::as_const(m_items)) {
        // Paused before the step, so that running playback does not carry the item on from the
        // frame stepped to.
        item->setPlaybackState(GraphicsImageItem::Paused);
        item->stepFrame(forward);
    }
    Q_EMIT playbackUpdated(m_items);
}

void PlaybackToolbar::setSpeed(float speed)
{
    for (GraphicsImageItem* item : std::as_const(m_items))
        item->setPlaybackSpeed(speed);
    Q_EMIT playbackUpdated(m_items);
    // The primary item's change refreshes the marks later; without items they still follow.
    refreshSpeed();
}

void PlaybackToolbar::refreshIcon()
{
    m_playPauseAction->setIconPath(anyPlaying() ? QStringLiteral(":/icons/playback_pause.svg")
                                                : QStringLiteral(":/icons/playback_play.svg"));
}

void PlaybackToolbar::refreshSpeed()
{
    // The speed the items share: -1 until the first item is read, and 1 as soon as two differ, so
    // a set with 0.5 and 2 marks x1.
    float common = -1;
    for (GraphicsImageItem* item : std::as_const(m_items)) {
        const float v = item->playbackSpeed();
        if (common < 0) {
            common = v;
        } else if (v != common) {
            common = 1;
            break;
        }
    }
    bool found = false;
    for (int k = 0; k < m_speedActions.size(); ++k) {
        // Marks the first speed not below the common one: 0.5 marks x0.5, while 0.6 marks x0.75.
        // Above 2 no action is marked and the button keeps its last one. setChecked does not emit
        // triggered, so marking never calls setSpeed.
        const bool check = !found && common <= 0.25f * float(k + 1);
        found = found || check;
        m_speedActions.at(k)->setChecked(check);
        // Null until buildRow has run; the check marks on the actions are set regardless.
        if (check && m_speedButton)
            m_speedButton->setCurrentAction(m_speedActions.at(k));
    }
}

// Forgets the items but neither hides the toolbar nor empties the strip's rows; clearAndHide does
// the first and the next non-empty setItems the second.
void PlaybackToolbar::clearItems()
{
    if (m_items.isEmpty())
        return;
    // Without this a former primary item would go on changing the icon, the marks and the strip.
    for (const QMetaObject::Connection& connection : std::as_const(m_primaryConnections))
        disconnect(connection);
    m_primaryConnections.clear();
    m_items.clear();
    m_frames.reset();
}

void PlaybackToolbar::clearAndHide()
{
    clearItems();
    hideToolbar();
}

void PlaybackToolbar::setItems(const QList<GraphicsImageItem*>& items)
{
    // The order counts as well: the same items with another one first are a new set, because the
    // primary changes. For an equal list the connections and the filled strip are kept.
    if (items == m_items)
        return;
    clearItems();
    m_items = items;
    if (m_items.isEmpty())
        return;
    GraphicsImageItem* primary = m_items.first();
    // Queued, so the refresh runs after the loop that changed the items. Called directly, it would
    // see the primary already changed and the others not yet: raising two items from x1 to x2
    // would briefly look like mixed speeds.
    m_primaryConnections.append(connect(primary, &GraphicsImageItem::playbackStateChanged, this,
                                        &PlaybackToolbar::refreshIcon, Qt::QueuedConnection));
    m_primaryConnections.append(connect(primary, &GraphicsImageItem::playbackSpeedChanged, this,
                                        &PlaybackToolbar::refreshSpeed, Qt::QueuedConnection));
    // Direct, so the strip's selection moves together with the frame.
    m_primaryConnections.append(connect(primary, &GraphicsImageItem::currentFrameChanged, this,
                                        &PlaybackToolbar::onPrimaryFrameChanged, Qt::DirectConnection));
    refreshIcon();
    refreshSpeed();
    m_frames.reset();
    // An empty model is what makes toggleFrames fetch thumbnails for the new primary.
    m_framesModel->clear();
    showToolbar();
}

void PlaybackToolbar::onPrimaryFrameChanged(int frame)
{
    // A closed strip is not kept in step; toggleFrames selects the current frame each time it
    // opens.
    if (m_framesPopup && m_framesPopup->isVisible())
        m_framesView->selectFrame(frame);
}

void PlaybackToolbar::toggleFrames()
{
    if (!m_framesPopup)
        return;
    if (m_framesPopup->isVisible()) {
        m_framesPopup->fadeOut();
        return;
    }
    if (m_items.isEmpty())
        return;
    GraphicsImageItem* primary = m_items.first();
    // Rows that are still there belong to the current primary, since setItems clears them, so
    // reopening the strip reuses its thumbnails.
    if (m_framesModel->rowCount() == 0) {
        // The strip shows at once, a cell laid out for every frame the file lists; the frames fill
        // their cells as workers compose them.
        m_frames = primary->frameThumbnails();
        // Without thumbnails the popup stays closed and the model empty, so the next call asks
        // again.
        if (!m_frames)
            return;
        connect(m_frames.get(), &MovieFrames::frameReady, this, &PlaybackToolbar::onFrameThumbnail);
        connect(m_frames.get(), &MovieFrames::finished, this, &PlaybackToolbar::onFramesFinished);
        QList<QStandardItem*> rows;
        rows.reserve(m_frames->frameCount());
        // Labels count from 1 while rows count from 0: row 0 reads "1". The other methods use the
        // row as the frame index, so rows must stay in frame order.
        for (int number = 1; number <= m_frames->frameCount(); ++number) {
            auto* row = new QStandardItem;
            // Gives the cell its final size before its picture arrives, so that the strip need not
            // be laid out again for it.
            row->setData(m_frames->thumbnailSize(), Qt::SizeHintRole);
            row->setData(QString::number(number), Qt::DisplayRole);
            // Stored as void*, so a reader must cast it back to GraphicsImageItem* exactly;
            // casting to a base class could give a wrong address.
            row->setData(QVariant::fromValue(static_cast<void*>(primary)), Qt::UserRole);
            row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
            rows.append(row);
        }
        // In one insertion, into the model's only column: a row at a time would lay the strip out
        // again for each.
        m_framesModel->clear();
        m_framesModel->appendColumn(rows);
    }
    // The popup is anchored to the frames button, which buildRow creates, so the row has to exist
    // first.
    ensureRow();
    m_framesPopup->showFor(m_framesButton, m_framesButton, 1);
    // The copy shortcut works only while the strip has the focus.
    m_framesView->setFocus(Qt::OtherFocusReason);
    m_framesView->selectFrame(primary->currentFrame());
    m_framesView->scrollTo(m_framesModel->index(primary->currentFrame(), 0), QAbstractItemView::PositionAtCenter);
}

void PlaybackToolbar::onFrameThumbnail(int frame, const QImage& thumbnail, int delay)
{
    QStandardItem* row = m_framesModel->item(frame);
    // The row may be gone if the strip was emptied or shortened before this frame arrived.
    if (!row)
        return;
    row->setData(thumbnail, Qt::DecorationRole);
    // For frame 0 with a delay of 100 the tooltip reads Frame 1, Delay 0.1s.
    row->setData(QStringLiteral("<b>%0:</b> %1<br><b>%2:</b> %3s")
                     .arg(tr("Frame"), QString::number(frame + 1), tr("Delay"), delayText(delay)),
                 Qt::ToolTipRole);
}

// The count is the number of frames obtained: with 10 rows and a count of 7, rows 7 to 9 are
// removed. After a count of 0 the model is empty, so the next opening tries again.
void PlaybackToolbar::onFramesFinished(int count)
{
    // A damaged frame ends the strip. Without a single frame there is no strip to show.
    if (count < m_framesModel->rowCount())
        m_framesModel->removeRows(count, m_framesModel->rowCount() - count);
    if (count == 0 && m_framesPopup && m_framesPopup->isVisible())
        m_framesPopup->fadeOut();
}

void PlaybackToolbar::onFramePicked()
{
    // Selections that follow the playback must not count as a pick, or they would pause the item
    // at each frame.
    if (m_framesView->isSelectingByProgram() || m_items.isEmpty())
        return;
    const QModelIndexList selected = m_framesView->selectionModel()->selectedIndexes();
    // Clearing the selection, as opposed to choosing a frame, also emits the signal.
    if (selected.isEmpty())
        return;
    GraphicsImageItem* primary = m_items.first();
    // The row is the frame index. Only the primary jumps and pauses, though the signal below
    // passes the whole set.
    primary->setCurrentFrame(selected.first().row());
    primary->setPlaybackState(GraphicsImageItem::Paused);
    Q_EMIT playbackUpdated(m_items);
}

void PlaybackToolbar::copyCurrentFrame()
{
    if (m_items.isEmpty())
        return;
    QGuiApplication::clipboard()->setImage(m_items.first()->currentFrameImage(), QClipboard::Clipboard);
}

// Centres the toolbar under the target and tries above it if it would cover the target there. If
// both places overlap the target, the one below is kept.
QRect PlaybackToolbar::calculateGeometry(const QRect& current)
{
    // An unset property converts to 0, so the offset is optional.
    const int yOffset = property("yOffset").toInt();
    const QRectF target = targetRect();
    // The frame may not be laid out yet on the first showing: its hint is the width it will take.
    const int w = buttonsFrame() ? std::max(buttonsFrame()->width(), buttonsFrame()->sizeHint().width()) : current.width();
    // Dividing by 2.0 keeps the half pixel of an odd width until the rounding.
    const int left = nearestPixel(target.center().x() - w / 2.0);

    QRect below = current;
    // With a target bottom of 400, an offset of 10 and a shadow of 4, the top edge goes to 418.
    below.moveTopLeft(QPoint(left, nearestPixel(target.bottom() + yOffset + 2 * dropShadow())));
    const QRect b = Toolbar::calculateGeometry(below);
    // The overlap is tested on the rectangle the base class returns, since that may differ from
    // the one asked for.
    if (!QRectF(b).intersects(target))
        return b;

    QRect above = current;
    // With a target top of 100, an offset of 10 and a height of 40, the top edge goes to 50 and
    // the bottom stays 10 above the target.
    above.moveTopLeft(QPoint(left, nearestPixel(target.top() - (yOffset + current.height()))));
    const QRect a = Toolbar::calculateGeometry(above);
    if (!QRectF(a).intersects(target))
        return a;
    return b;
}

FramesPopupWidget* PlaybackToolbar::framesPopup() const
{
    // May be null once the popup has been destroyed, so callers should check it.
    return m_framesPopup.data();
}

#include "moc_PlaybackToolbar.cpp"
