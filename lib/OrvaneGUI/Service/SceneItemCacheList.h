// Moved to Common/SceneItemCacheList.h with the other shared list types; this name stays
// for the programs that still include it from here.
#ifndef ORVANEGUI_SERVICE_SCENEITEMCACHELIST_H
#define ORVANEGUI_SERVICE_SCENEITEMCACHELIST_H

#include "OrvaneGUI/Common/SceneItemCacheList.h"

#endif
