/*
 * Shows one colour in five interchangeable rows, of which the one matching the combo box is
 * visible, and turns edits in that row back into a colour. Each edit builds a complete colour from
 * the stored one or from the typed text and hands it to setColor, which refills the visible row,
 * reports a change and stores the result. The updating flag is set during that refill so that the
 * fields' own signals are not taken for user edits. The chosen notation travels both ways between
 * the box and a setting.
 */
#include "editors/ColorValuesWidget.h"

#include "core/Setting.h"
#include "core/Translator.h"
#include "core/TrString.h"
#include "editors/ColorSpinBox.h"
#include "editors/ColorUtils.h"
#include "widgets/ComboBox.h"
#include "widgets/IconButton.h"
#include "widgets/LineEdit.h"
#include "widgets/ToolTipHandler.h"

#include <QClipboard>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cmath>

namespace {
// Indexed by ColorType, so the order must follow the enum.
const char* const typeNames[] = {"HEX", "RGB", "HSB", "LAB", "CSS"};

// Greys have no hue (−1); the HSB row shows them at hue 0 and edits them from there, so that a
// saturation typed for a grey is kept instead of being lost to the undefined hue.
float definedHueF(const QColor& color)
{
    const float hue = color.hsvHueF();
    return hue < 0 ? 0.0f : hue;
}
}

ColorValuesWidget::ColorValuesWidget(QWidget* parent)
    : QWidget(parent)
{
    outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    box = new ComboBox(this);
    for (int i = 0; i < 5; ++i)
        box->addItem(QString::fromLatin1(typeNames[i]), QVariant::fromValue(ColorType(i)));
    outer->addWidget(box);

    auto* values = new QFrame(this);
    auto* valuesLayout = new QVBoxLayout(values);
    valuesLayout->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(values);

    // makeRow also creates the edits, buttons and spin boxes kept in the members, so this loop has
    // to run before the connections below. Rows start hidden, and setColor shows the one in use.
    for (int type = HEX; type <= CSS; ++type) {
        QFrame* row = makeRow(ColorType(type));
        row->setParent(values);
        valuesLayout->addWidget(row);
        row->hide();
        rows[type] = row;
    }

    // Text that is no HEX entry parses to the current colour, so setColor then puts the valid text
    // back into the field.
    connect(hexEdit, &QLineEdit::editingFinished, this, [this] {
        if (!updating)
            setColor(parseHexText(hexEdit->text()));
    });
    connect(cssEdit, &QLineEdit::editingFinished, this, [this] {
        if (!updating)
            setColor(parseCssText(cssEdit->text()));
    });
    // HEX and CSS have no component fields, so the loop covers just the three notations between
    // them. The lambda copies type and i because both change with the loop.
    for (int type = RGB; type <= LAB; ++type) {
        for (int i = 0; i < 3; ++i) {
            connect(components[type][i], &SpinBox::valueChanged, this,
                    [this, type, i](double value) { editComponent(ColorType(type), i, value); });
        }
    }
    // The CSS entry is null, as that notation carries its alpha inside the text.
    for (ColorSpinBox* alpha : alphas) {
        if (alpha)
            connect(alpha, &SpinBox::valueChanged, this, &ColorValuesWidget::editAlpha);
    }
    connect(hexCopy, &QPushButton::clicked, this, [this] { copyText(hexEdit); });
    connect(cssCopy, &QPushButton::clicked, this, [this] { copyText(cssEdit); });

    // Passing the unchanged colour to setColor swaps the rows and fills the new one without
    // emitting colorChanged. The check on typeSetting is needed because this connection exists
    // before the setting is created below.
    connect(box, &QComboBox::currentIndexChanged, this, [this] {
        setColor(current);
        if (typeSetting)
            typeSetting->setValue(box->currentData(Qt::UserRole));
    });

    Setting::createConnected(
        typeSetting, QStringLiteral("LastColorType"), QVariant::fromValue(HEX), 0, 0, QStringLiteral("ColorPicker"),
        QVariantMap(), this,
        [this](const QVariant&, const QVariant& value) {
            // A stored value that matches no item gives -1 and leaves the box as it is. Selecting
            // the index already shown emits nothing, so box and setting do not keep triggering
            // each other.
            const int index = box->findData(QVariant::fromValue(ColorType(value.value<ColorType>())), Qt::UserRole);
            if (index >= 0)
                box->setCurrentIndex(index);
        },
        Setting::EmitInitialValue);

    retranslate();
    new Translator(this, [this] { retranslate(); });
}

ColorValuesWidget::~ColorValuesWidget() = default;

// Builds the row for one notation and stores its fields in the members as it goes. Entries of
// components and alphas that a notation does not use stay null, which the loops over them have to
// check.
QFrame* ColorValuesWidget::makeRow(ColorType type)
{
    auto* row = new QFrame(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto addCopyButton = [row, layout] {
        auto* button = new IconButton(QStringLiteral(":/yf/icons/copy.svg"), row);
        button->setFixedSize(15, 15);
        layout->addWidget(button);
        return button;
    };
    const QString percent = QStringLiteral("%");
    switch (type) {
    case HEX:
        hexEdit = new LineEdit(row);
        // Seven characters leave room for a pasted "#" before six digits.
        hexEdit->setMaxLength(7);
        layout->addWidget(hexEdit);
        hexCopy = addCopyButton();
        alphas[HEX] = makeSpinBox(row, 0, 100, percent);
        break;
    case RGB:
        for (int i = 0; i < 3; ++i)
            components[RGB][i] = makeSpinBox(row, 0, 255);
        alphas[RGB] = makeSpinBox(row, 0, 100, percent);
        break;
    case HSB:
        components[HSB][0] = makeSpinBox(row, 0, 360);
        components[HSB][1] = makeSpinBox(row, 0, 100);
        components[HSB][2] = makeSpinBox(row, 0, 100);
        alphas[HSB] = makeSpinBox(row, 0, 100, percent);
        break;
    case LAB:
        // The ranges follow the scale of LabColor: L from 0 to 100, a and b signed around neutral
        // grey.
        components[LAB][0] = makeSpinBox(row, 0, 100);
        components[LAB][1] = makeSpinBox(row, -128, 128);
        components[LAB][2] = makeSpinBox(row, -128, 128);
        alphas[LAB] = makeSpinBox(row, 0, 100, percent);
        break;
    case CSS:
        cssEdit = new LineEdit(row);
        layout->addWidget(cssEdit);
        cssCopy = addCopyButton();
        break;
    }
    return row;
}

ColorSpinBox* ColorValuesWidget::makeSpinBox(QFrame* row, int minimum, int maximum, const QString& suffix)
{
    auto* spin = new ColorSpinBox(row);
    spin->setRange(minimum, maximum);
    if (!suffix.isEmpty())
        spin->setSuffix(suffix);
    // The row must already have its layout. Fields appear in the order they are made, so alpha is
    // made last.
    row->layout()->addWidget(spin);
    return spin;
}

void ColorValuesWidget::retranslate()
{
    hexCopy->setToolTip(Tr("ColorValuesWidget", "Copy HEX value to clipboard").translate());
    cssCopy->setToolTip(Tr("ColorValuesWidget", "Copy CSS value to clipboard").translate());
}

// The box holds the notation now chosen, while lastType holds the one setColor last displayed; the
// two differ between a new choice and the next setColor.
ColorValuesWidget::ColorType ColorValuesWidget::colorType() const
{
    return ColorType(box->currentData(Qt::UserRole).value<ColorType>());
}

// Null for an index outside 0..2 and for HEX and CSS, whose entries are never filled. The type
// itself is not checked.
ColorSpinBox* ColorValuesWidget::componentField(ColorType type, int index) const
{
    return index >= 0 && index < 3 ? components[type][index] : nullptr;
}

ColorSpinBox* ColorValuesWidget::alphaField(ColorType type) const
{
    return alphas[type];
}

IconButton* ColorValuesWidget::copyButton(ColorType type) const
{
    return type == HEX ? hexCopy : type == CSS ? cssCopy : nullptr;
}

// The one place where the displayed and the stored colour change. Just the visible row is filled;
// the others keep old values until their notation is chosen, when the box's handler calls this
// again.
void ColorValuesWidget::setColor(const QColor& color)
{
    // setValue emits valueChanged at once. Without the flag, editComponent would rebuild the
    // colour from a field's rounded value, halfway through the refill.
    updating = true;
    const ColorType type = colorType();
    if (type != lastType)
        rows[lastType]->hide();
    rows[type]->show();

    const double alphaPercent = color.alphaF() * 100.0;
    switch (type) {
    case HEX:
        // The name "#1a2b3c" is split at the "#" and shown as "1A2B3C".
        hexEdit->setText(color.name().split(QLatin1Char('#'), Qt::SkipEmptyParts).value(0).toUpper());
        break;
    case RGB:
        components[RGB][0]->setValue(color.red());
        components[RGB][1]->setValue(color.green());
        components[RGB][2]->setValue(color.blue());
        break;
    case HSB: {
        // A grey reports hue -1, which lies below the field's range.
        const int hue = color.hsvHue();
        components[HSB][0]->setValue(hue < 0 ? 0 : hue);
        components[HSB][1]->setValue(std::round(color.hsvSaturationF() * 100.0f));
        components[HSB][2]->setValue(std::round(color.valueF() * 100.0f));
        break;
    }
    case LAB: {
        const LabColor lab = colorToLab(color);
        components[LAB][0]->setValue(lab.L);
        components[LAB][1]->setValue(lab.a);
        components[LAB][2]->setValue(lab.b);
        break;
    }
    case CSS:
        if (alphaVisible) {
            // Alpha is written with two significant digits, so 128 of 255 (0.50196) reads "0.5".
            cssEdit->setText(QStringLiteral("rgba(%1, %2, %3, %4)")
                                 .arg(color.red())
                                 .arg(color.green())
                                 .arg(color.blue())
                                 .arg(QString::number(color.alphaF(), 'g', 2)));
        } else {
            cssEdit->setText(QStringLiteral("rgb(%1, %2, %3)").arg(color.red()).arg(color.green()).arg(color.blue()));
        }
        break;
    }
    if (alphas[type])
        alphas[type]->setValue(alphaPercent);

    // Compared before current is overwritten. Slots called directly by the signal still get the
    // previous colour from color(), so they should use the argument.
    const bool differs = colorsDiffer(color, current);
    if (differs)
        Q_EMIT colorChanged(color);
    current = color;
    lastType = type;
    updating = false;
}

// Starts from the stored colour and replaces one component, rather than reading all the fields
// back. In HSB and LAB the untouched components therefore keep the precision that the whole-number
// fields do not show.
void ColorValuesWidget::editComponent(ColorType type, int index, double value)
{
    if (updating)
        return;
    QColor color;
    switch (type) {
    case RGB: {
        int rgb[3] = {current.red(), current.green(), current.blue()};
        rgb[index] = int(std::lround(value));
        color = QColor::fromRgb(rgb[0], rgb[1], rgb[2], current.alpha());
        break;
    }
    case HSB: {
        float hsv[3] = {definedHueF(current), current.hsvSaturationF(), current.valueF()};
        // The fields count degrees and percent, QColor 0..1: hue 180 becomes 0.5, saturation 40
        // becomes 0.4.
        hsv[index] = float(index == 0 ? value / 360.0 : value / 100.0);
        color = QColor::fromHsvF(hsv[0], hsv[1], hsv[2], current.alphaF());
        break;
    }
    case LAB: {
        LabColor lab = colorToLab(current);
        (index == 0 ? lab.L : index == 1 ? lab.a : lab.b) = value;
        color = labToColor(lab);
        // labToColor returns an opaque colour, so the alpha has to be put back.
        color.setAlphaF(current.alphaF());
        break;
    }
    default:
        return;
    }
    setColor(color);
}

void ColorValuesWidget::editAlpha(double value)
{
    if (updating)
        return;
    QColor color = current;
    color.setAlphaF(float(value / 100.0));
    setColor(color);
}

QColor ColorValuesWidget::parseHexText(const QString& text) const
{
    // The pattern is not anchored, so a leading "#" is simply passed over. Six digits are tried
    // before three, otherwise "1A2B3C" would be read as "1A2". The short form doubles each digit:
    // "F80" gives FF8800.
    static const QRegularExpression pattern(QStringLiteral("([A-Fa-f0-9]{6}|[A-Fa-f0-9]{3})"));
    const QString digits = pattern.match(text).captured(1);
    if (digits.isEmpty())
        return current;
    const QColor color = QColor::fromString(QStringLiteral("#") + digits);
    // Black is accepted when zeros were typed; a black result from other digits counts as a failed
    // conversion.
    const bool zero = digits == QLatin1String("000000") || digits == QLatin1String("000");
    if (!color.isValid() || (!zero && color.name() == QLatin1String("#000000")))
        return current;
    return color;
}

QColor ColorValuesWidget::parseCssText(const QString& text) const
{
    static const QRegularExpression pattern(
        QStringLiteral("rgba\\(([0-9]+),\\s*([0-9]+),\\s*([0-9]+),\\s*([0-9.]+)\\)"));
    const QRegularExpressionMatch match = pattern.match(text);
    // The index is 4 once all four groups have matched and -1 when nothing has.
    if (match.lastCapturedIndex() != 4)
        return current;
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        rgb[i] = match.captured(i + 1).toInt(&ok);
        // A component QColor cannot hold is no entry: it would become an invalid colour, which
        // the selector's owners read as "no colour".
        if (!ok || rgb[i] > 255)
            return current;
    }
    const float alpha = match.captured(4).toFloat();
    // The pattern admits no minus sign, so the upper bound is the one to check.
    if (alpha > 1.0f)
        return current;
    // The product is truncated: 0.5 gives 127.
    return QColor::fromRgb(rgb[0], rgb[1], rgb[2], int(alpha * 255));
}

// The notation box and the copy buttons stay usable, so a read-only colour can still be viewed and
// copied in each notation.
void ColorValuesWidget::setReadOnly(bool readOnly)
{
    hexEdit->setReadOnly(readOnly);
    cssEdit->setReadOnly(readOnly);
    for (const auto& row : components) {
        for (ColorSpinBox* spin : row) {
            if (spin)
                spin->setReadOnly(readOnly);
        }
    }
    for (ColorSpinBox* alpha : alphas) {
        if (alpha)
            alpha->setReadOnly(readOnly);
    }
}

void ColorValuesWidget::setAlphaVisible(bool visible)
{
    // setColor reads the flag to choose between rgba() and rgb(), so the CSS text follows at the
    // next setColor.
    alphaVisible = visible;
    for (ColorSpinBox* alpha : alphas) {
        if (alpha)
            alpha->setVisible(visible);
    }
}

void ColorValuesWidget::focusValueField()
{
    // isVisible is false for a field in a hidden row, and also while the whole widget is not
    // shown. In RGB, HSB and LAB nothing receives the focus.
    LineEdit* field = hexEdit->isVisible() ? hexEdit : cssEdit->isVisible() ? cssEdit : nullptr;
    if (!field)
        return;
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

void ColorValuesWidget::copyText(LineEdit* field)
{
    // Copies the text exactly as displayed, so a HEX value goes out without "#".
    QGuiApplication::clipboard()->setText(field->text(), QClipboard::Clipboard);
    if (ToolTipHandler* tips = ToolTipHandler::instance())
        tips->showToolTip(nullptr, Tr("ColorValuesWidget", "Copied to clipboard!").translate(), QCursor::pos(), 0);
}

QSize ColorValuesWidget::sizeHint() const
{
    // Measured on the RGB row whichever row is shown, so the size asked for does not jump when the
    // notation changes. The height comes from the box alone.
    return QSize(outer->spacing() + rows[RGB]->sizeHint().width() + box->sizeHint().width(), box->sizeHint().height());
}

QSize ColorValuesWidget::minimumSizeHint() const
{
    return QSize(outer->spacing() + rows[RGB]->minimumSizeHint().width() + box->minimumSizeHint().width(),
                 box->minimumSizeHint().height());
}

#include "moc_ColorValuesWidget.cpp"
