/*
 * Builds a dialog's buttons from their descriptions and keeps them at one common width.
 * createDialogButtons() creates and connects the buttons without labels, records them in both
 * hashes, and lets retranslate() fill in texts and widths. Since the descriptions stay in
 * buttonInfo, retranslate() can run again at any time after a change of language.
 */
#include "widgets/DialogButtonRow.h"

#include "widgets/DialogButton.h"

#include <QBoxLayout>
#include <QFrame>

namespace {
// The gap counted between buttons in the row's width, a little less than the layout's spacing.
constexpr int RowWidthGap = 15;
}

// Two passes are needed, as the widest label is known only once all texts are set. DialogButton's
// hint ignores the fixed width given earlier, so the buttons can also become narrower again.
void DialogButtonRow::retranslate()
{
    int widest = 0;
    for (auto it = buttonInfo.cbegin(); it != buttonInfo.cend(); ++it) {
        it.key()->setText(it.value().text.translate());
        widest = std::max(widest, it.key()->sizeHint().width());
    }
    const int width = std::max(minimumButtonWidth, widest);
    for (DialogButton* button : buttonInfo.keys())
        button->setFixedWidth(width);
    // Gaps lie only between buttons: three of width 100 give 3 * 115 - 15 = 330.
    rowWidth = int(buttonsByText.size()) * (width + RowWidthGap) - RowWidthGap;
}

DialogButtonRow createDialogButtons(QWidget* context, QList<ConfirmButton> buttons,
                                    const std::function<void(DialogButton*, int)>& onFinish, int minimumButtonWidth)
{
    if (buttons.isEmpty()) {
        buttons.append(ConfirmButton(TrString("ConfirmDialog", "OK"), 1, ConfirmButton::Plain));
        buttons.append(ConfirmButton(TrString("ConfirmDialog", "Cancel"), 0, ConfirmButton::Plain));
    }
    DialogButtonRow row;
    auto* frame = new QFrame();
    frame->setObjectName(QStringLiteral("buttonFrame"));
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    for (const ConfirmButton& description : std::as_const(buttons)) {
        auto* button = new DialogButton(QString(), frame);
        // Connected before the closing handler, because Qt calls slots in the order of their
        // connection.
        if (description.onClicked)
            QObject::connect(button, &QPushButton::clicked, context, [callback = description.onClicked] { callback(); });
        if (description.closesDialog) {
            // onFinish is captured by copy, since clicks come after this function has returned.
            QObject::connect(button, &QPushButton::clicked, context,
                             [onFinish, button, result = description.result] { onFinish(button, result); });
        }
        // The untranslated text is the key, so lookups survive a change of language. Source texts
        // have to differ within a row: an equal one replaces the earlier entry, and rowWidth
        // counts these entries.
        row.buttonsByText.insert(description.text.sourceText, button);
        row.buttonInfo.insert(button, description);
        layout->addWidget(button);
        if (description.style == ConfirmButton::Primary)
            button->setObjectName(QStringLiteral("primary"));
        else if (description.style == ConfirmButton::Dangerous)
            button->setObjectName(QStringLiteral("dangerous"));
    }
    row.minimumButtonWidth = minimumButtonWidth;
    // Needs the hashes and minimumButtonWidth filled in first.
    row.retranslate();
    row.frame = frame;
    return row;
}
