#include "MiniLcd/MiniLcdApi.h"

#include "MiniLcd/minilcd_heap.h"

namespace MINILCD {

// ---- free functions -------------------------------------------------------------

uint16_t getAnimateInterval(uint8_t index) {
    static const uint16_t kIntervals[8] = {100, 300, 500, 750, 1000, 1500, 2000, 3000};
    return index < 8 ? kIntervals[index] : 0;
}

uint32_t getStrEncodingId(ENCTYPE encoding) {
    return (encoding >= ENCTYPE_SHIFT_JIS && encoding <= ENCTYPE_UTF16LE) ? (uint32_t)encoding : 0;
}

const T_FONT_COLLECTION* getFontCollection(uint8_t id) {
    static const T_FONT_COLLECTION* const kFonts[15] = {
        &sFont_Mixer5x7p,
        &sFont_Mixer6x6,
        &sFont_Mixer6x7,
        &sFont_Mixer6x7ext,
        &sFont_Mixer7x10,
        &sFont_Mixer11x15,
        &sFont_Mixer16x19,
        &sFont_MPlusHelvetica12,
        &sFont_MPlusHelvetica12b,
        &sFont_MPlusHelvetica12bt,
        &sFont_MPlusHelvetica12bMixer6x7,
        &sFont_MPlusHelvetica12btMixer6x7,
        &sFont_Ricoh9m_Multi,
        &sFont_Ricoh9m_Latin1,
        &sFont_Ricoh9m_ShiftJIS,
    };
    return id < 15 ? kFonts[id] : nullptr;
}

int32_t changeSubCPUMode(CPUMODE mode) { return mode <= CPUMODE_FIRMWARE_UPDATE ? MINILCD_OK : MINILCD_E_FAIL; }

int32_t correctSubCPUTickCountMs(uint32_t) { return MINILCD_OK; }

// ---- the model ------------------------------------------------------------------

MiniLcdApi::~MiniLcdApi() {
    if (initialized_) deleteAll();
}

int32_t MiniLcdApi::initialize(uint8_t lcdCount, uint8_t ledCount) {
    if (initialized_) return MINILCD_E_TWICE;
    if (lcdCount == 0 || lcdCount == MINILCD_ALL) return MINILCD_E_RANGE;
    lcds_ = makeObjects<MiniLcdFrameBuff>(lcdCount, "MiniLcdFrameBuff");
    leds_ = ledCount ? makeObjects<MiniLcdLed>(ledCount, "MiniLcdLed") : nullptr;
    if (!lcds_ || (ledCount && !leds_)) {
        destroyObjects(lcds_);
        destroyObjects(leds_);
        lcds_ = nullptr;
        leds_ = nullptr;
        return MINILCD_E_NO_MEMORY;
    }
    lcdCount_ = lcdCount;
    ledCount_ = ledCount;
    initialized_ = true;
    return MINILCD_OK;
}

int32_t MiniLcdApi::deleteAll() {
    if (!initialized_) return MINILCD_E_NOT_READY;
    destroyObjects(lcds_);
    destroyObjects(leds_);
    lcds_ = nullptr;
    leds_ = nullptr;
    lcdCount_ = 0;
    ledCount_ = 0;
    initialized_ = false;
    return MINILCD_OK;
}

int32_t MiniLcdApi::getLcdIdRange(IdRange& range, uint8_t id) const { return makeIdRange(range, id, lcdCount_); }

int32_t MiniLcdApi::getLedIdRange(IdRange& range, uint8_t id) const { return makeIdRange(range, id, ledCount_); }

template <class F>
int32_t MiniLcdApi::forLcds(uint8_t lcd, F f) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    IdRange range;
    if (getLcdIdRange(range, lcd) != MINILCD_OK) return MINILCD_E_RANGE;
    return forEachOfRange(range, lcds_, f);
}

template <class F>
int32_t MiniLcdApi::forRegions(uint8_t lcd, uint8_t region, F f) {
    return forLcds(lcd, [&](MiniLcdFrameBuff& l) {
        Region& r = l.getRegion(region);
        return r.isNull() ? MINILCD_OK : f(r);
    });
}

template <class F>
int32_t MiniLcdApi::forLeds(uint8_t led, F f) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    IdRange range;
    if (getLedIdRange(range, led) != MINILCD_OK) return MINILCD_E_RANGE;
    return forEachOfRange(range, leds_, f);
}

FrameBuff& MiniLcdApi::getCompositeFrameBuff(uint8_t lcd) const {
    if (!initialized_ || lcd >= lcdCount_) return gNullFrameBuff;
    return lcds_[lcd];
}

FrameBuff& MiniLcdApi::getFrameBuff(uint8_t lcd, uint8_t popup) const {
    if (!initialized_ || lcd >= lcdCount_) return gNullFrameBuff;
    return lcds_[lcd].getFrameBuff(popup);
}

int32_t MiniLcdApi::makeLCD(uint8_t lcd, uint16_t width, uint16_t height, uint8_t bpp,
                            IFrameBuffCallback* callback) {
    return forLcds(lcd, [&](MiniLcdFrameBuff& l) { return l.initialize(width, height, bpp, callback); });
}

int32_t MiniLcdApi::stopLCD(uint8_t lcd) {
    return forLcds(lcd, [](MiniLcdFrameBuff& l) { return l.stopLCD(); });
}

int32_t MiniLcdApi::startLCD(uint8_t lcd, bool force) {
    return forLcds(lcd, [&](MiniLcdFrameBuff& l) { return l.startLCD(force); });
}

int32_t MiniLcdApi::deleteObjects(uint8_t lcd) {
    return forLcds(lcd, [](MiniLcdFrameBuff& l) { return l.deleteObjects(); });
}

bool MiniLcdApi::isLCDRunning(uint8_t lcd) const {
    IdRange range;
    if (!initialized_ || getLcdIdRange(range, lcd) != MINILCD_OK) return false;
    for (uint32_t i = range.first; i < range.end; ++i)
        if (!lcds_[i].isLCDRunning()) return false;
    return true;
}

int32_t MiniLcdApi::makePopup(uint8_t lcd, uint8_t popup, uint16_t width, uint16_t height) {
    if (popup == 0) return initialized_ ? MINILCD_E_RANGE : MINILCD_E_NOT_READY;
    return forLcds(lcd, [&](MiniLcdFrameBuff& l) { return l.makePopup(popup, width, height); });
}

int32_t MiniLcdApi::movePopup(uint8_t lcd, uint8_t popup, short x, short y) {
    if (popup == 0) return initialized_ ? MINILCD_E_RANGE : MINILCD_E_NOT_READY;
    return forLcds(lcd, [&](MiniLcdFrameBuff& l) { return l.movePopup(popup, x, y); });
}

int32_t MiniLcdApi::showPopup(uint8_t lcd, uint8_t popup) {
    if (popup == 0) return initialized_ ? MINILCD_E_RANGE : MINILCD_E_NOT_READY;
    return forLcds(lcd, [&](MiniLcdFrameBuff& l) { return l.showPopup(popup); });
}

int32_t MiniLcdApi::hidePopup(uint8_t lcd, uint8_t popup) {
    if (popup == 0) return initialized_ ? MINILCD_E_RANGE : MINILCD_E_NOT_READY;
    return forLcds(lcd, [&](MiniLcdFrameBuff& l) { return l.hidePopup(popup); });
}

int32_t MiniLcdApi::animatePopup(uint8_t lcd, uint8_t popup, short x, short y, TimeLine::TIMELINE_TYPE curve,
                                 uint16_t durationMs, uint8_t loops, bool reverse) {
    if (popup == 0) return initialized_ ? MINILCD_E_RANGE : MINILCD_E_NOT_READY;
    return forLcds(lcd, [&](MiniLcdFrameBuff& l) {
        return l.animatePopup(popup, x, y, curve, durationMs, loops, reverse);
    });
}

bool MiniLcdApi::isPopupVisible(uint8_t lcd, uint8_t popup) const {
    IdRange range;
    if (!initialized_ || getLcdIdRange(range, lcd) != MINILCD_OK) return false;
    if (popup == 0) return true;
    bool found = false;
    for (uint32_t i = range.first; i < range.end; ++i) {
        const FrameBuff& layer = lcds_[i].getFrameBuff(popup);
        if (layer.isNull()) continue;
        if (!layer.isVisible()) return false;
        found = true;
    }
    return found;
}

int32_t MiniLcdApi::makeRegion(uint8_t lcd, uint8_t region, uint8_t frame, REGIONTYPE type, uint8_t textLength,
                               short x, short y, uint16_t width, uint16_t height) {
    return forLcds(lcd, [&](MiniLcdFrameBuff& l) {
        return l.makeRegion(region, frame, type, textLength, x, y, width, height);
    });
}

bool MiniLcdApi::isRegionExist(uint8_t lcd, uint8_t region) const {
    IdRange range;
    if (!initialized_ || getLcdIdRange(range, lcd) != MINILCD_OK) return false;
    for (uint32_t i = range.first; i < range.end; ++i)
        if (lcds_[i].getRegion(region).isNull()) return false;
    return true;
}

int32_t MiniLcdApi::resizeRegion(uint8_t lcd, uint8_t region, short x, short y, uint16_t width, uint16_t height) {
    return forRegions(lcd, region, [&](Region& r) { return r.resize(x, y, width, height); });
}

int32_t MiniLcdApi::setRegionColor(uint8_t lcd, uint8_t region, COLORPAT pattern, BLINKSPEED speed,
                                   bool foregroundBlink, bool backgroundBlink) {
    return forRegions(lcd, region,
                      [&](Region& r) { return r.setColor(pattern, foregroundBlink, backgroundBlink, speed); });
}

int32_t MiniLcdApi::setRegionFont(uint8_t lcd, uint8_t region, const T_FONT_COLLECTION* font,
                                  unsigned int encoding, bool flag0, bool flag1, bool flag2) {
    return forRegions(lcd, region, [&](Region& r) { return r.setFont(font, encoding, flag0, flag1, flag2); });
}

int32_t MiniLcdApi::setRegionTextPos(uint8_t lcd, uint8_t region, XALIGNMODE xMode, YALIGNMODE yMode,
                                     short xOffset, short yOffset) {
    return forRegions(lcd, region, [&](Region& r) { return r.setTextPos(xMode, yMode, xOffset, yOffset); });
}

int32_t MiniLcdApi::setRegionBarType(uint8_t lcd, uint8_t region, BARTYPE type, BARDIR direction) {
    return forRegions(lcd, region, [&](Region& r) { return r.setBarType(type, direction); });
}

int32_t MiniLcdApi::drawRegionText(uint8_t lcd, uint8_t region, const char* text, unsigned long length,
                                   bool replace) {
    return forRegions(lcd, region, [&](Region& r) { return r.drawText(text, length, replace); });
}

int32_t MiniLcdApi::drawRegionBitmap(uint8_t lcd, uint8_t region, uint16_t offset, const uint8_t* data,
                                     unsigned long length) {
    return forRegions(lcd, region, [&](Region& r) { return r.drawBitmap(offset, data, length); });
}

int32_t MiniLcdApi::drawRegionBar(uint8_t lcd, uint8_t region, uint8_t from, uint8_t to) {
    return forRegions(lcd, region, [&](Region& r) { return r.drawBar(from, to); });
}

int32_t MiniLcdApi::clearRegion(uint8_t lcd, uint8_t region) {
    return forRegions(lcd, region, [](Region& r) { return r.clear(); });
}

int32_t MiniLcdApi::setContrast(uint8_t lcd, uint8_t contrast) {
    return forLcds(lcd, [&](MiniLcdFrameBuff& l) { return l.setContrast(contrast); });
}

int32_t MiniLcdApi::getContrast(uint8_t lcd, uint8_t& contrast) const {
    contrast = 0;
    if (!initialized_) return MINILCD_E_NOT_READY;
    if (lcd >= lcdCount_) return MINILCD_E_RANGE;
    contrast = lcds_[lcd].getContrast();
    return MINILCD_OK;
}

int32_t MiniLcdApi::setBasicBrightness(uint8_t value) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    basicBrightness_ = value;
    return MINILCD_OK;
}

int32_t MiniLcdApi::getBasicBrightness(uint8_t& value) const {
    value = 0;
    if (!initialized_) return MINILCD_E_NOT_READY;
    value = basicBrightness_;
    return MINILCD_OK;
}

int32_t MiniLcdApi::setLED(uint8_t led, uint16_t b1, uint16_t b2, uint16_t b3, uint16_t b4) {
    return forLeds(led, [&](MiniLcdLed& l) { return l.setBrightness(b1, b2, b3, b4); });
}

int32_t MiniLcdApi::getLED(uint8_t led, uint16_t& b1, uint16_t& b2, uint16_t& b3, uint16_t& b4) const {
    b1 = b2 = b3 = b4 = 0;
    if (!initialized_) return MINILCD_E_NOT_READY;
    if (led >= ledCount_) return MINILCD_E_RANGE;
    return leds_[led].getBrightness(b1, b2, b3, b4);
}

int32_t MiniLcdApi::blinkLED(uint8_t led, LIGHTBLINK_TYPE type, uint16_t b1, uint16_t b2, uint16_t b3,
                             uint16_t b4) {
    return forLeds(led, [&](MiniLcdLed& l) { return l.blink(type, b1, b2, b3, b4); });
}

int32_t MiniLcdApi::changeMode(CPUMODE mode) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    return changeSubCPUMode(mode);
}

int32_t MiniLcdApi::syncTrigger(uint32_t ms) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    return correctSubCPUTickCountMs(ms);
}

int32_t MiniLcdApi::onTimer(uint32_t ms) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    for (uint32_t i = 0; i < lcdCount_; ++i) lcds_[i].run(ms);
    return MINILCD_OK;
}

}  // namespace MINILCD
