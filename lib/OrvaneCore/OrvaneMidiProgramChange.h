// The MIDI program-change output that follows a scene recall on the console.
// The MIDI thread is not part of this build: without a sender installed the
// call sends nothing and succeeds, so the recall path stays the console's.
#ifndef ORVANECORE_ORVANEMIDIPROGRAMCHANGE_H
#define ORVANECORE_ORVANEMIDIPROGRAMCHANGE_H

#include "klib/klib_status.h"

namespace ORVANE {

class IMidiProgramChangeSender {
public:
    virtual ~IMidiProgramChangeSender() {}
    // Sends the program changes assigned to the scene number text.
    virtual kerr_t sendProgramChange(const char* sceneNumber, unsigned int factor) = 0;
};

// Returns the previous sender; null removes it.
IMidiProgramChangeSender* setMidiProgramChangeSender(IMidiProgramChangeSender* sender);

// A change made on behalf of MIDI itself (factor 192) is not echoed back.
kerr_t midiProgramChangeTx(const char* sceneNumber, unsigned int factor);

}  // namespace ORVANE

#endif
