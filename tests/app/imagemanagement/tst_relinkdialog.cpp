/*
 * Feeds lists of missing images to RelinkDialog and reads the outcome back from its item model,
 * its signals and its painted cells; the paths are plain strings with no files behind them. In the
 * model, column 0 carries the status, column 1 the text, depth and path, and column 2 the button.
 * Tests drive a relink by item id, with setImageError for the result and setRelinking for its
 * start and end. The window is rebuilt around each test, while the settings and the action handler
 * last for the whole run. Modal questions are answered by a hook, so a click can return without a
 * user.
 */
#include "actions/ActionHandler.h"
#include "core/ErrorCodes.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "imagemanagement/RelinkDialog.h"
#include "imagemanagement/RelinkTableDelegate.h"
#include "resources/ApplicationResources.h"
#include "widgets/CheckBox.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/ModalAnswerHook.h"
#include "widgets/TreeView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The kind, not the code, decides what a row shows: Recoverable appears as status 2 in the
// expected rows below. The path travels in the nested detail.
Error notFound(const QString& path)
{
    return Error(Error::Recoverable, ErrorCodes::imgdatafileerr,
                 QList<Error>{ Error(ErrorCodes::imgdatafilemissing, { path }) });
}

// Differs from notFound() in the kind alone, so a row that shows another status can only have
// taken it from there.
Error unreadable(const QString& path)
{
    return Error(Error::Failure, ErrorCodes::imgdatafileerr,
                 QList<Error>{ Error(ErrorCodes::imgdatafilemissing, { path }) });
}

// Gives each path a record of its own with one item id, counted from 1 in list order: two paths
// get the ids 1 and 2. Tests address items by these numbers, as iconsFollowTheirColours() does
// with id 1. A repeated path would give two records, not one with two ids.
QList<RelinkDialog::MissingImage> missingFiles(const QStringList& paths)
{
    QList<RelinkDialog::MissingImage> images;
    qint64 id = 1;
    for (const QString& path : paths)
        images.append({ notFound(path), path, { id++ } });
    return images;
}

// Answers the delete question with the button of the configured text, and counts the questions.
struct DeleteAnswers
{
    DeleteAnswers()
    {
        // The lambda holds this, so the object has to stay where it was built for as long as the
        // hook is set.
        ModalAnswerHook::set([this](QDialog* dialog) {
            auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
            if (!confirm)
                return false;
            // Recorded before any button is pressed, so a question counts even when no button
            // matches.
            asked.append(confirm->title().sourceText);
            // A text that no button carries ends in reject(), which closes the question instead of
            // leaving the test waiting in it.
            if (DialogButton* answer = confirm->buttonByText(button))
                answer->click();
            else
                confirm->reject();
            return true;
        });
    }
    // Without this the hook would keep a pointer to a destroyed object and use it at the next
    // modal dialog.
    ~DeleteAnswers() { ModalAnswerHook::set({}); }
    // Read when a question opens, so a test may set it after construction.
    QString button;
    QStringList asked;
};

// Counts a pixel when red exceeds both green and blue by more than 60. Pure red (255, 0, 0) counts
// and white does not; a blended edge such as (255, 190, 190) still counts with a lead of 65, while
// (255, 200, 200) with 55 does not.
int redPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() - c.green() > 60 && c.red() - c.blue() > 60)
                ++count;
        }
    return count;
}

} // namespace

class TestRelinkDialog : public QObject
{
    Q_OBJECT

private:
    // Holds the settings file of the run. Declared before the settings, so the folder is removed
    // after they are gone.
    QTemporaryDir settingsFolder;
    // Owns the object that the global settingsHandler points to.
    std::unique_ptr<SettingsHandler> settings;
    std::unique_ptr<RelinkDialog> dialog;

    // Each row as "depth|text|status|button".
    QStringList rows() const
    {
        QStringList list;
        QStandardItemModel* model = dialog->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            // arg() fills the lowest marker left, so the calls must keep the order depth, text,
            // status, button. A folder at the top reads "0|/a/b/|-2|Re-link folder".
            list.append(QStringLiteral("%0|%1|%2|%3")
                            .arg(model->index(row, 1).data(RelinkDialog::DepthRole).toInt())
                            .arg(model->index(row, 1).data().toString())
                            .arg(model->index(row, 0).data(RelinkDialog::StatusRole).toInt())
                            .arg(model->index(row, 2).data().toString()));
        }
        return list;
    }

    // Matches the shown text exactly: a file row by its bare name, a folder row by the part of its
    // path below its parent row. The first match wins, and -1 means no such row.
    int rowOfText(const QString& text) const
    {
        for (int row = 0; row < dialog->model()->rowCount(); ++row)
            if (dialog->model()->index(row, 1).data().toString() == text)
                return row;
        return -1;
    }

    // A row of -1 gives an invalid index, whose empty value converts to 0, the number that also
    // stands for a relinked file. Check the row before trusting the status.
    int status(int row) const { return dialog->model()->index(row, 0).data(RelinkDialog::StatusRole).toInt(); }

private Q_SLOTS:
    void initTestCase()
    {
        // The path is static and has to be set before the handler is constructed, so that it
        // starts out on the temporary file.
        SettingsHandler::setSettingsFilePath(settingsFolder.filePath(QStringLiteral("test.ini")));
        settings = std::make_unique<SettingsHandler>(QStringLiteral("2.1.0"));
        settingsHandler = settings.get();
        // The window's frame registers its window actions.
        ActionHandler::setInstance(new ActionHandler(qApp));
        registerApplicationResources();
    }

    // A new window for each data row too, so no colour, box state or row list carries over.
    // iconsFollowTheirColours() depends on starting with no colours set.
    void init() { dialog = std::make_unique<RelinkDialog>(nullptr); }

    void cleanup() { dialog.reset(); }

    void cleanupTestCase()
    {
        // Cleared before the object goes, so the global never points at a deleted handler.
        settingsHandler = nullptr;
        settings.reset();
    }

    // Folders become rows above their files, indented by depth; chains of single folders collapse
    // into their deepest folder, while the root "/" with two branches stays. Rows are sorted by
    // path whatever order the images came in.
    void folderTree_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("expected");
        // "/" and "/a/" each hold a single folder, so they fold into "/a/b/" at depth 0. The
        // images come in as two, one and are listed as one, two.
        QTest::newRow("one chain") << QStringList{ "/a/b/two.png", "/a/b/one.png" }
                                   << QStringList{ "0|/a/b/|-2|Re-link folder", "1|one.png|2|Re-link", "1|two.png|2|Re-link" };
        QTest::newRow("two branches") << QStringList{ "/y/two.png", "/x/one.png" }
                                      << QStringList{ "0|/|-2|Re-link folder", "1|x/|-2|Re-link folder", "2|one.png|2|Re-link",
                                                      "1|y/|-2|Re-link folder", "2|two.png|2|Re-link" };
        // A path without a slash has no folder to show, so its row stands alone at depth 0.
        QTest::newRow("no folder") << QStringList{ "loose.png" } << QStringList{ "0|loose.png|2|Re-link" };
        // "b" holds nothing but "z", so both become the one row "b/z/" at depth 1, while "a" keeps
        // its own row because it holds files.
        QTest::newRow("a chain beside a folder of files")
            << QStringList{ "/b/z/c.png", "/a/one.png", "/a/two.png" }
            << QStringList{ "0|/|-2|Re-link folder", "1|a/|-2|Re-link folder", "2|one.png|2|Re-link",
                            "2|two.png|2|Re-link", "1|b/z/|-2|Re-link folder", "2|c.png|2|Re-link" };
        // "/p/q.png" sorts before "x.png" because a slash comes before letters. The loose file
        // returns to depth 0 after the folder's rows.
        QTest::newRow("root file beside a folder")
            << QStringList{ "x.png", "/p/q.png" }
            << QStringList{ "0|/p/|-2|Re-link folder", "1|q.png|2|Re-link", "0|x.png|2|Re-link" };
        // The drive root folds like any other single chain: "C:/" and "a/" become "C:/a/", the
        // deepest folder common to both files.
        QTest::newRow("drive letters") << QStringList{ "C:/a/b/one.png", "C:/a/c/two.png" }
                                       << QStringList{ "0|C:/a/|-2|Re-link folder", "1|b/|-2|Re-link folder",
                                                       "2|one.png|2|Re-link", "1|c/|-2|Re-link folder", "2|two.png|2|Re-link" };
    }

    void folderTree()
    {
        QFETCH(QStringList, paths);
        // The call returns with the window still open and not modal, so the rows can be read
        // straight after it.
        dialog->exec(missingFiles(paths));
        QTEST(rows(), "expected");
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->isModal());
        // Every folder path is a true prefix of the paths of the files under it.
        std::function<void(const RelinkDialog::RelinkGroup&)> check = [&](const RelinkDialog::RelinkGroup& group) {
            for (const RelinkDialog::MissingImage& image : group.images)
                QVERIFY2(image.path.startsWith(group.path), qPrintable(image.path + QLatin1Char(' ') + group.path));
            for (const RelinkDialog::RelinkGroup& child : group.children) {
                QVERIFY(child.path.startsWith(group.path));
                check(child);
            }
        };
        check(dialog->rootGroup());
        // QStringList::sort() compares by character code, with case. "/b/z/c.png", "/a/one.png",
        // "/a/two.png" has to come back as one, two, c.
        QStringList sorted = paths;
        sorted.sort();
        QStringList listed;
        for (const RelinkDialog::MissingImage& image : dialog->missingImages())
            listed.append(image.path);
        QCOMPARE(listed, sorted);
        // The full path is each row's tool tip.
        const int last = dialog->model()->rowCount() - 1;
        // The last row is the file whose path sorts last: for "two branches" the cell shows
        // two.png and its tip /y/two.png.
        QCOMPARE(dialog->model()->index(last, 1).data(Qt::ToolTipRole).toString(), sorted.contains(QStringLiteral("x.png")) ? QStringLiteral("x.png") : sorted.last());
    }

    // Items that show one file share its row: either id marks it, the stored result shows only
    // when the relinking ends, and ids without a row change nothing.
    void itemsShareTheirFilesRow()
    {
        // The ids 5 and 9 belong to one file and 6 to the other. Rows are found by text because
        // sorting puts other.png above shared.png, against the order given here.
        dialog->exec({ { notFound(QStringLiteral("/a/shared.png")), QStringLiteral("/a/shared.png"), { 5, 9 } },
                       { notFound(QStringLiteral("/a/other.png")), QStringLiteral("/a/other.png"), { 6 } } });
        const int row = rowOfText(QStringLiteral("shared.png"));
        const int other = rowOfText(QStringLiteral("other.png"));
        QVERIFY(row >= 0 && other >= 0);
        dialog->setRelinking(9, true);
        QCOMPARE(status(row), int(RelinkDialog::StatusRelinking));
        QCOMPARE(status(other), int(Error::Recoverable));
        // An empty Error means success. It arrives while the row is still relinking, so the row
        // must not change yet.
        dialog->setImageError(5, Error());
        QCOMPARE(status(row), int(RelinkDialog::StatusRelinking));
        // Started through id 9 and ended through id 5: the state belongs to the row, not to the id
        // that set it.
        dialog->setRelinking(5, false);
        QCOMPARE(status(row), int(RelinkDialog::StatusRelinked));
        QCOMPARE(dialog->model()->index(row, 0).data(Qt::ToolTipRole).toString(), QString());
        // The same two steps with a failure: once the relinking ends, the error's kind becomes the
        // status.
        dialog->setImageError(6, unreadable(QStringLiteral("/a/other.png")));
        dialog->setRelinking(6, false);
        QCOMPARE(status(other), int(Error::Failure));
        // No record lists id 77, so both calls must leave the rows alone.
        dialog->setRelinking(77, true);
        dialog->setImageError(77, Error());
        QCOMPARE(status(row), int(RelinkDialog::StatusRelinked));
        // The list given to the window keeps the errors it came with.
        for (const RelinkDialog::MissingImage& image : dialog->missingImages())
            QCOMPARE(image.error.kind(), int(Error::Recoverable));
    }

    // A file row's button asks for that file with all its items; a folder row's for the folder.
    void buttonsAskForTheirRow()
    {
        dialog->exec({ { notFound(QStringLiteral("/a/b/one.png")), QStringLiteral("/a/b/one.png"), { 3, 4 } },
                       { notFound(QStringLiteral("/a/b/two.png")), QStringLiteral("/a/b/two.png"), { 8 } } });
        QSignalSpy single(dialog.get(), &RelinkDialog::relinkRequested);
        QSignalSpy folder(dialog.get(), &RelinkDialog::massRelinkRequested);
        // Emitting the delegate's signal takes the place of a mouse click on the button in column
        // 2.
        Q_EMIT dialog->delegate()->buttonPressed(dialog->model()->index(rowOfText(QStringLiteral("one.png")), 2));
        QCOMPARE(single.size(), 1);
        const auto image = single.first().first().value<RelinkDialog::MissingImage>();
        QCOMPARE(image.path, QStringLiteral("/a/b/one.png"));
        QCOMPARE(image.items, (QList<qint64>{ 3, 4 }));
        Q_EMIT dialog->delegate()->buttonPressed(dialog->model()->index(rowOfText(QStringLiteral("/a/b/")), 2));
        QCOMPARE(folder.size(), 1);
        // The folder signal carries a pointer to the group, where the file signal carries a
        // MissingImage by value. The test does not own the group.
        const auto* group = folder.first().first().value<RelinkDialog::RelinkGroup*>();
        QVERIFY(group);
        QCOMPARE(group->path, QStringLiteral("/a/b/"));
        QCOMPARE(group->images.size(), 2);
        // Still one: pressing the folder's button must not ask for its files one by one as well.
        QCOMPARE(single.size(), 1);
    }

    // "Done" closes at once without "Delete unresolved"; with it, the question decides.
    void doneAsksBeforeDeleting_data()
    {
        QTest::addColumn<bool>("box");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        // "flag" is what deleteUnresolved() says afterwards, whatever the box was set to before.
        // "Keep" closes the window and clears it; "Cancel" leaves the window open with the flag
        // still set.
        QTest::addColumn<bool>("flag");
        QTest::newRow("box off") << false << QString() << false << true << false;
        QTest::newRow("delete") << true << "Delete" << true << true << true;
        QTest::newRow("keep") << true << "Keep" << true << true << false;
        QTest::newRow("cancel") << true << "Cancel" << true << false << true;
    }

    void doneAsksBeforeDeleting()
    {
        QFETCH(bool, box);
        QFETCH(QString, answer);
        // Has to exist before the click, since the question opens while "Done" is being handled.
        DeleteAnswers answers;
        answers.button = answer;
        dialog->exec(missingFiles({ QStringLiteral("/a/one.png") }));
        QSignalSpy done(dialog.get(), &RelinkDialog::relinkingDone);
        QVERIFY(!dialog->deleteUnresolved());
        dialog->deleteUnresolvedBox()->setChecked(box);
        QCOMPARE(dialog->deleteUnresolved(), box);
        dialog->doneButton()->click();
        QTEST(!answers.asked.isEmpty(), "asked");
        // Comparing the whole list also proves that the question came once, not twice.
        if (!answers.asked.isEmpty())
            QCOMPARE(answers.asked, QStringList{ QStringLiteral("Delete unresolved warning") });
        QTEST(!dialog->isVisible(), "closed");
        // Shares the "closed" column: a window that closes has sent relinkingDone exactly once.
        QTEST(done.size() == 1, "closed");
        QTEST(dialog->deleteUnresolved(), "flag");
    }

    // Escape alone closes without a question; other keys do nothing.
    void escapeCloses()
    {
        // Here to record a question that should not come; the list must still be empty at the end.
        DeleteAnswers answers;
        dialog->exec(missingFiles({ QStringLiteral("/a/one.png") }));
        // The box is what makes "Done" ask, so with it checked the test shows that Escape passes
        // the question by.
        dialog->deleteUnresolvedBox()->setChecked(true);
        QSignalSpy done(dialog.get(), &RelinkDialog::relinkingDone);
        QTest::keyClick(dialog.get(), Qt::Key_Return);
        QTest::keyClick(dialog.get(), Qt::Key_Escape, Qt::ShiftModifier);
        QVERIFY(dialog->isVisible());
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(done.size(), 1);
        QVERIFY(answers.asked.isEmpty());
        QVERIFY(dialog->deleteUnresolved());
    }

    // The status column's tool tip names the state; a failure to open quotes its error.
    void statusToolTips_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("expected");
        // Raw numbers in place of the named constants, so a renumbered status shows up here.
        QTest::newRow("relinking") << -1 << "Re-linking...";
        QTest::newRow("relinked") << 0 << "Successfully re-linked!";
        QTest::newRow("not found") << 2 << "Could not find image on disk.";
        QTest::newRow("failed") << 4 << "Failed to open file: broken header";
        QTest::newRow("folder") << -2 << "";
    }

    void statusToolTips()
    {
        QFETCH(int, status);
        QStandardItemModel model(1, 3);
        model.setData(model.index(0, 0), status, RelinkDialog::StatusRole);
        // Every data row gets this same text, but only status 4 quotes it; a folder's tip stays
        // empty in spite of it.
        model.setData(model.index(0, 0), QStringLiteral("broken header"), Qt::ToolTipRole);
        model.setData(model.index(0, 1), QStringLiteral("/a/b.png"), Qt::ToolTipRole);
        RelinkTableDelegate delegate(nullptr);
        QTEST(delegate.toolTip(model.index(0, 0), QPoint()), "expected");
        QCOMPARE(delegate.toolTip(model.index(0, 1), QPoint()), QStringLiteral("/a/b.png"));
    }

    // A status icon shows in its colour once the style has set it, and not before; the look
    // properties reach the delegate.
    void iconsFollowTheirColours()
    {
        dialog->exec(missingFiles({ QStringLiteral("/a/one.png") }));
        const int row = rowOfText(QStringLiteral("one.png"));
        // missingFiles() gave the only image id 1. Success and the end of the relinking bring the
        // row to the state that relinkedColor paints.
        dialog->setImageError(1, Error());
        dialog->setRelinking(1, false);
        const QModelIndex cell = dialog->model()->index(row, 0);
        // Paints the status cell alone onto white, which redPixels() counts as zero, so any red
        // found comes from the icon.
        auto paintCell = [&]() {
            QImage image(30, 30, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, 30, 30);
            option.widget = dialog->view();
            dialog->delegate()->paint(&painter, option, cell);
            return image;
        };
        QCOMPARE(redPixels(paintCell()), 0);
        dialog->setProperty("failColor", QColor(Qt::red));
        dialog->setProperty("notFoundColor", QColor(Qt::red));
        // Both colours set so far belong to other states, so a relinked row still shows no red.
        QCOMPARE(redPixels(paintCell()), 0);
        dialog->setProperty("relinkedColor", QColor(Qt::red));
        // A lower bound, because the exact number depends on how the icon's edges are drawn.
        QVERIFY(redPixels(paintCell()) > 5);
        QCOMPARE(dialog->delegate()->relinkedColor(), QColor(Qt::red));

        // setProperty() accepts a misspelt name as a new dynamic property, so the getters below
        // are what proves that the values arrived.
        dialog->setProperty("rowPadding", 3);
        dialog->setProperty("buttonBorderRadius", 7);
        QCOMPARE(dialog->delegate()->rowPadding(), 3);
        QCOMPARE(dialog->delegate()->buttonBorderRadius(), 7);
        // Never set in this test, so 5 is the default.
        QCOMPARE(dialog->delegate()->columnSpacing(), 5);
    }

    // Rows are indented by their depth and the size hint makes room for it.
    void deeperRowsAskForMoreRoom()
    {
        QStandardItemModel model(2, 3);
        for (int row = 0; row < 2; ++row) {
            model.setData(model.index(row, 1), QStringLiteral("same.png"));
            // Depths 0 and 2 under the same text, so the 40 pixels between the two widths are two
            // levels of 20 each.
            model.setData(model.index(row, 1), row * 2, RelinkDialog::DepthRole);
        }
        RelinkTableDelegate delegate(nullptr);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 200, 30);
        QCOMPARE(delegate.sizeHint(option, model.index(1, 1)).width() - delegate.sizeHint(option, model.index(0, 1)).width(),
                 40);
        // The status column takes no indent, so both rows ask for the same size there.
        QCOMPARE(delegate.sizeHint(option, model.index(1, 0)), delegate.sizeHint(option, model.index(0, 0)));
    }
};

// Creates the application object before the test object, which the windows and the use of qApp in
// initTestCase() need. The .moc include has to follow because the Q_OBJECT class is declared in a
// source file.
QTEST_MAIN(TestRelinkDialog)
#include "tst_relinkdialog.moc"
