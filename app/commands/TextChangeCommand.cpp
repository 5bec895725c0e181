/*
 * Carries one note through an editing session and makes its text, background, style, fixed size
 * and position undoable together. The constructor reads the start values and listens to the note;
 * until recordTransforms, contentGrew and updateInteraction move the note as its size changes.
 * recordTransforms ends the listening and reads the end values, which redo and undo then swap with
 * the start values, leaving the position to TransformCommand.
 */
#include "commands/TextChangeCommand.h"

#include "commands/CommandView.h"
#include "scene/GridHandler.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int TopEdge = 1;
constexpr int RightEdge = 2;
constexpr int BottomEdge = 4;
constexpr int LeftEdge = 8;
constexpr double MinimumNoteSide = 10;

bool fuzzyEqualDimension(double a, double b)
{
    // The relative test below would accept only an exact 0 against 0, so this case gets an
    // absolute tolerance.
    if (a == 0 || b == 0)
        return std::abs(a - b) <= 1e-12;
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

} // namespace

TextChangeCommand::TextChangeCommand(GraphicsTextItem* note, CommandView* view, GridHandler* gridHandler)
    : TransformCommand({ note }, QPointF())
    , m_note(note)
    , m_startHtml(note->toHtml())
    , m_startBackgroundColor(note->backgroundColor())
    , m_startStyle(note->noteStyle())
    , m_endHtml(m_startHtml)
    , m_endBackgroundColor(m_startBackgroundColor)
    , m_endStyle(m_startStyle)
    , m_startFixedSize(note->fixedSize())
    , m_endFixedSize(m_startFixedSize)
    , m_lastContentSize(note->contentSize())
    , m_view(view)
    , m_gridHandler(gridHandler)
{
    // Increments then act in the note's own axes, so shifting by half the growth also fits a
    // rotated or scaled note.
    setTransformAboutPivot(false);
    // The size changes before the text reports its change; moving on the size change itself
    // leaves the note in place for whoever follows its geometry.
    connect(note, &GraphicsTextItem::geometryChanged, this, &TextChangeCommand::contentGrew);
    connect(note, &GraphicsTextItem::textChanged, this, &TextChangeCommand::contentGrew);
    connect(note, &GraphicsTextItem::fixedSizeChanged, this, &TextChangeCommand::contentGrew);
}

// Several signals may report one change. Each call measures from the size stored by the last, so a
// repeat finds no growth: 100 to 120 wide shifts by 10 once. During a resize updateInteraction
// places the note instead.
void TextChangeCommand::contentGrew()
{
    const QSizeF size = m_note->contentSize();
    if (m_resizeEdges == 0) {
        const QSizeF d = (size - m_lastContentSize) / 2;
        if (!d.isNull())
            applyToItem(QTransform::fromTranslate(d.width(), d.height()));
    }
    m_lastContentSize = size;
}

void TextChangeCommand::beginResize(int edges, QPointF anchor, QPointF point)
{
    m_resizeEdges = edges;
    m_resizeGrabPoint = point;
    m_resizeAnchor = anchor;
    m_resizeStartSize = m_note->boundingRect().size();
}

void TextChangeCommand::updateInteraction(QPointF point)
{
    // Taken anew at each step, since the previous step may have moved the note.
    const QTransform inverse = m_note->globalTransform().inverted();
    const QPointF a = inverse.map(m_resizeAnchor);
    const QPointF snapped =
        m_gridHandler ? m_gridHandler->snapPoint(point, m_view ? m_view->viewTransform() : QTransform()) : point;
    const QPointF q = inverse.map(snapped);

    // An axis that is not dragged keeps its present edge, so extra height from rewrapped text goes
    // below the top.
    const QRectF current = m_note->boundingRect();
    double x = current.x();
    double y = current.y();
    double width = m_resizeStartSize.width();
    double height = m_resizeStartSize.height();
    if (m_resizeEdges & TopEdge) {
        y = q.y();
        height = a.y() - q.y();
    } else if (m_resizeEdges & BottomEdge) {
        y = a.y();
        height = q.y() - a.y();
    }
    if (m_resizeEdges & LeftEdge) {
        x = q.x();
        width = a.x() - q.x();
    } else if (m_resizeEdges & RightEdge) {
        x = a.x();
        width = q.x() - a.x();
    }
    const QRectF rect(x, y, width, height);

    QSizeF size(std::max(width, MinimumNoteSide), std::max(height, MinimumNoteSide));
    if (m_note->fixedSize().height() == -1 && !(m_resizeEdges & (TopEdge | BottomEdge)))
        size.setHeight(-1);
    m_note->setFixedSize(size);

    // The text may need more room than asked for: the dragged edge gives way, the fixed one stays.
    const QSizeF overflow = m_lastContentSize - rect.size();
    const QRectF resized = m_note->boundingRect();
    double dx = rect.left() - resized.left();
    double dy = rect.top() - resized.top();
    // With the anchor at y 50 and the top dragged to 45, 5 is asked for but the content takes 10.
    // The centred note's top is -5, so dy is 50, less the overflow of 5. The note spans 40 to 50
    // and the anchor holds.
    if (m_resizeEdges & TopEdge)
        dy -= overflow.height();
    if (m_resizeEdges & LeftEdge)
        dx -= overflow.width();
    applyToItem(QTransform::fromTranslate(dx, dy));
}

void TextChangeCommand::recordTransforms()
{
    // Must come first: otherwise the values set by a later undo or redo would reach contentGrew
    // and shift the note again.
    disconnect(m_note, nullptr, this, nullptr);
    m_endHtml = m_note->toHtml();
    m_endBackgroundColor = m_note->backgroundColor();
    m_endStyle = m_note->noteStyle();
    m_endFixedSize = m_note->fixedSize();
    TransformCommand::recordTransforms();
}

bool TextChangeCommand::finishesWithInteraction() const
{
    return false;
}

int TextChangeCommand::kind() const
{
    return 1;
}

void TextChangeCommand::applyValues(const QString& html, const QColor& background, GraphicsTextItem::NoteStyle style,
                                    const QSizeF& fixedSize)
{
    m_note->setHtml(html);
    m_note->setBackgroundColor(background);
    m_note->setNoteStyle(style, false);
    m_note->setFixedSize(fixedSize);
}

void TextChangeCommand::redo()
{
    // The first redo finds the note already as edited, so no values are written.
    if (m_firstRedo)
        m_note->invalidateCache();
    else
        applyValues(m_endHtml, m_endBackgroundColor, m_endStyle, m_endFixedSize);
    TransformCommand::redo();
    m_firstRedo = false;
}

void TextChangeCommand::undo()
{
    applyValues(m_startHtml, m_startBackgroundColor, m_startStyle, m_startFixedSize);
    TransformCommand::undo();
}

// TransformCommand::redo asks this override, so position alone does not count: with equal values
// it puts the start places back.
bool TextChangeCommand::hasChanges() const
{
    return m_endHtml != m_startHtml || m_endBackgroundColor != m_startBackgroundColor || m_endStyle != m_startStyle
        || !fuzzyEqualDimension(m_endFixedSize.width(), m_startFixedSize.width())
        || !fuzzyEqualDimension(m_endFixedSize.height(), m_startFixedSize.height());
}

QString TextChangeCommand::currentHtml() const
{
    // Until recordTransforms runs, m_endHtml still holds the start text.
    return isUndone() ? m_startHtml : m_endHtml;
}

#include "moc_TextChangeCommand.cpp"
