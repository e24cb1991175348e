// One item of a list model (scenes, libraries, files, log records...), as
// the list table sees it: a key that identifies it and the list model's
// selected flag. The table's cells point to items without owning them.
#ifndef ORVANEGUI_COMMON_ITEMCACHE_H
#define ORVANEGUI_COMMON_ITEMCACHE_H

#include "klib/KVariant.h"

namespace ORVANE {

class ItemCache {
public:
    virtual ~ItemCache() {}
    // The value that identifies the item (a text for items keyed by name).
    virtual const KVariant& key() const = 0;

    // Set when the list model has the item selected.
    bool selected = false;
};

}  // namespace ORVANE

#endif
