#include "commands/AlignCommand.h"

#include "commands/GuillotinePacker.h"
#include "scene/GraphicsItem.h"
#include "scene/ItemUtils.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int MaximumPackingAttempts = 20;
// The bin's slack over the items' area, as the single-precision value it has always had.
constexpr double BinSlack = double(1.05f);

// The order of the first attempts replaces the longest-side-first order when its frame is less
// than this share of the other's.
constexpr double MuchTighter = 0.75;

struct PackEntry
{
    GraphicsItem* item;
    double width;
    double height;
    QPointF target;
};

struct PackOutcome
{
    // Every entry found a place in the last attempt.
    bool complete = false;
    // The entries were sorted longest side first, into a bin of this size.
    bool sorted = false;
    double sortedWidth = 0;
    double sortedHeight = 0;
    // The area of the rectangle around the placed slots.
    double frameArea = 0;
};

// Packs the entries into the bin, from the given attempt on, growing the bin after each attempt
// in which something did not fit; at the third attempt, when sortAtThird is set, the entries are
// sorted longest side first and stay so. Each entry's target is the centre of the item-sized part
// at the top-left of its slot; only the last attempt's places count.
PackOutcome packGrowingBin(GuillotinePacker& packer, std::vector<PackEntry>& entries, double binWidth,
                           double binHeight, int firstAttempt, bool sortAtThird, double p, QPointF origin)
{
    PackOutcome outcome;
    double right = 0;
    double bottom = 0;
    for (int attempt = firstAttempt; attempt < MaximumPackingAttempts;) {
        packer.reset(binWidth, binHeight);
        if (attempt == 2 && sortAtThird) {
            std::stable_sort(entries.begin(), entries.end(), [](const PackEntry& x, const PackEntry& y) {
                return std::max(x.width, x.height) > std::max(y.width, y.height);
            });
            outcome.sorted = true;
            outcome.sortedWidth = binWidth;
            outcome.sortedHeight = binHeight;
        }
        bool failed = false;
        double widthOver = 0;
        double heightOver = 0;
        right = 0;
        bottom = 0;
        for (PackEntry& entry : entries) {
            const PackResult result = packer.insert(entry.width + p, entry.height + p, true,
                                                    GuillotinePacker::LeastShortSideWaste,
                                                    GuillotinePacker::OneLargeLeftover);
            if (result.status != PackResult::Placed) {
                if (result.status == PackResult::WidthShort)
                    widthOver = std::max(widthOver, result.overflow);
                else
                    heightOver = std::max(heightOver, result.overflow);
                failed = true;
            }
            const PackRect& slot = result.rect;
            right = std::max(right, slot.x + slot.width);
            bottom = std::max(bottom, slot.y + slot.height);
            entry.target = QPointF(origin.x() + slot.x + (slot.width - p) / 2,
                                   origin.y() + slot.y + (slot.height - p) / 2);
        }
        if (!failed) {
            outcome.complete = true;
            break;
        }
        ++attempt;
        const double growth = std::max(binHeight, binWidth) * 0.02 * attempt;
        if (widthOver > 0)
            binWidth += widthOver + growth;
        if (heightOver > 0)
            binHeight += heightOver + growth;
    }
    // The packing starts at the bin's top-left corner, so the frame does too.
    outcome.frameArea = right * bottom;
    return outcome;
}

bool fuzzyEqualRect(const QRectF& a, const QRectF& b)
{
    return TransformCommand::fuzzyEqual(a.x(), b.x()) && TransformCommand::fuzzyEqual(a.y(), b.y())
        && TransformCommand::fuzzyEqual(a.width(), b.width()) && TransformCommand::fuzzyEqual(a.height(), b.height());
}

// Whether two extents along one axis overlap as QRectF::intersects needs it: both non-empty and
// sharing more than an edge.
bool extentsOverlap(double startA, double lengthA, double startB, double lengthB)
{
    if (lengthA == 0 || lengthB == 0)
        return false;
    const double lowA = std::min(startA, startA + lengthA);
    const double highA = std::max(startA, startA + lengthA);
    const double lowB = std::min(startB, startB + lengthB);
    const double highB = std::max(startB, startB + lengthB);
    return lowA < highB && lowB < highA;
}

// The rectangle's edge on the aligned side, or on the opposite side.
double alignedEdge(const QRectF& rect, AlignCommand::ItemAlign align, bool opposite)
{
    switch (align) {
    case AlignCommand::Left:
        return opposite ? rect.right() : rect.left();
    case AlignCommand::Right:
        return opposite ? rect.left() : rect.right();
    case AlignCommand::Top:
        return opposite ? rect.bottom() : rect.top();
    default:
        return opposite ? rect.top() : rect.bottom();
    }
}

// Moves the rectangle, keeping its size, so that its aligned edge lies at value.
void moveAlignedEdge(QRectF& rect, AlignCommand::ItemAlign align, double value)
{
    switch (align) {
    case AlignCommand::Left:
        rect.moveLeft(value);
        break;
    case AlignCommand::Right:
        rect.moveRight(value);
        break;
    case AlignCommand::Top:
        rect.moveTop(value);
        break;
    default:
        rect.moveBottom(value);
        break;
    }
}

QString nameKey(const GraphicsItem* item)
{
    const QString name = item->name();
    return name.isEmpty() ? QFileInfo(item->source()).fileName() : name;
}

} // namespace

AlignCommand::AlignCommand(QList<GraphicsItem*> items, ItemAlign align, int padding, float aspectRatio,
                           int descending)
    : m_align(align)
    , m_padding(padding)
    , m_aspectRatio(aspectRatio)
{
    if (align >= SortName)
        removeNestedItems(items);
    init(items, QPointF(0, 0));

    const bool reverse = descending != 0;
    switch (align) {
    case Left:
    case Right:
    case Top:
    case Bottom:
    case DistributeVertical:
    case DistributeHorizontal: {
        struct Keyed
        {
            double key;
            qint64 id;
            GraphicsItem* item;
        };
        std::vector<Keyed> keyed;
        keyed.reserve(std::size_t(items.size()));
        for (GraphicsItem* item : std::as_const(items)) {
            const QRectF r = item->globalBoundingRect();
            double key = r.left();
            if (align == Right)
                key = r.right();
            else if (align == Top || align == DistributeVertical)
                key = r.top();
            else if (align == Bottom)
                key = r.bottom();
            keyed.push_back({key, item->getId(), item});
        }
        const bool keyDescending = align == Right || align == Bottom;
        std::sort(keyed.begin(), keyed.end(), [keyDescending](const Keyed& a, const Keyed& b) {
            if (a.key != b.key)
                return keyDescending ? a.key > b.key : a.key < b.key;
            return a.id < b.id;
        });
        for (qsizetype i = 0; i < items.size(); ++i)
            items[i] = keyed[std::size_t(i)].item;
        break;
    }
    case Stack:
        break;
    case SortName:
    case SortPath: {
        std::vector<std::pair<QString, GraphicsItem*>> keyed;
        keyed.reserve(std::size_t(items.size()));
        for (GraphicsItem* item : std::as_const(items))
            keyed.emplace_back(align == SortName ? nameKey(item) : QFileInfo(item->source()).filePath(), item);
        std::sort(keyed.begin(), keyed.end(), [reverse](const auto& a, const auto& b) {
            const int order = QString::compare(a.first, b.first, Qt::CaseInsensitive);
            return reverse ? order > 0 : order < 0;
        });
        for (qsizetype i = 0; i < items.size(); ++i)
            items[i] = keyed[std::size_t(i)].second;
        break;
    }
    case SortOrder:
        sortByOrder(items, reverse);
        break;
    case SortAddition:
        sortById(items, reverse);
        break;
    case SortRandom: {
        std::random_device device;
        std::mt19937 generator(device());
        for (qsizetype i = 1; i < items.size(); ++i) {
            std::uniform_int_distribution<qsizetype> pick(0, i);
            std::swap(items[i], items[pick(generator)]);
        }
        break;
    }
    case Optimal: {
        std::vector<std::pair<double, GraphicsItem*>> keyed;
        keyed.reserve(std::size_t(items.size()));
        for (GraphicsItem* item : std::as_const(items)) {
            const QRectF r = item->globalBoundingRect();
            keyed.emplace_back(r.left() + r.top(), item);
        }
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (qsizetype i = 0; i < items.size(); ++i)
            items[i] = keyed[std::size_t(i)].second;
        break;
    }
    }
    m_orderedItems = std::move(items);
}

AlignCommand::~AlignCommand() = default;

int AlignCommand::kind() const
{
    return 2;
}

void AlignCommand::recordTransforms()
{
    if (m_items.isEmpty())
        return;
    switch (m_align) {
    case Left:
    case Right:
    case Top:
    case Bottom:
        alignToEdge();
        break;
    case DistributeVertical:
    case DistributeHorizontal:
        distribute();
        break;
    case Stack:
        stack();
        break;
    case SortName:
    case SortPath:
    case SortOrder:
    case SortAddition:
    case SortRandom:
        arrangeInRows();
        break;
    case Optimal:
        packOptimally();
        break;
    }
    TransformCommand::recordTransforms();
}

QRectF AlignCommand::padded(const QRectF& rect) const
{
    QRectF r = rect;
    const double p = m_padding;
    const double half = m_padding / 2;
    switch (m_align) {
    case Left:
        r.setWidth(r.width() + p);
        break;
    case Right:
        r.setWidth(r.width() + p);
        r.setX(r.x() - p);
        break;
    case Top:
        r.setHeight(r.height() + p);
        break;
    case Bottom:
        r.setHeight(r.height() + p);
        r.setY(r.y() - p);
        break;
    default:
        r.adjust(-half, -half, half, half);
        break;
    }
    return r;
}

void AlignCommand::alignToEdge()
{
    const double p = m_padding;
    const bool horizontal = m_align == Left || m_align == Right;
    // The padded rectangles of the items placed so far. Nothing moves a placed item again (an
    // ancestor placed later compensates its listed children), so they are read once.
    std::vector<QRectF> placed;
    placed.reserve(std::size_t(m_orderedItems.size()));
    std::vector<std::size_t> candidates;

    for (GraphicsItem* item : std::as_const(m_orderedItems)) {
        QRectF r = padded(item->globalBoundingRect());
        moveAlignedEdge(r, m_align, alignedEdge(m_bounds, m_align, false));

        // r only moves along the aligned axis: a placed rectangle outside its band across that
        // axis can never be met, and one it has passed never again.
        candidates.clear();
        for (std::size_t j = 0; j < placed.size(); ++j) {
            const QRectF& s = placed[j];
            const bool across = horizontal ? extentsOverlap(r.y(), r.height(), s.y(), s.height())
                                           : extentsOverlap(r.x(), r.width(), s.x(), s.width());
            if (across)
                candidates.push_back(j);
        }
        // Without negative padding no rectangle has a negative size, so each push moves r
        // further the same way and a rectangle it has passed can be left out of later scans.
        const bool forward = m_align == Left || m_align == Top;
        const auto passed = [this, &r, forward](const QRectF& s) {
            if (m_padding < 0)
                return false;
            const double facing = alignedEdge(s, m_align, true);
            const double leading = alignedEdge(r, m_align, false);
            return forward ? facing <= leading : facing >= leading;
        };

        bool moved = true;
        while (moved) {
            moved = false;
            std::size_t kept = 0;
            std::size_t k = 0;
            for (; k < candidates.size(); ++k) {
                const QRectF& s = placed[candidates[k]];
                if (passed(s))
                    continue;
                candidates[kept++] = candidates[k];
                if (!r.intersects(s))
                    continue;
                const QRectF before = r;
                moveAlignedEdge(r, m_align, alignedEdge(s, m_align, true));
                if (!fuzzyEqualRect(r, before)) {
                    moved = true;
                    ++k;
                    break;
                }
            }
            for (; k < candidates.size(); ++k)
                candidates[kept++] = candidates[k];
            candidates.resize(kept);
        }

        const QPointF pos = item->globalPosition();
        QPointF target;
        switch (m_align) {
        case Left:
            target = QPointF(r.left() + (r.width() - p) / 2, pos.y());
            break;
        case Right:
            target = QPointF(p + r.right() - r.width() / 2, pos.y());
            break;
        case Top:
            target = QPointF(pos.x(), r.top() + (r.height() - p) / 2);
            break;
        default:
            target = QPointF(pos.x(), p + r.bottom() - r.height() / 2);
            break;
        }
        setItemGlobalPosition(item, target);
        placed.push_back(padded(item->globalBoundingRect()));
    }
}

void AlignCommand::distribute()
{
    const bool horizontal = m_align == DistributeHorizontal;
    QRectF cell = padded(m_orderedItems.first()->globalBoundingRect());
    for (qsizetype i = 1; i < m_orderedItems.size(); ++i) {
        const QRectF r = padded(m_orderedItems[i]->globalBoundingRect());
        if (horizontal ? r.width() > cell.width() : r.height() > cell.height())
            cell = r;
    }
    const QRectF bounds = itemsBoundingRect(m_orderedItems);
    const QRectF first = m_orderedItems.first()->globalBoundingRect();
    for (qsizetype i = 0; i < m_orderedItems.size(); ++i) {
        const QPointF target = horizontal
            ? QPointF(bounds.left() + double(i) * cell.width() + first.width() / 2, cell.center().y())
            : QPointF(cell.center().x(), bounds.top() + double(i) * cell.height() + first.height() / 2);
        setItemGlobalPosition(m_orderedItems[i], target);
    }
}

void AlignCommand::stack()
{
    const QPointF centre = m_bounds.center();
    for (GraphicsItem* item : std::as_const(m_orderedItems))
        setItemGlobalPosition(item, centre);
}

void AlignCommand::arrangeInRows()
{
    const double p = m_padding;
    std::vector<QRectF> rects;
    rects.reserve(std::size_t(m_orderedItems.size()));
    double totalWidth = 0;
    double rowHeight = 0;
    for (const GraphicsItem* item : std::as_const(m_orderedItems)) {
        rects.push_back(item->globalBoundingRect());
        totalWidth += rects.back().width();
        rowHeight = std::max(rowHeight, rects.back().height());
    }
    const double a = m_aspectRatio;
    const double limit = std::sqrt(rowHeight * totalWidth / a) * a;

    double x = m_bounds.left();
    double y = m_bounds.top();
    double total = 0;
    for (qsizetype i = 0; i < m_orderedItems.size(); ++i) {
        const QRectF& r = rects[std::size_t(i)];
        setItemGlobalPosition(m_orderedItems[i], QPointF(x + r.width() / 2, y + r.height() / 2));
        x += r.width() + p;
        total += r.width();
        if (total >= limit) {
            total = 0;
            x = m_bounds.left();
            y += p + rowHeight;
        }
    }
}

void AlignCommand::packOptimally()
{
    const double p = m_padding;
    const double a = m_aspectRatio;
    std::vector<PackEntry> entries;
    entries.reserve(std::size_t(m_orderedItems.size()));
    double area = 0;
    for (GraphicsItem* item : std::as_const(m_orderedItems)) {
        const QRectF r = item->globalBoundingRect();
        entries.push_back({item, r.width(), r.height(), QPointF()});
        area += (r.width() + p) * (r.height() + p);
    }
    const double binHeight = std::sqrt(area * BinSlack / a);
    const double binWidth = a * binHeight;
    const QPointF origin = m_bounds.topLeft();

    // The given order stays in entries; the packing's own order is taken on a copy.
    std::vector<PackEntry> packed = entries;
    GuillotinePacker packer(binWidth, binHeight);
    const PackOutcome outcome = packGrowingBin(packer, packed, binWidth, binHeight, 0, true, p, origin);
    const std::vector<PackEntry>* chosen = &packed;
    // Pictures of one area but many shapes, taken longest side first, come most elongated first,
    // wide and tall in turn: each leaves strips too thin for the next, which goes to the corner of
    // what is left, and the bin grows until a diagonal staircase fits, nine tenths of it empty.
    // The order of the first attempts, kept, packs such pictures tightly. A frame can be no
    // smaller than the slots' own area, so the second packing is only tried where it can win.
    if (outcome.complete && outcome.sorted && area < MuchTighter * outcome.frameArea) {
        const PackOutcome unsorted =
            packGrowingBin(packer, entries, outcome.sortedWidth, outcome.sortedHeight, 2, false, p, origin);
        if (unsorted.complete && unsorted.frameArea < MuchTighter * outcome.frameArea)
            chosen = &entries;
    }
    for (const PackEntry& entry : *chosen)
        setItemGlobalPosition(entry.item, entry.target);
}

#include "moc_AlignCommand.cpp"
