// The panel line's receive side: bytes off the line, split anywhere, through
// the port's frame scanner, the wrapper's split-and-route and a frame layer
// with two recording applications. The input is a script of good frames,
// noise, frames with a bad checksum and split points (first byte even), or
// raw line bytes (first byte odd). Scripted input must deliver every good
// PLIO frame once and in order; raw input must only stay inside its buffers.
#include <stddef.h>
#include <stdint.h>

#include <memory>
#include <vector>

#include "UI/PLIO/AbstractApp.h"
#include "UI/PLIO/ComPort/CommPortMac.h"
#include "UI/PLIO/CommPortWrapperForUnderPort.h"
#include "UI/PLIO/CoreStack.h"
#include "fuzz_byte_reader.h"
#include "klib/klib_cfg.h"
#include "klib/tests/klib_quiet_log.h"
#include "oswrap/oswrap.h"

namespace {

typedef std::vector<uint8_t> StreamBytes;

class StreamRecorder : public PLIO::AbstractApp {
public:
    StreamRecorder(unsigned char id, std::vector<StreamBytes>& log) : AbstractApp(id), m_Log(log) {}
    bool eventCommunication(unsigned char*, unsigned long, unsigned long&, const unsigned char* in,
                            unsigned long inLength, unsigned char&) override {
        fuzzinput::check(inLength <= 255);
        if (in) {
            StreamBytes frame = {application()};
            frame.insert(frame.end(), in, in + inLength);
            m_Log.push_back(frame);
        }
        return true;
    }

private:
    std::vector<StreamBytes>& m_Log;
};

class QuietPanel : public PLIO::ICommPortWrapperObserver {
public:
    kerr_t onUpdatePanelRequested() override { return 0; }
};

void appendU2S(StreamBytes& line, uint8_t port, const StreamBytes& payload, bool goodSum) {
    const size_t l = payload.size() + 1;
    line.insert(line.end(), {0x55, 0x32, 0x53, port, (uint8_t)(l >> 8), (uint8_t)l});
    uint8_t sum = 0;
    for (uint8_t b : payload) sum = (uint8_t)(sum + b);
    line.insert(line.end(), payload.begin(), payload.end());
    line.push_back((uint8_t)((0x100 - sum) ^ (goodSum ? 0 : 0x5A)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The illegal-frame line of raw input would flood the run.
    static klibtest::QuietLog quiet;
    static const kerr_t started = (KLIB::SetLogBackend(&quiet), oswrap_init());
    (void)started;
    if (size == 0) return 0;
    fuzzinput::Reader in{data, size};
    const bool scripted = (in.byte() & 1) == 0;

    std::vector<StreamBytes> delivered;
    std::vector<StreamBytes> expected;
    StreamRecorder sw(0x41, delivered), enc(0x42, delivered);
    std::unique_ptr<COMM::CommPortMac> port(new COMM::CommPortMac(0));
    QuietPanel panel;
    PLIO::CommPortWrapperForUnderPort wrapper(*port, panel);
    PLIO::CoreStack stack(8, nullptr, nullptr);
    (void)stack.setPort(wrapper.makeSubPort(0, 3, 48));
    stack.setSubCpuAddr(48);
    fuzzinput::check(stack.registerApplication(sw) == 0 && stack.registerApplication(enc) == 0);

    StreamBytes line;
    std::vector<size_t> cuts;
    if (scripted) {
        bool noiseLast = false;
        while (!in.done() && line.size() < 6000) {
            const uint8_t op = in.byte() % 4;
            const bool wasNoise = noiseLast;
            noiseLast = op == 1 || (op == 3 && wasNoise);
            if (op == 0) {
                // A good frame of up to three PLIO frames.
                StreamBytes payload;
                const int frames = 1 + in.byte() % 3;
                for (int f = 0; f < frames; ++f) {
                    const uint8_t pick = in.byte();
                    const uint8_t address = (pick & 0x08) ? 49 : 48;
                    const uint8_t app = (pick & 0x03) == 0 ? 0x00 : (pick & 0x03) == 1 ? 0x41 : (pick & 0x03) == 2 ? 0x42 : 0x43;
                    const uint8_t n = in.byte() % 60;
                    StreamBytes body;
                    for (uint8_t i = 0; i < n; ++i) body.push_back(in.byte());
                    payload.insert(payload.end(), {address, n, app});
                    payload.insert(payload.end(), body.begin(), body.end());
                    if (address == 48 && n > 0 && (app == 0x41 || app == 0x42)) {
                        StreamBytes frame = {app};
                        frame.insert(frame.end(), body.begin(), body.end());
                        expected.push_back(frame);
                    }
                }
                appendU2S(line, (uint8_t)(1 + in.byte() % 5), payload, true);
            } else if (op == 1 && !noiseLast) {
                // Noise that cannot begin a header, short enough that it
                // and the next frame share the scan buffer.
                const uint8_t n = in.byte() % 64;
                for (uint8_t i = 0; i < n; ++i) line.push_back((uint8_t)(in.byte() | 0x80));
            } else if (op == 2) {
                StreamBytes payload = {48, 1, 0x41, in.byte()};
                appendU2S(line, 3, payload, false);
            } else {
                cuts.push_back(line.size());
            }
        }
    } else {
        while (!in.done()) {
            const uint8_t b = in.byte();
            if (b == 0xFE && !in.done()) {
                cuts.push_back(line.size());
                continue;
            }
            line.push_back(b);
        }
    }
    cuts.push_back(line.size());

    // Every piece as one read, then the retries a refusal asks for.
    unsigned char buffer[PLIO::CommPortWrapperForUnderPort::RECEIVE_BUFFER_SIZE];
    size_t at = 0;
    for (size_t cut : cuts) {
        if (cut < at) continue;
        unsigned int got = 0;
        (void)port->receiveBytes(line.data() + at, (unsigned int)(cut - at), buffer, sizeof buffer, got);
        fuzzinput::check(got <= sizeof buffer);
        (void)wrapper.onRceivePacketManage(buffer, got);
        for (int retry = 0; retry < 1000 && wrapper.hasPendingData(); ++retry)
            (void)wrapper.onCommPortTriggered(0, PLIO::CommPortWrapperForUnderPort::TRIGGER_READ);
        fuzzinput::check(!wrapper.hasPendingData());
        at = cut;
    }
    if (scripted) fuzzinput::check(delivered == expected);
    return 0;
}
