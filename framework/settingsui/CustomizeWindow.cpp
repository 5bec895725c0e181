/*
 * Builds a two-column window in the constructor and keeps three records of each page in step: a
 * button in tabButtons, a tab in pages at the same index, and an entry in tabs keyed by the
 * button. Clicks, searches and callers change only the current index of pages; its currentChanged
 * signal then leads to markActiveButton, which moves the highlight. A search walks the buttons in
 * order, hides those without a match and leaves a page that it hides if another one matches.
 */
#include "settingsui/CustomizeWindow.h"

#include "core/SoftAssert.h"
#include "core/Translator.h"
#include "settingsui/CustomizeWindowTab.h"
#include "widgets/BaseFrame.h"
#include "widgets/DialogButton.h"
#include "widgets/IconButton.h"
#include "widgets/ScrollArea.h"
#include "widgets/TimedLineEdit.h"
#include "widgets/WidgetFilterer.h"

#include <QBoxLayout>
#include <QFrame>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

namespace {

// A style sheet rule that selects by object name is not evaluated again when the name changes, so
// the widget is unpolished and polished to pick up the rules for its new name.
void restyle(QWidget* widget, const QString& name)
{
    widget->setObjectName(name);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace

CustomizeWindow::CustomizeWindow(QWidget* parent, TrString title)
    : Dialog(parent)
    , frame(new BaseFrame())
{
    frame->setupUi(this, title);
    auto* windowLayout = new QHBoxLayout(this);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    windowLayout->addWidget(frame);

    auto* tabBar = new QFrame(frame->contentWidget());
    tabBar->setObjectName(QStringLiteral("tabBar"));
    tabBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    tabBarLayout = new QVBoxLayout(tabBar);
    tabBarLayout->setContentsMargins(0, 0, 0, 0);
    QBoxLayout* contentLayout = frame->contentBoxLayout();
    contentLayout->setDirection(QBoxLayout::LeftToRight);
    contentLayout->addWidget(tabBar);

    searchFrame = new QFrame(tabBar);
    auto* searchLayout = new QHBoxLayout(searchFrame);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    auto* searchIcon = new IconButton(QStringLiteral(":/yf/icons/search.svg"), searchFrame);
    searchIcon->setObjectName(QStringLiteral("searchIcon"));
    searchIcon->setEnabled(false);
    searchLayout->addWidget(searchIcon);
    searchField = new TimedLineEdit(LineEdit::HasClearButton, 500, searchFrame);
    searchLayout->addWidget(searchField);
    frame->contentWidget()->setFocusProxy(searchField);
    connect(searchField, &TimedLineEdit::textEditingTimedOut, this, [this](const QString& text) { search(text); });
    tabBarLayout->addWidget(searchFrame);

    buttonsScrollArea = new ScrollArea(tabBar);
    buttonsScrollArea->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    buttonsScrollArea->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    auto* buttonsFrame = new QFrame(buttonsScrollArea);
    buttonsLayout = new QVBoxLayout(buttonsFrame);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    // This stretch has to stay the last item: addTab inserts the buttons before it, which keeps
    // them packed at the top.
    buttonsLayout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    buttonsScrollArea->setWidget(buttonsFrame);
    tabBarLayout->addWidget(buttonsScrollArea);
    // Takes up the spare height, so widgets added later through addTabBarWidget end up at the
    // bottom of the column.
    tabBarLayout->addSpacerItem(new QSpacerItem(10, 10, QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding));

    pages = new QTabWidget(frame->contentWidget());
    pages->tabBar()->hide();
    pages->setFocusProxy(tabBar);
    connect(pages, &QTabWidget::currentChanged, this, [this](int index) {
        markActiveButton(index);
        // A hidden page grows without telling the window: it may need more room now it shows.
        pages->updateGeometry();
    });
    contentLayout->addWidget(pages, 1);

    setFocusPolicy(Qt::ClickFocus);

    new Translator(this, [this]() {
        searchField->clear();
        // The pages re-translate themselves on the same language change; search after them.
        QMetaObject::invokeMethod(this, [this]() { search(QString()); }, Qt::QueuedConnection);
        buttonsScrollArea->updateGeometry();
    });
}

CustomizeWindow::~CustomizeWindow() = default;

void CustomizeWindow::addTab(CustomizeWindowTab* tab, TrString title, const QString& iconPath, int index)
{
    auto* page = dynamic_cast<QWidget*>(tab);
    SOFT_ASSERT(page, "A settings page must be a widget.");
    // A null tab, or one that is not a QWidget, leaves all the records untouched.
    if (!page)
        return;
    // With three pages, index 3 inserts at the end and index 4 becomes -1, which appends; both put
    // the button at layout position 3, just before the stretch.
    if (index < 0 || index > tabButtons.size())
        index = -1;

    auto* button = new DialogButton(title.translate(), iconPath, buttonsScrollArea->widget());
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    button->setObjectName(QStringLiteral("tabButton"));
    if (index < 0)
        tabButtons.append(button);
    else
        tabButtons.insert(index, button);
    // The index is looked up at the click, not captured, because a page inserted earlier in the
    // list shifts it: the button at 1 moves to 2 after an insert at 0.
    connect(button, &QAbstractButton::clicked, this, [this, button]() { pages->setCurrentIndex(int(tabButtons.indexOf(button))); });
    buttonsLayout->insertWidget(index < 0 ? buttonsLayout->count() - 1 : index, button, 0, Qt::AlignTop);
    tabs.insert(button, TabInfo{title, tab});
    // The tab goes in last: the first page inserted becomes current at once, and the resulting
    // currentChanged makes markActiveButton look for its button in tabButtons.
    pages->insertTab(index, page, title.translate());
}

int CustomizeWindow::currentIndex() const
{
    return pages->currentIndex();
}

void CustomizeWindow::markActiveButton(int index)
{
    if (index < 0)
        return;
    if (index >= tabButtons.count()) {
        SOFT_ASSERT(index < tabButtons.count(), "Mismatch between settings tabs and tab buttons detected.");
        return;
    }
    DialogButton* button = tabButtons.at(index);
    restyle(button, QStringLiteral("activeTabButton"));
    // Without the second check, marking the same button again would undo the active style just
    // given to it.
    if (activeButton && activeButton != button)
        restyle(activeButton, QStringLiteral("tabButton"));
    activeButton = button;
}

void CustomizeWindow::search(const QString& text)
{
    // isHidden reports an explicit hide of the search row, not a window that is merely not shown
    // yet.
    if (searchFrame->isHidden())
        return;
    int firstMatch = -1;
    // Set when the current page is hidden before any match was found; the next visible page then
    // becomes current. With page 1 current and only page 2 matching, page 1 sets it and page 2 is
    // selected. If page 0 matches too, page 1 switches straight to page 0. If nothing matches, the
    // current page stays selected.
    bool pending = false;
    for (int i = 0; i < tabButtons.size(); ++i) {
        DialogButton* button = tabButtons.at(i);
        const TabInfo info = tabs.value(button);
        QString marked;
        bool visible;
        if (WidgetFilterer::match(text, info.title, &marked)) {
            button->setText(marked);
            // The result is not needed, as the title match alone keeps the page visible, but the
            // call lets the page drop an earlier, narrower filter.
            info.tab->filter(text, true);
            visible = true;
        } else {
            button->setText(info.title.translate());
            visible = info.tab->filter(text, false);
        }
        if (visible && firstMatch < 0) {
            if (pending)
                pages->setCurrentIndex(i);
            firstMatch = i;
        }
        button->setVisible(visible);
        if (!visible && pages->currentIndex() == i) {
            if (firstMatch >= 0)
                pages->setCurrentIndex(firstMatch);
            else
                pending = true;
        }
    }
}

void CustomizeWindow::setSearchText(const QString& text)
{
    searchField->setText(text);
    // Searches at once instead of waiting for the field's timed signal.
    search(text);
}

void CustomizeWindow::setCurrentIndex(int index)
{
    pages->setCurrentIndex(index);
}

void CustomizeWindow::setCurrentWidget(QWidget* page)
{
    pages->setCurrentWidget(page);
}

void CustomizeWindow::setSearchVisible(bool visible)
{
    searchFrame->setVisible(visible);
}

void CustomizeWindow::addTabBarWidget(QWidget* widget)
{
    tabBarLayout->addWidget(widget);
}

void CustomizeWindow::showEvent(QShowEvent* event)
{
    // Every show event starts from an empty search, so text passed to setSearchText before the
    // window is shown does not last.
    searchField->clear();
    search(QString());
    // Spontaneous show events come from the window system, for example on restoring a minimized
    // window, and do not count as the first opening.
    if (!opened && !event->spontaneous()) {
        opened = true;
        // The pages scroll, so the layout alone asks for a window a few rows high: the first
        // opening gives the pages room, within the screen, and later ones keep what the user made.
        QSize wanted = size().expandedTo(QSize(760, 560));
        if (QScreen* shownOn = screen())
            wanted = wanted.boundedTo(shownOn->availableGeometry().size() * 0.9);
        // The minimum is applied last and so wins over the screen limit. A 640x480 window grows to
        // 760x560, an available area of 800x600 cuts that to 720x540, and a larger minimum size
        // hint raises it again.
        resize(wanted.expandedTo(minimumSizeHint()));
    }
    Dialog::showEvent(event);
}

#include "moc_CustomizeWindow.cpp"
