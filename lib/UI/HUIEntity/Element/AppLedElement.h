// LED elements: a colour from the model becomes on/off, brightness and
// brightness-table states of LED records in the LED application.
// - AppLedElement: one LED position of up to six LEDs (red, green, blue and
//   three further positions), whose LED type decides what a colour does;
// - AppLedsElement: a row of LEDs (a ring or meter), either LED numbers
//   driven by level or a list of single-LED elements;
// - AppMiniLcdLedElement: the LED set of a mini display.
// Each keeps the state last set, so that reset() sends it again after the
// application was reset, and sends nothing for an unchanged colour.
#ifndef UI_HUIENTITY_ELEMENT_APPLEDELEMENT_H
#define UI_HUIENTITY_ELEMENT_APPLEDELEMENT_H

#include <vector>

#include "UI/HUIEntity/Element/ElementObservers.h"
#include "UI/PLIO/AppPrivateInterfaces.h"

namespace HUISYSTEM {

// The state of one LED position, sent as a whole.
struct LED_Info {
    // A fresh record pairs 0xFFFF with a null handle, so it stands for a position with no LED
    // behind it until both are filled in.
    unsigned short ledId = 0xFFFF;
    PLIO::AppLed_PrivateInterface::Led* led = nullptr;
    unsigned short brightness = 0x0FFF;
    unsigned short subBrightness = 79;
    unsigned char fadeValue = 100;
    unsigned char fadeSwitch = 1;
    // The LED application's brightness-table index.
    unsigned char rate = 0;
    bool light = false;
    bool blinkOneShot = false;
    int blinkType = 0;
};

// Holds one record per colour position and talks to the LED application a whole record at a time.
// The application pointer is borrowed: the destructor does nothing with it, so the application
// must outlive the element.
class AppLedElement : public IUnknownElement, public ILEDElement {
public:
    // Sizes m_Slots and bounds sendAll(). getLedInfo() spells the same 6 out in its range test, so
    // the two have to change together.
    enum : unsigned int { SLOT_COUNT = 6 };

    explicit AppLedElement(PLIO::AppLed_PrivateInterface* app) : m_App(app) {}
    ~AppLedElement() override {}

    kerr_t setup(unsigned short type, unsigned short id0, unsigned short id1, unsigned short id2);
    kerr_t setLedInfomation(LED_Info* slot);
    // A colour of 6 or more falls back to position 0 instead of reading past m_Slots. The
    // reference points into the element, so it follows later changes and ends with the element.
    const LED_Info& getLedInfo(LED_ELEMENT_INDIV_COLOR color) const { return m_Slots[color < 6 ? color : 0]; }
    bool reset();

    kerr_t queryInterface(const char* name, IHUIElement*& out) override;
    // One entity at a time: registering the same observer again succeeds, a different one gets
    // ERR_FATAL until the first has left.
    kerr_t registerObserver(IHUIElementObserver& o) override { return ElementObservers::hold(m_Obs.first, o); }
    kerr_t unregisterObserver(IHUIElementObserver& o) override { return ElementObservers::drop(m_Obs.first, o); }
    // A newer client is accepted and displaces the older one, which is kept in a single saved
    // place. Nesting therefore goes one level deep.
    kerr_t registerSecondObserver(IHUIElementObserver& o) override { return m_Obs.pushSecond(o); }
    // With false, a displaced client cannot leave early. If A registers and then B, A gets
    // ERR_FATAL until B has left; B leaving makes A the second observer again.
    kerr_t unregisterSecondObserver(IHUIElementObserver& o) override { return m_Obs.popSecond(o, false); }

    kerr_t setColor(const Expression::ColorFormat& color) override;
    Expression::ColorFormat color(unsigned int* status) const override;
    unsigned short getLedType() override { return m_Type; }
    kerr_t setFadeInOutSetting(unsigned char value, unsigned char fadeSwitch) override;
    kerr_t setLedBlink(LedBlinkType type, bool oneShot) override;
    kerr_t setLedBrightness(unsigned short brightness, LED_ELEMENT_INDIV_COLOR color) override;
    kerr_t setLedOnOff(bool on, LED_ELEMENT_INDIV_COLOR color) override;
    kerr_t setLedCtrlGoup(unsigned char group) override;

private:
    // Passes the stored record itself, not a copy, so setLedInfomation() can be handed a pointer
    // into m_Slots. The result is dropped.
    void send(unsigned int slot) { (void)setLedInfomation(&m_Slots[slot]); }
    // Goes through the positions from 0 to 5. Because send() drops each result, a position that is
    // refused does not keep the later ones from being sent.
    void sendAll() {
        for (unsigned int i = 0; i < SLOT_COUNT; ++i) send(i);
    }

    unsigned short m_Type = 0;
    LED_Info m_Slots[SLOT_COUNT];
    Expression::ColorFormat m_Color = 0xFF;
    PLIO::AppLed_PrivateInterface* m_App;
    ElementObservers m_Obs;
};

// Serves a row through two interfaces: the single-colour calls of ILEDElement and the array calls
// of ILEDsElement. The application, the LED handles and the child elements are raw pointers that
// the destructor does not delete, so they must stay valid as long as the row uses them.
class AppLedsElement : public IUnknownElement, public ILEDElement, public ILEDsElement {
public:
    explicit AppLedsElement(PLIO::AppLed_PrivateInterface* app) : m_App(app) {}
    ~AppLedsElement() override {}

    // Either id array may be null.
    kerr_t setup(unsigned short type, const unsigned short* primaryIds, const unsigned short* secondaryIds,
                 unsigned long count);
    kerr_t setup(const std::vector<IUnknownElement*>& elements);
    bool reset();

    kerr_t queryInterface(const char* name, IHUIElement*& out) override;
    kerr_t registerObserver(IHUIElementObserver& o) override { return ElementObservers::hold(m_Obs.first, o); }
    kerr_t unregisterObserver(IHUIElementObserver& o) override { return ElementObservers::drop(m_Obs.first, o); }
    // Unlike AppLedElement, a row does not nest its clients: a second client is refused with
    // ERR_FATAL while another one is registered.
    kerr_t registerSecondObserver(IHUIElementObserver& o) override { return ElementObservers::hold(m_Obs.second, o); }
    kerr_t unregisterSecondObserver(IHUIElementObserver& o) override { return ElementObservers::drop(m_Obs.second, o); }

    kerr_t setColor(const Expression::ColorFormat& color) override;
    Expression::ColorFormat color(unsigned int* status) const override;
    unsigned short getLedType() override { return m_Type; }
    // Fade, blink, brightness and on/off calls for a single LED have no effect on a row. They
    // still answer RES_NONE, so a caller cannot tell from the result that nothing was changed.
    kerr_t setFadeInOutSetting(unsigned char, unsigned char) override { return RES_NONE; }
    kerr_t setLedBlink(LedBlinkType, bool) override { return RES_NONE; }
    kerr_t setLedBrightness(unsigned short, LED_ELEMENT_INDIV_COLOR) override { return RES_NONE; }
    kerr_t setLedOnOff(bool, LED_ELEMENT_INDIV_COLOR) override { return RES_NONE; }
    kerr_t setLedCtrlGoup(unsigned char group) override;

    // The row's length is the number of stored colours, so resizing m_Colors also changes the size
    // that clients are told.
    unsigned long staticSize() const override { return m_Colors.size(); }
    kerr_t setColors(const Expression::ColorFormat* colors, unsigned long count) override;
    kerr_t getColors(Expression::ColorFormat* colors, unsigned long count) const override;
    kerr_t setLedsCtrlGoup(unsigned char group) override { return setLedCtrlGoup(group); }

    // The level the single-colour row shows for a colour, and the two levels
    // (red, green) of a red/green pair.
    static unsigned char singleLevel(Expression::ColorFormat c);
    static void redGreenLevels(Expression::ColorFormat c, unsigned char& red, unsigned char& green);

private:
    // The toPanel_ methods share this signature so that one member pointer can select among them.
    // A call through it needs the object as well: (this->*m_Renderer)(colors, n, force).
    typedef kerr_t (AppLedsElement::*Renderer)(const Expression::ColorFormat*, unsigned long, bool);
    kerr_t toPanel_OnOff(const Expression::ColorFormat* colors, unsigned long n, bool force);
    kerr_t toPanel_RedGreen(const Expression::ColorFormat* colors, unsigned long n, bool force);
    kerr_t toPanel_Single(const Expression::ColorFormat* colors, unsigned long n, bool force);

    unsigned short m_Type = 0;
    // Null until a renderer is chosen. Calling through a null member pointer is undefined, so it
    // has to be tested or set first.
    Renderer m_Renderer = nullptr;
    std::vector<unsigned short> m_Primary;
    std::vector<unsigned short> m_Secondary;
    std::vector<Expression::ColorFormat> m_Colors;
    // Destroying these vectors frees the lists of handles, not the LED records they point to.
    std::vector<PLIO::AppLed_PrivateInterface::Led*> m_PrimaryLeds;
    std::vector<PLIO::AppLed_PrivateInterface::Led*> m_SecondaryLeds;
    PLIO::AppLed_PrivateInterface* m_App;
    ElementObservers m_Obs;
    std::vector<ILEDElement*> m_Children;
};

// Takes its colour through setColor() alone; the other LED settings are accepted with RES_NONE and
// ignored. The application is borrowed and must outlive the element.
class AppMiniLcdLedElement : public IUnknownElement, public ILEDElement {
public:
    // Only stores its arguments and sends nothing to the display. The initialisers follow the
    // order in which the members are declared, which is the order C++ runs them in.
    AppMiniLcdLedElement(bool grey, unsigned char ledSet, PLIO::AppMiniLcd_PrivateInterface* app)
        : m_App(app), m_Grey(grey), m_Set(ledSet) {}
    ~AppMiniLcdLedElement() override {}
    bool reset();

    kerr_t queryInterface(const char* name, IHUIElement*& out) override;
    kerr_t registerObserver(IHUIElementObserver& o) override { return ElementObservers::hold(m_Obs.first, o); }
    kerr_t unregisterObserver(IHUIElementObserver& o) override { return ElementObservers::drop(m_Obs.first, o); }
    kerr_t registerSecondObserver(IHUIElementObserver& o) override { return ElementObservers::hold(m_Obs.second, o); }
    kerr_t unregisterSecondObserver(IHUIElementObserver& o) override { return ElementObservers::drop(m_Obs.second, o); }

    kerr_t setColor(const Expression::ColorFormat& color) override;
    Expression::ColorFormat color(unsigned int* status) const override;
    unsigned short getLedType() override { return 0; }
    kerr_t setFadeInOutSetting(unsigned char, unsigned char) override { return RES_NONE; }
    kerr_t setLedBlink(LedBlinkType, bool) override { return RES_NONE; }
    kerr_t setLedBrightness(unsigned short, LED_ELEMENT_INDIV_COLOR) override { return RES_NONE; }
    kerr_t setLedOnOff(bool, LED_ELEMENT_INDIV_COLOR) override { return RES_NONE; }
    kerr_t setLedCtrlGoup(unsigned char) override { return RES_NONE; }

private:
    PLIO::AppMiniLcd_PrivateInterface* m_App;
    ElementObservers m_Obs;
    bool m_Grey;
    unsigned char m_Set;
    Expression::ColorFormat m_Color = 0;
};

}  // namespace HUISYSTEM

#endif
