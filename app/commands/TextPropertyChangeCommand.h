#pragma once

#include "commands/ItemBaseCommand.h"

#include "scene/GraphicsTextItem.h"

#include <functional>

// One property of several notes, set by a note toolbar. The caller constructs the command (which
// reads the old values), applies the new value to each note itself and executes the command, whose
// first redo reads the new values.
//
// Declares no meta-object: each named subclass declares its own, the name under which the scene
// database stores it.
template<typename T>
class TextPropertyChangeCommand : public ItemBaseCommand
{
public:
    using Getter = std::function<T(GraphicsTextItem*)>;
    using Setter = std::function<void(GraphicsTextItem*, T)>;

    TextPropertyChangeCommand(QList<GraphicsTextItem*> notes, Getter getter, Setter setter)
        : ItemBaseCommand(QList<GraphicsItem*>(notes.cbegin(), notes.cend()))
        , m_getter(std::move(getter))
        , m_setter(std::move(setter))
        , m_notes(std::move(notes))
    {
        for (GraphicsTextItem* note : std::as_const(m_notes))
            m_oldValues.append(m_getter(note));
    }

    void redo() override
    {
        if (m_newValues.isEmpty()) {
            for (GraphicsTextItem* note : std::as_const(m_notes))
                m_newValues.append(m_getter(note));
        } else {
            for (qsizetype i = 0; i < m_notes.size(); ++i)
                m_setter(m_notes[i], m_newValues.value(i));
        }
        setDone(true);
    }

    void undo() override
    {
        for (qsizetype i = 0; i < m_notes.size(); ++i)
            m_setter(m_notes[i], m_oldValues.value(i));
        setDone(false);
    }

    bool hasChanges() const override
    {
        for (qsizetype i = 0; i < m_items.size(); ++i) {
            if (!(m_oldValues.value(i) == m_newValues.value(i)))
                return true;
        }
        return false;
    }

    // The value the command gives one of its notes in its present state.
    T valueFor(GraphicsItem* item) const
    {
        const qsizetype index = m_items.indexOf(item);
        return isUndone() ? m_oldValues.value(index) : m_newValues.value(index);
    }

private:
    Getter m_getter;
    Setter m_setter;
    QList<GraphicsTextItem*> m_notes;
    QList<T> m_oldValues;
    QList<T> m_newValues;
};
