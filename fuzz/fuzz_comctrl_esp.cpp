// The virtual-port stream as a unit drives it, under a script the input
// writes: the peer's bytes arrive in pieces of any size, the socket's send
// room changes (and a send may take less than the room it promised), the
// synchronisers hold, refuse, fail or answer (more than fits, too), ports are
// opened, closed and left without an observer, the buffers grow mid-frame
// and the connection is lost and made again. Throughout:
// - every payload a synchroniser takes is the next frame the peer sent to a
//   port it knows, byte for byte (frames to names it does not know are
//   skipped; a frame it cannot deliver ends the connection);
// - what goes to the socket is a run of whole frames, each naming one of
//   the stream's ports and no longer than its buffer has ever been, until a
//   send is cut short (which ends the connection);
// - no more is queued than the buffer holds, and nothing loops.
//
// Input: the first byte picks the buffer size; then steps of one code byte
// (its low seven bits the step, modulo 11; its top bit a variant) and its
// operands (see the switch below).
#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <string>

#include "comctrl/Core/ESP.h"
#include "comctrl/Core/tests/comctrl_test_util.h"
#include "fuzz_byte_reader.h"

using namespace ComControl;
using comctrltest::Bytes;
using fuzzinput::check;
using fuzzinput::Reader;

namespace {

// Ports 0 to 2 carry synchronisers, port 3 is never registered (its name is
// empty) and never opened.
const char* const kEspNames[] = {"MMIX", "E", "F", ""};
constexpr uint32_t kEspPorts = 4;
const uint32_t kEspSizes[] = {16, 64, 200, 1024};

// The port a 4-byte frame name reaches, as the stream looks it up (up to its
// first zero byte); kEspPorts for none.
uint32_t espPortOf(const uint8_t* name) {
    std::string key;
    for (int i = 0; i < 4 && name[i] != 0; ++i) key.push_back((char)name[i]);
    for (uint32_t p = 0; p < kEspPorts; ++p)
        if (key == kEspNames[p]) return p;
    return kEspPorts;
}

uint32_t espBe32(const uint8_t* p) {
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

// The connection: a send that is cut short, or made while disconnected,
// takes less than it was given.
class EspFuzzVCom : public comctrltest::FakeVCom {
public:
    kerr_t send(const void* data, uint32_t length, uint32_t& taken) override {
        if (!connected) {
            taken = 0;
            return VCOM::VCOM_E_STATE;
        }
        const uint32_t room = sendRoom > shortBy ? sendRoom - shortBy : 0;
        taken = std::min(length, room);
        sent.insert(sent.end(), (const uint8_t*)data, (const uint8_t*)data + taken);
        if (taken < length) cut = true;
        return taken == length ? 0 : VCOM::VCOM_E_PARTIAL;
    }
    uint32_t shortBy = 0;
    bool cut = false;
};

// What the peer sent since the connection was made, read as frames in step
// with the deliveries.
struct EspPeer {
    Bytes fed;
    size_t next = 0;  // start of the first frame not yet delivered

    // The next frame to a port the stream knows (skipping the others):
    // false when no whole frame is there.
    bool nextKnown(uint32_t& port, size_t& payload, uint32_t& length) {
        for (;;) {
            if (fed.size() - next < 8) return false;
            length = espBe32(&fed[next + 4]);
            if (fed.size() - next - 8 < length) return false;
            port = espPortOf(&fed[next]);
            payload = next + 8;
            next += 8 + (size_t)length;
            if (port != kEspPorts) return true;
        }
    }
};

// A synchroniser whose answers follow its plan: what to do with the next
// events, how long an answer to write and how many times to ask to be called
// again.
class EspScriptObserver : public IPortObserver {
public:
    enum Action : uint8_t { TAKE, HOLD, NO_ROOM, FAIL, ANSWER, ANSWER_TOO_LONG };

    kerr_t event(uint8_t* out, uint32_t capacity, uint32_t* length, const uint8_t* in, uint32_t inLength,
                 uint8_t* flags) override {
        *length = 0;
        check(out != nullptr || capacity == 0);
        if (in != nullptr) {
            if (inLength > 0) (void)*(volatile const uint8_t*)(in + inLength - 1);
            check(inLength <= stream->bufferSize());
            if (action == HOLD) {
                action = TAKE;  // one hold per plan
                *flags |= PORT_FLAG_HOLD;
                return 0;
            }
        }
        switch (action) {
        case NO_ROOM: return (kerr_t)0x80000001;
        case FAIL: return (kerr_t)0x80000002;
        default: break;
        }
        if (in != nullptr && *checking) {
            uint32_t port = 0, length = 0;
            size_t payload = 0;
            check(peer->nextKnown(port, payload, length));
            check(port == index && length == inLength && memcmp(peer->fed.data() + payload, in, inLength) == 0);
        }
        if (action == ANSWER || action == ANSWER_TOO_LONG) {
            const uint32_t want = action == ANSWER ? std::min(answerLength, capacity) : capacity + 1;
            if (out != nullptr) memset(out, 0x5A, std::min(want, capacity));
            *length = want;
        }
        if (moreLeft > 0) {
            --moreLeft;
            *flags |= PORT_FLAG_MORE;
        }
        return 0;
    }

    void plan(uint8_t code) {
        action = (Action)(code % 6);
        answerLength = (uint32_t)(code >> 3 & 7) * 9;
        moreLeft = code >> 6;
    }

    Action action = TAKE;
    uint32_t answerLength = 0;
    uint32_t moreLeft = 0;
    uint32_t index = 0;
    const ESP* stream = nullptr;
    EspPeer* peer = nullptr;
    const bool* checking = nullptr;
};

struct EspRig {
    explicit EspRig(uint32_t size) : esp(kEspPorts, size), largest(size) {
        for (uint32_t p = 0; p < 3; ++p) {
            observers[p].index = p;
            observers[p].stream = &esp;
            observers[p].peer = &peer;
            observers[p].checking = &checking;
        }
        (void)esp.registerVPortObserver(0, kEspNames[0], &observers[0]);
        (void)esp.registerVPortObserver(1, kEspNames[1], &observers[1]);
        (void)esp.registerVPortObserver(2, kEspNames[2], nullptr);
        connect();
    }

    void connect() {
        vcom.connected = true;
        vcom.cut = false;
        vcom.pieces.clear();
        vcom.sent.clear();
        sentChecked = 0;
        peer = EspPeer();
        esp.setCorePort(&vcom);
        (void)esp.openPort(0);
        (void)esp.openPort(1);
        checking = true;
    }

    // The socket's stream: whole frames of the stream's ports, however the
    // sends cut them, up to a send that was cut short.
    void checkSent() {
        while (!vcom.cut && vcom.sent.size() - sentChecked >= 8) {
            const uint8_t* header = &vcom.sent[sentChecked];
            check(espPortOf(header) < 3);
            const uint32_t length = espBe32(header + 4);
            check(length + 8 <= largest);
            if (vcom.sent.size() - sentChecked - 8 < length) break;
            sentChecked += 8 + (size_t)length;
        }
    }

    void afterStep() {
        check(esp.queuedBytes() <= esp.bufferSize());
        // Once the connection is gone its frames are no longer followed.
        if (!vcom.connected) checking = false;
        checkSent();
    }

    ESP esp;
    EspFuzzVCom vcom;
    EspPeer peer;
    EspScriptObserver observers[3];
    uint32_t largest;
    size_t sentChecked = 0;
    bool checking = true;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    Reader in{data, size};
    EspRig rig(kEspSizes[in.byte() % 4]);
    for (int step = 0; step < 1024 && !in.done(); ++step) {
        const uint8_t code = in.byte();
        switch ((code & 0x7F) % 11) {
        case 0: {
            // The peer's next bytes, in one piece.
            const size_t n = in.byte();
            Bytes piece;
            for (size_t i = 0; i < n && !in.done(); ++i) piece.push_back(in.byte());
            if (piece.empty()) break;
            rig.vcom.feed(piece);
            if (rig.checking) rig.peer.fed.insert(rig.peer.fed.end(), piece.begin(), piece.end());
            break;
        }
        case 1: (void)rig.esp.onReceived(); break;
        case 2: (void)rig.esp.onSent(); break;
        case 3: {
            static const uint32_t kRooms[] = {0, 1, 8, 9, 20, 100, 15000, 15000};
            rig.vcom.sendRoom = kRooms[in.byte() % 8];
            rig.vcom.shortBy = code & 0x80 ? in.byte() % 4 : 0;
            break;
        }
        case 4: (void)rig.esp.writeRequest(kEspNames[in.byte() % 4]); break;
        case 5: rig.observers[in.byte() % 3].plan(in.byte()); break;
        case 6: {
            const uint32_t port = in.byte() % kEspPorts;
            (void)(code & 0x80 ? rig.esp.closePort(port) : rig.esp.openPort(port));
            break;
        }
        case 7: {
            // A synchroniser leaves its port or comes back to it.
            const uint32_t port = in.byte() % 3;
            (void)rig.esp.registerVPortObserver(port, kEspNames[port], code & 0x80 ? nullptr : &rig.observers[port]);
            break;
        }
        case 8: {
            static const uint32_t kGrowTo[] = {0, 8, 64, 300, 2000, 15000};
            const uint32_t to = kGrowTo[in.byte() % 6];
            if (rig.esp.expandBufferSize(to) == 0) rig.largest = std::max(rig.largest, rig.esp.bufferSize());
            break;
        }
        case 9: rig.vcom.connected = false; break;
        default: rig.connect(); break;
        }
        rig.afterStep();
    }
    // What is left goes out or is held, in bounded turns.
    rig.vcom.sendRoom = 15000;
    rig.vcom.shortBy = 0;
    for (int turn = 0; turn < 8; ++turn) {
        (void)rig.esp.onSent();
        rig.afterStep();
    }
    return 0;
}
