#pragma once

#include <QHash>
#include <QList>

// Distinct values in the order in which they were added, with lookup and removal in constant
// time, so that taking thousands of items out of a scene one by one stays linear. A removal
// leaves a hole in the ordered list; holes are closed when the list is read or when they make up
// half of it.
template <typename T>
class InsertionOrderedSet
{
public:
    // Returns false (and changes nothing) when the value is already held.
    bool append(T value)
    {
        if (m_positions.contains(value))
            return false;
        m_positions.insert(value, m_values.size());
        m_values.append(value);
        return true;
    }

    // Returns false when the value is not held.
    bool remove(T value)
    {
        const auto found = m_positions.constFind(value);
        if (found == m_positions.cend())
            return false;
        m_values[found.value()] = T();
        m_positions.erase(found);
        ++m_holes;
        if (m_holes > 32 && m_holes * 2 > m_values.size())
            compact();
        return true;
    }

    bool contains(T value) const { return m_positions.contains(value); }

    void reserve(qsizetype size)
    {
        m_values.reserve(size);
        m_positions.reserve(size);
    }

    // The earliest value still held, T() when none. Reading it closes no holes: the scan starts
    // where the last one ended, so that removing the values one by one and asking for the first
    // after each removal stays linear.
    T first() const
    {
        if (m_positions.isEmpty())
            return T();
        while (m_firstHint < m_values.size() && m_values.at(m_firstHint) == T())
            ++m_firstHint;
        return m_values.at(m_firstHint);
    }
    qsizetype size() const { return m_positions.size(); }
    bool isEmpty() const { return m_positions.isEmpty(); }

    void clear()
    {
        m_values.clear();
        m_positions.clear();
        m_holes = 0;
        m_firstHint = 0;
    }

    // The values in the order they were added.
    const QList<T>& values() const
    {
        if (m_holes > 0)
            compact();
        return m_values;
    }

private:
    void compact() const
    {
        qsizetype next = 0;
        for (qsizetype i = 0; i < m_values.size(); ++i) {
            const T value = m_values.at(i);
            if (value == T())
                continue;
            m_values[next] = value;
            m_positions[value] = next;
            ++next;
        }
        m_values.resize(next);
        m_holes = 0;
        m_firstHint = 0;
    }

    // Closing holes changes no value, so reads may do it.
    mutable QList<T> m_values;
    mutable QHash<T, qsizetype> m_positions;
    mutable qsizetype m_holes = 0;
    // Every index before it is a hole.
    mutable qsizetype m_firstHint = 0;
};
