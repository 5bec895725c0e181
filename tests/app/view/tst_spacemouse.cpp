#include "helper_FakeNavigationDaemon.h"
#include "helper_ViewFixture.h"

#include "actions/ActionState.h"
#include "platform/NavigationBackend.h"
#include "scene/GraphicsScene.h"
#include "view/GraphicsView.h"
#include "view/SpaceMouseHandler.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// The stand-in daemon hearing from the program, or the view moving on its motion: a first try to
// connect that a busy machine lets fail is repeated only a few seconds later.
constexpr int daemonWaitMs = 30000;

// Records what the handler asks of the connection and can refuse to open it.
class RecordingNavigationBackend : public NavigationBackend
{
public:
    // One entry for each try to open, failed ones included, and one for each close. Tests compare
    // the whole list or its length, so both the order and any surplus call count.
    QStringList calls;
    // Looked at on each open, so a test can change it between two tries.
    bool failOpen = false;

    // The connection ends as it does when the daemon goes away.
    void lose()
    {
        // Logged by hand, since a connection that ends from the other side does not go through
        // closeConnection(). The tests for lost connections count on exactly one "close" here,
        // followed by opens only.
        calls << QStringLiteral("close");
        connectionLost();
    }

protected:
    void openConnection(const std::string& profile) override
    {
        // Logged before the throw, so that a refused try is counted as well.
        calls << QStringLiteral("open ") + QString::fromStdString(profile);
        if (failOpen)
            throw std::runtime_error("Cannot create a connection to the 3DMouse.");
    }
    void closeConnection() override { calls << QStringLiteral("close"); }
};

constexpr double spaceMouseNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double spaceMouseInf = std::numeric_limits<double>::infinity();

// Compares each axis on its own, not the distance between the points. A coordinate that is not a
// number makes the comparison false, so such a point never counts as close.
bool closeTo(const QPointF& a, const QPointF& b, double tolerance)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

// Ten significant digits keep the fractions of a pixel visible that the tight tolerances are
// about.
QString pointText(const QPointF& p)
{
    return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'g', 10).arg(p.y(), 0, 'g', 10);
}

} // namespace

// The 3D mouse: the accessors the canvas answers over a recording connection, and the whole path
// from a stand-in daemon on the test's own socket through libspnav to the camera.
class TestSpaceMouse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void accessorResults_data();
    void accessorResults();
    void cameraReadIsTheViewCentreWithYFlipped();
    void cameraWriteMovesOnlyTheCentre();
    void extentsWriteZooms_data();
    void extentsWriteZooms();
    void modelAndSelectionExtents();
    void profileName_data();
    void profileName();
    void navigatingClosesAndReopensOnce();
    void connectionFailuresAreSwallowed();
    void lostConnectionIsTriedAgain_data();
    void lostConnectionIsTriedAgain();

    void daemonReceivesTheClientName();
    void oppositePushesMoveOppositeWays_data();
    void oppositePushesMoveOppositeWays();
    void rotationsAndButtonsDoNothing();
    void vanishedDaemonAndReconnect();
    void restartedDaemonGetsItsClientBack();
    void withoutDaemonTheViewIsMade();

private:
    // Has to run before recordingHandler(), viewHandler() and centre(), which all reach through f.
    void makeView();
    SpaceMouseHandler* recordingHandler();
    // The centre of an integer rectangle is itself whole: a view 400 pixels wide gives x = (0 +
    // 399) / 2 = 199, not 200. Expected values have to be taken the same way, or they are off by
    // up to a pixel.
    QPointF centre() const { return f->view->mapToSceneF(QPointF(f->view->rect().center())); }
    // Finds the handler the view made for itself, the one that talks to the daemon's socket. It
    // gives null if the view has none.
    SpaceMouseHandler* viewHandler() const { return f->view->findChild<SpaceMouseHandler*>(); }

    // Declared before f, so that at destruction the view goes before the directory that holds its
    // socket.
    std::unique_ptr<QTemporaryDir> tmp;
    std::unique_ptr<ViewFixture> f;
    // Borrowed: the handler receives the owning pointer. It is set anew by each recording test and
    // cleared in cleanup(), so that no later test reaches an earlier test's backend.
    RecordingNavigationBackend* recorder = nullptr;
    QString savedName;
};

// Runs once before the first init(), while the application still has its own name.
void TestSpaceMouse::initTestCase()
{
    savedName = QCoreApplication::applicationName();
}

// Runs before each data row too, so each row gets an empty directory and cannot meet a socket left
// by the row before.
void TestSpaceMouse::init()
{
    tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp->isValid());
    // The view's own handler looks for the daemon here and, unless a test starts one, finds none.
    qputenv("SPNAV_SOCKET", QFile::encodeName(tmp->filePath(QStringLiteral("spnav.sock"))));
    // The name becomes the profile and is what the daemon receives. At 40 characters it would show
    // if either way cut it short, because the tests compare it in full.
    QCoreApplication::setApplicationName(QStringLiteral("Brimlow Navigation Test With A Long Name"));
}

// The view goes first, while the name and socket path it was made under are still in place. Qt
// runs this after a failed test as well, so the process-wide settings do not leak into the next
// one.
void TestSpaceMouse::cleanup()
{
    f.reset();
    recorder = nullptr;
    QCoreApplication::setApplicationName(savedName);
    qunsetenv("SPNAV_SOCKET");
}

// Makes a shown window with a canvas and two items. The view's own handler comes with it and takes
// the application name of this moment, so a test that wants another name for its recorder sets it
// afterwards.
void TestSpaceMouse::makeView()
{
    f = std::make_unique<ViewFixture>();
    f->window->resize(400, 300);
    f->show();
    // Together the two items cover (0, 0) to (350, 250), which modelAndSelectionExtents() expects
    // as the extents of the selection. Their ids 1 and 2 are used there to select them.
    f->scene->addItem(new RectItem(1, QRectF(0, 0, 100, 80)), false);
    f->scene->addItem(new RectItem(2, QRectF(300, 200, 50, 50)), false);
    // Handling events can post new ones, such as a layout followed by a resize, so several rounds
    // are run before anything is measured.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Adds a second handler to the view, beside the one it made itself, driven by the same
// "Navigating" state but speaking to the recorder. Creating it already opens the connection, so
// the recorder's list starts with one "open" entry unless the test clears it.
SpaceMouseHandler* TestSpaceMouse::recordingHandler()
{
    auto backend = std::make_unique<RecordingNavigationBackend>();
    // Taken before the move, after which backend would be null.
    recorder = backend.get();
    return new SpaceMouseHandler(f->view, f->state(QStringLiteral("Navigating")), std::move(backend));
}

void TestSpaceMouse::accessorResults_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<bool>("write");
    QTest::addColumn<long>("result");

    const long ok = NavigationAccessors::Success;
    const long notPermitted = NavigationAccessors::NotPermitted;
    const long notSupported = NavigationAccessors::NotSupported;
    const long noData = NavigationAccessors::NoDataAvailable;
    // A property can stand here twice, once for each direction, with different answers: reading
    // view.target has no data, while writing it is not supported.
    const struct
    {
        const char* property;
        bool write;
        long result;
    } rows[] = {
        {"coordinateSystem", false, ok},       {"views.front", false, ok},
        {"view.affine", false, ok},            {"view.target", false, noData},
        {"pointer.position", false, notPermitted}, {"view.constructionPlane", false, notPermitted},
        {"view.extents", false, ok},           {"view.focusDistance", false, noData},
        {"view.fov", false, notPermitted},     {"view.frustum", false, notPermitted},
        {"view.perspective", false, ok},       {"view.rotatable", false, ok},
        {"view.affine", true, ok},             {"view.target", true, notSupported},
        {"pointer.position", true, notSupported}, {"view.extents", true, ok},
        {"view.fov", true, notPermitted},      {"view.frustum", true, notSupported},
        {"model.extents", false, ok},          {"selection.extents", false, noData},
        {"selection.affine", false, notSupported}, {"selection.empty", false, ok},
        {"selection.affine", true, notPermitted}, {"model.unitsToMeters", false, notSupported},
        {"model.floorPlane", false, notSupported}, {"pivot.position", false, notPermitted},
        {"pivot.user", false, ok},             {"pivot.position", true, ok},
        {"pivot.visible", false, notPermitted}, {"pivot.visible", true, notPermitted},
        {"hit.lookat", false, notPermitted},   {"hit.aperture", true, notPermitted},
        {"hit.direction", true, notPermitted}, {"hit.lookfrom", true, notPermitted},
        {"hit.selectionOnly", true, notPermitted}, {"commands.activeCommand", true, ok},
        {"settings.changed", true, notSupported}, {"events.keyPress", true, notSupported},
        {"events.keyRelease", true, notSupported}, {"transaction", true, ok},
        {"motion", true, ok},
    };
    // The direction is part of the row's name, which keeps the two rows of view.affine apart in
    // the test's output.
    for (const auto& row : rows)
        QTest::addRow("%s %s", row.write ? "write" : "read", row.property)
            << QString::fromLatin1(row.property) << row.write << row.result;
}

// Asks for one property in one direction and checks the result code, for some properties also the
// value, and that the view has not moved.
void TestSpaceMouse::accessorResults()
{
    QFETCH(QString, property);
    QFETCH(bool, write);
    QFETCH(long, result);
    makeView();
    SpaceMouseHandler* handler = recordingHandler();
    const QTransform before = f->view->transform();
    const QPoint offset = f->view->scrollOffset();
    const std::string name = property.toStdString();
    // Starts without a value. The write rows hand it over like this, and a read that reports
    // success has to have replaced it.
    NavigationValue value;
    const long answer = write ? handler->writeProperty(name, value) : handler->readProperty(name, value);
    QCOMPARE(answer, result);
    if (!write && result == NavigationAccessors::Success)
        QVERIFY(!std::holds_alternative<std::monostate>(value));
    // std::get throws if the value holds another type, so these comparisons check the type as
    // well.
    if (property == QLatin1String("view.perspective") || property == QLatin1String("view.rotatable")
        || property == QLatin1String("pivot.user"))
        QCOMPARE(std::get<bool>(value), false);
    // The second diagonal element turns the y axis round: a point (3, 4) becomes (3, -4). The
    // camera matrix carries the same -1.
    if (property == QLatin1String("coordinateSystem"))
        QCOMPARE(std::get<NavigationMatrix>(value), (NavigationMatrix{1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    if (property == QLatin1String("views.front"))
        QCOMPARE(std::get<NavigationMatrix>(value), (NavigationMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    // Nothing answered moves the camera, and a write of no value is none.
    QCOMPARE(f->view->transform(), before);
    QCOMPARE(f->view->scrollOffset(), offset);
}

void TestSpaceMouse::cameraReadIsTheViewCentreWithYFlipped()
{
    makeView();
    // An uneven scroll position keeps an answer that merely stands for the start position from
    // passing.
    f->view->setScrollOffset(QPoint(-37, 55));
    SpaceMouseHandler* handler = recordingHandler();
    NavigationValue value;
    QCOMPARE(handler->readProperty("view.affine", value), NavigationAccessors::Success);
    const auto camera = std::get<NavigationMatrix>(value);
    const QPointF expected = f->view->mapToSceneF(QPointF(f->view->rect().center()));
    // The position sits in elements 12 and 13, after three groups of four for the axes. Only the y
    // axis is negated; the y of the position is the scene's own value with its sign kept.
    QCOMPARE(camera, (NavigationMatrix{1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, expected.x(), expected.y(), 0, 1}));

    QCOMPARE(handler->readProperty("view.extents", value), NavigationAccessors::Success);
    const auto box = std::get<NavigationBox>(value);
    // The scene's y grows downwards, so top is the smaller value and belongs to the box's minimum.
    const QRectF visible = f->view->mapRectToSceneF(QRectF(f->view->rect()));
    QCOMPARE(box.min, (std::array<double, 3>{visible.left(), visible.top(), 0}));
    QCOMPARE(box.max, (std::array<double, 3>{visible.right(), visible.bottom(), 0}));
}

// Works at scale 2, where one view pixel is 0.5 scene units, so that rounding to whole pixels
// shows in the scene coordinates.
void TestSpaceMouse::cameraWriteMovesOnlyTheCentre()
{
    makeView();
    f->view->setViewTransform(QTransform::fromScale(2, 2), false);
    SpaceMouseHandler* handler = recordingHandler();
    const QTransform transform = f->view->transform();
    const QPointF start = centre();

    // Writing back the camera as read leaves the view where it is, however often.
    NavigationValue read;
    // Read once and written ten times. The tolerance of 1e-9 leaves no room for rounding, not even
    // for a single pixel's drift.
    handler->readProperty("view.affine", read);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(handler->writeProperty("view.affine", read), NavigationAccessors::Success);
    QVERIFY2(closeTo(centre(), start, 1e-9), qPrintable(pointText(centre())));

    // A turned camera: only its translation counts.
    const double c = std::cos(0.5);
    // A turn of half a radian about the axis that points out of the screen, set in the first two
    // groups of the matrix. The transform compared after the write must not take it up.
    const double s = std::sin(0.5);
    // At scale 2 this is a move of 74.5 by -25 view pixels, so x falls between two pixels and is
    // off by up to half a pixel, or 0.25 scene units, after rounding.
    const QPointF target = start + QPointF(37.25, -12.5);
    const NavigationMatrix turned{c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, target.x(), target.y(), 0, 1};
    QCOMPARE(handler->writeProperty("view.affine", turned), NavigationAccessors::Success);
    QCOMPARE(f->view->transform(), transform);
    // Whole view pixels at scale 2: within half a pixel.
    QVERIFY2(closeTo(centre(), target, 0.25), qPrintable(pointText(centre())));

    // Slow moves add up instead of being rounded away.
    const QPointF before = centre();
    // Each step is 0.1 scene units, which is 0.2 pixels at scale 2 and would round to nothing by
    // itself. Ten steps make 1.0 units, or two pixels, and that is reached only if the fraction
    // survives from one round to the next.
    for (int i = 0; i < 10; ++i) {
        handler->readProperty("view.affine", read);
        auto step = std::get<NavigationMatrix>(read);
        step[12] += 0.1;
        handler->writeProperty("view.affine", step);
    }
    QVERIFY2(std::abs(centre().x() - before.x() - 1.0) <= 0.25, qPrintable(pointText(centre() - before)));

    // A camera that is not finite changes nothing.
    const QPoint offset = f->view->scrollOffset();
    // x and y are broken one at a time, each time from a fresh copy of the good matrix, so that
    // either one alone has to be enough to refuse the move. The write still answers success.
    for (double bad : {spaceMouseNaN, spaceMouseInf, -spaceMouseInf}) {
        NavigationMatrix broken = turned;
        broken[12] = bad;
        QCOMPARE(handler->writeProperty("view.affine", broken), NavigationAccessors::Success);
        broken = turned;
        broken[13] = bad;
        QCOMPARE(handler->writeProperty("view.affine", broken), NavigationAccessors::Success);
    }
    QCOMPARE(f->view->scrollOffset(), offset);
    QCOMPARE(f->view->transform(), transform);
}

// widthFactor multiplies the visible width, minWidth is added to the left edge, and scaleFactor is
// the expected change of the view's scale.
void TestSpaceMouse::extentsWriteZooms_data()
{
    QTest::addColumn<double>("widthFactor");
    QTest::addColumn<double>("minWidth");
    QTest::addColumn<double>("scaleFactor");

    QTest::newRow("same width") << 1.0 << 0.0 << 1.0;
    QTest::newRow("twice the width") << 2.0 << 0.0 << 0.5;
    // Not the reciprocal of the row above: twice the width divides the scale by 2, but half the
    // width raises it by a half, to 1.5 and not to 2.
    QTest::newRow("half the width") << 0.5 << 0.0 << 1.5;
    // Only the left edge is broken here. The width, being a difference, is then not a number
    // either, and the scale has to stay.
    QTest::newRow("minimum not a number") << 1.0 << spaceMouseNaN << 1.0;
    QTest::newRow("infinite width") << spaceMouseInf << 0.0 << 1.0;
    QTest::newRow("width not a number") << spaceMouseNaN << 0.0 << 1.0;
}

void TestSpaceMouse::extentsWriteZooms()
{
    QFETCH(double, widthFactor);
    QFETCH(double, minWidth);
    QFETCH(double, scaleFactor);
    makeView();
    SpaceMouseHandler* handler = recordingHandler();
    const QRectF visible = f->view->mapRectToSceneF(QRectF(f->view->rect()));
    const double scale = f->view->transform().m11();
    const QPointF visibleCentre = visible.center();

    // Only the width carries the request: the left edge stays and the right one moves. For 400
    // visible units from 0 and a factor of 2 the box runs from 0 to 800, and the scale is to be
    // halved.
    NavigationBox box;
    box.min = {visible.left() + minWidth, visible.top(), 0};
    box.max = {visible.left() + visible.width() * widthFactor, visible.bottom(), 0};
    QCOMPARE(handler->writeProperty("view.extents", box), NavigationAccessors::Success);
    QVERIFY2(qFuzzyCompare(f->view->transform().m11(), scale * scaleFactor),
             qPrintable(QString::number(f->view->transform().m11())));
    // The zoom keeps the middle of the visible area in place.
    const QRectF after = f->view->mapRectToSceneF(QRectF(f->view->rect()));
    QVERIFY2(closeTo(after.center(), visibleCentre, 1.0), qPrintable(pointText(after.center())));
}

// The model's extents are the scene rectangle, while those of the selection exist only when
// something is selected.
void TestSpaceMouse::modelAndSelectionExtents()
{
    makeView();
    SpaceMouseHandler* handler = recordingHandler();
    NavigationValue value;
    QCOMPARE(handler->readProperty("model.extents", value), NavigationAccessors::Success);
    const QRectF sceneRect = f->scene->sceneRect();
    QCOMPARE(std::get<NavigationBox>(value).min, (std::array<double, 3>{sceneRect.left(), sceneRect.top(), 0}));
    QCOMPARE(std::get<NavigationBox>(value).max, (std::array<double, 3>{sceneRect.right(), sceneRect.bottom(), 0}));

    QCOMPARE(handler->readProperty("selection.empty", value), NavigationAccessors::Success);
    QCOMPARE(std::get<bool>(value), true);
    // The variable still holds the bool of the read before, so only the result code says that
    // there are no extents.
    QCOMPARE(handler->readProperty("selection.extents", value), NavigationAccessors::NoDataAvailable);

    // The selection spans both items: from (0, 0) to x = 300 + 50 = 350 and y = 200 + 50 = 250.
    f->select({1, 2});
    QCOMPARE(handler->readProperty("selection.empty", value), NavigationAccessors::Success);
    QCOMPARE(std::get<bool>(value), false);
    QCOMPARE(handler->readProperty("selection.extents", value), NavigationAccessors::Success);
    QCOMPARE(std::get<NavigationBox>(value).min, (std::array<double, 3>{0, 0, 0}));
    QCOMPARE(std::get<NavigationBox>(value).max, (std::array<double, 3>{350, 250, 0}));
}

void TestSpaceMouse::profileName_data()
{
    QTest::addColumn<QString>("applicationName");
    QTest::addColumn<QString>("profile");

    QTest::newRow("empty") << QString() << QStringLiteral("Brimlow");
    // The ü takes two bytes in UTF-8, which a detour through Latin-1 on the way to std::string
    // would spoil.
    QTest::newRow("named") << QStringLiteral("Bürokratie Board") << QStringLiteral("Bürokratie Board");
}

void TestSpaceMouse::profileName()
{
    QFETCH(QString, applicationName);
    QFETCH(QString, profile);
    // Qt answers an unset name with the program's file name, so the empty name is asked directly.
    QCOMPARE(QString::fromStdString(SpaceMouseHandler::profileFor(applicationName)), profile);
    if (applicationName.isEmpty())
        return;
    makeView();
    // Set between the two handlers: the view's own one already has the long name from init(), and
    // the recorder's is the first to see this one.
    QCoreApplication::setApplicationName(applicationName);
    recordingHandler();
    QCOMPARE(QString::fromStdString(recorder->profile()), profile);
    QCOMPARE(recorder->calls, QStringList{QStringLiteral("open ") + profile});
    QVERIFY(recorder->isNavigationEnabled());
    QCOMPARE(recorder->frameTimingSource(), 0L);
}

// Only a real change of the state reaches the connection; setting it to the value it has adds
// nothing to the list.
void TestSpaceMouse::navigatingClosesAndReopensOnce()
{
    makeView();
    recordingHandler();
    // Drops the "open" that creating the handler left.
    recorder->calls.clear();
    f->setState(QStringLiteral("Navigating"), false);
    QCOMPARE(recorder->calls, QStringList{QStringLiteral("close")});
    QVERIFY(!recorder->isNavigationEnabled());
    f->setState(QStringLiteral("Navigating"), false);
    QCOMPARE(recorder->calls.size(), 1);
    f->setState(QStringLiteral("Navigating"), true);
    QCOMPARE(recorder->calls,
             (QStringList{QStringLiteral("close"), QStringLiteral("open Brimlow Navigation Test With A Long Name")}));
    f->setState(QStringLiteral("Navigating"), true);
    QCOMPARE(recorder->calls.size(), 2);
    QVERIFY(recorder->isNavigationEnabled());
}

void TestSpaceMouse::connectionFailuresAreSwallowed()
{
    makeView();
    auto backend = std::make_unique<RecordingNavigationBackend>();
    // Has to be set before the handler exists, because its constructor makes the first try. That
    // is why recordingHandler() is not used here.
    backend->failOpen = true;
    recorder = backend.get();
    new SpaceMouseHandler(f->view, f->state(QStringLiteral("Navigating")), std::move(backend));
    QCOMPARE(recorder->calls.size(), 1);
    QVERIFY(!recorder->isNavigationEnabled());
    // Every change of the state tries again, and a failure stays silent.
    f->setState(QStringLiteral("Navigating"), false);
    f->setState(QStringLiteral("Navigating"), true);
    // Both entries are opens. Switching off adds no "close" while there is no connection to end,
    // so each round of off and on adds one entry.
    QCOMPARE(recorder->calls.size(), 2);
    recorder->failOpen = false;
    f->setState(QStringLiteral("Navigating"), false);
    f->setState(QStringLiteral("Navigating"), true);
    QCOMPARE(recorder->calls.size(), 3);
    QVERIFY(recorder->isNavigationEnabled());
    QVERIFY(f->asserts.isEmpty());
}

void TestSpaceMouse::lostConnectionIsTriedAgain_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<bool>("switchedOff");

    // Without failures the connection may come back at the first try, so the test has to look at
    // the lost state before it lets events run.
    QTest::newRow("back at the first try") << 0 << false;
    QTest::newRow("away for three tries") << 3 << false;
    QTest::newRow("switched off while away") << 2 << true;
}

// Loses the connection, lets a number of tries fail, and then either lets the next one succeed or
// switches navigation off in between.
void TestSpaceMouse::lostConnectionIsTriedAgain()
{
    QFETCH(int, failures);
    QFETCH(bool, switchedOff);
    makeView();
    recordingHandler();
    const QString open = QStringLiteral("open Brimlow Navigation Test With A Long Name");
    // A few seconds apart by default: a daemon that stays away costs no busy loop.
    QVERIFY(recorder->reconnectInterval() >= 1000 && recorder->reconnectInterval() <= 10000);
    // Five milliseconds make the tries quick enough to wait for, so the pauses of 50 ms below
    // would have room for about ten more of them.
    recorder->setReconnectInterval(5);
    recorder->calls.clear();

    recorder->failOpen = failures > 0;
    // Announced before the loss, since the warning comes during lose(). Qt also fails the test if
    // an announced message never appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Lost the connection to the 3D mouse")));
    recorder->lose();
    QVERIFY(!recorder->isNavigationEnabled());
    QVERIFY(recorder->isReconnecting());
    // One "close" and then the failed tries: three failures need four entries. Without failures
    // the condition holds at once and no events run, so the connection is still down at the next
    // check.
    QTRY_VERIFY(recorder->calls.size() >= 1 + failures);
    QVERIFY(!recorder->isNavigationEnabled());

    if (switchedOff) {
        f->setState(QStringLiteral("Navigating"), false);
        QVERIFY(!recorder->isReconnecting());
        // Counted after switching off, because more tries than asked for may have run while
        // waiting.
        const qsizetype tries = recorder->calls.size();
        QTest::qWait(50);
        QCOMPARE(recorder->calls.size(), tries);
        // Switched on again, it connects at once and needs no more tries.
        recorder->failOpen = false;
        f->setState(QStringLiteral("Navigating"), true);
        QVERIFY(recorder->isNavigationEnabled());
        // Exactly one more open, made by the change of state and not by the timer.
        QCOMPARE(recorder->calls.size(), tries + 1);
        QVERIFY(!recorder->isReconnecting());
        return;
    }

    QTest::ignoreMessage(QtInfoMsg, "Reconnected to the 3D mouse.");
    recorder->failOpen = false;
    QTRY_VERIFY_WITH_TIMEOUT(recorder->isNavigationEnabled(), daemonWaitMs);
    QVERIFY(!recorder->isReconnecting());
    // How many tries ran depends on timing, so the list is filled up to the length found. What is
    // checked is that it is one "close" and then nothing but opens with the right name.
    QStringList expected{QStringLiteral("close")};
    while (expected.size() < recorder->calls.size())
        expected << open;
    QCOMPARE(recorder->calls, expected);
    // Once connected no more tries are made.
    const qsizetype tries = recorder->calls.size();
    QTest::qWait(50);
    QCOMPARE(recorder->calls.size(), tries);
    QVERIFY(f->asserts.isEmpty());
}

void TestSpaceMouse::daemonReceivesTheClientName()
{
    // Listening before the view is made, as the view's handler tries to connect at once and would
    // otherwise wait for its next try.
    FakeNavigationDaemon daemon(tmp->filePath(QStringLiteral("spnav.sock")));
    QVERIFY(daemon.isListening());
    makeView();
    SpaceMouseHandler* handler = viewHandler();
    QVERIFY(handler);
    QVERIFY(handler->backend()->isNavigationEnabled());
    // The connection stands right after makeView(), but the name reaches the daemon through the
    // socket and is read only when events are handled.
    QTRY_COMPARE_WITH_TIMEOUT(daemon.clientName(), QByteArray("Brimlow Navigation Test With A Long Name"), daemonWaitMs);
    QCOMPARE(daemon.connectionCount(), 1);
}

// x, y and z are what the daemon sends, and direction is where the camera goes in the scene. A
// null direction marks the row that zooms instead of moving.
void TestSpaceMouse::oppositePushesMoveOppositeWays_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("z");
    QTest::addColumn<QPointF>("direction");

    QTest::newRow("sideways") << 175 << 0 << 0 << QPointF(1, 0);
    // Forward is a push along z and moves the camera towards the top of the scene, which is
    // negative y there.
    QTest::newRow("forward") << 0 << 0 << 175 << QPointF(0, -1);
    QTest::newRow("up and down") << 0 << 175 << 0 << QPointF();
}

void TestSpaceMouse::oppositePushesMoveOppositeWays()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, z);
    QFETCH(QPointF, direction);
    FakeNavigationDaemon daemon(tmp->filePath(QStringLiteral("spnav.sock")));
    makeView();
    // Once the name has arrived the client is connected, so a motion sent now has a receiver.
    QTRY_VERIFY_WITH_TIMEOUT(!daemon.clientName().isEmpty(), daemonWaitMs);
    QSignalSpy moved(f->view, &GraphicsView::visibleSceneRectChangedInstant);
    const QPointF start = centre();
    const double scale = f->view->transform().m11();
    const double width = f->view->mapRectToSceneF(QRectF(f->view->rect())).width();

    // The spy keeps counting over all pushes, so the count is taken before sending and the wait is
    // for one more signal. The period is the time in milliseconds that the deflection stands for.
    auto push = [&](int sign, unsigned int period) {
        const qsizetype before = moved.count();
        daemon.sendMotion(sign * x, sign * y, sign * z, 0, 0, 0, period);
        QTRY_VERIFY_WITH_TIMEOUT(moved.count() > before, daemonWaitMs);
    };

    push(1, 20);
    const QPointF firstMove = centre() - start;
    const double firstZoom = f->view->transform().m11() / scale;
    // The same push the other way has to undo the first, in place and in scale. This also brings
    // the view back to the start, from where the longer push is measured.
    push(-1, 20);
    QVERIFY2(closeTo(centre(), start, 0.5), qPrintable(pointText(centre() - start)));
    QVERIFY2(qFuzzyCompare(f->view->transform().m11(), scale), qPrintable(QString::number(f->view->transform().m11())));
    push(1, 40);
    const QPointF secondMove = centre() - start;
    const double secondZoom = f->view->transform().m11() / scale;

    if (direction.isNull()) {
        // Pulling up widens the view: out, by a step that doubles with the period.
        QVERIFY(firstZoom < 1);
        // 1 / zoom - 1 is the growth of the visible width. If 20 ms give a zoom of 1 / 1.01, the
        // growth is 0.01, and 40 ms have to give 1 / 1.02, which is 0.02.
        QVERIFY2(std::abs((1 / secondZoom - 1) - 2 * (1 / firstZoom - 1)) < 1e-9, qPrintable(QString::number(secondZoom)));
        QVERIFY(closeTo(firstMove, QPointF(), 0.5));
    } else {
        // Half deflection for 20 ms: a hundredth of the visible width.
        const QPointF expected = direction * width * 0.01;
        QVERIFY2(closeTo(firstMove, expected, 0.5), qPrintable(pointText(firstMove)));
        QVERIFY2(closeTo(secondMove, expected * 2, 0.5), qPrintable(pointText(secondMove)));
        QCOMPARE(firstZoom, 1.0);
    }
}

// None of these events has an effect to wait for, so a known push is sent last and the end
// position is checked to be that push alone.
void TestSpaceMouse::rotationsAndButtonsDoNothing()
{
    FakeNavigationDaemon daemon(tmp->filePath(QStringLiteral("spnav.sock")));
    makeView();
    QTRY_VERIFY_WITH_TIMEOUT(!daemon.clientName().isEmpty(), daemonWaitMs);
    QSignalSpy moved(f->view, &GraphicsView::visibleSceneRectChangedInstant);
    const QPointF start = centre();
    const QTransform transform = f->view->transform();
    daemon.sendMotion(0, 0, 0, 300, -200, 100, 20);
    daemon.sendButton(true, 0);
    daemon.sendButton(false, 0);
    daemon.sendButton(true, 1);
    // The push that follows shows that everything before it was read.
    daemon.sendMotion(350, 0, 0, 0, 0, 0, 10);
    QTRY_VERIFY_WITH_TIMEOUT(!moved.isEmpty(), daemonWaitMs);
    // Full deflection of 350 for 10 ms is again a hundredth of the width. A rotation that had
    // moved the camera would add to it and show.
    const double width = f->view->mapRectToSceneF(QRectF(f->view->rect())).width();
    QVERIFY2(closeTo(centre() - start, QPointF(width * 0.01, 0), 0.5), qPrintable(pointText(centre() - start)));
    QCOMPARE(f->view->transform(), transform);
}

void TestSpaceMouse::vanishedDaemonAndReconnect()
{
    const QString path = tmp->filePath(QStringLiteral("spnav.sock"));
    auto daemon = std::make_unique<FakeNavigationDaemon>(path);
    makeView();
    SpaceMouseHandler* handler = viewHandler();
    QTRY_VERIFY_WITH_TIMEOUT(!daemon->clientName().isEmpty(), daemonWaitMs);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Lost the connection to the 3D mouse")));
    daemon->vanish();
    // The ended connection is noticed and let go, instead of being read forever.
    QTRY_VERIFY_WITH_TIMEOUT(!handler->backend()->isNavigationEnabled(), daemonWaitMs);
    // A handler still busy with the dead socket would keep the event loop occupied. A timer that
    // gets its turn shows that the loop is free.
    bool timerRan = false;
    QTimer::singleShot(20, [&] { timerRan = true; });
    QTRY_VERIFY(timerRan);

    // Switching navigation off and on again connects at once.
    daemon = std::make_unique<FakeNavigationDaemon>(path);
    // Off comes first, because setting the state to on when it is on already changes nothing and
    // would not connect.
    f->setState(QStringLiteral("Navigating"), false);
    f->setState(QStringLiteral("Navigating"), true);
    QVERIFY(handler->backend()->isNavigationEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(daemon->clientName(), QByteArray("Brimlow Navigation Test With A Long Name"), daemonWaitMs);
    QSignalSpy moved(f->view, &GraphicsView::visibleSceneRectChangedInstant);
    daemon->sendMotion(350, 0, 0, 0, 0, 0, 10);
    QTRY_VERIFY_WITH_TIMEOUT(!moved.isEmpty(), daemonWaitMs);
}

void TestSpaceMouse::restartedDaemonGetsItsClientBack()
{
    const QString path = tmp->filePath(QStringLiteral("spnav.sock"));
    auto daemon = std::make_unique<FakeNavigationDaemon>(path);
    makeView();
    SpaceMouseHandler* handler = viewHandler();
    // Set while still connected, so that it counts from the first try after the loss; the default
    // is at least a second.
    handler->backend()->setReconnectInterval(20);
    QTRY_VERIFY_WITH_TIMEOUT(!daemon->clientName().isEmpty(), daemonWaitMs);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Lost the connection to the 3D mouse")));
    daemon->vanish();
    QTRY_VERIFY_WITH_TIMEOUT(handler->backend()->isReconnecting(), daemonWaitMs);
    // From here on nothing listens at the path, and the tries have to fail.
    daemon.reset();
    // Tries while nothing listens fail quietly and go on.
    QTest::qWait(60);
    QVERIFY(handler->backend()->isReconnecting());

    // The daemon starts again on the same socket: the client comes back by itself, without a
    // change of the view's state.
    QTest::ignoreMessage(QtInfoMsg, "Reconnected to the 3D mouse.");
    daemon = std::make_unique<FakeNavigationDaemon>(path);
    QVERIFY(daemon->isListening());
    QTRY_COMPARE_WITH_TIMEOUT(daemon->clientName(), QByteArray("Brimlow Navigation Test With A Long Name"), daemonWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(handler->backend()->isNavigationEnabled(), daemonWaitMs);
    QVERIFY(!handler->backend()->isReconnecting());
    QCOMPARE(daemon->connectionCount(), 1);

    QSignalSpy moved(f->view, &GraphicsView::visibleSceneRectChangedInstant);
    // Measured on the new connection, to show that motions arrive over it and not only that it
    // stands.
    const QPointF start = centre();
    const double width = f->view->mapRectToSceneF(QRectF(f->view->rect())).width();
    daemon->sendMotion(350, 0, 0, 0, 0, 0, 10);
    QTRY_VERIFY_WITH_TIMEOUT(!moved.isEmpty(), daemonWaitMs);
    QVERIFY2(closeTo(centre() - start, QPointF(width * 0.01, 0), 0.5), qPrintable(pointText(centre() - start)));
}

void TestSpaceMouse::withoutDaemonTheViewIsMade()
{
    makeView();
    SpaceMouseHandler* handler = viewHandler();
    QVERIFY(handler);
    QVERIFY(!handler->backend()->isNavigationEnabled());
    QCOMPARE(handler->backend()->profile(), std::string("Brimlow Navigation Test With A Long Name"));
    // Switching navigation on again without a daemon fails as quietly.
    f->setState(QStringLiteral("Navigating"), false);
    f->setState(QStringLiteral("Navigating"), true);
    QVERIFY(!handler->backend()->isNavigationEnabled());
    QVERIFY(f->asserts.isEmpty());
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// below it.
QTEST_MAIN(TestSpaceMouse)
#include "tst_spacemouse.moc"
