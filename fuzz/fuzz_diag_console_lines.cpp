// Arbitrary bytes typed into the diagnostics console: lines are cut to 79
// characters, every request and verdict is handled without a stage thread
// (requests go to the thread system's null thread), and the console keeps at
// most one current command.
#include <stdint.h>
#include <stdlib.h>

#include "DiagFramework/DiagConsole.h"
#include "TMS/SystemThread.h"

namespace {

void check(bool ok) {
    if (!ok) abort();
}

class Channel : public DBGC::IDebugConsoleLowIO {
public:
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    kerr_t initialize(DBGC::IDebugConsoleLowIOCallback& cb) override {
        cb.onLowIOPrepared(*this);
        return 0;
    }
    kerr_t finalize() override { return 0; }
    int pollChar() override { return 0; }
    kerr_t receive(unsigned char* buffer, unsigned int n, unsigned int* received) override {
        unsigned int k = 0;
        while (k < n && pos < size) buffer[k++] = data[pos++];
        *received = k;
        return 0;
    }
    kerr_t send(const unsigned char*, unsigned int n, unsigned int* sent) override {
        check(n < DiagFramework::DiagConsole::OUTPUT_SIZE);
        *sent = n;
        return 0;
    }
    kerr_t flush() override { return 0; }
    kerr_t runCallback() override { return 0; }
};

class Owner : public DiagFramework::IDiagConsoleCallback {
public:
    kerr_t onDiagConsoleWakeup(DiagFramework::DiagConsole&) override { return 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TMS::TMSystem* system = new TMS::TMSystem();
    (void)system;
    Channel channel;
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
