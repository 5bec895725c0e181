#pragma once

#include <QByteArray>
#include <QList>

// A query prepared once for matching many texts: its bytes and, per query byte, the best run found
// for the chunk that starts there. The slots keep their storage from one text to the next.
class FuzzyPattern
{
public:
    struct Slot
    {
        int score = 0;
        QList<int> positions;
    };

    explicit FuzzyPattern(const QByteArray& query);

    const QByteArray& query() const { return bytes; }
    int size() const { return int(bytes.size()); }

    QList<Slot> runs;
    // The positions of the run being scored.
    QList<int> scratch;

private:
    QByteArray bytes;
};
