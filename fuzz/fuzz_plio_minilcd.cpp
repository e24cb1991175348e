// The mini-LCD application under random interface calls (display, region,
// frame and set indices in and out of range, texts of any length, bitmaps,
// bars, diagnostics, supervisor mode, resets) with exchanges in output
// areas of random size between them, then drained. Every output area and
// every text or bitmap is a heap block of exactly its size, so a read or
// write past one shows; the commands must fit their area and carry no more
// than a region's 64 data bytes.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <memory>
#include <vector>

#include "UI/PLIO/App/AppMiniLcd.h"
#include "fuzz_byte_reader.h"

namespace {

void checkMiniLcdModel(const PLIO::AppMiniLcd& app) {
    for (unsigned char l = 0; l < 2; ++l) {
        const PLIO::AppMiniLcd::MiniLcd* d = app.lcd(l);
        for (unsigned int r = 0; d && d->active && r < d->regionCount; ++r) {
            const PLIO::AppMiniLcd::Region& region = d->regions[r];
            fuzzinput::check(region.dataLength <= PLIO::AppMiniLcd::DATA_SIZE);
            fuzzinput::check(region.sentOffset <= region.dataLength);
            if (region.type == PLIO::AppMiniLcd::REGION_TEXT && region.dataLength > 0)
                fuzzinput::check(region.data[region.dataLength - 1] == 0);
        }
    }
}

void miniLcdExchange(PLIO::AppMiniLcd& app, unsigned long capacity, bool* more) {
    std::unique_ptr<unsigned char[]> out(new unsigned char[capacity ? capacity : 1]);
    unsigned long length = 0;
    unsigned char status = 0;
    (void)app.event(capacity ? out.get() : nullptr, capacity, length, nullptr, 0, status);
    fuzzinput::check(length <= capacity);
    if (length > 0) {
        // Data commands: header and at most the 64 data bytes.
        if (out[0] == 0x40) fuzzinput::check(length <= 4 + PLIO::AppMiniLcd::DATA_SIZE);
        if (out[0] == 0x41) fuzzinput::check(length <= 5 + PLIO::AppMiniLcd::DATA_SIZE - 1);
    }
    if (more) *more = (status & 1) != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzinput::Reader in{data, size};
    PLIO::AppMiniLcd app(2, 2, 2);
    (void)app.activateLcd(0, 2, 6, 128, 64);
    (void)app.activateLcd(1, 0, 3, 96, 32);
    (void)app.getLcdElement(0, 1, 3, 0, 0, 64, 32);
    (void)app.getLcdElement(1, 0, 1, 0, 0, 96, 32);
    (void)app.getLedElement(in.byte() & 1, 1, 2, 3, 4);
    (void)app.reset();
    int supervisor = 0;
    for (int step = 0; step < 256 && !in.done(); ++step) {
        const uint8_t op = in.byte();
        // Indices a little beyond every range.
        const unsigned char lcd = in.byte() % 4, region = in.byte() % 12;
        switch (op % 16) {
        case 0: (void)app.region_Create(lcd, region, in.byte() % 4, in.byte() % 4); break;
        case 1: (void)app.region_Destroy(lcd, region); break;
        case 2:
            (void)app.region_SetGeometory(lcd, region, (short)(in.byte() << 8 | in.byte()), (short)in.byte(),
                                          in.byte(), in.byte());
            break;
        case 3: (void)app.region_SetColorProfile(lcd, region, in.byte()); break;
        case 4: (void)app.region_SetBarProfile(lcd, region, in.byte()); break;
        case 5: (void)app.region_SetFont(lcd, region, in.byte(), in.byte()); break;
        case 6: {
            const size_t n = in.byte() % 100;
            std::unique_ptr<char[]> text(new char[n + 1]);
            for (size_t i = 0; i < n; ++i) text[i] = (char)(in.byte() | 1);
            text[n] = 0;
            const unsigned char alignment = in.byte();
            (void)app.region_SetText(lcd, region, text.get(), alignment & 1 ? &alignment : nullptr);
            break;
        }
        case 7: (void)app.region_SetBar(lcd, region, in.byte(), in.byte()); break;
        case 8: {
            const size_t n = in.byte() % 80;
            std::unique_ptr<unsigned char[]> bits(new unsigned char[n ? n : 1]);
            for (size_t i = 0; i < n; ++i) bits[i] = in.byte();
            (void)app.region_SetBitmap(lcd, region, bits.get(), n);
            break;
        }
        case 9: (void)app.frame_SetVisible(lcd, region % 4, in.byte() & 1); break;
        case 10: (void)app.led_SetBrightness(lcd, in.byte(), in.byte(), in.byte(), in.byte()); break;
        case 11: (void)app.setOverallBrightness((float)in.byte() / 200.0f, in.byte()); break;
        case 12: {
            const unsigned char code = in.byte();
            switch (in.byte() % 5) {
            case 0: (void)app.diag_Create(lcd, region, (PLIO::AppMiniLcd::Type)(code % 4)); break;
            case 1: (void)app.diag_SetText(lcd, region, "diagnostics text", code & 1 ? &code : nullptr); break;
            case 2: (void)app.diag_SetBarProfile(lcd, region, code); break;
            case 3: (void)app.diag_SetBrightness(code % 6, (unsigned short)(code * 16)); break;
            default: (void)app.diag_Destroy(lcd, region); break;
            }
            break;
        }
        case 13:
            if (supervisor > 0 && (op & 0x80)) {
                (void)app.setSupervisorMode(false);
                --supervisor;
            } else if (supervisor < 3) {
                (void)app.setSupervisorMode(true);
                ++supervisor;
            }
            break;
        case 14: (void)app.reset(); break;
        default: miniLcdExchange(app, in.byte(), nullptr); break;
        }
        checkMiniLcdModel(app);
    }
    while (supervisor-- > 0) (void)app.setSupervisorMode(false);
    // Drained in whole areas: everything pending goes out in bounded turns.
    bool more = true;
    for (int turn = 0; turn < 4000 && more; ++turn) miniLcdExchange(app, 255, &more);
    fuzzinput::check(!more);
    checkMiniLcdModel(app);
    // Drained means sent: no record may keep a mark the searches missed.
    for (unsigned char l = 0; l < 2; ++l) {
        const PLIO::AppMiniLcd::MiniLcd* d = app.lcd(l);
        for (unsigned int f = 0; f < d->frameCount; ++f) fuzzinput::check(d->frames[f].dirty == 0);
        for (unsigned int r = 0; r < d->regionCount; ++r) {
            // A reset drops the pending destroys (the sub-CPU starts afresh): their marks may stay.
            const unsigned char left = d->regions[r].active ? d->regions[r].dirty : d->regions[r].dirty & 0x7F;
            fuzzinput::check(left == 0);
        }
    }
    return 0;
}
