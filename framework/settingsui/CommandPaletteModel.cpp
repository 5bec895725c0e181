/*
 * Filters and orders the palette's rows by the query score stored in each row's first column.
 */
#include "settingsui/CommandPaletteModel.h"

CommandPaletteModel::CommandPaletteModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

bool CommandPaletteModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QVariant score = sourceModel()->index(sourceRow, 0, sourceParent).data(ScoreRole);
    return !score.isValid() || score.toInt() > 0;
}

bool CommandPaletteModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const int leftScore = left.data(ScoreRole).toInt();
    const int rightScore = right.data(ScoreRole).toInt();
    if (leftScore != rightScore)
        return leftScore < rightScore;
    // The operands are swapped because the sort runs descending: "Paste" counts as less than
    // "Copy", so Copy is listed first.
    return right.data(Qt::DisplayRole).toString() < left.data(Qt::DisplayRole).toString();
}

#include "moc_CommandPaletteModel.cpp"
