// Event, file and directory messages from the peer: every decoder, the
// answer size of an event, and the messenger's receive step with an
// executor. Decoded texts and data must lie inside the message, and no
// answer may be longer than the room it was given.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "comctrl/Core/DirectorySynchronizeProtocol.h"
#include "comctrl/Core/EventMessenger.h"
#include "comctrl/Core/FileTransfererProtocol.h"

using namespace ComControl;

namespace {

// Its two outcomes, 0 and a failure code, let one message take both the accepted and the refused
// path of whoever calls the executor.
struct Executor : IEventExecutor {
    kerr_t execute(uint32_t, const char* name, const char* text) override {
        // strlen walks the name to its terminator, so a name passed on without one would be read
        // past its end here. A name of 23 characters is accepted, one of 24 refused.
        return name != nullptr && text != nullptr && strlen(name) <= 23 ? 0 : (kerr_t)0x80000001;
    }
};

// Bounds of the message under test, end exclusive. They must be set before the first decode of a
// run, as inside and insideText compare against them.
const uint8_t* g_begin = nullptr;
const uint8_t* g_end = nullptr;

// Null passes, since a decoder may leave a pointer unset. A range that ends exactly at g_end is
// still within the message.
void inside(const void* p, size_t n) {
    if (p == nullptr) return;
    const uint8_t* b = (const uint8_t*)p;
    if (b < g_begin || b + n > g_end) abort();
}
void insideText(const char* t) {
    if (t == nullptr) return;
    // Settles that t points into the message before the subtraction below, which would otherwise
    // give a meaningless length.
    inside(t, 1);
    // The terminator counts as part of the text. If the last three bytes are "abc" with no zero
    // after them, strnlen stops at 3, 4 bytes are asked for, and inside aborts.
    inside(t, strnlen(t, (size_t)(g_end - (const uint8_t*)t)) + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A heap copy of exactly size bytes, so that a read past the message leaves the allocation,
    // where an address sanitizer can see it.
    std::vector<uint8_t> message(data, data + size);
    const uint8_t* m = message.data();
    const uint32_t n = (uint32_t)size;
    g_begin = m;
    g_end = m + size;
    typedef FileTransfererProtocol F;
    const char *name = nullptr, *path = nullptr, *text = nullptr;
    uint32_t a = 0, b = 0, c = 0, d = 0;
    const uint8_t* chunk = nullptr;
    bool last = false;
    static Executor executor;

    // Every decoder gets the same bytes, whatever command they carry. The outputs are shared
    // between the calls, so they are checked only after a call that succeeded.
    if (EventMessengerProtocol::Decode_Event(m, n, &executor, 240, &a, &name, &text) >= 0) {
        insideText(name);
        insideText(text);
    }
    if (EventMessengerProtocol::Decode_EventAnswer(m, n, &a, &name, &text, &b) >= 0) {
        insideText(name);
        insideText(text);
    }
    if (F::Decode_StartSend(m, n, &name, &path, &a, &b) >= 0) insideText(path);
    if (F::Decode_StartSendAnswer(m, n, &name, &path, &a, &b) >= 0) insideText(path);
    if (F::Decode_ReqSend(m, n, &name, &path, &a) >= 0) insideText(path);
    if (F::Decode_Remove(m, n, &name, &path, &a) >= 0) insideText(path);
    if (F::Decode_Cancel(m, n, &name, &path, &a) >= 0) insideText(name);
    if (F::Decode_SendAnswer(m, n, &name, &path, &a, &b, &c, &d) >= 0) insideText(path);
    if (F::Decode_Send(m, n, &name, &path, &a, &chunk, &b, &last, &c) >= 0) {
        insideText(name);
        inside(chunk, b);
    }
    for (uint32_t command : {0x040101u, 0x040110u, 0x040201u, 0x040210u, 0x040301u, 0x040310u})
        if (DirectorySynchronizeProtocol::Decode(m, n, command, &name, &a, &b) >= 0) insideText(name);

    uint32_t answerSize = 0;
    (void)EventMessengerProtocol::GetAnswerSize(&answerSize, 0x11, m, n);
    // The messenger and its executor are set up once and kept for all runs.
    static EventMessenger messenger;
    static bool ready = messenger.setExecutor("Event", &executor, 240) == 0;
    (void)ready;
    uint8_t reply[1200];
    // The message is received three times: with no buffer at all, with 40 bytes and with 1200. At
    // room 0 the reported length must therefore be 0.
    for (uint32_t room : {0u, 40u, (uint32_t)sizeof reply}) {
        uint32_t length = 0;
        uint8_t flags = 0;
        (void)messenger.eventReceived(room ? reply : nullptr, room, &length, m, n, &flags);
        if (length > room) abort();
    }
    return 0;
}
