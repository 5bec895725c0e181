#pragma once

#include <QObject>
#include <QString>
#include <QUuid>

// What a long operation starts its progress entry with.
struct ProgressEntryOptions
{
    QString text;
    int minimum = 0;
    int maximum = 0;
    bool cancelable = false;
};

// The progress of one long operation: its text, range, value and information line, and whether
// it was canceled. The operation drives it; a progress widget or anything else shows it.
class ProgressEntry : public QObject
{
    Q_OBJECT
public:
    ProgressEntry(ProgressEntryOptions options, QObject* parent);

    // Marks a cancelable entry canceled once; the operation reads it or listens to canceled.
    void cancel();
    bool isCanceled() const { return wasCanceled; }
    bool isCancelable() const { return cancelable; }
    QUuid id() const { return uuid; }
    QString text() const { return entryText; }
    int minimum() const { return min; }
    int maximum() const { return max; }
    int value() const { return current; }
    QString infoText() const { return info; }

    void setValue(int value);
    void setRange(int minimum, int maximum);
    void setInfoText(const QString& text, int numLoadingDots);

Q_SIGNALS:
    void valueChanged(int value);
    void rangeChanged(int min, int max);
    void infoTextChanged(QString text, int numLoadingDots);
    void canceled();

private:
    QString entryText;
    int min = 0;
    int max = 0;
    bool cancelable = false;
    QString info;
    int current = 0;
    bool wasCanceled = false;
    QUuid uuid;
};
