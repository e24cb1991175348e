// Load-item selectors rebuilt from "LoadProject" command messages: the
// first byte picks the kind of "overrides" and whether "selectors" is
// there, the rest is the selector block. A selector either takes bytes and
// flag whole or keeps what it had, and what it sends comes back the same.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "MMSFunc/LoadItemSelector.h"
#include "MMSFunc/config/LoadItemSelectorForKR.h"
#include "TMS/AbstractMessage.h"

namespace {

std::vector<unsigned char> bytesOf(const MMSFUNC::LoadItemSelector& s) {
    std::vector<unsigned char> b;
    for (unsigned int i = 0; i < s.selectorCount(); ++i) b.push_back(s.isSelected(i) ? 1 : 0);
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t mode = data[0];
    const uint8_t* block = data + 1;
    const unsigned int length = (unsigned int)(size - 1);
    TMS::AbstractMessage message;
    if (message.initialize(TMS::MSG_TYPE_USER, 0) != 0) abort();
    switch (mode & 0x07) {
    case 0: (void)message.addData("overrides", (int)(mode >> 4)); break;
    case 1: (void)message.addData("overrides", (unsigned int)(mode >> 3)); break;
    case 2: (void)message.addData("overrides", 1.0f); break;
    case 3: (void)message.addData("overrides", "1"); break;
    case 4: break;
    default: (void)message.addData("overrides", (unsigned char*)block, length > 4 ? 4 : length); break;
    }
    if ((mode & 0x08) == 0) {
        if (length > 0) (void)message.addData("selectors", block, length);
    } else {
        (void)message.addData("selectors", "text");
    }

    MMSFUNC::LoadItemSelector fresh(message);
    if (fresh.isValid()) {
        if (fresh.selectorCount() != length) abort();
        for (unsigned int i = 0; i < length; ++i)
            if (fresh.isSelected(i) != (block[i] != 0)) abort();
        TMS::AbstractMessage back;
        if (back.initialize(TMS::MSG_TYPE_USER, 0) != 0 || fresh.toMessage(back) != 0) abort();
        MMSFUNC::LoadItemSelector again(back);
        if (bytesOf(again) != bytesOf(fresh) || again.overwritesProtectedItems() != fresh.overwritesProtectedItems())
            abort();
    }

    MMSFUNC::LoadItemSelectorForKR kr;
    (void)kr.setSelector(3, true);
    (void)kr.setOverwriteProtectedItems(false);
    const std::vector<unsigned char> kept = bytesOf(kr);
    if (kr.fromMessage(message) != 0) {
        if (bytesOf(kr) != kept || kr.overwritesProtectedItems()) abort();
    } else if (kr.selectorCount() != 11 || length != 11) {
        abort();
    }
    return 0;
}
