#pragma once

#include <cstdint>
#include <vector>

// A rectangle of the packer: top-left corner and size, in the caller's units.
struct PackRect
{
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const PackRect& other) const = default;
};

// What one insertion did. When nothing was placed, overflow is the smaller of the smallest width
// and height shortfalls met (the largest finite double when no free rectangle fell short).
struct PackResult
{
    enum Status {
        WidthShort = 0,
        HeightShort = 1,
        Placed = 2,
    };

    int status = HeightShort;
    PackRect rect;
    double overflow = 0;
};

// Places rectangles one at a time into a bin of fixed size by guillotine cuts: the free space is a
// list of disjoint rectangles; a request goes into the top-left corner of the free rectangle the
// fit rule scores lowest, and the rest of that rectangle is cut in two by one straight cut. It
// never rotates a request nor grows the bin: a request that does not fit reports by how much it
// fell short, so that the caller can grow the bin and start again. Comparisons are exact.
class GuillotinePacker
{
public:
    enum FitRule {
        LeastWastedArea = 0,
        LeastShortSideWaste = 1,
        LeastLongSideWaste = 2,
        MostWastedArea = 3,
        MostShortSideWaste = 4,
        MostLongSideWaste = 5,
    };

    enum SplitRule {
        ByShorterLeftover = 0,
        ByLongerLeftover = 1,
        OneLargeLeftover = 2,
        EvenLeftovers = 3,
        ByShorterFreeSide = 4,
        ByLongerFreeSide = 5,
    };

    GuillotinePacker() = default;
    GuillotinePacker(double width, double height) { init(width, height); }

    void init(double width, double height);
    // As init, keeping the storage.
    void reset(double width, double height);

    PackResult insert(double width, double height, bool merge, int fitRule, int splitRule);

    double binWidth() const { return m_binWidth; }
    double binHeight() const { return m_binHeight; }
    // In placement order.
    const std::vector<PackRect>& usedRects() const { return m_usedRects; }
    // Their order decides ties between equal scores.
    const std::vector<PackRect>& freeRects() const { return m_freeRects; }

private:
    void mergeFreeRects();

    double m_binWidth = 0;
    double m_binHeight = 0;
    std::vector<PackRect> m_usedRects;
    std::vector<PackRect> m_freeRects;
    // Parallel to m_freeRects: set for a rectangle that is new or grew since the last merge pass.
    // Two rectangles that both kept their shape through a whole pass were compared in it and did
    // not merge, so a pass only needs to compare pairs holding a marked one; that keeps the pass
    // linear in the free list instead of quadratic, with the same result.
    std::vector<std::uint8_t> m_changed;
    std::vector<std::uint8_t> m_removed;
    std::vector<std::size_t> m_changedIndices;
};
