#pragma once

#include "platform/GlobalInputSource.h"

#include <QHash>
#include <QList>

class QSocketNotifier;
struct xcb_connection_t;


// System-wide hotkeys on X11: a connection of its own grabs the bound keys on the root window, so
// the server sends their presses here whichever window has the focus. Only grabbed keys are seen;
// the grab has no equivalent for bare modifiers or mouse buttons, which are therefore not observed.
class X11GlobalInputSource : public GlobalInputSource
{
    Q_OBJECT

public:
    explicit X11GlobalInputSource(QObject* parent = nullptr);
    ~X11GlobalInputSource() override;

    QString start() override;
    QString setCombinations(const QList<GlobalKeyCombination>& combinations) override;

    // The X keysym a key of the program's key model stands for; 0 when there is none.
    static quint32 keysymForKey(int key);

private:
    struct Grab
    {
        quint8 keycode;
        quint16 mask;
    };

    void readEvents();
    void handleEvent(void* event, bool repeat);
    void releaseGrabs();
    QList<quint8> keycodesFor(quint32 keysym) const;

    xcb_connection_t* connection = nullptr;
    quint32 root = 0;
    QSocketNotifier* notifier = nullptr;
    QList<Grab> grabs;
    QHash<quint8, int> keyOfKeycode;
};
