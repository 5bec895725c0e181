/*
 * Decides whether a paste may go ahead, asking the user only when the text is long.
 * checkPasteSize() picks the text to measure from the clipboard data and leaves the decision to
 * confirmLongPaste().
 */
#include "tools/LongPasteGuard.h"

#include "core/TrString.h"
#include "widgets/ConfirmButton.h"
#include "widgets/ConfirmDialog.h"

#include <QMimeData>
#include <QString>

namespace {
constexpr qsizetype maxUnquestionedPasteLength = 10000;
}

bool checkPasteSize(const QMimeData* data, QWidget* parent, Setting* remember)
{
    // Stays empty when data is null, and an empty text passes without a question.
    QString text;
    if (data) {
        const QString richText = QStringLiteral("application/x-qrichtext");
        if (data->hasFormat(richText))
            text = QString::fromUtf8(data->data(richText));
        else if (data->hasHtml())
            text = data->html();
        else
            text = data->text();
    }
    return confirmLongPaste(text, parent, remember);
}

bool confirmLongPaste(const QString& text, QWidget* parent, Setting* remember)
{
    const qsizetype length = text.size();
    // Exactly 10000 code units still pass; 10001 ask.
    if (length <= maxUnquestionedPasteLength)
        return true;
    ConfirmDialog dialog(parent, Tr("Paste", "Paste warning"),
                         {ConfirmButton(Tr("Paste", "Paste"), 1, 2), ConfirmButton(Tr("Paste", "Cancel"), 0, 1)});
    const QString question = Tr("Paste", "You are about to paste %0 characters into a note. This might significantly "
                                         "slow down performance. Are you sure you want to continue?")
                                 .translate()
                                 .arg(length, 0, 10, QLatin1Char(' '));
    // The buttons carry 1 for Paste and 0 for Cancel, so any nonzero result lets the paste go
    // ahead.
    return dialog.runWithText(question, remember, 1) != 0;
}
