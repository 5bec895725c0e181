#pragma once

#include <QByteArray>
#include <QList>

class FuzzyPattern;

// The outcome of matching one text: above 0 the text is a hit; the byte offsets of the matched
// text bytes in the order of the query's chunks (not necessarily ascending, possibly repeated).
struct FuzzyMatch
{
    int score = 0;
    QList<int> positions;
};

// Query words match in any order; consecutive bytes weigh most, a start at byte 0 counts extra,
// long texts and late starts cost a little, and one query byte found nowhere is forgiven. Bytes
// compare alike with bit 0x20 set, so ASCII letters match without case. An empty query never
// matches.
FuzzyMatch fuzzyMatch(FuzzyPattern& pattern, const QByteArray& text);
// The score of one run of consecutive positions in a text of the given length.
int fuzzyRunScore(int textLength, const QList<int>& positions);
