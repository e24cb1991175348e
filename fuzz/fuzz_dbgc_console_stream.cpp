// Arbitrary bytes typed into a debug console: the line never holds more than
// 80 characters, words reach the handlers terminated and followed by an absent
// word, and the console keeps a valid module.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "dbgc/console/DebugConsole.h"
#include "fuzz_console_channel.h"

namespace {

void check(bool ok) {
    if (!ok) abort();
}

kerr_t handler(DBGC::DebugConsole& c, unsigned int argc, const DBGC::StringElement* argv) {
    check(argc < 20);
    for (unsigned int i = 0; i < argc; ++i) {
        check(argv[i].c_str() != nullptr);
        check(argv[i].length() <= 80);
        (void)argv[i].hex2UInt();
        (void)argv[i].dec2Int();
    }
    check(argv[argc].c_str() == nullptr);
    if (argc > 0 && argv[0] == "fail") return (kerr_t)0x80000000;
    if (argc > 0 && argv[0] == "say") (void)c.output("%s\n", argv[argc - 1].c_str() ? argv[argc - 1].c_str() : "");
    return 0;
}

const DBGC::DBG_MODULE_INFO kTable[] = {
    {"Top", DBGC::dbgTopModule, "top"},
    {"One", handler, "one"},
    {"Two", handler, "two"},
};

class Owner : public DBGC::IDebugConsoleCallback {
public:
    kerr_t onDebugConsoleWakeup(DBGC::DebugConsole&) override { return 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzinput::ConsoleChannel channel;
    Owner owner;
    DBGC::DebugConsole console;
    channel.data = data;
    channel.size = size;
    check(console.initialize(owner, channel, kTable, 3) == 0);
    // parse() stops after an empty line or a recall; call it until all is read.
    while (channel.pos < channel.size) {
        const size_t before = channel.pos;
        (void)console.parse();
        check(console.line().size() <= 80);
        check(console.currentModule() < 3);
        if (channel.pos == before) break;
    }
    (void)console.finalize();
    return 0;
}
