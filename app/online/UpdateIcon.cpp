#include "online/UpdateIcon.h"

#include <QIcon>
#include <QPainter>

namespace {

QString iconPath(int state)
{
    switch (state) {
    case 1: return QStringLiteral(":/icons/failed.svg");
    case 2: return QStringLiteral(":/icons/notfound.svg");
    case 3: return QStringLiteral(":/icons/success.svg");
    default: return QString();
    }
}

} // namespace

UpdateIcon::UpdateIcon(QWidget* parent, ToolTipHandler* toolTipHandler)
    : QFrame(parent)
    , toolTips(toolTipHandler)
{
    setFixedSize(16, 16);
}

void UpdateIcon::setState(int state)
{
    currentState = state;
    update();
}

void UpdateIcon::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    const QString path = iconPath(currentState);
    if (path.isEmpty())
        return;
    QPainter painter(this);
    QIcon(path).paint(&painter, rect());
}
