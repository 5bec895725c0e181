// Flush cost of the scene database: merging 1,000 and 10,000 changed item rows into the autosave
// file, and how long one item write to the working copy takes while a flush runs.

#include "BenchTempRoot.h"
#include "storage/SceneDatabase.h"
#include "storage/SceneSerializerSqlite.h"
#include "storage/VariantCodec.h"
#include "transfer/LocalServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QTransform>
#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {

using DBType = SceneSerializerSqlite::DBType;
using AccessMode = SceneSerializer::AccessMode;

// The order must match what itemValues returns after its leading id: eight columns here, nine
// values there. The id has no entry because buildUpsertSql takes it as the key column.
const QStringList itemColumns { "name", "transform", "sort_order", "z", "opacity", "parent", "locked", "comment" };

// Builds one row whose name, transform, sort order and z all depend on the id. Id 3 gives "item
// 3", a shift by (3, 6) with a rotation of 15 degrees, "order 3" and z 3.0.
QList<QVariant> itemValues(qint64 id)
{
    const QString transform = variantToString(QTransform().translate(double(id), 2.0 * double(id)).rotate(15));
    return { id, QStringLiteral("item %0").arg(id), transform, QStringLiteral("order %0").arg(id), double(id), 1.0,
             qint64(-1), 0, QString() };
}

// Opens a connection, builds the statement and commits for a single row, so a latency sample
// covers all of that and not just the query.
bool writeItem(SceneSerializerSqlite& serializer, qint64 id)
{
    auto handle = serializer.openConnection(DBType::Memory, AccessMode::Write, nullptr, false);
    if (handle->error.isSet())
        return false;
    if (runQuery(buildUpsertSql("items", "id", itemColumns), itemValues(id), handle->connection).type()
        != QSqlError::NoError)
        return false;
    return handle->commit().isOk();
}

// Writes ids first to first + count - 1 through one connection with one commit at the end. A
// failing row returns before that commit.
bool writeItems(SceneSerializerSqlite& serializer, qint64 first, int count)
{
    auto handle = serializer.openConnection(DBType::Memory, AccessMode::Write, nullptr, false);
    if (handle->error.isSet())
        return false;
    const QString statement = buildUpsertSql("items", "id", itemColumns);
    for (int i = 0; i < count; ++i) {
        if (runQuery(statement, itemValues(first + i), handle->connection).type() != QSqlError::NoError)
            return false;
    }
    return handle->commit().isOk();
}

// Runs on a thread of its own, as the flush thread and the scene-file saver do.
qint64 timedSync(SceneSerializerSqlite& serializer)
{
    // Stays -1 unless the sync succeeds; benchFlush skips negative times.
    qint64 ns = -1;
    // The lambda writes to locals of this function by reference, so the thread has to be waited
    // for before the function returns.
    std::unique_ptr<QThread> thread(QThread::create([&]() {
        QElapsedTimer timer;
        timer.start();
        if (serializer.sync(true).isOk())
            ns = timer.nsecsElapsed();
    }));
    thread->start();
    thread->wait();
    return ns;
}

// Advances the caller's nextId after each batch, so every round flushes rows with new ids: 0 to
// 999, then 1000 to 1999, and so on.
void benchFlush(SceneSerializerSqlite& serializer, qint64& nextId, int rows)
{
    const int rounds = 3;
    qint64 best = -1;
    for (int r = 0; r < rounds; ++r) {
        if (!writeItems(serializer, nextId, rows)) {
            std::printf("flush %d rows: write failed\n", rows);
            return;
        }
        nextId += rows;
        const qint64 ns = timedSync(serializer);
        // The first good round replaces the -1, later ones only if they are faster.
        if (ns >= 0 && (best < 0 || ns < best))
            best = ns;
    }
    std::printf("flush of %6d changed rows: %8.2f ms (best of %d), %7.2f us per row\n", rows, double(best) / 1e6,
                rounds, double(best) / 1e3 / rows);
}

// With duringFlush set, 10,000 rows are written first so that the flush has work, then single
// writes are timed on this thread while another one syncs.
void benchWriteLatency(SceneSerializerSqlite& serializer, qint64& nextId, bool duringFlush)
{
    if (duringFlush && !writeItems(serializer, nextId, 10000))
        return;
    nextId += duringFlush ? 10000 : 0;
    // Set before the thread starts, so the loop below can't mistake a flush that hasn't begun for
    // one that has ended. Atomic because the flusher clears it while the loop reads it.
    std::atomic<bool> flushing { duringFlush };
    std::unique_ptr<QThread> flusher;
    if (duringFlush) {
        flusher.reset(QThread::create([&]() {
            serializer.sync(true);
            flushing = false;
        }));
        flusher->start();
        QThread::msleep(1);
    }
    QList<qint64> samples;
    // Without a flush this takes 2000 samples. With one it stops when the flush ends, but not
    // before 50 samples: if the flush ends after 10 writes, 40 more follow.
    for (int i = 0; i < 2000 && (!duringFlush || flushing || samples.size() < 50); ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!writeItem(serializer, nextId++))
            break;
        samples.append(timer.nsecsElapsed());
    }
    // Also reached when a write fails. The thread uses flushing and the serializer, and a QThread
    // must not be destroyed while it runs.
    if (flusher)
        flusher->wait();
    if (samples.isEmpty())
        return;
    std::sort(samples.begin(), samples.end());
    // For 2000 samples the median is index 1000 and p99 index 1980; for 50 samples they are 25 and
    // 49, so p99 is then the maximum.
    std::printf("one item write %s: median %7.1f us, p99 %7.1f us, max %8.1f us (%lld writes)\n",
                duringFlush ? "during a flush of 10,000 rows" : "without a flush             ",
                double(samples[samples.size() / 2]) / 1e3, double(samples[samples.size() * 99 / 100]) / 1e3,
                double(samples.last()) / 1e3, static_cast<long long>(samples.size()));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BenchTempRoot root;
    QThreadPool pool;
    LocalServer server(pool);
    qint64 nextId = 0;
    {
        // The inner block destroys the serializer before the server it was given and the pool
        // behind that.
        SceneSerializerSqlite serializer(server);
        timedSync(serializer); // creates the autosave file
        benchFlush(serializer, nextId, 1000);
        benchFlush(serializer, nextId, 10000);
        benchWriteLatency(serializer, nextId, false);
        benchWriteLatency(serializer, nextId, true);
        timedSync(serializer);
    }
    return 0;
}
