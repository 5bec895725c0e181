/*
 * Exercises the button widgets through simulated clicks, property changes and rendering, and
 * compares what they report or paint with expected values. QtTest runs init before and cleanup
 * after every test run, and a slot ending in _data fills the table whose rows are fed one by one
 * to the slot of the same name. The widgets hang on the window that init takes from the shared
 * kit, or have no parent where only a size is asked for. Painting is judged by rendering into an
 * image and looking for pixels of a chosen colour, so the result does not depend on an exact
 * picture.
 */
#include "helper_KitFixture.h"
#include "widgets/ButtonGroup.h"
#include "widgets/CheckBox.h"
#include "widgets/DialogButton.h"
#include "widgets/IconButton.h"
#include "widgets/PopupWidget.h"
#include "widgets/ToolbarButton.h"
#include "widgets/WidgetFader.h"

#include <QApplication>
#include <QImage>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
// How many pixels of the widget's rendering are close to the colour.
int pixelsNear(QWidget* widget, const QColor& color)
{
    // A new QImage has undefined contents, so it is cleared first. Pixels that the rendering
    // leaves alone then have alpha 0 and fail the opacity test below.
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Counts nearly opaque pixels whose channels are each less than 40 away from the
            // target. For pure red, (220, 30, 10) counts, as red is 35 off, while (210, 30, 10)
            // does not, as it is 45 off. Antialiased edges may therefore drop out, which is why
            // callers compare with small limits and not with exact areas.
            if (c.alpha() > 200 && std::abs(c.red() - color.red()) < 40 && std::abs(c.green() - color.green()) < 40
                && std::abs(c.blue() - color.blue()) < 40)
                ++count;
        }
    }
    return count;
}
}

class TestButtons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void iconPathReloadsOnlyOnChange();
    void iconSizeHint_data();
    void iconSizeHint();
    void iconSizeHintFollowsPath();
    void clicksByPart_data();
    void clicksByPart();
    void pressAndReleaseOnDifferentParts();
    void checkedActionBecomesCurrent();
    void followsActionState();
    void toolTip_data();
    void toolTip();
    void textStandsInForMissingIcon();
    void externalPopupToggles();

    void dialogButtonRichText();
    void dialogButtonSizeHint_data();
    void dialogButtonSizeHint();
    void dialogButtonIconColour_data();
    void dialogButtonIconColour();
    void checkBoxLabelClicks_data();
    void checkBoxLabelClicks();
    void checkBoxPainting_data();
    void checkBoxPainting();
    void buttonGroupKeepsOneChecked();

private:
    // Turns the sequence into Qt's portable text form because the kit takes its keys as a string.
    // The default argument, an empty sequence, becomes an empty string.
    Action* make(const QString& name, QKeySequence keys = QKeySequence())
    {
        return kit.make(name, keys.toString());
    }

    KitFixture kit;
    // Plain pointer to the window held by the kit, set again by init for every run. Tests use it
    // as a parent and never delete it.
    QWidget* window = nullptr;
};

void TestButtons::init()
{
    // A failed QVERIFY returns from init at once, and QtTest then skips the test body, so no test
    // works with a window from a kit that did not start.
    QVERIFY(kit.setUp());
    window = kit.window.get();
}

void TestButtons::cleanup()
{
    // The test body has returned by now, so its stack widgets have already detached themselves
    // from the window. Widgets made with new and parented to the window are left for the window to
    // delete.
    kit.tearDown();
}

// Uses a colour override as a marker on the loaded icon. Setting the same path again must keep the
// marker, so the second rendering is searched for red; a reload would bring back an unmarked icon.
void TestButtons::iconPathReloadsOnlyOnChange()
{
    IconButton button(QStringLiteral(":/yf/icons/check.svg"), window);
    button.resize(24, 24);
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    // The icon is drawn once before it is marked, so the red has to show up on an icon that has
    // already been in use.
    button.render(&image);
    button.setIconColor(0, Qt::red);
    button.setIconPath(QStringLiteral(":/yf/icons/check.svg"));
    // The override survives: the icon was not replaced.
    image.fill(Qt::transparent);
    button.render(&image);
    // One red pixel is enough, and both loops test the flag so that the scan ends there. Alpha
    // needs no check, as a cleared pixel reads as red 0.
    bool red = false;
    for (int y = 0; y < 24 && !red; ++y)
        for (int x = 0; x < 24 && !red; ++x)
            red = image.pixelColor(x, y).red() > 200 && image.pixelColor(x, y).green() < 50;
    QVERIFY(red);
    button.setIconPath(QStringLiteral(":/yf/icons/plus.svg"));
    QCOMPARE(button.iconPath(), QStringLiteral(":/yf/icons/plus.svg"));
}

void TestButtons::iconSizeHint_data()
{
    QTest::addColumn<int>("maxHeight");
    QTest::addColumn<int>("minWidth");
    QTest::addColumn<bool>("square");
    QTest::addColumn<QSize>("hint");

    // These rows rest on an icon of 24 by 24. A maximum height of 16 brings the square hint down
    // to 16 by 16, while without the square only the height gives way, to 24 by 16.
    QTest::newRow("natural") << QWIDGETSIZE_MAX << 0 << true << QSize(24, 24);
    QTest::newRow("capped and square") << 16 << 0 << true << QSize(16, 16);
    QTest::newRow("capped, not square") << 16 << 0 << false << QSize(24, 16);
    // The minimum width first widens 24 by 24 to 36 by 24. The square then takes the smaller side
    // for both, so the hint is 24 by 24 again and lies below the button's own minimum width;
    // without the square it stays 36 by 24.
    QTest::newRow("minimum width, square keeps the smaller side") << QWIDGETSIZE_MAX << 36 << true << QSize(24, 24);
    QTest::newRow("minimum width, not square") << QWIDGETSIZE_MAX << 36 << false << QSize(36, 24);
}

void TestButtons::iconSizeHint()
{
    QFETCH(int, maxHeight);
    QFETCH(int, minWidth);
    QFETCH(bool, square);
    QFETCH(QSize, hint);
    IconButton button(QStringLiteral(":/yf/icons/check.svg"), nullptr);
    button.setMaximumHeight(maxHeight);
    button.setMinimumWidth(minWidth);
    button.setSquare(square);
    QCOMPARE(button.sizeHint(), hint);
}

// The size is measured when first asked for: a new path must not keep the old icon's size.
void TestButtons::iconSizeHintFollowsPath()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The file differs from the built-in icon in both width and height, so a size kept from the
    // old icon cannot pass by chance.
    const QString wide = folder.filePath(QStringLiteral("wide.svg"));
    QFile file(wide);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30" viewBox="0 0 40 30">)"
               R"(<rect width="40" height="30" fill="#000000"/></svg>)");
    // Closing writes out the buffered bytes, which must be on disk before the button reads the
    // file.
    file.close();

    IconButton button(QStringLiteral(":/yf/icons/check.svg"), nullptr);
    // With the square on, 40 by 30 would shrink to 30 by 30 and the new width would go unchecked.
    button.setSquare(false);
    QCOMPARE(button.sizeHint(), QSize(24, 24));
    button.setIconPath(wide);
    QCOMPARE(button.sizeHint(), QSize(40, 30));
    // Going back to the first path shows that the size is measured again on each change, not just
    // on the first one. Clearing the path afterwards must give 0 by 0 and not the last measured
    // size.
    button.setIconPath(QStringLiteral(":/yf/icons/check.svg"));
    QCOMPARE(button.sizeHint(), QSize(24, 24));
    button.setIconPath(QString());
    QCOMPARE(button.sizeHint(), QSize(0, 0));
}

void TestButtons::clicksByPart_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("part");
    QTest::addColumn<bool>("triggers");
    QTest::addColumn<bool>("opens");

    // The button is 60 wide. In mode 2, x 10 falls in part 1, which triggers the action, while 45
    // and 52 fall in part 2, which opens the popup. In modes 0 and 1 even x 52 belongs to part 1,
    // and a click there opens the popup without triggering anything.
    QTest::newRow("mode 2 main area") << 2 << 10 << 1 << true << false;
    QTest::newRow("mode 2 arrow area") << 2 << 52 << 2 << false << true;
    QTest::newRow("mode 2 arrow edge") << 2 << 45 << 2 << false << true;
    QTest::newRow("mode 1 main area") << 1 << 10 << 1 << false << true;
    QTest::newRow("mode 1 right edge") << 1 << 52 << 1 << false << true;
    QTest::newRow("mode 0") << 0 << 52 << 1 << false << true;
}

void TestButtons::clicksByPart()
{
    QFETCH(int, mode);
    QFETCH(int, x);
    QFETCH(int, part);
    QFETCH(bool, triggers);
    QFETCH(bool, opens);
    QList<Action*> actions{make("One"), make("Two"), make("Three")};
    // The extra frame separates the button's direct parent from the window. Only then can the
    // parentWidget check below show that the popup was attached to the window and not to the
    // frame, whose 60 pixels of height would clip a child.
    auto* frame = new QWidget(window);
    frame->setGeometry(0, 200, 400, 60);
    frame->show();
    auto* button = new ToolbarButton(frame, actions, mode, nullptr);
    button->setGeometry(10, 10, 60, 36);
    button->show();
    QVERIFY(button->popup());
    QCOMPARE(button->popup()->parentWidget(), window);
    // Only the first action is watched, as it is the one a click on the main area is expected to
    // fire.
    QSignalSpy triggered(actions.first(), &QAction::triggered);

    QCOMPARE(button->hitPart(QPoint(x, 10)), part);
    // x 70 lies beyond the button's width of 60, and a point outside belongs to no part, reported
    // as 0.
    QCOMPARE(button->hitPart(QPoint(70, 10)), 0);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(x, 10));
    QCOMPARE(triggered.size(), triggers ? 1 : 0);
    QCOMPARE(button->popup()->isVisible(), opens);
}

// Press and release both land inside the button but on different parts, 10 in the main area and 55
// in the arrow area. A plain QAbstractButton would count that as a click, so the widget has to
// compare the parts itself.
void TestButtons::pressAndReleaseOnDifferentParts()
{
    QList<Action*> actions{make("One"), make("Two")};
    ToolbarButton button(window, actions, 2, nullptr);
    button.setGeometry(10, 10, 60, 36);
    button.show();
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    // Makes sure the press was accepted; otherwise the missing click below would prove nothing.
    QVERIFY(button.isDown());
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(55, 10));
    QVERIFY(!button.isDown());
    QCOMPARE(clicked.size(), 0);
    QTest::mouseClick(&button, Qt::RightButton, {}, QPoint(10, 10));
    QCOMPARE(clicked.size(), 0);
}

// The current action starts as the first of the list and can then change in three ways: another
// action gets checked, setCurrentAction names one of the list, or the current action is deleted.
void TestButtons::checkedActionBecomesCurrent()
{
    Action* pen = make("Pen", QKeySequence(QStringLiteral("P")));
    Action* eraser = make("Eraser", QKeySequence(QStringLiteral("E")));
    // A different icon for the eraser lets the iconPath check see that the button took over the
    // icon along with the action.
    eraser->setIconPath(QStringLiteral(":/yf/icons/minus.svg"));
    pen->setCheckable(true);
    eraser->setCheckable(true);
    ToolbarButton button(window, QList<Action*>{pen, eraser}, 2, nullptr);
    QCOMPARE(button.currentAction(), pen);
    eraser->setChecked(true);
    QCOMPARE(button.currentAction(), eraser);
    QCOMPARE(button.iconPath(), QStringLiteral(":/yf/icons/minus.svg"));
    // Only the start is compared because the tooltip goes on with the key binding after the title.
    QVERIFY(button.toolTip().startsWith(QStringLiteral("<b>Eraser</b>")));
    QVERIFY(button.isChecked());
    button.setCurrentAction(pen);
    QCOMPARE(button.currentAction(), pen);
    // An action that is not in the button's list must be ignored, leaving the current one in
    // place.
    QAction stranger;
    button.setCurrentAction(&stranger);
    QCOMPARE(button.currentAction(), pen);
    // Deleting the current action must take it out of the list and pass its role to the remaining
    // one, or the button would hold a dangling pointer. The local pointer pen is not to be used
    // after this line.
    delete pen;
    QCOMPARE(button.currentAction(), eraser);
    QCOMPARE(button.actions().size(), 1);
}

// Checks checked, enabled and visible one after another. isHidden is used for the last because it
// tells the button's own state, while isVisible would also depend on its parents being shown.
void TestButtons::followsActionState()
{
    Action* action = make("Lock");
    action->setCheckable(true);
    ToolbarButton button(window, action);
    button.show();
    action->setChecked(true);
    QVERIFY(button.isChecked());
    action->setEnabled(false);
    QVERIFY(!button.isEnabled());
    action->setVisible(false);
    QVERIFY(button.isHidden());
    action->setVisible(true);
    QVERIFY(!button.isHidden());
    // A forced hide outranks the action. The action is switched off and on again so that it really
    // changes to visible while the force is active; setting it to true alone would change nothing
    // and send no signal.
    button.setForceHidden(true);
    action->setVisible(false);
    action->setVisible(true);
    QVERIFY(button.isHidden());
    // Lifting the force must bring the button back by itself, since the action is visible and
    // sends no further change.
    button.setForceHidden(false);
    QVERIFY(!button.isHidden());
}

void TestButtons::toolTip_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("help");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("tip");

    QTest::newRow("title only") << "" << "" << "" << "<b>Undo</b>";
    QTest::newRow("binding") << "Ctrl+Z" << "" << "" << "<b>Undo</b><br>(Ctrl+Z)";
    QTest::newRow("help") << "" << "Reverts the last change." << ""
                          << "<b>Undo</b><p>Reverts the last change.</p>";
    // The own title replaces the action's name in the tooltip only. The test body still expects
    // Undo as the button's text in this row.
    QTest::newRow("own title") << "Ctrl+Z" << "" << "Undo last change" << "<b>Undo last change</b><br>(Ctrl+Z)";
}

void TestButtons::toolTip()
{
    QFETCH(QString, keys);
    QFETCH(QString, help);
    QFETCH(QString, title);
    QFETCH(QString, tip);
    Action* action = make("Undo", QKeySequence(keys));
    // Help and title are set only when the row supplies them, so the other rows run with whatever
    // the action has by default. Both come before the button is built, which therefore finds them
    // already in place.
    if (!help.isEmpty())
        action->setHelpText(TrString(QStringLiteral("Action"), help));
    if (!title.isEmpty())
        action->setToolTipTitle(TrString(QStringLiteral("Action"), title));
    ToolbarButton button(window, action);
    button.refresh();
    QCOMPARE(button.toolTip(), tip);
    QCOMPARE(button.text(), QStringLiteral("Undo"));
}

void TestButtons::textStandsInForMissingIcon()
{
    Action* action = make("A very long action text");
    action->setIconPath(QString());
    ToolbarButton button(window, action);
    // Without border and background, any pixel that isn't fully transparent can be taken for text.
    button.setStyleSheet(QStringLiteral("ToolbarButton { border: none; background: transparent; }"));
    button.setProperty("padding", 4);
    button.setGeometry(0, 0, 36, 36);
    button.show();
    QImage image(36, 36, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    button.render(&image);
    // Shrunk to fit inside the padding, the whole text is drawn and the edges stay free.
    int inked = 0;
    // Both bounds start outside the image on the opposite side, so the first inked pixel replaces
    // them both.
    int left = 36;
    int right = -1;
    for (int y = 0; y < 36; ++y) {
        for (int x = 0; x < 36; ++x) {
            if (image.pixelColor(x, y).alpha() > 0) {
                ++inked;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    QVERIFY(inked > 0);
    // A padding of 4 leaves columns 4 to 31 of the 36. One more column on each side is allowed for
    // soft glyph edges, hence 3 and 32.
    QVERIFY2(left >= 3 && right <= 32, qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
    // The text has to use most of the 28 free columns; this fails if it was shrunk far more than
    // needed or cut off after a few letters.
    QVERIFY(right - left > 20);
}

// Covers a button that is handed a finished popup instead of making its own. Each click triggers
// the action, the closing one included, so the count reaches 2 while the popup goes from shown to
// hidden.
void TestButtons::externalPopupToggles()
{
    Action* more = make("More");
    auto* popup = new PopupWidget(window, nullptr);
    // A minimal fade keeps the wait for the popup to disappear short.
    popup->setFadeDuration(1);
    auto* frame = new QWidget(window);
    frame->setGeometry(100, 100, 200, 50);
    frame->show();
    ToolbarButton button(frame, more, popup);
    button.setGeometry(0, 0, 36, 36);
    button.show();
    QSignalSpy triggered(more, &QAction::triggered);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(triggered.size(), 1);
    QVERIFY(popup->isVisible());
    QTest::mouseClick(&button, Qt::LeftButton);
    // Hiding ends only after the fade, so the check is repeated while events are processed.
    // Showing is expected at once and is tested directly above.
    QTRY_VERIFY(popup->isHidden());
    QCOMPARE(triggered.size(), 2);
}

void TestButtons::dialogButtonRichText()
{
    DialogButton button(QString(), window);
    button.setProperty("iconHoverColor", QColor(0, 0, 255));
    // Black on white leaves the hover colour as the only source of blue, so blue pixels can be put
    // down to the bold part.
    button.setStyleSheet(QStringLiteral("DialogButton { background: white; color: black; }"));
    button.setText(QStringLiteral("<b>Save</b> now"));
    QVERIFY(button.isRichText());
    // The base class must not hold the markup, or QPushButton would draw the tags as plain
    // letters.
    QVERIFY(button.QPushButton::text().isEmpty());
    // The width comes from the button's own hint, so the whole text has room and the bold part
    // isn't cut off.
    button.resize(button.sizeHint().width(), 40);
    // The bold part takes the hover colour.
    QVERIFY(pixelsNear(&button, QColor(0, 0, 255)) > 5);
    // Going back to plain text must drop the rich text state altogether: no blue may remain, and
    // the same words now appear in black.
    button.setText(QStringLiteral("Save now"));
    QVERIFY(!button.isRichText());
    QCOMPARE(button.text(), QStringLiteral("Save now"));
    QCOMPARE(pixelsNear(&button, QColor(0, 0, 255)), 0);
    QVERIFY(pixelsNear(&button, QColor(0, 0, 0)) > 5);
}

void TestButtons::dialogButtonSizeHint_data()
{
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("rich");

    QTest::newRow("plain, no icon") << QString() << QStringLiteral("Remove all") << false;
    QTest::newRow("plain with icon") << QStringLiteral(":/yf/icons/copy.svg") << QStringLiteral("Remove all") << false;
    QTest::newRow("rich, no icon") << QString() << QStringLiteral("Remove <b>all</b>") << true;
}

void TestButtons::dialogButtonSizeHint()
{
    QFETCH(QString, icon);
    QFETCH(QString, text);
    QFETCH(bool, rich);
    DialogButton button(QString(), icon, window);
    // The two paddings differ, so mixing them up would change the expected width.
    button.setProperty("padding", 12);
    button.setProperty("iconPadding", 7);
    button.setText(text);
    const int textWidth =
        rich ? int(button.richTextDocument()->size().width()) : button.fontMetrics().horizontalAdvance(text);
    const int iconPart = icon.isEmpty() ? 0 : 7 + SvgIcon(icon).size(QColor()).width();
    // The width is icon part, twice the padding of 12, and text. A text 70 wide without an icon
    // gives 0 + 24 + 70 = 94; with an icon 20 wide it gives 27 + 24 + 70 = 121. Without an icon
    // its padding of 7 is left out too.
    QCOMPARE(button.sizeHint().width(), iconPart + 24 + textWidth);
    QCOMPARE(button.sizeHint().height(), button.QPushButton::sizeHint().height());
    QCOMPARE(button.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
}

void TestButtons::dialogButtonIconColour_data()
{
    QTest::addColumn<bool>("hovered");
    QTest::newRow("idle: text colour") << false;
    QTest::newRow("hovered: hover colour") << true;
}

void TestButtons::dialogButtonIconColour()
{
    QFETCH(bool, hovered);
    DialogButton button(QStringLiteral(""), QStringLiteral(":/yf/icons/copy.svg"), window);
    button.setStyleSheet(QStringLiteral("DialogButton { background: white; border: none; }"));
    button.setProperty("iconHoverColor", QColor(255, 0, 0));
    QPalette palette = button.palette();
    // The stylesheet above names no text colour, so the idle icon has to get its green from the
    // palette. Green and red are far enough apart that no pixel can count for both.
    palette.setColor(QPalette::Text, QColor(0, 160, 0));
    button.setPalette(palette);
    button.setGeometry(0, 0, 60, 30);
    // Keeps the button from taking the focus when shown, which could change how it is drawn.
    button.setFocusPolicy(Qt::NoFocus);
    button.show();
    // The test's cursor may rest anywhere: the hover state is set either way.
    button.setAttribute(Qt::WA_UnderMouse, hovered);
    // Each row checks both colours, one that must be there and one that must not. Up to 5 stray
    // pixels are tolerated.
    QCOMPARE(pixelsNear(&button, QColor(255, 0, 0)) > 5, hovered);
    QCOMPARE(pixelsNear(&button, QColor(0, 160, 0)) > 5, !hovered);
}

void TestButtons::checkBoxLabelClicks_data()
{
    QTest::addColumn<QString>("labelText");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("toggles");

    QTest::newRow("plain text") << QStringLiteral("Remember my choice") << Qt::KeyboardModifiers() << Qt::LeftButton
                                << true;
    QTest::newRow("with Ctrl") << QStringLiteral("Remember my choice") << Qt::KeyboardModifiers(Qt::ControlModifier)
                               << Qt::LeftButton << false;
    QTest::newRow("right button") << QStringLiteral("Remember my choice") << Qt::KeyboardModifiers()
                                  << Qt::RightButton << false;
    // The link covers the whole text, so the click position used by the test is sure to lie on it.
    // The click then belongs to the link and must not toggle the box.
    QTest::newRow("on a link") << QStringLiteral("<a href=\"https://example.com\">Read the terms first</a>")
                               << Qt::KeyboardModifiers() << Qt::LeftButton << false;
}

void TestButtons::checkBoxLabelClicks()
{
    QFETCH(QString, labelText);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, toggles);
    CheckBox box(window);
    box.setGeometry(10, 10, 19, 19);
    auto* label = new QLabel(labelText, window);
    // QLabel reports hovering over links and clicks on them only when its interaction flags allow
    // it.
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    label->setGeometry(40, 10, 200, 20);
    box.setLabel(label);
    box.show();
    label->show();
    // Without mouse tracking the label would get move events only while a button is held, and
    // hovering over a link would go unnoticed.
    QVERIFY(label->testAttribute(Qt::WA_MouseTracking));
    const QPoint onText(8, label->height() / 2);
    QSignalSpy hovered(label, &QLabel::linkHovered);
    // The first move enters the label; the second is the one the label's links react to.
    QTest::mouseMove(label, onText - QPoint(1, 0));
    QTest::mouseMove(label, onText);
    // linkHovered has to fire in the link row and stay silent in the others. This confirms that
    // the pointer really rests on the link before the click is judged.
    QCOMPARE(hovered.isEmpty(), !labelText.contains(QLatin1String("href")));
    QTest::mouseClick(label, button, modifiers, onText);
    QCOMPARE(box.isChecked(), toggles);
}

void TestButtons::checkBoxPainting_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("labelHovered");
    QTest::addColumn<bool>("background");
    QTest::addColumn<bool>("hoverMark");

    // The blue background needs an enabled box that is checked or whose label is hovered. The red
    // mark follows the checked state alone, so a disabled box keeps its mark and loses the fill.
    QTest::newRow("idle, unchecked") << true << false << false << false << false;
    QTest::newRow("checked") << true << true << false << true << true;
    QTest::newRow("label hovered") << true << false << true << true << false;
    QTest::newRow("disabled, checked") << false << true << false << false << true;
}

void TestButtons::checkBoxPainting()
{
    QFETCH(bool, enabled);
    QFETCH(bool, checked);
    QFETCH(bool, labelHovered);
    QFETCH(bool, background);
    QFETCH(bool, hoverMark);
    CheckBox box(window);
    box.setProperty("hoverColor", QColor(255, 0, 0));
    box.setProperty("backgroundHoverColor", QColor(0, 0, 255));
    box.setProperty("padding", 2);
    auto* label = new QLabel(QStringLiteral("Don't show this again"), window);
    box.setLabel(label);
    box.setGeometry(0, 0, 24, 24);
    box.setChecked(checked);
    box.setEnabled(enabled);
    // Both hover flags are set by hand, so the real position of the cursor has no influence. The
    // box itself is never hovered; in the third row the hover must come from the label.
    box.setAttribute(Qt::WA_UnderMouse, false);
    label->setAttribute(Qt::WA_UnderMouse, labelHovered);
    // The fill covers a good part of the 576 pixels, so more than 20 are asked for; the thin mark
    // only has to reach more than 5.
    QCOMPARE(pixelsNear(&box, QColor(0, 0, 255)) > 20, background);
    QCOMPARE(pixelsNear(&box, QColor(255, 0, 0)) > 5, hoverMark);
}

void TestButtons::buttonGroupKeepsOneChecked()
{
    ButtonGroup group(window);
    QList<QPushButton*> buttons;
    for (int i = 0; i < 3; ++i) {
        buttons.append(new QPushButton(window));
        buttons.last()->setCheckable(true);
        group.addButton(buttons.last());
    }
    // Checked out of order, 0, 2, 1, so that the last one checked must win, whatever its position
    // in the group.
    buttons[0]->setChecked(true);
    buttons[2]->setChecked(true);
    buttons[1]->setChecked(true);
    QCOMPARE(buttons[0]->isChecked(), false);
    QCOMPARE(buttons[1]->isChecked(), true);
    QCOMPARE(buttons[2]->isChecked(), false);
    // The checked button can be switched off, which leaves none checked. An exclusive QButtonGroup
    // would refuse this, so the group must not be replaced by one.
    buttons[1]->setChecked(false);
    for (QPushButton* button : buttons)
        QVERIFY(!button->isChecked());
}

// Supplies main with an application object and runs the slots. The .moc include has to follow
// because a Q_OBJECT class declared in a .cpp file needs its generated code in the same
// translation unit.
QTEST_MAIN(TestButtons)
#include "tst_buttons.moc"
