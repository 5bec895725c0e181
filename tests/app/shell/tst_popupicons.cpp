/*
 * Draws each message icon through a real PopupLabel on a dark panel and judges it by counting
 * pixels. The data slot supplies pairs of message text and icon path, and the test slot runs once
 * per pair with a fresh window that owns the label. The pixels come from a grab of the label's
 * content widget, so the check covers the icon as painted, tinting included, and not the SVG
 * alone.
 */
#include "widgets/PopupLabel.h"
#include "widgets/PopupLabelContent.h"

#include <QImage>
#include <QPalette>
#include <QtTest>

#include <memory>

// The icons of the window's short state messages, as the popup label draws them: its icons turn
// their own grey levels into opacity, so an icon drawn in black would leave an empty square and
// one drawn in another colour than the theme's would stand out on the dark panel.
class TestPopupIcons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void iconShowsInTheTextColour_data()
    {
        // The column names and types have to match the QFETCH calls of the test, which look them
        // up by name at run time.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        QTest::newRow("canvas locked") << "Canvas locked" << ":/yf/icons/lock.svg";
        QTest::newRow("window unlocked") << "Window unlocked" << ":/yf/icons/unlock.svg";
        QTest::newRow("always on top on") << "Always on top enabled" << ":/yf/icons/alwaysontop_on.svg";
        QTest::newRow("always on top off") << "Always on top disabled" << ":/yf/icons/alwaysontop_off.svg";
        QTest::newRow("always on bottom on") << "Always on bottom enabled" << ":/yf/icons/alwaysonbottom_on.svg";
        QTest::newRow("always on bottom off") << "Always on bottom disabled" << ":/yf/icons/alwaysonbottom_off.svg";
        QTest::newRow("maximized") << "Maximize enabled" << ":/yf/icons/maximize_on.svg";
        QTest::newRow("saved") << "Save successful!" << ":/icons/load_success.svg";
        QTest::newRow("still loading") << "Please wait, still loading..." << ":/icons/warning.svg";
        QTest::newRow("transparent to mouse on") << "Transparent to mouse enabled" << ":/icons/ignore_on.svg";
        QTest::newRow("transparent to mouse off") << "Transparent to mouse disabled" << ":/icons/ignore_off.svg";
        QTest::newRow("overlay on") << "Overlay mode enabled" << ":/icons/overlay_on.svg";
        QTest::newRow("overlay off") << "Overlay mode disabled" << ":/icons/overlay_off.svg";
    }

    void iconShowsInTheTextColour()
    {
        QFETCH(QString, text);
        QFETCH(QString, icon);
        // A wrong resource path fails here instead of showing up later as too few lit pixels.
        QVERIFY(QFile::exists(icon));
        const QColor panel(40, 40, 40);
        auto window = std::make_unique<QWidget>();
        QPalette palette = window->palette();
        // White text on a panel of grey 40 keeps icon and background far apart, which the pixel
        // thresholds below rely on.
        palette.setColor(QPalette::Text, Qt::white);
        window->setPalette(palette);
        window->resize(700, 500);
        auto* label = new PopupLabel(window.get());
        label->setProperty("backgroundColor", panel);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        label->showMessage(QStringLiteral("Test"), text, QString(), icon, -1);
        QCoreApplication::processEvents();
        auto* content = label->findChild<PopupLabelContent*>();
        QVERIFY(content && content->isVisible());

        const QImage image = content->grab().toImage();
        const int margin = label->property("labelHMargin").toInt();
        const int padding = label->property("iconPadding").toInt();
        // The icon's square is as high as the content and starts after the left margin. With
        // height 40, margin 10 and padding 5 it spans x 15 to 44, 30 pixels wide.
        const QRect iconArea = QRect(margin, 0, image.height(), image.height()).adjusted(padding, padding, -padding, -padding);
        int lit = 0;
        int darker = 0;
        for (int y = iconArea.top(); y <= iconArea.bottom(); ++y) {
            for (int x = iconArea.left(); x <= iconArea.right(); ++x) {
                const int grey = qGray(image.pixel(x, y));
                // Greys from 32 to 199 count as neither, which leaves room for the blended edges
                // of the strokes.
                if (grey >= 200)
                    ++lit;
                else if (grey < qGray(panel.rgb()) - 8)
                    ++darker;
            }
        }
        // An area 30 pixels wide needs more than 60 lit pixels, so an empty square fails, while a
        // single pixel darker than the panel's tolerance fails the next check.
        QVERIFY2(lit > iconArea.width() * 2, qPrintable(QStringLiteral("%1 lit pixels").arg(lit)));
        QCOMPARE(darker, 0);
    }
};

QTEST_MAIN(TestPopupIcons)
#include "tst_popupicons.moc"
