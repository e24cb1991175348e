#include "OrvaneCore/OrvaneHUI/OrvaneHUILEDAccessor.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/MMSPathCache.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneCoreShared_p.h"
#include "klib/KVariant.h"

namespace ORVANE {

namespace {

constexpr char kUserKey[] = "UserDefinedKey";

// A lamp changes at every key press: its path is resolved once.
MMSFUNC::MMSPathCache& ledPaths() {
    static MMSFUNC::MMSPathCache* cache = new MMSFUNC::MMSPathCache;  // lamps may change during exit
    return *cache;
}

void makeLEDStateAddress(MMSFUNC::MMSAddress& address, const char* name, uint8_t bank) {
    MMSFUNC::FieldCollectionForKR fields;
    address.clear();
    const char* text = name ? name : "";
    const size_t length = strlen(text);
    const size_t prefix = sizeof(kUserKey) - 1;
    char path[160];
    if (strncmp(text, kUserKey, prefix) != 0 || length <= prefix) {
        if (snprintf(path, sizeof path, "PanelLEDState/%s", text) >= (int)sizeof path) return;
        (void)ledPaths().bind(address, &fields, kConsoleStatus, "ConsoleStatus", path);
        if (address.setChVector(0, bank, 0, 0, 0) < 0) address.clear();
        return;
    }
    const char letter = text[length - 1];
    if (snprintf(path, sizeof path, "PanelLEDState/Bank/%.*s", (int)(length - 1), text) >= (int)sizeof path) return;
    (void)ledPaths().bind(address, &fields, kConsoleStatus, "ConsoleStatus", path);
    // A letter outside A to F gives an index no bank has: nothing is written.
    const unsigned int index = (letter >= 'A' && letter <= 'F') ? (unsigned)(letter - 'A') : 255u;
    if (address.setChVector(0, bank, index, 0, 0) < 0 || !address.isValidCh(2, index)) address.clear();
}

}  // namespace

kerr_t OrvaneHUILEDAccessor::setLEDStatus(const char* name, panelLEDStatus state, uint8_t bank) {
    MMSFUNC::MMSAddress address;
    makeLEDStateAddress(address, name, bank);
    // An LED without a state parameter is no error; a refused write is.
    if (!address.isResolved()) return 0;
    const kerr_t written = address.setValue(KVariant((int32_t)state), 0, 1, 0, 0, 0);
    return written < 0 ? written : 0;
}

kerr_t OrvaneHUILEDAccessor::getLEDStatus(const char* name, panelLEDStatus& state, uint8_t bank) {
    MMSFUNC::MMSAddress address;
    makeLEDStateAddress(address, name, bank);
    state = 0;
    if (!address.isResolved()) return 0;
    KVariant value;
    if (address.getValue(value) >= 0 && value.isValid()) state = value.toUInt32();
    return 0;
}

}  // namespace ORVANE
