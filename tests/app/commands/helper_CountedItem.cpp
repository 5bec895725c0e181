#include "helper_CountedItem.h"

int CountedItem::alive = 0;
