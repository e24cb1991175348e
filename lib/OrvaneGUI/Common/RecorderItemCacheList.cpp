#include "OrvaneGUI/Common/RecorderItemCacheList.h"

namespace ORVANE {

RecorderItemCacheList& RecorderItemCacheList::getInstance() {
    static RecorderItemCacheList instance;
    return instance;
}

}  // namespace ORVANE
