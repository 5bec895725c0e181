/*
 * Drives a CommandHandler through execute, undo, redo, grouping, trimming and clearing, and checks
 * what it does to commands and what it announces. Scripted commands write their runs into one
 * shared string list, a signal recorder writes the handler's announcements into another, and an
 * assert hook collects reported misuse. Tests compare these lists whole, so order and absence
 * count as much as content. The lists for runs and asserts are emptied before each test function
 * or data row, while handlers and recorders are local to a test.
 */
#include "helper_scriptedcommand.h"

#include "core/SoftAssert.h"
#include "history/CommandGroupScope.h"
#include "history/CommandHandler.h"

#include <QPointer>
#include <QSet>
#include <QTest>

#include <stdexcept>

namespace {

// Records every announcement of the history as one line, in order.
class SignalLog
{
public:
    // The connections last as long as the handler and the lambdas hold this, so the recorder must
    // stay at one address and the handler must announce nothing once the recorder is gone.
    explicit SignalLog(CommandHandler* handler)
    {
        QObject::connect(handler, &CommandHandler::changed, handler, [this] { lines.append("changed"); });
        QObject::connect(handler, &CommandHandler::aboutToExecuteCommands, handler,
                         [this] { lines.append("about"); });
        // The line is the numeric execute type and the names in the order the handler passes them.
        // Execute is 0, undo 1 and redo 2, so undoing a group of B and C gives "1 C,B".
        QObject::connect(handler, &CommandHandler::commandsExecuted, handler,
                         [this](const QList<BaseCommand*>& commands, CommandHandler::ExecuteType type) {
                             QStringList names;
                             for (BaseCommand* command : commands)
                                 names.append(command->objectName());
                             lines.append(QStringLiteral("%1 %2").arg(int(type)).arg(names.join(',')));
                         });
    }
    // Hands out the lines and leaves the list empty, so the next check sees only what was
    // announced since this call.
    QStringList take() { return std::exchange(lines, {}); }

    QStringList lines;
};

// A command whose first run fails by throwing, as a command may when what it changes is gone.
class ThrowingCommand : public ScriptedCommand
{
public:
    using ScriptedCommand::ScriptedCommand;
    // The base redo runs first, so the log line, the counter and the done flag are already set
    // when the exception leaves. That is why "redo T" still shows up in the log of a failed
    // command.
    void redo() override
    {
        ScriptedCommand::redo();
        throw std::runtime_error("redo failed");
    }
};

} // namespace

// QtTest runs each private slot as a test, with init before it and cleanup after it, once per data
// row where a matching _data slot exists. Helpers therefore sit in the plain private section,
// where they aren't taken for tests.
class TestCommandHandler : public QObject
{
    Q_OBJECT

private:
    QStringList m_asserts;
    QStringList m_log;

    // The new command has no owner until it is passed to execute, after which the handler deletes
    // it. Tests that need to see the deletion hold it in a QPointer, which turns null.
    ScriptedCommand* command(const QString& name, bool changes = true)
    {
        return new ScriptedCommand(name, &m_log, changes);
    }
    // Compares only the end of each line, since a report starts with the failed condition, as in
    // "Assert (false): Unbalanced command grouping...". assertTexts checks the full text.
    bool assertedWith(const QString& message) const
    {
        for (const QString& line : m_asserts) {
            if (line.endsWith(message))
                return true;
        }
        return false;
    }
    // Counts undo steps by using them up, so afterwards the cursor stands at the start of the
    // history. Several tests rely on this and read the start's cursorId or redo everything from
    // there.
    int undoSteps(CommandHandler& handler)
    {
        int steps = 0;
        while (handler.canUndo()) {
            handler.undo();
            ++steps;
        }
        return steps;
    }

private slots:
    void init()
    {
        m_asserts.clear();
        m_log.clear();
        // The hook collects reports in place of the default handling, so misuse can be provoked
        // and checked afterwards. Tests that expect no misuse check that the list stayed empty.
        setAssertHook([this](const QString& message) { m_asserts.append(message); });
    }
    // An empty hook removes the lambda, which holds this and would otherwise outlive the test
    // object.
    void cleanup() { setAssertHook({}); }

    void baseCommandDefaults()
    {
        BaseCommand a;
        BaseCommand b;
        QVERIFY(!a.isDone());
        QVERIFY(a.isUndone());
        QVERIFY(a.hasChanges());
        QVERIFY(!a.uuid().isNull());
        QVERIFY(a.uuid() != b.uuid());
        // The id has to survive redo and undo, because other tests compare the handler's cursorId
        // with a command's uuid after the command has been undone and redone.
        const QUuid id = a.uuid();
        a.redo();
        QVERIFY(a.isDone());
        QVERIFY(!a.isUndone());
        a.undo();
        QVERIFY(a.isUndone());
        QCOMPARE(a.uuid(), id);
        QCOMPARE(QString::fromLatin1(a.metaObject()->className()), QStringLiteral("BaseCommand"));
        QVERIFY(!a.parent());
    }

    void executeRunsAndCommits()
    {
        CommandHandler handler;
        SignalLog signalLog(&handler);
        // An empty history already has a non-null id for its start, so a caller can remember that
        // state like any other and compare against it later.
        const QUuid start = handler.cursorId();
        QVERIFY(!start.isNull());
        QVERIFY(!handler.canUndo());
        QVERIFY(!handler.canRedo());
        QCOMPARE(handler.undoLimit(), 200);

        ScriptedCommand* a = command("A");
        handler.execute(a);
        QCOMPARE(m_log, QStringList{"redo A"});
        QCOMPARE(a->hasChangesCount, 1);
        QVERIFY(a->isDone());
        // "about" comes before the command is run, and "changed" comes last, after the executed
        // commands have been announced.
        QCOMPARE(signalLog.take(), (QStringList{"about", "0 A", "changed"}));
        QVERIFY(handler.canUndo());
        QVERIFY(!handler.canRedo());
        QCOMPARE(handler.lastCommand(), a);
        QCOMPARE(handler.cursorId(), a->uuid());
        QVERIFY(m_asserts.isEmpty());
    }

    void commandWithoutChangesIsDropped()
    {
        CommandHandler handler;
        SignalLog signalLog(&handler);
        const QUuid start = handler.cursorId();
        // hasChanges will return false, so the handler runs the command once, deletes it and
        // commits nothing. The "about" line has gone out by then, and neither of the other two
        // signals follows it.
        QPointer<ScriptedCommand> a = command("A", false);
        handler.execute(a);
        QVERIFY(a.isNull());
        QCOMPARE(m_log, QStringList{"redo A"});
        QCOMPARE(signalLog.take(), QStringList{"about"});
        QVERIFY(!handler.canUndo());
        QCOMPARE(handler.lastCommand(), nullptr);
        QCOMPARE(handler.cursorId(), start);

        // Inside a group, a dropped command leaves the others of the group alone.
        {
            CommandGroupScope scope(&handler, this, QUuid::createUuid());
            handler.execute(command("B"));
            // C runs and is dropped, so the group commits with B alone and is announced as "0 B".
            handler.execute(command("C", false));
        }
        QCOMPARE(signalLog.take(), (QStringList{"about", "0 B", "changed"}));
    }

    void undoAndRedoWholeGroups()
    {
        CommandHandler handler;
        SignalLog signalLog(&handler);
        ScriptedCommand* a = command("A");
        ScriptedCommand* b = command("B");
        ScriptedCommand* c = command("C");
        handler.execute(a);
        {
            CommandGroupScope scope(&handler, this, QUuid::createUuid());
            handler.execute(b);
            handler.execute(c);
            // Nothing is announced before the outermost group closes.
            QCOMPARE(signalLog.take(), (QStringList{"about", "0 A", "changed", "about"}));
        }
        QCOMPARE(signalLog.take(), (QStringList{"0 B,C", "changed"}));
        // After a group, the cursor id is the uuid of its last command, here C. Undoing the group
        // moves it back to A, the last command of the group before.
        QCOMPARE(handler.cursorId(), c->uuid());
        m_log.clear();

        handler.undo();
        QCOMPARE(m_log, (QStringList{"undo C", "undo B"}));
        // A group is undone from back to front and announced in that same order, while redo runs
        // and announces it from front to back.
        QCOMPARE(signalLog.take(), (QStringList{"about", "1 C,B", "changed"}));
        QCOMPARE(handler.cursorId(), a->uuid());
        QVERIFY(handler.canUndo());
        QVERIFY(handler.canRedo());
        QVERIFY(b->isUndone());

        handler.undo();
        QVERIFY(!handler.canUndo());
        handler.redo();
        handler.redo();
        QCOMPARE(m_log, (QStringList{"undo C", "undo B", "undo A", "redo A", "redo B", "redo C"}));
        QCOMPARE(signalLog.take(), (QStringList{"about", "1 A", "changed", "about", "2 A", "changed", "about",
                                                "2 B,C", "changed"}));
        QCOMPARE(handler.cursorId(), c->uuid());
        QVERIFY(!handler.canRedo());
        // hasChanges is asked only after the first run.
        QCOMPARE(b->hasChangesCount, 1);
        // B ran once in execute and once in the second redo, which makes two. hasChanges stays at
        // one because redo doesn't ask again.
        QCOMPARE(b->redoCount, 2);
    }

    void undoAndRedoAtTheEnds()
    {
        CommandHandler handler;
        SignalLog signalLog(&handler);
        // With nothing to undo or redo the handler still sends "about", but no executed commands
        // and no "changed" follow. A listener can't count on the signals coming in pairs.
        handler.undo();
        QCOMPARE(signalLog.take(), QStringList{"about"});
        handler.redo();
        QCOMPARE(signalLog.take(), QStringList{"about"});
        QVERIFY(m_log.isEmpty());
    }

    void executeAfterUndoDropsRedoTail()
    {
        CommandHandler handler;
        QPointer<ScriptedCommand> a = command("A");
        QPointer<ScriptedCommand> b = command("B");
        handler.execute(a);
        handler.execute(b);
        handler.undo();
        handler.undo();
        QVERIFY(handler.canRedo());
        const QUuid start = handler.cursorId();
        // Both A and B are ahead of the cursor here, so committing C deletes the two of them and
        // leaves C as the single undo step.
        handler.execute(command("C"));
        QVERIFY(a.isNull());
        QVERIFY(b.isNull());
        QVERIFY(!handler.canRedo());
        QCOMPARE(undoSteps(handler), 1);
        // The groups that went were all after the start, so the start is still the same state.
        QCOMPARE(handler.cursorId(), start);
    }

    void undoLimitTrimsOldestGroups()
    {
        CommandHandler handler;
        const QUuid start = handler.cursorId();
        QPointer<ScriptedCommand> first = command("first");
        {
            CommandGroupScope scope(&handler, this, QUuid::createUuid());
            handler.execute(first);
            handler.execute(command("first2"));
        }
        // The group of two counts as one step, so with these 199 the history holds exactly 200
        // groups, the default limit, and nothing has been trimmed yet. The next execute makes 201
        // and pushes out the oldest group.
        for (int i = 0; i < 199; ++i)
            handler.execute(command(QString::number(i)));
        QVERIFY(!first.isNull());
        handler.execute(command("201st"));
        QVERIFY(first.isNull());
        m_log.clear();
        QCOMPARE(undoSteps(handler), 200);
        // Whole groups go: the second command of the oldest group went with it.
        QVERIFY(!m_log.contains("undo first2"));
        // undoSteps has moved the cursor to the start. The dropped group was done and can't be
        // undone any more, so this start is a different state from the empty one and must carry a
        // new id.
        QVERIFY(handler.cursorId() != start);
    }

    void setUndoLimit_data()
    {
        QTest::addColumn<int>("groups");
        QTest::addColumn<int>("undone");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("expectedGroups");
        QTest::addColumn<int>("expectedUndoSteps");
        // Tells whether the id of the history's start must differ after trimming. It does when a
        // trimmed group was done, and it stays when only undone groups were trimmed or none at
        // all.
        QTest::addColumn<bool>("startChanges");

        QTest::newRow("5 groups, limit 3") << 5 << 0 << 3 << 3 << 3 << true;
        QTest::newRow("limit above size") << 5 << 0 << 10 << 5 << 5 << false;
        // Four undos leave only group 0 done. Limit 2 trims groups 0 to 2, so the cursor's place
        // vanishes and it lands on the new start, with no undo step left. Group 0 was done, so the
        // start id changes.
        QTest::newRow("cursor inside trimmed range") << 5 << 4 << 2 << 2 << 0 << true;
        // All five are undone, so the three trimmed groups were not part of the current state and
        // the start keeps its id.
        QTest::newRow("cursor at start") << 5 << 5 << 2 << 2 << 0 << false;
        // A limit below one would delete the group a commit is about to announce.
        QTest::newRow("limit 0 keeps one") << 5 << 0 << 0 << 1 << 1 << true;
        QTest::newRow("negative limit keeps one") << 2 << 0 << -4 << 1 << 1 << true;
    }
    void setUndoLimit()
    {
        QFETCH(int, groups);
        QFETCH(int, undone);
        QFETCH(int, limit);
        QFETCH(int, expectedGroups);
        QFETCH(int, expectedUndoSteps);
        QFETCH(bool, startChanges);

        CommandHandler handler;
        const QUuid start = handler.cursorId();
        QList<QPointer<ScriptedCommand>> commands;
        for (int i = 0; i < groups; ++i) {
            commands.append(command(QString::number(i)));
            handler.execute(commands.last());
        }
        for (int i = 0; i < undone; ++i)
            handler.undo();
        // Attached only now, so the executes and undos above don't appear in the recorder.
        SignalLog signalLog(&handler);
        handler.setUndoLimit(limit);
        // "changed" is sent exactly once in every row, also for "limit above size", where no group
        // is removed.
        QCOMPARE(signalLog.take(), QStringList{"changed"});
        QCOMPARE(handler.undoLimit(), qMax(1, limit));
        // Trimming takes the oldest groups first. With 5 groups and 3 expected, indexes 0 and 1
        // must be gone and 2 to 4 must still exist.
        for (int i = 0; i < groups; ++i)
            QCOMPARE(commands.at(i).isNull(), i < groups - expectedGroups);
        // This must come before the next two checks: it brings the cursor to the start, so
        // cursorId is the start's id and the redo loop walks over every group that was kept.
        QCOMPARE(undoSteps(handler), expectedUndoSteps);
        // Trimming done steps from the start leaves a start that is no longer the original state.
        QCOMPARE(handler.cursorId() != start, startChanges);
        int redoSteps = 0;
        while (handler.canRedo()) {
            handler.redo();
            ++redoSteps;
        }
        QCOMPARE(redoSteps, expectedGroups);

        // Committing stays safe at the smallest limit: the new group is kept and announced.
        handler.execute(command("new"));
        QVERIFY(handler.lastCommand());
        QCOMPARE(handler.lastCommand()->objectName(), QStringLiteral("new"));
        QVERIFY(m_asserts.isEmpty());
    }

    void cursorIdFollowsState()
    {
        CommandHandler handler;
        const QUuid start = handler.cursorId();
        ScriptedCommand* a = command("A");
        ScriptedCommand* b = command("B");
        handler.execute(a);
        handler.execute(b);
        QCOMPARE(handler.cursorId(), b->uuid());
        handler.undo();
        QCOMPARE(handler.cursorId(), a->uuid());
        handler.undo();
        QCOMPARE(handler.cursorId(), start);
        handler.redo();
        QCOMPARE(handler.cursorId(), a->uuid());
    }

    void joinLastCommandGroup()
    {
        CommandHandler handler;
        handler.joinLastCommandGroup(); // empty history: nothing to do
        ScriptedCommand* a = command("A");
        handler.execute(a);
        handler.joinLastCommandGroup(); // a single group: nothing to do
        ScriptedCommand* b = command("B");
        handler.execute(b);
        const QUuid before = handler.cursorId();
        // The recorder starts after both executes, so an empty list proves that joining itself
        // announces nothing.
        SignalLog signalLog(&handler);
        handler.joinLastCommandGroup();
        QVERIFY(signalLog.lines.isEmpty());
        QCOMPARE(handler.cursorId(), before);
        QCOMPARE(handler.lastCommand(), b);
        QVERIFY(!handler.canRedo());
        m_log.clear();
        // The last two groups are now one, so a single undo takes back B and then A. The cursor id
        // didn't move, since B is still the last command.
        QCOMPARE(undoSteps(handler), 1);
        QCOMPARE(m_log, (QStringList{"undo B", "undo A"}));
        QVERIFY(m_asserts.isEmpty());
    }

    void joinRefusedAfterUndo()
    {
        CommandHandler handler;
        ScriptedCommand* a = command("A");
        ScriptedCommand* b = command("B");
        handler.execute(a);
        handler.execute(b);
        handler.undo();
        // The refused join leaves both groups as they were: one undo came before it and one more
        // is needed after it to reach the start.
        handler.joinLastCommandGroup();
        QVERIFY(assertedWith("Can't join previous command when the command cursor is not at the end."));
        // lastCommand looks at the newest group, not at the cursor.
        QCOMPARE(handler.lastCommand(), b);
        handler.undo();
        QVERIFY(!handler.canUndo());
        // Skips the two "redo" lines written by the executes.
        QCOMPARE(m_log.mid(2), (QStringList{"undo B", "undo A"}));
    }

    void discardRedoHistory()
    {
        CommandHandler handler;
        ScriptedCommand* a = command("A");
        QPointer<ScriptedCommand> b = command("B");
        handler.execute(a);
        handler.execute(b);
        handler.undo();
        SignalLog signalLog(&handler);
        // Deletes what lies ahead of the cursor without any signal. The cursor and the done
        // commands stay put, so the current state keeps its id.
        handler.discardRedoHistory();
        QVERIFY(signalLog.lines.isEmpty());
        QVERIFY(b.isNull());
        QVERIFY(!handler.canRedo());
        QVERIFY(handler.canUndo());
        QCOMPARE(handler.lastCommand(), a);
        QCOMPARE(handler.cursorId(), a->uuid());
    }

    void clearMakesNewStart()
    {
        CommandHandler handler;
        // Collects the id of the start and of both later states. After clear the new start must
        // match none of them, or a state remembered earlier would wrongly look current again.
        QSet<QUuid> seen{handler.cursorId()};
        QPointer<ScriptedCommand> a = command("A");
        QPointer<ScriptedCommand> b = command("B");
        handler.execute(a);
        seen.insert(handler.cursorId());
        handler.execute(b);
        seen.insert(handler.cursorId());
        // B is undone and A still done when clear runs, so the test covers commands on both sides
        // of the cursor.
        handler.undo();
        SignalLog signalLog(&handler);
        handler.clear();
        QCOMPARE(signalLog.take(), QStringList{"changed"});
        QVERIFY(!seen.contains(handler.cursorId()));
        QVERIFY(a.isNull());
        QVERIFY(b.isNull());
        QVERIFY(!handler.canUndo());
        QVERIFY(!handler.canRedo());
        QCOMPARE(handler.lastCommand(), nullptr);
    }

    void destructionDeletesCommands()
    {
        // The three commands cover the places a command can be when the handler goes away: behind
        // the cursor, ahead of it, and in a group that was never closed. Each has to be deleted
        // with the handler.
        QPointer<ScriptedCommand> done = command("done");
        QPointer<ScriptedCommand> undone = command("undone");
        QPointer<ScriptedCommand> pending = command("pending");
        {
            CommandHandler handler;
            handler.execute(done);
            handler.execute(undone);
            handler.undo();
            handler.beginGroup(this, QUuid::createUuid());
            handler.execute(pending);
            QVERIFY(!pending.isNull());
        }
        QVERIFY(done.isNull());
        QVERIFY(undone.isNull());
        QVERIFY(pending.isNull());
    }

    void endGroupMisuse_data()
    {
        QTest::addColumn<int>("misuse");
        // An empty message means that no report at all is expected, as when an unknown id is ended
        // while a group is open. That call is silently ignored.
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("stillOpen");

        QTest::newRow("id never begun") << 0 << QString() << true;
        QTest::newRow("null id") << 1 << "Trying to end invalid command group." << true;
        QTest::newRow("other context")
            << 2 << "Ending command group from different context while another context is already grouping commands."
            << true;
        QTest::newRow("nothing open") << 3 << "Trying to end command group that hasn't been started." << false;
    }
    void endGroupMisuse()
    {
        QFETCH(int, misuse);
        QFETCH(QString, message);
        QFETCH(bool, stillOpen);

        CommandHandler handler;
        QObject other;
        const QUuid id = QUuid::createUuid();
        // In the last row no group is open, so A is committed by execute at once. That is why
        // canUndo must be true exactly when stillOpen is false.
        if (misuse != 3)
            handler.beginGroup(this, id);
        handler.execute(command("A"));
        // Attached after execute, so the "about" sent when the group began is not recorded. The
        // proper close later shows only "0 A" and "changed".
        SignalLog signalLog(&handler);
        switch (misuse) {
        case 0: handler.endGroup(this, QUuid::createUuid()); break;
        case 1: handler.endGroup(this, QUuid()); break;
        case 2: handler.endGroup(&other, id); break;
        case 3: handler.endGroup(this, id); break;
        }
        QVERIFY(signalLog.lines.isEmpty());
        if (message.isEmpty())
            QVERIFY(m_asserts.isEmpty());
        else
            QVERIFY2(assertedWith(message), qPrintable(m_asserts.join('\n')));
        QCOMPARE(handler.canUndo(), !stillOpen);
        if (stillOpen) {
            // The group is still open: closing it properly commits the command.
            handler.endGroup(this, id);
            QCOMPARE(signalLog.take(), (QStringList{"0 A", "changed"}));
            QVERIFY(handler.canUndo());
        }
    }

    void beginGroupTwiceWithSameId()
    {
        CommandHandler handler;
        const QUuid id = QUuid::createUuid();
        handler.beginGroup(this, id);
        handler.beginGroup(this, id);
        QVERIFY(assertedWith("Trying to start command group that is already started."));
        handler.execute(command("A"));
        // The second begin with the same id doesn't count as another level, so one endGroup is
        // enough to commit A.
        handler.endGroup(this, id);
        QVERIFY(handler.canUndo());
    }

    void unbalancedNestedGroupsResolve()
    {
        CommandHandler handler;
        SignalLog signalLog(&handler);
        const QUuid outer = QUuid::createUuid();
        const QUuid inner = QUuid::createUuid();
        handler.beginGroup(this, outer);
        handler.beginGroup(this, inner);
        handler.execute(command("A"));
        handler.execute(command("B"));
        // Ending the outer id while the inner one is open closes both levels and commits A and B
        // as one group. C afterwards makes the second undo step.
        handler.endGroup(this, outer);
        QVERIFY(assertedWith("Unbalanced command grouping detected, trying to resolve..."));
        QCOMPARE(signalLog.take(), (QStringList{"about", "0 A,B", "changed"}));
        // Both groups are closed: the next command is its own undo step.
        handler.execute(command("C"));
        QCOMPARE(undoSteps(handler), 2);
    }

    void secondContextCommitsFirstContextsGroup()
    {
        CommandHandler handler;
        QObject other;
        SignalLog signalLog(&handler);
        handler.beginGroup(this, QUuid::createUuid());
        handler.execute(command("A"));
        handler.execute(command("B"));
        const QUuid otherId = QUuid::createUuid();
        // A begin from another context first commits what the open group holds, then opens its
        // own. The recorder shows this as a full "about", "0 A,B", "changed" run followed by a new
        // "about".
        handler.beginGroup(&other, otherId);
        QVERIFY(assertedWith("Starting command group from different context while another context is already "
                             "grouping commands."));
        QCOMPARE(signalLog.take(), (QStringList{"about", "0 A,B", "changed", "about"}));
        handler.execute(command("C"));
        handler.execute(command("D"));
        handler.endGroup(&other, otherId);
        QCOMPARE(signalLog.take(), (QStringList{"0 C,D", "changed"}));
        QCOMPARE(undoSteps(handler), 2);
    }

    void undoAndRedoWhileGrouping_data()
    {
        QTest::addColumn<bool>("isUndo");
        QTest::newRow("undo") << true;
        QTest::newRow("redo") << false;
    }
    void undoAndRedoWhileGrouping()
    {
        QFETCH(bool, isUndo);
        CommandHandler handler;
        handler.execute(command("A"));
        SignalLog signalLog(&handler);
        const QUuid id = QUuid::createUuid();
        handler.beginGroup(this, id);
        handler.execute(command("B"));
        if (isUndo) {
            // Undo while a group is open reports the misuse, commits B as its own step and then
            // undoes that step, so A stays done.
            handler.undo();
            QVERIFY(assertedWith("Undoing during grouped execution is not allowed!"));
            QCOMPARE(signalLog.take(), (QStringList{"about", "0 B", "changed", "about", "1 B", "changed"}));
        } else {
            // Redo also commits the open group first. B is then the newest step and nothing lies
            // ahead of the cursor, so only the "about" of the redo follows.
            handler.redo();
            QVERIFY(assertedWith("Redoing during grouped execution is not allowed!"));
            QCOMPARE(signalLog.take(), (QStringList{"about", "0 B", "changed", "about"}));
        }
        // The grouping was reset, so the scope's late end is reported and changes nothing.
        m_asserts.clear();
        handler.endGroup(this, id);
        QVERIFY(assertedWith("Trying to end command group that hasn't been started."));
        QVERIFY(signalLog.lines.isEmpty());
    }

    // Each row holds the complete report, condition included. The conditions are part of the
    // expected text, so rewording one in the handler makes its row fail.
    void assertTexts_data()
    {
        QTest::addColumn<int>("misuse");
        QTest::addColumn<QString>("report");

        QTest::newRow("begin from second context")
            << 0
            << "Assert (groupingIds.isEmpty() || groupingContext == context): Starting command group from different "
               "context while another context is already grouping commands.";
        QTest::newRow("begin same id twice")
            << 1 << "Assert (!groupingIds.contains(groupId)): Trying to start command group that is already started.";
        QTest::newRow("end with none open")
            << 2 << "Assert (!groupingIds.isEmpty()): Trying to end command group that hasn't been started.";
        QTest::newRow("end from second context")
            << 3
            << "Assert (context == this || groupingContext == context): Ending command group from different context "
               "while another context is already grouping commands.";
        QTest::newRow("end null id") << 4 << "Assert (!groupId.isNull()): Trying to end invalid command group.";
        QTest::newRow("end outer of two")
            << 5 << "Assert (false): Unbalanced command grouping detected, trying to resolve...";
        QTest::newRow("undo while grouping")
            << 6 << "Assert (groupingIds.isEmpty()): Undoing during grouped execution is not allowed!";
        QTest::newRow("redo while grouping")
            << 7 << "Assert (groupingIds.isEmpty()): Redoing during grouped execution is not allowed!";
        QTest::newRow("join after undo")
            << 8
            << "Assert (historyCursor == commandGroups.end()): Can't join previous command when the command cursor "
               "is not at the end.";
    }
    void assertTexts()
    {
        // The report names the broken rule by its documented condition, whatever the members are called.
        QFETCH(int, misuse);
        QFETCH(QString, report);

        CommandHandler handler;
        QObject other;
        const QUuid outer = QUuid::createUuid();
        const QUuid inner = QUuid::createUuid();
        switch (misuse) {
        case 0: handler.beginGroup(this, outer); handler.beginGroup(&other, inner); break;
        case 1: handler.beginGroup(this, outer); handler.beginGroup(this, outer); break;
        case 2: handler.endGroup(this, outer); break;
        case 3: handler.beginGroup(this, outer); handler.endGroup(&other, outer); break;
        case 4: handler.beginGroup(this, outer); handler.endGroup(this, QUuid()); break;
        // Both groups share one context, so the nesting itself is accepted and the only report
        // comes from closing the outer id first.
        case 5: handler.beginGroup(this, outer); handler.beginGroup(this, inner); handler.endGroup(this, outer); break;
        case 6: handler.beginGroup(this, outer); handler.undo(); break;
        case 7: handler.beginGroup(this, outer); handler.redo(); break;
        case 8:
            handler.execute(command("A"));
            handler.execute(command("B"));
            handler.undo();
            handler.joinLastCommandGroup();
            break;
        }
        // Comparing the whole list also proves that a misuse is reported once and doesn't set off
        // further reports.
        QCOMPARE(m_asserts, QStringList{report});
    }

    void redoThrowingInsideExecute()
    {
        CommandHandler handler;
        SignalLog signalLog(&handler);
        const QUuid start = handler.cursorId();
        QPointer<ScriptedCommand> thrower = new ThrowingCommand("T", &m_log);
        // The exception passes through execute to the caller. Since the group was left empty,
        // closing it commits nothing and only "about" was sent.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, handler.execute(thrower));
        // The history owned the command and dropped it; its own group was closed on the way out.
        QVERIFY(thrower.isNull());
        QCOMPARE(signalLog.take(), QStringList{"about"});
        QVERIFY(!handler.canUndo());
        QCOMPARE(handler.cursorId(), start);
        // Shows that no group was left open by the failure: A is committed and announced right
        // away as its own step.
        handler.execute(command("A"));
        QCOMPARE(signalLog.take(), (QStringList{"about", "0 A", "changed"}));

        // Inside a caller's group the failure leaves that group open with what it holds.
        QObject caller;
        {
            CommandGroupScope scope(&handler, &caller, QUuid::createUuid());
            handler.execute(command("B"));
            // U is dropped while B, already in the group, stays. C joins B afterwards, and the
            // group is announced as "0 B,C" when the scope ends.
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, handler.execute(new ThrowingCommand("U", &m_log)));
            handler.execute(command("C"));
            QCOMPARE(signalLog.take(), QStringList{"about"});
        }
        QCOMPARE(signalLog.take(), (QStringList{"0 B,C", "changed"}));
        // T and U are logged although they failed, because their log lines are written before the
        // throw. The check must come before undoSteps, which would add "undo" lines.
        QCOMPARE(m_log, (QStringList{"redo T", "redo A", "redo B", "redo U", "redo C"}));
        QVERIFY(m_asserts.isEmpty());
        // One step for A and one for the group of B and C. The failed commands left no step
        // behind.
        QCOMPARE(undoSteps(handler), 2);
    }

    void executeInsideOtherContextKeepsItsGroup()
    {
        // The history's own group around execute nests inside the caller's group without a conflict.
        CommandHandler handler;
        QObject caller;
        {
            // The context is neither the handler nor the test object. The execute calls inside it
            // must not report a second context or commit early, so canUndo stays false until the
            // scope ends.
            CommandGroupScope scope(&handler, &caller, QUuid::createUuid());
            handler.execute(command("A"));
            handler.execute(command("B"));
            QVERIFY(!handler.canUndo());
        }
        QVERIFY(m_asserts.isEmpty());
        QCOMPARE(undoSteps(handler), 1);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file has to be included
// below because the test class with Q_OBJECT is declared in a source file.
QTEST_GUILESS_MAIN(TestCommandHandler)
#include "tst_commandhandler.moc"
