// The touch toolbar of tablet mode: large buttons along the bottom of the canvas for adding
// content, the selection's opacity, organising, a few view tools and the locks.

#include "shell/MainWindow.h"

#include "actions/Action.h"
#include "actions/ActionBinding.h"
#include "actions/ActionCondition.h"
#include "actions/ActionHandler.h"
#include "commands/OpacityDiscreteCommand.h"
#include "core/ProcessFlags.h"
#include "core/TrString.h"
#include "history/CommandHandler.h"
#include "imagemanagement/CopyPasteHandler.h"
#include "scene/GraphicsScene.h"
#include "settingsui/MainFrame.h"
#include "shell/MainToolbar.h"
#include "tools/OrganizeMenu.h"
#include "view/GraphicsView.h"
#include "widgets/PopupMenu.h"

#include <climits>

// Creates the toolbar's actions through the shared ActionHandler and hangs each on a button,
// either directly or with a popup menu. The popups find their entries by registered name, so an
// action has to be created before the popup that lists it is built. The triggered handlers read
// the window's members when a button is pressed, not at set-up, and opacity changes run as
// commands through commandHandler. Outside tablet mode the method returns at once and creates no
// toolbar, menu or action.
void MainWindow::setupMainToolbar()
{
    if (!isTabletMode())
        return;
    ActionHandler* handler = ActionHandler::instance();
    const QString edit = QStringLiteral("Edit");
    mainToolbar = new MainToolbar(frame->contentWidget(), overlayLayoutHandler);
    mainToolbar->setObjectName(QStringLiteral("mainToolbar"));
    mainToolbar->setAlignment(Qt::AlignBottom);
    mainToolbar->setFadeMode(Toolbar::OnIdle);

    // The toolbar's own actions: no binding, no condition of their own; their groups enable them.
    const auto create = [this, handler](const char* name, const TrString& text, const TrString& description,
                                        const QString& iconPath) {
        // The name is the key under which addPopup finds the action again. fromLatin1 reads one
        // character per byte, so it has to stay within Latin-1.
        Action* action = handler->createAction(QString::fromLatin1(name), text, description, this,
                                               ActionBinding(QKeySequence(), TriggerAction), ActionCondition(),
                                               Action::ActionFlags(), TrString());
        if (!iconPath.isEmpty())
            action->setIconPath(iconPath);
        return action;
    };
    // A popup of the registered actions of these names (others are passed over) and the toolbar
    // button whose action opens it.
    const auto addPopup = [this, handler](Action* opener, const QStringList& names) {
        auto* menu = new PopupMenu(this, nullptr);
        // value(0) yields null for a name without actions and the cast passes null on, so a
        // missing name shortens the menu instead of failing. The entries keep the order of the
        // names.
        for (const QString& name : names)
            if (auto* action = qobject_cast<Action*>(handler->actions(name, this).value(0)))
                menu->addAction(action);
        mainToolbar->addAction(opener, menu);
        return menu;
    };

    // A point no viewport holds: the paste goes to the centre of the view.
    Action* pasteCenter = create("Paste Center", TrString("Action", "Paste"), TrString(), QString());
    // The member is tested when the action fires, so a press while copyPasteHandler is null does
    // nothing.
    connect(pasteCenter, &QAction::triggered, this, [this] {
        if (copyPasteHandler)
            copyPasteHandler->paste(QPointF(INT_MAX, INT_MAX));
    });
    handler->addToGroup(pasteCenter, edit);

    addPopup(create("Show add popup menu", TrString("Action", "Show add popup menu"), TrString(),
                    QStringLiteral(":/yf/icons/plus.svg")),
             {QStringLiteral("Load Images"), QStringLiteral("New Scene"), QStringLiteral("Paste Center")});

    Action* addNote =
        create("Add Note", TrString("Action", "Add note"), TrString(), QStringLiteral(":/icons/textfields.svg"));
    connect(addNote, &QAction::triggered, this, [this] {
        if (view)
            view->addNote(true);
    });
    handler->addToGroup(addNote, edit);
    mainToolbar->addAction(addNote);

    const QString opacityIcon = QStringLiteral(":/icons/opacity.svg");
    QStringList opacityNames;
    for (const int percent : {0, 25, 50, 75, 100}) {
        // With 'g' a whole number prints without decimals: 25 becomes "25" and the action is
        // registered as "Set Opacity 25%".
        const QString number = QStringLiteral("%1").arg(double(percent), 0, 'g', -1);
        opacityNames << QStringLiteral("Set Opacity %1%").arg(number);
        Action* opacity = handler->createAction(opacityNames.last(), TrString("Action", "Set opacity %0%").arg(number),
                                                TrString("Action", "%0%").arg(number), this,
                                                ActionBinding(QKeySequence(), TriggerAction), ActionCondition(),
                                                Action::ActionFlags(), TrString());
        opacity->setIconPath(opacityIcon);
        // Dividing by 100.0 keeps the fraction, so 25 gives 0.25; integer division would turn
        // every step below 100 into 0. The value is fixed per button, while the selection is read
        // at each press.
        connect(opacity, &QAction::triggered, this, [this, value = percent / 100.0] {
            auto* command = new OpacityDiscreteCommand(scene->selection(), value);
            // Connected before execute, so that a message sent while the command runs still
            // reaches commandHandler.
            connect(command, &OpacityDiscreteCommand::commandMessage, commandHandler, &CommandHandler::commandMessage);
            commandHandler->execute(command);
        });
        handler->addToGroup(opacity, edit);
        // The opacity values join both groups, whereas the button that opens their menu joins only
        // Edit.
        handler->addToGroup(opacity, QStringLiteral("Selected Items Actions"));
    }
    Action* showOpacity =
        create("Show opacity popup menu", TrString("Action", "Show opacity popup menu"), TrString(), opacityIcon);
    handler->addToGroup(showOpacity, edit);
    // Has to follow the loop: the menu is filled from the names gathered there, and their actions
    // must be registered by now.
    addPopup(showOpacity, opacityNames);

    organizeMenu = new OrganizeMenu(this);
    Action* showOrganize = create("Show organize menu", TrString("Action", "Show organize menu"), TrString(),
                                  QStringLiteral(":/icons/align_left.svg"));
    handler->addToGroup(showOrganize, edit);
    mainToolbar->addAction(showOrganize, organizeMenu);

    addPopup(create("Show misc popup menu", TrString("Action", "Show misc popup menu"), TrString(),
                    QStringLiteral(":/yf/icons/arrow_up.svg")),
             {QStringLiteral("Show Color Code"), QStringLiteral("Show Image Coordinate"), QStringLiteral("Slideshow")});
    // Neither lock action is created here, so both must be registered before this method runs or
    // the menu lacks them.
    addPopup(create("Show lock popup menu", TrString("Action", "Show lock popup menu"), TrString(),
                    QStringLiteral(":/icons/padlock.svg")),
             {QStringLiteral("Lock Canvas"), QStringLiteral("Lock Window")});
}
