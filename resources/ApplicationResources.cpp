#include "resources/ApplicationResources.h"

#include <QtGlobal>

// Outside any namespace, as the generated initialisers are declared globally.
static void initApplicationResources()
{
    Q_INIT_RESOURCE(fonts);
    Q_INIT_RESOURCE(application_style);
    Q_INIT_RESOURCE(icons);
    Q_INIT_RESOURCE(translations);
    Q_INIT_RESOURCE(licenses);
}

void registerApplicationResources()
{
    initApplicationResources();
}
