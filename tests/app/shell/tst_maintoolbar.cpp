// The touch toolbar of tablet mode: its buttons and menus, the opacity it sets, and which of it
// a running load turns off.
#include "helper_MainWindowSettingsFixture.h"

#include "actions/Action.h"
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "core/ProcessFlags.h"
#include "history/CommandHandler.h"
#include "scene/GraphicsItem.h"
#include "scene/GraphicsScene.h"
#include "settingsui/MainFrame.h"
#include "shell/MainToolbar.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"
#include "shell/OverlayLayoutHandler.h"
#include "files/EmptySceneWidget.h"
#include "tools/OrganizeMenu.h"
#include "view/GraphicsView.h"
#include "widgets/PopupMenu.h"
#include "widgets/PopupMenuContent.h"
#include "widgets/ToolbarButton.h"

#include <QIcon>
#include <QPushButton>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// These cover toolbar buttons and entries of their menus alike. One test wants each name absent
// from the registry outside tablet mode, another wants each registered exactly once inside it, so
// a name added here is checked both ways.
const QStringList toolbarActionNames = {
    "Paste Center",          "Show add popup menu", "Add Note",           "Set Opacity 0%",
    "Set Opacity 25%",       "Set Opacity 50%",     "Set Opacity 75%",    "Set Opacity 100%",
    "Show opacity popup menu", "Show organize menu", "Show misc popup menu", "Show lock popup menu"};

// Keeps one entry per action. An action that is not an Action gives an empty name instead of being
// skipped, so a stray entry shows up as a mismatch when a menu is compared.
QStringList actionNames(const QList<QAction*>& actions)
{
    QStringList names;
    for (QAction* action : actions)
        names << (qobject_cast<Action*>(action) ? qobject_cast<Action*>(action)->name() : QString());
    return names;
}

} // namespace

// init() turns tablet mode on but makes no window. Each test calls createWindow() itself, which
// lets the first one turn the mode off again before the window is built.
class TestMainToolbar : public QObject
{
    Q_OBJECT

    MainWindowSettingsFixture fixture;
    MainWindow* window = nullptr;

    // Matches by the widget's object name, which for these buttons equals the name of their
    // action. The callers use the result unchecked, so they must run in tablet mode and pass a
    // name the toolbar has.
    ToolbarButton* toolbarButton(const QString& name) const
    {
        for (const ToolbarItem& item : MainWindowTestAccess::mainToolbar(*window)->toolbarItems())
            if (item.widget && item.widget->objectName() == name)
                return qobject_cast<ToolbarButton*>(item.widget);
        return nullptr;
    }
    // value(0) gives null for a name with no action instead of reading past the end of an empty
    // list. With several under one name the first is taken, which the check for exactly one
    // registration rules out.
    Action* action(const QString& name) const
    {
        return qobject_cast<Action*>(ActionHandler::instance()->actions(name).value(0));
    }
    // A popup that is not a PopupMenu gives an empty list. The organize button is therefore
    // compared by the identity of its popup, not through this helper.
    QStringList menuEntries(const QString& button) const
    {
        auto* menu = qobject_cast<PopupMenu*>(toolbarButton(button)->popup());
        return menu ? actionNames(menu->menuContent()->menuActions()) : QStringList();
    }

private Q_SLOTS:
    void initTestCase() { fixture.initTestCase(); }
    // When the check on the fixture fails, Qt Test does not run the test function, so no test goes
    // on with a fixture that was not set up.
    void init()
    {
        QVERIFY(fixture.setUp(QStringLiteral("maintoolbar.ini")));
        setTabletMode(true);
    }
    void cleanup()
    {
        // The fixture is torn down while tablet mode is still on. The mode is set without
        // reference to a window and would outlast this test, so it is turned off here, and the
        // pointer is cleared so that no later test meets an old window.
        fixture.tearDown();
        setTabletMode(false);
        window = nullptr;
    }
    void cleanupTestCase() { fixture.cleanupTestCase(); }

    void nothingOutsideTabletMode()
    {
        // Undoes what init() set, and must come before createWindow(): the window is built under
        // the mode in force at that moment.
        setTabletMode(false);
        window = fixture.createWindow();
        QVERIFY(!MainWindowTestAccess::mainToolbar(*window));
        for (const QString& name : toolbarActionNames)
            QVERIFY2(ActionHandler::instance()->actions(name).isEmpty(), qPrintable(name));
    }

    void buttonsAndMenusInOrder()
    {
        window = fixture.createWindow();
        MainToolbar* toolbar = MainWindowTestAccess::mainToolbar(*window);
        QVERIFY(toolbar);
        for (const QString& name : toolbarActionNames)
            QCOMPARE(ActionHandler::instance()->actions(name).size(), 1);

        QStringList buttons;
        QStringList icons;
        // The names and icons are gathered in toolbar order, so the comparisons below catch a
        // missing, extra or swapped button, and an icon on the wrong one.
        for (const ToolbarItem& item : toolbar->toolbarItems()) {
            auto* button = qobject_cast<ToolbarButton*>(item.widget);
            QVERIFY(button);
            buttons << button->objectName();
            icons << qobject_cast<Action*>(button->currentAction())->iconPath();
        }
        QCOMPARE(buttons, QStringList({"Show add popup menu", "Add Note", "Show opacity popup menu",
                                       "Show organize menu", "Show misc popup menu", "Show lock popup menu"}));
        QCOMPARE(icons, QStringList({":/yf/icons/plus.svg", ":/icons/textfields.svg", ":/icons/opacity.svg",
                                     ":/icons/align_left.svg", ":/yf/icons/arrow_up.svg", ":/icons/padlock.svg"}));
        // Every icon is drawn.
        for (const QString& icon : icons)
            QVERIFY2(!QIcon(icon).pixmap(24, 24).isNull(), qPrintable(icon));

        QCOMPARE(menuEntries(QStringLiteral("Show add popup menu")),
                 QStringList({"Load Images", "New Scene", "Paste Center"}));
        QCOMPARE(menuEntries(QStringLiteral("Show opacity popup menu")),
                 QStringList({"Set Opacity 0%", "Set Opacity 25%", "Set Opacity 50%", "Set Opacity 75%",
                              "Set Opacity 100%"}));
        QCOMPARE(menuEntries(QStringLiteral("Show misc popup menu")),
                 QStringList({"Show Color Code", "Show Image Coordinate", "Slideshow"}));
        QCOMPARE(menuEntries(QStringLiteral("Show lock popup menu")), QStringList({"Lock Canvas", "Lock Window"}));
        QCOMPARE(toolbarButton(QStringLiteral("Show organize menu"))->popup(), MainWindowTestAccess::organizeMenu(*window));

        // An action's name is the key it is looked up by, its text is what the user reads. They
        // may differ, here just in the capital of "Opacity".
        Action* quarter = action(QStringLiteral("Set Opacity 25%"));
        QCOMPARE(quarter->text(), QStringLiteral("Set opacity 25%"));
        QCOMPARE(action(QStringLiteral("Paste Center"))->text(), QStringLiteral("Paste"));
        QCOMPARE(action(QStringLiteral("Add Note"))->text(), QStringLiteral("Add note"));

        // Its place is the main toolbar's column of the canvas.
        QCOMPARE(toolbar->availableRect(), MainWindowTestAccess::overlayLayoutHandler(*window)->availableRect(1));
    }

    void opacityIsOneUndoStepForTheSelection()
    {
        window = fixture.createWindow();
        // Lives until the end of the test, so the picture files stay on disk while the window
        // loads them.
        QTemporaryDir dir;
        QList<QUrl> files;
        for (int i = 0; i < 3; ++i) {
            QImage picture(40, 30, QImage::Format_RGB32);
            picture.fill(QColor(20 * i, 100, 200));
            const QString path = dir.filePath(QStringLiteral("picture%1.png").arg(i));
            QVERIFY(picture.save(path));
            files << QUrl::fromLocalFile(path);
        }
        window->handleOpenFileRequest(files);
        // The item count can reach three while the load is still running, so both conditions are
        // awaited together.
        QTRY_VERIFY_WITH_TIMEOUT(MainWindowTestAccess::scene(*window)->graphicsItems().size() == 3 && !window->isLoading(), 30000);
        const QList<GraphicsItem*> items = MainWindowTestAccess::scene(*window)->graphicsItems();

        // The state without a selection is made explicitly, so that the check does not depend on
        // whether the load left its items selected. The events are run so that a delayed update of
        // the action can arrive.
        MainWindowTestAccess::scene(*window)->clearSelection();
        QCoreApplication::processEvents();
        Action* quarter = action(QStringLiteral("Set Opacity 25%"));
        QVERIFY(!quarter->isEnabled());

        MainWindowTestAccess::scene(*window)->setItemsSelected(items, true);
        QCoreApplication::processEvents();
        QVERIFY(quarter->isEnabled());
        // Loading may itself have left something to undo, so the test compares with this value
        // instead of expecting false. Had the action made one step per picture, a single undo
        // would leave two of the three at 0.25 and the loop after it would fail.
        const bool couldUndo = MainWindowTestAccess::commandHandler(*window)->canUndo();
        quarter->trigger();
        for (GraphicsItem* item : items)
            QCOMPARE(item->itemOpacity(), 0.25f);
        MainWindowTestAccess::commandHandler(*window)->undo();
        for (GraphicsItem* item : items)
            QCOMPARE(item->itemOpacity(), 1.0f);
        QCOMPARE(MainWindowTestAccess::commandHandler(*window)->canUndo(), couldUndo);
        MainWindowTestAccess::commandHandler(*window)->redo();
        for (GraphicsItem* item : items)
            QCOMPARE(item->itemOpacity(), 0.25f);
    }

    void loadingTurnsOffTheEditButtons()
    {
        window = fixture.createWindow();
        // The state is set by hand, without a real load, so the test can hold it for as long as it
        // needs.
        MainWindowTestAccess::loadingState(*window)->setValue(true);
        QCoreApplication::processEvents();
        for (const char* name : {"Add Note", "Show opacity popup menu", "Show organize menu"})
            QVERIFY2(!toolbarButton(QString::fromLatin1(name))->isEnabled(), name);
        for (const char* name : {"Load Images", "New Scene", "Paste Center"})
            QVERIFY2(!action(QString::fromLatin1(name))->isEnabled(), name);
        // The add button stays usable although its three entries are off: the entries are disabled
        // as actions, not through the button that opens them.
        for (const char* name : {"Show add popup menu", "Show misc popup menu", "Show lock popup menu"})
            QVERIFY2(toolbarButton(QString::fromLatin1(name))->isEnabled(), name);

        MainWindowTestAccess::loadingState(*window)->setValue(false);
        QCoreApplication::processEvents();
        // The scene is empty here, and still the opacity button comes back. The button follows the
        // loading state, while the opacity actions in its menu also need a selection.
        for (const char* name : {"Add Note", "Show opacity popup menu", "Show organize menu"})
            QVERIFY2(toolbarButton(QString::fromLatin1(name))->isEnabled(), name);
        QVERIFY(action(QStringLiteral("Paste Center"))->isEnabled());
    }

    void popupOpensAtItsButton()
    {
        window = fixture.createWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        MainWindowTestAccess::mainToolbar(*window)->show();
        ToolbarButton* lock = toolbarButton(QStringLiteral("Show lock popup menu"));
        QTRY_VERIFY(lock->isVisible());
        QTest::mouseClick(lock, Qt::LeftButton, Qt::NoModifier, lock->rect().center());
        PopupWidget* menu = lock->popup();
        QTRY_VERIFY(menu->isVisible());
        // Above the button at the bottom of the canvas, and over it horizontally.
        const QRect buttonRect(lock->mapToGlobal(QPoint(0, 0)), lock->size());
        // Both rectangles are taken in global coordinates, since the menu and the button need not
        // share a parent.
        const QRect menuRect(menu->mapToGlobal(QPoint(0, 0)), menu->size());
        // bottom() is the last row inside a rectangle. With the button's top at 350, a menu
        // sitting flush on it ends at 349, and up to 351 is accepted.
        QVERIFY2(menuRect.bottom() <= buttonRect.top() + 1, qPrintable(QStringLiteral("%1 %2").arg(menuRect.bottom()).arg(buttonRect.top())));
        QVERIFY(menuRect.left() <= buttonRect.right() && menuRect.right() >= buttonRect.left());
    }

    // At the window's first size the hint over the empty canvas, a focused picture and the organise
    // menu all stay clear of the toolbar along the bottom, and the menu stays inside the window.
    void overlaysKeepClearAtTheDefaultSize()
    {
        window = fixture.createWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->size(), QSize(600, 400));
        // The content widget is measured, as the visible strip that the other overlays have to
        // avoid.
        QFrame* bar = MainWindowTestAccess::mainToolbar(*window)->contentWidget();
        QTRY_VERIFY(bar->isVisible());
        const auto globalRect = [](const QWidget* widget) {
            return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        };
        const auto apart = [](const QRect& above, const QRect& below) {
            return qPrintable(QStringLiteral("bottom %1, toolbar top %2").arg(above.bottom()).arg(below.top()));
        };

        QPushButton* browse = MainWindowTestAccess::emptySceneWidget(*window)->browseButton();
        QTRY_VERIFY(browse->isVisible());
        QTRY_VERIFY2(globalRect(browse).bottom() < globalRect(bar).top(), apart(globalRect(browse), globalRect(bar)));

        QTemporaryDir dir;
        // Larger than the 600 by 400 window both ways, so the picture cannot fit without being
        // scaled down.
        QImage picture(800, 500, QImage::Format_RGB32);
        picture.fill(QColor(200, 40, 40));
        const QString path = dir.filePath(QStringLiteral("wide.png"));
        QVERIFY(picture.save(path));
        window->handleOpenFileRequest({QUrl::fromLocalFile(path)});
        QTRY_VERIFY_WITH_TIMEOUT(MainWindowTestAccess::scene(*window)->graphicsItems().size() == 1 && !window->isLoading(), 30000);
        GraphicsItem* item = MainWindowTestAccess::scene(*window)->graphicsItems().first();
        MainWindowTestAccess::scene(*window)->setItemsSelected({item}, true);
        QCoreApplication::processEvents();
        action(QStringLiteral("Focus Image"))->trigger();
        QCoreApplication::processEvents();
        const QRect shown = MainWindowTestAccess::view(*window)->mapFromScene(item->sceneBoundingRect()).boundingRect();
        // The view maps to viewport coordinates. Moving the corner to global ones makes the
        // rectangle comparable with the toolbar's.
        const QRect focused(MainWindowTestAccess::view(*window)->viewport()->mapToGlobal(shown.topLeft()), shown.size());
        // The picture fills the free width or height: it was fitted, not merely left alone.
        QVERIFY(focused.width() >= window->width() - 4 || focused.bottom() >= globalRect(bar).top() - 20);
        // Mapped with the pixel past its edge: flush with the toolbar at most.
        QVERIFY2(focused.bottom() <= globalRect(bar).top(), apart(focused, globalRect(bar)));

        ToolbarButton* organize = toolbarButton(QStringLiteral("Show organize menu"));
        QTest::mouseClick(organize, Qt::LeftButton, Qt::NoModifier, organize->rect().center());
        QTRY_VERIFY(MainWindowTestAccess::organizeMenu(*window)->isVisible());
        // The buttons are awaited separately from the menu, because with none found the loop below
        // would pass without checking anything.
        QTRY_VERIFY(!MainWindowTestAccess::organizeMenu(*window)->findChildren<ToolbarButton*>().isEmpty());
        // The menu's own rectangle is bounded by the window; a button cut off by it is not.
        for (ToolbarButton* button : MainWindowTestAccess::organizeMenu(*window)->findChildren<ToolbarButton*>()) {
            if (!button->isVisible())
                continue;
            QVERIFY2(globalRect(window).contains(globalRect(button)),
                     qPrintable(QStringLiteral("%1 from %2 to %3, window to %4")
                                    .arg(button->currentAction() ? button->currentAction()->text() : QString())
                                    .arg(globalRect(button).left())
                                    .arg(globalRect(button).right())
                                    .arg(globalRect(window).right())));
        }
    }
};

// Expands to a main() that runs the tests of the class. The class is declared in a source file, so
// the moc output has to be included after it.
QTEST_MAIN(TestMainToolbar)
#include "tst_maintoolbar.moc"
