// The element of one panel key: the switch application reports each change
// of the key's state with its time stamp; an unchanged state reports
// nothing.
#ifndef UI_HUIENTITY_ELEMENT_APPSWITCHELEMENT_H
#define UI_HUIENTITY_ELEMENT_APPSWITCHELEMENT_H

#include "UI/HUIEntity/Element/ElementObservers.h"

namespace HUISYSTEM {

class AppSwitchElement : public IUnknownElement, public ISwitchElement {
public:
    AppSwitchElement() {}
    ~AppSwitchElement() override {}

    kerr_t queryInterface(const char* name, IHUIElement*& out) override;
    kerr_t registerObserver(IHUIElementObserver& o) override { return ElementObservers::hold(m_Obs.first, o); }
    kerr_t unregisterObserver(IHUIElementObserver& o) override { return ElementObservers::drop(m_Obs.first, o); }
    kerr_t registerSecondObserver(IHUIElementObserver& o) override { return m_Obs.pushSecond(o); }
    kerr_t unregisterSecondObserver(IHUIElementObserver& o) override { return m_Obs.popSecond(o, true); }

    bool isConducted(unsigned int* status) const override;
    unsigned int timestamp(unsigned int* status) const override;

    // From the switch application's element update.
    void notify(bool conducted, unsigned int timestamp);
    kerr_t requestLogging();

private:
    bool m_Conducted = false;
    unsigned int m_Timestamp = 0;
    ElementObservers m_Obs;
};

}  // namespace HUISYSTEM

#endif
