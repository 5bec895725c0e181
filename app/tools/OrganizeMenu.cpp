/*
 * Fills the organize popup with five tab buttons, a page of action buttons behind each, and one
 * stack button that belongs to no page. The constructor creates the grid, title and page widget,
 * then calls addTab once per tab, which looks the actions up by name in the ActionHandler.
 * Clicking a tab button switches the page widget, whose currentChanged signal drives highlightTab,
 * so the mark follows the page and not the click. A tab's index has to match both its page and its
 * place in tabButtons, which is why the tabs are added in rising order.
 */
#include "tools/OrganizeMenu.h"

#include "actions/Action.h"
#include "actions/ActionBinding.h"
#include "actions/ActionCondition.h"
#include "actions/ActionHandler.h"
#include "actions/MenuUtils.h"
#include "core/SoftAssert.h"
#include "core/Translator.h"
#include "widgets/ToolbarButton.h"

#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

namespace {

// The button shows its text and takes no focus, so a click leaves the keyboard focus where it was.
ToolbarButton* organizeButton(QWidget* parent, Action* action)
{
    auto* button = new ToolbarButton(parent, action);
    button->setTextVisible(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The style sheet rule of the new name applies at once, also to a button the pointer is not on.
void restyle(QWidget* widget)
{
    // Qt does not match the style sheet's name selectors again when an object name changes;
    // dropping and reapplying the style forces that.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace

OrganizeMenu::OrganizeMenu(QWidget* parent)
    : PopupWidget(parent, nullptr)
{
    setObjectName(QStringLiteral("organizemenu"));
    content = new QFrame(this);
    addWidget(content);
    grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);

    title = new QLabel(content);
    title->setAlignment(Qt::AlignHCenter);
    grid->addWidget(title, 0, 1);

    pages = new QTabWidget(content);
    // The grid's own buttons stand in for the tab bar, so the bar is hidden and the pages get
    // empty titles.
    pages->tabBar()->hide();
    // Connected before the first addTab, because inserting the first page already makes it current
    // and emits the signal that marks its button.
    connect(pages, &QTabWidget::currentChanged, this, &OrganizeMenu::highlightTab);

    // From grid row 1 on, the five tabs take cells (1,0), (1,1), (1,2), (2,0) and (2,1), which
    // leaves (2,2) for the stack button. A sixth tab would land on that cell.
    addTab(1, 0, TrString("OrganizeMenu", "Send to..."),
           {QStringLiteral("Send To Back"), QStringLiteral("Send To Front")});
    addTab(1, 1, TrString("OrganizeMenu", "Arrange by..."),
           {QStringLiteral("Optimal"), QStringLiteral("By Name"), QStringLiteral("By Addition")});
    addTab(1, 2, TrString("OrganizeMenu", "Align..."),
           {QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Right"), QStringLiteral("Bottom")});
    addTab(1, 3, TrString("OrganizeMenu", "Distribute..."),
           {QStringLiteral("Distribute Horizontal"), QStringLiteral("Distribute Vertical")});
    addTab(1, 4, TrString("OrganizeMenu", "Normalize..."),
           {QStringLiteral("Height"), QStringLiteral("Width"), QStringLiteral("Size"), QStringLiteral("Normalize Area"),
            QStringLiteral("Normalize Scale")});

    ActionHandler* handler = ActionHandler::instance();
    Action* stack = handler ? MenuUtils::getActionByName(*handler, QStringLiteral("Stack")) : nullptr;
    if (stack) {
        grid->addWidget(organizeButton(content, stack), 2, 2);
    } else {
        qDebug().noquote().nospace() << Q_FUNC_INFO << ": ";
        qWarning().noquote() << "Missing organize action 'Stack'";
    }

    auto* separator = new QWidget(content);
    separator->setObjectName(QStringLiteral("horizontalSeparator"));
    grid->addWidget(separator, 3, 0, 1, 3);
    grid->addWidget(pages, 4, 0, 1, 3);

    new Translator(this, [this] { title->setText(tr("Organize")); });
    title->setText(tr("Organize"));
}

void OrganizeMenu::addTab(int row, int index, TrString tabTitle, QList<QString> actionNames)
{
    // Without a handler no tab is added at all, so pages and tabButtons stay equally long.
    ActionHandler* handler = ActionHandler::instance();
    if (!handler)
        return;
    // The name follows the language at construction, as the title is then.
    Action* tabAction = handler->createAction(QStringLiteral("%1Tab").arg(tabTitle.translate()), tabTitle, content,
                                              ActionBinding(QKeySequence(), TriggerAction), ActionCondition(),
                                              Action::ActionFlags(), TrString());
    connect(tabAction, &QAction::triggered, this, [this, index] { pages->setCurrentIndex(index); });

    ToolbarButton* tabButton = organizeButton(content, tabAction);
    // The button is polished while it is made; its name must reach the style sheet too.
    tabButton->setObjectName(QStringLiteral("tabButton"));
    restyle(tabButton);
    // The count before appending gives the cell: the fourth button has n = 3 and, with row 1, goes
    // to row 2, column 0.
    const int n = int(tabButtons.size());
    grid->addWidget(tabButton, n / 3 + row, n % 3);
    tabButtons.append(tabButton);

    auto* page = new QWidget(content);
    auto* pageGrid = new QGridLayout(page);
    pageGrid->setContentsMargins(0, 0, 0, 0);
    const int count = int(actionNames.size());
    // Three buttons to a row. With the four align actions, the last has i = 3 and 4 % 3 == 1, so
    // it goes to row 1, column 1. The position comes from i, so a skipped name does not shift its
    // successors.
    for (int i = 0; i < count; ++i) {
        const QString& name = actionNames[i];
        Action* action = MenuUtils::getActionByName(*handler, name);
        if (!action) {
            qDebug().noquote().nospace() << Q_FUNC_INFO << ": ";
            qWarning().noquote().nospace() << "Missing organize action '" << name << "'";
            continue;
        }
        // A lone button in the last row sits in the middle.
        const bool lone = count % 3 == 1 && i == count - 1;
        pageGrid->addWidget(organizeButton(page, action), i / 3, lone ? 1 : i % 3);
    }
    // Must follow the append above: the first insertion calls highlightTab(0), which needs the
    // button in the list. The page widget takes over the page from content here.
    pages->insertTab(index, page, QString());
}

void OrganizeMenu::highlightTab(int index)
{
    // The page widget reports -1 when it has no current page.
    if (index < 0)
        return;
    if (index >= tabButtons.count()) {
        SOFT_ASSERT(index < tabButtons.count(), "Mismatch between nof tabs and tab buttons detected.");
        return;
    }
    QWidget* button = tabButtons[index];
    if (button == activeTabButton)
        return;
    // Both buttons are renamed and restyled, so exactly one carries the active name. The early
    // return above keeps a repeated index from resetting the button it has just marked.
    button->setObjectName(QStringLiteral("activeTabButton"));
    restyle(button);
    if (activeTabButton) {
        activeTabButton->setObjectName(QStringLiteral("tabButton"));
        restyle(activeTabButton);
    }
    activeTabButton = button;
}

#include "moc_OrganizeMenu.cpp"
