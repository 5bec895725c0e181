#pragma once

#include <QColor>
#include <QList>
#include <QModelIndex>
#include <QTreeView>

class QTimer;

// The kit's tree view: a hover signal, Shift-clicks on expanders that open or close whole
// subtrees, drops into the indentation area that land at the depth of the column under the
// pointer, drags of draggable rows only, a type-ahead search that also walks collapsed subtrees,
// and no edit started by the click that returns focus or hits a multiple selection.
class TreeView : public QTreeView
{
    Q_OBJECT
    Q_PROPERTY(int indent READ indent WRITE setIndent)
    Q_PROPERTY(int expanderIconPadding READ expanderIconPadding WRITE setExpanderIconPadding)
    Q_PROPERTY(QColor branchColor READ branchColor WRITE setBranchColor)
public:
    explicit TreeView(QWidget* parent = nullptr, bool interactive = true);
    ~TreeView() override;

    void setInteractive(bool on);

    void expandRecursive(const QList<QModelIndex>& indexes);
    void collapseRecursive(const QList<QModelIndex>& indexes);
    // Expands the parents of each index up to the top level, not the index itself.
    void expandAncestors(const QList<QModelIndex>& indexes);
    // The index whose expander lies under the viewport position, else an invalid index.
    QModelIndex expanderIndexAt(const QPoint& pos) const;

    void keyboardSearch(const QString& text) override;

    int indent() const { return indentValue; }
    void setIndent(int value);
    int expanderIconPadding() const { return expanderIconPaddingValue; }
    void setExpanderIconPadding(int value);
    QColor branchColor() const { return branchColorValue; }
    void setBranchColor(const QColor& color);

    bool isKeyboardSearchEnabled() const { return keyboardSearchEnabled; }
    void setKeyboardSearchEnabled(bool enabled) { keyboardSearchEnabled = enabled; }
    // The indentation column under the pointer while a drag hovers left of a row, else -1.
    int currentDropDepth() const { return dropDepth; }

Q_SIGNALS:
    void itemHovered(const QModelIndex& index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void updateGeometries() override;
    void startDrag(Qt::DropActions supportedActions) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& options, const QModelIndex& index) const override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

private:
    bool expanderClick(const QPoint& pos);
    void visit(const QModelIndex& index, bool expanding);
    void visitAll(const QList<QModelIndex>& indexes, bool expanding);
    void endGeometryBlock();
    QModelIndex nextInTreeOrder(const QModelIndex& index) const;
    static int level(const QModelIndex& index);
    static QModelIndex ancestorAt(const QModelIndex& index, int level);
    bool isInsideSelection(const QModelIndex& candidate, const QDropEvent* event) const;
    bool sideDropAllowed(const QModelIndex& index, const QPoint& pos, const QDropEvent* event) const;

    int indentValue = 10;
    int expanderIconPaddingValue = 0;
    QColor branchColorValue;

    QString searchText;
    QTimer* searchTimer = nullptr;
    QPersistentModelIndex lastMatch;
    QPersistentModelIndex hoveredIndex;
    bool keyboardSearchEnabled = true;
    int pressedButton = 0;
    bool focusLost = false;
    bool branchClickHandled = false;
    EditTriggers savedEditTriggers = NoEditTriggers;
    int geometryBlock = 0;
    int dropDepth = -1;
    QPersistentModelIndex dropParent;
    QList<QPersistentModelIndex> draggedIndexes;
};
