// A peer's directory-synchronisation requests and answers in any order,
// well-formed or not, with the port's room coming and going, fed to a
// synchroniser over a sandbox folder. Whatever arrives: no crash, the
// answers that wait stay within their bound (beyond it the link goes), and
// nothing outside the folder changes.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comctrl/Core/DirectorySynchronizeProtocol.h"
#include "comctrl/Core/DirectorySynchronizer.h"
#include "comctrl/Core/FileAccessor.h"
#include "fuzz_comctrl_doubles.h"
#include "fuzz_sandbox.h"
#include "oswrap/oswrap.h"

using namespace ComControl;
typedef DirectorySynchronizeProtocol D;

namespace {

const uint32_t kCommands[] = {D::CMD_START_DIR_SYNC, D::CMD_START_DIR_SYNC_ANSWER, D::CMD_REQ_DIR_SYNC,
                              D::CMD_REQ_DIR_SYNC_ANSWER, D::CMD_FINISH_DIR_SYNC, D::CMD_FINISH_DIR_SYNC_ANSWER};

typedef fuzzcomctrl::Port Port;
typedef fuzzcomctrl::Observer Observer;

struct Rig {
    Rig() {
        (void)oswrap_init();
        root = fuzzsandbox::folder("comctrl_dir_requests");
        base = root + "/base";
        (void)mkdir(base.c_str(), 0700);
        fuzzsandbox::writeInput(base + "/a.rv8s", (const uint8_t*)"a", 1);
        fuzzsandbox::writeInput(root + "/x", (const uint8_t*)"outside", 7);
        if (accessor.initialize(1, base.c_str(), 256) < 0) abort();
        if (d.initialize(false, observer, 0, 1) < 0) abort();
        if (d.registDirectory("SceneA", base.c_str(), 101, 240, false, nullptr) < 0) abort();
        (void)d.transferer(0)->setPortName("d000");
        if (d.transferer(0)->setAccessor("SceneA", &accessor, 240) < 0) abort();
        (void)d.setPortName("DS_A");
        (void)d.setPort(&port);
        (void)d.transferer(0)->setPort(&port);
    }
    std::string root, base;
    Port port;
    Observer observer;
    FileAccessor accessor;
    DirectorySynchronizer d;
};

}  // namespace

// Input: operations. op & 3: 0 a request or answer (command, tag, answer
// from the next bytes), 1 a raw message of the next bytes, 2 this end
// starts or stops, 3 time passing. Bit 2: the port has no room for a reply;
// bit 3: the waiting messages are sent afterwards.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Rig rig;
    DirectorySynchronizer& d = rig.d;
    (void)d.eventReset();
    (void)d.transferer(0)->eventReset();
    size_t at = 0;
    auto next = [&]() -> uint8_t { return at < size ? data[at++] : 0; };
    bool dropped = false;
    while (at < size && !dropped) {
        const uint8_t op = next();
        std::vector<uint8_t> message;
        if ((op & 3) == 0) {
            uint8_t m[64];
            uint32_t n = 0;
            const uint32_t command = kCommands[next() % 6];
            const uint32_t tag = next();
            const uint32_t answer = (next() & 1) != 0 ? 0x80000000u | next() : 0;
            if (D::Encode(m, sizeof m, &n, command, (op & 0x10) ? "SceneB" : "SceneA", tag, answer) >= 0)
                message.assign(m, m + n);
        } else if ((op & 3) == 1) {
            const size_t take = std::min<size_t>(next(), size - at);
            message.assign(data + at, data + at + take);
            at += take;
        } else if ((op & 3) == 2) {
            if ((op & 0x10) != 0) (void)d.stop();
            else (void)d.start((op & 0x20) != 0);
        } else {
            (void)d.periodicHandle(50);
        }
        if (!message.empty() || (op & 3) == 1) {
            uint8_t reply[64];
            uint32_t length = 0;
            uint8_t flags = 0;
            const bool room = (op & 4) == 0;
            const kerr_t r = d.eventReceived(room ? reply : nullptr, room ? sizeof reply : 0, &length,
                                             message.data(), (uint32_t)message.size(), &flags);
            if (length > sizeof reply) abort();
            // A refusal is the link going: nothing more arrives on it.
            if (r < 0) dropped = true;
        }
        if ((op & 8) != 0) {
            uint8_t out[64];
            uint32_t length = 0;
            bool more = false;
            for (int i = 0; i < 64 && d.isSendPending(); ++i) {
                if (d.eventSend(out, sizeof out, &length, &more) < 0) break;
                if (length > sizeof out) abort();
            }
        }
        if (d.pendingActionCount() > DirectorySynchronizer::kMaxPendingActions) abort();
    }
    bool exists = false;
    FILE* in = fopen((rig.root + "/x").c_str(), "rb");
    char b[8] = {};
    exists = in != nullptr && fread(b, 1, sizeof b, in) == 7 && memcmp(b, "outside", 7) == 0;
    if (in != nullptr) fclose(in);
    if (!exists) abort();
    return 0;
}
