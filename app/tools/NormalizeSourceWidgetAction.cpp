/*
 * Builds the pair of buttons that writes the size source setting, and marks the one that matches
 * its value. A click only writes the setting; the marks follow when updateButtons is called, which
 * goes over every widget createWidget has made. The mark is the button's object name, so the look
 * comes entirely from the style sheet.
 */
#include "tools/NormalizeSourceWidgetAction.h"

#include "commands/NormalizeScale.h"
#include "core/Setting.h"
#include "core/Translator.h"
#include "tools/NormalizeSourceWidgetHoverFilterer.h"

#include <QBoxLayout>
#include <QFrame>
#include <QPushButton>
#include <QStyle>

namespace {

// Buttons in creation order: "Average", then "From first".
void nameButtons(QPushButton* average, QPushButton* first, bool fromFirst)
{
    const QString active = QStringLiteral("normalizeActive");
    const QString inactive = QStringLiteral("normalizeInactive");
    for (auto [button, isActive] : {std::pair{average, !fromFirst}, std::pair{first, fromFirst}}) {
        const QString name = isActive ? active : inactive;
        // A button that already has the right name is skipped, which saves restyling it.
        if (button->objectName() == name)
            continue;
        button->setObjectName(name);
        // The style sheet rule for the new name applies at once.
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
}

} // namespace

NormalizeSourceWidgetAction::NormalizeSourceWidgetAction(QObject* parent, Setting* sizeSource)
    : QWidgetAction(parent)
    , sizeSource(sizeSource)
{
}

QWidget* NormalizeSourceWidgetAction::createWidget(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    auto* layout = new QBoxLayout(QBoxLayout::LeftToRight, frame);
    auto* average = new QPushButton(tr("Average"), frame);
    auto* first = new QPushButton(tr("From first"), frame);
    // The translator hangs on one button but renames both; they share the frame as parent.
    new Translator(average, [average, first] {
        average->setText(tr("Average"));
        first->setText(tr("From first"));
    });
    nameButtons(average, first, sizeSource && sizeSource->intValue() != 0);
    // The layout shows "From first" on the left although it was created second. updateButtons
    // depends on the creation order, not on this one.
    layout->addWidget(first);
    layout->addWidget(average);
    connect(average, &QPushButton::clicked, this, [this] {
        if (sizeSource)
            sizeSource->setValue(QVariant::fromValue(NormalizeScale::Average));
    });
    connect(first, &QPushButton::clicked, this, [this] {
        if (sizeSource)
            sizeSource->setValue(QVariant::fromValue(NormalizeScale::First));
    });
    frame->installEventFilter(new NormalizeSourceWidgetHoverFilterer(this));
    return frame;
}

void NormalizeSourceWidgetAction::updateButtons()
{
    // Without a setting the value counts as 0, so "Average" is marked.
    const bool fromFirst = sizeSource && sizeSource->intValue() != 0;
    for (QWidget* widget : createdWidgets()) {
        // Children are listed in creation order: index 0 is "Average", index 1 "From first".
        const QList<QPushButton*> buttons = widget->findChildren<QPushButton*>();
        if (buttons.size() >= 2)
            nameButtons(buttons[0], buttons[1], fromFirst);
    }
}

#include "moc_NormalizeSourceWidgetAction.cpp"
