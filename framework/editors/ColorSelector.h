#pragma once

#include "core/TrString.h"
#include "widgets/Dialog.h"
#include "widgets/DialogButtonRow.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QPointer>

#include <memory>

class AlphaSlider;
class BaseFrame;
class ColorButton;
class ColorPickerButton;
class ColorValuesWidget;
class FlowLayout;
class HueSlider;
class IconButton;
class QFrame;
class SaturationBrightnessPicker;
class Setting;

// The colour dialog: saturation-brightness square, hue and alpha strips, a screen picker, the
// value fields and the recently chosen colours. In dialog mode the user applies or cancels; in
// live mode (no Apply/Cancel row, a clear button instead) every change is previewed and closing
// applies.
class ColorSelector : public Dialog
{
    Q_OBJECT
public:
    explicit ColorSelector(QWidget* parent = nullptr);
    ~ColorSelector() override;

    void showForColor(const QColor& color, const TrString& title, QWidget* target);
    void applyAndClose();
    void setSelectedColor(const QColor& color);
    QColor selectedColor() const { return selected; }
    void addRecentColor();
    void setButtonsVisible(bool visible);
    void setClearButtonVisible(bool visible);

    void setVisible(bool visible) override;

    bool isPending() const { return pending; }
    BaseFrame* frame() const { return built()->baseFrame; }
    SaturationBrightnessPicker* saturationBrightnessPicker() const { return built()->square; }
    HueSlider* hueSlider() const { return built()->hue; }
    AlphaSlider* alphaSlider() const { return built()->alpha; }
    ColorPickerButton* pickerButton() const { return picker; }
    // Null until the selector is first shown.
    ColorValuesWidget* valuesWidget() const { return values; }
    IconButton* clearButton() const { return built()->clear; }
    const DialogButtonRow& buttonRow() const { return built()->buttons; }
    // The recent-colour buttons, newest first.
    QList<ColorButton*> recentColorButtons() const;

Q_SIGNALS:
    void selectedColorChanged(const QColor& color);
    void colorCommitted();
    void finishedSelectingColor(const QColor& color);
    void canceledSelectingColor();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape rejects: that is a close like the frame's button, so that the close handling decides.
    void reject() override;

private:
    // The dialog's widgets, made when first needed: every toolbar holds a selector that most
    // sessions never open. The screen picker is made at once, as its action and state are.
    void buildUi();
    ColorSelector* built() const;
    void makeValuesWidget();
    void finish();
    void updateRecentColors(QStringList list);
    void retranslate();
    void childChanged(const QColor& color);
    void childCommitted();

    QColor selected;
    bool pending = false;
    bool updating = false;
    bool clearVisible = false;
    bool buttonsVisible = true;
    QPointer<QWidget> target;
    QPoint savedPosition;
    bool hasSavedPosition = false;

    BaseFrame* baseFrame = nullptr;
    SaturationBrightnessPicker* square = nullptr;
    HueSlider* hue = nullptr;
    AlphaSlider* alpha = nullptr;
    ColorPickerButton* picker = nullptr;
    ColorValuesWidget* values = nullptr;
    QFrame* recentFrame = nullptr;
    FlowLayout* recentLayout = nullptr;
    IconButton* clear = nullptr;
    DialogButtonRow buttons;
    QList<QPair<ColorButton*, QString>> recentButtons;
    std::unique_ptr<Setting> recentSetting;
};
