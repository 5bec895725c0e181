/*
 * Stores one operation's progress and signals every set, even of an unchanged value, without
 * clamping it to the range.
 */
#include "widgets/ProgressEntry.h"

ProgressEntry::ProgressEntry(ProgressEntryOptions options, QObject* parent)
    : QObject(parent)
    , entryText(std::move(options.text))
    , min(options.minimum)
    , max(options.maximum)
    , cancelable(options.cancelable)
    , uuid(QUuid::createUuid())
{
}

void ProgressEntry::cancel()
{
    if (!cancelable || wasCanceled)
        return;
    // Set before the signal, so a slot that calls cancel again returns at once and canceled is
    // emitted only once.
    wasCanceled = true;
    Q_EMIT canceled();
}

void ProgressEntry::setValue(int value)
{
    current = value;
    Q_EMIT valueChanged(value);
}

void ProgressEntry::setRange(int minimum, int maximum)
{
    min = minimum;
    max = maximum;
    Q_EMIT rangeChanged(minimum, maximum);
}

void ProgressEntry::setInfoText(const QString& text, int numLoadingDots)
{
    info = text;
    Q_EMIT infoTextChanged(text, numLoadingDots);
}

#include "moc_ProgressEntry.cpp"
