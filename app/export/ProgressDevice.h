#pragma once

#include <QIODevice>

#include <functional>

// Hands what is written on to another device and counts it, asking before each write whether to go
// on: a writer that reports no progress of its own (Qt's image writers) can so be followed by
// what it has written, and stopped, since a write refused here makes it give up. Seeks reach the
// device underneath, which writers of formats with offsets in their headers need.
class ProgressDevice : public QIODevice
{
public:
    // Asked with the bytes written so far before each write; false refuses it and every later one.
    using Check = std::function<bool(qint64 written)>;

    ProgressDevice(QIODevice& target, Check check);

    bool isSequential() const override;
    bool seek(qint64 position) override;
    qint64 size() const override;
    // Whether a write was refused because the check said stop.
    bool wasStopped() const { return m_stopped; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    QIODevice& m_target;
    Check m_check;
    qint64 m_written = 0;
    bool m_stopped = false;
};
