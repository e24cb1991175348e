// Datagrams of up to 1472 bytes taken apart and every message run as a
// request of a keep-alive client on providers with null behaviour: decoding
// keeps no state (a second pass hands on the same messages), a fault stops
// the packet, and every reply packs into one datagram or is dropped alone.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <deque>
#include <vector>

#include "OSCServer/OscCore/OscRequestHandler.h"
#include "oswrap/oswrap.h"

namespace {

#define check(ok) ((ok) ? (void)0 : (fprintf(stderr, "check failed at line %d\n", __LINE__), abort()))

struct FuzzOscCollect : KOSC::IOscMessageSink {
    void onOscMessage(const KOSC::OscMessageData& m) override { messages.push_back(m); }
    std::vector<KOSC::OscMessageData> messages;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > KOSC::OSC_DATAGRAM_MAX) size = KOSC::OSC_DATAGRAM_MAX;
    static KOSC::OscCommandRegistry registry;
    if (registry.size() == 0) registry.registerAll();
    FuzzOscCollect first, second;
    const int32_t rc = KOSC::oscDecodePacket(data, size, first);
    check(rc == 0 || rc == KOSC::OSC_E_WRONG_FORMAT);
    check(KOSC::oscDecodePacket(data, size, second) == rc);
    check(first.messages.size() == second.messages.size());

    KOSC::OscDeviceController device;
    KOSC::OscParameter parameter;
    KOSC::OscMeter meter;
    KOSC::OscSessionData session;
    session.initialize(4);
    session.setKeepAliveInterval(3000);
    session.startKeepAlive();
    KOSC::OscInfoAccessor accessor;
    accessor.deviceController = &device;
    accessor.parameter = &parameter;
    accessor.meter = &meter;
    accessor.session = &session;
    std::deque<KOSC::OscMessageData> queue;
    for (size_t i = 0; i < first.messages.size(); ++i) {
        check(first.messages[i].address == second.messages[i].address);
        check(first.messages[i].args.size() == second.messages[i].args.size());
        KOSC::OscMessageData reply;
        int32_t result = 0;
        if (KOSC::oscHandleRequest(registry, 1, first.messages[i], accessor, KOSC::NETWORK_ORIGIN_1, reply, result))
            queue.push_back(reply);
    }
    char buffer[KOSC::OSC_DATAGRAM_MAX];
    while (!queue.empty()) {
        const size_t before = queue.size();
        uint32_t dropped = 0;
        const size_t length = KOSC::oscPackQueue(queue, buffer, sizeof buffer, dropped);
        check(length <= sizeof buffer);
        check(queue.size() < before);
        if (length > 0) {
            FuzzOscCollect sent;
            check(KOSC::oscDecodePacket(buffer, length, sent) == 0);
            check(sent.messages.size() + queue.size() + dropped == before);
        }
    }
    return 0;
}
