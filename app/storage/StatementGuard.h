#pragma once

// Statements on scene files and autosave databases run schema that someone else wrote. Every
// connection to such a file is opened through `StatementGuard::openUntrusted`, which turns off
// what a file could make run on its own (triggers, views, functions its schema names), refuses a
// schema whose columns compute their values, bounds the size of every value and installs a check
// that a running statement consults. A guard object on the running thread gives that check a
// cancel question and a time bound; without one a statement is never stopped.

#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <chrono>
#include <functional>

struct sqlite3;

class StatementGuard
{
public:
    // Why the last statement of this thread was stopped.
    enum class Stop {
        None,
        Cancelled,
        TimedOut,
    };

    // Statements of this thread stop when `cancelled` returns true or, with a bound greater than
    // zero, once the bound has passed. Guards nest: the inner one adds its conditions to the outer.
    explicit StatementGuard(std::function<bool()> cancelled, std::chrono::milliseconds bound = {});
    explicit StatementGuard(std::chrono::milliseconds bound);
    ~StatementGuard();
    StatementGuard(const StatementGuard&) = delete;
    StatementGuard& operator=(const StatementGuard&) = delete;

    // Opens the connection and makes it safe for a file not yet verified. The error of a failed
    // open; a connection that cannot be made safe is closed again and reported as not opened, and
    // a file whose schema would compute values on reading is refused as a damaged one.
    static QSqlError openUntrusted(QSqlDatabase& db);
    // The same for a handle opened without the Qt driver: no error when the handle may be used.
    static QSqlError protect(sqlite3* handle);

    // What stopped the last statement that was stopped on this thread since the outermost guard
    // began; Stop::None when none was.
    static Stop lastStop();

    // The question of this thread's guards, for a guard on another thread that works for this
    // one: true once any of them would stop a statement here. It reads the guards themselves, so
    // this thread waits for that work while they live.
    static std::function<bool()> stopQuestion();

    // A time bound for statements over a whole file of the given size: generous enough for a
    // slow disk to read the file several times over.
    static std::chrono::milliseconds boundForFile(qint64 size);

private:
    static int check(void*);
    // Why a statement under the guards from innermost outwards is to stop now, if it is.
    static Stop stopFor(const StatementGuard* innermost);

    std::function<bool()> m_cancelled;
    QDeadlineTimer m_deadline;
    StatementGuard* m_outer = nullptr;
};
