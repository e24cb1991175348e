#include "MiniLcd/MiniLcdDirectApi.h"

#include "MiniLcd/minilcd_heap.h"

namespace MINILCD {

MiniLcdDirectApi::~MiniLcdDirectApi() { destroyObjects(models_); }

int32_t MiniLcdDirectApi::initialize(uint8_t cpuCount) {
    if (models_) return MINILCD_E_TWICE;
    if (cpuCount == 0) return MINILCD_E_NO_MEMORY;
    models_ = makeObjects<MiniLcdApi>(cpuCount, "MiniLcdApi");
    if (!models_) return MINILCD_E_NO_MEMORY;
    cpuCount_ = cpuCount;
    initialized_ = true;
    return MINILCD_OK;
}

int32_t MiniLcdDirectApi::getCpuIdRange(IdRange& range, uint8_t cpu) const {
    return makeIdRange(range, cpu, cpuCount_);
}

template <class F>
int32_t MiniLcdDirectApi::forCpus(uint8_t cpu, F f) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    IdRange range;
    if (getCpuIdRange(range, cpu) != MINILCD_OK) return MINILCD_E_RANGE;
    return forEachOfRange(range, models_, f);
}

int32_t MiniLcdDirectApi::initCPU(uint8_t cpu, uint8_t lcdCount, uint8_t ledCount) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    if (cpu >= cpuCount_) return MINILCD_E_RANGE;
    return models_[cpu].initialize(lcdCount, ledCount) == MINILCD_OK ? MINILCD_OK : MINILCD_E_SOME_FAILED;
}

int32_t MiniLcdDirectApi::makeLCD(uint8_t cpu, uint8_t lcd, uint16_t width, uint16_t height, uint8_t bpp,
                                  IFrameBuffCallback* callback) {
    return forCpus(cpu, [&](MiniLcdApi& m) { return m.makeLCD(lcd, width, height, bpp, callback); });
}

int32_t MiniLcdDirectApi::stopLCD(uint8_t cpu, uint8_t lcd) {
    return forCpus(cpu, [&](MiniLcdApi& m) { return m.stopLCD(lcd); });
}

int32_t MiniLcdDirectApi::startLCD(uint8_t cpu, uint8_t lcd, bool force) {
    return forCpus(cpu, [&](MiniLcdApi& m) { return m.startLCD(lcd, force); });
}

int32_t MiniLcdDirectApi::deleteObjects(uint8_t cpu, uint8_t lcd) {
    return forCpus(cpu, [&](MiniLcdApi& m) { return m.deleteObjects(lcd); });
}

int32_t MiniLcdDirectApi::makePopup(uint8_t cpu, uint8_t lcd, uint8_t popup, uint16_t width, uint16_t height) {
    return forCpus(cpu, [&](MiniLcdApi& m) { return m.makePopup(lcd, popup, width, height); });
}

int32_t MiniLcdDirectApi::movePopup(uint8_t cpu, uint8_t lcd, uint8_t popup, short x, short y) {
    return forCpus(cpu, [&](MiniLcdApi& m) { return m.movePopup(lcd, popup, x, y); });
}

int32_t MiniLcdDirectApi::showPopup(uint8_t cpu, uint8_t lcd, uint8_t popup, bool show) {
    return forCpus(cpu, [&](MiniLcdApi& m) { return show ? m.showPopup(lcd, popup) : m.hidePopup(lcd, popup); });
}

int32_t MiniLcdDirectApi::animatePopup(uint8_t cpu, uint8_t lcd, uint8_t popup, short x, short y,
                                       TimeLine::TIMELINE_TYPE curve, uint8_t interval, bool repeat) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    const uint16_t ms = getAnimateInterval(interval);
    if (ms == 0) return MINILCD_E_RANGE;
    return forCpus(cpu, [&](MiniLcdApi& m) {
        return m.animatePopup(lcd, popup, x, y, curve, ms, repeat ? 0 : 1, false);
    });
}

int32_t MiniLcdDirectApi::makeRegion(uint8_t cpu, uint8_t lcd, uint8_t region, uint8_t frame, REGIONTYPE type,
                                     uint8_t textLength, short x, short y, uint16_t width, uint16_t height) {
    return forCpus(cpu, [&](MiniLcdApi& m) {
        return m.makeRegion(lcd, region, frame, type, textLength, x, y, width, height);
    });
}

int32_t MiniLcdDirectApi::resizeRegion(uint8_t cpu, uint8_t lcd, uint8_t region, short x, short y, uint16_t width,
                                       uint16_t height) {
    return forCpus(cpu, [&](MiniLcdApi& m) { return m.resizeRegion(lcd, region, x, y, width, height); });
}

int32_t MiniLcdDirectApi::setRegionColor(uint8_t cpu, uint8_t lcd, uint8_t region, COLORPAT pattern,
                                         BLINKSPEED speed, bool foregroundBlink, bool backgroundBlink) {
    return forCpus(cpu, [&](MiniLcdApi& m) {
        return m.setRegionColor(lcd, region, pattern, speed, foregroundBlink, backgroundBlink);
    });
}

int32_t MiniLcdDirectApi::setRegionFont(uint8_t cpu, uint8_t lcd, uint8_t region, uint8_t fontId,
                                        ENCTYPE encoding, XALIGNMODE xMode, YALIGNMODE yMode, bool flag0,
                                        bool flag1, bool flag2, short xOffset, short yOffset) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    const T_FONT_COLLECTION* font = getFontCollection(fontId);
    if (!font) return MINILCD_E_RANGE;
    const uint32_t enc = getStrEncodingId(encoding);
    return forCpus(cpu, [&](MiniLcdApi& m) {
        const int32_t a = m.setRegionFont(lcd, region, font, enc, flag0, flag1, flag2);
        const int32_t b = m.setRegionTextPos(lcd, region, xMode, yMode, xOffset, yOffset);
        return a != MINILCD_OK ? a : b;
    });
}

int32_t MiniLcdDirectApi::setRegionBarType(uint8_t cpu, uint8_t lcd, uint8_t region, BARTYPE type,
                                           BARDIR direction) {
    return forCpus(cpu, [&](MiniLcdApi& m) { return m.setRegionBarType(lcd, region, type, direction); });
}

int32_t MiniLcdDirectApi::drawRegionText(uint8_t cpu, uint8_t lcd, uint8_t region, const char* text) {
    return forCpus(cpu, [&](MiniLcdApi& m) { return m.drawRegionText(lcd, region, text, 0, true); });
}

int32_t MiniLcdDirectApi::drawRegionBitmap(uint8_t cpu, uint8_t lcd, uint8_t region, const uint8_t* data,
                                           unsigned long length) {
    return forCpus(cpu, [&](MiniLcdApi& m) { return m.drawRegionBitmap(lcd, region, 0, data, length); });
}

int32_t MiniLcdDirectApi::drawRegionBar(uint8_t cpu, uint8_t lcd, uint8_t region, uint8_t from, uint8_t to) {
    return forCpus(cpu, [&](MiniLcdApi& m) { return m.drawRegionBar(lcd, region, from, to); });
}

int32_t MiniLcdDirectApi::clearRegion(uint8_t cpu, uint8_t lcd, uint8_t region) {
    return forCpus(cpu, [&](MiniLcdApi& m) { return m.clearRegion(lcd, region); });
}

int32_t MiniLcdDirectApi::setContrast(uint8_t cpu, uint8_t lcd, uint8_t contrast) {
    return forCpus(cpu, [&](MiniLcdApi& m) { return m.setContrast(lcd, contrast); });
}

int32_t MiniLcdDirectApi::setBasicBrightness(uint8_t cpu, uint8_t value) {
    return forCpus(cpu, [&](MiniLcdApi& m) { return m.setBasicBrightness(value); });
}

int32_t MiniLcdDirectApi::setLED(uint8_t cpu, uint8_t led, uint16_t b1, uint16_t b2, uint16_t b3, uint16_t b4) {
    return forCpus(cpu, [&](MiniLcdApi& m) { return m.setLED(led, b1, b2, b3, b4); });
}

int32_t MiniLcdDirectApi::blinkLED(uint8_t cpu, uint8_t led, LIGHTBLINK_TYPE type, uint16_t b1, uint16_t b2,
                                   uint16_t b3, uint16_t b4) {
    return forCpus(cpu, [&](MiniLcdApi& m) { return m.blinkLED(led, type, b1, b2, b3, b4); });
}

int32_t MiniLcdDirectApi::changeMode(uint8_t cpu, CPUMODE mode) {
    return forCpus(cpu, [&](MiniLcdApi& m) { return m.changeMode(mode); });
}

int32_t MiniLcdDirectApi::syncTrigger(uint32_t) { return initialized_ ? MINILCD_OK : MINILCD_E_NOT_READY; }

int32_t MiniLcdDirectApi::onTimer(uint32_t ms) {
    return forCpus(MINILCD_ALL, [&](MiniLcdApi& m) { return m.onTimer(ms); });
}

FrameBuff& MiniLcdDirectApi::getCompositeFrameBuff(uint8_t cpu, uint8_t lcd) const {
    const MiniLcdApi* m = model(cpu);
    return m ? m->getCompositeFrameBuff(lcd) : gNullFrameBuff;
}

FrameBuff& MiniLcdDirectApi::getFrameBuff(uint8_t cpu, uint8_t lcd, uint8_t popup) const {
    const MiniLcdApi* m = model(cpu);
    return m ? m->getFrameBuff(lcd, popup) : gNullFrameBuff;
}

}  // namespace MINILCD
