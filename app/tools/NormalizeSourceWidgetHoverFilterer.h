#pragma once

#include <QObject>

// Tells the menu that holds the normalise source chooser that the pointer moved onto the chooser:
// a widget inside a menu takes the pointer's enter, so the menu would otherwise keep its
// highlight on the entry the pointer came from.
class NormalizeSourceWidgetHoverFilterer : public QObject
{
public:
    explicit NormalizeSourceWidgetHoverFilterer(QObject* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;
};
