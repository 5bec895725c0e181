// The update check's status icon: its place, what it paints in each state and colour, and its
// tooltip in the program's own tooltip window.
#include "online/UpdateIcon.h"
#include "resources/ApplicationResources.h"
#include "widgets/ToolTip.h"
#include "widgets/ToolTipHandler.h"

#include <QEnterEvent>
#include <QImage>
#include <QTest>

namespace {

// The icon drawn on a transparent image, without any background.
QImage iconPixels(UpdateIcon& icon)
{
    QImage image(icon.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents. Without this fill, leftover memory would count as drawn
    // pixels.
    image.fill(Qt::transparent);
    icon.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// How many pixels are drawn at all, and how many of them in the colour (alpha aside).
QPair<int, int> drawnPixels(const QImage& image, const QColor& color)
{
    int drawn = 0;
    int inColor = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The image holds colours multiplied by their alpha, so a half transparent red edge is
            // stored with a red of about 128. Dividing the alpha out gives about 255 again, and
            // smoothed edges count as being in the colour.
            const QColor pixel = QColor::fromRgba(qUnpremultiply(image.pixel(x, y)));
            if (pixel.alpha() == 0)
                continue;
            ++drawn;
            // The margin of 8 for each channel absorbs the rounding of that division, which is
            // coarse where alpha is small.
            if (qAbs(pixel.red() - color.red()) < 8 && qAbs(pixel.green() - color.green()) < 8
                && qAbs(pixel.blue() - color.blue()) < 8)
                ++inColor;
        }
    }
    return {drawn, inColor};
}

} // namespace

// Every test compares the two counts from drawnPixels: equal counts mean that nothing was painted
// in another colour. Equality alone would also hold for an empty picture with 0 and 0, so the
// tests first ask for a count above zero.
class TestUpdateIcon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerApplicationResources(); }

    void emptyBeforeTheFirstCheck()
    {
        UpdateIcon icon(nullptr, nullptr);
        icon.setProperty("successColor", QColor(Qt::green));
        QCOMPARE(icon.size(), QSize(16, 16));
        // Equal minimum and maximum sizes mean that a layout cannot stretch or squeeze the icon.
        QCOMPARE(icon.minimumSize(), icon.maximumSize());
        QCOMPARE(drawnPixels(iconPixels(icon), Qt::green).first, 0);
        // The detour through a state that paints shows that the zero counts before and after it
        // come from the empty state and not from an icon that cannot be drawn here.
        icon.setState(UpdateIcon::State::UpToDate);
        QVERIFY(drawnPixels(iconPixels(icon), Qt::green).first > 0);
        icon.setState(UpdateIcon::State::Empty);
        QCOMPARE(drawnPixels(iconPixels(icon), Qt::green).first, 0);
    }

    void statesTakeTheirColours_data()
    {
        QTest::addColumn<UpdateIcon::State>("state");
        QTest::addColumn<QString>("property");
        QTest::newRow("failed") << UpdateIcon::State::Failed << "failColor";
        QTest::newRow("not found") << UpdateIcon::State::Unknown << "unknownColor";
        QTest::newRow("up to date") << UpdateIcon::State::UpToDate << "successColor";
    }

    void statesTakeTheirColours()
    {
        QFETCH(UpdateIcon::State, state);
        QFETCH(QString, property);
        UpdateIcon icon(nullptr, nullptr);
        // All three colours start grey and only the row's own property turns red. An icon that
        // read a different property for its state would paint grey, and the number of red pixels
        // would fall below the number drawn.
        for (const char* name : {"failColor", "unknownColor", "successColor"})
            icon.setProperty(name, QColor(Qt::gray));
        icon.setProperty(property.toLatin1().constData(), QColor(Qt::red));
        icon.setState(state);
        const auto red = drawnPixels(iconPixels(icon), Qt::red);
        QVERIFY(red.first > 0);
        QCOMPARE(red.second, red.first);

        // A new colour shows at once, without a new state.
        icon.setProperty(property.toLatin1().constData(), QColor(Qt::blue));
        const auto blue = drawnPixels(iconPixels(icon), Qt::blue);
        QVERIFY(blue.first > 0);
        QCOMPARE(blue.second, blue.first);
    }

    void styleSheetRecolours()
    {
        QWidget page;
        // The qproperty- syntax writes a Qt property when the style polishes the widget, hence the
        // shown and exposed page before the first look. Replacing the sheet later polishes the
        // widget again, which has to overwrite the value from the first sheet.
        page.setStyleSheet(QStringLiteral("UpdateIcon { qproperty-successColor: #00ff00; }"));
        auto* icon = new UpdateIcon(&page, nullptr);
        icon->setState(UpdateIcon::State::UpToDate);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto green = drawnPixels(iconPixels(*icon), Qt::green);
        QVERIFY(green.first > 0);
        QCOMPARE(green.second, green.first);
        page.setStyleSheet(QStringLiteral("UpdateIcon { qproperty-successColor: #ff00ff; }"));
        const auto magenta = drawnPixels(iconPixels(*icon), Qt::magenta);
        QVERIFY(magenta.first > 0);
        QCOMPARE(magenta.second, magenta.first);
    }

    void hoverShowsTheTooltip()
    {
        // The handler is declared before the page, which owns the icon. The icon keeps working
        // with the handler and is destroyed first.
        ToolTipHandler handler(nullptr);
        QWidget page;
        auto* icon = new UpdateIcon(&page, &handler);
        icon->move(20, 20);
        icon->setState(UpdateIcon::State::Failed);
        icon->setToolTip(QStringLiteral("Failed to fetch version data."));
        page.resize(100, 60);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QPointF local(8, 8);
        // The enter event is made by hand at the middle of the 16 by 16 icon and sent directly, so
        // the test does not depend on where the real pointer is.
        QEnterEvent enter(local, local, icon->mapToGlobal(local));
        QCoreApplication::sendEvent(icon, &enter);
        QVERIFY(handler.toolTip());
        // The tooltip window may appear with a delay, so its visibility is polled. The check
        // before it makes sure that there is a window to ask.
        QTRY_VERIFY(handler.toolTip()->isVisible());
        QCOMPARE(handler.toolTip()->text(), QStringLiteral("Failed to fetch version data."));
    }
};

QTEST_MAIN(TestUpdateIcon)
#include "tst_updateicon.moc"
