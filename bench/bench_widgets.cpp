// Costs of the widget kit's painting and layout: a 400 x 300 panel with its drop shadow (first
// frame and cached, against the same panel without shadow), recolouring an icon (a new colour
// against a cached one), and a toolbar of 40 buttons relaid out while it shrinks pixel by pixel.
#include "BenchTiming.h"
#include "actions/Action.h"
#include "actions/ActionHandler.h"
#include "widgets/OverlayPanel.h"
#include "widgets/ShadowAndOpacityEffect.h"
#include "widgets/SvgIcon.h"
#include "widgets/Toolbar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <algorithm>
#include <functional>
#include <QGraphicsEffect>

namespace {

// Takes three groups of measurements in one offscreen application: panel painting, icon painting
// and toolbar layout. They share one ActionHandler, which is made the instance before any widget
// exists and is cleared at the end. Work that would distort a figure, such as first paints or
// filling a cache, is done by calls outside the timed ones.
class Panel : public OverlayPanel
{
public:
    using OverlayPanel::OverlayPanel;
    // Ignores the rectangle passed in, so the panel is laid out from the same 400 x 300 area
    // whatever its parent's size.
    QRect calculateGeometry(const QRect&) override { return OverlayPanel::calculateGeometry(QRect(20, 20, 400, 300)); }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // On the stack although app is its parent: declared later, it is destroyed first and leaves
    // app's children, so it isn't deleted twice. It also outlives the widgets declared below.
    ActionHandler handler(&app);
    ActionHandler::setInstance(&handler);

    // Panel painting.
    QWidget parent;
    // Leaves 20 pixels on each side of the 400 x 300 panel area, where a shadow can show.
    parent.resize(440, 340);
    auto* panel = new Panel(&parent, nullptr);
    panel->contentWidget()->setStyleSheet(QStringLiteral("background-color: #222222; border-radius: 8px;"));
    panel->contentWidget()->setFixedSize(400, 300);
    parent.show();
    panel->show();
    QImage target(parent.size(), QImage::Format_ARGB32_Premultiplied);
    // Renders synchronously into an image, so the whole cost falls inside the call. The white fill
    // keeps translucent pixels from building up over earlier frames.
    auto paint = [&](int) {
        target.fill(Qt::white);
        parent.render(&target);
    };
    for (int i = 0; i < 20; ++i)
        paint(i);
    // The machine is shared: each figure is the best of several interleaved runs.
    double plain = 1e9, effectOnly = 1e9, cached = 1e9;
    // Fetched once and used to the end, which relies on setDropShadow keeping this same object:
    // QWidget deletes the old effect when another is installed.
    auto* effect = panel->contentWidget()->graphicsEffect();
    for (int run = 0; run < 7; ++run) {
        panel->setDropShadow(0);
        QCoreApplication::processEvents();
        plain = std::min(plain, microsecondsPer(300, paint));
        // Enables the effect while the shadow is still 0, which separates the cost of drawing
        // through an effect from the cost of the shadow itself.
        effect->setEnabled(true);
        effectOnly = std::min(effectOnly, microsecondsPer(300, paint));
        panel->setDropShadow(10);
        QCoreApplication::processEvents();
        // This untimed paint takes the cost of building the shadow, so the 300 that follow measure
        // the cached one.
        paint(0);
        cached = std::min(cached, microsecondsPer(300, paint));
    }
    auto* shadowEffect = static_cast<ShadowAndOpacityEffect*>(effect);
    const int buildsBefore = shadowEffect->shadowBuilds();
    const double first = microsecondsPer(60, [&](int i) {
        // Another colour every frame: the shadow is computed afresh each time.
        shadowEffect->setColor(QColor(0, 0, 0, 101 + i % 2));
        paint(i);
    });
    // Checks that the figure means what it says. The alpha alternates 101, 102, 101, so a cache
    // that remembered both colours would build fewer than 60 shadows and trigger the warning.
    if (shadowEffect->shadowBuilds() - buildsBefore != 60)
        std::printf("warning: %d shadows built for 60 first frames\n", shadowEffect->shadowBuilds() - buildsBefore);
    std::printf("panel 400x300 without shadow: %.1f us per paint\n", plain);
    std::printf("panel 400x300 without shadow, effect kept on: %.1f us per paint\n", effectOnly);
    std::printf("panel 400x300 with shadow, first frame: %.1f us per paint\n", first);
    std::printf("panel 400x300 with shadow, cached: %.1f us per paint (%.2fx without shadow)\n", cached,
                cached / plain);

    // Icons.
    SvgIcon icon(QStringLiteral(":/yf/icons/cog.svg"));
    QImage iconImage(24, 24, QImage::Format_ARGB32_Premultiplied);
    QPainter iconPainter(&iconImage);
    const double recolour = microsecondsPer(2000, [&](int i) {
        // Each index gives a different opaque colour, from 0xff000001 to 0xff0007d0, so no colour
        // is asked for twice.
        icon.paint(&iconPainter, QColor::fromRgb(QRgb(0xff000000u | unsigned(i + 1))), QRectF(0, 0, 24, 24), 0, true);
    });
    // Red isn't among the colours above, so one untimed paint brings it into the cache before the
    // hits are measured.
    icon.paint(&iconPainter, Qt::red, QRectF(0, 0, 24, 24), 0, true);
    const double hit = microsecondsPer(20000, [&](int) { icon.paint(&iconPainter, Qt::red, QRectF(0, 0, 24, 24), 0, true); });
    iconPainter.end();
    std::printf("icon 24x24, new colour: %.1f us per paint\n", recolour);
    std::printf("icon 24x24, cached colour: %.2f us per paint\n", hit);

    // Toolbar of 40 buttons.
    QWidget toolbarParent;
    toolbarParent.resize(2000, 200);
    QObject owner;
    auto* toolbar = new Toolbar(&toolbarParent, nullptr);
    toolbar->setButtonsMargin(10);
    toolbar->setButtonsSpacing(10);
    for (int i = 0; i < 40; ++i) {
        Action* action = handler.createAction(QStringLiteral("Button %1").arg(i), TrString("Action", "Button"), &owner,
                                              ActionBinding(TriggerAction), ActionCondition(), {}, TrString());
        action->setIconPath(QStringLiteral(":/yf/icons/check.svg"));
        toolbar->addAction(action);
    }
    toolbar->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    toolbarParent.show();
    toolbar->show();
    const int full = toolbar->computeSize(false).width() + 20;
    // One step per pixel: with a computed width of 1000, full is 1020 and there are 960 steps, so
    // the first loop passes widths from 1000 down to 41 and the second resizes the parent from
    // 1020 down to 61.
    const int steps = full - 60;
    const double overflowStep = microsecondsPer(steps, [&](int i) { toolbar->updateOverflow(full - 20 - i); });
    // Undoes the narrow layout left by the first loop, so that the second one also starts from the
    // full width.
    toolbar->updateOverflow(full);
    const double geometryStep = microsecondsPer(steps, [&](int i) {
        toolbarParent.resize(full - i, 200);
        toolbar->applyGeometry();
    });
    std::printf("toolbar of 40 buttons, overflow per pixel of width: %.1f us (%d steps)\n", overflowStep, steps);
    std::printf("toolbar of 40 buttons, geometry and overflow per pixel of width: %.1f us\n", geometryStep);
    ActionHandler::setInstance(nullptr);
    return 0;
}
