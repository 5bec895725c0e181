/*
 * Runs the colour dialog around one selected colour. A change in a child widget enters through
 * childChanged, and setSelectedColor passes it to the other widgets and announces it; the updating
 * flag keeps their echoes from coming back in. The pending flag, set by showForColor, marks a
 * session not yet settled: finish settles it by applying, and closeEvent either cancels or
 * finishes what is still pending. The widgets are built on first need, so code that may run
 * earlier checks for null or calls buildUi. Recent colours live in a setting whose changes update
 * the row of buttons.
 */
#include "editors/ColorSelector.h"

#include "core/Setting.h"
#include "core/Translator.h"
#include "editors/AlphaSlider.h"
#include "editors/ColorButton.h"
#include "editors/ColorPickerButton.h"
#include "editors/ColorUtils.h"
#include "editors/ColorValuesWidget.h"
#include "editors/HueSlider.h"
#include "editors/SaturationBrightnessPicker.h"
#include "widgets/BaseFrame.h"
#include "widgets/DialogButton.h"
#include "widgets/FlowLayout.h"
#include "widgets/IconButton.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>

namespace {
constexpr int maxRecentColors = 18;

ConfirmButton applyButton()
{
    return ConfirmButton(Tr("ColorSelector", "Apply"), 1, ConfirmButton::Primary);
}

ConfirmButton cancelButton()
{
    return ConfirmButton(Tr("ColorSelector", "Cancel"), 0, ConfirmButton::Plain);
}

// A window placed where no screen shows it (a monitor since unplugged) could not be reached.
bool onSomeScreen(const QRect& frame)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens) {
        // Partial overlap is enough: a window with one corner on a screen counts as reachable.
        if (screen->availableGeometry().intersects(frame))
            return true;
    }
    return false;
}
}

ColorSelector::ColorSelector(QWidget* parent)
    : Dialog(parent)
{
    picker = new ColorPickerButton(this);
    connect(picker, &ColorPickerButton::colorPicked, this, &ColorSelector::childChanged);
    connect(picker, &ColorPickerButton::colorCommitted, this, &ColorSelector::childCommitted);

    Setting::createConnected(
        recentSetting, QStringLiteral("RecentColors"), QStringList(), 0, 0, QStringLiteral("ColorPicker"),
        QVariantMap(), this,
        [this](const QVariant&, const QVariant& value) { updateRecentColors(value.toStringList()); },
        Setting::EmitInitialValue);

    new Translator(this, [this] { retranslate(); });
}

ColorSelector* ColorSelector::built() const
{
    auto* self = const_cast<ColorSelector*>(this);
    self->buildUi();
    return self;
}

void ColorSelector::setVisible(bool visible)
{
    if (visible)
        buildUi();
    Dialog::setVisible(visible);
}

void ColorSelector::buildUi()
{
    if (baseFrame)
        return;
    baseFrame = new BaseFrame();
    auto* dialogLayout = new QVBoxLayout(this);
    dialogLayout->setContentsMargins(0, 0, 0, 0);
    baseFrame->setupUi(this, Tr("ColorSelector", "Select color"));
    dialogLayout->addWidget(baseFrame);
    baseFrame->setResizable(false);
    baseFrame->setCenterOnShow(false);

    QBoxLayout* content = baseFrame->contentBoxLayout();
    content->setSpacing(16);
    square = new SaturationBrightnessPicker(baseFrame->contentWidget());
    content->addWidget(square);

    auto* panel = new QFrame(baseFrame->contentWidget());
    auto* panelLayout = new QVBoxLayout(panel);
    const int inset = square->indicatorRadius();
    panelLayout->setContentsMargins(inset, inset, inset, inset);
    panelLayout->setSpacing(16);
    content->addWidget(panel);

    auto* stripsRow = new QHBoxLayout();
    stripsRow->setSpacing(16);
    stripsRow->setContentsMargins(0, 0, 0, 0);
    auto* strips = new QVBoxLayout();
    strips->setSpacing(16);
    strips->setContentsMargins(0, 0, 0, 0);
    hue = new HueSlider(panel);
    alpha = new AlphaSlider(panel);
    strips->addWidget(hue);
    strips->addWidget(alpha);
    stripsRow->addLayout(strips);
    stripsRow->addWidget(picker);
    panelLayout->addLayout(stripsRow);

    // The value fields follow on first showing (makeValuesWidget): they are most of the dialog's
    // widgets, and every toolbar holds a selector that most sessions never open.

    recentFrame = new QFrame(panel);
    recentFrame->setObjectName(QStringLiteral("recentColors"));
    recentLayout = new FlowLayout(recentFrame);
    recentLayout->setContentsMargins(0, 0, 0, 0);
    clear = new IconButton(QStringLiteral(":/yf/icons/clear_color.svg"), recentFrame);
    clear->hide();
    recentLayout->addWidget(clear);
    panelLayout->addWidget(recentFrame);

    buttons = createDialogButtons(
        this, {applyButton(), cancelButton()},
        [this](DialogButton*, int result) {
            // Apply settles the session before closing; Cancel leaves it pending, which closeEvent
            // then reports as cancelled.
            if (result == 1)
                finish();
            close();
        },
        0);
    panelLayout->addWidget(buttons.frame);

    connect(square, &SaturationBrightnessPicker::colorChanged, this, &ColorSelector::childChanged);
    connect(hue, &HueSlider::colorChanged, this, &ColorSelector::childChanged);
    connect(alpha, &AlphaSlider::colorChanged, this, &ColorSelector::childChanged);
    connect(square, &SaturationBrightnessPicker::colorCommitted, this, &ColorSelector::childCommitted);
    connect(hue, &HueSlider::colorCommitted, this, &ColorSelector::childCommitted);
    connect(alpha, &AlphaSlider::colorCommitted, this, &ColorSelector::childCommitted);

    connect(clear, &QPushButton::clicked, this, [this] {
        // Clearing counts as settled, so closeEvent neither cancels nor applies. The commit comes
        // before close because ColorSelectorCommandManager ignores commits from a hidden selector.
        pending = false;
        const bool differs = colorsDiffer(selected, QColor());
        setSelectedColor(QColor());
        if (differs)
            Q_EMIT colorCommitted();
        close();
    });

    buttons.frame->setVisible(buttonsVisible);
    clear->setVisible(clearVisible);
    if (selected.isValid()) {
        updating = true;
        square->setColor(selected);
        hue->setColor(selected);
        alpha->setColor(selected);
        updating = false;
    }
    // Lists that arrived before the layout existed were dropped, so the row is filled from the
    // setting here.
    updateRecentColors(recentSetting->value().toStringList());
    retranslate();
}

ColorSelector::~ColorSelector() = default;

void ColorSelector::makeValuesWidget()
{
    if (values)
        return;
    buildUi();
    QWidget* panel = picker->parentWidget();
    auto* panelLayout = qobject_cast<QVBoxLayout*>(panel->layout());
    values = new ColorValuesWidget(panel);
    // Below the strips and the picker, above the recent colours, and so in the tab order.
    panelLayout->insertWidget(1, values);
    QWidget::setTabOrder(picker, values);
    updating = true;
    values->setColor(selected);
    updating = false;
    // Slots run in the order they were connected, so the selection is already updated when
    // colorCommitted goes out.
    connect(values, &ColorValuesWidget::colorChanged, this, &ColorSelector::childChanged);
    // Every change in the value fields is complete in itself.
    connect(values, &ColorValuesWidget::colorChanged, this, &ColorSelector::childCommitted);
}

void ColorSelector::retranslate()
{
    if (!baseFrame)
        return;
    clear->setToolTip(Tr("ColorSelector", "Clear").translate());
    buttons.retranslate();
}

void ColorSelector::childChanged(const QColor& color)
{
    if (!updating)
        setSelectedColor(color);
}

void ColorSelector::childCommitted()
{
    if (!updating)
        Q_EMIT colorCommitted();
}

void ColorSelector::setSelectedColor(const QColor& color)
{
    // The children get the colour even if the selection already equals it, which is how
    // showForColor fills them.
    updating = true;
    if (square) {
        square->setColor(color);
        hue->setColor(color);
        alpha->setColor(color);
    }
    if (values)
        values->setColor(color);
    updating = false;
    if (colorsDiffer(color, selected)) {
        selected = color;
        Q_EMIT selectedColorChanged(color);
    }
}

void ColorSelector::showForColor(const QColor& color, const TrString& title, QWidget* targetWidget)
{
    buildUi();
    makeValuesWidget();
    adjustSize();
    target = targetWidget;
    if (!title.isEmpty())
        baseFrame->setTitle(title);
    show();
    // Stored first, so that setSelectedColor fills the widgets but finds no difference and emits
    // nothing: opening is not a change.
    selected = color;
    setSelectedColor(color);
    pending = true;
}

void ColorSelector::finish()
{
    addRecentColor();
    Q_EMIT finishedSelectingColor(selected);
    pending = false;
}

void ColorSelector::applyAndClose()
{
    // The session is settled here, so the close event finds nothing pending and does not apply
    // twice.
    finish();
    close();
}

void ColorSelector::addRecentColor()
{
    QStringList list = recentSetting->value().toStringList();
    const QString name = selected.name(QColor::HexArgb);
    // A colour already in the list moves to the end, where the newest sits. A new one on a full
    // list makes 19 entries, and the first, which is the oldest, goes. Alpha is part of the name,
    // so the same red at half and at full opacity takes two entries.
    list.removeOne(name);
    list.append(name);
    if (list.size() > maxRecentColors)
        list.removeFirst();
    recentSetting->setValue(list);
}

void ColorSelector::setButtonsVisible(bool visible)
{
    buttonsVisible = visible;
    if (buttons.frame)
        buttons.frame->setVisible(visible);
}

void ColorSelector::setClearButtonVisible(bool visible)
{
    clearVisible = visible;
    if (!clear)
        return;
    clear->setVisible(visible);
    // The button takes or frees one colour's place, so the row is brought back in line with the
    // setting.
    updateRecentColors(recentSetting->value().toStringList());
}

QList<ColorButton*> ColorSelector::recentColorButtons() const
{
    built();
    QList<ColorButton*> result;
    for (int i = 0; i < recentLayout->count(); ++i) {
        if (auto* button = qobject_cast<ColorButton*>(recentLayout->itemAt(i)->widget()))
            result.append(button);
    }
    return result;
}

// Compares the old buttons with the list, position by position, and keeps those that match. From
// red, green, blue to green, blue, white: red differs from green and goes, green and blue move
// down and match, and white gets a new button. Both lists run oldest first, while the layout shows
// the newest first.
void ColorSelector::updateRecentColors(QStringList list)
{
    // The clear button takes the place of one colour.
    if (!recentLayout)
        return;
    // With the clear button shown, a full list of 18 loses its oldest entry here, in the copy
    // only; the setting keeps it.
    if (clearVisible && list.size() > maxRecentColors - 1)
        list.removeFirst();
    recentLayout->setEnabled(false);
    const auto removeButton = [this](int index) {
        ColorButton* button = recentButtons.takeAt(index).first;
        recentLayout->removeWidget(button);
        button->hide();
        // Deletion waits for the event loop, so a button can leave the list while its own click is
        // still being handled.
        button->deleteLater();
    };
    int i = 0;
    while (i < list.size()) {
        if (i < recentButtons.size()) {
            if (recentButtons.at(i).second != list.at(i)) {
                removeButton(i);
                continue;
            }
        } else {
            const QColor color = QColor::fromString(list.at(i));
            auto* button = new ColorButton(color);
            button->setObjectName(QStringLiteral("recentColor"));
            connect(button, &QPushButton::clicked, this, [this, color] {
                const bool differs = colorsDiffer(selected, color);
                setSelectedColor(color);
                if (differs)
                    Q_EMIT colorCommitted();
            });
            recentButtons.append({button, list.at(i)});
            // Index 0 is the clear button; each newer colour goes right after it and pushes the
            // older ones on.
            recentLayout->insertWidget(1, button);
        }
        ++i;
    }
    // Entries that left the list (the clear button shown after the list was built) go too.
    while (recentButtons.size() > list.size())
        removeButton(recentButtons.size() - 1);
    recentLayout->setEnabled(true);
    // A new count of buttons can change the size the row needs, and each parent up to the window
    // must ask again.
    for (QWidget* w = recentFrame; w && !w->isWindow(); w = w->parentWidget())
        w->updateGeometry();
}

void ColorSelector::showEvent(QShowEvent* event)
{
    // Completes the dialog first, as the screen test below uses its size.
    makeValuesWidget();
    if (hasSavedPosition && !onSomeScreen(QRect(savedPosition, frameGeometry().size())))
        hasSavedPosition = false;
    if (hasSavedPosition)
        move(savedPosition);
    else
        baseFrame->centerOn(target);
    Dialog::showEvent(event);
}

void ColorSelector::closeEvent(QCloseEvent* event)
{
    // A close that ends a showForColor with a target records the position; later openings return
    // there instead of centring on their target.
    if (target) {
        target = nullptr;
        savedPosition = pos();
        hasSavedPosition = true;
    }
    // The dialog is still visible here, so listeners that ignore a hidden selector accept the
    // final commit. A session still pending is cancelled if the Apply and Cancel row is shown,
    // otherwise applied.
    if (pending) {
        if (buttons.frame && buttons.frame->isVisibleTo(this)) {
            pending = false;
            Q_EMIT canceledSelectingColor();
        } else {
            finish();
        }
    }
    // QDialog's own handling would reject, which hides without a close event.
    QWidget::closeEvent(event);
}

void ColorSelector::reject()
{
    if (isVisible())
        close();
}

#include "moc_ColorSelector.cpp"
