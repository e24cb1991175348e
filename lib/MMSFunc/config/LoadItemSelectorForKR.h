// The console family's load-item selector: eleven selectors, all clear when
// made, the overwrite-protected flag set. Index 10 makes the load a
// whole-project load.
#ifndef MMSFUNC_CONFIG_LOADITEMSELECTORFORKR_H
#define MMSFUNC_CONFIG_LOADITEMSELECTORFORKR_H

#include "MMSFunc/LoadItemSelector.h"

namespace MMSFUNC {

class LoadItemSelectorForKR : public LoadItemSelector {
public:
    enum : unsigned int {
        SCENE_BANK_A = 0,
        SCENE_BANK_B = 1,
        LIBRARY_BANK_A = 2,
        LIBRARY_BANK_B = 3,
        DANTE_PATCH = 4,
        USER_DEFINED_CONTROL = 5,
        RECALL_SAFE = 6,
        CUSTOM_FADER_BANK = 7,
        USER_ACCOUNT = 8,
        DANTE_SETUP = 9,
        WHOLE_PROJECT = 10,
        SELECTOR_COUNT = 11,
    };

    LoadItemSelectorForKR() : LoadItemSelector(SELECTOR_COUNT) {}
    using LoadItemSelector::operator=;

    // Every selector to the state (nothing without an array); 0.
    kerr_t setAll(bool selected);
};

}  // namespace MMSFUNC

#endif
