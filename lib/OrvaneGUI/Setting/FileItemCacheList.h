// Moved to Common/FileItemCacheList.h with the other shared list types; this name stays
// for the programs that still include it from here.
#ifndef ORVANEGUI_SETTING_FILEITEMCACHELIST_H
#define ORVANEGUI_SETTING_FILEITEMCACHELIST_H

#include "OrvaneGUI/Common/FileItemCacheList.h"

#endif
