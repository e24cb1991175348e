// The element of one motor fader: keeps the target the model set and the
// position, move time and status bits the fader application last reported,
// and forwards moves and calibration to the application. Without a
// diagnostics client the target follows the reports, so a touched fader
// does not move back.
#ifndef UI_HUIENTITY_ELEMENT_APPFADERELEMENT_H
#define UI_HUIENTITY_ELEMENT_APPFADERELEMENT_H

#include "UI/HUIEntity/Element/ElementObservers.h"
#include "UI/PLIO/AppPrivateInterfaces.h"

namespace HUISYSTEM {

class AppFaderElement : public IUnknownElement, public IFaderElement {
public:
    enum : unsigned int { INDIV_PARAMETER_SIZE = 23 };

    AppFaderElement(unsigned long id, PLIO::AppFader_PrivateInterface* app) : m_Id(id), m_App(app) {}
    ~AppFaderElement() override {}

    kerr_t queryInterface(const char* name, IHUIElement*& out) override;
    kerr_t registerObserver(IHUIElementObserver& o) override { return ElementObservers::hold(m_Obs.first, o); }
    // Sends the fader to its target as it leaves the entity's hands.
    kerr_t unregisterObserver(IHUIElementObserver& o) override;
    kerr_t registerSecondObserver(IHUIElementObserver& o) override { return m_Obs.pushSecond(o); }
    kerr_t unregisterSecondObserver(IHUIElementObserver& o) override { return m_Obs.popSecond(o, false); }

    unsigned int resolution(unsigned int* status) const override;
    // A negative position counts as 0; an unchanged target is not sent
    // unless forced. 1 or 0: the application's answer.
    kerr_t setPosition(int position, unsigned char moveMode, bool awaitArrival, bool force) override;
    // Takes at most INDIV_PARAMETER_SIZE bytes, never more than count.
    kerr_t setIndivParameter(unsigned char* params, unsigned char count) override;
    unsigned int position(unsigned int* status) const override;
    unsigned int currentPosition(unsigned int* status) const override;
    unsigned int status(unsigned int* status) const override;
    unsigned int moveTime(unsigned int* status) const override;
    unsigned long calibrateSamplingCount() const override;
    kerr_t setCalibrateSampling(const unsigned short* values, unsigned long count) override;
    kerr_t setCalibratePoints(const float* points, unsigned long count) override;
    kerr_t getLoggingInfo(FADER_MOVED_REASON& reason, unsigned int& travel) const override;

    void notify(unsigned int current, unsigned int moveTime, unsigned short statusBits);
    kerr_t requestLogging(FADER_MOVED_REASON reason, unsigned int travel);
    // After an application reset: the target again.
    bool reset();

private:
    unsigned int answer(unsigned int value, unsigned int* status) const;

    unsigned long m_Id;
    int m_Target = 0;
    unsigned int m_Current = 0;
    unsigned int m_MoveTime = 0;
    unsigned short m_StatusBits = 0;
    unsigned char m_MoveMode = 0;
    unsigned char m_Params[INDIV_PARAMETER_SIZE] = {};
    PLIO::AppFader_PrivateInterface* m_App;
    ElementObservers m_Obs;
    FADER_MOVED_REASON m_LogReason = REASON_NONE;
    unsigned int m_LogTravel = 0;
};

}  // namespace HUISYSTEM

#endif
