#include "tools/UnlockToolbar.h"

#include "actions/Action.h"
#include "actions/ActionHandler.h"
#include "commands/DeleteCommand.h"
#include "core/SettingsHandler.h"
#include "history/CommandHandler.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GridHandler.h"
#include "widgets/OverlayLayoutProvider.h"
#include "widgets/ToolbarButton.h"
#include "widgets/ToolbarItem.h"
#include "widgets/WidgetFader.h"
#include "helper_ToolEnvironment.h"

#include <QCursor>
#include <QPropertyAnimation>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {
class UnlockBarLayout : public OverlayLayoutProvider
{
public:
    QRect area;

    QRect availableRect() override { return area; }
    QRect availableRect(int) override { return area; }
    void setArea(const QRect& rect)
    {
        area = rect;
        Q_EMIT availableRectChanged();
    }
};

// The visible panel, without the shadow margin.
QRect unlockPanel(UnlockToolbar* toolbar)
{
    const int m = toolbar->dropShadow();
    return toolbar->geometry().adjusted(m, m, -m, -m);
}
}

class TestUnlockToolbar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void oneUnlockAction();
    void unlockIsOneStepAndSelects();
    void itemGoneDoesNothing_data();
    void itemGoneDoesNothing();
    void placedBesideItem_data();
    void placedBesideItem();
    void fadesOnlyAfterPointerLeaves();
    void hideForgetsItem();

private:
    GraphicsGroupItem* addLocked(qint64 id);
    Action* unlockAction() const;
    void idleTimeout();
    void finishFade();

    std::unique_ptr<ToolEnvironment> env;
    CommandHandler* history = nullptr;
    GraphicsScene* scene = nullptr;
    std::unique_ptr<UnlockBarLayout> layout;
    std::unique_ptr<QWidget> window;
    UnlockToolbar* toolbar = nullptr;
};

void TestUnlockToolbar::init()
{
    env = std::make_unique<ToolEnvironment>(QStringLiteral("unlock.ini"), ToolEnvironment::Board::Scene);
    QVERIFY(env->isValid());
    history = env->history.get();
    scene = env->scene.get();
    layout = std::make_unique<UnlockBarLayout>();
    layout->area = QRect(0, 40, 800, 560);
    window = std::make_unique<QWidget>();
    window->resize(800, 600);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    toolbar = new UnlockToolbar(window.get(), history, layout.get(), scene);
    toolbar->setProperty("yOffset", -9);
}

void TestUnlockToolbar::cleanup()
{
    window.reset();
    layout.reset();
    env.reset();
}

GraphicsGroupItem* TestUnlockToolbar::addLocked(qint64 id)
{
    auto* item = new GraphicsGroupItem();
    item->setId(id);
    item->setLocked(true);
    scene->addItem(item, false);
    return item;
}

Action* TestUnlockToolbar::unlockAction() const
{
    for (const ToolbarItem& item : toolbar->toolbarItems())
        if (auto* button = qobject_cast<ToolbarButton*>(item.widget))
            return qobject_cast<Action*>(button->actions().first());
    return nullptr;
}

// What the idle timer does when it runs out, without waiting for it.
void TestUnlockToolbar::idleTimeout()
{
    QVERIFY(QMetaObject::invokeMethod(toolbar->widgetFader()->idleTimer(), "timeout", Qt::DirectConnection));
}

// Runs a started fade to its end at once.
void TestUnlockToolbar::finishFade()
{
    auto* animation = toolbar->widgetFader()->findChild<QPropertyAnimation*>();
    QVERIFY(animation);
    QCOMPARE(animation->state(), QAbstractAnimation::Running);
    animation->setCurrentTime(animation->totalDuration());
}

void TestUnlockToolbar::oneUnlockAction()
{
    QVERIFY(toolbar->isHidden());
    QCOMPARE(toolbar->itemId(), qint64(-1));
    QVERIFY(!toolbar->widgetFader()->isEnabled());
    QCOMPARE(toolbar->toolbarItems().size(), 1);
    Action* action = unlockAction();
    QVERIFY(action);
    QCOMPARE(action->name(), QStringLiteral("Unlock item"));
    QCOMPARE(action->translatableText(), TrString("Action", "Unlock item"));
    QCOMPARE(action->iconPath(), QStringLiteral(":/icons/padlock.svg"));
    QCOMPARE(action->parent(), toolbar);
    QVERIFY(!action->hasBinding());
    QCOMPARE(int(action->flags()), 0);
}

void TestUnlockToolbar::unlockIsOneStepAndSelects()
{
    GraphicsGroupItem* other = addLocked(3);
    other->setLocked(false);
    other->setSelected(true);
    GraphicsGroupItem* item = addLocked(8);
    toolbar->setTargetRect(QRectF(200, 300, 100, 80));
    toolbar->showForItem(8);
    QVERIFY(toolbar->isVisible());
    QCOMPARE(toolbar->itemId(), qint64(8));

    unlockAction()->trigger();
    QVERIFY(!item->isLocked());
    QCOMPARE(scene->selection(), QList<GraphicsItem*>{item});
    // It fades by itself like after any visit, not at once.
    QVERIFY(toolbar->isVisible());

    QVERIFY(history->canUndo());
    history->undo();
    QVERIFY(item->isLocked());
    QVERIFY(!history->canUndo());
    history->redo();
    QVERIFY(!item->isLocked());

    // Pressed again on the item it has just unlocked, it does not lock it again.
    unlockAction()->trigger();
    QVERIFY(!item->isLocked());
    history->undo();
    QVERIFY(!history->canUndo());
}

void TestUnlockToolbar::itemGoneDoesNothing_data()
{
    QTest::addColumn<bool>("throughHistory");
    QTest::newRow("deleted by a command") << true;
    QTest::newRow("destroyed") << false;
}

void TestUnlockToolbar::itemGoneDoesNothing()
{
    QFETCH(bool, throughHistory);
    GraphicsGroupItem* item = addLocked(8);
    toolbar->showForItem(8);
    if (throughHistory)
        history->execute(new DeleteCommand(scene, item));
    else
        delete item;
    QVERIFY(!scene->itemById(8));
    const bool stepsBefore = history->canUndo();

    unlockAction()->trigger();
    QCOMPARE(history->canUndo(), stepsBefore);
    QVERIFY(scene->selection().isEmpty());
    if (throughHistory) {
        history->undo();
        QVERIFY(item->isLocked());
        QVERIFY(!history->canUndo());
    }
}

// Expected top-left corners of the visible panel: the panel keeps yOffset + 2 x dropShadow = 11
// pixels from the item, above it when there is room, else below; xOffset is 0.
void TestUnlockToolbar::placedBesideItem_data()
{
    QTest::addColumn<QRectF>("target");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("bottomOrTop"); // panel bottom when above, panel top when below
    QTest::addColumn<bool>("above");
    QTest::addColumn<int>("topAfter"); // panel top once the free area starts at y = 260

    QTest::newRow("room above") << QRectF(200.4, 300.6, 100, 80) << 200 << 301 - 11 << true << 392;
    QTest::newRow("near the top: below") << QRectF(200, 60, 100, 80) << 200 << 140 - 9 + 20 << false << 270;
}

void TestUnlockToolbar::placedBesideItem()
{
    QFETCH(QRectF, target);
    QFETCH(int, x);
    QFETCH(int, bottomOrTop);
    QFETCH(bool, above);
    QFETCH(int, topAfter);

    toolbar->setTargetRect(target);
    toolbar->showForItem(1);
    const QRect panel = unlockPanel(toolbar);
    QCOMPARE(panel.left(), x);
    QCOMPARE(above ? panel.bottom() + 1 : panel.top(), bottomOrTop);

    // A change of the free area moves the visible toolbar by itself.
    layout->setArea(QRect(0, 260, 800, 340));
    QTRY_COMPARE(unlockPanel(toolbar).top(), topAfter);
    QCOMPARE(unlockPanel(toolbar).left(), x);
}

void TestUnlockToolbar::fadesOnlyAfterPointerLeaves()
{
    addLocked(8);
    toolbar->setTargetRect(QRectF(200, 300, 100, 80));
    toolbar->showForItem(8);
    QTimer* idle = toolbar->widgetFader()->idleTimer();
    QVERIFY(idle->isActive());
    QCOMPARE(idle->interval(), 1000);

    // The pointer comes onto the toolbar: the timer stops, and a timeout that was already due
    // finds the pointer there and waits again.
    // The fader watches the panel it fades, inside the shadow margin.
    auto* panel = qobject_cast<QWidget*>(toolbar->widgetFader()->parent());
    QVERIFY(panel);
    QCursor::setPos(panel->mapToGlobal(panel->rect().center()));
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(panel, &enter);
    QVERIFY(!idle->isActive());
    idleTimeout();
    QVERIFY(!toolbar->widgetFader()->isFading());
    QVERIFY(toolbar->isVisible());
    QCOMPARE(toolbar->itemId(), qint64(8));

    // It leaves: a second later the toolbar fades, and when the fade ends it forgets the item.
    QCursor::setPos(window->mapToGlobal(QPoint(5, 595)));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(panel, &leave);
    QVERIFY(idle->isActive());
    idleTimeout();
    QVERIFY(toolbar->widgetFader()->isFading());
    QCOMPARE(toolbar->itemId(), qint64(8));
    finishFade();
    QVERIFY(toolbar->isHidden());
    QCOMPARE(toolbar->itemId(), qint64(-1));
    QVERIFY(!toolbar->widgetFader()->isEnabled());

    // Shown again, it is whole at once.
    toolbar->showForItem(8);
    QVERIFY(toolbar->isVisible());
    QVERIFY(!toolbar->widgetFader()->isFading());
    QVERIFY(idle->isActive());
}

void TestUnlockToolbar::hideForgetsItem()
{
    toolbar->showForItem(8);
    toolbar->hideToolbar();
    QVERIFY(toolbar->isHidden());
    QCOMPARE(toolbar->itemId(), qint64(-1));
    // Its fader no longer acts on it.
    toolbar->widgetFader()->wakeIfEnabled();
    QVERIFY(toolbar->isHidden());
}

QTEST_MAIN(TestUnlockToolbar)
#include "tst_unlocktoolbar.moc"
