#pragma once

#include <QSortFilterProxyModel>

// The palette's ranking over its rows: rows whose query score is above 0 (or that have no score,
// with an empty query) pass; with the palette's descending sort, higher scores come first and
// equal scores list their texts in ascending code-unit order.
class CommandPaletteModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    enum Role { ScoreRole = Qt::UserRole + 6 };

    explicit CommandPaletteModel(QObject* parent = nullptr);

    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
