#include "OrvaneGUI/Common/ListMetaTypes.h"

#include "OrvaneGUI/Common/FileItemCacheList.h"
#include "OrvaneGUI/Common/LibraryItemCacheList.h"
#include "OrvaneGUI/Common/SceneItemCacheList.h"

namespace ORVANE {

int registerListMetaTypes() {
    static const int done = [] {
        (void)qRegisterMetaType<MMSFUNC::ListItemHandle>("MMSFUNC::ListItemHandle");
        (void)qRegisterMetaType<SceneItemCacheList::Bank>("ORVANE::SceneItemCacheList::Bank");
        (void)qRegisterMetaType<LibraryItemCacheList::Bank>("ORVANE::LibraryItemCacheList::Bank");
        (void)qRegisterMetaType<LibraryItemCache::ChTypeEnum>("ORVANE::LibraryItemCache::ChTypeEnum");
        (void)qRegisterMetaType<LibraryItemCache::CategoryEnum>("ORVANE::LibraryItemCache::CategoryEnum");
        (void)qRegisterMetaType<LibraryItemCache::RatingEnum>("ORVANE::LibraryItemCache::RatingEnum");
        (void)qRegisterMetaType<LibraryItemCache::LibTypeEnum>("ORVANE::LibraryItemCache::LibTypeEnum");
        (void)qRegisterMetaType<FileItemCache>("ORVANE::FileItemCache");
        (void)qRegisterMetaType<MMSFUNC::LoadItemSelectorForKR>("MMSFUNC::LoadItemSelectorForKR");
        return 0;
    }();
    return done;
}

}  // namespace ORVANE
