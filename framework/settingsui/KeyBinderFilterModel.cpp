/*
 * Decides for each source row, from roles read in column 0, whether the view shows it. Hidden
 * categories and empty aliases are turned away before the search result is looked at.
 */
#include "settingsui/KeyBinderFilterModel.h"

#include "settingsui/KeyBinder.h"

bool KeyBinderFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    const QVariant categoryHidden = index.data(KeyBinder::CategoryHiddenRole);
    if (categoryHidden.isValid() && categoryHidden.toBool())
        return false;
    const QVariant emptyAlias = index.data(KeyBinder::EmptyAliasRole);
    if (emptyAlias.isValid() && emptyAlias.toBool())
        return false;
    // Without a list the row stays; a list that is set but empty hides it.
    const QVariant positions = index.data(KeyBinder::MatchPositionsRole);
    if (positions.isValid())
        return !positions.value<QList<int>>().isEmpty();
    return true;
}

#include "moc_KeyBinderFilterModel.cpp"
