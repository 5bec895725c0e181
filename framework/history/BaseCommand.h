#pragma once

#include <QObject>
#include <QUuid>

// One undoable change. The history runs, undoes and redoes commands only through the virtual
// operations here and owns every command handed to it.
//
// The class name reported by the meta-object is part of the stored-data contract: the scene
// database picks how to record a command by it.
class BaseCommand : public QObject
{
    Q_OBJECT

public:
    BaseCommand();
    ~BaseCommand() override;

    QUuid uuid() const { return m_uuid; }

    // Overrides set or clear the done flag themselves (setDone) as their last step.
    virtual void redo();
    virtual void undo();
    virtual bool isDone() const;
    virtual bool isUndone() const;
    // Asked once, right after the first redo; a command answering false is dropped at once.
    virtual bool hasChanges() const;

signals:
    void commandMessage(const QString& message);

protected:
    void setDone(bool done) { m_done = done; }

    bool m_done = false;

private:
    const QUuid m_uuid;
};
