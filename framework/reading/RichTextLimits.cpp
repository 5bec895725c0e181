#include "reading/RichTextLimits.h"

#include "reading/ParsingDocument.h"

#include <QHash>
#include <QList>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QVarLengthArray>

#include <algorithm>

namespace {

// The white space every HTML reader agrees on, which collapses in text and parts attributes.
bool isTagSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\r' || u == u'\f';
}

// Where Qt's reader ends a tag's name that is not quoted: at any space character (no-break and
// ideographic spaces among them), '=', '<', '>', or a '/' right before '>'.
bool endsName(QStringView html, qsizetype at)
{
    const QChar c = html[at];
    return c.isSpace() || c == u'=' || c == u'<' || c == u'>' || (c == u'/' && at + 1 < html.size() && html[at + 1] == u'>');
}

char16_t asciiLower(char16_t u)
{
    return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
}

// Case is folded for ASCII letters only, so that no two names match here that Qt tells apart.
template <typename Name>
bool sameName(QStringView a, Name b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i].unicode()) != asciiLower(QChar(b[i]).unicode()))
            return false;
    }
    return true;
}

bool is(QStringView name, const char* expected)
{
    return sameName(name, QLatin1String(expected));
}

quint64 nameKey(QStringView name)
{
    quint64 hash = 14695981039346656037ull;
    for (QChar c : name) {
        hash ^= asciiLower(c.unicode());
        hash *= 1099511628211ull;
    }
    return hash;
}

enum TagFlag {
    Void = 0x1, // never holds anything
    LineBreak = 0x2, // its start begins a new line of text
    List = 0x4,
    ListItem = 0x8,
    Picture = 0x10,
    Style = 0x20,
    Hidden = 0x40, // its text is not shown
    StyleLink = 0x80, // may name a style sheet to load
    Table = 0x100,
};

// Start tags that close an open element of the same group right above them, as Qt does (a new
// list item ends the one before it). Only the pairs Qt was seen to close are listed.
enum CloseGroup { NoGroup, ItemGroup, ParagraphGroup, CellGroup, TermGroup, RowGroup };

struct TagKind {
    int flags = 0;
    CloseGroup group = NoGroup;
};

TagKind kindOf(QStringView name)
{
    struct Entry {
        const char* name;
        int flags;
        CloseGroup group;
    };
    static const Entry entries[] = {
        {"br", Void | LineBreak, NoGroup},
        {"hr", Void | LineBreak, NoGroup},
        {"meta", Void, NoGroup},
        {"p", LineBreak, ParagraphGroup},
        {"div", LineBreak, NoGroup},
        {"li", LineBreak | ListItem, ItemGroup},
        {"ul", LineBreak | List, NoGroup},
        {"ol", LineBreak | List, NoGroup},
        {"dl", LineBreak, NoGroup},
        {"dt", LineBreak, TermGroup},
        {"dd", LineBreak, TermGroup},
        {"tr", LineBreak, RowGroup},
        {"td", LineBreak, CellGroup},
        {"th", LineBreak, CellGroup},
        {"h1", LineBreak, NoGroup},
        {"h2", LineBreak, NoGroup},
        {"h3", LineBreak, NoGroup},
        {"h4", LineBreak, NoGroup},
        {"h5", LineBreak, NoGroup},
        {"h6", LineBreak, NoGroup},
        {"pre", LineBreak, NoGroup},
        {"blockquote", LineBreak, NoGroup},
        {"center", LineBreak, NoGroup},
        {"img", Picture, NoGroup},
        {"style", Style | Hidden, NoGroup},
        {"script", Hidden, NoGroup},
        {"head", Hidden, NoGroup},
        {"title", Hidden, NoGroup},
        {"link", StyleLink, NoGroup},
        {"table", Table, NoGroup},
    };
    if (name.isEmpty() || name.size() > 10)
        return {};
    for (const Entry& entry : entries) {
        if (is(name, entry.name))
            return {entry.flags, entry.group};
    }
    return {};
}

// One piece of markup from a '<': its end is the first '>' (taken) or the next '<' (left), whichever
// comes first, so that no '<' Qt might take for a tag is hidden inside another one here.
struct Tag {
    enum Kind { Start, End, Declaration } kind = Start;
    // As Qt's reader reads it: references decoded, lower case. A name written plainly in ASCII
    // stays a view of the markup, in its own case, which the comparisons here fold.
    QString name;
    bool selfClosing = false;
    qsizetype end = 0;
};

// Whether a start tag ended by '>' closes itself: "/>" after attributes each written plainly
// (name, name=value, name="value" or name='value'). Quotes anywhere else could be read as opening
// a value that runs past this '>', so such a tag is taken as open.
bool closesItself(QStringView html, qsizetype at, qsizetype gt)
{
    const auto isQuote = [](QChar c) { return c == u'"' || c == u'\''; };
    qsizetype p = at;
    while (true) {
        while (p < gt && isTagSpace(html[p]))
            ++p;
        if (p >= gt)
            return false;
        if (html[p] == u'/')
            return p + 1 == gt;
        const qsizetype nameStart = p;
        while (p < gt && !isTagSpace(html[p]) && html[p] != u'=' && html[p] != u'/' && !isQuote(html[p])
               && html[p] != u'`')
            ++p;
        if (p == nameStart)
            return false;
        if (p < gt && html[p] == u'=') {
            ++p;
            if (p < gt && isQuote(html[p])) {
                const QChar quote = html[p];
                const qsizetype close = html.indexOf(quote, p + 1);
                if (close < 0 || close >= gt)
                    return false;
                p = close + 1;
                if (p < gt && !isTagSpace(html[p]) && html[p] != u'/')
                    return false;
            } else {
                while (p < gt && !isTagSpace(html[p]) && html[p] != u'/' && !isQuote(html[p]) && html[p] != u'='
                       && html[p] != u'`')
                    ++p;
                if (p < gt && (isQuote(html[p]) || html[p] == u'=' || html[p] == u'`'))
                    return false;
            }
        } else if (p < gt && (isQuote(html[p]) || html[p] == u'`')) {
            return false;
        }
    }
}

// Windows-1252's characters from 0x80 to 0x9F, which Qt's reader takes a numeric reference to
// those codes for.
const char16_t windowsExtended[] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// A reference inside a tag's name as Qt's reader takes it, at the character after its '&': at
// most eight characters up to a ';' (or the markup's end), a number in decimal or, after an 'x',
// in hexadecimal, becomes its character, and at moves past it. Named references are left as
// written, the '&' alone taken: none of them stands for a letter or digit, so no name the scan
// counts is written with one.
void appendNameReference(QStringView html, qsizetype& at, QString& name)
{
    const qsizetype start = at;
    qsizetype p = start;
    qsizetype length = 0;
    while (p < html.size()) {
        const QChar c = html[p++];
        if (c.isSpace() || p - start > 9) {
            name.append(u'&');
            return;
        }
        if (c == u';')
            break;
        ++length;
    }
    if (length > 1 && html[start] == u'#') {
        QStringView digits = html.mid(start + 1, length - 1);
        int base = 10;
        if (digits[0] == u'x' || digits[0] == u'X') {
            digits = digits.mid(1);
            base = 16;
        }
        bool ok = false;
        uint code = digits.toUInt(&ok, base);
        if (ok) {
            if (code >= 0x80 && code < 0xA0)
                code = windowsExtended[code - 0x80];
            if (QChar::requiresSurrogates(code)) {
                name.append(QChar(QChar::highSurrogate(code)));
                name.append(QChar(QChar::lowSurrogate(code)));
            } else {
                name.append(QChar(char16_t(code)));
            }
            at = p;
            return;
        }
    }
    name.append(u'&');
}

// The scan's end of a tag whose name or attributes begin at from: the first '>' or '<'.
qsizetype tagEndFrom(QStringView html, qsizetype from)
{
    qsizetype end = from;
    while (end < html.size() && html[end] != u'>' && html[end] != u'<')
        ++end;
    return end;
}

// The name of a tag as Qt's reader reads it, from at: in double quotes (references decoded) or
// single ones (a backslash before a quote keeps it), else up to endsName with references decoded;
// then in lower case, with every character Unicode folds (a Kelvin sign is a 'k'). A quoted name
// that runs past the tag's end as the scan takes it holds a '<' or '>' to Qt, no name of any kind
// here: it stays as written, up to that end. Returns where the name ends.
qsizetype readName(QStringView html, qsizetype at, QString* name)
{
    const qsizetype size = html.size();
    if (at < size && (html[at] == u'"' || html[at] == u'\'')) {
        const QChar quote = html[at];
        const qsizetype tagEnd = tagEndFrom(html, at);
        QString quoted;
        for (qsizetype p = at + 1; p < tagEnd; ++p) {
            const QChar c = html[p];
            if (c == quote) {
                *name = quoted.toLower();
                return p + 1;
            }
            if (quote == u'\'' && c == u'\\' && p + 1 < tagEnd && html[p + 1] == u'\'') {
                quoted.append(u'\'');
                ++p;
            } else if (quote == u'"' && c == u'&') {
                ++p;
                appendNameReference(html, p, quoted);
                --p;
            } else {
                quoted.append(c);
            }
        }
        *name = QString::fromRawData(html.constData() + at, tagEnd - at);
        return tagEnd;
    }
    qsizetype p = at;
    bool plain = true;
    while (p < size && !endsName(html, p)) {
        plain = plain && html[p] != u'&' && html[p].unicode() < 128;
        ++p;
    }
    if (plain) {
        *name = QString::fromRawData(html.constData() + at, p - at);
        return p;
    }
    QString decoded;
    for (p = at; p < size && !endsName(html, p);) {
        if (html[p] == u'&') {
            ++p;
            appendNameReference(html, p, decoded);
        } else {
            decoded.append(html[p++]);
        }
    }
    *name = decoded.toLower();
    return p;
}

Tag readTag(QStringView html, qsizetype at)
{
    Tag tag;
    const qsizetype size = html.size();
    qsizetype p = at + 1;
    // Qt's reader skips any space characters after the '<', then takes '!' and '/' as it does
    // right after it.
    while (p < size && html[p].isSpace())
        ++p;
    if (p < size && html[p] == u'!') {
        tag.kind = Tag::Declaration;
    } else if (p < size && html[p] == u'/' && p + 1 < size && !endsName(html, p + 1)) {
        tag.kind = Tag::End;
        ++p;
    } else if (p < size && html[p] == u'/') {
        // "</" without a name after it: an element, to be safe.
        ++p;
    }
    if (tag.kind != Tag::Declaration) {
        p = readName(html, p, &tag.name);
        if (tag.kind == Tag::End)
            tag.name = tag.name.trimmed();
    }
    const qsizetype end = tagEndFrom(html, p);
    if (end < size && html[end] == u'>') {
        if (tag.kind == Tag::Start)
            tag.selfClosing = closesItself(html, p, end);
        tag.end = end + 1;
    } else {
        tag.end = end;
    }
    return tag;
}

// "&name;" or "&#number;": the length of the reference from the '&', or 0 when there is none.
qsizetype referenceLength(QStringView html, qsizetype at)
{
    const qsizetype last = std::min(html.size(), at + 34);
    for (qsizetype p = at + 1; p < last; ++p) {
        const QChar c = html[p];
        if (c == u';')
            return p > at + 1 ? p - at + 1 : 0;
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'#')
            return 0;
    }
    return 0;
}

QString decodeReference(QStringView reference)
{
    const QStringView body = reference.mid(1, reference.size() - 2);
    if (body.startsWith(u'#')) {
        bool ok = false;
        const uint code = body.size() > 1 && (body[1] == u'x' || body[1] == u'X') ? body.mid(2).toUInt(&ok, 16)
                                                                                    : body.mid(1).toUInt(&ok, 10);
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return QString(QChar::ReplacementCharacter);
        const char32_t character = code;
        return QString::fromUcs4(&character, 1);
    }
    static const struct {
        const char* name;
        char16_t character;
    } named[] = {{"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''}, {"nbsp", u'\u00a0'}};
    for (const auto& entry : named) {
        if (body == QLatin1String(entry.name))
            return QString(QChar(entry.character));
    }
    return reference.toString();
}

// Qt builds tables of more than <table>: a stray cell, after a stray end of a row, opens a table
// of its own inside the cell before it. Any tag that could be one of the table's parts (table,
// tr, td, th, thead, tbody, tfoot, caption, col, colgroup), or that Qt might read as one where it
// ends a name sooner than the scan, counts.
bool mayOpenTable(QStringView name)
{
    if (name.isEmpty())
        return false;
    const char16_t first = asciiLower(name[0].unicode());
    return first == u't' || first == u'c';
}

// The layouts of characters that the tables inside the frame cost, by the rule of
// RichTextLimits::LaysOutTables; -1 once tables nest too deep.
qint64 laidOutTableWork(const QTextFrame* frame, int depth)
{
    qint64 work = 0;
    const QList<QTextFrame*> children = frame->childFrames();
    for (const QTextFrame* child : children) {
        int level = depth;
        if (const auto* table = qobject_cast<const QTextTable*>(child)) {
            if (++level > RichTextLimits::maxLaidOutTableDepth)
                return -1;
            const qint64 cells = qint64(table->rows()) * table->columns();
            work += (qint64(child->lastPosition() - child->firstPosition()) + RichTextLimits::elementTableWork * cells)
                << level;
        }
        const qint64 inside = laidOutTableWork(child, level);
        if (inside < 0)
            return -1;
        work += inside;
    }
    return work;
}

// The tables Qt itself makes of markup within the other bounds (so that parsing it is quick),
// measured as a document that lays them out would have to.
QString laidOutTableExcess(const QString& html)
{
    ParsingDocument document;
    document.setHtml(html);
    const qint64 work = laidOutTableWork(document.rootFrame(), 0);
    if (work < 0)
        return QStringLiteral("tables nested more than %1 deep").arg(RichTextLimits::maxLaidOutTableDepth);
    if (work > RichTextLimits::maxTableWork)
        return QStringLiteral("tables whose contents take more than %1 layouts of a character").arg(RichTextLimits::maxTableWork);
    return QString();
}

// The style sheets Qt writes into the markup of every document it saves, a note's among them: the
// selectors they hold, counted by hand. Any other style sheet counts each of its characters as a
// selector, since comments, strings and escapes could hide where its rules begin.
struct KnownStyleSheet {
    const char16_t* text;
    qsizetype selectors;
};
const KnownStyleSheet knownStyleSheets[] = {
    {u"\np, li { white-space: pre-wrap; }\nhr { height: 1px; border-width: 0; }\n"
     u"li.unchecked::marker { content: \"\\2610\"; }\nli.checked::marker { content: \"\\2612\"; }\n",
     5},
    {u"\np, li { white-space: pre-wrap; }\nhr { height: 1px; border-width: 0; }\n", 3},
    {u"\np, li { white-space: pre-wrap; }\n", 2},
};

qsizetype selectorsIn(QStringView styleSheet)
{
    for (const KnownStyleSheet& known : knownStyleSheets) {
        if (styleSheet == QStringView(known.text))
            return known.selectors;
    }
    return styleSheet.size();
}

class Measure
{
public:
    explicit Measure(int reading)
        : loadsStyleSheets(reading & RichTextLimits::LoadsNamedStyleSheets)
        , laysOutTables(reading & RichTextLimits::LaysOutTables)
    {
    }

    QString run(QStringView markup)
    {
        html = markup;
        if (html.size() > RichTextLimits::maxMarkupLength)
            return QStringLiteral("%1 characters of markup, more than %2").arg(html.size()).arg(RichTextLimits::maxMarkupLength);
        const qsizetype size = html.size();
        qsizetype p = 0;
        while (p < size) {
            const QChar c = html[p];
            if (c == u'<') {
                const Tag tag = readTag(html, p);
                if (const QString found = take(tag, p); !found.isEmpty())
                    return found;
                p = tag.end;
                continue;
            }
            p += c == u'&' ? std::max<qsizetype>(1, referenceLength(html, p)) : 1;
            if (const QString found = addTableWork(1); !found.isEmpty())
                return found;
            if (++text > RichTextLimits::maxTextLength)
                return QStringLiteral("more than %1 characters of text").arg(RichTextLimits::maxTextLength);
            if (++line > RichTextLimits::maxLineLength)
                return QStringLiteral("a line of more than %1 characters").arg(RichTextLimits::maxLineLength);
        }
        if (styleOpen > 0)
            addStyleSheet(html.mid(styleStart));
        return styleExcess();
    }

private:
    struct Open {
        QString name;
        quint64 key;
        TagKind kind;
        // The list the element lies in (its own index when it is one); -1 outside lists.
        qsizetype list;
    };

    QString addTableWork(qint64 work)
    {
        if (!laysOutTables || tableDepth == 0)
            return QString();
        tableWork += work << tableDepth;
        if (tableWork <= RichTextLimits::maxTableWork)
            return QString();
        return QStringLiteral("tables whose contents take more than %1 layouts of a character").arg(RichTextLimits::maxTableWork);
    }

    void addStyleSheet(QStringView styleSheet)
    {
        selectors += selectorsIn(styleSheet);
        // "@import" may be written with escapes and references, so any '@' or '&' could be one.
        if (loadsStyleSheets && (styleSheet.contains(u'@') || styleSheet.contains(u'&')))
            loadingFound = true;
    }

    // Closes the top element; at is where the markup that closes it begins.
    void pop(qsizetype at)
    {
        const Open& top = open.last();
        if (top.kind.flags & Table)
            --tableDepth;
        if ((top.kind.flags & Style) && --styleOpen == 0)
            addStyleSheet(html.mid(styleStart, at - styleStart));
        auto count = openNames.find(top.key);
        if (count != openNames.end() && --count.value() == 0)
            openNames.erase(count);
        open.removeLast();
    }

    CloseGroup topGroup(qsizetype fromTop) const
    {
        return open.size() > fromTop ? open[open.size() - 1 - fromTop].kind.group : NoGroup;
    }

    QString take(const Tag& tag, qsizetype at)
    {
        if (tag.kind == Tag::Declaration)
            return QString();
        if (tag.kind == Tag::End) {
            // An end tag closes the nearest open element of its name and all above it; one that
            // matches nothing open is ignored.
            const quint64 key = nameKey(tag.name);
            if (!openNames.contains(key))
                return QString();
            qsizetype match = open.size() - 1;
            while (match >= 0 && !(open[match].key == key && sameName(open[match].name, tag.name)))
                --match;
            if (match >= 0) {
                while (open.size() > match)
                    pop(at);
            }
            return styleExcess();
        }

        const TagKind kind = kindOf(tag.name);
        tablesPossible = tablesPossible || mayOpenTable(tag.name);
        if (loadsStyleSheets && (kind.flags & StyleLink))
            loadingFound = true;
        if (++elements > RichTextLimits::maxElements)
            return QStringLiteral("more than %1 elements").arg(RichTextLimits::maxElements);
        if ((kind.flags & Picture) && ++pictures > RichTextLimits::maxPictures)
            return QStringLiteral("more than %1 pictures").arg(RichTextLimits::maxPictures);
        if (kind.flags & LineBreak)
            line = 0;
        if (const QString found = addTableWork(RichTextLimits::elementTableWork); !found.isEmpty())
            return found;

        switch (kind.group) {
        case ItemGroup:
        case ParagraphGroup:
        case CellGroup:
        case TermGroup:
            if (topGroup(0) == kind.group)
                pop(at);
            break;
        case RowGroup:
            if (topGroup(0) == CellGroup && topGroup(1) == RowGroup) {
                pop(at);
                pop(at);
            } else if (topGroup(0) == RowGroup) {
                pop(at);
            }
            break;
        case NoGroup:
            break;
        }
        // Style rules are tried on each element and then on its ancestors.
        ancestorSteps += open.size() + 1;
        if (const QString found = styleExcess(); !found.isEmpty())
            return found;

        const qsizetype list = open.isEmpty() ? -1 : open.last().list;
        if (kind.flags & ListItem) {
            qsizetype& items = list < 0 ? itemsOutsideLists : listItems[list];
            listWork += 2 * qint64(items) + 1;
            ++items;
            if (listWork > RichTextLimits::maxListWork)
                return QStringLiteral("lists whose items, squared and summed, pass %1 (a list of %2 items)")
                    .arg(RichTextLimits::maxListWork)
                    .arg(items);
        }

        // A style element is taken as open however it is written: what follows may be its text.
        if ((kind.flags & Void) || (tag.selfClosing && !(kind.flags & Style)))
            return QString();
        if (open.size() >= RichTextLimits::maxDepth)
            return QStringLiteral("elements nested more than %1 deep").arg(RichTextLimits::maxDepth);
        Open element{tag.name, nameKey(tag.name), kind, list};
        if (kind.flags & List) {
            element.list = listItems.size();
            listItems.append(0);
        }
        if ((kind.flags & Style) && styleOpen++ == 0)
            styleStart = tag.end;
        if ((kind.flags & Table) && ++tableDepth > RichTextLimits::maxLaidOutTableDepth && laysOutTables)
            return QStringLiteral("tables nested more than %1 deep").arg(RichTextLimits::maxLaidOutTableDepth);
        ++openNames[element.key];
        open.append(element);
        return QString();
    }

    QString styleExcess() const
    {
        if (loadingFound)
            return QStringLiteral("a style sheet that may load another");
        if (qint64(selectors) * ancestorSteps <= RichTextLimits::maxStyleWork)
            return QString();
        return QStringLiteral("style sheets of %1 selectors over elements with %2 ancestors in all, more than %3 tries")
            .arg(selectors)
            .arg(ancestorSteps)
            .arg(RichTextLimits::maxStyleWork);
    }

public:
    // Whether a start tag could make Qt build a table.
    bool tablesPossible = false;

private:
    const bool loadsStyleSheets;
    const bool laysOutTables;
    bool loadingFound = false;
    int tableDepth = 0;
    qint64 tableWork = 0;
    QStringView html;
    QVarLengthArray<Open, 64> open;
    QHash<quint64, int> openNames;
    QList<qsizetype> listItems;
    qsizetype itemsOutsideLists = 0;
    qint64 listWork = 0;
    qsizetype elements = 0;
    qsizetype pictures = 0;
    qsizetype text = 0;
    qsizetype line = 0;
    qsizetype selectors = 0;
    qint64 ancestorSteps = 0;
    int styleOpen = 0;
    qsizetype styleStart = 0;
};

class PlainText
{
public:
    QString run(QStringView html)
    {
        out.reserve(std::min(html.size(), RichTextLimits::maxPlainTextLength));
        const qsizetype size = html.size();
        qsizetype p = 0;
        while (p < size && !full) {
            const QChar c = html[p];
            if (c == u'<') {
                const Tag tag = readTag(html, p);
                p = tag.end;
                take(tag);
                continue;
            }
            if (c == u'&') {
                if (const qsizetype length = referenceLength(html, p)) {
                    const QString decoded = decodeReference(html.mid(p, length));
                    p += length;
                    for (QChar d : decoded)
                        character(d);
                    continue;
                }
            }
            character(c);
            ++p;
        }
        while (!out.isEmpty() && (out.back() == u'\n' || out.back() == u' '))
            out.chop(1);
        if (full)
            out.append(QChar(0x2026));
        return out;
    }

private:
    void take(const Tag& tag)
    {
        if (tag.kind == Tag::Declaration)
            return;
        const TagKind kind = kindOf(tag.name);
        if (kind.flags & Hidden) {
            if (tag.kind == Tag::End)
                hidden = std::max(0, hidden - 1);
            else if (!tag.selfClosing)
                ++hidden;
            return;
        }
        if (tag.kind == Tag::Start && is(tag.name, "br"))
            newLine(true);
        else if (kind.flags & LineBreak)
            newLine(false);
    }

    void newLine(bool always)
    {
        pendingSpace = false;
        if (!always && (out.isEmpty() || out.back() == u'\n'))
            return;
        append(u'\n');
        line = 0;
    }

    void character(QChar c)
    {
        if (hidden > 0)
            return;
        if (isTagSpace(c)) {
            pendingSpace = line > 0;
            return;
        }
        if (pendingSpace) {
            pendingSpace = false;
            put(u' ');
        }
        put(c);
    }

    void put(QChar c)
    {
        // A line too long is broken, never between the halves of a surrogate pair.
        if (line >= RichTextLimits::maxPlainTextLineLength && !c.isLowSurrogate()) {
            append(u'\n');
            line = 0;
        }
        append(c);
        ++line;
    }

    void append(QChar c)
    {
        if (full)
            return;
        if (out.size() >= RichTextLimits::maxPlainTextLength - 1
            || (c == u'\n' && lines + 1 >= RichTextLimits::maxPlainTextLines)) {
            full = true;
            return;
        }
        if (c == u'\n')
            ++lines;
        out.append(c);
    }

    QString out;
    qsizetype line = 0;
    qsizetype lines = 0;
    int hidden = 0;
    bool pendingSpace = false;
    bool full = false;
};

} // namespace

QString RichTextLimits::excess(QStringView html, int reading)
{
    Measure measure(reading);
    const QString found = measure.run(html);
    if (!found.isEmpty() || !(reading & LaysOutTables) || !measure.tablesPossible)
        return found;
    return laidOutTableExcess(html.toString());
}

bool RichTextLimits::mayMakeTables(QStringView html)
{
    for (qsizetype p = html.indexOf(u'<'); p >= 0; p = html.indexOf(u'<', p + 1)) {
        const Tag tag = readTag(html, p);
        if (tag.kind == Tag::Start && mayOpenTable(tag.name))
            return true;
    }
    return false;
}

QString RichTextLimits::plainText(QStringView html)
{
    return PlainText().run(html);
}
