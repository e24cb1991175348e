// The stereo pairing a fader bank asks of the link control: the other half
// of a channel's stereo pair. The link plug-ins provide the control and
// install its factory at start-up; without one a bank has no control and
// its strips never swap halves.
#ifndef ORVANECORE_FADERBANK_ISTEREOLINKCONTROL_H
#define ORVANECORE_FADERBANK_ISTEREOLINKCONTROL_H

#include "MMSFunc/FieldCollection.h"
#include "OrvaneCore/OrvaneChInfo.h"

namespace FaderBank {

class IStereoLinkControl {
public:
    virtual ~IStereoLinkControl() {}
    // Clears partner; with a partner sets it to channel with the partner's id
    // and returns 0, else 0x80000000.
    virtual kerr_t getStereoLinkPair(const ORVANE::OrvaneChInfo& channel, ORVANE::OrvaneChInfo& partner) const = 0;
};

// Makes a control bound to the field collection, owned by the caller; null
// when it cannot.
typedef IStereoLinkControl* (*StereoLinkControlFactory)(MMSFUNC::FieldCollection& fields);

// Returns the previous factory.
StereoLinkControlFactory setStereoLinkControlFactory(StereoLinkControlFactory factory);
// Null without a factory.
IStereoLinkControl* createStereoLinkControl(MMSFUNC::FieldCollection& fields);

}  // namespace FaderBank

#endif
