#pragma once

#include <QWidgetAction>

class Setting;

// The chooser between the two size sources of the normalise actions, for menus: every widget it
// creates holds the buttons "From first" and "Average", the one of the setting's value named
// "normalizeActive" for the style sheet. The setting is the state; any value but 0 is "From first".
class NormalizeSourceWidgetAction : public QWidgetAction
{
    Q_OBJECT

public:
    NormalizeSourceWidgetAction(QObject* parent, Setting* sizeSource);

    // Restyles every created widget after the setting changed.
    void updateButtons();

protected:
    QWidget* createWidget(QWidget* parent) override;

private:
    Setting* sizeSource = nullptr;
};
