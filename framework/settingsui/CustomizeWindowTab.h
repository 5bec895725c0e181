#pragma once

class QString;

// A page of the settings window. Every implementer is also a QWidget, which the window reaches by
// a cross-cast.
class CustomizeWindowTab
{
public:
    virtual ~CustomizeWindowTab() = default;
    // Shows the parts of the page that match the text and returns whether anything matched; with
    // titleMatched the page's title already matched, so the page shows all of its parts.
    virtual bool filter(const QString& text, bool titleMatched) = 0;
};
