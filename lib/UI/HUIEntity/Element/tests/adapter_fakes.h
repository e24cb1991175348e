// Recording stand-ins for the applications behind the element adapters.
#ifndef UI_HUIENTITY_ELEMENT_TESTS_ADAPTER_FAKES_H
#define UI_HUIENTITY_ELEMENT_TESTS_ADAPTER_FAKES_H

#include <map>
#include <string>
#include <vector>

#include "UI/HUISystem/HUIElement.h"
#include "UI/PLIO/AppPrivateInterfaces.h"

namespace adaptertest {

// Records each move in order and keeps the last parameter block, so a test can check what the
// adapter sent and how often.
struct FakeFader : PLIO::AppFader_PrivateInterface {
    struct Move {
        unsigned long id;
        unsigned int position;
        int mode;  // -1 the raw form
    };
    std::vector<Move> moves;
    std::vector<unsigned char> params;
    unsigned char paramCount = 0;
    unsigned int resolution() const override { return 1024; }
    // The form without a mode is recorded as -1, a value that the unsigned char mode of the other
    // form can never produce.
    kerr_t setPosition(unsigned long id, unsigned int position, bool) override {
        moves.push_back({id, position, -1});
        return 0;
    }
    kerr_t setPosition(unsigned long id, unsigned int position, unsigned char mode, bool) override {
        moves.push_back({id, position, mode});
        return 0;
    }
    kerr_t setIndivParam(unsigned long, unsigned char* p, unsigned char count) override {
        // Copies 23 bytes whatever the count says, so the adapter must hand over a full block even
        // when only part of it changed. The count is kept apart for the test to compare.
        params.assign(p, p + 23);
        paramCount = count;
        return 0;
    }
    unsigned int position(unsigned long) const override { return 0; }
    unsigned long calibrateSamplingCount() const override { return 3; }
    kerr_t setCalibrateSampling(unsigned long, const unsigned short*, unsigned long) override { return 0; }
    // The one call of this fake that is refused; the value is negative as a kerr_t, which is how a
    // failure is recognised.
    kerr_t setCalibratePoints(unsigned long, const float*, unsigned long) override { return (kerr_t)0x80000000; }
};

// Writes frame calls and most region calls as text into one list, so a test can compare their
// order as well as their values. The strings are matched exactly, so a change of wording here has
// to be made in the tests too.
struct FakeMiniLcd : PLIO::AppMiniLcd_PrivateInterface {
    std::vector<std::string> calls;
    unsigned char lastStyle = 0, lastCode = 0;
    unsigned char levels[4] = {};
    void note(const std::string& s) { calls.push_back(s); }
    kerr_t frame_SetVisible(unsigned char, unsigned char, bool v) override {
        note(v ? "frame on" : "frame off");
        return 0;
    }
    kerr_t region_Create(unsigned char, unsigned char r, unsigned char, unsigned char t) override {
        // The region number comes first, then the region type. std::to_string() prints the
        // unsigned char as a number, so region 10 of type 2 reads "create 10 2".
        note("create " + std::to_string(r) + " " + std::to_string(t));
        return 0;
    }
    kerr_t region_Destroy(unsigned char, unsigned char r) override {
        note("destroy " + std::to_string(r));
        return 0;
    }
    kerr_t region_SetGeometory(unsigned char, unsigned char, short, short, unsigned short, unsigned short) override {
        note("geometry");
        return 0;
    }
    kerr_t region_GetGeometory(unsigned char, unsigned char, short*, short*, unsigned short*, unsigned short*) override {
        return 0;
    }
    kerr_t region_SetColorProfile(unsigned char, unsigned char, unsigned char) override { return 0; }
    kerr_t region_SetBarProfile(unsigned char, unsigned char, unsigned char p) override {
        note("profile " + std::to_string(p));
        return 0;
    }
    kerr_t region_SetFont(unsigned char, unsigned char, unsigned char, unsigned char style) override {
        lastStyle = style;
        return 0;
    }
    kerr_t region_SetText(unsigned char, unsigned char, const char*, const unsigned char* code) override {
        // Copies the byte during the call, because the adapter passes the address of a local
        // variable that is gone afterwards.
        lastCode = *code;
        return 0;
    }
    kerr_t region_SetBar(unsigned char, unsigned char, unsigned char a, unsigned char b) override {
        note("bar " + std::to_string(a) + " " + std::to_string(b));
        return 0;
    }
    kerr_t region_SetBitmap(unsigned char, unsigned char, const unsigned char*, unsigned long) override { return 0; }
    kerr_t led_SetBrightness(unsigned char, unsigned char a, unsigned char b, unsigned char c, unsigned char d) override {
        levels[0] = a, levels[1] = b, levels[2] = c, levels[3] = d;
        return 0;
    }
};

// LED records by number; every setter call is counted.
struct FakeLeds : PLIO::AppLed_PrivateInterface {
    // The map creates a record on first access, so an LED that was never set reads as dark with
    // brightness and rate 0.
    struct Rec {
        unsigned short brightness = 0;
        unsigned char rate = 0;
        bool light = false;
    };
    std::map<unsigned short, Rec> recs;
    std::map<Led*, unsigned short> ids;
    // Counts setLight, setRate and setBrightness. It goes up before the null test, so refused
    // calls are included; fade and sub-brightness calls are not counted, and blink calls have
    // their own counter.
    int sends = 0;
    // The handle is the LED number plus one, made into a pointer that is never dereferenced.
    // Without the offset LED 0 would look like a null handle; LED 5 becomes the value 6, and rec()
    // subtracts the one again.
    Led* handle(unsigned short id) { return reinterpret_cast<Led*>(static_cast<uintptr_t>(id) + 1); }
    Rec& rec(Led* led) { return recs[(unsigned short)(reinterpret_cast<uintptr_t>(led) - 1)]; }

    // 0xFFFF is the number without an LED, and its null handle makes the counted setters answer an
    // error.
    Led* ledIdToObject(unsigned short id) override { return id == 0xFFFF ? nullptr : handle(id); }
    kerr_t setLight(Led* led, bool on) override {
        ++sends;
        if (!led) return (kerr_t)0x80000000;
        rec(led).light = on;
        return 0;
    }
    // The const_cast is needed because rec() may insert a record. Asking about an unknown LED
    // therefore adds a dark entry to recs.
    bool light(Led* led) const override { return led && const_cast<FakeLeds*>(this)->rec(led).light; }
    kerr_t setRate(Led* led, unsigned char r) override {
        ++sends;
        if (!led) return (kerr_t)0x80000000;
        rec(led).rate = r;
        return 0;
    }
    // Answers a fixed 0, as do the brightness getters; a test that wants the value set has to look
    // in recs.
    unsigned char rate(Led*) const override { return 0; }
    kerr_t setBrightness(Led* led, unsigned short b) override {
        ++sends;
        if (!led) return (kerr_t)0x80000000;
        rec(led).brightness = b;
        return 0;
    }
    unsigned short brightness(Led*) const override { return 0; }
    kerr_t setSubbrightness(Led*, unsigned short) override { return 0; }
    unsigned short subbrightness(Led*) const override { return 0; }
    kerr_t setGroupValue(unsigned long, unsigned short) override { return 0; }
    unsigned short groupValue(unsigned long) const override { return 0; }
    kerr_t setFadeInOut(Led*, unsigned char, unsigned char) override { return 0; }
    kerr_t setLEDBlinkSequence(Led*, LedBlinkType, bool) override {
        ++blinks;
        return 0;
    }
    kerr_t setLEDFunction(unsigned char, unsigned char) override { return 0; }
    HUISYSTEM::PNLMutex* getMutex() override { return nullptr; }
    int blinks = 0;
};

// Counts calls without looking at the element. One observer registered with several elements
// therefore adds their reports up, which a test has to allow for in its numbers.
struct CountingObserver : HUISYSTEM::IHUIElementObserver {
    int changed = 0, logged = 0;
    kerr_t elementStateChanged(HUISYSTEM::IHUIElement&) override {
        ++changed;
        return 0;
    }
    kerr_t elementRequestLogging(HUISYSTEM::IHUIElement&) override {
        ++logged;
        return 0;
    }
};

}  // namespace adaptertest

#endif
