// How the panel element model reaches one physical control or indicator:
// every element is an IUnknownElement that hands out the interface of its
// kind by name and reports to at most one entity (the first observer) and
// one diagnostics client (the second observer), which then takes the
// reports over. The PLIO applications' adapters implement these.
//
// Colours (Expression::ColorFormat) are four bytes: byte 0 (bits 0-7) the
// level L, then red, green and blue; all 0xFF means "on", all zero "off".
//
// Threads: the panel thread only.
#ifndef UI_HUISYSTEM_HUIELEMENT_H
#define UI_HUISYSTEM_HUIELEMENT_H

#include <stdint.h>

#include "klib/klib_status.h"

namespace Expression {
typedef uint32_t ColorFormat;
}

namespace HUISYSTEM {

inline Expression::ColorFormat makeColor(uint8_t level, uint8_t red, uint8_t green, uint8_t blue) {
    return (uint32_t)level | ((uint32_t)red << 8) | ((uint32_t)green << 16) | ((uint32_t)blue << 24);
}
inline uint8_t colorLevel(Expression::ColorFormat c) { return (uint8_t)c; }
inline uint8_t colorRed(Expression::ColorFormat c) { return (uint8_t)(c >> 8); }
inline uint8_t colorGreen(Expression::ColorFormat c) { return (uint8_t)(c >> 16); }
inline uint8_t colorBlue(Expression::ColorFormat c) { return (uint8_t)(c >> 24); }

class IHUIElement {
public:
    virtual ~IHUIElement() {}
};

class IHUIElementObserver {
public:
    virtual kerr_t elementStateChanged(IHUIElement& element) = 0;
    virtual kerr_t elementRequestLogging(IHUIElement& element) = 0;
    virtual ~IHUIElementObserver() {}
};

class IUnknownElement : public IHUIElement {
public:
    // The kind interface of that exact name; 0x80000002 and null otherwise.
    virtual kerr_t queryInterface(const char* name, IHUIElement*& out) = 0;
    virtual kerr_t registerObserver(IHUIElementObserver& observer) = 0;
    virtual kerr_t unregisterObserver(IHUIElementObserver& observer) = 0;
    virtual kerr_t registerSecondObserver(IHUIElementObserver& observer) = 0;
    virtual kerr_t unregisterSecondObserver(IHUIElementObserver& observer) = 0;
};

// Getters with a status pointer store 0 there when they could answer, else
// 0x80000002 (value 0).
class IEncoderElement : public IHUIElement {
public:
    virtual int round(unsigned int* status) const = 0;
    // Clicks since the last read; reading clears them.
    virtual int lastticks(unsigned int* status) const = 0;
    virtual unsigned int lastspeed(unsigned int* status) const = 0;
    virtual kerr_t getLoggingInfo(unsigned int& count) const = 0;
};

class IFaderElement : public IHUIElement {
public:
    enum FADER_MOVED_REASON : int { REASON_NONE = 0, REASON_TOUCHED = 1, REASON_MOTOR = 2 };

    virtual unsigned int resolution(unsigned int* status) const = 0;
    virtual kerr_t setPosition(int position, unsigned char moveMode, bool awaitArrival, bool force) = 0;
    virtual kerr_t setIndivParameter(unsigned char* params, unsigned char count) = 0;
    virtual unsigned int position(unsigned int* status) const = 0;
    virtual unsigned int currentPosition(unsigned int* status) const = 0;
    virtual unsigned int status(unsigned int* status) const = 0;
    virtual unsigned int moveTime(unsigned int* status) const = 0;
    virtual unsigned long calibrateSamplingCount() const = 0;
    virtual kerr_t setCalibrateSampling(const unsigned short* values, unsigned long count) = 0;
    virtual kerr_t setCalibratePoints(const float* points, unsigned long count) = 0;
    virtual kerr_t getLoggingInfo(FADER_MOVED_REASON& reason, unsigned int& travel) const = 0;
};

class ILcdcElement : public IHUIElement {
public:
    virtual unsigned char getLcdBrigntness() const = 0;
    virtual kerr_t setLcdBrightness(unsigned char brightness) = 0;
};

class ILEDElement : public IHUIElement {
public:
    // 0 none, 1 to 10.
    typedef int LedBlinkType;
    enum LED_ELEMENT_INDIV_COLOR : int {
        COLOR_RED = 0,
        COLOR_GREEN = 1,
        COLOR_BLUE = 2,
        COLOR_EXTRA1 = 3,
        COLOR_EXTRA2 = 4,
        COLOR_EXTRA3 = 5,
        COLOR_ALL = 6,
    };

    virtual kerr_t setColor(const Expression::ColorFormat& color) = 0;
    virtual Expression::ColorFormat color(unsigned int* status) const = 0;
    virtual unsigned short getLedType() = 0;
    virtual kerr_t setFadeInOutSetting(unsigned char value, unsigned char fadeSwitch) = 0;
    virtual kerr_t setLedBlink(LedBlinkType type, bool oneShot) = 0;
    virtual kerr_t setLedBrightness(unsigned short brightness, LED_ELEMENT_INDIV_COLOR color) = 0;
    virtual kerr_t setLedOnOff(bool on, LED_ELEMENT_INDIV_COLOR color) = 0;
    virtual kerr_t setLedCtrlGoup(unsigned char group) = 0;
};

class ILEDsElement : public IHUIElement {
public:
    virtual unsigned long staticSize() const = 0;
    virtual kerr_t setColors(const Expression::ColorFormat* colors, unsigned long count) = 0;
    virtual kerr_t getColors(Expression::ColorFormat* colors, unsigned long count) const = 0;
    virtual kerr_t setLedsCtrlGoup(unsigned char group) = 0;
};

class ILcdElement : public IHUIElement {
public:
    // 1 text, 2 bitmap, 3 to 7 bars.
    typedef int Type;
    virtual kerr_t createItem(unsigned char item, Type type, short x, short y, unsigned short width,
                              unsigned short height) = 0;
    virtual kerr_t clearItem(unsigned char item) = 0;
    virtual kerr_t setGeometory(unsigned char item, short x, short y, unsigned short width,
                                unsigned short height) = 0;
    virtual kerr_t setInverse(unsigned char item, bool inverse) = 0;
    virtual kerr_t drawText(unsigned char item, const char* text, unsigned char font, unsigned char style,
                            unsigned char alignment) = 0;
    virtual kerr_t drawBar(unsigned char item, unsigned char first, unsigned char second) = 0;
    virtual kerr_t drawBitmap(unsigned char item, const unsigned char* data, unsigned long length) = 0;
};

class ISwitchElement : public IHUIElement {
public:
    virtual bool isConducted(unsigned int* status) const = 0;
    virtual unsigned int timestamp(unsigned int* status) const = 0;
};

class ITouchElement : public IHUIElement {
public:
    virtual bool isTouched(unsigned int* status) const = 0;
};

class ITouchPanelElement : public IHUIElement {
public:
    virtual unsigned short getXCoordinate() const = 0;
    virtual unsigned short getYCoordinate() const = 0;
    virtual unsigned char getZCoordinate() const = 0;
    virtual unsigned int getElapsedTime() const = 0;
    virtual unsigned char getStatus() const = 0;
};

}  // namespace HUISYSTEM

#endif
