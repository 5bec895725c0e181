// GUI-thread cost of writing one history report into the scene database: moves of 1, 100 and
// 5,000 items and the add of a group of 1,000 items. Each round starts from an empty working copy,
// as after a flush.

#include "helper_ViewFixture.h"

#include "commands/AddCommand.h"
#include "commands/MoveCommand.h"
#include "core/Setting.h"
#include "files/CommandSaver.h"
#include "files/SaveLoadHandler.h"
#include "history/CommandHandler.h"
#include "scene/BigRational.h"
#include "scene/GraphicsDrawItem.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "storage/SceneSerializerSqlite.h"
#include "transfer/LocalServer.h"
#include "view/GraphicsView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QThreadPool>
#include <cstdio>
#include <memory>

namespace {

// Members are destroyed in reverse order: the fixture is declared first and goes last, and the
// pool outlives the server that was built on it.
struct Bench
{
    Bench()
    {
        // The temporary root is set before the server is created, so that the server's files go
        // into this bench's own folder.
        Setting(QStringLiteral("TemporaryDirectory"), QString(), 2, 1, QStringLiteral("General Settings"))
            .setValue(dir.path());
        server = std::make_unique<LocalServer>(pool);
        serializer = std::make_unique<SceneSerializerSqlite>(*server);
        handler = new SaveLoadHandler(nullptr, nullptr, *v.history, nullptr, *v.scene, nullptr, nullptr, nullptr, *v.view,
                                      *serializer);
    }
    ~Bench()
    {
        // The handler holds references to the history, the scene and the serializer, so it goes
        // first, while they still exist. The serializer is reset before the server it was built on
        // is destroyed.
        delete handler;
        v.history->clear();
        v.scene->clearScene();
        serializer.reset();
    }

    void flush()
    {
        // The sync runs on a thread of its own, and the wait holds the caller until it has
        // finished. The wait is also needed because a QThread must not be destroyed while it runs.
        std::unique_ptr<QThread> thread(QThread::create([this]() { serializer->sync(true); }));
        thread->start();
        thread->wait();
    }

    GraphicsDrawItem* drawing(GraphicsItem* parent)
    {
        auto* item = new GraphicsDrawItem;
        // The counter rises before use, so the drawings get the distinct order values 1, 2, 3 and
        // so on.
        item->setOrderValue(BigRational(double(++count)));
        if (parent)
            item->setParentItem(parent);
        // The parent is set before the item is stored, and the item takes the id that storing
        // returns.
        item->setId(serializer->storeItems(item, -1).value());
        return item;
    }

    // Mean milliseconds of writing the report of the one command, over the rounds.
    double timeReport(BaseCommand* command, int rounds)
    {
        double total = 0;
        for (int i = 0; i < rounds; ++i) {
            // Flushed before the timer starts, so only the saving is measured. The command is not
            // executed again: the same report is written in each round.
            flush();
            QElapsedTimer timer;
            timer.start();
            handler->commandSaver()->saveCommand({ command }, CommandHandler::Redone);
            total += double(timer.nsecsElapsed()) / 1e6;
        }
        return total / rounds;
    }

    ViewFixture v;
    QTemporaryDir dir;
    QThreadPool pool;
    std::unique_ptr<LocalServer> server;
    std::unique_ptr<SceneSerializerSqlite> serializer;
    SaveLoadHandler* handler = nullptr;
    int count = 0;
};

void report(const char* what, int items, double ms)
{
    // Milliseconds times 1,000 over the items gives microseconds per item: 5 ms for 1,000 items
    // prints 5.00.
    std::printf("%-28s %6d items  %9.3f ms  %7.2f us/item\n", what, items, ms, ms * 1000.0 / items);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int n : { 1, 100, 1000, 5000 }) {
        // A new bench for each size, so no items or stored rows carry over from the size before.
        Bench b;
        QList<GraphicsItem*> items;
        for (int i = 0; i < n; ++i) {
            GraphicsDrawItem* item = b.drawing(nullptr);
            b.v.scene->addItem(item, false);
            items.append(item);
        }
        auto* move = new MoveCommand(b.v.view, b.v.scene, items, QPointF(), nullptr, 0);
        // The move gets its offset and records its transforms before it is executed, so the report
        // describes items that have really moved.
        move->updateInteraction(QPointF(25, 10));
        move->recordTransforms();
        b.v.history->execute(move);
        // Small moves are averaged over 20 rounds because a single short time varies more. From
        // 1,000 items on, 5 rounds are used.
        report("move", n, b.timeReport(move, n >= 1000 ? 5 : 20));
    }
    {
        Bench b;
        auto* group = new GraphicsGroupItem;
        // The group is stored first, so it already has its id when its drawings are stored under
        // it.
        group->setId(b.serializer->storeItems(group, -1).value());
        for (int i = 0; i < 1000; ++i)
            b.drawing(group);
        // Only the group is handed to the command. The drawings come along as its children.
        auto* add = new AddCommand(b.v.scene, QList<GraphicsItem*> { group });
        b.v.history->execute(add);
        // 1,001 counts the group itself and its 1,000 drawings.
        report("add of a group", 1001, b.timeReport(add, 5));
    }
    return 0;
}
