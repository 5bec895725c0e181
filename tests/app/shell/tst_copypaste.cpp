// Copy, cut, duplicate and paste in one running window: real files loaded as a user drops them,
// the process's own clipboard (per process under the offscreen platform) read back as another
// application would read it, and the items that a paste brings checked in the scene.
#include "helper_MainWindowFixture.h"
#include "../images/helper_GifWriter.cpp"
#include "../images/helper_RoomHeld.h"
#include "actions/Action.h"
#include "actions/ActionHandler.h"
#include "actions/ActionState.h"
#include "reading/DecodeBudget.h"
#include "core/SettingsHandler.h"
#include "export/ImageExporter.h"
#include "files/SaveLoadHandler.h"
#include "history/CommandHandler.h"
#include "imagemanagement/CopyPasteHandler.h"
#include "images/GraphicsImageItem.h"
#include "images/ImageLoader.h"
#include "images/LoadJob.h"
#include "images/LoadSource.h"
#include "transfer/LocalServer.h"
#include "images/NewItemFunctions.h"
#include "transfer/PasteLoader.h"
#include "online/AnalyticsHandler.h"
#include "scene/GraphicsGroupItem.h"
#include "scene/GraphicsScene.h"
#include "scene/GraphicsTextItem.h"
#include "scene/GridHandler.h"
#include "scene/ItemUtils.h"
#include "scene/Toast.h"
#include "scene/ToastHandler.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"
#include "storage/SceneDatabase.h"
#include "storage/SceneSerializerSqlite.h"
#include "view/GraphicsView.h"
#include "widgets/RichTextLabel.h"

#include <QApplication>
#include <QBuffer>
#include <QCursor>
#include <QClipboard>
#include <QDataStream>
#include <QDir>
#include <QLocale>
#include <QThread>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

namespace {

// The file format follows the suffix in the name, since save is given no format of its own. A
// write that fails yields an empty string instead of a path.
QString writeCopyPicture(const QString& folder, const QString& name, QSize size, QColor color)
{
    // RGB32 has no transparency, so a later colour check reads the fill exactly and no background
    // can show through.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(color);
    const QString path = QDir(folder).filePath(name);
    return picture.save(path) ? path : QString();
}

// The note is made outside any scene and with its id set by hand; the caller either adds it to the
// window or gives it a parent, which then owns it.
GraphicsTextItem* copyNote(qint64 id, const QString& text)
{
    auto* note = new GraphicsTextItem();
    note->setId(id);
    note->setPlainText(text);
    return note;
}

// The payload's fixed fields as a peer reads them.
struct PayloadHead
{
    // Key of the instance that made the copy; the tests compare it with the fixture server's own
    // key.
    QString source;
    qint32 count = -1;
    QRectF bounds;
    // False when the bytes ended before the three fields were complete. Bytes that follow them do
    // not affect it.
    bool ok = false;
};

// Reads the three leading fields in the order in which payloadFrom writes them and leaves the
// serialized items behind them untouched. A good head therefore says nothing about whether the
// items can be read.
PayloadHead readPayloadHead(const QByteArray& bytes)
{
    PayloadHead head;
    QDataStream stream(bytes);
    // How QDataStream encodes Qt types depends on its version, so the version is pinned here
    // rather than left to the Qt in use. It has to match the version in payloadFrom.
    stream.setVersion(QDataStream::Qt_5_15);
    stream.setByteOrder(QDataStream::BigEndian);
    stream >> head.source >> head.count >> head.bounds;
    // The stream keeps its first error, so one check after the three reads covers them together.
    head.ok = stream.status() == QDataStream::Ok;
    return head;
}

// Builds a head with no items after it, whatever count says. A key of 32 characters takes 4 bytes
// of length and 64 of UTF-16, the count 4 and the rectangle four doubles, 32 bytes: 104 in all.
// Callers that want only the encoded key chop the last 4 + 32.
QByteArray payloadFrom(const QString& key, qint32 count)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    stream.setByteOrder(QDataStream::BigEndian);
    // The order is the format: readPayloadHead reads key, count and bounds one after the other
    // with nothing to mark them.
    stream << key << count << QRectF(0, 0, 10, 10);
    return bytes;
}

// Mime data as Qt's X11 clipboard hands it over when the program holding the clipboard answers
// too late: every format it offered is listed, the late ones come back empty.
class LateClipboardMime : public QMimeData
{
public:
    // lateAfterMs: how long the late formats take to come back empty; Qt waits out the whole time
    // a transfer is given for a program still sending, and not at all for one that sends nothing.
    LateClipboardMime(const QStringList& late, const QString& format, const QByteArray& bytes, int lateAfterMs = 0)
        : m_late(late)
        , m_format(format)
        , m_bytes(bytes)
        , m_lateAfterMs(lateAfterMs)
    {
    }
    // An empty m_format means that nothing arrives in time, so it must not be listed as a format
    // of its own.
    QStringList formats() const override { return m_format.isEmpty() ? m_late : m_late + QStringList{ m_format }; }
    // Answers from the same list as formats(), so a late format counts as offered although reading
    // it gives nothing.
    bool hasFormat(const QString& format) const override { return formats().contains(format); }

protected:
    // QMimeData's getters, such as data(), text() and urls(), fetch their content through this one
    // method, so overriding it is enough to make each of them see the late or the delivered bytes.
    QVariant retrieveData(const QString& format, QMetaType) const override
    {
        if (format == m_format)
            return m_bytes;
        // Blocks the reading thread, and does so again on each read of a late format: code that
        // asks twice waits twice. With the default of 0 the empty answer comes at once.
        if (m_lateAfterMs > 0 && m_late.contains(format))
            QThread::msleep(m_lateAfterMs);
        // Empty but valid bytes: the format is still offered, only its content is missing.
        return QByteArray();
    }

private:
    // Formats that are offered and come back empty.
    QStringList m_late;
    // The single format whose bytes do arrive, or empty if there is none.
    QString m_format;
    QByteArray m_bytes;
    int m_lateAfterMs = 0;
};

// A list of at least the given size in bytes, of entries of about the given length, as a file
// manager writes it for files that need not exist.
QByteArray lateClipboardFileList(qsizetype bytes, qsizetype entryLength)
{
    // The folder name pads each entry to roughly the wanted length. For entryLength 60 it has 12
    // letters, and an entry comes to 50 bytes plus the digits of its number, so 56 with a
    // six-digit one. The qMax keeps at least one letter when the wanted length is 48 or less.
    const QByteArray folder = "file:///no-such-folder/" + QByteArray(qMax<qsizetype>(entryLength - 48, 1), 'f') + '/';
    QByteArray list;
    // The loop may pass the wanted size by up to one entry; the extra room takes that in, so the
    // lists of many megabytes used here grow without being copied.
    list.reserve(bytes + entryLength + 32);
    // Whole entries are added until the size is reached, so the list ends with a complete line. A
    // test that needs a torn last entry cuts it off itself.
    for (int i = 0; list.size() < bytes; ++i)
        list += folder + "picture-" + QByteArray::number(i) + ".png\r\n";
    return list;
}

} // namespace

// Every test slot runs between init and cleanup, which give it a window, a temporary folder and an
// empty clipboard of its own. The clipboard belongs to the process and outlives the window, so it
// is the one thing that could leak from one test into the next. Most checks wait on the running
// event loop, because loading and rendering finish later than the call that starts them.
class TestCopyPaste : public QObject
{
    Q_OBJECT

private:
    // Holds the settings, the server and the asserts gathered during a test. It is set up before
    // the window is made and torn down after the window is deleted.
    MainWindowFixture fixture;
    // Becomes null when the window is deleted, and is still null if init failed before making one;
    // cleanup relies on that.
    QPointer<MainWindow> window;
    // Source pictures and saved boards go here. It is released only after the window, which may
    // still be using the files.
    std::unique_ptr<QTemporaryDir> dir;

    // Takes the key without its group, so "CopyAsImage" is stored as "General
    // Settings/CopyAsImage". Set it before the action that is to read it.
    void setSetting(const QString& name, const QVariant& value)
    {
        fixture.settings.settings->setValue(QStringLiteral("General Settings/") + name, value);
    }

    // The fixed size gives the positions written into the tests, such as (700, 500), a known
    // window to fall into. Waiting for exposure matters because mapping between view, scene and
    // screen is only meaningful once the window is laid out.
    void showWindow()
    {
        window->resize(900, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    // Runs the event loop until the window reports no load, for up to 30 seconds. It passes at
    // once when nothing has started yet, so a load that begins later needs a wait on its result as
    // well, which is why many tests follow it with a check on the item count.
    void waitForLoads() { QTRY_VERIFY_WITH_TIMEOUT(!window->isLoading(), 30000); }

    // Loads the files as a drop at the view's centre and returns the new items in file order.
    QList<GraphicsImageItem*> loadFiles(const QStringList& paths)
    {
        // The new items are told from the old ones by identity against this snapshot, so files can
        // be loaded into a scene that already has content.
        const QList<GraphicsItem*> before = MainWindowTestAccess::scene(*window)->graphicsItems();
        // Lives on this stack frame until the loads have finished, so whatever reads it during the
        // drop finds it intact.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        // Emitting the view's signal stands in for a drop without a drag having to be simulated.
        // The position is in the view's coordinates, not the scene's.
        Q_EMIT MainWindowTestAccess::view(*window)->dropRequested(&data, QPointF(MainWindowTestAccess::view(*window)->rect().center()));
        waitForLoads();
        QList<GraphicsImageItem*> added;
        for (GraphicsItem* item : MainWindowTestAccess::scene(*window)->graphicsItems())
            if (!before.contains(item))
                if (auto* image = qobject_cast<GraphicsImageItem*>(item))
                    added << image;
        // The scene's own order is not relied on. Ids rise as items are made, so sorting by them
        // gives the order of the files.
        std::sort(added.begin(), added.end(),
                  [](GraphicsItem* a, GraphicsItem* b) { return a->getId() < b->getId(); });
        // An idle window is not enough: each picture has its own finished state. A picture that
        // does not finish in time makes the whole result empty, which a caller's check of the
        // count then shows.
        for (GraphicsImageItem* image : std::as_const(added))
            if (!QTest::qWaitFor([image] { return image->isLoadFinished(); }, 30000))
                return {};
        return added;
    }

    // Replaces the selection and selects in the order given, so a test can pass the later picture
    // first to show that the order does not matter.
    void select(const QList<GraphicsItem*>& items)
    {
        MainWindowTestAccess::scene(*window)->clearSelection();
        for (GraphicsItem* item : items)
            item->setSelected(true);
    }

    // Fetched anew on each call, because the clipboard owns the data and a pointer kept from
    // before may dangle once the content changes.
    const QMimeData* clipboard() const { return QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard); }

    // Empties the clipboard, then copies and waits until the copy has arrived.
    void copyAndWait(CopyPasteHandler::CopyOptions options = CopyPasteHandler::NoCopyOption)
    {
        // Without this the format left by an earlier copy would satisfy the wait below before the
        // new copy has delivered anything.
        QGuiApplication::clipboard()->clear();
        MainWindowTestAccess::copyPasteHandler(*window)->copy(options);
        QTRY_VERIFY_WITH_TIMEOUT(clipboard() && clipboard()->hasFormat(CopyPasteHandler::clipboardFormat), 30000);
        waitForLoads();
        // The items reach the clipboard before the picture is rendered, so the format alone does
        // not mean that the copy is complete. Checks on the image, the text or the urls need this
        // second wait.
        QTRY_VERIFY_WITH_TIMEOUT(!MainWindowTestAccess::copyPasteHandler(*window)->copyPending(), 30000);
    }

    // Names only, without the path, and without subfolders. A folder that does not exist gives an
    // empty list.
    QStringList copyFiles() const
    {
        return QDir(MainWindowTestAccess::copyPasteHandler(*window)->copyFolder()).entryList(QDir::Files);
    }

    // Several actions can be registered under one name, so the parent decides which is meant:
    // "Cut" is looked up on the window, "Duplicate" on the view. Returns null if none has that
    // parent.
    Action* action(const QString& name, QObject* parent) const
    {
        for (QAction* each : ActionHandler::instance()->actions(name))
            if (auto* found = qobject_cast<Action*>(each); found && found->parent() == parent)
                return found;
        return nullptr;
    }

private Q_SLOTS:
    // The fixture comes first because the window is created through it. The clipboard is emptied
    // last, so that each test starts without content from the one before.
    void init()
    {
        QVERIFY(fixture.setUp());
        window = fixture.createWindow();
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        QGuiApplication::clipboard()->clear();
    }

    void cleanup()
    {
        // Loads still running are waited for, so that the window is not deleted under them. After
        // a failed init there may be no window to ask.
        if (window)
            waitForLoads();
        delete window.data();
        // Done after the window is gone, so nothing of this window's copies remains for the next
        // test.
        QGuiApplication::clipboard()->clear();
        dir.reset();
        // Taken out before tearDown and checked after it. A failing check leaves the function at
        // once, so checking first would skip the teardown.
        const QStringList asserts = fixture.asserts;
        fixture.tearDown();
        QVERIFY2(asserts.isEmpty(), qPrintable(asserts.join(QLatin1Char('\n'))));
    }

    void copyPutsTheRightFormatsOnTheClipboard_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<bool>("copyAsImage");
        QTest::addColumn<qint32>("count");
        QTest::addColumn<bool>("hasImage");
        QTest::addColumn<bool>("hasText");
        // CopyAsImage is on and the row still expects no image: a lone note goes out as plain text
        // and HTML instead.
        QTest::newRow("one note, never an image") << "note" << true << 1 << false << true;
        QTest::newRow("two images") << "images" << true << 2 << true << false;
        QTest::newRow("images, copy as image off") << "images" << false << 2 << false << false;
        // The count is 1 although two items are selected, because the child travels inside its
        // group.
        QTest::newRow("group with a selected child") << "group and child" << true << 1 << true << false;
    }

    // The payload decoded field by field, and beside it a note's texts or a rendered image.
    void copyPutsTheRightFormatsOnTheClipboard()
    {
        QFETCH(QString, selection);
        QFETCH(bool, copyAsImage);
        QFETCH(qint32, count);
        QFETCH(bool, hasImage);
        QFETCH(bool, hasText);
        showWindow();
        setSetting(QStringLiteral("CopyAsImage"), copyAsImage);
        const QList<GraphicsImageItem*> images =
            loadFiles({writeCopyPicture(dir->path(), QStringLiteral("a.png"), QSize(40, 30), Qt::red),
                       writeCopyPicture(dir->path(), QStringLiteral("b.png"), QSize(20, 20), Qt::blue)});
        QCOMPARE(images.size(), 2);

        QList<GraphicsItem*> selected;
        QList<GraphicsItem*> copied;
        if (selection == QLatin1String("note")) {
            // The angle brackets tell the two text formats apart: the plain text must hold them as
            // they are, the HTML as &lt; and &gt;.
            GraphicsTextItem* note = copyNote(900, QStringLiteral("hello <there>"));
            MainWindowTestAccess::addGeneratedItem(*window, nullptr, note);
            // The null given to addGeneratedItem above is also the key removed here, so no entry
            // under it stays behind in jobItems.
            MainWindowTestAccess::jobItems(*window).remove(nullptr);
            selected = copied = {note};
        } else if (selection == QLatin1String("images")) {
            // Selected against the order of their ids; count and bounds must come out the same.
            selected = copied = {images[1], images[0]};
        } else {
            auto* group = new GraphicsGroupItem();
            group->setId(901);
            GraphicsTextItem* child = copyNote(902, QStringLiteral("in the group"));
            // The child gets its parent before the group is added, so it enters the scene as part
            // of the group and not as an item of its own.
            child->setParentItem(group);
            MainWindowTestAccess::addGeneratedItem(*window, nullptr, group);
            MainWindowTestAccess::jobItems(*window).remove(nullptr);
            // Both are selected, but only the group is expected in the payload. Copying the child
            // as well would give a count of 2 and bring it back twice on a paste.
            selected = {child, group};
            copied = {group};
        }
        select(selected);
        MainWindowTestAccess::copyPasteHandler(*window)->copy();
        // The items are on the clipboard before copy returns, also while a picture is still to
        // be rendered: a paste in that time, here or in another instance, takes them.
        QVERIFY(clipboard() && clipboard()->hasFormat(CopyPasteHandler::clipboardFormat));
        // Checked here and again once the picture is in: the clipboard content that carries the
        // picture must still describe the same items.
        QCOMPARE(readPayloadHead(clipboard()->data(CopyPasteHandler::clipboardFormat)).bounds, itemsBoundingRect(copied));
        waitForLoads();
        QTRY_VERIFY_WITH_TIMEOUT(!MainWindowTestAccess::copyPasteHandler(*window)->copyPending(), 30000);

        const PayloadHead head = readPayloadHead(clipboard()->data(CopyPasteHandler::clipboardFormat));
        QVERIFY(head.ok);
        // The key marks the items as this instance's own.
        QCOMPARE(head.source, fixture.server->serverKey());
        QCOMPARE(head.count, count);
        QCOMPARE(head.bounds, itemsBoundingRect(copied));
        QCOMPARE(clipboard()->hasImage(), hasImage);
        QCOMPARE(clipboard()->hasText(), hasText);
        QCOMPARE(clipboard()->hasHtml(), hasText);
        if (hasText) {
            QCOMPARE(clipboard()->text(), QStringLiteral("hello <there>"));
            QVERIFY(clipboard()->html().contains(QStringLiteral("hello &lt;there&gt;")));
        }
        // Without the option to copy as a file, still pictures and notes leave neither a url on
        // the clipboard nor a file in the copy folder.
        QVERIFY(!clipboard()->hasUrls());
        QVERIFY(copyFiles().isEmpty());
    }

    void copyImageShowsTheLargestItemAtFullResolution_data()
    {
        QTest::addColumn<QSize>("maxSize");
        QTest::addColumn<QSize>("expected");
        // The picture is 400 x 200, far below the limit, so its own size is expected.
        QTest::newRow("default limit") << QSize(10000, 10000) << QSize(400, 200);
        // The tighter side decides: 100/400 is 0.25 and 100/200 is 0.5, so both sides are scaled
        // by 0.25 to 100 x 50.
        QTest::newRow("limited, aspect kept") << QSize(100, 100) << QSize(100, 50);
    }

    void copyImageShowsTheLargestItemAtFullResolution()
    {
        QFETCH(QSize, maxSize);
        QFETCH(QSize, expected);
        showWindow();
        setSetting(QStringLiteral("CopyMaxSize"), maxSize);
        const QList<GraphicsImageItem*> images =
            loadFiles({writeCopyPicture(dir->path(), QStringLiteral("wide.png"), QSize(400, 200), Qt::green)});
        QCOMPARE(images.size(), 1);
        // Shown at a quarter of its size, 100 x 50 in the scene, so that the default row can tell
        // a render of the picture's own pixels (400 x 200) from one of what the scene shows.
        images[0]->setItemTransform(QTransform::fromScale(0.25, 0.25));
        QCOMPARE(images[0]->sceneBoundingRect().size(), QSizeF(100, 50));
        select({images[0]});
        copyAndWait();
        const QImage copy = qvariant_cast<QImage>(clipboard()->imageData());
        QCOMPARE(copy.size(), expected);
        // Read in the middle, away from edges that scaling could blend.
        QCOMPARE(QColor(copy.pixel(copy.width() / 2, copy.height() / 2)), QColor(Qt::green));
        // What an image editor asks for: the same picture as PNG bytes.
        QVERIFY(clipboard()->formats().contains(QStringLiteral("image/png")));
        const QImage png = QImage::fromData(clipboard()->data(QStringLiteral("image/png")), "PNG");
        // QImage compares as unequal when the pixel formats differ, and a decoded PNG may have
        // another format than the image, so it is converted first.
        QCOMPARE(png.convertToFormat(copy.format()), copy);
    }

    void backgroundOnlyWhenSeveralItems_data()
    {
        QTest::addColumn<int>("itemCount");
        QTest::addColumn<bool>("background");
        QTest::newRow("one item") << 1 << false;
        QTest::newRow("two items") << 2 << true;
    }

    void backgroundOnlyWhenSeveralItems()
    {
        QFETCH(int, itemCount);
        QFETCH(bool, background);
        showWindow();
        // Pictures with a clear middle, side by side: only the background fills their middles
        // and the gap between them.
        QStringList paths;
        for (const QString& name : {QStringLiteral("l.png"), QStringLiteral("r.png")}) {
            QImage picture(20, 20, QImage::Format_ARGB32);
            picture.fill(Qt::red);
            // Clears a square of 10 x 10 in the middle and leaves a red frame 5 pixels wide, which
            // gives both a spot that must be opaque and one that may be clear.
            for (int y = 5; y < 15; ++y)
                for (int x = 5; x < 15; ++x)
                    picture.setPixelColor(x, y, Qt::transparent);
            paths << dir->filePath(name);
            QVERIFY(picture.save(paths.last()));
        }
        const QList<GraphicsImageItem*> images = loadFiles(paths);
        QCOMPARE(images.size(), 2);
        // The pictures are placed 100 apart and are 20 wide, so 80 units of empty scene lie
        // between them.
        images[0]->setPosition(QPointF(0, 0));
        images[1]->setPosition(QPointF(100, 0));
        QList<GraphicsItem*> items{images[0]};
        // Both pictures are in the scene in either row; only the number selected differs, so the
        // background has to follow the selection and not the scene.
        if (itemCount == 2)
            items << images[1];
        select(items);
        copyAndWait();
        const QImage copy = qvariant_cast<QImage>(clipboard()->imageData());
        QVERIFY(!copy.isNull());
        // The corner of the red frame falls on the first pixel, so the picture starts right at the
        // items' bounds, without a margin.
        QCOMPARE(copy.pixelColor(0, 0), QColor(Qt::red));
        const QRectF bounds = itemsBoundingRect(items);
        // Finds the middle of the left picture in the copy, whose size in pixels need not equal
        // the bounds in scene units. With two items the bounds are 120 x 20 and the middle is at
        // (10, 10); in a copy 240 pixels wide that would be column 20, still inside the cleared
        // square.
        const QPointF middle = images[0]->sceneBoundingRect().center() - bounds.topLeft();
        const QColor inside = copy.pixelColor(int(middle.x() * copy.width() / bounds.width()),
                                              int(middle.y() * copy.height() / bounds.height()));
        // Compared in both directions: opaque with two items, and still see-through with one,
        // where an unwanted background would fail just the same.
        QCOMPARE(inside.alpha() == 255, background);
    }

    // "Copy as file" writes a PNG and lists it; the next rendered copy removes it and any other
    // earlier copy file, but nothing else in the folder.
    void copyFilesAreReplaced()
    {
        showWindow();
        const QList<GraphicsImageItem*> images =
            loadFiles({writeCopyPicture(dir->path(), QStringLiteral("f.png"), QSize(30, 20), Qt::yellow)});
        select({images[0]});
        copyAndWait(CopyPasteHandler::CopyAsFile);
        QVERIFY(clipboard()->hasUrls());
        // value(0) gives an empty url for an empty list, so a missing entry ends in a failed check
        // and not in a crash.
        const QString written = clipboard()->urls().value(0).toLocalFile();
        QCOMPARE(QFileInfo(written).absolutePath(), QDir(MainWindowTestAccess::copyPasteHandler(*window)->copyFolder()).absolutePath());
        // The name's beginning marks the file as one of the handler's copies, unlike keep.txt
        // below.
        QVERIFY(QFileInfo(written).fileName().startsWith(QStringLiteral("Brimlow-copy-")));
        QCOMPARE(QImage(written).size(), QSize(30, 20));

        // A file without that beginning, put beside the copy to show that the clearing spares it.
        QFile other(QDir(MainWindowTestAccess::copyPasteHandler(*window)->copyFolder()).filePath(QStringLiteral("keep.txt")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        // A plain copy, which writes no file itself, still has to remove the file of the copy
        // before.
        copyAndWait();
        QVERIFY(!clipboard()->hasUrls());
        // The exact list checks both halves at once: the PNG is gone and the other file is still
        // there.
        QCOMPARE(copyFiles(), QStringList{QStringLiteral("keep.txt")});
    }

    // One animated image: its stored bytes, named by the time and its format, beside the image.
    void animatedImageCopiesItsStoredBytes()
    {
        showWindow();
        // Two frames of 4 x 4, the first filled with palette entry 0 (red) and the second with
        // entry 1 (blue), so the file really is an animation.
        const QByteArray gif = makeGif(QSize(4, 4), {qRgb(255, 0, 0), qRgb(0, 0, 255)}, 0,
                                       {solidFrame(0, 0, 4, 4, 0), solidFrame(0, 0, 4, 4, 1)});
        const QString path = dir->filePath(QStringLiteral("moving.gif"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(gif);
        file.close();
        const QList<GraphicsImageItem*> images = loadFiles({path});
        QCOMPARE(images.size(), 1);
        // Waits until the item plays, so that the copy meets it as an animated image and not as a
        // still one.
        QTRY_VERIFY_WITH_TIMEOUT(images[0]->isPlaybackActive(), 30000);
        select({images[0]});
        copyAndWait();
        QVERIFY(clipboard()->hasImage());
        QVERIFY(clipboard()->hasUrls());
        const QString written = clipboard()->urls().value(0).toLocalFile();
        // Anchored at both ends, so neither another ending nor text after the time would pass.
        QVERIFY2(QRegularExpression(QStringLiteral("^Brimlow-copy-\\d{4}\\.\\d\\d\\.\\d\\d-\\d\\d\\.\\d\\d\\.\\d\\d\\.gif$"))
                     .match(QFileInfo(written).fileName())
                     .hasMatch(),
                 qPrintable(written));
        QFile copy(written);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        // Compared byte for byte: a file encoded anew from the frames could look the same and
        // still fail here.
        QCOMPARE(copy.readAll(), gif);
    }

    void cutDeletesOnceTheClipboardIsSet()
    {
        showWindow();
        const QList<GraphicsImageItem*> images =
            loadFiles({writeCopyPicture(dir->path(), QStringLiteral("c1.png"), QSize(20, 20), Qt::red),
                       writeCopyPicture(dir->path(), QStringLiteral("c2.png"), QSize(20, 20), Qt::blue),
                       writeCopyPicture(dir->path(), QStringLiteral("c3.png"), QSize(20, 20), Qt::green)});
        QCOMPARE(images.size(), 3);
        select({images[0], images[1]});
        Action* cut = action(QStringLiteral("Cut"), window);
        QVERIFY(cut);
        // Emptied here because the test triggers the action itself and does not go through
        // copyAndWait.
        QGuiApplication::clipboard()->clear();
        // The selection changes while the picture renders: the copied items go, not the selected.
        connect(MainWindowTestAccess::imageExporter(*window), &ImageExporter::started, this, [this, images] { select({images[2]}); },
                Qt::SingleShotConnection);
        // The action is triggered with type 0, which the duplicate rows further down use for a key
        // press.
        cut->triggerWithType(0);
        QTRY_VERIFY_WITH_TIMEOUT(clipboard() && clipboard()->hasFormat(CopyPasteHandler::clipboardFormat), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!MainWindowTestAccess::copyPasteHandler(*window)->copyPending(), 30000);
        waitForLoads();
        // The deleted items have left the scene but still exist, since the undo below puts the
        // same objects back. That is why the pointers may still be used here.
        QVERIFY(!images[0]->scene());
        QVERIFY(!images[1]->scene());
        QVERIFY(images[2]->scene());
        // A single undo restores both pictures, so the cut deletes them as one step.
        MainWindowTestAccess::commandHandler(*window)->undo();
        QVERIFY(images[0]->scene() && images[1]->scene());
        QCOMPARE(MainWindowTestAccess::scene(*window)->graphicsItems().size(), 3);
    }

    // A cancelled render leaves the scene alone and the copied items without a picture on the
    // clipboard, and the next plain copy deletes nothing.
    void cancelledCutChangesNothing()
    {
        showWindow();
        const QList<GraphicsImageItem*> images =
            loadFiles({writeCopyPicture(dir->path(), QStringLiteral("k.png"), QSize(20, 20), Qt::red)});
        select({images[0]});
        // Text from elsewhere is put there first, so that finding none of it afterwards shows that
        // the copy did replace the clipboard.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        // Blocking: the loader waits here, between drawing and its cancellation check.
        const QMetaObject::Connection canceller = connect(
            MainWindowTestAccess::imageExporter(*window), &ImageExporter::imageRenderRequested, this,
            [](int, LoadJob* job) { job->cancel(); }, Qt::BlockingQueuedConnection);
        action(QStringLiteral("Cut"), window)->triggerWithType(0);
        waitForLoads();
        // The hook has to go before the next copy, or that one would be cancelled too.
        disconnect(canceller);
        QVERIFY(clipboard()->hasFormat(CopyPasteHandler::clipboardFormat));
        QVERIFY(!clipboard()->hasImage());
        QVERIFY(!clipboard()->hasText());
        // A cut deletes only once its copy is complete, and this one was cancelled.
        QVERIFY(images[0]->scene());

        // If the cancelled cut left its deletion waiting, this ordinary copy would carry it out on
        // completion and the picture would vanish.
        copyAndWait();
        QVERIFY(images[0]->scene());
    }

    void foreignClipboardChangeReleasesCopiedImages()
    {
        showWindow();
        const QList<GraphicsImageItem*> images =
            loadFiles({writeCopyPicture(dir->path(), QStringLiteral("h.png"), QSize(20, 20), Qt::red)});
        select({images[0]});
        // The paste loader keeps handles to the copied images, keyed by item id, so that a later
        // paste can use them.
        PasteLoader* loader = MainWindowTestAccess::copyPasteHandler(*window)->pasteLoader();
        copyAndWait();
        QCOMPARE(loader->copiedImageHandles().keys(), QList<qint64>{images[0]->getId()});
        // The handler's own update, again, and a late second notice of it (an X server sends one).
        copyAndWait();
        QCOMPARE(loader->copiedImageHandles().size(), 1);
        // Nothing on the clipboard has changed, the notice is just repeated. The handler must look
        // at what the clipboard holds, not take each notice as someone else's copy.
        Q_EMIT QGuiApplication::clipboard()->changed(QClipboard::Clipboard);
        QCOMPARE(loader->copiedImageHandles().size(), 1);
        // Now the content is no longer this instance's, so the images need not be kept. The check
        // follows at once, without waiting for events.
        QGuiApplication::clipboard()->setText(QStringLiteral("someone else"));
        QVERIFY(loader->copiedImageHandles().isEmpty());
    }

    void copiedImagesFollowTheClipboardData_data()
    {
        QTest::addColumn<QString>("during");
        QTest::addColumn<bool>("secondKept");
        // An X server reports a change of the clipboard late, after the next copy has begun.
        QTest::newRow("a change notice while the copy renders") << "notice" << true;
        // The items went onto the clipboard before the picture's render was cancelled.
        QTest::newRow("a cancelled copy") << "cancel" << true;
    }

    // The images kept for pastes are those of the data on the clipboard, a copy's own from the
    // moment its items are there.
    void copiedImagesFollowTheClipboardData()
    {
        QFETCH(QString, during);
        QFETCH(bool, secondKept);
        showWindow();
        const QList<GraphicsImageItem*> images =
            loadFiles({writeCopyPicture(dir->path(), QStringLiteral("one.png"), QSize(20, 20), Qt::red),
                       writeCopyPicture(dir->path(), QStringLiteral("two.png"), QSize(20, 20), Qt::blue)});
        QCOMPARE(images.size(), 2);
        PasteLoader* loader = MainWindowTestAccess::copyPasteHandler(*window)->pasteLoader();
        select({images[0]});
        // Leaves the first image's handle in the loader, so the second copy has something to
        // replace.
        copyAndWait();

        select({images[1]});
        // Kept so that the hook can be disconnected before the final checks; it would otherwise
        // act on later copies as well.
        QMetaObject::Connection hook;
        if (during == QLatin1String("notice")) {
            // Emptied first, as before any copy of the tests: the notice finds nothing of this
            // instance on the clipboard.
            QGuiApplication::clipboard()->clear();
            hook = connect(MainWindowTestAccess::imageExporter(*window), &ImageExporter::started, this,
                           [] { Q_EMIT QGuiApplication::clipboard()->changed(QClipboard::Clipboard); });
        } else {
            // Blocking as in the cancelled cut: the loader's thread waits while the lambda runs in
            // this one. Such a connection needs two different threads, since a thread waiting for
            // itself would hang.
            hook = connect(
                MainWindowTestAccess::imageExporter(*window), &ImageExporter::imageRenderRequested, this,
                [](int, LoadJob* job) { job->cancel(); }, Qt::BlockingQueuedConnection);
        }
        MainWindowTestAccess::copyPasteHandler(*window)->copy();
        if (secondKept) {
            QTRY_VERIFY_WITH_TIMEOUT(clipboard() && clipboard()->hasFormat(CopyPasteHandler::clipboardFormat), 30000);
            QTRY_VERIFY_WITH_TIMEOUT(!MainWindowTestAccess::copyPasteHandler(*window)->copyPending(), 30000);
        }
        waitForLoads();
        disconnect(hook);
        // Lets notices that are still queued arrive before the handles are read, so a late release
        // would be seen.
        QCoreApplication::processEvents();

        const GraphicsImageItem* expected = secondKept ? images[1] : images[0];
        // Both sides are compared with the same image: the bounds show whose items are on the
        // clipboard, the handles whose picture is kept for a paste.
        QCOMPARE(readPayloadHead(clipboard()->data(CopyPasteHandler::clipboardFormat)).bounds,
                 expected->sceneBoundingRect());
        QCOMPARE(loader->copiedImageHandles().keys(), QList<qint64>{expected->getId()});
    }

    void duplicateLandsAtTheActionPosition_data()
    {
        QTest::addColumn<int>("triggerType");
        QTest::addColumn<QPoint>("mouse");
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<bool>("atCentre");
        // The mouse and the cursor are at different places on purpose. A menu is opened at one
        // point and its entry clicked at another, so the last position in the view counts and not
        // the cursor at (600, 400).
        QTest::newRow("menu: last mouse position") << 2 << QPoint(200, 150) << QPoint(600, 400) << false;
        // For a key the cursor itself counts, and the earlier mouse position of (200, 150) must be
        // ignored.
        QTest::newRow("key: cursor") << 0 << QPoint(200, 150) << QPoint(333, 222) << false;
        // The point (-500, -500) lies outside the view, so the copy goes to its centre, where the
        // user can see it.
        QTest::newRow("key: cursor outside, centre") << 0 << QPoint(200, 150) << QPoint(-500, -500) << true;
    }

    void duplicateLandsAtTheActionPosition()
    {
        QFETCH(int, triggerType);
        QFETCH(QPoint, mouse);
        QFETCH(QPoint, cursor);
        QFETCH(bool, atCentre);
        showWindow();
        // With snapping on, the target is a grid point that generally differs from the raw
        // position, so a duplicate that skipped the snapping would be noticed.
        MainWindowTestAccess::gridHandler(*window)->setSnapEnabled(true);
        const QList<GraphicsImageItem*> images =
            loadFiles({writeCopyPicture(dir->path(), QStringLiteral("d.png"), QSize(37, 23), Qt::red)});
        select({images[0]});
        QWidget* viewport = MainWindowTestAccess::view(*window)->viewport();
        QMouseEvent move(QEvent::MouseMove, QPointF(mouse), QPointF(viewport->mapToGlobal(mouse)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers the move before it returns, so the view knows the position when the
        // action is triggered.
        QCoreApplication::sendEvent(viewport, &move);
        QCursor::setPos(MainWindowTestAccess::view(*window)->mapToGlobal(cursor));

        const QPoint meant = atCentre ? MainWindowTestAccess::view(*window)->rect().center() : triggerType == 2 ? mouse : cursor;
        const QPointF target = pastePosition(MainWindowTestAccess::view(*window), MainWindowTestAccess::gridHandler(*window), MainWindowTestAccess::view(*window)->mapToGlobal(QPointF(meant)));
        // Checks the position helper against a direct mapping and snapping first, so a wrong
        // target is told apart from a copy that lands wrongly.
        QCOMPARE(target,
                 MainWindowTestAccess::gridHandler(*window)->snapPoint(MainWindowTestAccess::view(*window)->mapToScene(meant), MainWindowTestAccess::view(*window)->transform()));
        const int before = int(MainWindowTestAccess::scene(*window)->graphicsItems().size());
        action(QStringLiteral("Duplicate"), MainWindowTestAccess::view(*window))->triggerWithType(triggerType);
        // Checked without a wait: the duplicate is in the scene when the trigger returns.
        QCOMPARE(MainWindowTestAccess::scene(*window)->graphicsItems().size(), before + 1);
        // The copy takes over the selection, which is how the test finds it.
        const QList<GraphicsItem*> copies = MainWindowTestAccess::scene(*window)->selection();
        QCOMPARE(copies.size(), 1);
        QVERIFY(copies[0] != images[0]);
        // The centre of the copy, not its corner, goes to the target.
        QCOMPARE(copies[0]->sceneBoundingRect().center(), target);
        MainWindowTestAccess::commandHandler(*window)->undo();
        QCOMPARE(MainWindowTestAccess::scene(*window)->graphicsItems().size(), before);
    }

    // A copy the scene database refuses is left out, the others arrive as one undo step, and one
    // notice names the failure with its cause.
    void refusedDuplicateIsReportedOnce()
    {
        showWindow();
        const QList<GraphicsImageItem*> images =
            loadFiles({writeCopyPicture(dir->path(), QStringLiteral("kept.png"), QSize(20, 20), Qt::red),
                       writeCopyPicture(dir->path(), QStringLiteral("refused.png"), QSize(20, 20), Qt::blue)});
        QCOMPARE(images.size(), 2);
        // The trigger below picks out the copy by this name, which the duplicate takes over from
        // its original.
        images[1]->setName(QStringLiteral("refused"));
        select({images[0], images[1]});
        const int before = int(MainWindowTestAccess::scene(*window)->graphicsItems().size());
        // Set up before the action, as a spy records only what is emitted while it exists.
        QSignalSpy notices(MainWindowTestAccess::toastHandler(*window), &ToastHandler::errorQueued);
        {
            // Held around the duplication, so that no flush can swap the working copy that
            // carries the trigger; the duplication's writes nest inside it.
            auto handle = MainWindowTestAccess::serializer(*window)->openConnection(SceneSerializerSqlite::DBType::Memory,
                                                             SceneSerializer::AccessMode::Write, nullptr, false);
            QVERIFY(!handle->error.isSet());
            // RAISE(ABORT) undoes just the refused insert and leaves the surrounding transaction
            // open, so the other picture can still be written in it. Its text serves as the cause
            // of the error.
            QCOMPARE(runQuery(QStringLiteral("CREATE TRIGGER refuse_named BEFORE INSERT ON items "
                                             "WHEN NEW.name = 'refused' BEGIN SELECT RAISE(ABORT, 'disk full'); END"),
                              handle->connection)
                         .type(),
                     QSqlError::NoError);
            action(QStringLiteral("Duplicate"), MainWindowTestAccess::view(*window))->triggerWithType(0);
            // Removed before the commit, so that the trigger does not become part of the working
            // copy.
            QCOMPARE(runQuery(QStringLiteral("DROP TRIGGER refuse_named"), handle->connection).type(),
                     QSqlError::NoError);
            QVERIFY(handle->commit().isOk());
        }
        QCOMPARE(notices.size(), 1);
        const Error error = notices.first().first().value<Error>();
        QCOMPARE(error.codeName(), QStringLiteral("duperr"));
        QCOMPARE(error.message(), QStringLiteral("Failed duplicating some items."));
        // One detail for the one refused copy; the picture that went through adds none.
        QCOMPARE(error.details().size(), 1);
        QVERIFY(error.details().first().isSet());

        QCOMPARE(int(MainWindowTestAccess::scene(*window)->graphicsItems().size()), before + 1);
        const QList<GraphicsItem*> copies = MainWindowTestAccess::scene(*window)->selection();
        QCOMPARE(copies.size(), 1);
        QVERIFY(!images.contains(static_cast<GraphicsImageItem*>(copies[0])));
        // The copy that arrived bears the name of the first picture, so the refused one is the one
        // left out.
        QCOMPARE(copies[0]->name(), images[0]->name());
        // One undo returns to the earlier count, so the refused copy leaves no step of its own
        // behind.
        MainWindowTestAccess::commandHandler(*window)->undo();
        QCOMPARE(int(MainWindowTestAccess::scene(*window)->graphicsItems().size()), before);
    }

    void pasteTakesTheRightRoad_data()
    {
        QTest::addColumn<QString>("clipboardKind");
        QTest::addColumn<int>("newItems");
        QTest::addColumn<int>("pastedCount");
        // Both copied items return, and the counter for pasted images stays at 0 since no image
        // was loaded from the clipboard.
        QTest::newRow("own items") << "items" << 2 << 0;
        QTest::newRow("an image") << "image" << 1 << 1;
        // The fallback brings one image, yet the counter stays at 0: it goes up only where the
        // clipboard held a plain image to begin with.
        QTest::newRow("items of a gone instance fall back to the image") << "gone instance" << 1 << 0;
        QTest::newRow("unreadable items fall back to the image") << "unreadable" << 1 << 0;
    }

    void pasteTakesTheRightRoad()
    {
        QFETCH(QString, clipboardKind);
        QFETCH(int, newItems);
        QFETCH(int, pastedCount);
        showWindow();
        const QList<GraphicsImageItem*> images =
            loadFiles({writeCopyPicture(dir->path(), QStringLiteral("p1.png"), QSize(20, 10), Qt::red),
                       writeCopyPicture(dir->path(), QStringLiteral("p2.png"), QSize(10, 20), Qt::blue)});
        // A colour that neither picture has, so a pasted item that shows it can only come from the
        // clipboard's image.
        QImage onClipboard(16, 12, QImage::Format_RGB32);
        onClipboard.fill(Qt::magenta);
        if (clipboardKind == QLatin1String("items")) {
            select({images[0], images[1]});
            copyAndWait();
        } else {
            auto* data = new QMimeData;
            data->setImageData(onClipboard);
            if (clipboardKind == QLatin1String("gone instance")) {
                // A real copy of these items, as if another instance made it and ended since.
                select({images[0], images[1]});
                copyAndWait();
                QByteArray bytes = clipboard()->data(CopyPasteHandler::clipboardFormat);
                // Dropping the 4 bytes of the count and the 32 of the rectangle leaves the encoded
                // key by itself, length included.
                const QByteArray ownKey = payloadFrom(fixture.server->serverKey(), 0).chopped(4 + 32);
                // The exchange below works only if the payload starts with exactly these bytes.
                QVERIFY(bytes.startsWith(ownKey));
                // Puts a random key in front and keeps the real count, bounds and items behind it.
                // Only the origin is wrong, so a fallback to the image is due to the missing
                // instance and not to damaged data.
                bytes = payloadFrom(QUuid::createUuid().toString(QUuid::Id128), 0).chopped(4 + 32)
                    + bytes.mid(ownKey.size());
                data->setData(CopyPasteHandler::clipboardFormat, bytes);
            }
            else if (clipboardKind == QLatin1String("unreadable"))
                data->setData(CopyPasteHandler::clipboardFormat,
                              payloadFrom(fixture.server->serverKey(), 5) + QByteArray(3, '\x7f'));
            // The clipboard takes ownership of the data, so it must be on the heap and must not be
            // deleted here.
            QGuiApplication::clipboard()->setMimeData(data);
        }
        const int before = int(MainWindowTestAccess::scene(*window)->graphicsItems().size());
        MainWindowTestAccess::copyPasteHandler(*window)->paste(QPointF(MainWindowTestAccess::view(*window)->mapToGlobal(MainWindowTestAccess::view(*window)->rect().center())));
        waitForLoads();
        // The count is waited for, since the fallback starts a second load only after the first
        // has come to nothing, and the window may look idle in between.
        QTRY_COMPARE_WITH_TIMEOUT(int(MainWindowTestAccess::scene(*window)->graphicsItems().size()), before + newItems, 30000);
        waitForLoads();
        QCOMPARE(MainWindowTestAccess::analyticsHandler(*window)->usage(QStringLiteral("LoadSource/Pasted")).interface, pastedCount);

        QList<GraphicsImageItem*> pasted;
        for (GraphicsItem* item : MainWindowTestAccess::scene(*window)->graphicsItems())
            if (auto* image = qobject_cast<GraphicsImageItem*>(item); image && !images.contains(image))
                pasted << image;
        QCOMPARE(int(pasted.size()), newItems);
        // A finished load could also have failed, so the test also asks whether the picture can be
        // rendered before it reads pixels.
        for (GraphicsImageItem* image : std::as_const(pasted))
            QTRY_VERIFY_WITH_TIMEOUT(image->isLoadFinished() && image->canRenderImage(), 30000);
        if (clipboardKind != QLatin1String("items")) {
            QCOMPARE(imageItemToImage(pasted[0], DecodeContext()).pixelColor(8, 6), QColor(Qt::magenta));
        } else {
            // One undo takes the paste away, and the pictures are the copied ones.
            QSet<QRgb> colours;
            // The point (5, 5) lies inside both pictures, 20 x 10 and 10 x 20. The colours go into
            // a set because the order of the pasted items is left open.
            for (GraphicsImageItem* image : std::as_const(pasted))
                colours.insert(imageItemToImage(image, DecodeContext()).pixel(5, 5));
            QCOMPARE(colours, (QSet<QRgb>{qRgb(255, 0, 0), qRgb(0, 0, 255)}));
            MainWindowTestAccess::commandHandler(*window)->undo();
            QCOMPARE(int(MainWindowTestAccess::scene(*window)->graphicsItems().size()), before);
        }
    }

    // A board built by pasting, duplicating and cutting, with a note, opens again showing what the
    // view showed when it was saved, and its pictures all load.
    void pastedBoardReopensWhereItWasSaved()
    {
        showWindow();
        const QList<GraphicsImageItem*> images =
            loadFiles({writeCopyPicture(dir->path(), QStringLiteral("p.png"), QSize(300, 200), Qt::red)});
        QCOMPARE(images.size(), 1);
        // paste takes a position on the screen, so points in the viewport are mapped first.
        const auto at = [this](QPoint point) { return QPointF(MainWindowTestAccess::view(*window)->viewport()->mapToGlobal(point)); };
        select({images[0]});
        copyAndWait();
        MainWindowTestAccess::copyPasteHandler(*window)->paste(at(QPoint(700, 500)));
        waitForLoads();
        // Exactly over the pasted picture, which it hides.
        QCursor::setPos(at(QPoint(700, 500)).toPoint());
        action(QStringLiteral("Duplicate"), MainWindowTestAccess::view(*window))->triggerWithType(0);
        // The original is selected again, because the duplicate has taken the selection and the
        // cut is meant for the original.
        select({images[0]});
        action(QStringLiteral("Cut"), window)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(clipboard() && clipboard()->hasFormat(CopyPasteHandler::clipboardFormat), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!MainWindowTestAccess::copyPasteHandler(*window)->copyPending(), 30000);
        waitForLoads();
        MainWindowTestAccess::copyPasteHandler(*window)->paste(at(QPoint(800, 100)));
        waitForLoads();
        auto* note = new QMimeData;
        note->setText(QStringLiteral("a note"));
        QGuiApplication::clipboard()->setMimeData(note);
        MainWindowTestAccess::copyPasteHandler(*window)->paste(at(QPoint(400, 50)));
        waitForLoads();
        const int items = int(MainWindowTestAccess::scene(*window)->graphicsItems().size());
        // The pasted picture, its duplicate, the cut picture pasted back and the note. The
        // original is gone with the cut.
        QCOMPARE(items, 4);

        // A camera away from where a new scene starts.
        MainWindowTestAccess::view(*window)->setViewTransform(QTransform::fromScale(0.6, 0.6), false);
        MainWindowTestAccess::view(*window)->horizontalScrollBar()->setValue(MainWindowTestAccess::view(*window)->horizontalScrollBar()->value() + 140);
        MainWindowTestAccess::view(*window)->verticalScrollBar()->setValue(MainWindowTestAccess::view(*window)->verticalScrollBar()->value() - 90);
        // Lets the scrolling settle, so that the rectangle taken next is the one that gets saved.
        QCoreApplication::processEvents();
        // Mapping a rectangle to the scene gives a polygon; its bounding rectangle is what the two
        // views are compared by.
        const QRectF shown = MainWindowTestAccess::view(*window)->mapToScene(MainWindowTestAccess::view(*window)->viewport()->rect()).boundingRect();
        const QString path = dir->filePath(QStringLiteral("pasted.brw"));
        QSignalSpy saved(MainWindowTestAccess::saveLoadHandler(*window), &SaveLoadHandler::saveFinished);
        MainWindowTestAccess::saveLoadHandler(*window)->save(path);
        QVERIFY(saved.wait(30000));
        QVERIFY(saved.first().at(2).toBool());
        waitForLoads();

        // Empties the window first, so that what is seen after loading can only come from the
        // file.
        window->clearForRestart();
        QSignalSpy loaded(MainWindowTestAccess::saveLoadHandler(*window), &SaveLoadHandler::loadFinished);
        MainWindowTestAccess::saveLoadHandler(*window)->load(path);
        QVERIFY(loaded.wait(30000));
        QVERIFY(loaded.first().at(2).toBool());
        waitForLoads();
        QTRY_COMPARE_WITH_TIMEOUT(int(MainWindowTestAccess::scene(*window)->graphicsItems().size()), items, 30000);
        QCoreApplication::processEvents();
        const QRectF reopened = MainWindowTestAccess::view(*window)->mapToScene(MainWindowTestAccess::view(*window)->viewport()->rect()).boundingRect();
        // Scroll bars stand on whole pixels, and at a scale of 0.6 one pixel is 1/0.6, about 1.67
        // scene units. The tolerance of 2 allows for that one pixel and for no real shift.
        QVERIFY2(qAbs(reopened.left() - shown.left()) < 2 && qAbs(reopened.top() - shown.top()) < 2
                     && qAbs(reopened.width() - shown.width()) < 2 && qAbs(reopened.height() - shown.height()) < 2,
                 qPrintable(QStringLiteral("saved (%1, %2) %3x%4, reopened (%5, %6) %7x%8")
                                .arg(shown.left()).arg(shown.top()).arg(shown.width()).arg(shown.height())
                                .arg(reopened.left()).arg(reopened.top()).arg(reopened.width())
                                .arg(reopened.height())));
        // The scene status spinner stops once the pictures are in, without the camera moving.
        QTRY_VERIFY_WITH_TIMEOUT(!MainWindowTestAccess::imagesLoadingState(*window)->value().toBool(), 30000);
    }

    // A cancelled item paste loads nothing in its place.
    void cancelledItemPasteHasNoFallback()
    {
        showWindow();
        auto* data = new QMimeData;
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::cyan);
        // An image is offered beside the items, so there is something to fall back to; without it
        // the test would pass for the wrong reason.
        data->setImageData(picture);
        // A random key belongs to no running instance, so without the cancellation this paste
        // would be one that turns to the image.
        data->setData(CopyPasteHandler::clipboardFormat, payloadFrom(QUuid::createUuid().toString(QUuid::Id128), 0));
        QGuiApplication::clipboard()->setMimeData(data);
        // Cancels the job as soon as the paste announces it, before its result can be known.
        connect(MainWindowTestAccess::copyPasteHandler(*window), &CopyPasteHandler::pasteStarted, this, [](LoadJob* job) { job->cancel(); });
        QSignalSpy imageLoads(MainWindowTestAccess::copyPasteHandler(*window), &CopyPasteHandler::pasteImageLoadStarted);
        MainWindowTestAccess::copyPasteHandler(*window)->paste(QPointF(MainWindowTestAccess::view(*window)->mapToGlobal(MainWindowTestAccess::view(*window)->rect().center())));
        waitForLoads();
        // A fallback that had only been queued would get its turn here and be counted.
        QCoreApplication::processEvents();
        QCOMPARE(imageLoads.count(), 0);
        QVERIFY(MainWindowTestAccess::scene(*window)->graphicsItems().isEmpty());
    }

    void pasteHtmlAlone_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("made");
        const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"12\" height=\"8\">"
                               "<rect width=\"12\" height=\"8\" fill=\"#00ff00\"/></svg>";
        // A browser's copy of formatted text: its text becomes a note, with its formatting.
        QTest::newRow("formatted text") << "text/html"
                                        << QByteArray("<meta charset=\"utf-8\"><b>Bold</b> and <i>plain</i> words")
                                        << "note Bold and plain words";
        // The page holds both text and a drawing; the drawing is expected to win, as a picture and
        // not as a note.
        QTest::newRow("picture in the page") << "text/html" << QByteArray("<p>A drawing</p>" + svg) << "picture";
        // Nothing a paste can use: the user hears so.
        QTest::newRow("blank html") << "text/html" << QByteArray(" \n ") << "";
        QTest::newRow("a format of another program") << "application/x-other-program" << QByteArray("bytes") << "";
        // Without a format no data is set, which leaves mime data that offers nothing.
        QTest::newRow("empty clipboard") << "" << QByteArray() << "";
    }

    void pasteHtmlAlone()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, content);
        QFETCH(QString, made);
        showWindow();
        auto* data = new QMimeData;
        if (!format.isEmpty())
            data->setData(format, content);
        QGuiApplication::clipboard()->setMimeData(data);
        // Makes sure that no plain text is offered, so a note can only have come from the HTML.
        QVERIFY(!clipboard()->hasText());
        MainWindowTestAccess::copyPasteHandler(*window)->paste(QPointF(MainWindowTestAccess::view(*window)->mapToGlobal(MainWindowTestAccess::view(*window)->rect().center())));
        waitForLoads();
        ToastHandler* toasts = MainWindowTestAccess::toastHandler(*window);
        const QString nothing = QStringLiteral("CopyPasteHandler::nothingToPaste");
        if (made.isEmpty()) {
            // The toast may not exist before it is first shown, so it is looked up anew in each
            // round and tested for null first.
            QTRY_VERIFY(toasts->toast(nothing) && toasts->toast(nothing)->isVisible());
            const QString shown = toasts->toast(nothing)->message()->text();
            // The message is rich text: the sentence must follow directly on the closing bracket
            // of a tag and end the message.
            QVERIFY2(shown.endsWith(QLatin1String(">The clipboard holds nothing that can be pasted.")), qPrintable(shown));
            QVERIFY(MainWindowTestAccess::scene(*window)->graphicsItems().isEmpty());
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(MainWindowTestAccess::scene(*window)->graphicsItems().size(), 1, 30000);
        waitForLoads();
        GraphicsItem* item = MainWindowTestAccess::scene(*window)->graphicsItems().first();
        if (made == QLatin1String("picture")) {
            auto* image = qobject_cast<GraphicsImageItem*>(item);
            QVERIFY(image);
            QTRY_VERIFY_WITH_TIMEOUT(image->isLoadFinished() && image->canRenderImage(), 30000);
            // The middle of the 12 x 8 drawing, whose fill #00ff00 is the same colour as
            // Qt::green.
            QCOMPARE(imageItemToImage(image, DecodeContext()).pixelColor(6, 4), QColor(Qt::green));
        } else {
            auto* note = qobject_cast<GraphicsTextItem*>(item);
            QVERIFY(note);
            // Drops the first five characters, the word "note" and its space, which only tell the
            // row's kind.
            QCOMPARE(note->toPlainText(), made.mid(5));
            // The bold word shows up as a font weight in the note's HTML, so the formatting was
            // kept and not only the text.
            QVERIFY(note->toHtml().contains(QLatin1String("font-weight")));
        }
        QVERIFY(!toasts->toast(nothing));
    }

    void pastedFileList_data()
    {
        QTest::addColumn<int>("missing");
        QTest::addColumn<int>("pictures");
        QTest::newRow("two pictures") << 0 << 2;
        // Together with the two real pictures the list has maxEntries + 1 files, the smallest
        // number that is too many.
        QTest::newRow("past the bound") << int(LoadSource::maxEntries) - 1 << 0;
    }

    // A list of files pastes its pictures; a list longer than a paste takes loads nothing and
    // says why, whatever of it exists.
    void pastedFileList()
    {
        QFETCH(int, missing);
        QFETCH(int, pictures);
        showWindow();
        // A uri list has one encoded url per line, each ended by a carriage return and a line
        // feed. The two real files stand at the front, where a list merely cut off at the bound
        // would still load them.
        QByteArray list = QUrl::fromLocalFile(writeCopyPicture(dir->path(), QStringLiteral("a.png"), QSize(8, 6), Qt::red)).toEncoded()
            + "\r\n" + QUrl::fromLocalFile(writeCopyPicture(dir->path(), QStringLiteral("b.png"), QSize(6, 8), Qt::blue)).toEncoded()
            + "\r\n";
        for (int i = 0; i < missing; ++i)
            list += QUrl::fromLocalFile(dir->filePath(QStringLiteral("missing-%1.png").arg(i))).toEncoded() + "\r\n";
        auto* data = new QMimeData;
        data->setData(QStringLiteral("text/uri-list"), list);
        QGuiApplication::clipboard()->setMimeData(data);
        // Has to be announced before the paste. It also works as a check, since QTest fails a test
        // whose announced message does not come.
        if (pictures == 0)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^A list of %1 files").arg(missing + 2)));
        MainWindowTestAccess::copyPasteHandler(*window)->paste(QPointF(MainWindowTestAccess::view(*window)->mapToGlobal(MainWindowTestAccess::view(*window)->rect().center())));
        waitForLoads();
        ToastHandler* toasts = MainWindowTestAccess::toastHandler(*window);
        const QString longList = QStringLiteral("ImageLoader::longList");
        if (pictures == 0) {
            QTRY_VERIFY(toasts->toast(longList) && toasts->toast(longList)->isVisible());
            const QString shown = toasts->toast(longList)->message()->text();
            // The message writes the number as the locale does, with group separators where it has
            // them, so the expected number is formatted the same way.
            QVERIFY2(shown.contains(QLocale().toString(qint64(missing + 2))), qPrintable(shown));
            QVERIFY(MainWindowTestAccess::scene(*window)->graphicsItems().isEmpty());
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(int(MainWindowTestAccess::scene(*window)->graphicsItems().size()), pictures, 30000);
        QVERIFY(!toasts->toast(longList));
    }

    void offeredButUnreadClipboardIsNotEmpty_data()
    {
        QTest::addColumn<QStringList>("late");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("lateAfterMs");
        const QString uriList = QStringLiteral("text/uri-list");
        const QString text = QStringLiteral("text/plain");
        // The two formats under which a picture is offered here: its PNG bytes and Qt's own image
        // type.
        const QStringList picture{ QStringLiteral("image/png"), QStringLiteral("application/x-qt-image") };
        QTest::newRow("file list") << QStringList{ uriList } << "" << QByteArray() << "unread" << 0;
        QTest::newRow("picture") << picture << "" << QByteArray() << "unread" << 0;
        QTest::newRow("page") << QStringList{ QStringLiteral("text/html") } << "" << QByteArray() << "unread" << 0;
        QTest::newRow("text") << QStringList{ text } << "" << QByteArray() << "unread" << 0;
        QTest::newRow("items") << QStringList{ CopyPasteHandler::clipboardFormat } << "" << QByteArray() << "unread" << 0;
        QTest::newRow("items and their picture")
            << QStringList{ CopyPasteHandler::clipboardFormat } + picture << "" << QByteArray() << "unread" << 0;
        // What did arrive is pasted.
        QTest::newRow("list late, text in time") << QStringList{ uriList } << text << QByteArray("a note") << "note" << 0;
        // A list past the bound is told as such whatever its size in bytes.
        QTest::newRow("47 MB list") << QStringList() << uriList << lateClipboardFileList(47'000'000, 60) << "long list" << 0;
        // Long entries of about 4,594 bytes each: some 10,200 of them fill the 47 MB, against
        // about 841,000 in the list with short ones. Here the list also comes as plain text.
        QTest::newRow("47 MB list as text")
            << QStringList() << text << lateClipboardFileList(47'000'000, 4'600) << "long list" << 0;
        // Chopping 7 bytes takes the line end, ".png" and the last digit of the number, so the
        // final entry breaks off within its file name.
        QTest::newRow("47 MB list cut inside an entry")
            << QStringList() << uriList << lateClipboardFileList(47'000'000, 60).chopped(7) << "long list" << 0;
        // A list still arriving when the transfer's time was over: asking again ends the same.
        QTest::newRow("file list too long to arrive")
            << QStringList{ uriList } << "" << QByteArray() << "too long" << int(LoadSource::transferTimeLimitMs);
    }

    // A clipboard that offers content but hands none of it over is never called empty: the
    // user hears that it could not be read, and gets whatever else did arrive.
    void offeredButUnreadClipboardIsNotEmpty()
    {
        QFETCH(QStringList, late);
        QFETCH(QString, format);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, outcome);
        // Separates two rows with the same late file list: at 0 ms it counts as unread, and after
        // the whole transfer time it counts as too long to arrive.
        QFETCH(int, lateAfterMs);
        showWindow();
        QGuiApplication::clipboard()->setMimeData(new LateClipboardMime(late, format, bytes, lateAfterMs));
        // The warning must name the first late format. This is also expected in the row where a
        // text arrives, since the list was still offered and not read.
        if (!late.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The clipboard offered .*%1")
                                                                      .arg(QRegularExpression::escape(late.first()))));
        if (outcome == QLatin1String("long list"))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^A list of \\d+ files")));
        MainWindowTestAccess::copyPasteHandler(*window)->paste(QPointF(MainWindowTestAccess::view(*window)->mapToGlobal(MainWindowTestAccess::view(*window)->rect().center())));
        waitForLoads();
        ToastHandler* toasts = MainWindowTestAccess::toastHandler(*window);
        const QString unread = QStringLiteral("CopyPasteHandler::clipboardUnread");
        // Stays empty for the one outcome that makes a note, and then no toast is looked for.
        const QString shownId = outcome == QLatin1String("unread") ? unread
            : outcome == QLatin1String("long list")               ? QStringLiteral("ImageLoader::longList")
            : outcome == QLatin1String("too long")                ? QStringLiteral("CopyPasteHandler::listTooLong")
                                                                   : QString();
        if (!shownId.isEmpty()) {
            QTRY_VERIFY(toasts->toast(shownId) && toasts->toast(shownId)->isVisible());
            const QString shown = toasts->toast(shownId)->message()->text();
            const QString expected = outcome == QLatin1String("unread") ? QStringLiteral("handed over no data")
                : outcome == QLatin1String("too long")
                ? QStringLiteral("at most %1 can").arg(QLocale().toString(qint64(LoadSource::maxEntries)))
                : QStringLiteral("At most");
            QVERIFY2(shown.contains(expected), qPrintable(shown));
            // Asking again would wait as long and end the same.
            if (outcome == QLatin1String("too long"))
                QVERIFY2(!shown.contains(QLatin1String("Try pasting again")), qPrintable(shown));
            QVERIFY(MainWindowTestAccess::scene(*window)->graphicsItems().isEmpty());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(MainWindowTestAccess::scene(*window)->graphicsItems().size(), 1, 30000);
            auto* note = qobject_cast<GraphicsTextItem*>(MainWindowTestAccess::scene(*window)->graphicsItems().first());
            QVERIFY(note);
            // The text that did arrive is pasted unchanged, although a list offered beside it was
            // late.
            QCOMPARE(note->toPlainText(), QString::fromUtf8(bytes));
        }
        waitForLoads();
        QVERIFY(!toasts->toast(QStringLiteral("CopyPasteHandler::nothingToPaste")));
        // The notice about unread content belongs to its own outcome only; the more telling ones
        // about long lists, or a note that was made, take its place.
        if (shownId != unread)
            QVERIFY(!toasts->toast(unread));
    }

    void pasteWhileLoadingWaitsItsTurn_data()
    {
        QTest::addColumn<QString>("clipboardKind");
        QTest::addColumn<bool>("canvasLocked");
        QTest::addColumn<int>("newItems");
        // As another program offers a picture: its PNG bytes.
        QTest::newRow("a picture") << "picture" << false << 1;
        QTest::newRow("text") << "text" << false << 1;
        // Two new items come on top of the two originals, which are already in the scene when the
        // open starts.
        QTest::newRow("own items") << "items" << false << 2;
        // The user's lock holds pastes as before, loading or not.
        QTest::newRow("a picture on a locked canvas") << "picture" << true << 0;
    }

    // Ctrl+V on the canvas while pictures are being opened: the paste waits for the open and then
    // shows where it was pasted, and the opened picture stays where its drop put it.
    void pasteWhileLoadingWaitsItsTurn()
    {
        QFETCH(QString, clipboardKind);
        QFETCH(bool, canvasLocked);
        QFETCH(int, newItems);
        showWindow();
        GraphicsView* view = MainWindowTestAccess::view(*window);
        GraphicsScene* scene = MainWindowTestAccess::scene(*window);
        setSetting("SelectNew", false);
        QList<GraphicsItem*> copied;
        if (clipboardKind == QLatin1String("items")) {
            for (GraphicsImageItem* image :
                 loadFiles({writeCopyPicture(dir->path(), QStringLiteral("c1.png"), QSize(20, 10), Qt::green),
                            writeCopyPicture(dir->path(), QStringLiteral("c2.png"), QSize(10, 20), Qt::yellow)}))
                copied << image;
            QCOMPARE(copied.size(), 2);
            // The copy is made and completed before the open starts, so that only the paste itself
            // meets a window that is loading.
            select(copied);
            copyAndWait();
        } else {
            auto* data = new QMimeData;
            if (clipboardKind == QLatin1String("text")) {
                data->setText(QStringLiteral("a note pasted meanwhile"));
            } else {
                QImage picture(16, 12, QImage::Format_RGB32);
                picture.fill(Qt::magenta);
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                QVERIFY(picture.save(&buffer, "PNG"));
                data->setData(QStringLiteral("image/png"), png);
                // The window system offers such a picture as an image as well.
                data->setData(QStringLiteral("application/x-qt-image"), QByteArray());
            }
            QGuiApplication::clipboard()->setMimeData(data);
        }
        // Taken after the items to copy were loaded, so these count as old and only the opened and
        // pasted ones as new.
        const QList<GraphicsItem*> before = scene->graphicsItems();

        // The open's decode waits for room that another decode holds, so that the open runs on.
        auto room = std::make_unique<RoomHeld>();
        // The room must be held before the drop; otherwise the small picture could be decoded
        // before the paste is made.
        QVERIFY(room->isHeld());
        const QString opened = writeCopyPicture(dir->path(), QStringLiteral("opened.png"), QSize(30, 20), Qt::blue);
        QMimeData drop;
        drop.setUrls({QUrl::fromLocalFile(opened)});
        // Gives the scene position at which something dropped or pasted at this point of the view
        // belongs, for the view as it is at the time of the call.
        const auto snapped = [this, view](QPointF viewPoint) {
            return MainWindowTestAccess::gridHandler(*window)->snapPoint(view->mapToScene(viewPoint.toPoint()),
                                                                        view->transform());
        };
        const QPointF dropAt(view->rect().topLeft() + QPoint(40, 40));
        Q_EMIT view->dropRequested(&drop, dropAt);
        // Taken now: the view follows the board as it grows.
        const QPointF openedPlace = snapped(dropAt);
        // A waiting decode proves that the open has started and is stuck, so the paste below
        // surely happens during it.
        QTRY_VERIFY_WITH_TIMEOUT(DecodeBudget::shared().waiting() > 0, 30000);
        QVERIFY(window->isLoading());
        // Only the drop's job is running at this point.
        QCOMPARE(MainWindowTestAccess::activeLoadJobs(*window), 1);
        // Locked only after the open has begun, so the lock meets the paste and not the drop.
        if (canvasLocked)
            MainWindowTestAccess::canvasLockedSetting(*window)->setValue(true);

        // The key press must reach the view as a shortcut, for which the window has to be active
        // and the view focused.
        window->activateWindow();
        view->setFocus();
        // Near the corner opposite the drop at (40, 40), so that swapped places could not go
        // unnoticed.
        const QPoint pasteAt = view->viewport()->rect().bottomRight() - QPoint(60, 60);
        QCursor::setPos(view->viewport()->mapToGlobal(pasteAt));
        // The paste by key takes its place from the cursor, so it is first made certain that the
        // cursor did move.
        QCOMPARE(QCursor::pos(), view->viewport()->mapToGlobal(pasteAt));
        // Taken before the paste, because the view may have moved by the time the pasted items
        // appear.
        const QPointF pasteCentre = snapped(pasteAt);
        QTest::keyClick(view->viewport(), Qt::Key_V, Qt::ControlModifier);
        // Nothing jumps the queue: the paste shows nothing while the open runs.
        QTest::qWait(200);
        QCOMPARE(scene->graphicsItems().size(), before.size());

        // Lets the waiting decode go on, and with it the open and then the paste behind it.
        QVERIFY(room->release());
        room.reset();
        waitForLoads();
        // The items from before, the opened picture and those of the paste. On a locked canvas
        // newItems is 0 and only the opened picture is added.
        QTRY_COMPARE_WITH_TIMEOUT(int(scene->graphicsItems().size()), int(before.size()) + 1 + newItems, 30000);
        waitForLoads();
        QList<GraphicsItem*> added;
        for (GraphicsItem* item : scene->graphicsItems())
            if (!before.contains(item))
                added << item;
        // Ids rise in the order in which items are made, so the first one after sorting must be
        // the opened picture if the paste did wait.
        std::sort(added.begin(), added.end(), [](GraphicsItem* a, GraphicsItem* b) { return a->getId() < b->getId(); });
        // The opened picture came first and kept the drop's place; the paste went where it was made.
        auto* openedItem = qobject_cast<GraphicsImageItem*>(added.takeFirst());
        QVERIFY(openedItem);
        QTRY_VERIFY_WITH_TIMEOUT(openedItem->isLoadFinished() && openedItem->canRenderImage(), 30000);
        // Blue is used for the opened picture alone; the pasted ones are magenta, green or yellow.
        QCOMPARE(imageItemToImage(openedItem, DecodeContext()).pixelColor(5, 5), QColor(Qt::blue));
        QCOMPARE(openedItem->position(), openedPlace);
        QCOMPARE(int(added.size()), newItems);
        // Nothing was pasted on the locked canvas, so there is no place or content left to check.
        if (newItems == 0)
            return;
        // The bounds of the pasted items together: with two of them the paste position may lie
        // between them and in neither.
        QRectF pastedBounds;
        for (GraphicsItem* item : std::as_const(added))
            pastedBounds |= item->sceneBoundingRect();
        // One unit of slack on each side allows for rounding to whole pixels and grid points.
        QVERIFY2(pastedBounds.adjusted(-1, -1, 1, 1).contains(pasteCentre),
                 qPrintable(QStringLiteral("(%1, %2) outside (%3, %4 %5 x %6)")
                                .arg(pasteCentre.x()).arg(pasteCentre.y()).arg(pastedBounds.x()).arg(pastedBounds.y())
                                .arg(pastedBounds.width()).arg(pastedBounds.height())));
        if (clipboardKind == QLatin1String("picture")) {
            auto* pasted = qobject_cast<GraphicsImageItem*>(added.first());
            QVERIFY(pasted);
            QTRY_VERIFY_WITH_TIMEOUT(pasted->isLoadFinished() && pasted->canRenderImage(), 30000);
            // The image type was offered empty, so the magenta must have come from the PNG bytes.
            QCOMPARE(imageItemToImage(pasted, DecodeContext()).pixelColor(8, 6), QColor(Qt::magenta));
        } else if (clipboardKind == QLatin1String("text")) {
            auto* note = qobject_cast<GraphicsTextItem*>(added.first());
            QVERIFY(note);
            QCOMPARE(note->toPlainText(), QStringLiteral("a note pasted meanwhile"));
        }
        // Each is its own step back.
        MainWindowTestAccess::commandHandler(*window)->undo();
        // One undo takes back the paste as a whole, two items included, and leaves the opened
        // picture.
        QCOMPARE(int(scene->graphicsItems().size()), int(before.size()) + 1);
    }
};

// Supplies main with an application object and runs the private slots as tests. The generated moc
// file is included below because the class with Q_OBJECT is defined in this source file and not in
// a header.
QTEST_MAIN(TestCopyPaste)
#include "tst_copypaste.moc"
