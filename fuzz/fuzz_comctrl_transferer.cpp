// File messages from the peer, fed to a transferer whose folder is a
// sandbox base: before the message the transferer is idle, receiving a
// file, pushing one or removing one (the first byte chooses). Whatever the
// peer sends, nothing may appear, change or go outside the base.
#include <dirent.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "comctrl/Core/FileAccessor.h"
#include "comctrl/Core/FileTransferer.h"
#include "comctrl/Core/FileTransfererProtocol.h"
#include "fuzz_comctrl_doubles.h"
#include "fuzz_sandbox.h"
#include "oswrap/oswrap.h"

using namespace ComControl;
typedef FileTransfererProtocol P;

namespace {

typedef fuzzcomctrl::Port Port;
typedef fuzzcomctrl::Observer Observer;

// The layout gives an escape something to hit: x and sub/y lie above the base, and the link
// base/up leads to the folder that holds them. A path such as up/x would reach a file that check
// compares.
struct Rig {
    Rig() {
        (void)oswrap_init();
        root = fuzzsandbox::folder("comctrl_transferer");
        base = root + "/base";
        (void)mkdir(base.c_str(), 0700);
        (void)mkdir((root + "/sub").c_str(), 0700);
        fuzzsandbox::writeInput(root + "/x", (const uint8_t*)"outside", 7);
        fuzzsandbox::writeInput(root + "/sub/y", (const uint8_t*)"outside", 7);
        (void)symlink("..", (base + "/up").c_str());
        if (accessor.initialize(1, base.c_str(), 256) < 0) abort();
        (void)t.initialize(false, observer, 0);
        (void)t.setPortName("d000");
        // The folder name must match the one in the StartSend message that the entry point
        // encodes.
        if (t.setAccessor("SceneA", &accessor, 240) < 0) abort();
        (void)t.setPort(&port);
    }
    // The folder above the base holds just what was put there.
    void check() {
        std::vector<std::string> names;
        if (DIR* d = opendir(root.c_str())) {
            while (dirent* e = readdir(d))
                if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
            closedir(d);
        }
        // The three are base, sub and x. An entry added or removed aborts, and so does a folder
        // that cannot be opened, which leaves the list empty.
        if (names.size() != 3) abort();
        for (const char* f : {"/x", "/sub/y"}) {
            FILE* in = fopen((root + f).c_str(), "rb");
            if (in == nullptr) abort();
            // Larger than the 7 bytes expected, so that a file which has grown shows as n above 7
            // instead of passing on its first 7 bytes.
            char b[16] = {};
            const size_t n = fread(b, 1, sizeof b, in);
            fclose(in);
            if (n != 7 || memcmp(b, "outside", 7) != 0) abort();
        }
    }
    // Delivers one message, then gives the transferer one chance to send, so that whatever the
    // message set off also runs before the check.
    void feed(const uint8_t* m, uint32_t n) {
        uint8_t reply[2400];
        uint32_t length = 0;
        uint8_t flags = 0;
        (void)t.eventReceived(reply, sizeof reply, &length, m, n, &flags);
        if (length > sizeof reply) abort();
        bool more = false;
        (void)t.eventSend(reply, sizeof reply, &length, &more);
    }
    std::string root, base;
    Port port;
    Observer observer;
    FileAccessor accessor;
    // Declared last and so destroyed first, while the accessor, port and observer it was given
    // still exist.
    FileTransferer t;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Kept across runs, so each run first resets the transferer and writes f.rv8s anew, as an
    // earlier message may have changed or removed it.
    static Rig rig;
    if (size == 0) return 0;
    FileTransferer& t = rig.t;
    (void)t.eventReset();
    fuzzsandbox::writeInput(rig.base + "/f.rv8s", (const uint8_t*)"0123456789", 10);
    uint8_t m[512];
    uint32_t n = 0;
    // Only the two low bits count: a first byte of 6 gives 2, the push of f.rv8s, and 0 leaves the
    // transferer idle.
    switch (data[0] & 3) {
    case 1:
        // Announces 10 bytes for a name that already exists in the base, so the message under test
        // meets a transfer that would replace a file.
        if (P::Encode_StartSend(m, sizeof m, &n, "SceneA", "f.rv8s", 10, 240) >= 0) rig.feed(m, n);
        break;
    case 2: (void)t.transfer(false, "f.rv8s"); break;
    case 3: (void)t.transfer(true, "g.rv8s"); break;
    default: break;
    }
    // The first byte is spent on the choice above. An input of one byte feeds an empty message.
    std::vector<uint8_t> message(data + 1, data + size);
    rig.feed(message.data(), (uint32_t)message.size());
    (void)t.periodicHandle(50);
    // Comes after the time step, so that effects of periodicHandle are covered too.
    rig.check();
    return 0;
}
