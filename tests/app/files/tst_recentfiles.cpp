/*
 * Drives RecentFilesHandler through its public calls, actions and key presses, and checks that the
 * list, the actions, the submenu and the stored settings tell the same story. Each test gets a new
 * fixture and window from init; it writes its starting settings into the fixture and only then
 * calls makeHandler, so that the handler starts from them. Files to be opened come through as
 * loadRequested signals caught by a QSignalSpy, while questions to the user are recorded and
 * answered by the fixture. Tables write the list as letters, which expandEntries turns into paths
 * and letters() turns back.
 */
#include "helper_RecentScenes.h"

#include "actions/Action.h"
#include "actions/ActionBinding.h"
#include "core/Setting.h"
#include "files/RecentFilesHandler.h"
#include "widgets/ContextMenu.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace {

// Tests that leave this key unset get a list of five places, which is why the tables write five
// entries.
const QString countKey = QStringLiteral("General Settings/NumOfRecentFiles");

// Positions count from zero, like the indexes of recentFiles(): the first entry is kept under
// "General Settings/RecentFiles0".
QString recentKey(int position)
{
    return QStringLiteral("General Settings/RecentFiles%1").arg(position);
}

// Entries are written as letters: "a" is the file a.brw of the fixture, "-" a free place.
QStringList expandEntries(RecentScenesFixture& fixture, const QString& letters)
{
    // "a b - - -" becomes two paths and three empty strings. Extra spaces add nothing, so a free
    // place must be written as "-".
    QStringList entries;
    for (const QString& letter : letters.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        entries << (letter == QLatin1String("-") ? QString() : fixture.path(letter + QStringLiteral(".brw")));
    return entries;
}

} // namespace

// Only the private slots are run as tests; makeHandler and letters stand in the plain private
// section so that QTest does not call them.
class TestRecentFiles : public QObject
{
    Q_OBJECT

private:
    // The handler is given a bare pointer to the window, so it is declared last and goes first,
    // here as in cleanup.
    std::unique_ptr<RecentScenesFixture> fixture;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<RecentFilesHandler> handler;

    // The assignment builds the new handler before it destroys an old one. A test that plays a
    // restart therefore resets handler first, or two would be alive at once.
    void makeHandler()
    {
        handler = std::make_unique<RecentFilesHandler>(window.get());
    }

    // The list as letters, as the tables write it.
    QString letters() const
    {
        // Folder and last suffix are dropped, so gone1.brw reads as "gone1". Two files of the same
        // name in different folders would look alike here.
        QStringList out;
        for (const QString& entry : handler->recentFiles())
            out << (entry.isEmpty() ? QStringLiteral("-") : QFileInfo(entry).completeBaseName());
        return out.join(QLatin1Char(' '));
    }

private Q_SLOTS:
    // Runs before each test function and again for each row of a table, so no row sees the
    // settings or files of another.
    void init()
    {
        fixture = std::make_unique<RecentScenesFixture>();
        QVERIFY(fixture->isValid());
        // Actions of a hidden window are disabled whatever their place holds.
        window = std::make_unique<QWidget>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // The order is the reverse of init: the handler goes while its window still exists, and the
    // fixture outlives both.
    void cleanup()
    {
        handler.reset();
        window.reset();
        fixture.reset();
    }

    // An operation is a sign and a letter: "+f" adds f.brw, "-b" removes b.brw. In "full list
    // drops its last", f goes to the top of "a b c d e", the others move down one place and e
    // falls out.
    void listChanges_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("after");
        QTest::newRow("reopened moves to the top") << "a b c - -" << "+c" << "c a b - -";
        QTest::newRow("new takes the first free place") << "a b - - -" << "+d" << "d a b - -";
        QTest::newRow("full list drops its last") << "a b c d e" << "+f" << "f a b c d";
        QTest::newRow("top entry again") << "a b - - -" << "+a" << "a b - - -";
        // The files are never created, only their paths are used, so this row does not depend on
        // whether the file system tells case apart.
        QTest::newRow("another case is another file") << "a b - - -" << "+A" << "A a b - -";
        QTest::newRow("removal keeps the length") << "a b c - -" << "-b" << "a c - - -";
        QTest::newRow("removing the last one") << "a - - - -" << "-a" << "- - - - -";
        QTest::newRow("removal compares exactly") << "a b - - -" << "-B" << "a b - - -";
        QTest::newRow("removing an unknown path") << "a b - - -" << "-z" << "a b - - -";
    }

    // What the list holds afterwards is what the actions show and the settings file keeps.
    void listChanges()
    {
        QFETCH(QString, before);
        QFETCH(QString, operation);
        QFETCH(QString, after);
        fixture->storeRecent(expandEntries(*fixture, before));
        makeHandler();
        // Drops the sign: "+c" gives the path of c.brw.
        const QString path = fixture->path(operation.mid(1) + QStringLiteral(".brw"));
        if (operation.startsWith(QLatin1Char('+')))
            handler->addRecentFile(path);
        else
            handler->removeRecentFile(path);

        QCOMPARE(letters(), after);
        const QStringList entries = handler->recentFiles();
        const QList<Action*> actions = handler->recentFileActions();
        // A failed QCOMPARE leaves the function, so the loop below can index both lists with the
        // same i.
        QCOMPARE(actions.size(), entries.size());
        // After "-a" on "a - - - -" no file is left, so anyFile is false and all five actions are
        // expected visible, though disabled.
        const bool anyFile = std::any_of(entries.cbegin(), entries.cend(), [](const QString& e) { return !e.isEmpty(); });
        for (int i = 0; i < entries.size(); ++i) {
            QCOMPARE(actions.at(i)->text(), entries.at(i));
            QCOMPARE(actions.at(i)->isEnabled(), !entries.at(i).isEmpty());
            // The submenu lists the files without blank rows for free places; with every place
            // free it keeps its rows so that it stays in the menu.
            QCOMPARE(actions.at(i)->isVisible(), !entries.at(i).isEmpty() || !anyFile);
            QVERIFY(actions.at(i)->property("analyticsBlacklist").toBool());
            // An empty place is not written.
            QCOMPARE(fixture->stored(recentKey(i)).toString(), entries.at(i));
            // toString() is empty both for a missing key and for a stored empty string; isValid()
            // tells the two apart.
            QCOMPARE(fixture->stored(recentKey(i)).isValid(), !entries.at(i).isEmpty());
        }
    }

    void actionsLoadTheirPlace()
    {
        // Both files must really exist, since opening a missing one asks a question instead of
        // emitting loadRequested.
        const QString a = fixture->makeFile(QStringLiteral("a.brw"));
        const QString b = fixture->makeFile(QStringLiteral("b.brw"));
        fixture->storeRecent({a, b});
        makeHandler();
        QSignalSpy loads(handler.get(), &RecentFilesHandler::loadRequested);
        // The list is "a b", so the second action loads b. Adding b again makes it "b a", and the
        // same place then loads a.
        handler->recentFileActions().at(1)->trigger();
        handler->addRecentFile(b);
        // The action keeps its place: it now holds a.
        handler->recentFileActions().at(1)->trigger();
        QCOMPARE(loads.size(), 2);
        QCOMPARE(loads.at(0).at(0).toString(), b);
        QCOMPARE(loads.at(1).at(0).toString(), a);
        QVERIFY(fixture->asked.isEmpty());
    }

    void countChangesResizeTheList()
    {
        QStringList ten;
        for (int i = 0; i < 10; ++i)
            ten << fixture->path(QStringLiteral("s%1.brw").arg(i));
        // The count has to be stored before the handler is built, or the ten entries would not fit
        // its list.
        fixture->store(countKey, 10);
        fixture->storeRecent(ten);
        makeHandler();
        QCOMPARE(handler->recentFiles(), ten);

        handler->recentCountSetting()->setValue(3);
        handler->resizeList();
        QCOMPARE(handler->recentFiles(), ten.mid(0, 3));
        // The list is compared directly, but the actions are polled while events are processed,
        // which allows for some of them going away a little later.
        QTRY_COMPARE(handler->recentFileActions().size(), 3);
        QCOMPARE(handler->recentMenu()->actions().size(), 3);
        // Keys of the dropped places must be gone from the settings too, otherwise a longer list
        // or a later start could bring the old entries back.
        for (int i = 3; i < 10; ++i)
            QVERIFY2(!fixture->stored(recentKey(i)).isValid(), qPrintable(recentKey(i)));
        // A new entry now pushes out the third.
        handler->addRecentFile(fixture->path(QStringLiteral("new.brw")));
        QCOMPARE(handler->recentFiles().size(), 3);

        handler->recentCountSetting()->setValue(10);
        handler->resizeList();
        const QStringList entries = handler->recentFiles();
        QCOMPARE(entries.size(), 10);
        // From s0 s1 s2 the new entry made "new s0 s1". Growing back to ten adds seven free
        // places; s2 to s9 do not return.
        QCOMPARE(entries.mid(0, 3), QStringList({fixture->path(QStringLiteral("new.brw")), ten.at(0), ten.at(1)}));
        const QList<Action*> actions = handler->recentFileActions();
        QCOMPARE(actions.size(), 10);
        for (int i = 3; i < 10; ++i) {
            QVERIFY(entries.at(i).isEmpty());
            QVERIFY(!actions.at(i)->isEnabled());
        }
    }

    void submenuFollowsTheEntries()
    {
        makeHandler();
        QAction* menuAction = handler->recentMenu()->menuAction();
        QVERIFY(!menuAction->isEnabled());
        handler->addRecentFile(fixture->path(QStringLiteral("a.brw")));
        QVERIFY(menuAction->isEnabled());
        // Emptied again it stays enabled while the program runs; each action is disabled.
        handler->removeRecentFile(fixture->path(QStringLiteral("a.brw")));
        QVERIFY(menuAction->isEnabled());
        QVERIFY(!handler->recentFileActions().first()->isEnabled());
        // Whether files are left has to be asked with hasRecentFiles(), as the enabled state of
        // the submenu no longer tells.
        QVERIFY(!handler->hasRecentFiles());
        // The next start finds nothing to offer.
        handler.reset();
        makeHandler();
        QVERIFY(!handler->recentMenu()->menuAction()->isEnabled());
    }

    void loadMostRecentBindingOpensTheFirst()
    {
        const QString a = fixture->makeFile(QStringLiteral("a.brw"));
        const QString b = fixture->makeFile(QStringLiteral("b.brw"));
        fixture->storeRecent({a, b});
        makeHandler();
        QSignalSpy loads(handler.get(), &RecentFilesHandler::loadRequested);

        // No binding was set here, so these are the keys the action has from the start. They are
        // sent to the window, not to the handler.
        QTest::keyClick(window.get(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(loads.size(), 1);
        // takeFirst also empties the spy, so each later count starts from zero.
        QCOMPARE(loads.takeFirst().at(0).toString(), a);

        // A rebinding reaches the first entry at once; the old keys do nothing any more.
        handler->loadMostRecentAction()->setBinding(
            ActionBinding(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O), TriggerAction), 0);
        // The list still holds a file that could be loaded, so a count of zero can only come from
        // the keys.
        QTest::keyClick(window.get(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(loads.size(), 0);
        handler->addRecentFile(b);
        QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(loads.size(), 1);
        QCOMPARE(loads.takeFirst().at(0).toString(), b);
        // The other places carry no binding.
        for (Action* action : handler->recentFileActions().mid(1))
            QVERIFY(!action->hasBinding());
    }

    void loadMostRecentFromTheInterface()
    {
        makeHandler();
        QSignalSpy loads(handler.get(), &RecentFilesHandler::loadRequested);
        // Nothing to open: no question about a file that is not there.
        handler->loadMostRecentAction()->trigger();
        // The direct call and the action are both tried on an empty list, as both must cope with
        // it.
        handler->loadMostRecent();
        QVERIFY(fixture->asked.isEmpty());
        handler->addRecentFile(fixture->makeFile(QStringLiteral("a.brw")));
        handler->loadMostRecentAction()->trigger();
        // A count of exactly one also shows that the two attempts on the empty list emitted
        // nothing.
        QCOMPARE(loads.size(), 1);
    }

    // An invalid storedChoice means that nothing is stored beforehand. questionsForTwo counts the
    // questions over both missing files: two when each one asks, one when the first answer is
    // remembered, none when a choice was already stored.
    void missingFile_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("remember");
        QTest::addColumn<QVariant>("storedChoice");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<int>("questionsForTwo");
        QTest::newRow("remove") << "Remove from recent" << false << QVariant() << true << 2;
        QTest::newRow("keep") << "Keep" << false << QVariant() << false << 2;
        QTest::newRow("closed") << QString() << false << QVariant() << false << 2;
        QTest::newRow("remove, remembered") << "Remove from recent" << true << QVariant() << true << 1;
        QTest::newRow("stored 0 still asks") << "Remove from recent" << false << QVariant(0) << true << 2;
        // The button says Keep but the entries are expected to go, which shows that the stored
        // choice decides and not the prepared answer.
        QTest::newRow("stored choice asks no more") << "Keep" << false << QVariant("Remove from recent") << true << 0;
    }

    // Two missing files are opened one after the other.
    void missingFile()
    {
        QFETCH(QString, button);
        QFETCH(bool, remember);
        QFETCH(QVariant, storedChoice);
        QFETCH(bool, removed);
        QFETCH(int, questionsForTwo);
        if (storedChoice.isValid())
            fixture->store(QStringLiteral("General Settings/Missing Recent File Warning"), storedChoice);
        const QString kept = fixture->makeFile(QStringLiteral("kept.brw"));
        fixture->storeRecent({fixture->path(QStringLiteral("gone1.brw")), fixture->path(QStringLiteral("gone2.brw")), kept});
        makeHandler();
        // Answers are looked up by the title of the question, the same text that turns up in
        // fixture->asked.
        fixture->answers.insert(QStringLiteral("Could not open file"), button);
        fixture->remember = remember;
        QSignalSpy loads(handler.get(), &RecentFilesHandler::loadRequested);

        QVERIFY(!handler->loadRecent(0));
        QCOMPARE(letters(), removed ? QStringLiteral("gone2 kept - - -") : QStringLiteral("gone1 gone2 kept - -"));
        // After a removal gone2 has moved up to place 0; otherwise it is still at 1. In the same
        // way kept is finally found at 0 or at 2.
        QVERIFY(!handler->loadRecent(removed ? 0 : 1));
        QCOMPARE(letters(), removed ? QStringLiteral("kept - - - -") : QStringLiteral("gone1 gone2 kept - -"));
        QCOMPARE(fixture->asked.size(), questionsForTwo);
        QCOMPARE(loads.size(), 0);
        QVERIFY(handler->loadRecent(removed ? 0 : 2));
        QCOMPARE(loads.size(), 1);
    }

    void freePlaceOpensNothing()
    {
        makeHandler();
        QSignalSpy loads(handler.get(), &RecentFilesHandler::loadRequested);
        // Place 0 exists but is free, while 99 and -1 lie outside the list. All three must return
        // false without a question.
        QVERIFY(!handler->loadRecent(0));
        QVERIFY(!handler->loadRecent(99));
        QVERIFY(!handler->loadRecent(-1));
        QVERIFY(fixture->asked.isEmpty());
        QCOMPARE(loads.size(), 0);
    }

    // The reason is the system's own, with the path.
    void unopenableEntryTellsWhy_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << "gone.brw" << "No such file or directory";
        QTest::newRow("missing folder") << "gone/scene.brw" << "No such file or directory";
        QTest::newRow("a folder") << "folder.brw" << "Not a regular file.";
        // The parent in this path is an ordinary file, so the system gives another reason than for
        // a missing folder.
        QTest::newRow("below a file") << "file.brw/scene.brw" << "Not a directory";
        QTest::newRow("a system file without size") << "endless.brw" << "Not a regular file.";
    }

    void unopenableEntryTellsWhy()
    {
        QFETCH(QString, entry);
        QFETCH(QString, reason);
        QVERIFY(QDir(fixture->path(QString())).mkdir(QStringLiteral("folder.brw")));
        QVERIFY(!fixture->makeFile(QStringLiteral("file.brw")).isEmpty());
        // This needs Linux. The link leads to a file that counts as regular by type but reports a
        // size of zero, so a check of the type alone would let it through.
        QVERIFY(QFile::link(QStringLiteral("/proc/self/pagemap"), fixture->path(QStringLiteral("endless.brw"))));
        const QString path = fixture->path(entry);
        fixture->storeRecent({path});
        makeHandler();
        QSignalSpy loads(handler.get(), &RecentFilesHandler::loadRequested);
        QVERIFY(!handler->loadRecent(0));
        QCOMPARE(loads.size(), 0);
        // Exactly one question is expected, with the same title for every reason; only its text
        // differs.
        QCOMPARE(fixture->asked, QStringList{QStringLiteral("Could not open file")});
        // The path is a link that shows the file's name.
        QVERIFY2(fixture->shown.value(0).contains(reason + QStringLiteral(" (") + QFileInfo(path).fileName()
                                                  + QLatin1Char(')')),
                 qPrintable(fixture->shown.value(0)));
        // This would also pass on an empty text, so it relies on the check above to prove that a
        // text was shown.
        QVERIFY2(!fixture->shown.value(0).contains(QStringLiteral("The system cannot find")),
                 qPrintable(fixture->shown.value(0)));
    }
};

// Provides main with an application object, which the widgets need. The class is declared in a
// .cpp file, so its moc output has to be included below it.
QTEST_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
