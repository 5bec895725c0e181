#pragma once

#include <QWidgetAction>

class Setting;

// The chooser between the two size sources of the normalise actions ("Average" 0, "From first" 1),
// for menus: every widget it creates holds one push button per choice, the current one named
// "normalizeActive" for the style sheet.
class NormalizeSourceWidgetAction : public QWidgetAction
{
    Q_OBJECT

public:
    NormalizeSourceWidgetAction(QObject* parent, Setting* setting);

    // Brings the names of the buttons in every created widget in line with the setting.
    void refresh();

protected:
    QWidget* createWidget(QWidget* parent) override;

private:
    void refreshWidget(QWidget* widget);

    Setting* m_setting = nullptr;
};
