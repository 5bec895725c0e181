#pragma once

#include <QObject>

class QWindow;

// The progress indicator on a window's taskbar entry. Linux desktops offer no common taskbar
// progress, so this keeps what it was told and shows nothing; callers compute and set their
// progress the same way on every system.
class TaskbarButton : public QObject
{
    Q_OBJECT
public:
    explicit TaskbarButton(QObject* parent = nullptr);

    void setWindow(QWindow* window);
    QWindow* window() const { return boundWindow; }

    void setProgressVisible(bool visible);
    void setProgressRange(int minimum, int maximum);
    void setProgressValue(int value);
    bool isProgressVisible() const { return progressVisible; }
    int progressMinimum() const { return minimum; }
    int progressMaximum() const { return maximum; }
    int progressValue() const { return value; }

private:
    QWindow* boundWindow = nullptr;
    bool progressVisible = false;
    int minimum = 0;
    int maximum = 100;
    int value = 0;
};
