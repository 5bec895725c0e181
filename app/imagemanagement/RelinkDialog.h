#pragma once

#include "core/Error.h"
#include "widgets/ItemViewLookProperties.h"

#include <QColor>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QSize>
#include <QString>

class BaseFrame;
class CheckBox;
class DialogButton;
class QStandardItemModel;
class RelinkTableDelegate;
class TreeView;

// The window "Missing external images": the missing files as a tree of folders, each row with its
// status and a button to re-link the file or everything under the folder. It relinks nothing
// itself: it asks through its signals, and its owner reports progress and results into the rows.
// Every hide ends it (relinkingDone).
class RelinkDialog : public QDialog
{
    Q_OBJECT
    ITEM_VIEW_LOOK_PROPERTIES(applyLook())
    Q_PROPERTY(QColor failColor READ failColor WRITE setFailColor)
    Q_PROPERTY(QColor notFoundColor READ notFoundColor WRITE setNotFoundColor)
    Q_PROPERTY(QColor relinkedColor READ relinkedColor WRITE setRelinkedColor)

public:
    // Data roles of the table, after the delegate's own.
    static constexpr int DepthRole = Qt::UserRole + 6;
    static constexpr int StatusRole = Qt::UserRole + 7;

    // Row statuses beside an error's kind.
    enum Status : int {
        StatusFolder = -2,
        StatusRelinking = -1,
        StatusRelinked = 0,
        StatusNotFound = 2,
        StatusFailed = 4,
    };

    // One missing file and the items that show it.
    struct MissingImage
    {
        // Its kind is the row's status.
        Error error;
        // With "/" separators.
        QString path;
        QList<qint64> items;
    };

    // One folder: its path ends in "/".
    struct RelinkGroup
    {
        QString path;
        QList<MissingImage> images;
        QList<RelinkGroup> children;
    };

    explicit RelinkDialog(QWidget* parent);
    ~RelinkDialog() override;

    // Fills the table and shows the window, not modal. Once per window.
    void exec(const QList<RelinkDialog::MissingImage>& images);
    // The list given to exec, sorted by path.
    QList<MissingImage> missingImages() const { return images; }
    bool deleteUnresolved() const { return deleteUnresolvedFlag; }
    // true: the item's row is being re-linked; false: the row shows its stored result.
    void setRelinking(qint64 itemId, bool relinking);
    // Shown at the next setRelinking(false) of the item's row.
    void setImageError(qint64 itemId, const Error& error);

    // What the window holds, for its owner and for tests.
    const RelinkGroup& rootGroup() const { return root; }
    QStandardItemModel* model() const { return tableModel; }
    TreeView* view() const { return table; }
    RelinkTableDelegate* delegate() const { return tableDelegate; }
    CheckBox* deleteUnresolvedBox() const { return deleteBox; }
    DialogButton* doneButton() const { return done; }
    int pathColumnWidth() const { return pathWidth; }

    QColor failColor() const;
    void setFailColor(const QColor& color);
    QColor notFoundColor() const;
    void setNotFoundColor(const QColor& color);
    QColor relinkedColor() const;
    void setRelinkedColor(const QColor& color);

Q_SIGNALS:
    void relinkRequested(RelinkDialog::MissingImage items);
    // The group stays valid while the window exists.
    void massRelinkRequested(RelinkDialog::RelinkGroup* group);
    void relinkingDone();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildUi();
    void buildTree();
    void addRows(RelinkGroup& group, int depth, const QString& parentPath);
    void onButton(const QModelIndex& index);
    void onDone();
    void applyLook();
    void updateRow(int row);

    BaseFrame* frame = nullptr;
    TreeView* table = nullptr;
    RelinkTableDelegate* tableDelegate = nullptr;
    QStandardItemModel* tableModel = nullptr;
    CheckBox* deleteBox = nullptr;
    DialogButton* done = nullptr;
    RelinkGroup root;
    QList<MissingImage> images;
    QHash<int, MissingImage*> imageRows;
    QHash<int, RelinkGroup*> groupRows;
    QHash<qint64, int> itemRows;
    bool deleteUnresolvedFlag = false;
    int pathWidth = 0;
    ItemViewLook look;
};

Q_DECLARE_METATYPE(RelinkDialog::MissingImage)
Q_DECLARE_METATYPE(RelinkDialog::RelinkGroup*)
