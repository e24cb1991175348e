// User-account files from outside, read in modes 1 to 3 (one user level, one
// account, the whole "Security" field) with indices from the input; each
// read must answer a status, and a whole-field read must leave a field that
// can be written out again.
#include "MMSFunc/UserLevel.h"
#include "MMSFunc/tests/console_rig.h"
#include "fuzz_sandbox.h"

namespace {

const std::string& sandbox() { return fuzzsandbox::folder("mmsfunc_useraccount"); }

struct Setup {
    Setup() : console(sandbox() + "/data") {
        (void)FILECACHE::FileAccessor::makeDir((sandbox() + "/data").c_str());
        (void)FILECACHE::FileAccessor::makeDir((sandbox() + "/data/UserAccount").c_str());
        if (levels.initialize(console.collection) != 0) abort();
    }
    consolerig::Console<> console;
    MMSFUNC::UserLevel levels;
};

Setup& setup() {
    static Setup s;
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Setup& s = setup();
    if (size < 1) return 0;
    const unsigned int mode = 1 + data[0] % 3;
    const unsigned int source = (data[0] >> 2) & 7;
    const unsigned int target = (data[0] >> 5) & 7;
    fuzzsandbox::writeInput(sandbox() + "/data/UserAccount/in.rv8u", data + 1, size - 1);
    const kerr_t rc = s.levels.importFromFile("in.rv8u", mode, source, target);
    if (rc > 0) abort();
    if (mode == 3 && rc == 0 && s.levels.exportToFile("out.rv8u", 3, 0) != 0) abort();
    return 0;
}
