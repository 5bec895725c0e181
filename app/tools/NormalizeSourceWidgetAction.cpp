#include "tools/NormalizeSourceWidgetAction.h"

#include "core/Setting.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

NormalizeSourceWidgetAction::NormalizeSourceWidgetAction(QObject* parent, Setting* setting)
    : QWidgetAction(parent)
    , m_setting(setting)
{
}

QWidget* NormalizeSourceWidgetAction::createWidget(QWidget* parent)
{
    auto* widget = new QWidget(parent);
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    const QStringList texts = {tr("Average"), tr("From first")};
    for (int value = 0; value < texts.size(); ++value) {
        auto* button = new QPushButton(texts[value], widget);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, value] {
            if (m_setting)
                m_setting->setValue(value);
        });
    }
    refreshWidget(widget);
    return widget;
}

void NormalizeSourceWidgetAction::refresh()
{
    for (QWidget* widget : createdWidgets())
        refreshWidget(widget);
}

void NormalizeSourceWidgetAction::refreshWidget(QWidget* widget)
{
    const int current = m_setting ? m_setting->intValue() : 0;
    const QList<QPushButton*> buttons = widget->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < buttons.size(); ++i) {
        QPushButton* button = buttons[i];
        button->setObjectName(i == current ? QStringLiteral("normalizeActive") : QStringLiteral("normalizeInactive"));
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
}
