// The element of one encoder: its round value, and the clicks and speed
// the encoder application counted since the last read.
#ifndef UI_HUIENTITY_ELEMENT_APPENCODERELEMENT_H
#define UI_HUIENTITY_ELEMENT_APPENCODERELEMENT_H

#include "UI/HUIEntity/Element/ElementObservers.h"
#include "UI/PLIO/AppPrivateInterfaces.h"

namespace HUISYSTEM {

// Keeps just the round value from construction and the logging count. Clicks and speed are not
// cached: each read goes to the application.
class AppEncoderElement : public IUnknownElement, public IEncoderElement {
public:
    AppEncoderElement(unsigned char id, int round, PLIO::AppEncoder_PrivateInterface* app)
        : m_Id(id), m_App(app), m_Round(round) {}
    ~AppEncoderElement() override {}

    // The cast decides which base subobject is handed out, so the receiver has to cast the result
    // back to that same interface.
    kerr_t queryInterface(const char* name, IHUIElement*& out) override {
        return answerInterface(name, "IEncoderElement", static_cast<IEncoderElement*>(this), out);
    }
    // Two independent slots: the first belongs to the connected entity, the second to a
    // diagnostics client. Dropping one leaves the other in place.
    kerr_t registerObserver(IHUIElementObserver& o) override { return ElementObservers::hold(m_Obs.first, o); }
    kerr_t unregisterObserver(IHUIElementObserver& o) override { return ElementObservers::drop(m_Obs.first, o); }
    kerr_t registerSecondObserver(IHUIElementObserver& o) override { return ElementObservers::hold(m_Obs.second, o); }
    kerr_t unregisterSecondObserver(IHUIElementObserver& o) override { return ElementObservers::drop(m_Obs.second, o); }

    int round(unsigned int* status) const override;
    int lastticks(unsigned int* status) const override;
    unsigned int lastspeed(unsigned int* status) const override;
    kerr_t getLoggingInfo(unsigned int& count) const override {
        count = m_LogCount;
        return RES_NONE;
    }

    // Passes the element alone, without values; an observer that wants clicks or speed has to ask
    // for them.
    void notify() { m_Obs.report(*static_cast<IEncoderElement*>(this)); }
    kerr_t requestLogging(unsigned int count) {
        // Stored before the observers are called, so one that calls getLoggingInfo from inside the
        // call gets the new count.
        m_LogCount = count;
        m_Obs.requestLogging(*static_cast<IEncoderElement*>(this));
        return RES_NONE;
    }

private:
    unsigned char m_Id;
    PLIO::AppEncoder_PrivateInterface* m_App;
    ElementObservers m_Obs;
    int m_Round;
    unsigned int m_LogCount = 0;
};

// The back light of an LCD; it reports nothing and takes any observer.
class AppLcdElement : public IUnknownElement, public ILcdcElement {
public:
    AppLcdElement(unsigned long id, PLIO::AppLcd_PrivateInterface* app) : m_App(app), m_Id(id) {}
    ~AppLcdElement() override {}

    kerr_t queryInterface(const char* name, IHUIElement*& out) override {
        return answerInterface(name, "ILcdcElement", static_cast<ILcdcElement*>(this), out);
    }
    // The first observer is neither stored nor compared, so both calls succeed for any argument;
    // the second observer is held like elsewhere.
    kerr_t registerObserver(IHUIElementObserver&) override { return RES_NONE; }
    kerr_t unregisterObserver(IHUIElementObserver&) override { return RES_NONE; }
    kerr_t registerSecondObserver(IHUIElementObserver& o) override { return ElementObservers::hold(m_Second, o); }
    kerr_t unregisterSecondObserver(IHUIElementObserver& o) override { return ElementObservers::drop(m_Second, o); }

    // The last brightness asked for, not one read back from the application; 0 until a request
    // changes it.
    unsigned char getLcdBrigntness() const override { return m_Brightness; }
    kerr_t setLcdBrightness(unsigned char brightness) override;
    kerr_t setBrightness(unsigned char brightness) { return setLcdBrightness(brightness); }

private:
    PLIO::AppLcd_PrivateInterface* m_App;
    IHUIElementObserver* m_Second = nullptr;
    // Also the filter for repeats: setLcdBrightness sends nothing when the request equals this
    // value.
    unsigned char m_Brightness = 0;
    unsigned long m_Id;
};

// A touch sensor: changes go to the connected entity only.
class AppTouchElement : public IUnknownElement, public ITouchElement {
public:
    AppTouchElement() {}
    ~AppTouchElement() override {}

    kerr_t queryInterface(const char* name, IHUIElement*& out) override {
        return answerInterface(name, "ITouchElement", static_cast<ITouchElement*>(this), out);
    }
    kerr_t registerObserver(IHUIElementObserver& o) override { return ElementObservers::hold(m_Obs.first, o); }
    kerr_t unregisterObserver(IHUIElementObserver& o) override { return ElementObservers::drop(m_Obs.first, o); }
    kerr_t registerSecondObserver(IHUIElementObserver& o) override { return ElementObservers::hold(m_Obs.second, o); }
    kerr_t unregisterSecondObserver(IHUIElementObserver& o) override { return ElementObservers::drop(m_Obs.second, o); }

    // The state comes from the last notify and needs no application, so the status is 0 whenever
    // the caller asks for one.
    bool isTouched(unsigned int* status) const override {
        if (status) *status = 0;
        return m_Touched;
    }
    // Only changes are passed on: the reports true, true, false lead to two calls. The state is
    // stored before the call, so an observer that asks isTouched from inside it gets the new
    // answer.
    void notify(bool touched) {
        if (touched == m_Touched) return;
        m_Touched = touched;
        if (m_Obs.first) (void)m_Obs.first->elementStateChanged(*static_cast<ITouchElement*>(this));
    }

private:
    ElementObservers m_Obs;
    bool m_Touched = false;
};

// Keeps the last sample that notify delivered, and the getters read from that. The constructor
// ignores its id and application because the element never calls back to the hardware.
class AppTouchPanelElement : public IUnknownElement, public ITouchPanelElement {
public:
    AppTouchPanelElement(unsigned char, PLIO::AppTouchPanel_PrivateInterface*) {}
    ~AppTouchPanelElement() override {}

    kerr_t queryInterface(const char* name, IHUIElement*& out) override {
        return answerInterface(name, "ITouchPanelElement", static_cast<ITouchPanelElement*>(this), out);
    }
    kerr_t registerObserver(IHUIElementObserver& o) override { return ElementObservers::hold(m_Obs.first, o); }
    kerr_t unregisterObserver(IHUIElementObserver& o) override { return ElementObservers::drop(m_Obs.first, o); }
    kerr_t registerSecondObserver(IHUIElementObserver& o) override { return ElementObservers::hold(m_Obs.second, o); }
    kerr_t unregisterSecondObserver(IHUIElementObserver& o) override { return ElementObservers::drop(m_Obs.second, o); }

    unsigned short getXCoordinate() const override { return m_X; }
    unsigned short getYCoordinate() const override { return m_Y; }
    unsigned char getZCoordinate() const override { return m_Z; }
    unsigned int getElapsedTime() const override { return m_Elapsed; }
    unsigned char getStatus() const override { return m_Status; }

    void notify(unsigned short x, unsigned short y, unsigned char z, unsigned int elapsed, unsigned char status) {
        // The whole sample is stored before anyone is told, so an observer that reads several
        // getters during the report gets values that belong together. There is no comparison with
        // the previous sample: the same one twice is reported twice.
        m_X = x, m_Y = y, m_Z = z, m_Elapsed = elapsed, m_Status = status;
        m_Obs.report(*static_cast<ITouchPanelElement*>(this));
    }
    // The element sends nothing to the panel, so there is nothing to restore after an application
    // reset.
    bool reset() { return true; }

private:
    unsigned char m_Status = 0;
    unsigned short m_X = 0, m_Y = 0;
    unsigned char m_Z = 0;
    unsigned int m_Elapsed = 0;
    ElementObservers m_Obs;
};

// A volume knob: no kind interface; its value goes to the entity with the
// element itself.
class AppVolumeElement : public IUnknownElement {
public:
    AppVolumeElement() {}
    ~AppVolumeElement() override {}

    // Fails for any name and leaves the caller's pointer as it was, so it must not be read after
    // the call.
    kerr_t queryInterface(const char*, IHUIElement*&) override { return ERR_FATAL; }
    kerr_t registerObserver(IHUIElementObserver& o) override { return ElementObservers::hold(m_Obs.first, o); }
    kerr_t unregisterObserver(IHUIElementObserver& o) override { return ElementObservers::drop(m_Obs.first, o); }
    kerr_t registerSecondObserver(IHUIElementObserver& o) override { return ElementObservers::hold(m_Obs.second, o); }
    kerr_t unregisterSecondObserver(IHUIElementObserver& o) override { return ElementObservers::drop(m_Obs.second, o); }

    // The value is stored first, so the entity can read it during the call. Equal values are
    // reported again, unlike in the touch element, and the second observer is not told.
    void notify(unsigned char value) {
        m_Value = value;
        if (m_Obs.first) (void)m_Obs.first->elementStateChanged(*static_cast<IUnknownElement*>(this));
    }
    // Reached through the concrete type, since queryInterface hands out no interface for it.
    unsigned char value() const { return m_Value; }

private:
    ElementObservers m_Obs;
    unsigned char m_Value = 0;
};

}  // namespace HUISYSTEM

#endif
