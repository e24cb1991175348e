// Received payloads through the input applications: the first byte picks
// the application, the rest is its payload, copied to a block of its own
// size so that a read past it shows. Each application parses it in its
// exchange and delivers it in the element update.
//   0: the switch application (0x41): at most 32 cues, each of a served key.
//   1: the fader application (0xC7): state records of calibrated faders,
//      then an exchange in a buffer whose size the first byte picks.
//   2: the fader calibration mapping on points and samplings from the
//      input, with margins from the input.
//   3: the encoder application (0x42): click records of served encoders,
//      read back as ticks and speed steps.
//   4: the touch-sense application (0x43), in switch or AD mode as the
//      payload's length picks, delivered to elements or the observer.
//   5: the volume application (0x44): knob records of three knobs.
//   6: the touch-panel application (0x48): event records of served ids
//      (no GUI root here, so its sender stays unbound and posts nothing).
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <memory>
#include <vector>

#include "UI/HUIEntity/Element/AppFaderElement.h"
#include "UI/HUIEntity/Element/AppSwitchElement.h"
#include "UI/HUIEntity/Element/AppEncoderElement.h"
#include "UI/PLIO/App/AppEncoder.h"
#include "UI/PLIO/App/AppFader.h"
#include "UI/PLIO/App/AppSwitch.h"
#include "UI/PLIO/App/AppTouch.h"
#include "UI/PLIO/App/AppVolume.h"
#include "UI/PLIO/AppTouchPanel/AppTouchPanel.h"
#include "fuzz_byte_reader.h"

namespace {

void switchInput(const uint8_t* payload, size_t length) {
    static PLIO::AppSwitch* app = [] {
        PLIO::AppSwitch* a = new PLIO::AppSwitch(48);
        // Keys 0 to 47: most records match, so the queue can fill.
        for (unsigned char id = 0; id < 48; ++id) (void)a->getElement(id);
        return a;
    }();
    unsigned long outLength = 0;
    unsigned char status = 0;
    (void)app->event(nullptr, 0, outLength, payload, length, status);
    fuzzinput::check(outLength == 0);
    fuzzinput::check(app->cueCount() <= PLIO::AppSwitch::CUE_CAPACITY);
    for (unsigned int i = 0; i < app->cueCount(); ++i) fuzzinput::check(app->cue(i).target->id < 48);
    (void)app->eventUpdateElement();
    fuzzinput::check(app->cueCount() == 0);
}

void faderInput(const uint8_t* payload, size_t length) {
    static PLIO::AppFader* app = [] {
        PLIO::AppFader* a = new PLIO::AppFader(8);
        for (unsigned char id = 0; id < 8; ++id) (void)a->getElement(id);
        const float points[] = {0.0f, 0.25f, 0.5f, 1.0f};
        (void)a->setCalibratePoints(0, points, 4);
        const unsigned short sampled[] = {3, 250, 700, 1020};
        (void)a->setCalibrateSampling(1, sampled, 4);
        a->initParam(true);
        a->addFilter(0x88);
        (void)a->reset();
        return a;
    }();
    unsigned long outLength = 0;
    unsigned char status = 0;
    (void)app->event(nullptr, 0, outLength, payload, length, status);
    (void)app->eventUpdateElement();
    for (unsigned char id = 0; id < 8; ++id) {
        (void)app->setPosition(id, app->position(id), 2, (id & 1) != 0);
        fuzzinput::check(app->position(id) <= 0xFFFF);
    }
    unsigned char out[255];
    const unsigned long capacity = length ? payload[0] % sizeof out : 0;
    outLength = 0;
    (void)app->event(out, capacity, outLength, nullptr, 0, status);
    fuzzinput::check(outLength <= capacity);
}

void transformInput(const uint8_t* payload, size_t length) {
    // Input: x (2 bytes), margins (1 byte each), then pairs of 16-bit values.
    if (length < 4) return;
    const unsigned short x = (unsigned short)(payload[0] << 8 | payload[1]);
    const unsigned short fromMargin = payload[2], toMargin = payload[3];
    std::vector<unsigned short> from, to;
    for (size_t o = 4; o + 4 <= length && from.size() < 16; o += 4) {
        from.push_back((unsigned short)(payload[o] << 8 | payload[o + 1]));
        to.push_back((unsigned short)(payload[o + 2] << 8 | payload[o + 3]));
    }
    const unsigned short y =
        PLIO::AppFader::transform(x, from.data(), to.data(), from.size(), fromMargin, toMargin);
    if (from.empty()) {
        fuzzinput::check(y == x);
        return;
    }
    (void)y;
}

void encoderInput(const uint8_t* payload, size_t length) {
    static PLIO::AppEncoder* app = [] {
        PLIO::AppEncoder* a = new PLIO::AppEncoder(8);
        for (unsigned char id = 0; id < 8; ++id) (void)a->getElement((unsigned char)(id * 3), 0, 1 + id % 3);
        (void)a->reset();
        return a;
    }();
    unsigned long outLength = 0;
    unsigned char status = 0;
    (void)app->event(nullptr, 0, outLength, payload, length, status);
    for (unsigned char id = 0; id < 24; id += 3) {
        unsigned int st = 0;
        const unsigned int speed = app->lastspeed(id, &st);
        fuzzinput::check(speed >= 1 && speed <= 10);
        (void)app->lastticks(id, &st);
    }
    app->decay(length ? payload[0] * 100u : 0u);
}

struct FuzzTouchObserver : PLIO::IAppTouchDiagnosticsObserver {
    void onTouchChanged(unsigned long long, unsigned char id, bool, unsigned char) override {
        fuzzinput::check(id < 8);
    }
};

void touchInput(const uint8_t* payload, size_t length) {
    static FuzzTouchObserver observer;
    static PLIO::AppTouch* app = [] {
        PLIO::AppTouch* a = new PLIO::AppTouch(8, 0);
        for (unsigned char id = 0; id < 8; ++id) (void)a->getElement(id);
        (void)a->reset();
        return a;
    }();
    // The length picks the mode and whether supervisor mode is on.
    (void)app->setObserver(length & 1 ? &observer : nullptr, 0, (length & 2) != 0);
    const bool supervisor = (length & 4) != 0;
    if (supervisor) (void)app->setSupervisorMode(true);
    unsigned char out[255];
    unsigned long outLength = 0;
    unsigned char status = 0;
    (void)app->event(out, sizeof out, outLength, payload, length, status);
    fuzzinput::check(outLength <= 2);
    (void)app->notifyUpdateElement();
    if (supervisor) (void)app->setSupervisorMode(false);
}

void volumeInput(const uint8_t* payload, size_t length) {
    static PLIO::AppVolume* app = [] {
        PLIO::AppVolume* a = new PLIO::AppVolume(3);
        for (unsigned long i = 0; i < 3; ++i) (void)a->getElement(i);
        return a;
    }();
    unsigned char out[16];
    unsigned long outLength = 0;
    unsigned char status = 0;
    (void)app->event(out, sizeof out, outLength, payload, length, status);
    fuzzinput::check(outLength == 0);
    (void)app->notifyUpdateElement();
    fuzzinput::check(app->volume(3) == 0);
}

void touchPanelInput(const uint8_t* payload, size_t length) {
    static PLIO::AppTouchPanel* app = [] {
        PLIO::AppTouchPanel* a = new PLIO::AppTouchPanel(8);
        for (unsigned char id = 0; id < 16; id += 2) (void)a->getElement(id);
        return a;
    }();
    unsigned long outLength = 0;
    unsigned char status = 0;
    (void)app->event(nullptr, 0, outLength, payload, length, status);
    for (unsigned char id = 0; id < 16; id += 2) {
        const PLIO::AppTouchPanel::TouchEvent* e = app->touchEvent(id);
        fuzzinput::check(e != nullptr && e->x <= 4095 && e->y <= 4095 && e->kind >= 0 && e->kind <= 3);
    }
    fuzzinput::check(app->touchEvent(1) == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t length = size - 1;
    std::unique_ptr<uint8_t[]> payload(new uint8_t[length ? length : 1]);
    if (length) memcpy(payload.get(), data + 1, length);
    const uint8_t kApplications = 7;
    switch (data[0] % kApplications) {
    case 4:
        touchInput(length ? payload.get() : nullptr, length);
        break;
    case 5:
        volumeInput(length ? payload.get() : nullptr, length);
        break;
    case 6:
        touchPanelInput(length ? payload.get() : nullptr, length);
        break;
    case 3:
        encoderInput(length ? payload.get() : nullptr, length);
        break;
    case 1:
        faderInput(length ? payload.get() : nullptr, length);
        break;
    case 2:
        transformInput(length ? payload.get() : nullptr, length);
        break;
    default:
        switchInput(length ? payload.get() : nullptr, length);
        break;
    }
    return 0;
}
