/*
 * Runs the panel of recent scenes: a model of cards, pinned ones first and then the other recent
 * files, with a view, a caption and a Browse button. updateVisibility loads the cards when
 * reloadNeeded is set, builds the widgets once there is a card, and shows or hides the panel;
 * hiding throws the cards away and sets the flag again. A click on a card leaves as loadRequested,
 * while pin clicks and the pin, unpin and remove actions go through setPinned, which changes the
 * cards and the stored pin list together and asks for a new size.
 */
#include "files/RecentFilesWidget.h"

#include "actions/Action.h"
#include "actions/ActionBinding.h"
#include "actions/ActionCondition.h"
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "actions/MenuUtils.h"
#include "core/FileUtils.h"
#include "core/RegularFileReader.h"
#include "core/Setting.h"
#include "core/Translator.h"
#include "core/TrString.h"
#include "files/RecentFilesDelegate.h"
#include "files/RecentFilesHandler.h"
#include "files/RecentFilesListView.h"
#include "widgets/ConfirmButton.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/ContextMenu.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QHideEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStandardItemModel>

// Named, not anonymous: the library compiles its sources in batches.
namespace recentScenesPanel {

const QString group = QStringLiteral("General Settings");

// Callers mark their literals with QT_TRANSLATE_NOOP under this same context; another context
// there would leave the text without its translation.
TrString panelText(const char* source)
{
    return TrString("RecentFilesWidget", source);
}

TrString actionText(const char* source)
{
    return TrString("Action", source);
}

// A question whose dangerous button (result 1) stands beside "Cancel".
int confirm(QWidget* parent, const char* title, const char* button, const char* text)
{
    ConfirmDialog dialog(parent, panelText(title),
                         {ConfirmButton(panelText(button), 1, ConfirmButton::Dangerous),
                          ConfirmButton(panelText(QT_TRANSLATE_NOOP("RecentFilesWidget", "Cancel")), 0,
                                        ConfirmButton::Plain)});
    return dialog.runWithText(panelText(text).translate(), nullptr, 1);
}

} // namespace recentScenesPanel

namespace rsp = recentScenesPanel;

RecentFilesWidget::RecentFilesWidget(QWidget* parent, RecentFilesHandler* handler)
    : QFrame(parent)
    , handler(handler)
    , cards(new QStandardItemModel(this))
{
    auto* layout = new QGridLayout(this);
    layout->setSpacing(16);
    layout->setHorizontalSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    recentInEmptyScene = Setting::create(
        QStringLiteral("RecentInEmptyScene"), true, 2, 0, rsp::group,
        {{QStringLiteral("label"), QVariant::fromValue(TrString("Setting", "Show recent on start"))},
         {QStringLiteral("description"),
          QVariant::fromValue(TrString("Setting", "Toggle whether to show recently opened files and their thumbnails "
                                                  "when no scene is open."))}});
    connect(recentInEmptyScene.get(), &Setting::changed, this, &RecentFilesWidget::adjustSizeRequested);
    pinnedRecentFiles = Setting::create(QStringLiteral("PinnedRecentFiles"), QStringList(), 0, 1, rsp::group);

    createActions();
}

RecentFilesWidget::~RecentFilesWidget() = default;

void RecentFilesWidget::ensureContent()
{
    // view doubles as the mark that the widgets exist, so other methods test it alone before they
    // use browse or caption.
    if (view)
        return;
    auto* layout = static_cast<QGridLayout*>(this->layout());
    caption = new QLabel(this);
    caption->setObjectName(QStringLiteral("recentCaption"));
    layout->addWidget(caption, 0, 0, Qt::AlignLeft);

    view = new RecentFilesListView(this, this);
    layout->addWidget(view, 1, 0, Qt::AlignHCenter);
    connect(view, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        Q_EMIT loadRequested(index.data(PathRole).toString());
    });
    // A pin click flips the state held by the card; the persistent index lets setPinned notice
    // when the card disappears while its question is open.
    connect(view, &RecentFilesListView::pinClicked, this, [this](const QModelIndex& index) {
        setPinned(QPersistentModelIndex(index), !index.data(PinnedRole).toBool(), false);
    });

    cardDelegate = new RecentFilesDelegate(this, view);
    view->setModel(cards);
    view->setItemDelegate(cardDelegate);

    verticalSeparator = new QWidget(this);
    verticalSeparator->setObjectName(QStringLiteral("verticalSeparator"));
    layout->addWidget(verticalSeparator, 0, 2, 2, 1, Qt::AlignHCenter);
    connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { updateSeparator(); });

    browse = new QPushButton(this);
    browse->setObjectName(QStringLiteral("primary"));
    layout->addWidget(browse, 1, 3, 2, 1, Qt::AlignHCenter);
    connect(browse, &QPushButton::clicked, this, &RecentFilesWidget::browseRequested);

    new Translator(this, [this] { retranslate(); });
    retranslate();

    // Made inside a panel that already shows (the hint shown again after New scene), a layout
    // would show its new widgets only later, after the hint has been sized without them: they
    // show now, so that the size asked for right after counts them.
    caption->show();
    view->show();
}

RecentFilesListView* RecentFilesWidget::listView()
{
    ensureContent();
    return view;
}

RecentFilesDelegate* RecentFilesWidget::delegate()
{
    ensureContent();
    return cardDelegate;
}

QPushButton* RecentFilesWidget::browseButton()
{
    ensureContent();
    return browse;
}

QWidget* RecentFilesWidget::separator()
{
    ensureContent();
    return verticalSeparator;
}

void RecentFilesWidget::createActions()
{
    ActionHandler* actions = ActionHandler::instance();
    if (!actions)
        return;
    clickedPinState = actions->createActionState(QStringLiteral("ClickedRecentPinState"), false);
    const auto create = [this, actions](const char* name, const char* text, ActionCondition condition,
                                        auto handlerFunction) {
        actions->createConnectedAction(QString::fromLatin1(name), rsp::actionText(text), TrString(), this,
                                       ActionBinding(QKeySequence(), TriggerAction), std::move(condition),
                                       Action::ActionFlags(), TrString(), this, handlerFunction);
    };
    // Pin and Unpin carry opposite conditions on the same state, so for a card the menu shows just
    // the one that applies.
    create("Pin recent file", QT_TRANSLATE_NOOP("Action", "Pin"),
           ActionCondition(clickedPinState, false, ActionCondition::Hide),
           [this] { setPinned(contextIndex, true, false); });
    create("Unpin recent file", QT_TRANSLATE_NOOP("Action", "Unpin"),
           ActionCondition(clickedPinState, true, ActionCondition::Hide),
           [this] { setPinned(contextIndex, false, false); });
    create("Reveal recent in explorer", QT_TRANSLATE_NOOP("Action", "Show in file manager"), ActionCondition(),
           [this] { revealContextFile(); });
    create("Remove from recent", QT_TRANSLATE_NOOP("Action", "Remove from recent"), ActionCondition(),
           [this] { removeFromRecent(); });
    create("Recent files settings", QT_TRANSLATE_NOOP("Action", "Recent files settings"), ActionCondition(),
           [this] { Q_EMIT recentSettingsRequested(); });

    // The menus refer to the actions by name: a name changed in the create calls above has to be
    // changed here too.
    recentFileMenu = MenuUtils::createContextMenu<ContextMenu, ContextMenu>(
        QStringLiteral("RecentFileMenu"), this, *actions,
        {QStringLiteral("Pin recent file"), QStringLiteral("Unpin recent file"),
         QStringLiteral("Reveal recent in explorer"), QStringLiteral("Remove from recent")});
    recentSettingsMenu = MenuUtils::createContextMenu<ContextMenu, ContextMenu>(
        QStringLiteral("RecentFilesSettingsMenu"), this, *actions, {QStringLiteral("Recent files settings")});
}

void RecentFilesWidget::retranslate()
{
    if (!view)
        return;
    browse->setText(rsp::panelText(QT_TRANSLATE_NOOP("RecentFilesWidget", "Browse")).translate());
    caption->setText(rsp::panelText(QT_TRANSLATE_NOOP("RecentFilesWidget", "Recent")).translate());
}

void RecentFilesWidget::relayout()
{
    if (view)
        view->relayoutItems();
}

bool RecentFilesWidget::insertItem(const QString& path, int row, bool pinned)
{
    // A system file that reports no size may yield data without end: it is no scene.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !RegularFileReader::isRegularFile(path))
        return false;
    // Drops only the last suffix: a file called scene.v2.ext shows as scene.v2.
    auto* item = new QStandardItem(info.completeBaseName());
    item->setData(path, PathRole);
    item->setData(info.lastModified().toMSecsSinceEpoch(), ModifiedRole);
    item->setData(pinned, PinnedRole);
    item->setEditable(false);
    // The row is clamped because setPinned works it out from list lengths: asked for row 5 with 3
    // cards present, the card goes to row 3, the end.
    cards->insertRow(std::clamp(row, 0, cards->rowCount()), item);
    return true;
}

// Expects an empty model: hideEvent clears the cards when it sets reloadNeeded, and
// updateVisibility sets the flag only when there are none.
void RecentFilesWidget::loadItems()
{
    QStringList pinned = pinnedRecentFiles->value().toStringList();
    bool dropped = false;
    const QStringList pinnedAtStart = pinned;
    // Each pinned card goes in at row 0, so a stored list [a, b] shows as b, a, with the latest
    // pin on top. A path that yields no card leaves the stored list as well, so after loading its
    // length equals the number of pinned cards, which setPinned counts on.
    for (const QString& path : pinnedAtStart) {
        if (!insertItem(path, 0, true)) {
            pinned.removeAll(path);
            dropped = true;
        }
    }
    if (dropped)
        pinnedRecentFiles->setValue(pinned);

    shownRecentPaths.clear();
    const QStringList recent = handler ? handler->recentFiles() : QStringList();
    for (const QString& path : recent) {
        // A pinned path is noted but gets no second card. With pins [b] and recent files [a, b]
        // the cards are b, a, while shownRecentPaths holds a, b, the order by which setPinned puts
        // an unpinned card back. Free places give no card and are left out.
        if (pinned.contains(path) || insertItem(path, cards->rowCount(), false))
            shownRecentPaths.append(path);
    }
    reloadNeeded = false;
}

bool RecentFilesWidget::updateVisibility(const QRect& available)
{
    const bool wanted =
        recentInEmptyScene->value().toBool() && available.width() > 220 && available.height() > 200;
    if (wanted && reloadNeeded)
        loadItems();
    const bool visible = wanted && cards->rowCount() > 0;
    // Without cards the panel never shows, so it never hides either: the list is read again next
    // time, as a scene saved in the meantime belongs there.
    if (wanted && !visible)
        reloadNeeded = true;
    // Its widgets are made the first time it has cards to show: most starts show none.
    if (visible)
        ensureContent();
    // Hiding a shown panel runs hideEvent, which empties the model, so visible has to be worked
    // out before this call.
    setVisible(visible);
    if (view) {
        browse->setVisible(visible && available.width() > 560);
        updateSeparator();
    }
    return visible;
}

// Asks isHidden rather than isVisible, which would also be false for a button whose panel is not
// on screen yet. A scroll bar maximum of 0 means that the cards fit without scrolling.
void RecentFilesWidget::updateSeparator()
{
    // The separator stands between the cards and the Browse button while no scroll bar takes its
    // place.
    verticalSeparator->setVisible(!browse->isHidden() && view->verticalScrollBar()->maximum() <= 0);
}

void RecentFilesWidget::hideEvent(QHideEvent* event)
{
    // This also invalidates contextIndex and other persistent indexes into the model, which the
    // validity checks after the questions catch.
    cards->clear();
    if (cardDelegate)
        cardDelegate->forgetThumbnailChecks();
    shownRecentPaths.clear();
    reloadNeeded = true;
    QFrame::hideEvent(event);
}

// The card under the pointer is kept in contextIndex for the menu actions, which run later; away
// from the cards the index is invalid and the settings menu opens instead.
void RecentFilesWidget::showContextMenu(const QPoint& globalPosition)
{
    const QModelIndex index =
        view ? view->indexAt(view->viewport()->mapFromGlobal(globalPosition)) : QModelIndex();
    contextIndex = QPersistentModelIndex(index);
    if (clickedPinState)
        clickedPinState->setValue(index.isValid() ? index.data(PinnedRole) : QVariant());
    ContextMenu* menu = index.isValid() ? recentFileMenu : recentSettingsMenu;
    if (!menu)
        return;
    menu->setFocus(Qt::OtherFocusReason);
    menu->popup(globalPosition);
}

void RecentFilesWidget::setPinned(const QPersistentModelIndex& index, bool pinned, bool removing)
{
    // The guard emits on every way out, early returns included, and on the full path only after
    // the pin list has been stored.
    const auto adjust = qScopeGuard([this] { Q_EMIT adjustSizeRequested(); });
    if (!index.isValid())
        return;
    QStringList pinnedList = pinnedRecentFiles->value().toStringList();
    const QString path = index.data(PathRole).toString();

    // A pinned file outside the recent list would lose its only card when unpinned, hence the
    // question. A removal has asked its own already.
    if (!pinned && !removing && !shownRecentPaths.contains(path)) {
        const int answer = rsp::confirm(
            window(), QT_TRANSLATE_NOOP("RecentFilesWidget", "Unpin recent file warning"),
            QT_TRANSLATE_NOOP("RecentFilesWidget", "Unpin"),
            QT_TRANSLATE_NOOP("RecentFilesWidget", "Are you sure you want to unpin the selected file? Since it hasn't "
                                                   "been loaded in a while it won't show up in recent files after "
                                                   "unpinning."));
        // The question lets events run: the card may have gone meanwhile.
        if (answer != 1 || !index.isValid())
            return;
    }

    const bool wasPinned = pinnedList.removeAll(path) > 0;
    // A card changes its pin state by being taken out and inserted anew. When removing is set,
    // neither branch below runs and the card is gone.
    cards->removeRow(index.row());

    if (pinned) {
        // Last in the stored list but first in the view, the same order that loadItems builds.
        pinnedList.append(path);
        insertItem(path, 0, true);
    } else if (!removing && wasPinned) {
        int unpinnedBefore = 0;
        bool found = false;
        // Take x being unpinned with pins [p, x] and recent files [a, x, b]: p remains pinned, a
        // is the one unpinned file ahead of x, so x goes to row 1 + 1 = 2 and the cards read p, a,
        // x, b. Pinned files met on the way are not counted, as they already stand at the top.
        for (const QString& shown : std::as_const(shownRecentPaths)) {
            if (shown == path) {
                found = true;
                break;
            }
            if (!pinnedList.contains(shown))
                ++unpinnedBefore;
        }
        if (found)
            insertItem(path, int(pinnedList.size()) + unpinnedBefore, false);
    }
    pinnedRecentFiles->setValue(pinnedList);
}

void RecentFilesWidget::removeFromRecent()
{
    // A copy of its own, since contextIndex may point to another card by the time the question is
    // answered.
    const QPersistentModelIndex index = contextIndex;
    if (!index.isValid())
        return;
    const int answer = rsp::confirm(
        window(), QT_TRANSLATE_NOOP("RecentFilesWidget", "Remove recent file warning"),
        QT_TRANSLATE_NOOP("RecentFilesWidget", "Remove"),
        QT_TRANSLATE_NOOP("RecentFilesWidget",
                          "Are you sure you want to remove the selected file from the list of recent files?"));
    if (answer != 1 || !index.isValid())
        return;
    // Goes first, while the index still gives the path; setPinned then takes away the card, and
    // the pin if there is one, without a second question.
    if (handler)
        handler->removeRecentFile(index.data(PathRole).toString());
    setPinned(index, false, true);
}

void RecentFilesWidget::revealContextFile()
{
    if (contextIndex.isValid())
        openLink(contextIndex.data(PathRole).toString());
}

#include "moc_RecentFilesWidget.cpp"
