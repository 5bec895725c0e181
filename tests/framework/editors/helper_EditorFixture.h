/*
 * Builds the surroundings a rich-text editor needs in a test and takes them down again. Call
 * setUp() first and check its result, then tearDown() even if it returned false. In between, tests
 * move the cursor and must call settle() before they look at toolbar state, which is updated on a
 * later turn of the event loop.
 */
#pragma once

#include "actions/ActionHandler.h"
#include "core/SettingsHandler.h"
#include "editors/TextEdit.h"
#include "editors/TextEditControl.h"
#include "editors/TextEditInput.h"
#include "resources/ApplicationResources.h"

#include <QApplication>
#include <QBoxLayout>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QWidget>

#include <memory>

// A settings file, the action registry and a shown window holding one rich-text editor, made
// afresh for every test function.
class EditorFixture
{
public:
    bool setUp()
    {
        registerApplicationResources();
        QStandardPaths::setTestModeEnabled(true);
        dir = std::make_unique<QTemporaryDir>();
        // The path is set before the handler is constructed, so the handler works on the temporary
        // file.
        SettingsHandler::setSettingsFilePath(dir->filePath(QStringLiteral("settings.ini")));
        settings = std::make_unique<SettingsHandler>(QStringLiteral("2.1.0"));
        settingsHandler = settings.get();
        handler = new ActionHandler(qApp);
        ActionHandler::setInstance(handler);
        window = std::make_unique<QWidget>();
        window->resize(900, 500);
        auto* layout = new QBoxLayout(QBoxLayout::TopToBottom, window.get());
        editor = new TextEdit(window.get());
        layout->addWidget(editor);
        window->show();
        // False here leaves the members built so far in place for tearDown().
        if (!QTest::qWaitForWindowExposed(window.get()))
            return false;
        QApplication::processEvents();
        return true;
    }

    void tearDown()
    {
        // Destroys the editor too, as a child of the window. Events still queued then run while
        // the action registry and the settings exist; those go afterwards.
        window.reset();
        editor = nullptr;
        QApplication::processEvents();
        ActionHandler::setInstance(nullptr);
        delete handler;
        handler = nullptr;
        settings.reset();
        settingsHandler = nullptr;
        dir.reset();
    }

    // Selects [from, to) through the control, as the keyboard would.
    void select(int from, int to)
    {
        QTextCursor cursor(editor->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        editor->input()->setTextCursor(cursor);
    }

    void moveTo(int position) { select(position, position); }

    // The editor's format update runs on the next turn of the event loop.
    static void settle() { QApplication::processEvents(); }

    Action* action(const QString& name) const
    {
        // Looks at the editor's direct children only, and gives null when none has the name.
        for (Action* a : editor->findChildren<Action*>(QString(), Qt::FindDirectChildrenOnly))
            if (a->name() == name)
                return a;
        return nullptr;
    }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<SettingsHandler> settings;
    ActionHandler* handler = nullptr;
    std::unique_ptr<QWidget> window;
    // Owned by the window. A test that deletes the editor itself must set this to null.
    TextEdit* editor = nullptr;
};
