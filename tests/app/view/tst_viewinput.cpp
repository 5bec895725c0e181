#include "helper_ViewFixture.h"

#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "actions/ConflictingBindingsActionState.h"
#include "scene/GraphicsScene.h"
#include "view/GraphicsView.h"

#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

// Real input through the window system and the action handler: which control a press begins under
// which action states, and the keys of the triggered canvas actions.
class TestViewInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void leftPressBeginsControl_data();
    void leftPressBeginsControl();
    void reboundControlFallsUnderSelectionConflict();
    void leftDragOnEmptyCanvas();
    void grayscaleShortcutToggles();
    void viewKeysOnlyWhileViewHasFocus();

private:
    QPoint inView(int x, int y) const { return f->view->viewport()->mapTo(f->window, QPoint(x, y)); }
    void press(Qt::KeyboardModifiers modifiers, QPoint at);
    void release(Qt::KeyboardModifiers modifiers, QPoint at);

    std::unique_ptr<ViewFixture> f;
    QLineEdit* edit = nullptr;
    QWindow* handle = nullptr;
};

void TestViewInput::init()
{
    f = std::make_unique<ViewFixture>();
    edit = new QLineEdit(f->window);
    f->window->layout()->addWidget(edit);
    f->scene->addItem(new RectItem(1), false);
    f->window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f->window));
    handle = f->window->windowHandle();
    f->view->setFocus();
    QTest::mouseMove(handle, inView(5, 5));
    QCoreApplication::processEvents();
}

void TestViewInput::cleanup()
{
    f.reset();
}

void TestViewInput::press(Qt::KeyboardModifiers modifiers, QPoint at)
{
    QTest::mousePress(handle, Qt::LeftButton, modifiers, at);
    QCoreApplication::processEvents();
}

void TestViewInput::release(Qt::KeyboardModifiers modifiers, QPoint at)
{
    QTest::mouseRelease(handle, Qt::LeftButton, modifiers, at);
    QCoreApplication::processEvents();
}

void TestViewInput::leftPressBeginsControl_data()
{
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected");

    const int none = Qt::NoModifier;
    // The start values: "Selecting Items Conflict" true, nothing selected, nothing hovered.
    QTest::newRow("empty canvas") << QStringList{} << none << "Select Items";
    QTest::newRow("over selected item, selection conflict still true")
        << QStringList{"Has Selection", "Hovering Selected Item Conflict"} << none << "Select Items";
    QTest::newRow("over selected item")
        << QStringList{"Has Selection", "Hovering Selected Item Conflict", "!Selecting Items Conflict"} << none
        << "Move Item";
    QTest::newRow("selection conflict false, pointer off the selection")
        << QStringList{"Has Selection", "!Selecting Items Conflict"} << none << "";
    QTest::newRow("selection conflict false, nothing selected")
        << QStringList{"Hovering Selected Item Conflict", "!Selecting Items Conflict"} << none << "";
    QTest::newRow("gizmo handle")
        << QStringList{"Has Selection", "Using Gizmo Conflict", "!Selecting Items Conflict"} << none
        << "Transform Gizmo";
    QTest::newRow("gizmo handle over selected item")
        << QStringList{"Has Selection", "Using Gizmo Conflict", "Hovering Selected Item Conflict",
                       "!Selecting Items Conflict"}
        << none << "Transform Gizmo";
    QTest::newRow("shift on gizmo handle")
        << QStringList{"Has Selection", "Using Gizmo Conflict", "!Selecting Items Conflict"}
        << int(Qt::ShiftModifier) << "Snapped Transform Gizmo";
    QTest::newRow("alt on gizmo handle")
        << QStringList{"Has Selection", "Using Gizmo Conflict", "!Selecting Items Conflict"} << int(Qt::AltModifier)
        << "Center Transform Gizmo";
    QTest::newRow("alt off the gizmo") << QStringList{} << int(Qt::AltModifier) << "Pan";
    QTest::newRow("ctrl with the selection conflict true")
        << QStringList{"Has Selection"} << int(Qt::ControlModifier) << "Rotate";
    QTest::newRow("ctrl without selection") << QStringList{} << int(Qt::ControlModifier) << "";
    QTest::newRow("ctrl shift") << QStringList{"Has Selection"} << int(Qt::ControlModifier | Qt::ShiftModifier)
                                << "Snapped Rotate";
    QTest::newRow("shift on empty canvas") << QStringList{"Has Selection"} << int(Qt::ShiftModifier)
                                           << "Continuous Select";
    QTest::newRow("shift over selected item")
        << QStringList{"Has Selection", "Hovering Selected Item Conflict", "!Selecting Items Conflict"}
        << int(Qt::ShiftModifier) << "Axis Snapped Move Item";
    QTest::newRow("locked canvas") << QStringList{"Canvas Locked", "Has Selection", "Hovering Selected Item Conflict"}
                                   << none << "Pan (While Locked)";
    QTest::newRow("note edited") << QStringList{"Editing Text"} << none << "";
    QTest::newRow("gizmo crop over selected item")
        << QStringList{"Editing Cropping", "Has Selection", "Hovering Selected Item Conflict",
                       "!Selecting Items Conflict"}
        << none << "Transform Gizmo Move";
    QTest::newRow("pinch") << QStringList{"Touch Navigating"} << none << "";
}

void TestViewInput::leftPressBeginsControl()
{
    QFETCH(QStringList, states);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);

    for (const QString& s : std::as_const(states)) {
        const bool value = !s.startsWith(QLatin1Char('!'));
        f->setState(value ? s : s.mid(1), value);
    }
    QStringList begun;
    for (Action* a : f->view->findChildren<Action*>(Qt::FindDirectChildrenOnly))
        connect(a, &Action::continuousBegin, this, [&begun, a] { begun << a->name(); });

    const auto mods = Qt::KeyboardModifiers(modifiers);
    press(mods, inView(20, 20));
    QCOMPARE(begun, expected.isEmpty() ? QStringList() : QStringList{expected});
    Action* active = f->handler->activeContinuousAction();
    QCOMPARE(active ? active->name() : QString(), expected);
    release(mods, inView(20, 20));
    QCOMPARE(f->handler->activeContinuousAction(), nullptr);
}

void TestViewInput::reboundControlFallsUnderSelectionConflict()
{
    auto* conflict = static_cast<ConflictingBindingsActionState*>(f->state(QStringLiteral("Selecting Items Conflict")));
    QVERIFY(conflict->hasValue(true));
    f->setState(QStringLiteral("Has Selection"), true);
    f->setState(QStringLiteral("Hovering Selected Item Conflict"), true);
    // "Select Items" disabled (as in an empty scene) so that it does not take the plain press itself.
    f->setState(QStringLiteral("Empty Scene"), true);
    Action* rotate = f->action(QStringLiteral("Rotate"));
    QVERIFY(!conflict->appliesTo(rotate, nullptr));

    press(Qt::ControlModifier, inView(20, 20));
    QCOMPARE(f->handler->activeContinuousAction(), rotate);
    release(Qt::ControlModifier, inView(20, 20));

    ActionBinding plainLeft = rotate->binding(0);
    plainLeft.setKeySequence(QKeySequence());
    rotate->setBinding(plainLeft, 0);
    QVERIFY(conflict->appliesTo(rotate, nullptr));
    // "Move Item" has the same input and is blocked by the same state; neither may take the press.
    press(Qt::NoModifier, inView(20, 20));
    QCOMPARE(f->handler->activeContinuousAction(), nullptr);
    release(Qt::NoModifier, inView(20, 20));
}

void TestViewInput::leftDragOnEmptyCanvas()
{
    // The item covers the scene's first 40 x 40 units; the drag starts well away from it.
    const QPoint start = inView(f->view->viewport()->width() - 20, f->view->viewport()->height() - 20);
    QVERIFY(!f->view->itemAt(f->view->viewport()->mapFrom(f->window, start)));
    Action* select = f->action(QStringLiteral("Select Items"));
    QStringList kinds;
    QList<QPointF> positions;
    connect(select, &Action::continuousBegin, this, [&](Action::ContinuousUpdateData d) {
        kinds << QStringLiteral("begin");
        positions << d.startPos;
    });
    connect(select, &Action::continuousUpdate, this, [&](Action::ContinuousUpdateData d) {
        kinds << QStringLiteral("update");
        positions << d.pos;
    });
    connect(select, &Action::continuousEnd, this, [&](Action::ContinuousUpdateData) { kinds << QStringLiteral("end"); });

    press(Qt::NoModifier, start);
    QTest::mouseMove(handle, start - QPoint(30, 20));
    QCoreApplication::processEvents();
    release(Qt::NoModifier, start - QPoint(30, 20));

    QCOMPARE(kinds.first(), QStringLiteral("begin"));
    QVERIFY(kinds.contains(QStringLiteral("update")));
    QCOMPARE(kinds.last(), QStringLiteral("end"));
    QCOMPARE(kinds.count(QStringLiteral("begin")), 1);
    QCOMPARE(positions.first(), QPointF(f->window->mapToGlobal(start)));
    QCOMPARE(positions.last(), QPointF(f->window->mapToGlobal(start - QPoint(30, 20))));
    QCOMPARE(f->handler->activeContinuousAction(), nullptr);
}

void TestViewInput::grayscaleShortcutToggles()
{
    Action* grayscale = f->action(QStringLiteral("Grayscale"));
    QVERIFY(!f->view->graphicsEffect());
    // What the window shows where the red item lies, as the screen has it.
    auto shownItemColor = [this] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QPoint itemCenter = f->view->viewport()->mapTo(f->window, f->view->mapFromScene(QPointF(20, 20)));
        return QColor(f->window->screen()->grabWindow(f->window->winId()).toImage().pixel(itemCenter));
    };
    const QColor before = shownItemColor();
    QVERIFY(before.saturation() > 0);

    QTest::keyClick(handle, Qt::Key_G, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(f->view->graphicsEffect());
    QVERIFY(grayscale->isChecked());
    // The canvas on screen turns grey at once, not at its next change.
    QCOMPARE(shownItemColor().saturation(), 0);
    QTest::keyClick(handle, Qt::Key_G, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(!f->view->graphicsEffect());
    QVERIFY(!grayscale->isChecked());
    QCOMPARE(shownItemColor(), before);
}

void TestViewInput::viewKeysOnlyWhileViewHasFocus()
{
    QSignalSpy next(f->action(QStringLiteral("Focus Next Image")), &QAction::triggered);
    QSignalSpy front(f->action(QStringLiteral("Send To Front")), &QAction::triggered);
    f->setState(QStringLiteral("Has Selection"), true);

    edit->setFocus();
    QTest::keyClick(handle, Qt::Key_Right);
    QTest::keyClick(handle, Qt::Key_Up);
    QCoreApplication::processEvents();
    QCOMPARE(next.count(), 0);
    QCOMPARE(front.count(), 0);

    f->view->setFocus();
    QTest::keyClick(handle, Qt::Key_Right);
    QTest::keyClick(handle, Qt::Key_Up);
    QCoreApplication::processEvents();
    QCOMPARE(next.count(), 1);
    QCOMPARE(front.count(), 1);
}

QTEST_MAIN(TestViewInput)
#include "tst_viewinput.moc"
