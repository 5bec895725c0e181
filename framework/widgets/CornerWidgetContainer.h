#pragma once

#include <QFrame>
#include <QList>

class QSpacerItem;

// The frame at the right of a window header holding the corner widgets (the close button first,
// the window buttons to its left). It sizes the header's title spacer to its own width so that
// the title stays centred, and hides the later corner widgets that no longer fit.
class CornerWidgetContainer : public QFrame
{
    Q_OBJECT
public:
    explicit CornerWidgetContainer(QWidget* parent);

    void setTitleSpacer(QSpacerItem* spacer) { titleSpacer = spacer; }
    void addCornerWidget(QWidget* widget) { cornerWidgets.append(widget); }
    const QList<QWidget*>& widgets() const { return cornerWidgets; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int spacing() const;

    QSpacerItem* titleSpacer = nullptr;
    QList<QWidget*> cornerWidgets;
};
