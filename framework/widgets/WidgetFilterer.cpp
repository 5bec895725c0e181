/*
 * Keeps searchable rows in a tree and, for each query, walks it from the top to set every row's
 * visibility and label text. match() decides on a single label and builds its marked text;
 * filterEntry() combines that with the results of ancestors and descendants. Entries are owned
 * here, the widgets are not, and the rows must still exist whenever filter() runs.
 */
#include "widgets/WidgetFilterer.h"

#include "core/SoftAssert.h"
#include "core/Translator.h"
#include "widgets/RichTextLabel.h"

#include <QWidget>

WidgetFilterer::WidgetFilterer(QObject* parent)
    : QObject(parent)
{
    // After a language change every row shows again with its label re-translated and unmarked.
    if (parent)
        new Translator(parent, [this]() { filter(QString(), 0); });
}

WidgetFilterer::~WidgetFilterer()
{
    // Each entry hangs in exactly one place of the tree, so this reaches every one once.
    for (Entry* entry : topLevelEntries)
        deleteEntry(entry);
}

void WidgetFilterer::deleteEntry(Entry* entry)
{
    for (Entry* child : entry->children)
        deleteEntry(child);
    delete entry;
}

void WidgetFilterer::addEntry(const TrString& label, QWidget* labelWidget, QWidget* rowWidget,
                              const QString& parentName, int flags)
{
    if (!rowWidget)
        return;
    Entry* parent = nullptr;
    if (!parentName.isEmpty()) {
        // Looked up by untranslated text, so a parent has to be added before its children.
        parent = entriesByName.value(parentName);
        if (!parent)
            return;
    }
    auto* entry = new Entry{label, parentName, rowWidget, labelWidget, flags, {}};
    if (parent)
        parent->children.push_back(entry);
    else
        topLevelEntries.push_back(entry);
    entriesByName.insert(label.sourceText, entry);
}

void WidgetFilterer::renameEntry(const QString& name, const TrString& label)
{
    Entry* entry = entriesByName.value(name);
    SOFT_ASSERT(entry, QStringLiteral("No search entry named \"%1\".").arg(name));
    if (!entry)
        return;
    // Only the key changes; children are linked by pointer and stay attached.
    entriesByName.remove(name);
    entry->label = label;
    entriesByName.insert(label.sourceText, entry);
}

bool WidgetFilterer::match(const QString& query, const TrString& label, QString* text, int flags)
{
    const bool sourceSearch = query.startsWith(QLatin1Char(':'));
    const QString needle = sourceSearch ? query.mid(1) : query;
    const QString translated = label.translate();
    if (text)
        *text = translated;
    // The plain text is already written, so an empty query also removes old marks.
    if (query.isEmpty())
        return true;
    if (flags & NoMatch)
        return false;
    // A lone ":" leaves an empty needle, which every text contains, so it matches all labels not
    // flagged NoMatch.
    if (sourceSearch)
        return label.sourceText.contains(needle, Qt::CaseInsensitive);

    std::vector<qsizetype> hits;
    for (qsizetype from = 0;;) {
        const qsizetype at = translated.indexOf(needle, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        // A hit inside the previous one would nest its tags into the previous tags' text.
        if (hits.empty() || at >= hits.back() + needle.size())
            hits.push_back(at);
        from = at + 1;
    }
    if (text) {
        // Inserted from the last hit back, closing tag first, so the offsets still to be used stay
        // valid.
        for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
            text->insert(*it + needle.size(), QStringLiteral("</b>"));
            text->insert(*it, QStringLiteral("<b>"));
        }
    }
    return !hits.empty();
}

bool WidgetFilterer::filterEntry(Entry* entry, const QString& query, int flags, bool ancestorMatched)
{
    const int entryFlags = entry->flags | flags;
    QString text;
    const bool matched = match(query, entry->label, &text, entryFlags);
    // Re-laying a label's rich text is the cost of a keystroke; most labels read as before.
    if (auto* label = qobject_cast<RichTextLabel*>(entry->labelWidget); label && label->rawText() != text)
        label->setText(text);

    bool childMatched = false;
    for (Entry* child : entry->children)
        childMatched |= filterEntry(child, query, flags, ancestorMatched || matched);

    if ((entryFlags & AlwaysVisible) || matched || ancestorMatched || childMatched) {
        entry->rowWidget->setVisible(true);
        // Rows shown only for an ancestor's match or by AlwaysVisible do not count as found.
        return matched || childMatched;
    }
    entry->rowWidget->setVisible(false);
    return false;
}

bool WidgetFilterer::filter(const QString& query, int flags)
{
    bool any = false;
    for (Entry* entry : topLevelEntries)
        any |= filterEntry(entry, query, flags, false);
    return any;
}
