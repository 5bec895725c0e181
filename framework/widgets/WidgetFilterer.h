#pragma once

#include "core/TrString.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <vector>

class QWidget;

// Makes a page of labelled rows searchable: rows are kept in a tree, a query hides the rows that
// match nothing and keeps matches, their ancestors and their descendants visible, and writes each
// label back with the hits in bold. A query that starts with ":" searches the untranslated texts,
// so a setting can be found by its English name in any interface language.
class WidgetFilterer : public QObject
{
public:
    enum Flag : int {
        NoMatch = 1,       // the entry's own label never matches a non-empty query
        AlwaysVisible = 2, // the row is never hidden
    };

    explicit WidgetFilterer(QObject* parent);
    ~WidgetFilterer() override;

    // The label widget, when not null, must be a RichTextLabel. An entry whose parent name is not
    // registered is dropped.
    void addEntry(const TrString& label, QWidget* labelWidget, QWidget* rowWidget, const QString& parentName = QString(),
                  int flags = 0);
    void renameEntry(const QString& name, const TrString& label);
    // Whether any entry matched by itself or through a descendant.
    bool filter(const QString& query, int flags = 0);

    // The matching rule, also used for the settings window's page titles; text receives the
    // label to show.
    static bool match(const QString& query, const TrString& label, QString* text, int flags = 0);

    bool contains(const QString& name) const { return entriesByName.contains(name); }

private:
    struct Entry
    {
        TrString label;
        QString parentName;
        QWidget* rowWidget = nullptr;
        QWidget* labelWidget = nullptr;
        int flags = 0;
        std::vector<Entry*> children;
    };

    bool filterEntry(Entry* entry, const QString& query, int flags, bool ancestorMatched);
    static void deleteEntry(Entry* entry);

    std::vector<Entry*> topLevelEntries;
    QHash<QString, Entry*> entriesByName;
};
