#pragma once

class QMimeData;
class QString;
class QWidget;
class Setting;

// Pasting a very long text into a note can make the program crawl, so such a paste is asked
// about first unless the bool setting remember says the user chose not to be asked again.

// Whether a paste from data may go ahead. Measures what the paste would bring along, markup
// included: the rich-text fragment, else the HTML, else the plain text.
bool checkPasteSize(const QMimeData* data, QWidget* parent, Setting* remember);

// Whether text may be pasted; asks when it is longer than 10,000 UTF-16 code units.
bool confirmLongPaste(const QString& text, QWidget* parent, Setting* remember);
