/*
 * Shows images whose files could not be opened in a flat table that reads like a folder tree, and
 * offers re-linking per image or per folder. exec sorts the images, builds a tree from their
 * paths, collapses folders that merely lead to one sub-folder, and writes a row per remaining
 * folder and image. Row numbers link table and data: addRows fills maps from a row to its folder
 * or image and from a scene item to its row. Button presses leave as signals; results come back
 * through setImageError and setRelinking.
 */
#include "imagemanagement/RelinkDialog.h"

#include "core/TrString.h"
#include "imagemanagement/RelinkTableDelegate.h"
#include "widgets/BaseFrame.h"
#include "widgets/CheckBox.h"
#include "widgets/ConfirmButton.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/DialogButtonRow.h"
#include "widgets/TreeView.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStandardItemModel>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const char* const relinkDialogContext = "RelinkDialog";
constexpr int rowDepthIndent = 20;

// The folder tree while it is built and compacted; turned into RelinkGroup values once it stands.
struct FolderNode
{
    QString path;
    QList<RelinkDialog::MissingImage> images;
    std::vector<std::unique_ptr<FolderNode>> children;
};

// A chain of folders that only leads to one sub-folder collapses into its deepest folder. The
// replacing child goes to the end of its parent's list, where the walk meets it once more.
void compactFolders(FolderNode& node)
{
    // The loop head has no increment: after a replacement, index i already holds the next child.
    for (size_t i = 0; i < node.children.size();) {
        FolderNode& child = *node.children[i];
        // Children go first, so a chain folds from the bottom up. With files only in a/b/c/, the
        // node a/b/ gives way to a/b/c/ inside a/, and then a/ gives way to it in the parent's
        // list.
        compactFolders(child);
        if (child.images.isEmpty() && child.children.size() == 1) {
            // The grandchild is moved out before erase() destroys its owner. From the erase on,
            // child is a dangling reference and must not be used.
            std::unique_ptr<FolderNode> only = std::move(child.children.front());
            node.children.erase(node.children.begin() + qsizetype(i));
            node.children.push_back(std::move(only));
            continue;
        }
        ++i;
    }
}

// Paths and images are copied, so the result outlives the nodes, which are gone when buildTree()
// returns.
RelinkDialog::RelinkGroup folderToGroup(FolderNode& node)
{
    RelinkDialog::RelinkGroup group;
    group.path = node.path;
    group.images = node.images;
    for (const auto& child : node.children)
        group.children.append(folderToGroup(*child));
    return group;
}

// The text of a row below its parent: the path without the parent's. A path that does not start
// with it (a folder rebuilt from its non-empty parts) shows whole rather than cut at random.
QString rowText(const QString& path, const QString& parentPath)
{
    // "/home/pics/a.png" below "/home/pics/" shows as "a.png". An empty parent path, as at the top
    // level, leaves the text whole.
    return path.startsWith(parentPath) ? path.mid(parentPath.size()) : path;
}

} // namespace

RelinkDialog::RelinkDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog)
{
    // Comes before buildUi(), which ends by handing the look to the delegate.
    look.columnSpacing = 5;
    buildUi();
}

RelinkDialog::~RelinkDialog() = default;

void RelinkDialog::buildUi()
{
    frame = new BaseFrame();
    QFrame* content = frame->setupDialog(this, TrString(relinkDialogContext, QT_TRANSLATE_NOOP("RelinkDialog", "Missing external images")));
    // The cast is unchecked and relies on setupDialog() giving its content frame a box layout.
    auto* contentLayout = static_cast<QBoxLayout*>(content->layout());
    contentLayout->setSpacing(20);
    contentLayout->setContentsMargins(0, 0, 0, 0);

    auto* textFrame = new QFrame(content);
    auto* textLayout = new QVBoxLayout(textFrame);
    textLayout->setContentsMargins(0, 7, 0, 7);
    for (const QString& text : { tr("Some local images could not be opened. Re-link or replace them below."),
                                 tr("You can double click missing images later to re-link them.") }) {
        auto* label = new QLabel(text, textFrame);
        label->setWordWrap(true);
        textLayout->addWidget(label);
    }
    contentLayout->addWidget(textFrame);

    table = new TreeView(content, false);
    tableModel = new QStandardItemModel(0, 3, table);
    tableModel->setHorizontalHeaderLabels({ tr("Reason"), tr("Path"), tr("Solution") });
    tableDelegate = new RelinkTableDelegate(this);
    table->setModel(tableModel);
    table->setItemDelegate(tableDelegate);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setMouseTracking(true);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setAlternatingRowColors(true);
    // All rows are top-level rows of the model and their depth is just data in DepthRole, so the
    // view's own indentation and expanders are turned off.
    table->setIndentation(0);
    table->setItemsExpandable(false);
    table->setRootIsDecorated(false);
    // The same 30 is part of the width sum in exec(); change both together.
    table->setColumnWidth(0, 30);
    table->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    table->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    table->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // QTreeView stretches its last section by default, which would compete with the path column
    // for the spare width.
    table->header()->setStretchLastSection(false);
    connect(tableDelegate, &ItemViewDelegate::buttonPressed, this, &RelinkDialog::onButton);
    contentLayout->addWidget(table);

    auto* boxRow = new QFrame(content);
    auto* boxLayout = new QHBoxLayout(boxRow);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    deleteBox = new CheckBox(boxRow);
    auto* boxLabel = new QLabel(tr("Delete unresolved"), boxRow);
    boxLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    deleteBox->setLabel(boxLabel);
    boxLayout->addWidget(deleteBox, 0, Qt::AlignVCenter);
    boxLayout->addWidget(boxLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
    boxLayout->addStretch();
    connect(deleteBox, &QCheckBox::toggled, this, [this](bool checked) { deleteUnresolvedFlag = checked; });
    contentLayout->addWidget(boxRow);

    const DialogButtonRow row = createDialogButtons(
        this, { ConfirmButton(TrString(relinkDialogContext, QT_TRANSLATE_NOOP("RelinkDialog", "Done")), 1, ConfirmButton::Primary) },
        [this](DialogButton*, int) { onDone(); }, 0);
    done = row.buttonsByText.value(QStringLiteral("Done"));
    contentLayout->addWidget(row.frame, 0, Qt::AlignHCenter);

    applyLook();
    setMinimumSize(400, 300);
}

// Unlike QDialog::exec() this starts no event loop of its own: it ends in show() and returns at
// once, and the outcome arrives through signals.
void RelinkDialog::exec(const QList<RelinkDialog::MissingImage>& missing)
{
    images = missing;
    // Folder nodes are created when first met, so sorting decides the order of the rows, apart
    // from collapsed folders, which compaction moves behind their siblings. The stable sort keeps
    // images with equal paths in the given order.
    std::stable_sort(images.begin(), images.end(),
                     [](const MissingImage& a, const MissingImage& b) { return a.path < b.path; });
    buildTree();
    // Depth -1 gives the root no row of its own, so its folders and its images without a folder
    // start at depth 0.
    addRows(root, -1, QString());
    // Room for the widest path beside the status and button columns, and for every row up to
    // the height the window is kept under when shown.
    table->resizeColumnToContents(2);
    const int rowHeight = qMax(1, table->sizeHintForRow(0));
    const QSize hint = sizeHint();
    // The difference of the two hints is the room around the table. A path of 500, a button column
    // of 90 and 20 around the table give 500 + 30 + 90 + 20 + 40 = 680.
    int width = qMax(hint.width(), pathWidth + 30 + table->columnWidth(2) + hint.width() - table->sizeHint().width() + 40);
    int height = hint.height() - table->sizeHint().height() + rowHeight * tableModel->rowCount() + 8;
    if (QScreen* screen = this->screen()) {
        // On a screen with 1920 x 1080 available this allows at most 1536 x 864.
        width = qMin(width, screen->availableGeometry().width() * 4 / 5);
        height = qMin(height, screen->availableGeometry().height() * 4 / 5);
    }
    // Applied after the screen limit, so the minimum wins on a very small screen. The width must
    // be final here because the height below is worked out from it.
    width = qMax(width, minimumWidth());
    // The wrapped explanations take more lines in a narrower window, and in longer languages.
    if (layout())
        height = qMax(height, layout()->totalMinimumHeightForWidth(width));
    resize(width, qMax(height, minimumHeight()));
    show();
}

void RelinkDialog::buildTree()
{
    FolderNode top;
    QHash<QString, FolderNode*> byPath;
    for (const MissingImage& image : std::as_const(images)) {
        FolderNode* group = &top;
        // A bare file name has no folder and goes straight to the top node.
        if (image.path.contains(QLatin1Char('/'))) {
            const QString folder = QFileInfo(image.path).path();
            // An absolute path's root ("/", or "//" of a network path) is its first part, as a
            // drive is, so that every folder path is a true prefix of its files' paths.
            qsizetype slashes = 0;
            while (slashes < folder.size() && folder.at(slashes) == QLatin1Char('/'))
                ++slashes;
            // For "/home/u/a.png" the folder is "/home/u", slashes is 1 and the parts become "",
            // "home" and "u", giving the nodes "/", "/home/" and "/home/u/". "C:/x/a.png" has no
            // leading slash and gives "C:/" and "C:/x/".
            QStringList parts = folder.mid(slashes).split(QLatin1Char('/'), Qt::SkipEmptyParts);
            QString prefix = folder.left(slashes);
            if (slashes > 0)
                parts.prepend(QString());
            for (const QString& part : std::as_const(parts)) {
                // The empty first part stands for the root: it adds nothing, so the first node's
                // path is the leading slashes alone.
                if (!part.isEmpty())
                    prefix += part + QLatin1Char('/');
                // The key is the whole path up to here, which keeps folders of the same name under
                // different parents apart. node refers to the map's slot, so assigning it below
                // also registers the new folder.
                FolderNode*& node = byPath[prefix];
                if (!node) {
                    auto made = std::make_unique<FolderNode>();
                    made->path = prefix;
                    node = made.get();
                    // The nodes live on the heap, so the pointers in byPath stay valid when this
                    // vector grows and moves its elements.
                    group->children.push_back(std::move(made));
                }
                group = node;
            }
        }
        group->images.append(image);
    }
    compactFolders(top);
    root = folderToGroup(top);
}

// The maps filled here keep pointers into root's own lists. root must not be replaced, nor its
// lists changed, while those maps are in use, and the rows must not be sorted or moved.
void RelinkDialog::addRows(RelinkGroup& group, int depth, const QString& parentPath)
{
    const QFontMetrics metrics(font());
    auto pathItem = [&](const QString& text, int level, const QString& fullPath) {
        auto* item = new QStandardItem(text);
        item->setData(level, DepthRole);
        item->setToolTip(fullPath);
        // Collects the widest path text with its indent for exec(): a text of 150 at level 2
        // counts as 190.
        pathWidth = qMax(pathWidth, metrics.horizontalAdvance(text) + rowDepthIndent * qMax(0, level));
        return item;
    };
    if (depth >= 0) {
        auto* status = new QStandardItem();
        status->setData(int(StatusFolder), StatusRole);
        auto* button = new QStandardItem(tr("Re-link folder"));
        // Read before appendRow(), rowCount() is the number the new row is about to get.
        groupRows.insert(tableModel->rowCount(), &group);
        tableModel->appendRow({ status, pathItem(rowText(group.path, parentPath), depth, group.path), button });
    }
    // Sub-folders are listed before the images lying directly in the folder.
    for (RelinkGroup& child : group.children)
        addRows(child, depth + 1, group.path);
    for (MissingImage& image : group.images) {
        auto* status = new QStandardItem();
        status->setData(image.error.kind(), StatusRole);
        status->setToolTip(image.error.toString());
        auto* button = new QStandardItem(tr("Re-link"));
        const int row = tableModel->rowCount();
        imageRows.insert(row, &image);
        // Several scene items can use the same missing image, and each of their ids leads to its
        // one row.
        for (qint64 id : std::as_const(image.items))
            itemRows.insert(id, row);
        tableModel->appendRow({ status, pathItem(rowText(image.path, group.path), depth + 1, image.path), button });
    }
}

// Ids that have no row are ignored. Switching off takes the status from the stored error, so
// setImageError() has to come first for a new result to show.
void RelinkDialog::setRelinking(qint64 itemId, bool relinking)
{
    const auto found = itemRows.constFind(itemId);
    if (found == itemRows.constEnd())
        return;
    QStandardItem* status = tableModel->item(found.value(), 0);
    if (relinking) {
        status->setData(int(StatusRelinking), StatusRole);
    } else if (const MissingImage* image = imageRows.value(found.value())) {
        status->setData(image->error.kind(), StatusRole);
        // An image without an error gets an empty tooltip, which clears the message of its earlier
        // failure.
        status->setToolTip(image->error.isSet() ? image->error.toString() : QString());
    }
    update();
    table->viewport()->update();
}

// Changes the stored error alone; the status cell is rewritten by the setRelinking(id, false) that
// follows.
void RelinkDialog::setImageError(qint64 itemId, const Error& error)
{
    const auto found = itemRows.constFind(itemId);
    if (found == itemRows.constEnd())
        return;
    if (MissingImage* image = imageRows.value(found.value()))
        image->error = error;
    update();
    table->viewport()->update();
}

void RelinkDialog::onButton(const QModelIndex& index)
{
    const int row = index.row();
    // A row is in one of the two maps, and value() yields a null pointer for the other, which
    // tells an image row from a folder row.
    if (const MissingImage* image = imageRows.value(row)) {
        Q_EMIT relinkRequested(*image);
        return;
    }
    // The receiver gets a pointer into root, not a copy, so it is valid only as long as root is
    // left alone.
    if (RelinkGroup* group = groupRows.value(row))
        Q_EMIT massRelinkRequested(group);
}

void RelinkDialog::onDone()
{
    if (!deleteUnresolvedFlag) {
        close();
        return;
    }
    ConfirmButton keep(TrString(relinkDialogContext, QT_TRANSLATE_NOOP("RelinkDialog", "Keep")), 1, ConfirmButton::Primary);
    // Keep and Delete both answer 1 and close the dialog; this handler is what sets them apart, by
    // clearing the flag. It must be set before keep is copied into the button list.
    keep.setOnClicked([this] {
        deleteUnresolvedFlag = false;
        deleteBox->setChecked(false);
    });
    ConfirmDialog question(this, TrString(relinkDialogContext, QT_TRANSLATE_NOOP("RelinkDialog", "Delete unresolved warning")),
                           { ConfirmButton(TrString(relinkDialogContext, QT_TRANSLATE_NOOP("RelinkDialog", "Delete")), 1,
                                           ConfirmButton::Dangerous),
                             keep,
                             ConfirmButton(TrString(relinkDialogContext, QT_TRANSLATE_NOOP("RelinkDialog", "Cancel")), 0,
                                           ConfirmButton::Plain) });
    const int answer = question.runWithText(
        tr("Are you sure you want to delete all unresolved missing images?<br><br>If you keep them they can be "
           "re-linked at a later time."),
        nullptr, 0);
    // Cancel answers 0, which leaves the dialog open with the box still checked.
    if (answer == 1)
        close();
}

// The base class is not called, as QDialog would let Enter press the default button.
void RelinkDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    // Other keys, Enter among them, do nothing here.
}

void RelinkDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs after exec() has chosen a size, so a height of 864 is cut to 500 here and the table
    // scrolls.
    if (height() > 500)
        resize(width(), 500);
}

void RelinkDialog::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // A window minimised with its parent comes back; only a hide of the window's own ends it.
    if (!event->spontaneous())
        Q_EMIT relinkingDone();
}

// Both pointers are checked because either may still be null if the look is applied before
// buildUi() has made the table.
void RelinkDialog::applyLook()
{
    if (tableDelegate)
        tableDelegate->setLook(look);
    if (table)
        table->viewport()->update();
}


QColor RelinkDialog::failColor() const
{
    return tableDelegate->failColor();
}

// The delegate is the one place this colour is stored, so the getter and setter need it to exist.
// The repaint is asked for here because the delegate cannot tell its view.
void RelinkDialog::setFailColor(const QColor& color)
{
    tableDelegate->setFailColor(color);
    table->viewport()->update();
}

QColor RelinkDialog::notFoundColor() const
{
    return tableDelegate->notFoundColor();
}

void RelinkDialog::setNotFoundColor(const QColor& color)
{
    tableDelegate->setNotFoundColor(color);
    table->viewport()->update();
}

QColor RelinkDialog::relinkedColor() const
{
    return tableDelegate->relinkedColor();
}

void RelinkDialog::setRelinkedColor(const QColor& color)
{
    tableDelegate->setRelinkedColor(color);
    table->viewport()->update();
}

#include "moc_RelinkDialog.cpp"
