#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class QTimer;
class QWidget;
class ToolTip;

// Replaces Qt's tooltips for the whole application: every tooltip request is answered here with
// the framework's own tooltip window, its text found from the widget, an item view's item, an
// HTML browser's block or link, or the link under the pointer in a rich-text label. The
// application also shows transient tips through it, which hide by themselves.
class ToolTipHandler : public QObject
{
    Q_OBJECT
public:
    // Modes of showToolTip.
    enum Mode : int {
        Normal = 0,
        NoWordWrap = 1,
        Reposition = 2,
    };

    explicit ToolTipHandler(QObject* parent);
    ~ToolTipHandler() override;

    // The handler the application installed last; null when there is none.
    static ToolTipHandler* instance();

    // pos is in the widget's coordinates, or global without a widget; a tip without a widget
    // hides after a while. An empty text hides the tip.
    void showToolTip(QWidget* widget, const QString& text, QPoint pos, int mode);
    ToolTip* toolTip() const { return tip; }
    QTimer* hideTimer() const { return timer; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool itemViewToolTip(QWidget* viewport, QPoint pos);
    bool browserToolTip(QWidget* viewport, QPoint pos);
    bool labelLinkToolTip(QWidget* widget, QPoint pos);

    ToolTip* tip = nullptr;
    QTimer* timer = nullptr;
    // The widget the shown tip was asked for.
    QPointer<QWidget> tipWidget;
};
