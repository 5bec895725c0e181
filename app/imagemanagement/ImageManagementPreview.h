#pragma once

#include "core/TrString.h"
#include "imagemanagement/ImageManagement.h"
#include "settingsui/ItemViewLookProperties.h"
#include "widgets/ItemViewLook.h"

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
    Q_PROPERTY(QColor buttonColor READ buttonColor WRITE setButtonColor)
    Q_PROPERTY(QColor buttonHoverColor READ buttonHoverColor WRITE setButtonHoverColor)
    Q_PROPERTY(QColor buttonHoverBackgroundColor READ buttonHoverBackgroundColor WRITE setButtonHoverBackgroundColor)
    Q_PROPERTY(QColor hoverColor READ hoverColor WRITE setHoverColor)
    Q_PROPERTY(QColor textHoverColor READ textHoverColor WRITE setTextHoverColor)
    Q_PROPERTY(QColor textSelectedColor READ textSelectedColor WRITE setTextSelectedColor)
    Q_PROPERTY(int buttonBorderRadius READ buttonBorderRadius WRITE setButtonBorderRadius)
    Q_PROPERTY(QSize buttonPadding READ buttonPadding WRITE setButtonPadding)
    Q_PROPERTY(int rowPadding READ rowPadding WRITE setRowPadding)
    Q_PROPERTY(int rowMinHeight READ rowMinHeight WRITE setRowMinHeight)
    Q_PROPERTY(int columnSpacing READ columnSpacing WRITE setColumnSpacing)
    Q_PROPERTY(int iconPadding READ iconPadding WRITE setIconPadding)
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

    ITEM_VIEW_LOOK_ACCESSORS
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
