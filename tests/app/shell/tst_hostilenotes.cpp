// A scene file whose note holds markup that Qt's text layout cannot take in time (nesting tens of
// thousands deep, one line of 50 MB), opened in the main window: the window keeps answering while
// it opens, the note shows its text, and a note as the editor writes it stays formatted.
#include "helper_BoardScene.h"
#include "helper_MainWindowFixture.h"

#include "files/SaveLoadHandler.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTimer>

namespace {

// The window answers within this while a scene opens. The fault is a window that hangs in Qt's
// layout; the slowest note here (a 50 MB line) holds it for 0.2 to 0.4 s on an idle machine, and a
// busy one stretches that several times over.
constexpr qint64 answerBoundMs = 4000;
constexpr int loadBoundMs = 120000;

// A scene file of one note, its markup as given: a board without items, and the note's rows.
bool writeNoteScene(const QString& path, const QString& html)
{
    if (!writeBoardScene(path, {}))
        return false;
    const QString connection = QStringLiteral("note scene");
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery query(db);
        ok = ok && query.prepare(QStringLiteral("INSERT INTO items (id, name, transform, sort_order, z, parent) "
                                               "VALUES (1, '', ?, ?, 1, -1)"));
        query.bindValue(0, variantToString(QVariant(QTransform())));
        query.bindValue(1, variantToString(QVariant::fromValue(BigRational(1))));
        ok = ok && query.exec();
        ok = ok && query.prepare(QStringLiteral("INSERT INTO items_notes (id, text, style, fixed_size) VALUES (1, ?, 0, '')"));
        query.bindValue(0, html);
        ok = ok && query.exec();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

// A note as the editor writes it: formatted paragraphs and lists.
QString editorNote()
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    for (int p = 0; p < 400; ++p) {
        if (p > 0)
            cursor.insertBlock();
        if (p % 10 == 5) {
            QTextListFormat list;
            list.setStyle(QTextListFormat::ListDisc);
            cursor.createList(list);
        }
        QTextCharFormat bold;
        bold.setFontWeight(700);
        cursor.insertText(QStringLiteral("line %1 ").arg(p), bold);
        cursor.insertText(QStringLiteral("of a long note"), QTextCharFormat());
    }
    return doc.toHtml();
}

} // namespace

class TestHostileNotes : public QObject
{
    Q_OBJECT

    MainWindowFixture fixture;
    QPointer<MainWindow> window;
    QTemporaryDir files;

private Q_SLOTS:
    void initTestCase() { QVERIFY(files.isValid()); }

    void init()
    {
        QVERIFY(fixture.setUp());
        window = fixture.createShownWindow();
        QVERIFY(window);
    }

    void cleanup()
    {
        delete window.data();
        fixture.tearDown();
    }

    void noteOpensInTime_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("formatted");
        const QString deep = QStringLiteral("deep");
        QTest::newRow("lists 20000 deep") << QStringLiteral("<ul><li>").repeated(20000) + deep << deep << false;
        QTest::newRow("spans 20000 deep") << QStringLiteral("<span style=\"color:red\">").repeated(20000) + deep << deep
                                          << false;
        QTest::newRow("tables 5000 deep") << QStringLiteral("<table><tr><td>").repeated(5000) + deep << deep << false;
        QTest::newRow("fonts and divs 20000 deep") << QStringLiteral("<font color=red><div>").repeated(10000) + deep
                                                   << deep << false;
        QTest::newRow("one line of 50 MB") << QStringLiteral("<p>") + QString(50'000'000, u'a') + QStringLiteral("</p>")
                                           << QString(100, u'a') << false;
        QTest::newRow("a long note from the editor") << editorNote() << QStringLiteral("line 399 of a long note") << true;
    }

    void noteOpensInTime()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QFETCH(bool, formatted);
        const QString path = files.filePath(QStringLiteral("%1.brw").arg(QTest::currentDataTag()));
        QVERIFY(writeNoteScene(path, html));
        html.clear();

        // The longest the event loop went without turning while the scene opened.
        QElapsedTimer sinceTick;
        qint64 longestGap = 0;
        QTimer tick;
        tick.setInterval(20);
        connect(&tick, &QTimer::timeout, this, [&] {
            longestGap = std::max(longestGap, sinceTick.restart());
        });
        QSignalSpy loaded(MainWindowTestAccess::saveLoadHandler(*window), &SaveLoadHandler::loadFinished);
        sinceTick.start();
        tick.start();
        MainWindowTestAccess::saveLoadHandler(*window)->load(path);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, loadBoundMs);
        QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), loadBoundMs);
        QTest::qWait(200);
        tick.stop();
        qInfo("the window went %lld ms at most without answering", longestGap);
        QVERIFY2(longestGap < answerBoundMs, qPrintable(QString::number(longestGap)));

        auto* note = qobject_cast<GraphicsTextItem*>(MainWindowTestAccess::scene(*window)->itemById(1));
        QVERIFY(note && note->hasControl());
        QVERIFY(note->toPlainText().contains(text));
        bool inList = false;
        for (QTextBlock block = note->document()->begin(); block.isValid(); block = block.next())
            inList = inList || block.textList();
        QCOMPARE(inList, formatted);
        QVERIFY(!note->boundingRect().isEmpty());
    }
};

QTEST_MAIN(TestHostileNotes)
#include "tst_hostilenotes.moc"
