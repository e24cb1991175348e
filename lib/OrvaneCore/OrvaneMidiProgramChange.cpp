/*
 * Passes scene numbers to one process-wide sender, held in an atomic pointer so that it can be
 * swapped while another thread sends.
 */
#include "OrvaneCore/OrvaneMidiProgramChange.h"

#include <atomic>

namespace ORVANE {

namespace {
std::atomic<IMidiProgramChangeSender*> g_Sender{nullptr};
const unsigned int kFactorMidi = 192;
}  // namespace

IMidiProgramChangeSender* setMidiProgramChangeSender(IMidiProgramChangeSender* sender) {
    return g_Sender.exchange(sender);
}

kerr_t midiProgramChangeTx(const char* sceneNumber, unsigned int factor) {
    if (sceneNumber == nullptr || factor == kFactorMidi) return 0;
    // Loaded once, so the null test and the call use the same sender.
    IMidiProgramChangeSender* sender = g_Sender.load();
    return sender != nullptr ? sender->sendProgramChange(sceneNumber, factor) : 0;
}

}  // namespace ORVANE
