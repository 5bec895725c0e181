#pragma once

#include <QFrame>

class ToolTipHandler;

// The small status icon of the update check beside its button on the settings page: empty, the
// check failed, it is running or found nothing, or it found an update.
class UpdateIcon : public QFrame
{
    Q_OBJECT

public:
    UpdateIcon(QWidget* parent, ToolTipHandler* toolTipHandler);

    // 0 empty, 1 failed, 2 checking or nothing found, 3 found.
    void setState(int state);
    int state() const { return currentState; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ToolTipHandler* toolTips = nullptr;
    int currentState = 0;
};
