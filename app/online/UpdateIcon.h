#pragma once

#include <QColor>
#include <QFrame>

class QSvgRenderer;
class ToolTipHandler;

// The small status icon of the update check beside its button on the settings page: empty, the
// check failed, it is running or found an update, or it found nothing new. Its colours come from
// the style sheet, and its tooltip shows in the program's own tooltip window.
class UpdateIcon : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QColor failColor READ failColor WRITE setFailColor)
    Q_PROPERTY(QColor unknownColor READ unknownColor WRITE setUnknownColor)
    Q_PROPERTY(QColor successColor READ successColor WRITE setSuccessColor)

public:
    UpdateIcon(QWidget* parent, ToolTipHandler* toolTipHandler);

    enum class State {
        Empty,
        Failed,
        // Checking, or an update was found.
        Unknown,
        UpToDate,
    };

    void setState(State state);
    State state() const { return currentState; }
    void reloadIcon();

    QColor failColor() const { return fail; }
    void setFailColor(const QColor& color);
    QColor unknownColor() const { return unknown; }
    void setUnknownColor(const QColor& color);
    QColor successColor() const { return success; }
    void setSuccessColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    QColor fail;
    QColor unknown;
    QColor success;
    State currentState = State::Empty;
    QSvgRenderer* renderer = nullptr;
    ToolTipHandler* toolTipHandler = nullptr;
};
