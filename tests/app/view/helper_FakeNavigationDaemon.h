#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

// A stand-in for the spacenavd daemon on a Unix socket of the test's own: it answers libspnav's
// handshake with protocol 1, collects the client's name, and sends motion and button events on
// request. It runs on a thread of its own, because the client waits for the handshake's answer
// inside the GUI thread.
class FakeNavigationDaemon
{
public:
    explicit FakeNavigationDaemon(const QString& socketPath);
    ~FakeNavigationDaemon();
    FakeNavigationDaemon(const FakeNavigationDaemon&) = delete;
    FakeNavigationDaemon& operator=(const FakeNavigationDaemon&) = delete;

    bool isListening() const { return m_listenFd >= 0; }
    QString socketPath() const { return m_path; }
    // The name of the current client once it arrived whole.
    QByteArray clientName() const;
    int connectionCount() const { return m_connections; }
    bool hasClient() const;

    void sendMotion(int x, int y, int z, int rx, int ry, int rz, unsigned int periodMs);
    void sendButton(bool press, int button);
    // Goes away as a crashed daemon does: the client's connection and the socket close.
    void vanish();

private:
    void run();
    void sendWords(const int (&words)[8]);
    void closeClient();

    QString m_path;
    int m_listenFd = -1;
    int m_clientFd = -1;
    int m_wakeFds[2] = {-1, -1};
    std::atomic<int> m_connections{0};
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    QByteArray m_name;
    QByteArray m_pendingName;
    int m_nameLength = 0;
    QByteArray m_input;
    bool m_handshakeDone = false;
    std::thread m_thread;
};
