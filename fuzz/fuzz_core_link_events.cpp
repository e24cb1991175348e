// Field strings of console-link events from a peer, into every executor
// operation with any unit id. The first byte picks the operation, the second
// is the unit id, the rest is the field text. Scene operations see two small
// banks; messages to threads that do not exist are simply not delivered.
#include <stdint.h>
#include <stdlib.h>

#include <string>

#include "OrvaneCore/OrvaneEventExecutor.h"
#include "OrvaneCore/tests/fake_scene_list.h"
#include "oswrap/oswrap.h"

namespace {

// Scene source with fixed contents: bank 0 holds A1 and A2, bank 1 holds B1. The boolean differs
// between A1 and A2, so one bank offers both kinds of entry.
class Banks : public ORVANE::IOrvaneSceneListSource {
public:
    Banks() {
        banks[0].scenes["A1"] = {1, "A001.rv8s", false};
        banks[0].scenes["A2"] = {2, "A002.rv8s", true};
        banks[1].scenes["B1"] = {1, "B001.rv8s", false};
    }
    // Bank numbers of 2 and up give null instead of indexing past the array, so callers also meet
    // a bank that is not there.
    MMSFUNC::ISceneList* sceneList(unsigned int bank) override { return bank < 2 ? &banks[bank] : nullptr; }
    orvanetest::FakeSceneList banks[2];
};

// Keeps no state: each verdict depends on the argument alone. A null text or a sort key of 5 and
// up gives -1, the rest 0, so both outcomes can come back to an operation.
class Recorder : public ORVANE::IRecorderItemCacheList {
public:
    kerr_t postTransportCommand(unsigned int, const char* file, unsigned int) override { return file ? 0 : -1; }
    kerr_t postSetPlayListMark(bool, const char* file, unsigned int) override { return file ? 0 : -1; }
    kerr_t postSort(unsigned int key, bool) override { return key < 5 ? 0 : -1; }
    kerr_t postChangeDirectory(const char* dir, unsigned int) override { return dir ? 0 : -1; }
};

// Does its work on the first input only; later calls leave at the flag. A failed oswrap_init()
// ends the process, so no operation runs without it.
void prepare() {
    static bool ready = false;
    if (ready) return;
    if (oswrap_init() != 0) abort();
    // Static because their addresses are registered below and must stay valid for the inputs that
    // follow.
    static Banks banks;
    static Recorder recorder;
    (void)ORVANE::setSceneListSource(&banks);
    (void)ORVANE::setRecorderItemCacheList(&recorder);
    ready = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Two bytes are needed for the operation and the unit; the field text itself may be empty.
    if (size < 2 || size > 4096) return 0;
    prepare();
    // Gives 0 to 16, and 16 lands in the default branch: a first byte of 33 picks it, 34 picks
    // case 0.
    const unsigned int op = data[0] % 17;
    const unsigned int unit = data[1];
    // The copy supplies the terminating NUL that the input lacks. Operations given fields see the
    // text only up to its first NUL byte.
    const std::string text((const char*)data + 2, size - 2);
    const char* fields = text.c_str();
    using E = ORVANE::OrvaneEventExecutor;
    std::string type, operation, target;
    unsigned int interval = 0, duration = 0;
    switch (op) {
        case 0: (void)E::keepAlive(unit, fields, true); break;
        case 1: (void)E::changeSelectedCh(unit, fields, (data[1] & 1) != 0); break;
        case 2: (void)E::updateSelectedScene(unit, fields, false); break;
        case 3: (void)E::notifySyncStatus(unit, fields, true); break;
        case 4: (void)E::onRecalledScene(unit, fields); break;
        case 5: (void)E::onSetWarningMessage(unit, fields); break;
        case 6: (void)E::onSynchronized(unit, fields); break;
        case 7: (void)E::setClientType(unit, fields); break;
        case 8: (void)E::recallScene(unit, fields); break;
        case 9: (void)E::storeScene(unit, fields); break;
        case 10: (void)E::removeScene(unit, fields); break;
        case 11: (void)E::editScene(unit, fields); break;
        case 12: (void)E::transport(unit, fields); break;
        case 13: (void)E::playList(unit, fields); break;
        case 14: (void)E::requestSelectedCh(unit, fields); break;
        case 15:
            (void)E::requestMeter(unit, fields, type, operation, target, interval, duration);
            // The status is dropped but target is not: it starts empty, so requestMeter has to
            // fill it even for text it refuses.
            if (target.empty()) abort();
            break;
        default: {
            // The name is the text up to the first blank.
            const size_t blank = text.find(' ');
            const std::string name = text.substr(0, blank);
            // Without the npos test, npos + 1 would wrap to 0 and the whole text would come back
            // as rest. "save 3 now" splits into "save" and "3 now".
            const std::string rest = blank == std::string::npos ? std::string() : text.substr(blank + 1);
            (void)E::executeEditorEvent(unit, name.c_str(), rest.c_str());
        }
    }
    return 0;
}
