#include "core/FrameworkResources.h"

#include <QtGlobal>

// Outside any namespace, as the generated initialiser is declared globally.
static void initFrameworkResources()
{
    Q_INIT_RESOURCE(yf);
}

int registerFrameworkResources()
{
    initFrameworkResources();
    return 1;
}
