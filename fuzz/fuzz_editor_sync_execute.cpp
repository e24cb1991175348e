// Events from a console into the "Sync" thread's executor: any name, any
// field text. The first byte gives the length of the name, the rest after
// the name is the text.
#include <stdint.h>

#include <string>

#include "fuzz_editor_sync_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 4096) return 0;
    fuzzsync::Env& e = fuzzsync::env();
    const size_t n = data[0] < size - 1 ? data[0] : size - 1;
    const std::string name((const char*)data + 1, n);
    const std::string text((const char*)data + 1 + n, size - 1 - n);
    (void)e.sync->execute(240, name.c_str(), text.c_str());
    return 0;
}
