#pragma once

#include "core/TrString.h"
#include "imagemanagement/ImageManagement.h"
#include "widgets/ItemViewLookProperties.h"

#include <QColor>
#include <QFrame>
#include <QList>
#include <QSize>

class ImageManagementPreviewDelegate;
class QLabel;
class QStandardItem;
class QStandardItemModel;
class TreeView;

// The right-hand side of "Manage images": one row per stored image that the choices would change,
// with child rows showing each change as old value, arrow, new value, a tooltip with the image's
// information, and three counters underneath. It only presents what it is given; rows that were
// expanded stay expanded across updates while their image is still listed.
class ImageManagementPreview : public QFrame
{
    Q_OBJECT
    ITEM_VIEW_LOOK_PROPERTIES(applyLook())
    Q_PROPERTY(QColor rowColor READ rowColor WRITE setRowColor)
    Q_PROPERTY(QColor alternateColor READ alternateColor WRITE setAlternateColor)
    Q_PROPERTY(QColor disabledColor READ disabledColor WRITE setDisabledColor)
    Q_PROPERTY(QColor warningColor READ warningColor WRITE setWarningColor)

public:
    explicit ImageManagementPreview(QWidget* parent);
    ~ImageManagementPreview() override;

    // Replaces the whole list and the counters.
    void setChanges(const QList<ImageManagement::ImageChange>& changes, const ImageManagement::PreviewStats& stats);

    QSize sizeHint() const override;

    QColor rowColor() const { return evenColor; }
    void setRowColor(const QColor& color);
    QColor alternateColor() const { return oddColor; }
    void setAlternateColor(const QColor& color);
    QColor disabledColor() const { return oldColor; }
    void setDisabledColor(const QColor& color);
    QColor warningColor() const { return warnColor; }
    void setWarningColor(const QColor& color);

    // What the preview shows, for its dialog and for tests.
    QStandardItemModel* model() const { return itemModel; }
    TreeView* treeView() const { return tree; }
    ImageManagementPreviewDelegate* delegate() const { return previewDelegate; }
    QLabel* emptyLabel() const { return emptyText; }
    QList<QLabel*> counterLabels() const { return { affectedLabel, selectedLabel, imagesLabel }; }

private:
    void applyLook();
    void applyColors();
    void addChangeRow(QStandardItem* imageRow, bool odd, const QString& label, const QString& oldText,
                      const QString& newText);

    ItemViewLook look;
    QColor evenColor;
    QColor oddColor;
    QColor oldColor;
    QColor warnColor;

    TreeView* tree = nullptr;
    QStandardItemModel* itemModel = nullptr;
    ImageManagementPreviewDelegate* previewDelegate = nullptr;
    QLabel* emptyText = nullptr;
    QLabel* affectedLabel = nullptr;
    QLabel* selectedLabel = nullptr;
    QLabel* imagesLabel = nullptr;
    TrString affectedText;
    TrString selectedText;
    TrString imagesText;
};
