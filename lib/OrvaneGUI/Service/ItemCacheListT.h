// Moved to Common/ItemCacheListT.h with the other shared list types; this name stays
// for the programs that still include it from here.
#ifndef ORVANEGUI_SERVICE_ITEMCACHELISTT_H
#define ORVANEGUI_SERVICE_ITEMCACHELISTT_H

#include "OrvaneGUI/Common/ItemCacheListT.h"

#endif
