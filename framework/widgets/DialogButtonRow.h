#pragma once

#include "widgets/ConfirmButton.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

class DialogButton;
class QFrame;
class QWidget;

// The row of push buttons that ends a dialog, built by createDialogButtons from the buttons'
// descriptions; the owner finds its buttons again by source text or by widget.
class DialogButtonRow
{
public:
    // Translates the labels again and gives every button the common width.
    void retranslate();

    QFrame* frame = nullptr;
    QHash<QString, DialogButton*> buttonsByText;
    QHash<DialogButton*, ConfirmButton> buttonInfo;
    int rowWidth = 0;
    int minimumButtonWidth = 0;
};

// Builds the row (a frame without parent for the caller's layout). Clicks run a button's own
// callback first, then, for buttons that close the dialog, onFinish with the button and its
// result; context owns the connections. An empty list gives "OK" and "Cancel".
DialogButtonRow createDialogButtons(QWidget* context, QList<ConfirmButton> buttons,
                                    const std::function<void(DialogButton*, int)>& onFinish, int minimumButtonWidth);
