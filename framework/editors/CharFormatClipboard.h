#pragma once

#include <QTextCharFormat>

#include <optional>

// The character-format clipboard of notes: a format copied as a type of its own, and read back
// only from a payload that holds nothing but what a character format holds.
class CharFormatClipboard
{
public:
    static void copy(const QTextCharFormat& format);
    // The format on the clipboard; nothing when it holds none, or one that is damaged or foreign.
    static std::optional<QTextCharFormat> paste();
};
