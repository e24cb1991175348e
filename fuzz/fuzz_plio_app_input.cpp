// Received payloads through the input applications: the first byte picks
// the application, the rest is its payload, copied to a block of its own
// size so that a read past it shows. Each application parses it in its
// exchange and delivers it in the element update.
//   0: the switch application (0x41): at most 32 cues, each of a served key.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <memory>
#include <vector>

#include "UI/HUIEntity/Element/AppSwitchElement.h"
#include "UI/PLIO/App/AppSwitch.h"
#include "fuzz_byte_reader.h"

namespace {

void switchInput(const uint8_t* payload, size_t length) {
    static PLIO::AppSwitch* app = [] {
        PLIO::AppSwitch* a = new PLIO::AppSwitch(48);
        // Keys 0 to 47: most records match, so the queue can fill.
        for (unsigned char id = 0; id < 48; ++id) (void)a->getElement(id);
        return a;
    }();
    unsigned long outLength = 0;
    unsigned char status = 0;
    (void)app->event(nullptr, 0, outLength, payload, length, status);
    fuzzinput::check(outLength == 0);
    fuzzinput::check(app->cueCount() <= PLIO::AppSwitch::CUE_CAPACITY);
    for (unsigned int i = 0; i < app->cueCount(); ++i) fuzzinput::check(app->cue(i).target->id < 48);
    (void)app->eventUpdateElement();
    fuzzinput::check(app->cueCount() == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t length = size - 1;
    std::unique_ptr<uint8_t[]> payload(new uint8_t[length ? length : 1]);
    if (length) memcpy(payload.get(), data + 1, length);
    const uint8_t kApplications = 1;
    switch (data[0] % kApplications) {
    default:
        switchInput(length ? payload.get() : nullptr, length);
        break;
    }
    return 0;
}
