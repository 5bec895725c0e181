#pragma once

#include <QColor>
#include <QWidget>

#include <array>
#include <memory>

class ColorSpinBox;
class ComboBox;
class IconButton;
class LineEdit;
class QFrame;
class QHBoxLayout;
class Setting;

// One colour as numbers and text in a notation the user chooses (HEX, RGB, HSB, LAB or CSS),
// editable there. The last notation chosen is shared by every instance through the settings.
class ColorValuesWidget : public QWidget
{
    Q_OBJECT
public:
    enum ColorType : int {
        HEX = 0,
        RGB = 1,
        HSB = 2,
        LAB = 3,
        CSS = 4,
    };
    Q_ENUM(ColorType)

    explicit ColorValuesWidget(QWidget* parent = nullptr);
    ~ColorValuesWidget() override;

    void setColor(const QColor& color);
    QColor color() const { return current; }
    void setReadOnly(bool readOnly);
    void setAlphaVisible(bool visible);
    void focusValueField();

    // The colour a HEX or CSS entry gives; the current colour when the text is no such entry.
    QColor parseHexText(const QString& text) const;
    QColor parseCssText(const QString& text) const;

    ColorType colorType() const;
    ComboBox* typeBox() const { return box; }
    LineEdit* hexField() const { return hexEdit; }
    LineEdit* cssField() const { return cssEdit; }
    // Components by notation: RGB red, green, blue; HSB hue, saturation, brightness; LAB L, a, b.
    ColorSpinBox* componentField(ColorType type, int index) const;
    ColorSpinBox* alphaField(ColorType type) const;
    IconButton* copyButton(ColorType type) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void colorChanged(const QColor& newColor);

private:
    QFrame* makeRow(ColorType type);
    ColorSpinBox* makeSpinBox(QFrame* row, int minimum, int maximum, const QString& suffix = QString());
    void retranslate();
    void editComponent(ColorType type, int index, double value);
    void editAlpha(double value);
    void copyText(LineEdit* field);

    QColor current;
    ColorType lastType = HEX;
    bool updating = false;
    bool alphaVisible = true;
    std::unique_ptr<Setting> typeSetting;

    QHBoxLayout* outer = nullptr;
    ComboBox* box = nullptr;
    std::array<QFrame*, 5> rows{};
    std::array<std::array<ColorSpinBox*, 3>, 5> components{};
    std::array<ColorSpinBox*, 5> alphas{};
    LineEdit* hexEdit = nullptr;
    LineEdit* cssEdit = nullptr;
    IconButton* hexCopy = nullptr;
    IconButton* cssCopy = nullptr;
};
