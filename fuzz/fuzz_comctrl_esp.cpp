// The virtual-port stream reading a peer's byte stream: the input is cut at
// every split point into two socket reads and fed through onReceived and
// onSent, with an observer that answers, holds or refuses by turns. The
// stream must never read or write outside its buffers, never loop, and keep
// its receive state consistent.
#include <stdint.h>
#include <stdlib.h>

#include "comctrl/Core/ESP.h"
#include "comctrl/Core/tests/comctrl_test_util.h"

using namespace ComControl;
using namespace comctrltest;

namespace {

class TurnObserver : public IPortObserver {
public:
    kerr_t event(uint8_t* out, uint32_t capacity, uint32_t* length, const uint8_t* in, uint32_t inLength,
                 uint8_t* flags) override {
        *length = 0;
        const unsigned turn = m_Turn++;
        if (in != nullptr) {
            if (inLength > 0) (void)*(volatile const uint8_t*)(in + inLength - 1);
            if (turn % 5 == 1) {
                *flags |= PORT_FLAG_HOLD;
                return 0;
            }
            if (turn % 7 == 3) return (kerr_t)0x80000001;
            if (out != nullptr && capacity >= 4 && turn % 3 == 0) {
                out[0] = out[1] = out[2] = out[3] = 0x11;
                *length = 4;
            }
        }
        return 0;
    }

private:
    unsigned m_Turn = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    const Bytes bytes(data, data + size);
    for (size_t split = 0; split <= size; ++split) {
        FakeVCom vcom;
        TurnObserver mix, event;
        ESP esp(3, 64);
        (void)esp.registerVPortObserver(0, "MMIX", &mix);
        (void)esp.registerVPortObserver(1, "E", &event);
        (void)esp.registerVPortObserver(2, "F", nullptr);
        esp.setCorePort(&vcom);
        (void)esp.openPort(0);
        (void)esp.openPort(1);
        vcom.feed(Bytes(bytes.begin(), bytes.begin() + split));
        vcom.feed(Bytes(bytes.begin() + split, bytes.end()));
        for (int round = 0; round < 64 && vcom.connected; ++round) {
            kerr_t r = esp.onReceived();
            if (r == 1) r = esp.onSent();
            if (vcom.pieces.empty() && r != 1) break;
        }
        if (esp.queuedBytes() > esp.bufferSize()) abort();
    }
    return 0;
}
