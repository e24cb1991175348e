// The commands by which other threads have "DeviceControl" (and "Dante")
// initialise or back up the memories. Each sends one command by name from
// the calling thread and returns the send status; the replies go to
// "GUIBridge".
#ifndef ORVANECORE_ORVANEFACTORYPRESETOPERATOR_H
#define ORVANECORE_ORVANEFACTORYPRESETOPERATOR_H

#include "klib/klib_status.h"

namespace ORVANE {

class OrvaneFactoryPresetOperator {
public:
    // To "DeviceControl", then "Dante"; the statuses ORed.
    static kerr_t initializeAllMemories();
    static kerr_t initializeCurrentMemories();
    static kerr_t initializeSystemMemories();
    // To "Dante".
    static kerr_t initializeDante();
    static kerr_t backupSystemMemories(const char* reason);
    static kerr_t backupAllMemories(const char* reason);
};

}  // namespace ORVANE

#endif
