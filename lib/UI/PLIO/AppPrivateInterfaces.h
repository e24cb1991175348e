// The narrow interfaces through which element adapters call back into the
// PLIO applications: an adapter holds one of these, never the application
// class. Each application derives from its interface; what every operation
// does, and which take the app-stack mutex, is the application's own.
#ifndef UI_PLIO_APPPRIVATEINTERFACES_H
#define UI_PLIO_APPPRIVATEINTERFACES_H

#include "klib/klib_status.h"

namespace HUISYSTEM {
class PNLMutex;
}

namespace PLIO {

class AppEncoder_PrivateInterface {
public:
    // The signed sum of clicks since the last read (reading clears it).
    virtual int lastticks(unsigned char id, unsigned int* status) const = 0;
    // The speed step, 1 to 10.
    virtual unsigned int lastspeed(unsigned char id, unsigned int* status) const = 0;
    virtual ~AppEncoder_PrivateInterface() {}
};

class AppFader_PrivateInterface {
public:
    virtual unsigned int resolution() const = 0;
    // A raw position.
    virtual kerr_t setPosition(unsigned long id, unsigned int position, bool modeBit) = 0;
    // A calibrated position with a move mode.
    virtual kerr_t setPosition(unsigned long id, unsigned int position, unsigned char mode, bool awaitArrival) = 0;
    virtual kerr_t setIndivParam(unsigned long id, unsigned char* params, unsigned char count) = 0;
    virtual unsigned int position(unsigned long id) const = 0;
    virtual unsigned long calibrateSamplingCount() const = 0;
    virtual kerr_t setCalibrateSampling(unsigned long id, unsigned short const* values, unsigned long count) = 0;
    virtual kerr_t setCalibratePoints(unsigned long id, float const* fractions, unsigned long count) = 0;
    virtual ~AppFader_PrivateInterface() {}
};

class AppLcd_PrivateInterface {
public:
    virtual kerr_t setLcdBackLight(unsigned long id, unsigned char brightness) = 0;
    virtual ~AppLcd_PrivateInterface() {}
};

class AppLed_PrivateInterface {
public:
    // One LED's record, owned by the application; a handle to adapters.
    struct Led;
    // 0 no blinking, 1 to 5 the blink patterns.
    typedef unsigned int LedBlinkType;

    virtual Led* ledIdToObject(unsigned short id) = 0;
    virtual kerr_t setLight(Led* led, bool on) = 0;
    virtual bool light(Led* led) const = 0;
    virtual kerr_t setRate(Led* led, unsigned char rate) = 0;
    virtual unsigned char rate(Led* led) const = 0;
    virtual kerr_t setBrightness(Led* led, unsigned short brightness) = 0;
    virtual unsigned short brightness(Led* led) const = 0;
    virtual kerr_t setSubbrightness(Led* led, unsigned short brightness) = 0;
    virtual unsigned short subbrightness(Led* led) const = 0;
    virtual kerr_t setGroupValue(unsigned long index, unsigned short value) = 0;
    virtual unsigned short groupValue(unsigned long index) const = 0;
    virtual kerr_t setFadeInOut(Led* led, unsigned char fadeSwitch, unsigned char fadeValue) = 0;
    virtual kerr_t setLEDBlinkSequence(Led* led, LedBlinkType type, bool oneShot) = 0;
    virtual kerr_t setLEDFunction(unsigned char a, unsigned char b) = 0;
    virtual HUISYSTEM::PNLMutex* getMutex() = 0;
    virtual ~AppLed_PrivateInterface() {}
};

class AppMiniLcd_PrivateInterface {
public:
    virtual kerr_t frame_SetVisible(unsigned char lcd, unsigned char frame, bool visible) = 0;
    // Region type 0 text, 1 bitmap, 2 bar.
    virtual kerr_t region_Create(unsigned char lcd, unsigned char region, unsigned char frame,
                                 unsigned char regionType) = 0;
    virtual kerr_t region_Destroy(unsigned char lcd, unsigned char region) = 0;
    virtual kerr_t region_SetGeometory(unsigned char lcd, unsigned char region, short x, short y,
                                       unsigned short width, unsigned short height) = 0;
    virtual kerr_t region_GetGeometory(unsigned char lcd, unsigned char region, short* x, short* y,
                                       unsigned short* width, unsigned short* height) = 0;
    virtual kerr_t region_SetColorProfile(unsigned char lcd, unsigned char region, unsigned char profile) = 0;
    virtual kerr_t region_SetBarProfile(unsigned char lcd, unsigned char region, unsigned char profile) = 0;
    virtual kerr_t region_SetFont(unsigned char lcd, unsigned char region, unsigned char font,
                                  unsigned char style) = 0;
    virtual kerr_t region_SetText(unsigned char lcd, unsigned char region, char const* text,
                                  unsigned char const* attributes) = 0;
    virtual kerr_t region_SetBar(unsigned char lcd, unsigned char region, unsigned char first,
                                 unsigned char second) = 0;
    virtual kerr_t region_SetBitmap(unsigned char lcd, unsigned char region, unsigned char const* data,
                                    unsigned long length) = 0;
    // The four levels of one LED set.
    virtual kerr_t led_SetBrightness(unsigned char set, unsigned char level0, unsigned char level1,
                                     unsigned char level2, unsigned char level3) = 0;
    virtual ~AppMiniLcd_PrivateInterface() {}
};

class AppTouchPanel_PrivateInterface {
public:
    virtual ~AppTouchPanel_PrivateInterface() {}
};

}  // namespace PLIO

#endif
