// Frames from the recorder board's line, built from the input (kind, id,
// payload) with raw bytes between them, read by the host's receive step in
// splits the input chooses. Nothing may crash or read past its buffers; the
// data model's host state follows the manager's state throughout; and
// whatever came before, a start-up notification, an acknowledgement and a
// version reply bring the manager back to normal operation (no image file).
#include <stdint.h>
#include <stdlib.h>

#include "RecPlay/Core/RecPlayData.h"
#include "RecPlay/Core/RecPlayHost.h"
#include "RecPlay/Core/tests/recplay_port.h"

namespace {

using namespace RecPlay;
using namespace recplaytest;

void require(bool ok) {
    if (!ok) abort();
}

void checkState(RecPlayHost& host) {
    RecPlayCommandManager& m = host.manager();
    require(host.getRecPlayData()->getState() == m.convertState(m.state()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The OS wrapper for the program's life: its locks are semaphores.
    static const bool started = oswrap_init() == 0;
    require(started);
    ScriptedPort port;
    RecPlayHost host;
    require(host.initialize(port, nullptr) == RECPLAY_OK);
    (void)host.onDspStateChange(2);
    (void)host.onLockFsChange(48000);
    size_t at = 0;
    while (at + 3 <= size) {
        const uint8_t kind = data[at], id = data[at + 1], n = data[at + 2];
        at += 3;
        const size_t take = n < size - at ? n : size - at;
        const Bytes payload(data + at, data + at + take);
        at += take;
        if (kind & 0x40) {
            port.queue(payload);  // raw bytes on the line
        } else {
            static const uint8_t kinds[] = {RPP_KIND_ACK, RPP_KIND_NAK, RPP_KIND_REPLY, RPP_KIND_NOTIFY};
            port.queue(boardFrame(kinds[kind & 3], id, payload));
        }
        port.readLimit = 1 + (kind >> 3) * 97;
        (void)host.run();
        checkState(host);
        if (kind & 0x80) (void)host.onTimer();
        (void)host.requestGetFileList();
    }
    port.readLimit = (size_t)-1;
    while (port.pendingBytes()) (void)host.run();
    // Bytes of an unfinished frame may still be held: close it off.
    port.queue({RPP_END});
    (void)host.run();
    port.queue(notifyFrame(0x80, {1}));
    (void)host.run();
    port.queue(ackFrame(0x40));
    port.queue(versionReply(0x01020304));
    (void)host.run();
    require(host.manager().state() == RecPlayCommandManager::MNG_MAIN);
    require(host.getRecPlayData()->getState() == RECPLAY_HOST_STATE_NORMAL);
    return 0;
}
