#pragma once

#include <QList>
#include <QObject>

class QAbstractButton;

// Keeps at most one of its toggle buttons checked; unlike an exclusive QButtonGroup it lets the
// user uncheck the checked one, leaving none checked.
class ButtonGroup : public QObject
{
public:
    explicit ButtonGroup(QObject* parent);

    void addButton(QAbstractButton* button);
    QList<QAbstractButton*> buttons() const { return buttonList; }

private:
    QList<QAbstractButton*> buttonList;
    bool updating = false;
};
