// Cost of one continuous update of a frameless window's "Move Window" and "Resize Window"
// actions: from the update's position to the window's new geometry, offscreen.
#include "BenchTiming.h"
#include "actions/Action.h"
#include "actions/ActionHandler.h"
#include "widgets/BaseFrame.h"

#include <QApplication>
#include <QBoxLayout>
#include <QElapsedTimer>
#include <QWidget>
#include <cstdio>
#include <functional>

namespace {

// lastPos is set equal to pos, so these updates describe a position relative to the start and
// carry no step from the previous one.
Action::ContinuousUpdateData at(QPointF start, QPointF pos)
{
    Action::ContinuousUpdateData data;
    data.startPos = start;
    data.lastPos = pos;
    data.pos = pos;
    return data;
}

} // namespace

int main(int argc, char** argv)
{
    // The platform is chosen while QApplication is constructed, so the variable has to be set
    // before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto* handler = new ActionHandler(&app);
    ActionHandler::setInstance(handler);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new BaseFrame(&window);
    layout->addWidget(frame);
    frame->setupUi(&window, TrString("Bench", "Board"));
    window.setGeometry(50, 50, 500, 400);
    window.show();
    QCoreApplication::processEvents();

    const int rounds = 2000;
    const QPointF start = window.mapToGlobal(QPointF(250, 300));
    Action* move = frame->moveAction();
    Q_EMIT move->continuousBegin(at(start, start));
    Q_EMIT move->continuousUpdate(at(start, start + QPointF(10, 10)));
    const double moveUs = microsecondsPer(rounds, [&](int i) {
        // The offset runs from 20 to 219 across and 20 to 169 down, so successive rounds ask for
        // different positions: round 0 gives (20, 20) and round 199 gives (219, 69).
        Q_EMIT move->continuousUpdate(at(start, start + QPointF(20 + i % 200, 20 + i % 150)));
    });
    Q_EMIT move->continuousEnd(at(start, start));

    // The moves displaced the window. The edge point below is mapped from this restored geometry.
    window.setGeometry(50, 50, 500, 400);
    QCoreApplication::processEvents();
    // With a width of 500, x = 497 lies three pixels inside the right edge.
    const QPointF edge = window.mapToGlobal(QPointF(497, 300));
    Action* resize = frame->resizeAction();
    Q_EMIT resize->continuousBegin(at(edge, edge));
    const double resizeUs = microsecondsPer(rounds, [&](int i) {
        // The pointer swings from 150 pixels left of the edge to 149 right of it, at constant
        // height.
        Q_EMIT resize->continuousUpdate(at(edge, edge + QPointF(i % 300 - 150, 0)));
    });
    // Read before the end signal, which carries the starting position again.
    const int resizedWidth = window.width();
    Q_EMIT resize->continuousEnd(at(edge, edge));

    std::printf("move update: %.1f us\nresize update: %.1f us (last width %d)\n", moveUs, resizeUs, resizedWidth);
    return 0;
}
