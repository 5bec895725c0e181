#pragma once

#include "core/Error.h"
#include "platform/GlobalKeyCombination.h"

#include <QList>
#include <QObject>

class KeyListener;

// Runs the key listener on the process-wide listener thread while system-global bindings exist
// and hands its presses to the GUI thread.
class GlobalKeyEventHandler : public QObject
{
    Q_OBJECT

public:
    explicit GlobalKeyEventHandler(QObject* parent);
    ~GlobalKeyEventHandler() override;

    // Empty while the system-wide source works.
    Error error() const { return sourceError; }
    // The combinations the source must observe; handed to the listener thread by a queued call.
    void setCombinations(const QList<GlobalKeyCombination>& combinations);

    KeyListener* listener() const { return keyListener; }

Q_SIGNALS:
    void keysPressed(int nativeKey, Qt::Key key, Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
    void startListening();
    // The source failed after the handler was created (it starts asynchronously on its thread).
    void errorEncountered(Error error);

private:
    void onListenerFailed(const QString& reason);

    Error sourceError;
    KeyListener* keyListener = nullptr;
};
