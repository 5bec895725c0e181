// What one new pen position costs while a freehand stroke grows: the smoothing of the position, the
// refit of the whole stroke and the rebuilt path, measured through the drawing toolbar's pen at
// 1,000, 5,000 and 10,000 raw points of one stroke (goal: at most 8 ms at 10,000, growing about
// linearly). The fitter alone is timed beside it.

#include "helper_FakeSceneSerializer.h"
#include "helper_ViewFixture.h"

#include "platform/CurveFitter.h"
#include "scene/GraphicsDrawItem.h"
#include "scene/GraphicsScene.h"
#include "view/GraphicsView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

class StrokeStore : public FakeSceneSerializer
{
public:
    Result<qint64> storeItems(GraphicsItem*, qint64) override { return nextId++; }
    qint64 nextId = 100;
};

// A hand wandering over the screen in pixel steps, as the mouse reports it.
class Hand
{
public:
    QPointF next()
    {
        m_direction += (m_random.generateDouble() - 0.5) * 0.5;
        m_at += QPointF(std::cos(m_direction), std::sin(m_direction)) * 3;
        // Kept on a 1000-pixel screen.
        if (m_at.x() < 0 || m_at.x() > 1000 || m_at.y() < 0 || m_at.y() > 1000)
            m_direction += M_PI;
        return QPointF(std::round(m_at.x()), std::round(m_at.y()));
    }

private:
    QRandomGenerator m_random{17};
    QPointF m_at{500, 500};
    double m_direction = 0;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StrokeStore store;
    ViewFixture v(std::function<void(ActionHandler*)>(), &store, false);
    v.view->toggleDrawingEditing(nullptr);
    Action* pen = v.action(QStringLiteral("Draw update"));
    if (!pen) {
        std::printf("no pen action\n");
        return 1;
    }

    Hand hand;
    std::vector<double> raw;
    Action::ContinuousUpdateData data;
    data.startPos = data.lastPos = data.pos = hand.next();
    Q_EMIT pen->continuousBegin(data, nullptr);
    int count = 1;
    const QList<int> marks = {1000, 5000, 10000};
    constexpr int Sampled = 20;
    for (int mark : marks) {
        while (count < mark - Sampled) {
            data.lastPos = data.pos;
            data.pos = hand.next();
            Q_EMIT pen->continuousUpdate(data);
            ++count;
        }
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < Sampled; ++i) {
            data.lastPos = data.pos;
            data.pos = hand.next();
            Q_EMIT pen->continuousUpdate(data);
            ++count;
        }
        const double perPosition = double(timer.nsecsElapsed()) / 1e6 / Sampled;

        // The fitter alone on as many points of the same kind.
        Hand alone;
        raw.clear();
        for (int i = 0; i < mark; ++i) {
            const QPointF p = alone.next();
            raw.push_back(p.x());
            raw.push_back(p.y());
        }
        timer.restart();
        std::size_t knots = 0;
        for (int i = 0; i < 5; ++i)
            knots = CurveFitter::fit(raw.data(), raw.size() / 2, 0.7).size();
        const double fitMs = double(timer.nsecsElapsed()) / 1e6 / 5;
        std::printf("%6d raw points: %.2f ms per new pen position (fit alone %.2f ms, %zu knots)%s\n", mark,
                    perPosition, fitMs, knots, mark == 10000 ? " (goal: 8 ms or less)" : "");
    }
    data.lastPos = data.pos;
    Q_EMIT pen->continuousEnd(data, nullptr);
    const QList<GraphicsItem*> items = v.scene->graphicsItems();
    std::printf("stroke stored: %s\n", items.size() == 1 ? "yes" : "no");
    return 0;
}
