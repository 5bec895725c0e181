#pragma once

#include "widgets/ItemViewDelegate.h"

#include <QColor>

class QSvgRenderer;

// The rows of the relink window: folder and file rows indented by their depth, a status icon in
// the first column recoloured from the window's style, and the relink buttons.
class RelinkTableDelegate : public ItemViewDelegate
{
    Q_OBJECT

public:
    explicit RelinkTableDelegate(QObject* parent);
    ~RelinkTableDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QString toolTip(const QModelIndex& index, const QPoint& pos) override;

    QColor failColor() const { return fail; }
    void setFailColor(const QColor& color);
    QColor notFoundColor() const { return notFound; }
    void setNotFoundColor(const QColor& color);
    QColor relinkedColor() const { return relinked; }
    void setRelinkedColor(const QColor& color);

    // The icon of a row status; null while its colour was never set, and for folder rows.
    QSvgRenderer* statusIcon(int status) const;

private:
    QColor fail;
    QColor notFound;
    QColor relinked;
    QSvgRenderer* failIcon = nullptr;
    QSvgRenderer* notFoundIcon = nullptr;
    QSvgRenderer* relinkedIcon = nullptr;
};
