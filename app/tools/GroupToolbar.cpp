#include "tools/GroupToolbar.h"

#include "core/Setting.h"

#include <QColor>

GroupToolbar::GroupToolbar(QWidget* parent, CommandHandler* commandHandler, OverlayLayoutProvider* provider)
    : ViewToolbar(parent, provider)
    , m_commandHandler(commandHandler)
{
    const QString group = QStringLiteral("Group");
    m_lastBackgroundColor = Setting::create(QStringLiteral("LastBackgroundColor"), QString(), 0, 0, group);
    m_lastLockMode = Setting::create(QStringLiteral("LastLockMode"), int(GraphicsGroupItem::Closed), 0, 0, group);
}

GroupToolbar::~GroupToolbar() = default;

QColor GroupToolbar::lastBackgroundColor() const
{
    const QVariant value = m_lastBackgroundColor->value();
    if (value.typeId() == QMetaType::QColor)
        return value.value<QColor>();
    const QString text = value.toString();
    return text.isEmpty() ? QColor() : QColor::fromString(text);
}

GraphicsGroupItem::LockMode GroupToolbar::lastLockMode() const
{
    return m_lastLockMode->intValue() == int(GraphicsGroupItem::Open) ? GraphicsGroupItem::Open
                                                                       : GraphicsGroupItem::Closed;
}

void GroupToolbar::setItems(const QList<GraphicsGroupItem*>& groups)
{
    takeItems(m_items, groups);
}

void GroupToolbar::hideToolbar()
{
    m_items.clear();
    ViewToolbar::hideToolbar();
}
