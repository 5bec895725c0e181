#pragma once

#include "core/TrString.h"
#include "widgets/ConfirmButton.h"
#include "widgets/DialogButtonRow.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class BaseFrame;
class CheckBox;
class DialogButton;
class QFrame;
class QGridLayout;
class QLabel;
class Setting;

// The program's modal question: a framed dialog with a rich-text message or any widget, optional
// check boxes and a row of buttons. A setting passed to a run remembers the user's choice (a
// boolean one as "Don't show this again", any other as the chosen button) and a remembered choice
// answers without showing anything. Construct on the stack and run once.
class ConfirmDialog : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int labelMaxWidth MEMBER labelMaxWidth)
public:
    // Told the title's and the chosen button's source texts of every finished dialog.
    using ResultHook = std::function<void(const QString& title, const QString& button)>;

    ConfirmDialog(QWidget* parent, TrString title, QList<ConfirmButton> buttons);
    ~ConfirmDialog() override;

    int runWithText(const QString& text, Setting* remember, int resultIfSkipped);
    // Takes ownership of the content.
    int runWithWidget(QWidget* content, QWidget* focusWidget, Setting* remember, int resultIfSkipped);
    int run(Setting* remember, int resultIfSkipped);

    DialogButton* buttonByText(const QString& sourceText) const;
    void setCheckBoxes(const QList<QPair<QString, CheckBox*>>& boxes);
    void setRememberKey(const QString& key) { rememberKey = key; }
    void setCheckBoxText(const QString& text) { checkBoxText = text; }
    void setIgnoreRemembered(bool ignore) { ignoreRemembered = ignore; }
    static void setResultHook(ResultHook hook);

    // What the dialog shows, for its owner and for answering it without a user.
    CheckBox* rememberCheckBox() const { return dontShowAgainBox; }
    QLabel* rememberLabel() const { return checkBoxLabel; }
    QFrame* rememberFrame() const { return dontShowAgainFrame; }
    QWidget* contentWidget() const { return content; }
    const DialogButtonRow& buttonRow() const { return buttons; }
    TrString title() const { return dialogTitle; }
    int contentWidth() const { return labelMaxWidth; }

    // Shows nothing: the run operations are the way to show the dialog.
    int exec() override;
    void done(int result) override;

protected:
    bool event(QEvent* event) override;

private:
    void setContent(QWidget* widget);
    void storeChoice(const ConfirmButton& description);

    int labelMaxWidth = 300;
    BaseFrame* frame = nullptr;
    TrString dialogTitle;
    QString rememberKey;
    QGridLayout* checkBoxGrid = nullptr;
    QLabel* checkBoxLabel = nullptr;
    CheckBox* dontShowAgainBox = nullptr;
    QFrame* dontShowAgainFrame = nullptr;
    QString checkBoxText;
    bool hasCustomCheckBoxes = false;
    Setting* rememberSetting = nullptr;
    DialogButton* clickedButton = nullptr;
    bool ignoreRemembered = false;
    QFrame* contentFrame = nullptr;
    QWidget* content = nullptr;
    DialogButtonRow buttons;
};
