#pragma once

#include "actions/Action.h"
#include "widgets/IconButton.h"

#include <QPointer>
#include <functional>

class ActionState;

// Press on the button and drag to pick the colour of any pixel on the desktop; the pick follows
// the mouse until the button is released.
class ColorPickerButton : public IconButton
{
    Q_OBJECT
public:
    // Reads the colour at a global position; replaceable so that picks can be fed without a
    // screen to grab from.
    using Sampler = std::function<QColor(const QPoint& global)>;

    explicit ColorPickerButton(QWidget* parent = nullptr);
    ~ColorPickerButton() override;

    // An empty function restores screenColorAt.
    static void setSampler(Sampler sampler);

    bool isPicking() const { return picking; }
    Action* pickAction() const { return action; }
    ActionState* visibleState() const;

Q_SIGNALS:
    void colorPicked(const QColor& color);
    void colorCommitted(const QColor& newColor);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void beginPick();
    void updatePick();
    void endPick();
    static QColor sample();

    QPointer<ActionState> state;
    QPointer<Action> action;
    bool picking = false;
};
