/*
 * Answers the requests of an SCP device from two sources: the cached texts in the device
 * information object and the event handler. Information and status requests look their key up in a
 * table and copy the cached text. A mode change asks the handler first and updates the cached
 * status only if it agrees. The other requests go to the handler, apart from the transport event,
 * which is checked here, and a negative result becomes one SCP error.
 */
#include "V2IServer/module/V2iDeviceController.h"

#include "SCP/ScpDecoder.h"
#include "SCP/ScpTypes.h"

namespace V2I {

namespace {

// The two arrays run in parallel: changeDeviceMode finds the index in the keys and stores the wide
// text at the same index, so both must change together. The device information keeps the pointer,
// which stays valid because these are literals.
const wchar_t* const kDeviceModes[] = {L"normal", L"emergency", L"update", L"diagnostic"};
const char* const kDeviceModeKeys[] = {"normal", "emergency", "update", "diagnostic"};

// Zero and positive results alike become SCP_OK; the handler's own number does not reach the
// caller.
int32_t deviceAnswer(int32_t handlerResult) { return handlerResult < 0 ? SCP::SCP_E_ACCESS_DENIED : SCP::SCP_OK; }

// The text for a key of one of the two tables; the text stays as it was for
// a key outside the table.
template <class Get>
int32_t lookUpDeviceText(SCP::ScpString& text, const SCP::ScpString& key, unsigned count,
                         const char* (*keyAt)(unsigned), Get get) {
    // compare is true on a match, so the loop stops at the matching key, or at count when there is
    // none.
    unsigned index = 0;
    while (index < count && !key.compare(0, keyAt(index), 0)) ++index;
    const int32_t found = index < count ? SCP::SCP_OK : SCP::SCP_E_INVALID_ARGUMENT;
    const wchar_t* stored = nullptr;
    // For an unknown key the index equals count, the getter refuses it, and the invalid-argument
    // code goes back before text is touched.
    if (get(index, &stored) != 0) return found;
    // A stored null pointer is a valid entry: it gives an empty text and success.
    text.clear();
    if (stored != nullptr) (void)text.assignWide(stored);
    return 0;
}

}  // namespace

// Puts all status and information texts back to their defaults, so values set before this call are
// lost.
int32_t V2iDeviceController::initialize(SCP::IScpDeviceCallback* callback) {
    (void)SCP::ScpDeviceController::initialize(callback);
    (void)m_deviceInfo.initializeCacheData();
    return 0;
}

int32_t V2iDeviceController::getDeviceInfo(SCP::ScpString& text, const SCP::ScpString& key) {
    return lookUpDeviceText(text, key, V2iDeviceInfo::kDevInfoNum, &V2iDeviceInfo::devInfoKey,
                            [this](unsigned i, const wchar_t** t) { return m_deviceInfo.getV2iDevInfo(i, t); });
}

int32_t V2iDeviceController::getDeviceStatus(SCP::ScpString& text, const SCP::ScpString& key) {
    return lookUpDeviceText(text, key, V2iDeviceInfo::kDevStatusNum, &V2iDeviceInfo::devStatusKey,
                            [this](unsigned i, const wchar_t** t) { return m_deviceInfo.getV2iDevStatus(i, t); });
}

int32_t V2iDeviceController::changeDeviceMode(const SCP::ScpString& mode) {
    unsigned i = 0;
    while (i < 4 && !mode.compare(0, kDeviceModeKeys[i], 0)) ++i;
    if (i == 4) return SCP::SCP_E_INVALID_ARGUMENT;
    // The handler is asked before the status is stored, so a refused change leaves the old mode in
    // place. Status index 0 is "runmode".
    if (m_handler.onDevModeChange(mode) < 0) return SCP::SCP_E_ACCESS_DENIED;
    (void)m_deviceInfo.setV2iDevStatus(0, kDeviceModes[i]);
    return 0;
}

int32_t V2iDeviceController::runEvent(uint8_t, const SCP::ScpString& event, SCP::ScpUnicodeStringTable& arguments) {
    // Needs "play" or "stop" as its first argument and is answered here without calling the
    // handler.
    if (event.compare(0, "transport", 0)) {
        const SCP::ScpString* first = arguments.at(0);
        if (first == nullptr) return SCP::SCP_E_INVALID_ARGUMENT;
        return first->compare(0, "play", 0) || first->compare(0, "stop", 0) ? SCP::SCP_OK
                                                                             : SCP::SCP_E_INVALID_ARGUMENT;
    }
    // Two arguments select the two-byte overload; runIdentify uses the one with a single duration.
    if (event.compare(0, "identify", 0)) return deviceAnswer(m_handler.onIdentifyEvent((unsigned char)0, (unsigned char)0));
    return SCP::SCP_E_UNKNOWN_EVENT_ID;
}

int32_t V2iDeviceController::getListItemNum(const SCP::ScpString& list, uint32_t& count, uint32_t& first,
                                            uint32_t& last) {
    // The handler writes straight into the caller's references. The base handler writes nothing
    // and returns 0, so the counts then keep the caller's values.
    return deviceAnswer(m_handler.onListItemNumEvent(list, count, first, last));
}

int32_t V2iDeviceController::getListItem(const SCP::ScpString& list, uint32_t index, KVariant& value, bool& changed) {
    return deviceAnswer(m_handler.onListItemEvent(list, index, value, changed));
}

int32_t V2iDeviceController::runTimeSync(uint32_t year, uint32_t month, uint32_t day, uint32_t hour, uint32_t minute,
                                         uint32_t second) {
    return deviceAnswer(m_handler.onTimeSyncEvent(year, month, day, hour, minute, second));
}

int32_t V2iDeviceController::runReboot(uint32_t delay) { return deviceAnswer(m_handler.onRebootEvent(delay)); }

int32_t V2iDeviceController::runInitialize(const SCP::ScpString& target, uint32_t delay) {
    return deviceAnswer(m_handler.onInitializeEvent(target, delay));
}

int32_t V2iDeviceController::runIdentify(uint32_t duration) {
    return deviceAnswer(m_handler.onIdentifyEvent((unsigned)duration));
}

int32_t V2iDeviceController::runApplyUpdate(const SCP::ScpString& target, uint32_t delay) {
    return deviceAnswer(m_handler.onApplyUpdateEvent(target, delay));
}

}  // namespace V2I
