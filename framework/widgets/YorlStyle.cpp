#include "widgets/YorlStyle.h"

#include "widgets/ContextMenu.h"

#include <QStyleOptionMenuItem>

YorlStyle::YorlStyle() = default;

YorlStyle::~YorlStyle() = default;

QSize YorlStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                                  const QWidget* widget) const
{
    // Context-menu items leave room for the binding column and the check marks the menu paints.
    const auto* menu = qobject_cast<const ContextMenu*>(widget);
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type == CT_MenuItem && menu && item) {
        switch (item->menuItemType) {
        case QStyleOptionMenuItem::Normal:
        case QStyleOptionMenuItem::SubMenu: {
            const int check = item->checkType != QStyleOptionMenuItem::NotCheckable ? menu->itemCheckExtraSpace : 0;
            return QSize(contentsSize.width() + check + menu->reservedBindingWidth() + 2 * menu->itemHMargin,
                         item->fontMetrics.height() + 2 * menu->itemVMargin);
        }
        case QStyleOptionMenuItem::Separator:
            return QSize(contentsSize.width(), menu->separatorHeight);
        default:
            break;
        }
    }
    return QCommonStyle::sizeFromContents(type, option, contentsSize, widget);
}
