/*
 * Turns element paths into typed element pointers and applies LED or second-observer changes to
 * the elements stacked under a path. Each path function fetches the entity stack anew and keeps
 * nothing between calls; nothing here releases an element, so the pointers handed out are
 * borrowed. A path without a stack ends in null, false or no action, and a caller cannot tell that
 * from elements that lack the interface.
 */
#include "OrvaneHUI/Diagnostics/OrvaneHUIElementLookup.h"

#include "OrvaneHUI/OrvaneHUIPanelEventForGUI.h"
#include "UI/HUISystem/System/HUIEntity.h"
#include "oswrap/oswrap.h"

namespace ORVANE {
namespace HUIElementLookup {

namespace {

// A negative result counts as not supported, even if out was written.
HUISYSTEM::IHUIElement* asInterface(HUISYSTEM::IUnknownElement* e, const char* interfaceName) {
    HUISYSTEM::IHUIElement* out = nullptr;
    if (!e || e->queryInterface(interfaceName, out) < 0) return nullptr;
    return out;
}

}  // namespace

HUISYSTEM::HUIString pnfd(const char* name) { return HUISYSTEM::HUIString(SubCpuTable[0]) + name; }

unsigned int nowMs() {
    uint32_t now = 0;
    (void)oswrap_Get1msCount(&now);
    return now;
}

HUISYSTEM::IHUIElement* first(const HUISYSTEM::HUIString& path, const char* interfaceName) {
    HUISYSTEM::HUIEntityStack* stack = HUISYSTEM::_getEntityStack(path);
    if (!stack) return nullptr;
    for (HUISYSTEM::IUnknownElement* e : stack->elements())
        if (HUISYSTEM::IHUIElement* out = asInterface(e, interfaceName)) return out;
    return nullptr;
}

HUISYSTEM::IHUIElement* last(const HUISYSTEM::HUIString& path, const char* interfaceName) {
    HUISYSTEM::HUIEntityStack* stack = HUISYSTEM::_getEntityStack(path);
    if (!stack) return nullptr;
    const std::vector<HUISYSTEM::IUnknownElement*>& list = stack->elements();
    // The test reads i before the decrement: with three elements the body sees 2, 1, 0, and an
    // empty list is never entered.
    for (size_t i = list.size(); i-- > 0;)
        if (HUISYSTEM::IHUIElement* out = asInterface(list[i], interfaceName)) return out;
    return nullptr;
}

bool isUnder(const HUISYSTEM::HUIString& path, const char* interfaceName, const HUISYSTEM::IHUIElement& element) {
    HUISYSTEM::HUIEntityStack* stack = HUISYSTEM::_getEntityStack(path);
    if (!stack) return false;
    // Compares addresses, so element has to be the pointer this same interface query gives; a null
    // answer matches nothing.
    for (HUISYSTEM::IUnknownElement* e : stack->elements())
        if (asInterface(e, interfaceName) == &element) return true;
    return false;
}

void setLedColor(const HUISYSTEM::HUIString& path, const Expression::ColorFormat& colour,
                 HUISYSTEM::ILEDElement::LedBlinkType blink) {
    HUISYSTEM::HUIEntityStack* stack = HUISYSTEM::_getEntityStack(path);
    if (!stack) return;
    for (HUISYSTEM::IUnknownElement* e : stack->elements()) {
        // The cast holds only because the name asked for is that of the target type.
        HUISYSTEM::ILEDElement* led = static_cast<HUISYSTEM::ILEDElement*>(asInterface(e, "ILEDElement"));
        if (!led) continue;
        (void)led->setColor(colour);
        (void)led->setLedBlink(blink, false);
    }
}

void secondObserver(const HUISYSTEM::HUIString& path, HUISYSTEM::IHUIElementObserver& observer, bool registerIt) {
    HUISYSTEM::HUIEntityStack* stack = HUISYSTEM::_getEntityStack(path);
    if (!stack) return;
    for (HUISYSTEM::IUnknownElement* e : stack->elements()) {
        if (!e) continue;
        if (registerIt)
            (void)e->registerSecondObserver(observer);
        else
            (void)e->unregisterSecondObserver(observer);
    }
}

}  // namespace HUIElementLookup
}  // namespace ORVANE
