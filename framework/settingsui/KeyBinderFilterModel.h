#pragma once

#include <QSortFilterProxyModel>

// The key binder's view of its tree: hides categories and rows that the last search left out and
// aliases that hold no binding.
class KeyBinderFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};
