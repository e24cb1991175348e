// Arbitrary bytes typed into the diagnostics console: lines are cut to 79
// characters, every request and verdict is handled without a stage thread
// (requests go to the thread system's null thread), and the console keeps at
// most one current command.
#include <stdint.h>
#include <stdlib.h>

#include "DiagFramework/DiagConsole.h"
#include "TMS/SystemThread.h"
#include "fuzz_console_channel.h"

namespace {

void check(bool ok) {
    if (!ok) abort();
}

class Owner : public DiagFramework::IDiagConsoleCallback {
public:
    kerr_t onDiagConsoleWakeup(DiagFramework::DiagConsole&) override { return 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TMS::TMSystem* system = new TMS::TMSystem();
    (void)system;
    fuzzinput::ConsoleChannel channel(DiagFramework::DiagConsole::OUTPUT_SIZE);
    Owner owner;
    DiagFramework::DiagConsole console;
    check(console.initialize(owner, channel) == 0);
    channel.data = data;
    channel.size = size;
    while (channel.pos < channel.size) {
        const size_t before = channel.pos;
        console.onLowIOReceived(channel);
        if (channel.pos == before) break;
    }
    if (const DiagFramework::DiagCommand* c = console.currentCommand()) check(c->isExecuting());
    return 0;
}
