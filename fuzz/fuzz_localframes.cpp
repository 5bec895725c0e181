// What another process may send to an instance: the input goes through the request and list
// readers, and over a real socket, in pieces, into the frame reader of a connection that shares a
// frame budget, as the local server's connections do. Every other frame read is held until the
// connection ends, as a frame that waits to be handled; what must hold: the frames held never take
// more than the budget, and all of it is free again once the connection and its frames are gone.
//
// Seeds from the instances' own writers: BRIMLOW_FUZZ_WRITE_SEEDS=corpus ./fuzz_localframes, then
// ./fuzz_localframes corpus -timeout=5

#include "helper_FuzzSupport.h"

#include "transfer/LocalFrameBudget.h"
#include "transfer/LocalMessageUtils.h"
#include "transfer/SocketMonitor.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QLocalSocket>

#include <cstdint>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A request as one instance sends another: the command, then its paths as a list of texts.
QByteArray openFilesRequest(const QStringList& paths)
{
    QByteArray data;
    {
        QDataStream stream(&data, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_5_15);
        stream << paths;
    }
    return localRequestPayload(QStringLiteral("openFiles"), data);
}

// Bare request payloads (for the request and list readers) and framed ones (for the connection),
// one frame alone and several in a row; the first byte of a framed seed is the length's high byte,
// which makes the pieces one byte each.
QList<QByteArray> seeds()
{
    const QByteArray two = openFilesRequest({ QStringLiteral("/tmp/a.brw"), QStringLiteral("/home/u/Bilder/ü.png") });
    const QByteArray none = openFilesRequest({});
    const QByteArray bare = localRequestPayload(QStringLiteral("activate"), QByteArray());
    QByteArray list;
    {
        QDataStream stream(&list, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_5_15);
        stream << QStringList { QStringLiteral("x"), QString(), QStringLiteral("yz") };
    }
    return { two, none, list, frameLocalMessage(two), frameLocalMessage(bare) + frameLocalMessage(none),
             frameLocalMessage(QByteArray()) + frameLocalMessage(list) };
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    writeFuzzSeedsIfAsked(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_localframes";
    static char* argv[] = { name, nullptr };
    static QCoreApplication* app = [] {
        // The refusals are expected by the thousand; printing them would only slow the search.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        return new QCoreApplication(argc, argv);
    }();
    Q_UNUSED(app);

    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    QString command;
    QByteArray rest;
    readLocalRequest(input, &command, &rest);
    QStringList list;
    readLocalStringList(input, &list);

    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0)
        return 0;
    auto* socket = new QLocalSocket;
    if (!socket->setSocketDescriptor(fds[0])) {
        delete socket;
        ::close(fds[1]);
        return 0;
    }
    // The first byte's high half picks the budget, from 32 bytes to 4 KiB, so that floods of
    // frames find it short.
    const LocalFrameBudget budget(qint64(32) << (size > 0 ? (data[0] >> 4) % 8 : 0));
    QList<LocalFrameBudget::Hold> waiting;
    auto* owner = new QObject;
    auto* monitor = new SocketMonitor(owner, socket, budget);
    bool ended = false;
    QObject::connect(monitor, &SocketMonitor::disconnected, owner, [&ended]() { ended = true; });
    QObject::connect(monitor, &SocketMonitor::finishedReading, owner,
                     [&waiting, &budget](const QByteArray& frame, bool success, const LocalFrameBudget::Hold& hold) {
                         // A connection that ends in a frame's midst reports the frame failed,
                         // holding nothing of the budget.
                         if (!success) {
                             if (hold || !frame.isEmpty())
                                 std::abort();
                             return;
                         }
                         if (!hold || budget.inUse() > budget.limit() || budget.inUse() < frame.size())
                             std::abort();
                         QString frameCommand;
                         QByteArray frameData;
                         readLocalRequest(frame, &frameCommand, &frameData);
                         if (frame.size() % 2)
                             waiting.append(hold);
                     });

    // The first byte picks the size of the pieces, so that frames also arrive trickled.
    const size_t piece = size > 0 ? size_t(data[0] % 16) + 1 : 1;
    for (size_t offset = 0; offset < size; offset += piece) {
        if (::send(fds[1], data + offset, qMin(piece, size - offset), MSG_NOSIGNAL) < 0)
            break;
        QCoreApplication::processEvents();
    }
    ::close(fds[1]);
    for (int i = 0; i < 100 && !ended; ++i)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete owner;
    waiting.clear();
    if (budget.inUse() != 0)
        std::abort();
    return 0;
}
