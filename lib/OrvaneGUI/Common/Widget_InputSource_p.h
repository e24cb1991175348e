// What the input thumbnails, head-amp blocks and gain thumbnails share about
// a channel's input source: in the older family a three-way patch select
// (0 the console's input port, 1 USB, 2 the expansion slot), on this
// platform a patch value whose category 10 is a built-in port and 12 a Dante
// port with a remote head amp; the head-amp port addresses, the "#INPUTPORT"
// macro, the Dante status and the meter of the channel's input.
#ifndef ORVANEGUI_COMMON_WIDGET_INPUTSOURCE_P_H
#define ORVANEGUI_COMMON_WIDGET_INPUTSOURCE_P_H

#include <QString>

#include "OrvaneCore/OrvaneChInfo.h"
#include "UI/GUISystem/gui_PAWidget.h"

namespace ORVANE {

class Widget_Meter;

namespace inputsrc {

constexpr unsigned kPatchCatBuiltIn = 10;
constexpr unsigned kPatchCatDante = 12;
constexpr unsigned kKnob = 8;

// Older family.
unsigned patchSelect(const UIWidgets::PAWidget& w, unsigned slot);
bool isStereoInput01(const OrvaneChInfo& ch);
// A slot source counts as analog when its port has a head amp; unboundAnalog
// says what an unbound head-amp slot counts as.
bool isOlderAnalog(const UIWidgets::PAWidget& w, const OrvaneChInfo& ch, unsigned selectSlot, unsigned headAmpSlot,
                   bool unboundAnalog);
// Whether the head-amp control switch lets the source's gain and +48V be used.
bool isOlderEnabled(const UIWidgets::PAWidget& w, const OrvaneChInfo& ch, unsigned selectSlot, unsigned controlSlot);
// The head-amp port of a select (0 built-in, 2 and above slot); empty for
// USB or a channel without port.
QString olderPortAddress(const OrvaneChInfo& ch, unsigned select);
// "#INPUTPORT" as "InputPort:" and the channel's slot port.
void expandInputPort(const OrvaneChInfo& ch, QString& address);

// This platform.
unsigned patchCategory(const UIWidgets::PAWidget& w, unsigned sourceSlot);
bool isDanteAnalog(const UIWidgets::PAWidget& w, unsigned sourceSlot, unsigned enableSlot, unsigned availableSlot);
// The source port's address (with its root) when the source is a built-in
// or Dante port, else empty.
QString headAmpSource(const UIWidgets::PAWidget& w, unsigned sourceSlot);
// The Dante status parameters of the source's port, "%1" its channel.
enum DanteParam : unsigned {
    DANTE_PATCH_STATUS,
    DANTE_HEADAMP_ENABLE,
    DANTE_48V_MASTER,
    DANTE_HA_AVAILABILITY,
};
QString danteAddress(DanteParam which, unsigned channel);
// 0 none, 1 warning, 2 error, from the port's patch status and the sync.
unsigned danteStatus(unsigned category, uint32_t patchStatus, uint32_t sync);
// Binds slot to address unless it is bound there already (no repaint storm).
void bindSlot(UIWidgets::PAWidget& w, unsigned slot, const QString& address);
// The slots of a source's head amp: 48V and, given, the gain on the source
// port; for a Dante source also its enable, patch status, 48V master and
// availability. Nothing without a head-amp source.
struct HeadAmpSlots {
    int gain;
    unsigned phantom, enable, patchStatus, master, available;
};
void bindHeadAmp(UIWidgets::PAWidget& w, unsigned sourceSlot, const HeadAmpSlots& ha);

// The channel's input meter (older: stereo inputs at point 4, no effect
// returns); 0x80000000 for another category (the meter left as it was).
kerr_t bindInputMeter(Widget_Meter& meter, const OrvaneChInfo& ch, bool older);

}  // namespace inputsrc
}  // namespace ORVANE

#endif
