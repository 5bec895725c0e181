/*
 * Searches the free list for a place, cuts the chosen rectangle and, on request, joins free pieces
 * again. insert asks score which rectangle to take and cutsHorizontally how to cut it, then
 * appends the leftovers and may run mergeFreeRects, which relies on absorb. m_freeRects and
 * m_changed must gain, lose and move entries together, because the merge pass reads both by the
 * same index. A default-built packer has no free rectangle, so init or reset must come before its
 * first insert.
 */
#include "commands/GuillotinePacker.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Largest = std::numeric_limits<double>::max();

// Lower is better, so the rules that prefer much waste return the negated value. A 30 by 20
// request in a 100 by 50 rectangle wastes 4400 in area, 30 on the short side and 70 on the long
// one.
double score(double width, double height, const PackRect& free, int fitRule)
{
    const double wastedArea = free.width * free.height - width * height;
    const double shortSide = std::min(std::abs(free.height - height), std::abs(free.width - width));
    const double longSide = std::max(std::abs(free.height - height), std::abs(free.width - width));
    switch (fitRule) {
    case GuillotinePacker::LeastWastedArea:
        return wastedArea;
    case GuillotinePacker::LeastShortSideWaste:
        return shortSide;
    case GuillotinePacker::LeastLongSideWaste:
        return longSide;
    case GuillotinePacker::MostWastedArea:
        return -wastedArea;
    case GuillotinePacker::MostShortSideWaste:
        return -shortSide;
    case GuillotinePacker::MostLongSideWaste:
        return -longSide;
    default:
        // An unknown rule only ties with the starting best score and so selects nothing; an exact
        // fit can still be placed.
        return Largest;
    }
}

// True gives the bottom leftover the full width, false gives the right one the full height. For 30
// by 20 in 100 by 50 the leftovers are 70 wide and 30 high: ByShorterLeftover cuts vertically into
// 30 by 30 and 70 by 50, EvenLeftovers (1400 >= 900) horizontally into 100 by 30 and 70 by 20.
bool cutsHorizontally(const PackRect& free, const PackRect& placed, int splitRule)
{
    const double leftoverWidth = free.width - placed.width;
    const double leftoverHeight = free.height - placed.height;
    switch (splitRule) {
    case GuillotinePacker::ByShorterLeftover:
        return leftoverHeight >= leftoverWidth;
    case GuillotinePacker::ByLongerLeftover:
        return leftoverWidth > leftoverHeight;
    case GuillotinePacker::OneLargeLeftover:
        return placed.width * leftoverHeight > placed.height * leftoverWidth;
    case GuillotinePacker::EvenLeftovers:
        return placed.height * leftoverWidth >= placed.width * leftoverHeight;
    case GuillotinePacker::ByShorterFreeSide:
        return free.height >= free.width;
    case GuillotinePacker::ByLongerFreeSide:
        return free.width > free.height;
    default:
        return true;
    }
}

// Grows a by b when the two share a whole side; a stacked pair is tried before a side-by-side one.
bool absorb(PackRect& a, const PackRect& b)
{
    // Edges that differ by a mere rounding error do not join.
    if (a.width == b.width && a.x == b.x) {
        if (a.y == b.y + b.height) {
            a.y -= b.height;
            a.height += b.height;
            return true;
        }
        if (a.y + a.height == b.y) {
            a.height += b.height;
            return true;
        }
    }
    if (a.height == b.height && a.y == b.y) {
        if (a.x == b.x + b.width) {
            a.x -= b.width;
            a.width += b.width;
            return true;
        }
        if (a.x + a.width == b.x) {
            a.width += b.width;
            return true;
        }
    }
    return false;
}

} // namespace

void GuillotinePacker::init(double width, double height)
{
    m_usedRects = {};
    m_freeRects = {};
    m_changed = {};
    reset(width, height);
}

void GuillotinePacker::reset(double width, double height)
{
    m_binWidth = width;
    m_binHeight = height;
    m_usedRects.clear();
    m_freeRects.clear();
    m_changed.clear();
    m_freeRects.push_back(PackRect{0, 0, width, height});
    m_changed.push_back(1);
}

PackResult GuillotinePacker::insert(double width, double height, bool merge, int fitRule, int splitRule)
{
    std::size_t chosen = m_freeRects.size();
    double bestScore = Largest;
    double widthShort = Largest;
    double heightShort = Largest;
    for (std::size_t i = 0; i < m_freeRects.size(); ++i) {
        const PackRect& free = m_freeRects[i];
        // An exact fit leaves nothing to cut, so it wins whatever the scores and ends the search.
        if (free.width == width && free.height == height) {
            chosen = i;
            break;
        }
        if (free.width >= width && free.height >= height) {
            const double s = score(width, height, free, fitRule);
            if (s < bestScore) {
                chosen = i;
                bestScore = s;
            }
        } else {
            // The two shortfalls are minimised separately and may come from different rectangles:
            // for 60 by 40, free rectangles of 50 by 45 and 80 by 32 give 10 and 8, hence
            // HeightShort with an overflow of 8.
            if (width - free.width > 0)
                widthShort = std::min(widthShort, width - free.width);
            if (height - free.height > 0)
                heightShort = std::min(heightShort, height - free.height);
        }
    }

    PackResult result;
    const bool found = chosen < m_freeRects.size();
    if (found)
        result.rect = PackRect{m_freeRects[chosen].x, m_freeRects[chosen].y, width, height};
    // A zero height is refused even where a rectangle would hold it; equal shortfalls report
    // HeightShort.
    if (found && height != 0)
        result.status = PackResult::Placed;
    else
        result.status = heightShort <= widthShort ? PackResult::HeightShort : PackResult::WidthShort;
    result.overflow = std::min(widthShort, heightShort);
    if (result.status != PackResult::Placed)
        return result;

    // A copy, because the appends below may reallocate the list and the erase removes this entry.
    const PackRect free = m_freeRects[chosen];
    const PackRect& placed = result.rect;
    const bool horizontal = cutsHorizontally(free, placed, splitRule);
    const PackRect bottom{free.x, free.y + placed.height, horizontal ? free.width : placed.width,
                          free.height - placed.height};
    const PackRect right{free.x + placed.width, free.y, free.width - placed.width,
                         horizontal ? placed.height : free.height};
    for (const PackRect& piece : {bottom, right}) {
        // A request as wide or as high as the rectangle leaves a piece without area, which must
        // not enter the list.
        if (piece.width > 0 && piece.height > 0) {
            m_freeRects.push_back(piece);
            m_changed.push_back(1);
        }
    }
    // The leftovers went to the end, so chosen still points at the cut rectangle here.
    m_freeRects.erase(m_freeRects.begin() + std::ptrdiff_t(chosen));
    m_changed.erase(m_changed.begin() + std::ptrdiff_t(chosen));
    if (merge)
        mergeFreeRects();
    m_usedRects.push_back(placed);
    return result;
}

void GuillotinePacker::mergeFreeRects()
{
    // One pass: for each rectangle in order, absorb the later ones it shares a side with, going on
    // after each absorbed one; a rectangle that grew is not compared again with those passed.
    const std::size_t count = m_freeRects.size();
    m_removed.assign(count, 0);
    m_changedIndices.clear();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_changed[i])
            m_changedIndices.push_back(i);
    }
    std::size_t nextChanged = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (m_removed[i])
            continue;
        // Marked entries before i already met this one when they were current, so only later ones
        // matter.
        while (nextChanged < m_changedIndices.size() && m_changedIndices[nextChanged] <= i)
            ++nextChanged;
        PackRect& current = m_freeRects[i];
        bool grew = false;
        std::size_t from = i + 1;
        if (!m_changed[i]) {
            // Unchanged since the last pass: only a changed rectangle can share a side with it.
            for (std::size_t k = nextChanged; k < m_changedIndices.size(); ++k) {
                const std::size_t j = m_changedIndices[k];
                if (!m_removed[j] && absorb(current, m_freeRects[j])) {
                    m_removed[j] = 1;
                    grew = true;
                    // Having grown, it has a new shape and must meet the later entries too, marked
                    // or not.
                    from = j + 1;
                    break;
                }
            }
            if (!grew) {
                continue;
            }
        }
        for (std::size_t j = from; j < count; ++j) {
            if (!m_removed[j] && absorb(current, m_freeRects[j])) {
                m_removed[j] = 1;
                grew = true;
            }
        }
        // Compared with every later one in its present shape only if it did not grow.
        m_changed[i] = grew ? 2 : 0;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (m_removed[i])
            continue;
        // kept never passes i, so moving down overwrites nothing still needed, and the order that
        // settles ties survives.
        m_freeRects[kept] = m_freeRects[i];
        m_changed[kept] = m_changed[i] == 2 ? 1 : 0;
        ++kept;
    }
    m_freeRects.resize(kept);
    m_changed.resize(kept);
}
