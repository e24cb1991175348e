// Element look-ups by path shared by the panel's debug commands, its
// self-diagnosis and the factory fader test: the panel elements registered
// under "<sub-CPU>/<name>" asked for one interface, LED colours, and the
// second observer that takes an element's reports over. A path without
// elements, and the empty places of an element list, are skipped.
//
// Threads: the panel thread, as the element model.
#ifndef ORVANEHUI_DIAGNOSTICS_ORVANEHUIELEMENTLOOKUP_H
#define ORVANEHUI_DIAGNOSTICS_ORVANEHUIELEMENTLOOKUP_H

#include "UI/HUISystem/HUIElement.h"
#include "UI/HUISystem/System/HUIString.h"

namespace ORVANE {
namespace HUIElementLookup {

// Colour words as the LED elements take them.
const Expression::ColorFormat ALL_ON = 0xFFFFFFFFu;
const Expression::ColorFormat OFF = 0;

// The panel board's path of an element name: "PNFD/" + name.
HUISYSTEM::HUIString pnfd(const char* name);

// The millisecond count the panel's timers run on.
unsigned int nowMs();

// The first (or last) element under the path that answers the interface
// ("ILEDElement", "IFaderElement", ...), as that interface; null when none.
HUISYSTEM::IHUIElement* first(const HUISYSTEM::HUIString& path, const char* interfaceName);
HUISYSTEM::IHUIElement* last(const HUISYSTEM::HUIString& path, const char* interfaceName);

inline HUISYSTEM::ILEDElement* led(const HUISYSTEM::HUIString& path) {
    return static_cast<HUISYSTEM::ILEDElement*>(first(path, "ILEDElement"));
}
inline HUISYSTEM::ILcdcElement* lcd(const HUISYSTEM::HUIString& path) {
    return static_cast<HUISYSTEM::ILcdcElement*>(first(path, "ILcdcElement"));
}
inline HUISYSTEM::IEncoderElement* encoder(const HUISYSTEM::HUIString& path) {
    return static_cast<HUISYSTEM::IEncoderElement*>(first(path, "IEncoderElement"));
}
inline HUISYSTEM::ISwitchElement* key(const HUISYSTEM::HUIString& path) {
    return static_cast<HUISYSTEM::ISwitchElement*>(first(path, "ISwitchElement"));
}

// Whether the element is one of those under the path, asked as interfaceName.
bool isUnder(const HUISYSTEM::HUIString& path, const char* interfaceName, const HUISYSTEM::IHUIElement& element);

// Every LED under the path gets the colour, then the blink type (0 steady).
void setLedColor(const HUISYSTEM::HUIString& path, const Expression::ColorFormat& colour,
                 HUISYSTEM::ILEDElement::LedBlinkType blink);

// Registers (true) or unregisters the observer as second observer of every
// element under the path.
void secondObserver(const HUISYSTEM::HUIString& path, HUISYSTEM::IHUIElementObserver& observer, bool registerIt);

}  // namespace HUIElementLookup
}  // namespace ORVANE

#endif
