#pragma once

#include "widgets/LineEdit.h"

class QTimer;

// A line edit that reports its text once typing has paused, and only when it changed since the
// last report: for fields that filter as the user types.
class TimedLineEdit : public LineEdit
{
    Q_OBJECT
public:
    TimedLineEdit(Options options, int delayMs, QWidget* parent = nullptr);
    ~TimedLineEdit() override;

Q_SIGNALS:
    void textEditingTimedOut(const QString& newText);

private:
    QTimer* timer = nullptr;
    QString lastText;
};
