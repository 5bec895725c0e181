/*
 * Asks a modal question and returns its result, or answers from a remembered choice without
 * showing the dialog. The constructor builds the frame, the check box area and the button row;
 * runWithText and runWithWidget install the content and hand over to run. run first tries the
 * remember setting, then resets the state of the run and shows the dialog. A button click records
 * itself and closes through accept or reject, both of which end in done, where the choice is
 * stored and the result hook is told.
 */
#include "widgets/ConfirmDialog.h"

#include "core/Setting.h"
#include "widgets/BaseFrame.h"
#include "widgets/CheckBox.h"
#include "widgets/DialogButton.h"
#include "widgets/ModalAnswerHook.h"
#include "widgets/RichTextLabel.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace {
// One hook is shared by the dialogs of the whole program; the function-local static creates it at
// first use, whatever the order of static initialisation.
ConfirmDialog::ResultHook& resultHook()
{
    static ConfirmDialog::ResultHook hook;
    return hook;
}

void setSmallLabel(QLabel* label)
{
    QFont font = label->font();
    font.setPixelSize(11);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}
} // namespace

ConfirmDialog::ConfirmDialog(QWidget* parent, TrString title, QList<ConfirmButton> buttonList)
    : QDialog(parent)
    , frame(new BaseFrame())
    , dialogTitle(title)
{
    contentFrame = frame->setupDialog(this, title);
    frame->setResizable(false);
    contentFrame->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
    QBoxLayout* frameContent = frame->contentBoxLayout();
    auto* bottomFrame = new QFrame(frame->contentWidget());
    auto* bottomLayout = new QVBoxLayout(bottomFrame);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    frameContent->addWidget(bottomFrame);

    dontShowAgainFrame = new QFrame(bottomFrame);
    dontShowAgainFrame->setObjectName(QStringLiteral("dontShowAgainFrame"));
    checkBoxGrid = new QGridLayout(dontShowAgainFrame);
    checkBoxGrid->setContentsMargins(0, 0, 0, 0);
    dontShowAgainBox = new CheckBox(dontShowAgainFrame);
    dontShowAgainBox->setObjectName(QStringLiteral("dontShowAgain"));
    checkBoxLabel = new QLabel(dontShowAgainFrame);
    setSmallLabel(checkBoxLabel);
    dontShowAgainBox->setLabel(checkBoxLabel);
    checkBoxGrid->addWidget(dontShowAgainBox, 0, 0);
    checkBoxGrid->addWidget(checkBoxLabel, 0, 1);
    bottomLayout->addWidget(dontShowAgainFrame);

    buttons = createDialogButtons(
        this, buttonList,
        [this](DialogButton* button, int result) {
            // Recorded before closing, because accept and reject call done, which reads it.
            clickedButton = button;
            if (result == 1)
                accept();
            else
                reject();
        },
        0);
    bottomLayout->addWidget(buttons.frame);
    // 300 is the floor: a button row of 420 gives 420, one of 250 gives 300.
    labelMaxWidth = std::max(300, buttons.rowWidth);
}

ConfirmDialog::~ConfirmDialog() = default;

int ConfirmDialog::runWithText(const QString& text, Setting* remember, int resultIfSkipped)
{
    // Created without a parent; setContent moves it into the content frame, which then owns it.
    auto* label = new RichTextLabel(text, nullptr);
    label->setWordWrap(true);
    setContent(label);
    // A message wraps at the dialog's width rather than widening it.
    label->setFixedWidth(labelMaxWidth);
    return run(remember, resultIfSkipped);
}

int ConfirmDialog::runWithWidget(QWidget* widget, QWidget* focusWidget, Setting* remember, int resultIfSkipped)
{
    setContent(widget);
    if (focusWidget)
        focusWidget->setFocus(Qt::OtherFocusReason);
    return run(remember, resultIfSkipped);
}

// Replaces the content. The old widget is hidden at once but deleted later, from the event loop,
// so events still pending for it find it alive.
void ConfirmDialog::setContent(QWidget* widget)
{
    if (content) {
        contentFrame->layout()->removeWidget(content);
        content->hide();
        content->deleteLater();
    }
    content = widget;
    // At least as wide as a message; a form grows to what its rows need in the current language.
    widget->setMinimumWidth(labelMaxWidth);
    widget->setParent(contentFrame);
    contentFrame->layout()->addWidget(widget);
    widget->show();
}

// The type of the setting's current value selects the mode. A boolean means "skip this question";
// a hash holds one button text per rememberKey; any other value is itself the button text. A null
// setting asks without offering to remember.
int ConfirmDialog::run(Setting* remember, int resultIfSkipped)
{
    dontShowAgainBox->setChecked(false);
    // The caller's own boxes keep the area visible even without a remember setting.
    dontShowAgainFrame->setVisible(hasCustomCheckBoxes);
    // The built-in box is only offered for a remember setting, above any of the caller's boxes.
    dontShowAgainBox->setVisible(remember != nullptr);
    checkBoxLabel->setVisible(remember != nullptr);
    if (remember) {
        const QVariant value = remember->value();
        QString boxText;
        if (value.typeId() == QMetaType::Bool) {
            if (value.toBool() && !ignoreRemembered)
                return resultIfSkipped;
            boxText = TrString("ConfirmDialog", "Don't show this again").translate();
        } else {
            const QVariant choice =
                value.typeId() == QMetaType::QVariantHash ? value.toHash().value(rememberKey) : value;
            const QString text = choice.toString();
            // An empty text, or one that matches no button of this dialog, falls through to asking
            // again.
            DialogButton* button = text.isEmpty() ? nullptr : buttons.buttonsByText.value(text);
            if (button && !ignoreRemembered) {
                // A remembered button runs its click callback as if it had been used, but done is
                // not reached, so nothing is stored and the result hook is not told.
                const ConfirmButton description = buttons.buttonInfo.value(button);
                if (description.onClicked)
                    description.onClicked();
                return description.result;
            }
            boxText = TrString("ConfirmDialog", "Remember my choice").translate();
        }
        checkBoxLabel->setText(checkBoxText.isEmpty() ? boxText : checkBoxText);
        dontShowAgainFrame->show();
    }
    // Set only after the early returns. Clearing clickedButton matters to done, which takes a null
    // one to mean that the dialog was closed without a button.
    rememberSetting = remember;
    clickedButton = nullptr;
    setResult(0);
    adjustSize();
    if (parentWidget())
        QApplication::alert(parentWidget(), 0);
    // When the hook answers, the modal loop is not entered and the result already set on the
    // dialog is returned.
    if (ModalAnswerHook::answer(this))
        return result();
    // Qualified because this class's own exec returns 0 without showing anything.
    return QDialog::exec();
}

DialogButton* ConfirmDialog::buttonByText(const QString& sourceText) const
{
    return buttons.buttonsByText.value(sourceText);
}

void ConfirmDialog::setCheckBoxes(const QList<QPair<QString, CheckBox*>>& boxes)
{
    hasCustomCheckBoxes = false;
    // Row 0 stays the built-in box's, shown only when a run has a remember setting.
    int row = 1;
    for (const auto& [text, box] : boxes) {
        hasCustomCheckBoxes = true;
        box->setObjectName(QStringLiteral("dontShowAgain"));
        auto* label = new QLabel(text, dontShowAgainFrame);
        // The label forwards its clicks to the caller's box, just as the built-in pair does.
        box->setLabel(label);
        setSmallLabel(label);
        checkBoxGrid->addWidget(box, row, 0);
        checkBoxGrid->addWidget(label, row, 1);
        ++row;
    }
}

void ConfirmDialog::setResultHook(ResultHook hook)
{
    resultHook() = std::move(hook);
}

int ConfirmDialog::exec()
{
    return 0;
}

// Both accept and reject arrive here, as does closing with Escape. The choice is stored before the
// base class ends the dialog, so a follow-up question from storeChoice appears while this dialog
// is still open.
void ConfirmDialog::done(int result)
{
    if (rememberSetting && clickedButton) {
        const ConfirmButton description = buttons.buttonInfo.value(clickedButton);
        if (description.rememberable)
            storeChoice(description);
    }
    if (resultHook()) {
        // The hook gets an empty button text when the dialog was closed without a button.
        const QString button =
            clickedButton ? buttons.buttonInfo.value(clickedButton).text.sourceText : QString();
        resultHook()(dialogTitle.sourceText, button);
    }
    QDialog::done(result);
}

void ConfirmDialog::storeChoice(const ConfirmButton& description)
{
    const QVariant value = rememberSetting->value();
    if (value.typeId() == QMetaType::Bool) {
        // A boolean setting follows the box both ways, so leaving it unticked writes false.
        rememberSetting->setValue(dontShowAgainBox->isChecked());
        return;
    }
    // In the other modes an unticked box leaves the stored value as it was.
    if (!dontShowAgainBox->isChecked())
        return;
    const QString question = description.rememberConfirmText.translate();
    if (!question.isEmpty()) {
        // The follow-up runs without a remember setting, so it cannot lead to another store. Any
        // result other than 1 drops the storing, while this dialog still closes with the user's
        // answer.
        ConfirmDialog confirm(this, TrString("ConfirmDialog", "Save choice"), description.rememberConfirmButtons);
        if (confirm.runWithText(question, nullptr, 1) != 1)
            return;
    }
    if (value.typeId() == QMetaType::QVariantHash) {
        // The whole hash is read, changed and written back, which keeps the choices under other
        // keys.
        QVariantHash hash = value.toHash();
        hash.insert(rememberKey, description.text.sourceText);
        rememberSetting->setValue(hash);
    } else {
        rememberSetting->setValue(description.text.sourceText);
    }
}

bool ConfirmDialog::event(QEvent* event)
{
    // The base class goes first; the dialog is then fitted to its content's new size, for example
    // after a text change.
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::LayoutRequest)
        adjustSize();
    return handled;
}

#include "moc_ConfirmDialog.cpp"
