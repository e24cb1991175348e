// One row of a list model (scenes, libraries, files, log records...): the
// list that holds it, its selected flag, its key and its time stamp. The
// list table's cells point to rows without owning them; the list model's
// comparator reaches the list's sort history through the row's owner, so a
// row that is to be sorted must carry it.
#ifndef ORVANEGUI_COMMON_ITEMCACHE_H
#define ORVANEGUI_COMMON_ITEMCACHE_H

#include "FileCache/FileAccessor.h"
#include "klib/KVariant.h"

namespace ORVANE {

// What every instance of the list-model template is, for the rows that
// point to their list.
class ItemCacheListBase {
public:
    virtual ~ItemCacheListBase() {}
};

class ItemCache {
public:
    explicit ItemCache(ItemCacheListBase* list = nullptr) : owner(list) {
        dateTime.year = 2000;
        dateTime.month = 1;
        dateTime.day = 1;
        dateTime.hour = 0;
        dateTime.minute = 0;
        dateTime.second = 0;
    }
    virtual ~ItemCache() {}

    // The row's key as the concrete list defines it (the field below here).
    virtual KVariant uniqueID() const { return uniqueIDValue; }
    // Whether the row stands for a real stored item.
    virtual bool isValid() const { return false; }
    virtual bool hasUniqueID() const { return uniqueIDValue.isValid(); }
    // The key as the list table compares cells.
    KVariant key() const { return uniqueID(); }

    // Null for a free row (made by a list's constructor, static empty rows).
    ItemCacheListBase* owner;
    bool selected = false;
    // The field behind uniqueID().
    KVariant uniqueIDValue;
    FILECACHE::FileAccessor::DateTime dateTime;
};

}  // namespace ORVANE

#endif
