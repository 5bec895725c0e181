/*
 * Matches greedily: for the query byte at hand, fuzzyMatch takes the text run with the best
 * fuzzyRunScore, skips the query bytes it covers, and at the end adds up the runs. It works in the
 * pattern's own slots and scratch list, so one FuzzyPattern cannot serve two matches at the same
 * time.
 */
#include "settingsui/FuzzyMatch.h"

#include "settingsui/FuzzyPattern.h"

#include <algorithm>

namespace {

bool alike(char a, char b)
{
    return (a | 0x20) == (b | 0x20);
}

} // namespace

FuzzyPattern::FuzzyPattern(const QByteArray& query)
    : runs(query.size())
    , bytes(query)
{
    scratch.reserve(query.size());
}

// Positions 0, 1, 2 in a text of 10 bytes give 5 + 40 + 15 + 15 = 75, less 7 / 3 = 2 for length,
// plus 20 * 2 for adjacency: 113.
int fuzzyRunScore(int textLength, const QList<int>& positions)
{
    if (positions.isEmpty())
        return 0;
    const int n = int(positions.size());
    const int start = positions.first();
    int score = 5;
    for (int position : positions)
        score += position == 0 ? 40 : 15;
    score -= (textLength - n) / 3;
    score -= std::min(2 * start, 10);
    score += 20 * (n - 1);
    return score;
}

FuzzyMatch fuzzyMatch(FuzzyPattern& pattern, const QByteArray& text)
{
    FuzzyMatch result;
    const QByteArray& query = pattern.query();
    const int m = int(query.size());
    const int length = int(text.size());
    int failures = 0;
    int start = 0;
    int i = 0;
    while (i < m) {
        FuzzyPattern::Slot& slot = pattern.runs[i];
        slot.score = 0;
        slot.positions.clear();
        int best = 0;
        if (query.at(i) == ' ') {
            start = 0;
            ++i;
            continue;
        }
        int j = start;
        while (j < length) {
            if (!alike(query.at(i), text.at(j))) {
                ++j;
                continue;
            }
            int n = 1;
            while (i + n < m && j + n < length && alike(query.at(i + n), text.at(j + n)))
                ++n;
            pattern.scratch.clear();
            for (int k = 0; k < n; ++k)
                pattern.scratch.append(j + k);
            const int score = fuzzyRunScore(length, pattern.scratch);
            if (score > slot.score) {
                slot.score = score;
                slot.positions.clear();
                slot.positions.append(pattern.scratch);
                best = n;
                // The next chunk searches from the last matched byte on, until a space resets the
                // start to 0.
                start = j + n - 1;
                j += n;
            } else {
                ++j;
            }
        }
        // A run that scores 0 or less counts as not found.
        if (slot.score > 0) {
            i += best;
        } else if (++failures >= 2) {
            return FuzzyMatch();
        } else {
            ++i;
        }
    }
    for (int a = 0; a < m;) {
        const FuzzyPattern::Slot& slot = pattern.runs.at(a);
        if (slot.score > 0) {
            result.score += slot.score;
            result.positions.append(slot.positions);
            // Steps over the slots inside the run, which were not cleared for this text.
            a += int(slot.positions.size());
        } else {
            ++a;
        }
    }
    return result;
}
