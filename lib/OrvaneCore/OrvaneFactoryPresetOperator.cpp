/*
 * Sends the named commands that make the device-control and Dante threads initialise or back up
 * memories; each public method only picks the thread, the command and its target for
 * sendCommand().
 */
#include "OrvaneCore/OrvaneFactoryPresetOperator.h"

#include "TMS/AbstractMessage.h"

namespace ORVANE {

namespace {

// A message that cannot be initialised is not sent, and that status is returned. A null reason
// leaves the field out; the backup methods turn null into an empty text, so their message carries
// the field.
kerr_t sendCommand(const char* thread, const char* command, const char* target, const char* reason) {
    TMS::AbstractMessage m;
    kerr_t r = m.initialize(TMS::MSG_TYPE_USER, 0);
    if (r != 0) return r;
    (void)m.addData("CommandName", command);
    (void)m.addData("Target", target);
    if (reason != nullptr) (void)m.addData("Reason", reason);
    return m.sendWithWaiting(thread);
}

}  // namespace

kerr_t OrvaneFactoryPresetOperator::initializeAllMemories() {
    // The bitwise OR evaluates both sides, so each thread gets its command even if the other send
    // fails.
    return sendCommand("DeviceControl", "Initialize", "All", nullptr) |
           sendCommand("Dante", "Initialize", "All", nullptr);
}

kerr_t OrvaneFactoryPresetOperator::initializeCurrentMemories() {
    return sendCommand("DeviceControl", "Initialize", "Current", nullptr);
}

kerr_t OrvaneFactoryPresetOperator::initializeSystemMemories() {
    return sendCommand("DeviceControl", "Initialize", "System", nullptr);
}

kerr_t OrvaneFactoryPresetOperator::initializeDante() { return sendCommand("Dante", "Initialize", "Dante", nullptr); }

kerr_t OrvaneFactoryPresetOperator::backupSystemMemories(const char* reason) {
    return sendCommand("DeviceControl", "Backup", "System", reason != nullptr ? reason : "");
}

kerr_t OrvaneFactoryPresetOperator::backupAllMemories(const char* reason) {
    return sendCommand("DeviceControl", "Backup", "All", reason != nullptr ? reason : "");
}

}  // namespace ORVANE
