#include "reading/DecodeContext.h"

#include "core/FramePriority.h"

#include <utility>

DecodeContext::DecodeContext(std::function<bool()> cancelled)
    : m_cancelled(std::move(cancelled))
{
}

DecodeContext DecodeContext::inner() const
{
    return inner(nullptr);
}

DecodeContext DecodeContext::inner(std::function<bool()> cancelled) const
{
    DecodeContext context(std::move(cancelled));
    context.ruleCopyPixels = ruleCopyPixels;
    context.drawingNesting = drawingNesting;
    context.viewLoad = viewLoad;
    context.noDatabase = noDatabase;
    // The outer one steps aside when asked through it; once a frame for both.
    context.m_outer = this;
    return context;
}

bool DecodeContext::cancelled() const
{
    if (stepsAside)
        FramePriority::stepAside(m_steppedAsideFor);
    return (m_cancelled && m_cancelled()) || (m_outer && m_outer->cancelled());
}
