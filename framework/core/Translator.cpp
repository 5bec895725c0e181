/*
 * Sits as an event filter on its parent and defers the text set-up to the event loop.
 */
#include "core/Translator.h"

#include <QEvent>
#include <QMetaObject>

Translator::Translator(QObject* watched, std::function<void()> retranslate)
    : QObject(watched)
    , retranslate(std::move(retranslate))
{
    watched->installEventFilter(this);
}

Translator::~Translator() = default;

bool Translator::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && !pending) {
        pending = true;
        QMetaObject::invokeMethod(
            this,
            [this]() {
                retranslate();
                // Cleared only after the callback, so a language change arriving while it runs
                // queues no second call.
                pending = false;
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}
