// The one place where the list models' own types become Qt meta types, so
// that they travel in view options under their full class names: the
// scene and library banks, the library item's enumerations, the list
// item handle, the storage file entry and the load-item selector. Each
// type's declaration stays beside its class.
#ifndef ORVANEGUI_COMMON_LISTMETATYPES_H
#define ORVANEGUI_COMMON_LISTMETATYPES_H

#include <QMetaType>

#include "MMSFunc/config/LoadItemSelectorForKR.h"
#include "MMSFunc/mmsf_ListItemHandle.h"

namespace ORVANE {

// Registers them all, once (any thread may ask first). 0.
int registerListMetaTypes();

}  // namespace ORVANE

Q_DECLARE_METATYPE(MMSFUNC::ListItemHandle)
Q_DECLARE_METATYPE(MMSFUNC::LoadItemSelectorForKR)

#endif
