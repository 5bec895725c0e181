/*
 * Finds how large the cursor appears on a screen and which screen of a virtual desktop a rectangle
 * or point belongs to. The point look-up is the rectangle look-up with a tiny rectangle.
 */
#include "core/ScreenUtils.h"

#include <QScreen>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <QtGui/qpa/qplatformcursor.h>
#include <QtGui/qpa/qplatformscreen.h>
#include <cmath>

QSize screenCursorSize(QScreen* screen)
{
    if (!screen || !screen->handle())
        return QSize();
    const QPlatformScreen* platformScreen = screen->handle();
    const QPlatformCursor* cursor = platformScreen->cursor();
    const QSize nativeSize = cursor ? cursor->size() : QSize(16, 16);
    // The platform cursor is measured in native pixels: 48 at a factor of 1.5 gives 32.
    const qreal factor = QHighDpiScaling::factor(screen);
    return QSize(int(std::round(nativeSize.width() / factor)), int(std::round(nativeSize.height() / factor)));
}

QScreen* screenForRect(const QRect& rect, QScreen* screen)
{
    if (!screen)
        return screen;
    const QPoint centre = rect.center();
    const QRect ownGeometry = screen->geometry();
    if (ownGeometry.contains(centre))
        return screen;
    const bool overlapsOwn = ownGeometry.intersects(rect);
    QScreen* candidate = nullptr;
    const QList<QScreen*> siblings = screen->virtualSiblings();
    for (QScreen* sibling : siblings) {
        if (sibling == screen)
            continue;
        const QRect geometry = sibling->geometry();
        if (geometry.contains(centre))
            return sibling;
        // An overlap counts only when the own screen has none, and the search goes on because a
        // later sibling may hold the centre.
        if (!overlapsOwn && geometry.intersects(rect))
            candidate = sibling;
    }
    return candidate ? candidate : screen;
}

QScreen* screenForPoint(const QPoint& point, QScreen* screen)
{
    // For x = 10 the rectangle spans 9 to 11, so its centre is the point itself.
    return screenForRect(QRect(point.x() - 1, point.y() - 1, 3, 3), screen);
}
