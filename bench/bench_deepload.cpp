// Opening large scene files in the main window, from the load's start until the board is shown
// and the window no longer loads: a chain of 100,000 groups each in the one before (kept 256
// levels deep), a flat board of 100,000 overlapping pictures, and 1,000 pictures in groups nested
// three deep. Beside each, in the same run, two floors: reading the same rows from SQLite alone, and
// making the same items and nesting them without a scene. Medians of a few opens. Then the chain
// again, cancelled at points of its load (after a few turns of the event loop, and once its first
// items are on the board): the longest wait of a cancel, and of closing the window.
// Arguments: how many times to open each file (3), and a word of the names of the boards to open
// (all; "cancel" for the cancels alone). Run in Release.
#include "helper_BoardScene.h"
#include "helper_MainWindowFixture.h"

#include "files/SaveLoadHandler.h"
#include "images/GraphicsImageItem.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The nesting a load keeps; deeper items go into the last level kept.
constexpr int keptDepth = 256;

std::vector<BoardRow> chainRows(int length)
{
    std::vector<BoardRow> rows;
    rows.resize(size_t(length));
    for (int i = 1; i <= length; ++i)
        rows[size_t(i - 1)] = { i - 1, false, QTransform::fromTranslate(0.05, 0.05), {} };
    return rows;
}

std::vector<BoardRow> flatRows(int count)
{
    std::vector<BoardRow> rows;
    rows.resize(size_t(count));
    for (int i = 0; i < count; ++i)
        rows[size_t(i)] = { 0, true, QTransform::fromTranslate((i % 316) * 12.0, (i / 316) * 12.0), {} };
    return rows;
}

// 10 groups of 10 groups of 10 pictures.
std::vector<BoardRow> nestedPictureRows()
{
    std::vector<BoardRow> rows;
    for (int outer = 0; outer < 10; ++outer) {
        rows.push_back({ 0, false, QTransform::fromTranslate(outer * 800.0, 0), {} });
        const int outerId = int(rows.size());
        for (int inner = 0; inner < 10; ++inner) {
            rows.push_back({ outerId, false, QTransform::fromTranslate(0, inner * 70.0), {} });
            const int innerId = int(rows.size());
            for (int picture = 0; picture < 10; ++picture)
                rows.push_back({ innerId, true, QTransform::fromTranslate(picture * 70.0, 0), {} });
        }
    }
    return rows;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Floor: the rows a load reads, through the same driver, without making anything of them.
double readRowsAlone(const QString& path)
{
    QElapsedTimer clock;
    clock.start();
    const QString connection = QStringLiteral("bench floor");
    qint64 cells = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.open();
        for (const char* table : { "items", "items_groups", "items_images" }) {
            QSqlQuery query(db);
            query.setForwardOnly(true);
            query.exec(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
            const int columns = query.record().count();
            while (query.next()) {
                for (int column = 0; column < columns; ++column)
                    cells += query.value(column).isValid() ? 1 : 0;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return cells > 0 ? clock.nsecsElapsed() / 1e6 : -1;
}

// Floor: the same items made, placed and nested (as deep as a load keeps) without a scene.
double makeItemsAlone(const std::vector<BoardRow>& rows)
{
    QElapsedTimer clock;
    clock.start();
    std::vector<GraphicsItem*> made(rows.size() + 1, nullptr);
    std::vector<int> depth(rows.size() + 1, 0);
    std::vector<int> placedIn(rows.size() + 1, 0);
    std::vector<GraphicsItem*> tops;
    for (size_t i = 1; i <= rows.size(); ++i) {
        const BoardRow& row = rows[i - 1];
        GraphicsItem* item = row.picture ? static_cast<GraphicsItem*>(new GraphicsImageItem())
                                         : static_cast<GraphicsItem*>(new GraphicsGroupItem());
        item->setTransform(row.place);
        made[i] = item;
        int parent = row.parent;
        // A parent at the deepest level kept takes no children: they go where it went.
        if (parent > 0 && depth[size_t(parent)] >= keptDepth)
            parent = placedIn[size_t(parent)];
        placedIn[i] = parent;
        if (parent > 0) {
            static_cast<QGraphicsItem*>(item)->setParentItem(made[size_t(parent)]);
            depth[i] = depth[size_t(parent)] + 1;
        } else {
            tops.push_back(item);
        }
    }
    const double elapsed = clock.nsecsElapsed() / 1e6;
    // Deleted leaves first: a deep tree deleted from its top would recurse once per level.
    for (size_t i = rows.size(); i >= 1; --i)
        delete made[i];
    return elapsed;
}

} // namespace

struct DeepLoadBench
{
    // The load in the window, from its start until the window no longer loads, with the board
    // shown.
    static double open(MainWindow& window, const QString& path, qsizetype& shown)
    {
        QEventLoop loop;
        QObject::connect(MainWindowTestAccess::saveLoadHandler(window), &SaveLoadHandler::loadFinished, &loop, [&loop]() { loop.quit(); });
        QElapsedTimer clock;
        clock.start();
        MainWindowTestAccess::saveLoadHandler(window)->load(path);
        loop.exec();
        while (window.isLoading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        // The first paint of the whole board.
        window.repaint();
        const double elapsed = clock.nsecsElapsed() / 1e6;
        shown = MainWindowTestAccess::scene(window)->graphicsItems().size();
        MainWindowTestAccess::scene(window)->clearScene();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return elapsed;
    }

    // How long a cancel (or closing the window) takes, asked for after the given turns of the event
    // loop, or once the first items are on the board (turns < 0). Closing deletes the window.
    static double cancel(QPointer<MainWindow>& window, const QString& path, int turns, bool close)
    {
        MainWindowTestAccess::saveLoadHandler(*window)->load(path);
        while (!window->isLoading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        for (int i = 0; i < turns && window->isLoading(); ++i)
            QCoreApplication::processEvents();
        while (turns < 0 && window->isLoading() && MainWindowTestAccess::scene(*window)->graphicsItems().isEmpty())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        QElapsedTimer clock;
        clock.start();
        if (close) {
            window->close();
            while (window)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
            return clock.nsecsElapsed() / 1e6;
        }
        window->cancelAndWaitForLoadJobs();
        const double elapsed = clock.nsecsElapsed() / 1e6;
        MainWindowTestAccess::scene(*window)->clearScene();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return elapsed;
    }
};

int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    for (const char* name : { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME" })
        qputenv(name, home.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int opens = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    MainWindowFixture fixture;
    if (!fixture.setUp())
        return 1;
    QPointer<MainWindow> window = fixture.createWindow();
    window->resize(1600, 900);
    window->show();

    struct Board
    {
        const char* name;
        std::vector<BoardRow> rows;
    };
    const std::vector<Board> boards = {
        { "chain of 100,000 groups", chainRows(100000) },
        { "flat board of 100,000 pictures", flatRows(100000) },
        { "1,000 pictures in nested groups", nestedPictureRows() },
    };
    int result = 0;
    for (const Board& board : boards) {
        if (!QString::fromLatin1(board.name).contains(only))
            continue;
        const QString path = home.filePath(QStringLiteral("board.brw"));
        if (!writeBoardScene(path, board.rows)) {
            std::printf("%s: the scene file could not be written\n", board.name);
            result = 1;
            continue;
        }
        std::vector<double> loads;
        std::vector<double> reads;
        std::vector<double> makes;
        qsizetype shown = 0;
        for (int round = 0; round < opens && window; ++round) {
            loads.push_back(DeepLoadBench::open(*window, path, shown));
            reads.push_back(readRowsAlone(path));
            makes.push_back(makeItemsAlone(board.rows));
        }
        std::printf("%-32s open %9.1f ms (%lld items shown); floors: rows from SQLite alone %8.1f ms, items made "
                    "without a scene %8.1f ms\n",
                    board.name, median(loads), static_cast<long long>(shown), median(reads), median(makes));
        std::fflush(stdout);
        if (shown != qsizetype(board.rows.size()))
            result = 1;
    }

    if (QStringLiteral("cancel").contains(only)) {
        const QString path = home.filePath(QStringLiteral("board.brw"));
        if (!writeBoardScene(path, chainRows(100000)))
            return 1;
        for (const bool close : { false, true }) {
            double longest = 0;
            for (const int turns : { 0, 1, 4, 16, 64, -1 }) {
                if (!window) {
                    window = fixture.createWindow();
                    window->resize(1600, 900);
                    window->show();
                }
                longest = std::max(longest, DeepLoadBench::cancel(window, path, turns, close));
            }
            std::printf("%-32s %s during the load of the chain: longest %7.1f ms\n", "cancel",
                        close ? "closing the window" : "a cancel", longest);
            std::fflush(stdout);
        }
    }
    delete window.data();
    fixture.tearDown();
    return result;
}
