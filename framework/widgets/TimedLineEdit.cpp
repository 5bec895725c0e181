/*
 * Each text change, typed or set by code, restarts one single-shot timer, so only a pause of
 * delayMs leads to a report; a text equal to lastText, empty at first, is skipped.
 */
#include "widgets/TimedLineEdit.h"

#include <QTimer>

TimedLineEdit::TimedLineEdit(Options options, int delayMs, QWidget* parent)
    : LineEdit(options, parent)
{
    timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(delayMs);
    connect(this, &QLineEdit::textChanged, timer, qOverload<>(&QTimer::start));
    connect(timer, &QTimer::timeout, this, [this] {
        if (text() == lastText)
            return;
        lastText = text();
        Q_EMIT textEditingTimedOut(lastText);
    });
}

TimedLineEdit::~TimedLineEdit() = default;

#include "moc_TimedLineEdit.cpp"
