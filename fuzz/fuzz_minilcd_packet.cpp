// Packet payloads from outside into the receiver of a made sub-CPU model
// (two LCDs of 1 and 8 bits with a popup and regions of every kind), with
// timer ticks between them: nothing is read past a payload's length (each
// payload sits in a buffer of exactly its size) and no drawing leaves its
// buffers. The input read as a text also travels through the writer and the
// loopback in pieces and must arrive as sent, drawn as the direct front end
// draws it.
//
// Input: a flags byte (its low bits: the milliseconds between ticks), then
// records of a length byte and that many payload bytes.
#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "MiniLcd/MiniLcdDirectApi.h"
#include "MiniLcd/MiniLcdReceiver.h"
#include "MiniLcd/TextRegion.h"
#include "MiniLcd/tests/minilcd_test_model.h"
#include "fuzz_byte_reader.h"

using fuzzinput::check;

namespace {

void makeModel(MINILCD::MiniLcdApi& m) {
    using namespace MINILCD;
    check(m.initialize(2, 2) == 0);
    check(m.makeLCD(0, 128, 32, 1, nullptr) == 0);
    check(m.makeLCD(1, 64, 32, 8, nullptr) == 0);
    check(m.makePopup(255, 1, 40, 16) == 0);
    check(m.makeRegion(255, 0, 0, REGIONTYPE_TEXT, 40, 0, 0, 64, 16) == 0);
    check(m.makeRegion(255, 1, 0, REGIONTYPE_BITMAP, 0, 40, 16, 16, 8) == 0);
    check(m.makeRegion(255, 2, 1, REGIONTYPE_BAR, 0, 0, 0, 40, 8) == 0);
    check(m.makeRegion(255, 3, 1, REGIONTYPE_TEXT, 12, 0, 8, 40, 8) == 0);
    check(m.setRegionFont(255, 0, &sFont_Mixer6x7, 0, false, false, false) == 0);
}

// The text through the writer and the receiver, and through the direct front end.
void reassemble(const std::string& text) {
    using namespace MINILCD;
    minilcdtest::SubCpus sub(1);
    minilcdtest::LoopbackRemoteApi remote;
    MiniLcdDirectApi direct;
    check(remote.initialize(1) == 0);
    remote.attach(sub.receivers());
    check(direct.initialize(1) == 0);
    for (IMiniLcdApi* api : {(IMiniLcdApi*)&remote, (IMiniLcdApi*)&direct}) {
        check(api->initCPU(0, 1, 0) == 0);
        check(api->makeLCD(0, 0, 160, 48, 16, nullptr) == 0);
        check(api->makeRegion(0, 0, 1, 0, REGIONTYPE_TEXT, 255, 0, 0, 160, 48) == 0);
        check(api->setRegionFont(0, 0, 1, 12, ENCTYPE_UTF8, XALIGN_CENTER, YALIGN_CENTER, false, false, false, 0, 0) ==
              0);
        check(api->drawRegionText(0, 0, 1, text.c_str()) == 0);
    }
    const std::string kept = text.substr(0, 255);
    auto& sent = static_cast<MiniLcdFrameBuff&>(sub.model(0).getCompositeFrameBuff(0));
    auto& drawn = static_cast<MiniLcdFrameBuff&>(direct.getCompositeFrameBuff(0, 0));
    check(kept == static_cast<TextRegion&>(sent.getRegion(1)).getText());
    check(kept == static_cast<TextRegion&>(drawn.getRegion(1)).getText());
    T_IMAGEAREA a, b;
    check(sent.getFrameBuff(0).getImageArea(a) == 0 && drawn.getFrameBuff(0).getImageArea(b) == 0);
    check(minilcdtest::pixelBytes(a) == minilcdtest::pixelBytes(b));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 4096) return 0;
    oswrap_test_Freeze1ms(1);
    oswrap_test_Set1msCount(0xFFFFF000u);  // the counter wraps during the run
    fuzzinput::Reader in{data, size};
    const uint8_t flags = in.byte();

    MINILCD::MiniLcdApi model;
    makeModel(model);
    MINILCD::MiniLcdReceiver receiver;
    check(receiver.initialize(model) == 0);
    while (!in.done()) {
        const size_t length = in.byte();
        const size_t take = length < size - in.at ? length : size - in.at;
        std::vector<uint8_t> payload(data + in.at, data + in.at + take);
        in.at += take;
        receiver.onReceived(payload.empty() ? nullptr : payload.data(), payload.size());
        oswrap_test_Advance1ms(flags & 0x3F);
        model.onTimer(0);
        uint16_t b[4];
        model.getLED(1, b[0], b[1], b[2], b[3]);
    }

    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    text = text.substr(0, strnlen(text.c_str(), 600));
    reassemble(text);
    return 0;
}
