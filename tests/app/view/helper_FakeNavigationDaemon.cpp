/*
 * Serves one navigation client at a time over a Unix stream socket, from a worker thread that
 * polls a wake pipe, the listening socket and the current client. The constructor opens the socket
 * and starts run(), which accepts a client, answers its handshake once and then cuts the input
 * into 32-byte requests to gather the name. The send and query methods are called from other
 * threads, so the client descriptor, the input buffer and the name are shared under m_mutex.
 * vanish() joins the thread before it closes the sockets, and the destructor goes through it too.
 */
#include "helper_FakeNavigationDaemon.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int fakeDaemonSetName = 0x1000;
constexpr int fakeDaemonMotion = 0;
constexpr int fakeDaemonPress = 1;
constexpr int fakeDaemonRelease = 2;

} // namespace

FakeNavigationDaemon::FakeNavigationDaemon(const QString& socketPath)
    : m_path(socketPath)
{
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path that does not fit together with its terminating zero leaves m_listenFd at -1, so
    // isListening() is false and no thread is started.
    if (size_t(path.size()) >= sizeof(address.sun_path))
        return;
    // The structure was zero-initialised, so the copied path stays terminated. A socket file left
    // at the path would make bind() fail, hence the unlink before it.
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ::unlink(path.constData());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(fd, 4) != 0
        || ::pipe2(m_wakeFds, O_CLOEXEC) != 0) {
        ::close(fd);
        return;
    }
    m_listenFd = fd;
    m_thread = std::thread([this] { run(); });
}

FakeNavigationDaemon::~FakeNavigationDaemon()
{
    vanish();
    for (int& fd : m_wakeFds)
        if (fd >= 0)
            ::close(std::exchange(fd, -1));
}

QByteArray FakeNavigationDaemon::clientName() const
{
    std::lock_guard lock(m_mutex);
    return m_name;
}

bool FakeNavigationDaemon::hasClient() const
{
    std::lock_guard lock(m_mutex);
    return m_clientFd >= 0;
}

void FakeNavigationDaemon::closeClient()
{
    std::lock_guard lock(m_mutex);
    if (m_clientFd >= 0)
        ::close(std::exchange(m_clientFd, -1));
    m_input.clear();
    m_handshakeDone = false;
}

void FakeNavigationDaemon::vanish()
{
    // The byte in the pipe ends poll() at once; without it run() could take up to its timeout of
    // 1000 ms to notice m_stop. The join comes before the sockets are closed, so the thread never
    // polls a descriptor closed here.
    m_stop = true;
    if (m_wakeFds[1] >= 0) {
        const char byte = 0;
        [[maybe_unused]] const ssize_t written = ::write(m_wakeFds[1], &byte, 1);
    }
    if (m_thread.joinable())
        m_thread.join();
    closeClient();
    std::lock_guard lock(m_mutex);
    if (m_listenFd >= 0) {
        ::close(std::exchange(m_listenFd, -1));
        ::unlink(QFile::encodeName(m_path).constData());
    }
}

void FakeNavigationDaemon::sendWords(const int (&words)[8])
{
    std::lock_guard lock(m_mutex);
    if (m_clientFd < 0)
        return;
    const char* data = reinterpret_cast<const char*>(words);
    size_t left = sizeof(words);
    // send() may take fewer than the 32 bytes, so the loop goes on until the event is whole.
    // MSG_NOSIGNAL turns a lost client into an error return instead of a SIGPIPE that would end
    // the test process.
    while (left > 0) {
        const ssize_t sent = ::send(m_clientFd, data, left, MSG_NOSIGNAL);
        if (sent <= 0)
            return;
        data += sent;
        left -= size_t(sent);
    }
}

void FakeNavigationDaemon::sendMotion(int x, int y, int z, int rx, int ry, int rz, unsigned int periodMs)
{
    const int words[8] = {fakeDaemonMotion, x, y, z, rx, ry, rz, int(periodMs)};
    sendWords(words);
}

void FakeNavigationDaemon::sendButton(bool press, int button)
{
    const int words[8] = {press ? fakeDaemonPress : fakeDaemonRelease, button, 0, 0, 0, 0, 0, 0};
    sendWords(words);
}

void FakeNavigationDaemon::run()
{
    while (!m_stop) {
        int client;
        {
            std::lock_guard lock(m_mutex);
            client = m_clientFd;
        }
        pollfd fds[3] = {{m_wakeFds[0], POLLIN, 0}, {m_listenFd, POLLIN, 0}, {client, POLLIN, 0}};
        if (::poll(fds, client >= 0 ? 3 : 2, 1000) <= 0)
            continue;
        if (fds[0].revents)
            return;
        if (fds[1].revents & POLLIN) {
            const int accepted = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (accepted >= 0) {
                // closeClient() locks m_mutex itself and std::mutex is not recursive, so it has to
                // run before the lock below. The new client replaces the current one and starts
                // with empty input and its handshake pending.
                closeClient();
                std::lock_guard lock(m_mutex);
                m_clientFd = accepted;
                m_name.clear();
                ++m_connections;
            }
            continue;
        }
        if (client < 0 || !(fds[2].revents & (POLLIN | POLLHUP)))
            continue;
        char buffer[512];
        const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
        if (got <= 0) {
            closeClient();
            continue;
        }
        std::lock_guard lock(m_mutex);
        m_input.append(buffer, got);
        if (!m_handshakeDone) {
            if (m_input.size() < 4)
                continue;
            // The client's magic with its protocol version; protocol 1 is answered.
            int magic;
            std::memcpy(&magic, m_input.constData(), 4);
            m_input.remove(0, 4);
            // Keeps the upper three bytes and puts 1 in the lowest: 0x12345603 would be answered
            // with 0x12345601.
            const int answer = (magic & ~0xff) | 1;
            ::send(m_clientFd, &answer, 4, MSG_NOSIGNAL);
            m_handshakeDone = true;
        }
        while (m_input.size() >= 32) {
            int words[8];
            std::memcpy(words, m_input.constData(), 32);
            m_input.remove(0, 32);
            if (words[0] != fakeDaemonSetName)
                continue;
            // Each request carries up to 24 bytes of the name and, in its last word, the chunk's
            // index (high half) and the bytes left from it on (low half).
            const int index = (words[7] >> 16) & 0xffff;
            const int left = words[7] & 0xffff;
            // A name of 30 bytes comes as index 0 with 30 left, which adds 24 bytes, and index 1
            // with 6 left, which adds the other 6; m_name is replaced only at that point.
            if (index == 0) {
                m_pendingName.clear();
                m_nameLength = left;
            }
            m_pendingName.append(reinterpret_cast<const char*>(&words[1]), std::min(24, left));
            if (m_pendingName.size() >= m_nameLength)
                m_name = m_pendingName.left(m_nameLength);
        }
    }
}
