/*
 * Drives the link popup of a NoteEditingToolbar the way a user would: opening it by key, taking or
 * typing an address, pasting, browsing for a file, applying and removing. init() builds a new
 * environment, window and toolbar, editNote() attaches a fully selected note, and openByKey()
 * triggers the link action. Results are read from the popup, from the action's check and from the
 * note's document through linksOf(). Where closing the popup matters, the tests poll for it and
 * then let events run before reading the check.
 */
#include "tools/NoteEditingToolbar.h"

#include "actions/Action.h"
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "actions/ConflictingBindingsActionState.h"
#include "core/SettingsHandler.h"
#include "editors/LinkLineEdit.h"
#include "scene/GraphicsTextItem.h"
#include "tools/PlatformHandler.h"
#include "widgets/IconButton.h"
#include "widgets/PopupWidget.h"
#include "helper_FileDialogAnswer.h"

#include "helper_NoteBarEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

namespace {
// Every link of the text as "target|text".
QStringList linksOf(QTextDocument* document)
{
    QStringList links;
    // A fragment is a run of characters with one format, so a link whose text mixes formats gives
    // one entry per run, in document order.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor())
                links << it.fragment().charFormat().anchorHref() + QLatin1Char('|') + it.fragment().text();
    return links;
}
}

class TestNoteLinkEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init() and cleanup() around each test function and around each data row, so
    // rows share no toolbar or note.
    void init();
    void cleanup();
    void keyOpensWithProposal_data();
    void keyOpensWithProposal();
    void keyClosesOpenPopup();
    void applyAndRemove();
    void returnOnEmptyChangesNothing();
    void pasteStripsQuotes_data();
    void pasteStripsQuotes();
    void browsedPathRelativeToScene_data();
    void browsedPathRelativeToScene();
    void actionsOnlyWhileEditing();

private:
    // Attaches the toolbar to a note with this text, all of it selected, and lets it refresh.
    GraphicsTextItem* editNote(const QString& html);
    void openByKey();

    // handler, editing and conflict below are plain pointers copied from here in init(), and the
    // toolbar gets the address of its provider, so it is reset last.
    std::unique_ptr<NoteBarEnvironment> env;
    ActionHandler* handler = nullptr;
    std::unique_ptr<QWidget> window;
    ActionState* editing = nullptr;
    ConflictingBindingsActionState* conflict = nullptr;
    PlatformHandler* platform = nullptr;
    NoteEditingToolbar* toolbar = nullptr;
    // Owned by the test and not by the toolbar, which therefore has to let go of it before it is
    // destroyed.
    std::unique_ptr<GraphicsTextItem> note;
};

void TestNoteLinkEditor::init()
{
    env = std::make_unique<NoteBarEnvironment>(QStringLiteral("link.ini"), QRect(0, 0, 800, 600));
    QVERIFY(env->tools.isValid());
    handler = env->handler;
    editing = env->editing;
    conflict = env->conflict;
    window = NoteBarEnvironment::makeWindow(800, 600);
    // The popup and focus checks need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    platform = new PlatformHandler(window.get());
    toolbar = new NoteEditingToolbar(window.get(), nullptr, &env->provider, editing, conflict, platform, nullptr);
    // Gives the link colour a known value, which applyAndRemove() looks for in the text.
    toolbar->setProperty("linkColor", QColor(Qt::red));
}

void TestNoteLinkEditor::cleanup()
{
    // The order matters: the toolbar is hidden while its note still exists, then the note goes,
    // then the window, and last the environment whose provider and states the toolbar was given.
    toolbar->hideToolbar();
    note.reset();
    window.reset();
    env.reset();
}

GraphicsTextItem* TestNoteLinkEditor::editNote(const QString& html)
{
    // The new note is attached before the assignment frees the previous one. Callers get a
    // borrowed pointer, valid until the next editNote() or cleanup().
    note = NoteBarEnvironment::attachNote(toolbar, html);
    return note.get();
}

// Triggers the action rather than showing the popup directly, so the same call opens a closed
// popup and closes an open one, as keyClosesOpenPopup() needs.
void TestNoteLinkEditor::openByKey()
{
    // As a key binding triggers it.
    toolbar->linkAction()->triggerWithType(1);
}

void TestNoteLinkEditor::keyOpensWithProposal_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<bool>("inLink");

    QTest::newRow("cursor in a link") << "<a href=\"https://example.com/page\">read this</a>"
                                      << "https://example.com/page" << true;
    // Plain text that looks like an address is proposed as the target although it is not a link
    // yet; "word" in the next row proposes nothing.
    QTest::newRow("address selected") << "example.com/some/page" << "example.com/some/page" << false;
    QTest::newRow("word selected") << "word" << "" << false;
}

void TestNoteLinkEditor::keyOpensWithProposal()
{
    QFETCH(QString, html);
    QFETCH(QString, proposed);
    QFETCH(bool, inLink);

    editNote(html);
    QCOMPARE(toolbar->linkAction()->isChecked(), inLink);
    // A proposal is not a link: with "example.com/some/page" selected the href stays empty, while
    // the edit shows that address once the popup opens.
    QCOMPARE(toolbar->currentLinkHref(), inLink ? proposed : QString());

    openByKey();
    QVERIFY(toolbar->linkPopup()->isVisible());
    QCOMPARE(toolbar->linkEdit()->text(), proposed);
    // The proposal is selected as a whole, so typing replaces it. For "word" both sides are empty.
    QCOMPARE(toolbar->linkEdit()->selectedText(), proposed);
    QCOMPARE(toolbar->removeLinkButton()->isVisibleTo(toolbar->linkPopup()), inLink);
    // The trigger itself leaves the check showing whether the cursor is in a link.
    QCOMPARE(toolbar->linkAction()->isChecked(), inLink);
}

void TestNoteLinkEditor::keyClosesOpenPopup()
{
    editNote(QStringLiteral("word"));
    openByKey();
    QVERIFY(toolbar->linkPopup()->isVisible());
    QCoreApplication::processEvents();
    // Read only after the events have run, since focus may arrive with them.
    QCOMPARE(QApplication::focusWidget(), toolbar->linkEdit());
    openByKey();
    QTRY_VERIFY(!toolbar->linkPopup()->isVisible());
    // Closing hands the keyboard back to the window; focus must not stay in the hidden edit.
    QCOMPARE(QApplication::focusWidget(), window.get());
    QVERIFY(!toolbar->linkAction()->isChecked());
}

void TestNoteLinkEditor::applyAndRemove()
{
    editNote(QStringLiteral("some words"));
    openByKey();
    toolbar->linkEdit()->setText(QStringLiteral("https://example.org/a"));
    QTest::keyClick(toolbar->linkEdit(), Qt::Key_Return);
    QCOMPARE(linksOf(note->document()), QStringList{QStringLiteral("https://example.org/a|some words")});
    // charFormat() describes the character before the cursor, so position 2 reads the "o" of
    // "some", inside the link.
    QTextCursor cursor(note->document());
    cursor.setPosition(2);
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(Qt::red));
    QTRY_VERIFY(!toolbar->linkPopup()->isVisible());
    QCoreApplication::processEvents();
    QVERIFY(toolbar->linkAction()->isChecked());
    QCOMPARE(toolbar->currentLinkHref(), QStringLiteral("https://example.org/a"));

    openByKey();
    QVERIFY(toolbar->removeLinkButton()->isVisibleTo(toolbar->linkPopup()));
    toolbar->removeLinkButton()->click();
    QVERIFY(linksOf(note->document()).isEmpty());
    QVERIFY(toolbar->linkEdit()->text().isEmpty());
    QTRY_VERIFY(!toolbar->linkPopup()->isVisible());
    QCoreApplication::processEvents();
    QVERIFY(!toolbar->linkAction()->isChecked());
}

void TestNoteLinkEditor::returnOnEmptyChangesNothing()
{
    editNote(QStringLiteral("plain words"));
    // The HTML alone would miss an edit that leaves the text as it was; the undo check at the end
    // catches that too.
    const QString before = note->toHtml();
    openByKey();
    QVERIFY(toolbar->linkEdit()->text().isEmpty());
    QTest::keyClick(toolbar->linkEdit(), Qt::Key_Return);
    QTRY_VERIFY(!toolbar->linkPopup()->isVisible());
    QCOMPARE(note->toHtml(), before);
    QVERIFY(!note->document()->isUndoAvailable());
}

void TestNoteLinkEditor::pasteStripsQuotes_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("inserted");

    QTest::newRow("quoted path") << "\"/home/me/a b.png\"" << "/home/me/a b.png";
    QTest::newRow("opening quote only") << "\"/home/me/a.png" << "/home/me/a.png";
    // Only an opening quote starts the stripping, so a closing quote by itself is kept as part of
    // the path.
    QTest::newRow("closing quote only") << "/home/me/a.png\"" << "/home/me/a.png\"";
    QTest::newRow("a lone quote") << "\"" << "";
    QTest::newRow("empty clipboard") << "" << "";
}

void TestNoteLinkEditor::pasteStripsQuotes()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, inserted);

    editNote(QStringLiteral("word"));
    openByKey();
    if (clipboard.isEmpty())
        QGuiApplication::clipboard()->clear();
    else
        QGuiApplication::clipboard()->setText(clipboard);
    LinkLineEdit* edit = toolbar->linkEdit();
    // With the cursor between the brackets, the quoted path must give "[/home/me/a b.png]". A
    // second paste would show the path twice, and a paste that replaced everything would lose the
    // brackets.
    edit->setText(QStringLiteral("[]"));
    edit->setCursorPosition(1);

    // The key's shortcut override pastes; the key press that follows does not paste again.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QLatin1Char('[') + inserted + QLatin1Char(']'));
}

void TestNoteLinkEditor::browsedPathRelativeToScene_data()
{
    QTest::addColumn<QString>("sceneFolder");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("expected");

    // An expected value with a leading slash stands for a path below the temporary folder; others
    // are compared as they are.
    QTest::newRow("inside the scene folder") << "scene" << "scene/images/a.png" << "images/a.png";
    QTest::newRow("outside it") << "scene" << "other/b.png" << "/other/b.png";
    QTest::newRow("untitled scene") << "" << "scene/images/a.png" << "/scene/images/a.png";
    QTest::newRow("cancelled") << "scene" << "" << "kept";
}

void TestNoteLinkEditor::browsedPathRelativeToScene()
{
    QFETCH(QString, sceneFolder);
    QFETCH(QString, chosen);
    QFETCH(QString, expected);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir base(root.path());
    QVERIFY(base.mkpath(QStringLiteral("scene/images")) && base.mkpath(QStringLiteral("other")));
    // The dialog accepts existing files only, so the files must be on disk before one is chosen.
    for (const char* file : {"scene/images/a.png", "other/b.png"}) {
        QFile touched(base.filePath(QString::fromLatin1(file)));
        QVERIFY(touched.open(QIODevice::WriteOnly));
    }
    toolbar->setSceneDirectory(sceneFolder.isEmpty() ? QString() : base.filePath(sceneFolder));

    editNote(QStringLiteral("word"));
    toolbar->linkEdit()->setText(QStringLiteral("kept"));
    // Registered before browseLinkFile() so that the answer is ready when the dialog opens. It
    // captures locals by reference, which are still alive then.
    answerNextFileDialog([&](QFileDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Select file to link"));
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
        if (chosen.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(base.filePath(chosen));
        // accept() is protected in QFileDialog but public in QDialog; being virtual, the call
        // still runs the file dialog's version.
        static_cast<QDialog*>(dialog)->accept();
    });
    toolbar->browseLinkFile();

    const QString absolute = expected.startsWith(u'/') ? base.path() + expected : expected;
    QCOMPARE(toolbar->linkEdit()->text(), absolute);
    // The test never opens the popup itself: choosing a file shows it, and cancelling leaves it
    // closed with "kept" in the edit.
    QCOMPARE(toolbar->linkPopup()->isVisible(), !chosen.isEmpty());
    // Nothing is applied until the user applies it.
    QVERIFY(linksOf(note->document()).isEmpty());
}

void TestNoteLinkEditor::actionsOnlyWhileEditing()
{
    editNote(QStringLiteral("word"));
    QVERIFY(toolbar->linkAction()->isEnabled());
    editing->setValue(false);
    QVERIFY(!toolbar->linkAction()->isEnabled());
    // Set back first, so that only the conflict state can be what disables the action next.
    editing->setValue(true);
    conflict->setValue(false);
    QVERIFY(!toolbar->linkAction()->isEnabled());
}

// The Q_OBJECT class is declared in a .cpp, so the moc output has to be included after it.
QTEST_MAIN(TestNoteLinkEditor)
#include "tst_notelinkeditor.moc"
