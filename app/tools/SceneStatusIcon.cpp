#include "tools/SceneStatusIcon.h"

SceneStatusIcon::SceneStatusIcon(QWidget* view, ToolTipHandler* toolTipHandler, OverlayLayoutProvider* layoutProvider,
                                 ActionState* imagesLoadingState)
    : QWidget(view)
    , toolTips(toolTipHandler)
    , layout(layoutProvider)
    , imagesLoading(imagesLoadingState)
{
    setObjectName(QStringLiteral("sceneStatusIcon"));
    hide();
}
