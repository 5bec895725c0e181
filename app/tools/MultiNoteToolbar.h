#pragma once

#include "tools/NoteToolbar.h"

#include <QList>

class GraphicsTextItem;
Q_MOC_INCLUDE("scene/GraphicsTextItem.h")

// The toolbar over several selected notes.
class MultiNoteToolbar : public NoteToolbar
{
    Q_OBJECT

public:
    MultiNoteToolbar(QWidget* parent, OverlayLayoutProvider* provider, CommandHandler* commandHandler)
        : NoteToolbar(parent, provider, commandHandler)
    {
    }

    // The selected notes the toolbar serves; shown while it has some.
    void setItems(const QList<GraphicsTextItem*>& notes);
    QList<GraphicsTextItem*> items() const { return m_items; }
    // Forgets the notes and hides.
    void hideToolbar();

protected:
    // This toolbar has no colour actions yet, so its selector never opens.
    void updateColor(const QColor&, ColorType) override { }
    void applyColor(const QColor&, const QColor&, ColorType) override { }

private:
    QList<GraphicsTextItem*> m_items;
};
