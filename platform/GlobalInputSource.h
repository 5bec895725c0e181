#pragma once

#include "platform/GlobalKeyCombination.h"

#include <QObject>
#include <QString>
#include <functional>

// Raw system-wide key and button input, observed on the listener thread. A source reports each
// press and release as it sees it and keeps no history; the receiver tracks what is held.
class GlobalInputSource : public QObject
{
    Q_OBJECT

public:
    using Factory = std::function<GlobalInputSource*()>;

    explicit GlobalInputSource(QObject* parent = nullptr);
    ~GlobalInputSource() override;

    // Starts observing. Returns an empty text on success, else why system-wide input is unavailable.
    virtual QString start() = 0;
    // The combinations that must be observed; a source that sees every key may ignore them. Returns
    // an empty text on success, else why some of them cannot be observed.
    virtual QString setCombinations(const QList<GlobalKeyCombination>& combinations) = 0;

    // The source for this platform; the factory installed by tests, when there is one.
    static GlobalInputSource* create();
    static void setFactory(Factory factory);

Q_SIGNALS:
    void keyEvent(bool press, int nativeKey, int key);
    // The modifiers held according to the system, for sources that report no modifier key events.
    void modifiersObserved(Qt::KeyboardModifiers modifiers);
    void buttonEvent(bool press, Qt::MouseButton button);
    // Releases may have been missed (another session had the input): whatever was held is unknown.
    void stateLost();
    void failed(const QString& reason);
};
