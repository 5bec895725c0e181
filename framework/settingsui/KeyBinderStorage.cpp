// The stored form of the key binder's rows. Nothing is stored yet: every row starts from its
// default and user changes last as long as the program runs.
#include "settingsui/KeyBinder.h"

void KeyBinder::createRowSettings(BindingData*) {}

void KeyBinder::loadRow(BindingData* row)
{
    updateRow(row);
}

void KeyBinder::loadAliases(ActionData& data)
{
    if (data.rows.isEmpty() && !data.defaultBindings.isEmpty())
        createRow(data, data.defaultBindings.first(), true);
}

void KeyBinder::storeKeys(BindingData*) {}

void KeyBinder::storeContext(BindingData*) {}
