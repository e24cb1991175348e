// Tempo synchronisation of the delay and modulation effects: while SyncOn is
// set, choosing a note value or a tempo rewrites the linked delay time or
// modulation rate from the note's length at that tempo (the tempo being the
// length of a quarter note in milliseconds).
#ifndef FXAPI_TEMPOLINK_H
#define FXAPI_TEMPOLINK_H

#include <stdint.h>

#include "klib/klib_status.h"

namespace FXAPI {

class FxModelAccess;

// What a note value's length is turned into.
enum FX_PRMTYPE : uint32_t {
    FX_PRMTYPE_DELAY = 0,       // a delay in 0.1 ms steps
    FX_PRMTYPE_RATE = 1,        // a rate (no table uses it)
    FX_PRMTYPE_DELAY_EXPR = 2,  // a delay in ms, found through the target's expression
    FX_PRMTYPE_FREQ_EXPR = 3,   // a modulation frequency in Hz, found through the target's expression
};

struct TempoLinkPair {
    uint32_t note;
    uint32_t target;
};

struct TempoLinkIndex {
    uint32_t syncOn;
    uint32_t tempo;
    const TempoLinkPair* pairs;
    uint32_t pairCount;
    uint32_t targetKind;  // FX_PRMTYPE
};

extern const TempoLinkIndex kTempoLinkMonoDelay;
extern const TempoLinkIndex kTempoLinkPingPongDelay;
extern const TempoLinkIndex kTempoLinkStereoDelay;
extern const TempoLinkIndex kTempoLinkDelayLCR;
extern const TempoLinkIndex kTempoLinkEcho;
extern const TempoLinkIndex kTempoLinkDualPitch;
extern const TempoLinkIndex kTempoLinkChorus;
extern const TempoLinkIndex kTempoLinkFlange;
extern const TempoLinkIndex kTempoLinkSymphonic;
extern const TempoLinkIndex kTempoLinkPhaser;

// The length of raw note value 1..14 as a fraction of a whole note; 0 for
// note 0 ("----") and values outside the table.
double noteFraction(uint32_t note);

// The target's raw value for a note at a tempo: 0 for note 0, else 0 and the
// value, or 0x80000000 (a note above 14, an unknown kind, an expression that
// is missing or fails). The expression kinds need the access for the
// target's attributes.
kerr_t tempoTargetValue(int32_t& result, const FxModelAccess* access, uint32_t target, int32_t note, int32_t tempo,
                        uint32_t targetKind);

// Runs before a note value or the tempo is written; true lets the write go on.
bool onTempoLink(FxModelAccess* access, uint32_t id, int32_t newValue, unsigned char level,
                 const TempoLinkIndex& index, uint32_t targetKind);

// The change handlers of the parameter tables, one per synchronised type.
bool onTempoLink_MonoDelay(FxModelAccess* access, uint32_t id, int32_t value, unsigned char level);
bool onTempoLink_PingPongDelay(FxModelAccess* access, uint32_t id, int32_t value, unsigned char level);
bool onTempoLink_StereoDelay(FxModelAccess* access, uint32_t id, int32_t value, unsigned char level);
bool onTempoLink_DelayLCR(FxModelAccess* access, uint32_t id, int32_t value, unsigned char level);
bool onTempoLink_Echo(FxModelAccess* access, uint32_t id, int32_t value, unsigned char level);
bool onTempoLink_DualPitch(FxModelAccess* access, uint32_t id, int32_t value, unsigned char level);
bool onTempoLink_Chorus(FxModelAccess* access, uint32_t id, int32_t value, unsigned char level);
bool onTempoLink_Flange(FxModelAccess* access, uint32_t id, int32_t value, unsigned char level);
bool onTempoLink_Symphonic(FxModelAccess* access, uint32_t id, int32_t value, unsigned char level);
bool onTempoLink_Phaser(FxModelAccess* access, uint32_t id, int32_t value, unsigned char level);

}  // namespace FXAPI

#endif
