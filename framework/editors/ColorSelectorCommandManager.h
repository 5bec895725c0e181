#pragma once

#include "core/TrString.h"

#include <QColor>
#include <QObject>
#include <QPointer>

class ColorSelector;
class QWidget;

// How toolbars use the colour selector live: the owner feeds it the colour of its targets,
// previews every colorUpdated and records every colorCommitted as one undoable change. The
// manager commits only real changes, never re-entrantly, routes Escape and Return to the
// selector while it is open and remembers chosen colours among the recent ones.
class ColorSelectorCommandManager : public QObject
{
    Q_OBJECT
public:
    explicit ColorSelectorCommandManager(QWidget* parent);
    ~ColorSelectorCommandManager() override;

    void showSelector(const TrString& title, QWidget* target);
    void setColor(const QColor& color);
    void commitColor();
    void acceptSelection();
    void closeSelector();
    bool isSelectorVisible() const;
    void setCloseOnDeactivate(bool close) { closeOnDeactivate = close; }

    ColorSelector* selector() const { return colorSelector; }

Q_SIGNALS:
    void colorUpdated(const QColor& color);
    void colorCommitted(const QColor& color);
    void selectorClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void removeShortcutFilter();

    QPointer<ColorSelector> colorSelector;
    QColor hostColor;
    bool updating = false;
    bool changed = false;
    bool pending = false;
    bool closeOnDeactivate = false;
    bool filterInstalled = false;
};
