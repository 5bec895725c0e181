// The menu over the canvas and the title-bar menu.

#include "shell/MainWindow.h"

#include "actions/ActionHandler.h"
#include "actions/MenuUtils.h"
#include "core/ProcessFlags.h"
#include "core/TrString.h"
#include "files/EmptySceneWidget.h"
#include "files/RecentFilesWidget.h"
#include "settingsui/MainFrame.h"
#include "widgets/ContextMenu.h"

#include <QCursor>
#include <QEvent>
#include <QKeyEvent>

#include <functional>

namespace {

// Typing into the open main menu searches the commands instead: a printable key without Ctrl,
// Alt or Meta opens the palette with it, while navigation keys and shortcuts stay the menu's.
class MenuTypingFilter : public QObject
{
public:
    // The parent owns the filter through Qt's object tree, so whoever installs it need not delete
    // it. The callback is taken by value and moved in, which leaves the filter its own copy.
    MenuTypingFilter(QObject* parent, std::function<void(const QString&)> openPalette)
        : QObject(parent)
        , openPalette(std::move(openPalette))
    {
    }

    // Returning true ends the event here and the menu never sees it; the base class returns false,
    // which lets the menu handle the key as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift is left out on purpose: a capital letter is still typing and must reach the
        // palette.
        const bool commandModifier = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        // Qt numbers its non-character keys from Key_Escape (0x01000000) upwards, so one
        // comparison leaves Escape, Tab, Backspace, Return, the arrows and the function keys to
        // the menu. The text test alone would not do: Return carries "\r" as its text, yet its
        // code 0x01000004 stops it here. The A key (0x41, text "a") passes. Space has a character
        // code, so it needs its own test to stay the menu's key for triggering an entry.
        if (key->text().isEmpty() || commandModifier || key->key() >= Qt::Key_Escape || key->key() == Qt::Key_Space)
            return QObject::eventFilter(watched, event);
        // The text goes over, not the key code, so the palette starts with the character as the
        // keyboard layout and Shift made it.
        openPalette(key->text());
        return true;
    }

private:
    // Holds a lambda that captures the window, so the filter must not outlive the window.
    std::function<void(const QString&)> openPalette;
};

} // namespace

// Builds the list afresh on each call. A slash separates menu levels, and a name can be both an
// entry and a prefix, as "Copy" and "Copy/Copy as file" are.
QStringList MainWindow::mainMenuPaths(bool devMode)
{
    // Used bare, it separates entries of the top level; behind a prefix such as "Canvas/Grid/" it
    // belongs to that submenu.
    const QString separator = MenuUtils::separatorItem;
    QStringList paths = {
        QStringLiteral("Help"),
        QStringLiteral("Hierarchy"),
        QStringLiteral("Settings"),
        separator,
        QStringLiteral("Undo"),
        QStringLiteral("Redo"),
        separator,
        QStringLiteral("Copy"),
        QStringLiteral("Copy/Copy as file"),
        QStringLiteral("Paste"),
        QStringLiteral("Note"),
        QStringLiteral("Draw"),
        separator,
        QStringLiteral("Mode/Transparent To Mouse"),
        QStringLiteral("Mode/Overlay Selection"),
        QStringLiteral("Mode/Always On Top"),
        QStringLiteral("Mode/Always On Top Of..."),
        QStringLiteral("Mode/Always On Bottom"),
        QStringLiteral("Window/Maximize"),
        QStringLiteral("Window/Minimize"),
        QStringLiteral("Window/Resize To Selection"),
        QStringLiteral("Window/Lock Window"),
        QStringLiteral("Window/New Window"),
        QStringLiteral("Canvas/Grid/Grid none"),
        QStringLiteral("Canvas/Grid/Grid lines"),
        QStringLiteral("Canvas/Grid/Grid dots"),
        QStringLiteral("Canvas/Grid/") + separator,
        QStringLiteral("Canvas/Grid/Snap to grid"),
        QStringLiteral("Canvas/Reset Camera"),
        QStringLiteral("Canvas/Reset Camera Zoom"),
        QStringLiteral("Canvas/Lock Canvas"),
        QStringLiteral("Canvas/Grayscale"),
        QStringLiteral("Canvas/Optimize"),
        QStringLiteral("Images/Select All"),
    };
    // These loops hold leaf names only and join the prefix at run time: "Group" becomes
    // "Images/Selection/Group". QLatin1String reads one character per byte, so the names must stay
    // within Latin-1.
    for (const char* name :
         {"Reset Cropping", "Reset Transform", "Open Source", "Toggle Bilinear Sampling", "Toggle Grayscale",
          "Toggle Locked", "Group", "Ungroup", "Gizmo crop", "Comment", "Flip Image Horizontally",
          "Flip Image Vertically", "Send To Back", "Send To Front", "Slideshow", "Delete"})
        paths.append(QStringLiteral("Images/Selection/") + QLatin1String(name));
    for (const char* name : {"Optimal", "By Name", "By Path", "By Order", "By Addition", "Arrange Randomly"})
        paths.append(QStringLiteral("Images/Arrange/") + QLatin1String(name));
    for (const char* name : {"Left", "Right", "Top", "Bottom", "Stack", "Distribute Horizontal", "Distribute Vertical"})
        paths.append(QStringLiteral("Images/Align/") + QLatin1String(name));
    for (const char* name :
         {"Normalize Source Toggle", "Height", "Width", "Size", "Normalize Area", "Normalize Scale"})
        paths.append(QStringLiteral("Images/Normalize/") + QLatin1String(name));
    // The + binds tighter than <<, so "Images/" and the separator are appended as one string,
    // while the bare separators further on are entries of their own.
    paths << QStringLiteral("Images/") + separator << QStringLiteral("Images/Manage images")
          << QStringLiteral("Images/Replace image") << QStringLiteral("Images/Relink Missing Images") << separator
          << QStringLiteral("Save/Save") << QStringLiteral("Save/Save As") << QStringLiteral("Save/Export/Scene")
          << QStringLiteral("Save/Export/Selected as Scene") << QStringLiteral("Save/Export/All Images")
          << QStringLiteral("Save/Export/Selected Images") << QStringLiteral("Open/Load")
          << QStringLiteral("Open/Load Recent") << QStringLiteral("Open/Load Images")
          << QStringLiteral("Open/Open scene location") << QStringLiteral("New Scene") << separator;
    // The block brings its own closing separator: the list already ends with one, so "Close"
    // follows exactly one separator with or without these entries.
    if (devMode)
        paths << QStringLiteral("Dev/Simulate crash") << QStringLiteral("Dev/Simulate assert") << separator;
    paths << QStringLiteral("Close");
    return paths;
}

// Needs the frame to exist, as its signal is connected at the end. Submenu titles are registered
// before the menus are built, and the title bar's action is created before the menu that names it.
void MainWindow::setupMenus()
{
    ActionHandler* handler = ActionHandler::instance();
    // QT_TRANSLATE_NOOP only marks the literal for the translation tools and yields it unchanged,
    // so the same English word serves as the lookup key and as the source text of the translation.
    // The key is a single path segment: "Selection", not "Images/Selection".
    for (const char* title : {QT_TRANSLATE_NOOP("Action", "Mode"), QT_TRANSLATE_NOOP("Action", "Window"),
                              QT_TRANSLATE_NOOP("Action", "Canvas"), QT_TRANSLATE_NOOP("Action", "Images"),
                              QT_TRANSLATE_NOOP("Action", "Selection"), QT_TRANSLATE_NOOP("Action", "Arrange"),
                              QT_TRANSLATE_NOOP("Action", "Align"), QT_TRANSLATE_NOOP("Action", "Normalize"),
                              QT_TRANSLATE_NOOP("Action", "Save"), QT_TRANSLATE_NOOP("Action", "Open"),
                              QT_TRANSLATE_NOOP("Action", "Export"), QT_TRANSLATE_NOOP("Action", "File"),
                              QT_TRANSLATE_NOOP("Action", "Edit")})
        MenuUtils::registerMenuTitle(QString::fromLatin1(title), TrString("Action", title));

    // Developer mode is read once, here; a later change does not alter the menu already built.
    mainMenu = MenuUtils::createContextMenu<ContextMenu, ContextMenu>(QStringLiteral("main"), this, *handler,
                                                                       mainMenuPaths(isDevMode()));
    // Installing a filter does not transfer ownership, so the menu is also passed as the parent
    // and deletes the filter with itself.
    mainMenu->installEventFilter(new MenuTypingFilter(mainMenu, [this](const QString& query) { openCommandPalette(query); }));

    // Reached through the title-bar menu and the palette only, so it is kept out of the bindings.
    handler->createConnectedAction(
        QStringLiteral("Titlebar settings"), TrString("Action", "Title bar settings"), TrString(), this,
        ActionBinding(QKeySequence(), Qt::NoButton, Qt::WindowShortcut, TriggerAction), ActionCondition(),
        Action::ActionFlags(), TrString(), this, &MainWindow::showTitleBarSettings);
    // The path repeats the name given to the action just above; the two strings must change
    // together.
    titleBarMenu = MenuUtils::createContextMenu<ContextMenu, ContextMenu>(
        QStringLiteral("titlebar"), this, *handler, {QStringLiteral("Titlebar settings")});

    connect(frame.get(), &Frame::contextMenuRequested, this, &MainWindow::showContextMenu);
}

// Picks one of three menus by where the pointer is: the header comes first, then the recent files
// panel of the empty scene, and the main menu serves everywhere else.
void MainWindow::showContextMenu()
{
    const QPoint cursor = QCursor::pos();
    QWidget* header = frame->header();
    // rect() starts at 0,0 in the header's own coordinates, so the global position is mapped
    // first: with the header at (100, 50), a cursor at (150, 60) becomes (50, 10). A hidden header
    // keeps its rectangle, hence the visibility test.
    const bool overHeader = header && header->isVisible() && header->rect().contains(header->mapFromGlobal(cursor));
    // The panel is handed the global position, unmapped, both for the hit test and for placing its
    // menu.
    if (!overHeader && emptySceneWidget && emptySceneWidget->recentPanelContains(cursor)) {
        emptySceneWidget->recentFilesWidget()->showContextMenu(cursor);
        return;
    }
    ContextMenu* menu = overHeader ? titleBarMenu : mainMenu;
    menu->setFocus(Qt::OtherFocusReason);
    // popup() returns at once, unlike exec(), so nothing placed after it may count on the menu
    // being closed.
    menu->popup(QCursor::pos());
}
