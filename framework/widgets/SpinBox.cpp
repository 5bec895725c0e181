/*
 * A number field with a suffix and step buttons that calculates in 64-bit integers, each the shown
 * number times scale. Typing, stepping, scrubbing with the middle button and setValue all end in
 * setScaledValue, which updates the text, limits the value and emits valueChanged. The field's
 * text and committedText may differ while the user types; losing focus puts the committed text
 * back. Events of the field and the suffix pass through eventFilter before those widgets see them.
 */
#include "widgets/SpinBox.h"

#include "widgets/IconButton.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QScreen>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <limits>

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// One hook shared by all spin boxes. While it is empty, a scrub moves the real cursor.
SpinBox::CursorWarp& cursorWarp()
{
    static SpinBox::CursorWarp warp;
    return warp;
}

qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 result;
    // A sum overflows only when both operands have the same sign, so the sign of b tells which end
    // was passed.
    if (__builtin_add_overflow(a, b, &result))
        return b > 0 ? kMax : kMin;
    return result;
}

qint64 saturatingMul(qint64 a, qint64 b)
{
    qint64 result;
    if (__builtin_mul_overflow(a, b, &result))
        return (a < 0) != (b < 0) ? kMin : kMax;
    return result;
}

// A field's text as a number; "nan" is not one, whatever the conversion accepts.
bool textToNumber(const QString& text, double* number)
{
    bool ok = false;
    const double x = text.toDouble(&ok);
    if (!ok || std::isnan(x))
        return false;
    *number = x;
    return true;
}

} // namespace

SpinBox::SpinBox(QWidget* parent)
    : QWidget(parent)
    , minimum(kMin)
    , maximum(kMax)
{
    boxLayout = new QHBoxLayout(this);
    boxLayout->setContentsMargins(3, 2, 0, 2);
    boxLayout->setSpacing(0);

    field = new QLineEdit(this);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setTextMargins(0, 0, 0, 0);
    field->setContentsMargins(0, 0, 0, 0);
    field->setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding, QSizePolicy::LineEdit));

    suffixLabel = new QLabel(this);
    suffixLabel->hide();
    // The suffix takes no focus of its own: clicking or tabbing to it leads to the field.
    suffixLabel->setFocusProxy(field);
    suffixLabel->setFocusPolicy(Qt::StrongFocus);
    suffixLabel->setCursor(Qt::IBeamCursor);

    stepButtons = new QFrame(this);
    auto* buttonLayout = new QVBoxLayout(stepButtons);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->setSpacing(0);
    auto* up = new IconButton(QStringLiteral(":/yf/icons/arrow_up.svg"), stepButtons);
    auto* down = new IconButton(QStringLiteral(":/yf/icons/arrow_down.svg"), stepButtons);
    for (IconButton* button : {up, down}) {
        // Holding a button down repeats its clicked signal, and with it the step.
        button->setAutoRepeat(true);
        button->setSquare(false);
        button->setObjectName(QStringLiteral("stepButton"));
        buttonLayout->addWidget(button);
    }
    connect(up, &QAbstractButton::clicked, this, [this] { stepBy(1); });
    connect(down, &QAbstractButton::clicked, this, [this] { stepBy(-1); });

    boxLayout->addWidget(field);
    boxLayout->addWidget(suffixLabel);
    boxLayout->addWidget(stepButtons);

    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setAttribute(Qt::WA_StyledBackground);
    // Focus given to the spin box (a scrub, a tab) lands in its field.
    setFocusProxy(field);

    // textEdited reports only the user's edits, so the setText calls in showText do not come back
    // here.
    connect(field, &QLineEdit::textEdited, this, &SpinBox::onTextEdited);
    connect(field, &QLineEdit::editingFinished, this, &SpinBox::editingFinished);
    field->installEventFilter(this);
    suffixLabel->installEventFilter(this);

    // Both calls write to the field, so they come after it is built. It starts empty, and
    // setScaledValue fills an empty field even when the value is the 0 that empty text reads as.
    setDecimals(5);
    setScaledValue(0);
}

SpinBox::~SpinBox() = default;

void SpinBox::setCursorWarp(CursorWarp warp)
{
    cursorWarp() = std::move(warp);
}

// Turns a number into its integer form, rounded to nearest: at a scale of 100, 1.256 becomes 126.
// Results beyond 64 bits are held at the ends, as llround gives no usable value for them.
qint64 SpinBox::scaled(double x) const
{
    // The extremes of double stand for "no limit", whatever the scale.
    if (x == std::numeric_limits<double>::max())
        return kMax;
    if (x == std::numeric_limits<double>::lowest())
        return kMin;
    const double y = x * scale;
    if (std::isnan(y))
        return 0;
    // 2^63 is exactly representable; every double at or above it is out of range.
    if (y >= 9223372036854775808.0)
        return kMax;
    // The lower end itself, -2^63, fits a qint64, so only values below it are caught.
    if (y < -9223372036854775808.0)
        return kMin;
    return std::llround(y);
}

QString SpinBox::format(qint64 a) const
{
    QString text = QString::number(double(a) / scale, 'f', decimals);
    // Zeros are dropped only after a decimal point: "1.50000" becomes "1.5" and "2.00000" becomes
    // "2", while "100" without decimals must stay whole.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A negative number too small for the shown decimals would otherwise read "-0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

double SpinBox::fieldNumber() const
{
    double x = 0;
    // Text that is no number, such as an empty field or a lone "-", counts as 0.
    return textToNumber(field->text(), &x) ? x : 0.0;
}

double SpinBox::value() const
{
    return fieldNumber();
}

// Puts the text into the field, keeping the cursor where it was when the old text began with it.
void SpinBox::showText(const QString& text)
{
    const QString old = field->text();
    const int cursor = field->cursorPosition();
    // setText puts the cursor at the end of the text, which is why its position was read before.
    field->setText(text);
    if (old.startsWith(text) && cursor < text.size())
        field->setCursorPosition(cursor);
}

void SpinBox::setScaledValue(qint64 a)
{
    QString text = format(a);
    // The numbers are compared, not the texts, so typing "1.50" is not rewritten to "1.5" under
    // the user's cursor.
    if (field->text().isEmpty() || a != scaled(fieldNumber()))
        showText(text);
    // The field may go on showing an out-of-range value until it loses focus; the committed value
    // is the clamped one.
    if (a > maximum) {
        a = maximum;
        text = format(maximum);
    } else if (a < minimum) {
        a = minimum;
        text = format(minimum);
    }
    // The signal follows the committed text. With a maximum of 100, typing 250 commits "100" and
    // emits 100; typing on to 2500 emits nothing more. The text is stored before the signal, so a
    // handler that sets the same value again ends here.
    if (text != committedText) {
        committedText = text;
        Q_EMIT valueChanged(double(a) / scale);
    }
}

void SpinBox::setValue(double v)
{
    setScaledValue(scaled(v));
}

void SpinBox::setScaledRange(qint64 min, qint64 max)
{
    minimum = min;
    maximum = max;
    // Only a shown number outside the new limits is changed; one inside them stays and no signal
    // is sent.
    const qint64 v = scaled(fieldNumber());
    if (v > maximum)
        setScaledValue(maximum);
    else if (v < minimum)
        setScaledValue(minimum);
}

void SpinBox::setRange(double min, double max)
{
    setScaledRange(scaled(min), scaled(max));
}

void SpinBox::setDecimals(int d)
{
    const double x = fieldNumber();
    const double f = std::pow(10.0, decimals);
    step = step * qint64(f / scale);
    decimals = d;
    scale = f;
    setScaledRange(minimum, maximum);
    setScaledValue(scaled(x));
}

void SpinBox::setSuffix(const QString& text)
{
    suffixLabel->setText(text);
    suffixLabel->setVisible(!text.isEmpty());
}

void SpinBox::setButtonsVisible(bool on)
{
    stepButtons->setVisible(on);
    // The buttons reach the right edge; without them a margin of 3 takes their place, matching the
    // left side.
    boxLayout->setContentsMargins(3, 2, on ? 0 : 3, 2);
}

void SpinBox::setReadOnly(bool on)
{
    field->setReadOnly(on);
}

// Moves the shown number by so many steps and holds it within the limits. valueScrolled is emitted
// even when the value was already at its limit, unlike valueChanged.
void SpinBox::stepBy(qint64 steps)
{
    const qint64 v = scaled(fieldNumber());
    const qint64 next = saturatingAdd(v, saturatingMul(steps, step));
    // std::clamp requires that its upper bound is not below the lower one, which the inner max
    // ensures even for a reversed range.
    setScaledValue(std::clamp(next, minimum, std::max(minimum, maximum)));
    Q_EMIT valueScrolled(fieldNumber());
}

void SpinBox::onTextEdited(const QString& text)
{
    double x = 0;
    if (textToNumber(text, &x)) {
        setScaledValue(scaled(x));
        return;
    }
    // Half-typed numbers stay as they are; anything else is refused.
    if (!text.isEmpty() && text != QLatin1String("-") && text != QLatin1String("."))
        showText(committedText);
}

bool SpinBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == suffixLabel) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            // The suffix is part of the field for the mouse.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPointF local = field->mapFromGlobal(mouse->globalPosition());
            QMouseEvent forwarded(mouse->type(), local, local, mouse->globalPosition(), mouse->button(),
                                  mouse->buttons(), mouse->modifiers(), QPointingDevice::primaryPointingDevice());
            forwarded.setTimestamp(mouse->timestamp());
            // sendEvent runs the field's event filters too, so a forwarded press or wheel turn
            // also reaches filterFieldEvent.
            QCoreApplication::sendEvent(field, &forwarded);
            return true;
        }
        case QEvent::Wheel:
            QCoreApplication::sendEvent(field, event);
            return true;
        default:
            break;
        }
    }
    if (watched == field && filterFieldEvent(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

// Returns true when the event is dealt with and the line edit must not see it.
bool SpinBox::filterFieldEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A middle press starts a scrub: dragging up raises the value and dragging down lowers it.
        // The start value and position are kept for the moves that follow.
        if (mouse->button() == Qt::MiddleButton && !field->isReadOnly()) {
            setFocus(Qt::MouseFocusReason);
            scrubPressPos = mouse->position().toPoint();
            scrubStart = scaled(fieldNumber());
            scrubbing = true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        scrubbing = false;
        return false;
    case QEvent::MouseButtonDblClick:
        // Selects the whole number, where a line edit by itself would select a word.
        field->selectAll();
        return true;
    case QEvent::MouseMove: {
        if (!scrubbing || field->isReadOnly())
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        QScreen* screen = this->screen();
        const QPoint global = mouse->globalPosition().toPoint();
        if (screen && screen->availableGeometry().adjusted(5, 5, -5, -5).contains(global)) {
            // The change is measured from the start of the scrub, not from the last move, so
            // rounding does not add up. At a sensitivity of 0.1 and a scale of 100, dragging 20
            // pixels up gives a change of -200, which is subtracted and raises the value by 2.
            const qint64 change = scaled((mouse->position().y() - scrubPressPos.y()) * scrubSensitivity);
            // Negating the smallest qint64 would overflow, so it becomes the largest instead.
            const qint64 next = saturatingAdd(scrubStart, change == kMin ? kMax : -change);
            setScaledValue(std::clamp(next, minimum, std::max(minimum, maximum)));
            Q_EMIT valueScrolled(fieldNumber());
        } else {
            // Near the edge the cursor goes back to where the scrub began, and the scrub goes on
            // from the value reached.
            scrubStart = scaled(fieldNumber());
            const QPoint target = mapToGlobal(scrubPressPos);
            if (cursorWarp())
                cursorWarp()(target);
            else
                QCursor::setPos(target);
        }
        return true;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_PageUp) {
            stepBy(1);
            return true;
        }
        if (key == Qt::Key_Down || key == Qt::Key_PageDown) {
            stepBy(-1);
            return true;
        }
        return false;
    }
    case QEvent::FocusOut:
        // Replaces half-typed or out-of-range text and tidies "1.50" to "1.5". The filter runs
        // before the line edit handles the event, so the committed text already stands when
        // editingFinished follows.
        if (field->text() != committedText)
            showText(committedText);
        return false;
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // Without focus the wheel leaves the value alone, so passing over the box while scrolling
        // does not change it.
        if (field->isReadOnly() || !field->hasFocus())
            return true;
        const int a = wheel->angleDelta().y() + wheelRemainder;
        // One wheel notch is 120 units, and finer devices send less. Three turns of 50 add up to
        // 150, which makes one step and leaves 30. Division truncates towards zero, so -150 gives
        // -1 and -30 in the same way.
        wheelRemainder = a - 120 * (a / 120);
        const int steps = a / 120;
        if (steps != 0) {
            const bool control = wheel->modifiers() & Qt::ControlModifier;
            // With Ctrl held, each notch counts as ten steps.
            stepBy(control ? qint64(steps) * 10 : steps);
        }
        wheel->accept();
        return true;
    }
    default:
        return false;
    }
}

#include "moc_SpinBox.cpp"
