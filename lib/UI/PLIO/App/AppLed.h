// The LED application (0x40): one record per LED of a sub-CPU (on/off,
// brightness, sub-brightness, brightness-table index, fade, blink state), a
// table of 238 group levels, the drive current and the LED function byte.
// Setters only mark what changed; the exchange sends one kind of message
// per turn, brightness first and LED function last, and keeps the rest
// marked. Blink patterns advance one step per blink tick (every fifth sync
// tick, 50 ms), five shared ones for LEDs that blink on and on and one-shot
// ones that run one cycle and restore the LED.
//
// Threads: the exchange runs on the serial reader thread, the setters, the
// blink steps and checkUpdate on the panel thread; all take the shared
// "AppStack" mutex, so a flag set on the panel thread is never lost to a
// clear in the exchange.
#ifndef UI_PLIO_APP_APPLED_H
#define UI_PLIO_APP_APPLED_H

#include <vector>

#include "UI/PLIO/AbstractApp.h"
#include "UI/PLIO/AppPrivateInterfaces.h"

namespace HUISYSTEM {
class AppLedElement;
class AppLedsElement;
class IUnknownElement;
}  // namespace HUISYSTEM

namespace PLIO {

struct AppLed_PrivateInterface::Led {
    enum : unsigned char {
        SEND_LIGHT = 0x01,
        SEND_RATE = 0x02,
        SEND_BRIGHTNESS = 0x04,
        SEND_SUB = 0x08,
        SEND_FADE = 0x10,
        LIT = 0x20,
        SEND_ALL = 0x1F,
    };
    unsigned char flags = 0;
    unsigned short id = 0xFFFF;
    unsigned char rate = 0;
    unsigned short brightness = 4095;
    unsigned short subbrightness = 0;
    unsigned char fadeValue = 0;
    unsigned char fadeSwitch = 0;
    LedBlinkType blinkType = 0;
    bool oneShot = false;
    bool blinkActive = false;
};

class AppLed : public AbstractApp, public AppLed_PrivateInterface {
public:
    enum : unsigned char {
        FLAG_LIGHT = 0x01,
        FLAG_RATE = 0x02,
        FLAG_BRIGHTNESS = 0x04,
        FLAG_SUB = 0x08,
        FLAG_CURRENT = 0x10,
        FLAG_GROUPS = 0x20,
        FLAG_FADE = 0x40,
        FLAG_FUNCTION = 0x80,
    };
    enum : unsigned int { GROUP_COUNT = 238, MAX_SENT_ID = 1023, BLINK_TYPES = 5 };

    struct Group {
        unsigned char level8 = 0;
        unsigned short level12 = 0;
        unsigned short useCount = 0;
    };
    struct LedBlinkObject {
        bool restState = false;
        bool phase = true;
        bool limited = false;
        bool finished = false;
        unsigned char repeat = 0;
        unsigned int pattern = 0;
        unsigned char step = 0;
        std::vector<Led*> members;
    };

    AppLed(unsigned long maxLeds, unsigned long maxLedElements, unsigned long maxLedsElements);
    ~AppLed() override;

    // 0xFFFF: no LED at that position. Null when none is given, beyond the
    // limits or for an LED that has a record already.
    HUISYSTEM::AppLedElement* getElement(unsigned short ledType, unsigned short led1, unsigned short led2,
                                         unsigned short led3);
    HUISYSTEM::AppLedsElement* getElement(unsigned short ledType, unsigned short led0, unsigned short led1,
                                          unsigned short led2, unsigned short led3, unsigned short led4,
                                          unsigned short led5, unsigned short led6, unsigned short led7);
    HUISYSTEM::AppLedsElement* getElement(unsigned short ledType, unsigned long count, const unsigned short* leds,
                                          const unsigned short* subLeds);
    HUISYSTEM::AppLedsElement* getElement(unsigned short ledType, std::vector<HUISYSTEM::IUnknownElement*> parts);
    static bool compare(const Led* a, const Led* b) { return a->id < b->id; }

    Led* ledIdToObject(unsigned short id) override;
    kerr_t setLight(Led* led, bool on) override;
    bool light(Led* led) const override;
    kerr_t setRate(Led* led, unsigned char rate) override;
    unsigned char rate(Led* led) const override;
    kerr_t setBrightness(Led* led, unsigned short brightness) override;
    unsigned short brightness(Led* led) const override;
    kerr_t setSubbrightness(Led* led, unsigned short brightness) override;
    unsigned short subbrightness(Led* led) const override;
    kerr_t setGroupValue(unsigned long index, unsigned short value) override;
    unsigned short groupValue(unsigned long index) const override;
    kerr_t setFadeInOut(Led* led, unsigned char fadeSwitch, unsigned char fadeValue) override;
    kerr_t setLEDBlinkSequence(Led* led, LedBlinkType type, bool oneShot) override;
    kerr_t setLEDFunction(unsigned char a, unsigned char b) override;
    HUISYSTEM::PNLMutex* getMutex() override { return mutex(); }

    bool setLightForSupervisor(Led* led, bool on, unsigned char unused);
    bool setOverallBrightness(float brightness, unsigned char currentSetting);
    bool getOverallBrightness(float* brightness, unsigned char* current) const;
    void checkUpdate();

    kerr_t onSyncTimer(unsigned int now) override;
    bool eventReset(bool initial) override;
    bool eventCommunication(unsigned char* out, unsigned long capacity, unsigned long& outLength,
                            const unsigned char* in, unsigned long inLength, unsigned char& status) override;

    unsigned char sendFlags() const;
    unsigned long oneShotCount() const;

private:
    void ledBlinkSequencer(LedBlinkObject* object, unsigned int now, bool oneShotObject);
    void ledBlinkSequencerForOneShot(unsigned int now);
    void createOneShotBlinkObject(Led* led, LedBlinkType type);
    void destroyOneShotBlinkObject(LedBlinkObject* object);
    void ledBlinkToggle(LedBlinkObject* object, unsigned int now);
    static void initBlinkObject(LedBlinkObject& object, LedBlinkType type);

    bool hasRecord(unsigned short id) const;
    bool addRecords(const std::vector<unsigned short>& ids);
    // One message of the kind of that flag; false for a builder fault.
    bool buildMessage(unsigned char flag, unsigned char* out, unsigned long capacity, unsigned long& outLength);

    unsigned char m_SendFlags = FLAG_FUNCTION;
    unsigned char m_Current = 63;
    Group m_Groups[GROUP_COUNT];
    // Where the group table's next message resumes.
    unsigned int m_GroupResume = 0;
    float m_Factor = 1.0f;
    unsigned char m_LedFunction = 3;
    unsigned long m_MaxLeds;
    unsigned long m_MaxLedElements;
    unsigned long m_MaxLedsElements;
    std::vector<Led*> m_Leds;
    std::vector<HUISYSTEM::AppLedElement*> m_LedElements;
    std::vector<HUISYSTEM::AppLedsElement*> m_LedsElements;
    LedBlinkObject m_BlinkObjects[BLINK_TYPES];
    std::vector<LedBlinkObject*> m_OneShots;
};

}  // namespace PLIO

#endif
