/*
 * Drives RecentFilesWidget through a real handler, model, delegate and list view, and checks which
 * cards show, in what order and size, and what menus and mouse do to them. The usual course is to
 * store recent and pinned files in the fixture's settings, build the panel with makePanel(), lay
 * it out with show(), then read the result back from the model, the settings or grabbed pixels.
 * Settings that the panel starts from therefore have to be stored before makePanel(). The
 * thumbnail tests also watch the worker threads that read scene files, and wait for them before
 * drawing conclusions or letting go of what a reader uses.
 */
#include "../../framework/reading/helper_CostlyPictures.h"
#include "helper_RecentScenes.h"

#include "actions/Action.h"
#include "actions/ActionState.h"
#include "core/Setting.h"
#include "files/RecentFilesDelegate.h"
#include "files/RecentFilesHandler.h"
#include "files/RecentFilesListView.h"
#include "files/RecentFilesWidget.h"
#include "storage/SceneThumbnail.h"
#include "widgets/ContextMenu.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyle>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

// The setting holds full paths, oldest pin first; the cards show the pinned files the other way
// round.
const QString pinnedKey = QStringLiteral("General Settings/PinnedRecentFiles");
// The names of the two questions serve twice: as keys for the answers given to the fixture
// beforehand, and as the entries it records in asked.
const QString unpinQuestion = QStringLiteral("Unpin recent file warning");
const QString removeQuestion = QStringLiteral("Remove recent file warning");

// The point counts in pixels of the image, while the callers work out viewport coordinates, so the
// two agree at a device pixel ratio of 1.
QColor pixelAt(const QImage& image, const QPoint& point)
{
    return image.pixelColor(point);
}

// Each channel has to differ by less than 40, which leaves room for scaling and lossy pictures. A
// stored (250, 0, 0) passes as Qt::red, being 5 off, while the placeholder's (0, 0, 250) misses it
// by far.
bool nearColor(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
}

} // namespace

// Qt Test calls init() and cleanup() around each data row, not just around each function, so no
// row sees the files, settings or pins of the one before.
class TestRecentScenesPanel : public QObject
{
    Q_OBJECT

private:
    // The panel and its handler work on the files and settings kept here, so this is made first
    // and dropped last.
    std::unique_ptr<RecentScenesFixture> fixture;
    std::unique_ptr<QWidget> host;
    std::unique_ptr<RecentFilesHandler> handler;
    // A plain pointer, which has to be null whenever there is no panel: cleanup() deletes it in
    // any case, also after tests that never made one.
    RecentFilesWidget* panel = nullptr;

    // Both objects are given the host, and the panel the handler too, so init() must have run. The
    // size set here stays 900 by 260; tests of other widths pass them to show() instead.
    void makePanel()
    {
        handler = std::make_unique<RecentFilesHandler>(host.get());
        panel = new RecentFilesWidget(host.get(), handler.get());
        panel->setGeometry(0, 0, 900, 260);
    }

    // Returns what updateVisibility() decided, then lays out and handles pending events so that
    // geometry can be looked at. The default room lies above the limits tested below: 220 wide,
    // 200 high, and 560 wide for the browse button. List items may still get their places later,
    // hence the QTRY checks in the tests.
    bool show(const QRect& available = QRect(0, 0, 900, 600))
    {
        const bool shown = panel->updateVisibility(available);
        panel->relayout();
        QCoreApplication::processEvents();
        return shown;
    }

    // The cards in order: base names, pinned ones marked with "*".
    QString cards() const
    {
        // Gives for example "d* c* a b", so that one comparison covers order, pins and absent
        // cards alike. Without cards the text is empty.
        QStringList out;
        QStandardItemModel* model = panel->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            out << index.data().toString() + (index.data(RecentFilesWidget::PinnedRole).toBool() ? "*" : "");
        }
        return out.join(QLatin1Char(' '));
    }

    // Names in stored order, so after pinning b and then c this gives b, c while cards() begins
    // with "c* b*".
    QStringList pinnedNames() const
    {
        QStringList names;
        for (const QString& path : panel->pinnedSetting()->value().toStringList())
            names << QFileInfo(path).completeBaseName();
        return names;
    }

    // Finds a card by its exact text and gives -1 if there is none. Rows shift as cards are
    // pinned, so ask again after each change rather than keep a row.
    int rowOf(const QString& name) const
    {
        const QList<QStandardItem*> found = panel->model()->findItems(name);
        return found.isEmpty() ? -1 : found.first()->row();
    }

    // The colour of a card's thumbnail beside its middle, where the placeholder shows the
    // program's icon.
    QColor thumbnailColor(int row) const
    {
        // Grabbing paints the viewport, so each call also has the delegate paint the cards, which
        // may start reading thumbnails. The tests that count reads rely on repeated grabs starting
        // no further ones.
        RecentFilesListView* view = panel->listView();
        const QModelIndex index = panel->model()->index(row, 0);
        const QRect card = panel->delegate()->cardRect(view->visualRect(index), row);
        const QRect inner = card.adjusted(panel->padding(), panel->padding(), -panel->padding(), -panel->padding());
        const QImage image = view->viewport()->grab().toImage();
        // The vertical offset comes from the width, not from the height of the whole card. With an
        // inner width of 120 the point lies 15 to the right of the inner corner and 60 below it.
        return pixelAt(image, QPoint(inner.left() + inner.width() / 8, inner.top() + inner.width() / 2));
    }

    // showContextMenu() takes global coordinates and finds the card under them, so the row has to
    // be laid out already.
    QPoint globalCentreOf(int row) const
    {
        RecentFilesListView* view = panel->listView();
        return view->viewport()->mapToGlobal(view->visualRect(panel->model()->index(row, 0)).center());
    }

    // Runs the named action of the card menu opened over the card.
    bool runCardAction(const QString& name, const QString& actionName)
    {
        // False means that the card is missing or that its menu does not offer the action; callers
        // wrap this in QVERIFY so that a misspelt name cannot pass unnoticed.
        const int row = rowOf(name);
        if (row < 0)
            return false;
        panel->showContextMenu(globalCentreOf(row));
        ContextMenu* menu = panel->fileMenu();
        Action* chosen = nullptr;
        // Matched by the action's name, which is not the text the menu shows: "Pin recent file"
        // reads "Pin" there. Hidden actions do not count, as the user could not choose them.
        for (QAction* action : menu->actions()) {
            auto* named = qobject_cast<Action*>(action);
            if (named && named->name() == actionName && action->isVisible())
                chosen = named;
        }
        // Hidden before either way out, so that no popup stays open and takes the mouse events of
        // later steps.
        menu->hide();
        if (!chosen)
            return false;
        // Runs the action within this call, including any question it asks, so the answers have to
        // be in the fixture before.
        chosen->trigger();
        return true;
    }

    // A point of the card's pin button, and one of the card away from it.
    QPoint pinPoint(int row) const
    {
        // Searches the upper right quarter of the card, from its corner inwards, instead of
        // repeating the button's geometry here. Delegate and view both have to claim the point,
        // which checks that they agree on where the button is.
        RecentFilesListView* view = panel->listView();
        const QRect rect = view->visualRect(panel->model()->index(row, 0));
        for (int y = rect.top(); y <= rect.center().y(); ++y) {
            for (int x = rect.right(); x >= rect.center().x(); --x) {
                if (panel->delegate()->isOnPinButton(rect, row, QPoint(x, y)) && view->isOnPinButton(QPoint(x, y)))
                    return QPoint(x, y);
            }
        }
        // No such point; callers that click should check for this first, since -1 lies outside the
        // viewport.
        return QPoint(-1, -1);
    }

    // Centred and 10 pixels above the lower edge, well away from the upper right quarter that
    // pinPoint() searches.
    QPoint bodyPoint(int row) const
    {
        const QRect rect = panel->listView()->visualRect(panel->model()->index(row, 0));
        return QPoint(rect.center().x(), rect.bottom() - 10);
    }

private Q_SLOTS:
    void init()
    {
        fixture = std::make_unique<RecentScenesFixture>();
        QVERIFY(fixture->isValid());
        host = std::make_unique<QWidget>();
        host->resize(1000, 700);
        host->show();
        // Visibility checks and grabs need a host that is really on screen, as a child of a hidden
        // window never counts as visible.
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    }

    void cleanup()
    {
        // Taken down in the reverse order of making: the panel uses the handler, both were given
        // the host, and the fixture holds the files under all of them. Deleting null does nothing,
        // which covers tests without a panel.
        delete panel;
        panel = nullptr;
        handler.reset();
        host.reset();
        fixture.reset();
    }

    void hiddenWithoutReading_data()
    {
        QTest::addColumn<bool>("setting");
        QTest::addColumn<QSize>("available");
        QTest::addColumn<bool>("withRecent");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("read");
        // Both limits are exclusive: 220 wide or 200 high still hides the panel, and 221 x 201
        // shows it. The last row passes them and does get read, but finds nothing to show.
        QTest::newRow("setting off") << false << QSize(900, 600) << true << false << false;
        QTest::newRow("220 wide") << true << QSize(220, 600) << true << false << false;
        QTest::newRow("200 high") << true << QSize(900, 200) << true << false << false;
        QTest::newRow("221 x 201") << true << QSize(221, 201) << true << true << true;
        QTest::newRow("no cards") << true << QSize(900, 600) << false << false << true;
    }

    // Reading the cards also drops missing pinned files: what is left of them tells whether the
    // files were looked at.
    void hiddenWithoutReading()
    {
        QFETCH(bool, setting);
        QFETCH(QSize, available);
        QFETCH(bool, withRecent);
        QFETCH(bool, visible);
        QFETCH(bool, read);
        // Never created on disk, so reading the cards drops it from the pinned setting, while a
        // panel that stays hidden for want of room leaves it there.
        const QString gone = fixture->path(QStringLiteral("gone.brw"));
        fixture->store(pinnedKey, QStringList{gone});
        if (withRecent)
            fixture->storeRecent({fixture->makeFile(QStringLiteral("a.brw"))});
        makePanel();
        panel->showSetting()->setValue(setting);

        QCOMPARE(show(QRect(QPoint(0, 0), available)), visible);
        QCOMPARE(panel->isVisible(), visible);
        QCOMPARE(panel->model()->rowCount(), visible ? 1 : 0);
        // Traced for two rows: at 220 wide the setting still holds the missing file, and at 221 x
        // 201 it is empty. A card count alone could not tell "not read" from "read and found
        // nothing".
        QCOMPARE(panel->pinnedSetting()->value().toStringList(), read ? QStringList() : QStringList{gone});
    }

    void browseButtonNeedsMoreThan560_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("browse");
        // The limit is exclusive here too, so 560 hides the button and 561 shows it.
        QTest::newRow("560") << 560 << false;
        QTest::newRow("561") << 561 << true;
    }

    void browseButtonNeedsMoreThan560()
    {
        QFETCH(int, width);
        QFETCH(bool, browse);
        fixture->storeRecent({fixture->makeFile(QStringLiteral("a.brw"))});
        makePanel();
        QSignalSpy browsed(panel, &RecentFilesWidget::browseRequested);
        // It is the width of the room passed in that decides, as the panel itself was set to 900
        // in both rows.
        QVERIFY(show(QRect(0, 0, width, 600)));
        QCOMPARE(panel->browseButton()->isVisible(), browse);
        // One card needs no scroll bar: the separator goes with the button.
        QCOMPARE(panel->separator()->isVisible(), browse);
        if (browse) {
            QTest::mouseClick(panel->browseButton(), Qt::LeftButton);
            QCOMPARE(browsed.size(), 1);
        }
    }

    void emptyListIsReadAgain()
    {
        // The fixture holds no recent or pinned files yet, so the first show() has to come out
        // false.
        makePanel();
        QVERIFY(!show());
        // Nothing to show makes none of the panel's widgets: a start without recent scenes pays
        // for none of them.
        QVERIFY(!panel->findChild<RecentFilesListView*>());
        // findChild() looks without making anything. The panel's listView() would not do here:
        // cardGrid() gets a view from it before the first show(), so it makes one on demand.
        QVERIFY(!panel->findChild<QPushButton*>());
        // A scene saved while the hint waits shows the next time it lays out.
        handler->addRecentFile(fixture->makeFile(QStringLiteral("saved.brw")));
        QVERIFY(show());
        QCOMPARE(cards(), QStringLiteral("saved"));
        RecentFilesListView* view = panel->findChild<RecentFilesListView*>();
        QVERIFY(view && view->isVisible());
        // The view places its items after the layout, so an index may have no valid rectangle at
        // first.
        QTRY_VERIFY(view->visualRect(panel->model()->index(0, 0)).isValid());
        QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("recentCaption"))->text(), QStringLiteral("Recent"));
    }

    void ages_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<qint64>("age");
        QTest::addColumn<QString>("text");
        // Ages are cut down to whole units, never rounded up: 59,900 ms is 59 seconds, and
        // 3,599,000 ms is 59 minutes although one second short of the hour.
        QTest::newRow("59.9 s") << "english" << qint64(59900) << "Edited 59 seconds ago";
        QTest::newRow("60 s") << "english" << qint64(60000) << "Edited 1 minute ago";
        QTest::newRow("59 min 59 s") << "english" << qint64(3599000) << "Edited 59 minutes ago";
        QTest::newRow("1 h") << "english" << qint64(3600000) << "Edited 1 hour ago";
        QTest::newRow("23 h 59 min") << "english" << qint64((23 * 60 + 59) * 60000LL) << "Edited 23 hours ago";
        QTest::newRow("24 h") << "english" << qint64(24 * 3600000LL) << "Edited 1 day ago";
        // Days are the largest unit, without months or years. The product is 34,560,000,000 ms,
        // which needs the 64 bits that the LL suffix brings.
        QTest::newRow("400 days") << "english" << qint64(400 * 86400000LL) << "Edited 400 days ago";
        // A file time ahead of the clock, as after a clock change, gives a negative age; it counts
        // as zero.
        QTest::newRow("in the future") << "english" << qint64(-3600000) << "Edited 0 seconds ago";
        // Each language counts by its own rules: French takes 0 and 1 as one.
        QTest::newRow("French 1 min") << "french" << qint64(60000) << "Modifié il y a 1 minute";
        QTest::newRow("French 2 min") << "french" << qint64(120000) << "Modifié il y a 2 minutes";
        QTest::newRow("French 0 s") << "french" << qint64(0) << "Modifié il y a 0 seconde";
        QTest::newRow("Spanish 1 day") << "spanish_latam" << qint64(24 * 3600000LL) << "Editado hace 1 día";
        QTest::newRow("Spanish 3 days") << "spanish_latam" << qint64(3 * 24 * 3600000LL) << "Editado hace 3 días";
        QTest::newRow("Japanese 2 min") << "japanese" << qint64(120000) << "2 分前に編集";
    }

    void ages()
    {
        QFETCH(QString, catalogue);
        QFETCH(qint64, age);
        QFETCH(QString, text);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/translations/%1.qm").arg(catalogue)));
        QVERIFY(QCoreApplication::installTranslator(&translator));
        // Taken while the catalogue is installed but compared after its removal, as a failing
        // QCOMPARE returns at once.
        const QString shown = RecentFilesDelegate::ageText(age);
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(shown, text);
    }

    void cardsInOrder()
    {
        // The second argument is the file's age in milliseconds, here five minutes, which the last
        // check of this test reads back through the model.
        const QString a = fixture->makeFile(QStringLiteral("a.brw"), 5 * 60000);
        const QString b = fixture->makeFile(QStringLiteral("b.brw"));
        const QString c = fixture->makeFile(QStringLiteral("c.brw"));
        const QString d = fixture->makeFile(QStringLiteral("d.brw"));
        // Opening a pipe would wait for a writer, and a system file that reports no size may yield
        // data without end: neither is a scene.
        const QString pipe = fixture->path(QStringLiteral("pipe.brw"));
        // Both odd entries end in .brw like a scene, so the name cannot be what rules them out;
        // the panel has to look at the kind of file.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString endless = fixture->path(QStringLiteral("endless.brw"));
        QVERIFY(QFile::link(QStringLiteral("/proc/self/pagemap"), endless));
        // c is both pinned and recent: one card, among the pinned.
        fixture->storeRecent({a, fixture->path(QStringLiteral("gone.brw")), pipe, endless, QString(), c, b});
        // Stored as c, then d, so the cards begin with the later pin: "d* c*".
        fixture->store(pinnedKey, QStringList{c, d});
        // The recent list stored above has exactly seven entries, so b, the last one, is still
        // within the count.
        fixture->store(QStringLiteral("General Settings/NumOfRecentFiles"), 7);
        makePanel();
        QVERIFY(show());
        // The recent cards follow in list order: a comes first, then the missing file, the pipe,
        // the endless file and the empty entry are passed over, c is already among the pinned, and
        // b ends the row.
        QCOMPARE(cards(), QStringLiteral("d* c* a b"));
        // Paints at once instead of through the event loop, so the delegate has dealt with these
        // cards before the checks go on.
        panel->listView()->viewport()->repaint();
        const QModelIndex first = panel->model()->index(rowOf(QStringLiteral("a")), 0);
        QCOMPARE(first.data(RecentFilesWidget::PathRole).toString(), a);
        // Milliseconds since the epoch, the same scale as the current time in the next check.
        QCOMPARE(first.data(RecentFilesWidget::ModifiedRole).toLongLong(),
                 QFileInfo(a).lastModified().toMSecsSinceEpoch());
        QVERIFY(QDateTime::currentMSecsSinceEpoch() - first.data(RecentFilesWidget::ModifiedRole).toLongLong()
                >= 5 * 60000);
    }

    void cardGrid_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QList<QSize>>("sizes");
        // Builds the expected size hints in card order; all cards of a case share one height.
        const auto sizes = [](std::initializer_list<int> widths, int height) {
            QList<QSize> list;
            for (int width : widths)
                list << QSize(width, height);
            return list;
        };
        // The widths add up to 140 + 3 * 152 + 140 = 736, which fits the 754 available.
        QTest::newRow("five in a wide row") << QSize(754, 176) << 5 << 5 << sizes({140, 152, 152, 152, 140}, 174);
        QTest::newRow("two cards, two columns") << QSize(754, 176) << 2 << 2 << sizes({140, 152}, 174);
        QTest::newRow("one card, one column") << QSize(754, 176) << 1 << 1 << sizes({140}, 174);
        // Two cards of 140 need 280: too much for 250 here, but within the 300 of the next case,
        // which gives two columns.
        QTest::newRow("narrow: one per row") << QSize(250, 176) << 3 << 1 << sizes({140, 140, 140}, 174);
        QTest::newRow("just two wide") << QSize(300, 176) << 4 << 2 << sizes({140, 140, 140, 140}, 174);
        // Less height makes the cards smaller all round, though at 106 they are still higher than
        // the room of 100.
        QTest::newRow("low: small thumbnails") << QSize(600, 100) << 3 << 3 << sizes({72, 84, 84}, 106);
        // At least one column stays, with its cards narrowed to the 100 available.
        QTest::newRow("narrower than a thumbnail") << QSize(100, 176) << 2 << 1 << sizes({100, 100}, 146);
    }

    // The cards fill the rows they are laid out in, never more columns than cards.
    void cardGrid()
    {
        QFETCH(QSize, available);
        QFETCH(int, count);
        QFETCH(int, columns);
        QFETCH(QList<QSize>, sizes);
        QStringList entries;
        for (int i = 0; i < count; ++i)
            entries << fixture->makeFile(QStringLiteral("s%1.brw").arg(i));
        // Without this the number of cards would depend on the setting's default rather than on
        // the case.
        fixture->store(QStringLiteral("General Settings/NumOfRecentFiles"), count);
        fixture->storeRecent(entries);
        makePanel();
        // Fetched before show(), so that the view has its size when the cards are first laid out.
        RecentFilesListView* view = panel->listView();
        // Sized so that its room is the table's.
        const int frame = view->frameWidth();
        const int scrollBar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view->verticalScrollBar());
        // The frame on both sides and the scroll bar come on top, so that availableSize(), which
        // the grid is worked out from, is exactly the size of the case.
        view->setFixedSize(available.width() + 2 * frame + scrollBar, available.height() + 2 * frame);
        QVERIFY(show());
        // A fixed size sets the minimum and the size alike, but the view may only take it on when
        // its parent lays out.
        QTRY_COMPARE(view->size(), view->minimumSize());
        QCOMPARE(view->availableSize(), available);

        QCOMPARE(panel->delegate()->grid().columns, columns);
        QStyleOptionViewItem option;
        QList<QSize> actual;
        for (int row = 0; row < count; ++row)
            actual << panel->delegate()->sizeHint(option, panel->model()->index(row, 0));
        QCOMPARE(actual, sizes);

        // Once the last card has its place, the ones before it do too, and their tops can be
        // counted.
        QTRY_VERIFY(view->visualRect(panel->model()->index(count - 1, 0)).isValid());
        // Cards of one row share a top, so the number of different tops is the number of rows.
        QSet<int> rowTops;
        for (int row = 0; row < count; ++row)
            rowTops.insert(view->visualRect(panel->model()->index(row, 0)).top());
        // Division rounded up: four cards in two columns give (4 + 1) / 2 = 2 rows, and five in
        // five give 9 / 5 = 1. The cast makes both sides int, as QCOMPARE wants equal types.
        QCOMPARE(int(rowTops.size()), (count + columns - 1) / columns);
    }

    void pinAndUnpin()
    {
        const QString a = fixture->makeFile(QStringLiteral("a.brw"));
        const QString b = fixture->makeFile(QStringLiteral("b.brw"));
        const QString c = fixture->makeFile(QStringLiteral("c.brw"));
        fixture->storeRecent({a, b, c});
        makePanel();
        QVERIFY(show());
        // Made after the first showing, so that it counts just the four actions below.
        QSignalSpy adjusts(panel, &RecentFilesWidget::adjustSizeRequested);

        QVERIFY(runCardAction(QStringLiteral("b"), QStringLiteral("Pin recent file")));
        QCOMPARE(cards(), QStringLiteral("b* a c"));
        QVERIFY(runCardAction(QStringLiteral("c"), QStringLiteral("Pin recent file")));
        QCOMPARE(cards(), QStringLiteral("c* b* a"));
        // Pinning appends to the stored list, and the cards show it in reverse, so the newest pin
        // comes first.
        QCOMPARE(pinnedNames(), QStringList({QStringLiteral("b"), QStringLiteral("c")}));
        QCOMPARE(fixture->stored(pinnedKey).toStringList(), QStringList({b, c}));

        // Back to its recent place, after the cards still pinned.
        QVERIFY(runCardAction(QStringLiteral("b"), QStringLiteral("Unpin recent file")));
        QCOMPARE(cards(), QStringLiteral("c* a b"));
        QVERIFY(runCardAction(QStringLiteral("c"), QStringLiteral("Unpin recent file")));
        QCOMPARE(cards(), QStringLiteral("a b c"));
        QVERIFY(pinnedNames().isEmpty());
        // All three files are still in the recent list, so unpinning loses no card and needs no
        // question.
        QVERIFY(fixture->asked.isEmpty());
        // One request for each of the two pins and two unpins.
        QCOMPARE(adjusts.size(), 4);
        // The recent list itself never changed.
        QCOMPARE(handler->recentFiles().mid(0, 3), QStringList({a, b, c}));
    }

    void unpinningAFileNoLongerRecent_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("after");
        QTest::newRow("unpin") << "Unpin" << "a";
        QTest::newRow("cancel") << "Cancel" << "old* a";
        QTest::newRow("closed") << QString() << "old* a";
    }

    void unpinningAFileNoLongerRecent()
    {
        QFETCH(QString, answer);
        QFETCH(QString, after);
        // The file has to exist, since missing pinned files are dropped on reading and no card
        // would be left to unpin.
        const QString old = fixture->makeFile(QStringLiteral("old.brw"));
        fixture->storeRecent({fixture->makeFile(QStringLiteral("a.brw"))});
        fixture->store(pinnedKey, QStringList{old});
        // This card stands on its pin alone, so unpinning takes it away altogether; that is why
        // the panel asks here and not in pinAndUnpin().
        fixture->answers.insert(unpinQuestion, answer);
        makePanel();
        QVERIFY(show());
        QVERIFY(runCardAction(QStringLiteral("old"), QStringLiteral("Unpin recent file")));
        QCOMPARE(fixture->asked, QStringList{unpinQuestion});
        QCOMPARE(cards(), after);
        // The stored pin has to go with the card and stay with it, so that both tell the same
        // after the next start.
        QCOMPARE(pinnedNames().isEmpty(), after == QLatin1String("a"));
    }

    void pinButtonPress_data()
    {
        QTest::addColumn<bool>("pressOnPin");
        QTest::addColumn<QString>("release");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("loads");
        // The pin changes only when the left button goes down and up on it. A press that begins on
        // the pin never loads the scene either, wherever it ends, so loads is 0 in all rows but
        // the last.
        QTest::newRow("pin clicked") << true << "pin" << Qt::LeftButton << "b* a" << 0;
        QTest::newRow("pin pressed, released on the card") << true << "body" << Qt::LeftButton << "a b" << 0;
        QTest::newRow("pin pressed, released on another card") << true << "other" << Qt::LeftButton << "a b" << 0;
        QTest::newRow("pin pressed, released outside") << true << "outside" << Qt::LeftButton << "a b" << 0;
        QTest::newRow("pin clicked with the right button") << true << "pin" << Qt::RightButton << "a b" << 0;
        QTest::newRow("card clicked") << false << "body" << Qt::LeftButton << "a b" << 1;
    }

    // A click on a card came first, so that a press the view did not see cannot be taken for
    // the end of that one.
    void pinButtonPress()
    {
        QFETCH(bool, pressOnPin);
        QFETCH(QString, release);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QString, after);
        QFETCH(int, loads);
        const QString a = fixture->makeFile(QStringLiteral("a.brw"));
        const QString b = fixture->makeFile(QStringLiteral("b.brw"));
        fixture->storeRecent({a, b});
        makePanel();
        QVERIFY(show());
        QWidget* viewport = panel->listView()->viewport();
        QSignalSpy loaded(panel, &RecentFilesWidget::loadRequested);
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, bodyPoint(1));
        QCOMPARE(loaded.size(), 1);
        // Taking the signal out empties the spy, so the final count covers the second press alone.
        QCOMPARE(loaded.takeFirst().at(0).toString(), b);

        const QPoint pin = pinPoint(1);
        QVERIFY(pin.x() >= 0);
        // The outside point lies near the right end of the top row, which two cards leave empty.
        const QPoint releaseAt = release == QLatin1String("pin")    ? pin
                                 : release == QLatin1String("body")  ? bodyPoint(1)
                                 : release == QLatin1String("other") ? bodyPoint(0)
                                                                     : QPoint(viewport->width() - 2, 2);
        // Sent as separate press, move and release, as mouseClick() would do both ends at one
        // point.
        QTest::mousePress(viewport, button, Qt::NoModifier, pressOnPin ? pin : bodyPoint(1));
        QTest::mouseMove(viewport, releaseAt);
        QTest::mouseRelease(viewport, button, Qt::NoModifier, releaseAt);
        QCOMPARE(cards(), after);
        QCOMPARE(loaded.size(), loads);
    }

    void removeFromRecent_data()
    {
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("after");
        QTest::newRow("recent card") << false << "Remove" << "a c";
        QTest::newRow("pinned card") << true << "Remove" << "a c";
        QTest::newRow("declined") << true << "Cancel" << "b* a c";
    }

    void removeFromRecent()
    {
        QFETCH(bool, pinned);
        QFETCH(QString, answer);
        QFETCH(QString, after);
        const QString a = fixture->makeFile(QStringLiteral("a.brw"));
        const QString b = fixture->makeFile(QStringLiteral("b.brw"));
        const QString c = fixture->makeFile(QStringLiteral("c.brw"));
        fixture->storeRecent({a, b, c});
        if (pinned)
            fixture->store(pinnedKey, QStringList{b});
        // The unpin question gets an answer as well, although it should not come up: if it did,
        // the test would go on and the check of asked would show it.
        fixture->answers.insert(removeQuestion, answer);
        fixture->answers.insert(unpinQuestion, QStringLiteral("Unpin"));
        makePanel();
        QVERIFY(show());
        // A pinned b comes first, so this order holds for the other case only.
        if (!pinned)
            QCOMPARE(cards(), QStringLiteral("a b c"));

        QVERIFY(runCardAction(QStringLiteral("b"), QStringLiteral("Remove from recent")));
        QCOMPARE(fixture->asked, QStringList{removeQuestion});
        QCOMPARE(cards(), after);
        const bool removed = answer == QLatin1String("Remove");
        QCOMPARE(handler->recentFiles().contains(b), !removed);
        // Removal takes the pin along; otherwise the card would come back as a pinned one.
        QCOMPARE(pinnedNames().contains(QStringLiteral("b")), pinned && !removed);
        // Removing a file does not shorten the list: it has 5 entries although three files were
        // stored, so entries without a file count too. That is why pinAndUnpin() compares just the
        // first three.
        QCOMPARE(handler->recentFiles().size(), 5);
    }

    void thumbnails()
    {
        // One scene with a thumbnail, one made with an invalid colour and so without one, and a
        // file that is no scene: the last two have to end at the placeholder.
        const QString red = fixture->makeScene(QStringLiteral("red.brw"), QColor(250, 0, 0));
        const QString none = fixture->makeScene(QStringLiteral("none.brw"), QColor());
        const QString text = fixture->makeFile(QStringLiteral("text.brw"));
        QVERIFY(!red.isEmpty() && !none.isEmpty());
        fixture->storeRecent({red, none, text});
        makePanel();
        // Sets the placeholder's colour, a blue far from the red and green used as thumbnails, so
        // that one sampled pixel tells them apart.
        panel->setProperty("thumbColor", QColor(0, 0, 250));
        // A scene file may be anything a stranger made: the painting thread never reads one.
        std::atomic<int> readsOnGuiThread = 0;
        QThread* const guiThread = QThread::currentThread();
        // Wraps the real reader, so the thumbnails are genuine while each call notes its thread.
        // It has to be set before show(), as the first painting may already start reads.
        panel->delegate()->setThumbnailReader([&readsOnGuiThread, guiThread](const QString& path,
                                                                            const std::function<bool()>& stop) {
            if (QThread::currentThread() == guiThread)
                ++readsOnGuiThread;
            return readSceneThumbnail(path, stop);
        });
        QVERIFY(show());
        RecentFilesListView* view = panel->listView();
        QTRY_VERIFY(view->visualRect(panel->model()->index(2, 0)).isValid());

        // Hides the member function of the same name and samples the same point, using the view
        // fetched above.
        const auto thumbnailColor = [this, view](int row) {
            const QModelIndex index = panel->model()->index(row, 0);
            const QRect card = panel->delegate()->cardRect(view->visualRect(index), row);
            const QRect inner = card.adjusted(panel->padding(), panel->padding(), -panel->padding(), -panel->padding());
            // Beside the middle, where the placeholder shows the program's icon.
            const QImage image = view->viewport()->grab().toImage();
            return pixelAt(image, QPoint(inner.left() + inner.width() / 8, inner.top() + inner.width() / 2));
        };
        // The read runs on another thread, so the red turns up some time after the first painting.
        QTRY_VERIFY2(nearColor(thumbnailColor(0), Qt::red), qPrintable(thumbnailColor(0).name()));
        QVERIFY2(nearColor(thumbnailColor(1), Qt::blue), qPrintable(thumbnailColor(1).name()));
        QVERIFY2(nearColor(thumbnailColor(2), Qt::blue), qPrintable(thumbnailColor(2).name()));
        // One read for each file, including the two that yield no picture.
        QCOMPARE(panel->delegate()->thumbnailReads(), 3);

        // Shown again with nothing changed: nothing is read again.
        panel->hide();
        QVERIFY(show());
        QTRY_VERIFY(view->visualRect(panel->model()->index(2, 0)).isValid());
        QVERIFY2(nearColor(thumbnailColor(0), Qt::red), qPrintable(thumbnailColor(0).name()));
        // That a file has no thumbnail is remembered as well, or the second and third cards would
        // be read again here.
        QCOMPARE(panel->delegate()->thumbnailReads(), 3);

        // Saved elsewhere meanwhile: the panel keeps what it read while it shows...
        QVERIFY(!fixture->makeScene(QStringLiteral("red.brw"), QColor(0, 200, 0)).isEmpty());
        QVERIFY(nearColor(thumbnailColor(0), Qt::red));
        QCOMPARE(panel->delegate()->thumbnailReads(), 3);
        // ...and reads that file again, and only that one, at its next showing.
        panel->hide();
        QVERIFY(show());
        QTRY_VERIFY(view->visualRect(panel->model()->index(2, 0)).isValid());
        QTRY_VERIFY2(nearColor(thumbnailColor(0), QColor(0, 200, 0)), qPrintable(thumbnailColor(0).name()));
        // Three reads from the first showing and one for the changed file.
        QCOMPARE(panel->delegate()->thumbnailReads(), 4);
        // A reader still running could yet raise the counter, which is a local of this test, so
        // the pool has to be done first.
        RecentFilesDelegate::thumbnailReaders().waitForDone();
        QCOMPARE(readsOnGuiThread.load(), 0);
    }

    // A scene file replaced by something else: its card shows the placeholder, and the panel does
    // not read through the file to find out.
    void largeFileThatIsNoSceneIsNotReadThrough()
    {
        const QString path = fixture->path(QStringLiteral("large.brw"));
        {
            // The block closes the file, and so writes it out, before the panel looks at it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // As a stream header would begin: a string length, here of nearly the whole file.
            QVERIFY(file.write(QByteArray::fromHex("03fffff0") + QByteArray(60, '\x01')) == 64);
            // Extends the file to 64 MiB, or 67,108,864 bytes. The length written at its start,
            // 0x03fffff0, is 67,108,848, 16 bytes less, so it is plausible for a file of this size
            // and only the panel's own limits can stop the read.
            QVERIFY(file.resize(64 << 20));
        }
        fixture->storeRecent({path});
        makePanel();
        panel->setProperty("thumbColor", QColor(0, 0, 250));
        // Taken just before the showing, so that making the file stays out of the sum; a negative
        // value fails the test below.
        const qint64 before = processBytesRead();
        QVERIFY(show());
        QTRY_VERIFY(panel->listView()->visualRect(panel->model()->index(0, 0)).isValid());
        panel->listView()->viewport()->repaint();
        QCOMPARE(panel->delegate()->thumbnailReads(), 1);
        // The bytes can be compared only once the read is over.
        RecentFilesDelegate::thumbnailReaders().waitForDone();
        const qint64 read = processBytesRead() - before;
        // Less than 1 MiB read in all, against the 64 MiB that following the length would take.
        QVERIFY2(before >= 0 && read < (1 << 20), qPrintable(QString::number(read)));
    }

    // Boards from outside whose stored thumbnails are legal JPEGs of endless scans, each read for
    // minutes by a decoder that takes them: the panel paints at once, with Qt's pool as small as
    // the program makes it, and shows their placeholders beside a good board's thumbnail.
    void endlessThumbnailsShowPlaceholders()
    {
        const QByteArray endless = CostlyPictures::progressiveJpeg(2048, 2048, 54000);
        // The size check keeps the point of the test: the costly part is decoding, not the number
        // of bytes.
        QVERIFY(!endless.isEmpty() && endless.size() < (1 << 20));
        QStringList recent;
        // The four costly boards come first and the good one last, in row 4, so it has to show in
        // spite of them.
        for (int i = 0; i < 4; ++i)
            recent << fixture->makeScene(QStringLiteral("endless%1.brw").arg(i), endless);
        recent << fixture->makeScene(QStringLiteral("red.brw"), QColor(250, 0, 0));
        QVERIFY(!recent.contains(QString()));
        fixture->storeRecent(recent);
        // As many threads as there are costly boards, so decoding on Qt's shared pool would fill
        // it entirely. The guard puts the old number back on every way out, including a failed
        // check.
        const int poolThreads = QThreadPool::globalInstance()->maxThreadCount();
        QThreadPool::globalInstance()->setMaxThreadCount(4);
        const auto restore = qScopeGuard([poolThreads] { QThreadPool::globalInstance()->setMaxThreadCount(poolThreads); });
        makePanel();
        panel->setProperty("thumbColor", QColor(0, 0, 250));

        // How long the GUI thread went at most without turning its event loop.
        QElapsedTimer sinceTick;
        qint64 longestGap = 0;
        QTimer ticker;
        ticker.setInterval(10);
        // restart() gives the time since the last tick and begins anew, so the longest value is
        // the longest time the event loop stood still. The clock has to be started before the
        // ticker for the first value to mean anything.
        connect(&ticker, &QTimer::timeout, [&sinceTick, &longestGap] { longestGap = std::max(longestGap, sinceTick.restart()); });
        sinceTick.start();
        ticker.start();
        QElapsedTimer shown;
        shown.start();
        QVERIFY(show());
        // Bounds against a hang only (the fault kept the window black for minutes), far above what
        // the machine takes idle, where all is read and shown within about 100 ms and the event
        // loop turns at least every 40 ms, so that a busy machine passes too.
        QTRY_VERIFY_WITH_TIMEOUT(panel->listView()->visualRect(panel->model()->index(4, 0)).isValid(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(nearColor(thumbnailColor(4), Qt::red), 5000);
        // A wait of 0 only asks whether the readers are done, and QTRY keeps the event loop
        // turning in between. A blocking wait here would itself count as a pause.
        QTRY_VERIFY_WITH_TIMEOUT(RecentFilesDelegate::thumbnailReaders().waitForDone(0), 5000);
        QCoreApplication::processEvents();
        qDebug() << "read and shown in" << shown.elapsed() << "ms; longest pause of the event loop" << longestGap << "ms";
        // Checked only after the readers have ended: before that the placeholder would show in any
        // case and prove nothing.
        for (int row = 0; row < 4; ++row)
            QVERIFY2(nearColor(thumbnailColor(row), Qt::blue), qPrintable(thumbnailColor(row).name()));
        // Each board is tried once; one that was given up is not started again by the repeated
        // grabs above.
        QCOMPARE(panel->delegate()->thumbnailReads(), 5);
        QVERIFY2(longestGap < 2000, qPrintable(QString::number(longestGap)));
    }

    void readsThatDoNotEndAreGivenUp_data()
    {
        QTest::addColumn<bool>("panelGoes");
        QTest::newRow("at the time limit") << false;
        QTest::newRow("when the panel goes") << true;
    }

    // A read that would go on for ever is asked to stop at the time limit, or as soon as its panel
    // goes, and the card shows the placeholder.
    void readsThatDoNotEndAreGivenUp()
    {
        QFETCH(bool, panelGoes);
        fixture->storeRecent({ fixture->makeScene(QStringLiteral("slow.brw"), QColor(250, 0, 0)) });
        makePanel();
        panel->setProperty("thumbColor", QColor(0, 0, 250));
        // Set by the reader's thread and polled by this one, hence atomic. The reader holds a
        // reference to it, so it must have ended before the test returns.
        std::atomic<bool> reading = false;
        // Never looks at the file and returns only when stop() says so, so the time it takes is
        // the delegate's doing alone.
        panel->delegate()->setThumbnailReader([&reading](const QString&, const std::function<bool()>& stop) {
            reading = true;
            while (!stop())
                QThread::msleep(5);
            return QImage();
        });
        QElapsedTimer started;
        started.start();
        QVERIFY(show());
        // Without a read under way, deleting the panel would show nothing about stopping one.
        QTRY_VERIFY(reading.load());
        if (panelGoes) {
            delete panel;
            // Keeps cleanup() from deleting the panel a second time.
            panel = nullptr;
        }
        // Against a hang only: ten times the time limit.
        QVERIFY(RecentFilesDelegate::thumbnailReaders().waitForDone(10 * RecentFilesDelegate::readTimeLimitMs));
        const qint64 took = started.elapsed();
        if (panelGoes) {
            // Ending before the limit shows that the panel's going stopped the read, not the
            // clock. There is no card left to look at, so this case ends here.
            QVERIFY2(took < RecentFilesDelegate::readTimeLimitMs, qPrintable(QString::number(took)));
            return;
        }
        // The clock was started before the read, so it cannot show less than the read took; a
        // smaller value would mean that the read was given up too early.
        QVERIFY2(took >= RecentFilesDelegate::readTimeLimitMs, qPrintable(QString::number(took)));
        // Lets the end of the read reach the panel before the card is painted again.
        QCoreApplication::processEvents();
        QVERIFY2(nearColor(thumbnailColor(0), Qt::blue), qPrintable(thumbnailColor(0).name()));
    }

    void contextMenus()
    {
        const QString a = fixture->makeFile(QStringLiteral("a.brw"));
        fixture->storeRecent({a});
        makePanel();
        QVERIFY(show());
        QSignalSpy settingsRequests(panel, &RecentFilesWidget::recentSettingsRequested);

        panel->showContextMenu(globalCentreOf(0));
        QVERIFY(panel->fileMenu()->isVisible());
        QVERIFY(!panel->settingsMenu()->isVisible());
        QStringList shown;
        // Gathers the texts of the visible actions, as the menu also holds ones that do not apply
        // to this card.
        for (QAction* action : panel->fileMenu()->actions()) {
            if (action->isVisible())
                shown << action->text();
        }
        QCOMPARE(shown, QStringList({QStringLiteral("Pin"), QStringLiteral("Show in file manager"),
                                     QStringLiteral("Remove from recent")}));
        // Closed first, so that the next check can tell which menu the second call opened.
        panel->fileMenu()->hide();

        // Off the cards: the settings menu.
        const QPoint free = panel->listView()->viewport()->mapToGlobal(
            QPoint(panel->listView()->viewport()->width() - 2, panel->listView()->viewport()->height() - 2));
        panel->showContextMenu(free);
        QVERIFY(panel->settingsMenu()->isVisible());
        QVERIFY(!panel->fileMenu()->isVisible());
        // Relies on the settings request being the first action of that menu; putting another
        // before it breaks this test.
        panel->settingsMenu()->actions().first()->trigger();
        panel->settingsMenu()->hide();
        QCOMPARE(settingsRequests.size(), 1);
    }

    void toolTips()
    {
        // A legal file name on Linux that would turn bold if a tool tip took it as rich text.
        const QString odd = fixture->makeFile(QStringLiteral("<b>bold&.brw"));
        fixture->storeRecent({odd});
        makePanel();
        QVERIFY(show());
        RecentFilesListView* view = panel->listView();
        QTRY_VERIFY(view->visualRect(panel->model()->index(0, 0)).isValid());
        const QModelIndex index = panel->model()->index(0, 0);
        // Over the button the tip names what a click does, and elsewhere on the card it describes
        // the file.
        QCOMPARE(panel->delegate()->toolTip(index, pinPoint(0)), QStringLiteral("Pin"));
        const QString tip = panel->delegate()->toolTip(index, bodyPoint(0));
        // Checked from both sides: the escaped name has to be there, and the raw tag must not be,
        // so a tip holding both would fail.
        QVERIFY2(tip.contains(QStringLiteral("&lt;b&gt;bold&amp;")), qPrintable(tip));
        QVERIFY(!tip.contains(QStringLiteral("<b>bold")));
        QVERIFY(tip.contains(odd.toHtmlEscaped()));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(TestRecentScenesPanel)
#include "tst_recentscenespanel.moc"
