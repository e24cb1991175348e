// The console-device synchronisation of the client controller: head-amp
// gain and phantom power of the Dante input ports, the remote devices'
// status, head-amp availability and the port patch records, between the
// console's store (through the thread's facades) and the device caches.
#include <string.h>

#include "OrvaneBex/OrvaneScpClientApps/ScpClientController.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "TMS/AbstractThread.h"
#include "TMS/ThreadRepository.h"
#include "devctrl/IFacade.h"

namespace ORVANE {

// The patch texts and numbers of a port live in "Volatile" in this
// console's store, its patch status in "Status".
const MmsParameterItem mmsParameterItem[MMS_PARAMETER_ITEM_NUM] = {
    {"Dante/InputPort/HeadAmp/48V", 1, 0, 0, 0, 1},
    {"Dante/InputPort/HeadAmp/Gain", 1, 0, 0, 3, 100},
    {"Dante/RemoteDevice/48VMaster", 7, 0, 1, 11, 1},
    {"Dante/RemoteDevice/System", 7, 0, 1, 12, 1},
    {"Dante/RemoteDevice/Sync", 7, 0, 1, 13, 1},
    {"Dante/RemoteDevice/Identify", 6, 0, 1, 19, 1},
    {"", 6, 0, 1, 6, 1},
    {"Dante/RemoteDevice/WithRecall", 3, 8, 1, 1000, 1},
    {"Dante/RemoteDevice/HeadAmp/Enable", 7, 8, 1, 1001, 1},
    {"Dante/RemoteDevice/PortToPort/HAAvailability", 7, 0, 0, 25, 1},
    {"Dante/InputPort/Patch/DeviceLabel", 6, 8, 0, 1002, 1},
    {"Dante/InputPort/Patch/UnitID", 6, 8, 0, 1003, 1},
    {"Dante/InputPort/Patch/ModelName", 6, 8, 0, 1004, 1},
    {"Dante/InputPort/Patch/ChannelID", 6, 8, 0, 1005, 1},
    {"Dante/InputPort/Patch/Status", 7, 8, 0, 1006, 1},
    {"Dante/Config/DeviceLabel", 7, 8, 1, 1007, 1},
};

namespace {

// Facade field used only for the console's device id; the rows of mmsParameterItem use fields 1,
// 3, 6 and 7.
const unsigned int kStaticSetup = 4;
const char kDeviceIdPath[] = "Dante/Config/DeviceID";

// In this file KVariant type 0 is read with toInt32 and type 1 with toUInt32; these two are the
// types that get scaled.
bool isInteger(const KVariant& v) { return v.getType() == 0 || v.getType() == 1; }

// An integer value divided by the row's factor (console to device).
KVariant toDevice(const KVariant& v, uint32_t factor) {
    // Factor 0 leaves here together with 1, so the divisions below never see a zero divisor.
    if (!isInteger(v) || factor <= 1) return v;
    // The cast of the factor keeps the division signed; against an unsigned factor a negative gain
    // would turn into a huge number. The result is cut toward zero: with factor 100, 1250 becomes
    // 12 and -650 becomes -6.
    if (v.getType() == 0) return KVariant((int)(v.toInt32() / (int)factor));
    return KVariant((unsigned int)(v.toUInt32() / factor));
}

// An integer value multiplied by the row's factor (device to console).
KVariant toConsole(const KVariant& v, uint32_t factor) {
    if (!isInteger(v) || factor <= 1) return v;
    // Reverses toDevice except for the remainder it dropped: 1250 goes out as 12 and comes back as
    // 1200.
    if (v.getType() == 0) return KVariant((int)(v.toInt32() * (int)factor));
    return KVariant((unsigned int)(v.toUInt32() * factor));
}

// A null name addresses the calling thread. If the thread isn't found, the event is dropped
// without notice.
void sendToThread(const char* name, unsigned int event) {
    TMS::AbstractThread* thread = name ? TMS::getThreadByName(name) : TMS::getCurrentThread();
    if (thread) (void)thread->sendEvent(event);
}

}  // namespace

// Gives null for a missing collection as well as for one of another class, since dynamic_cast
// yields null for both; callers have to check the result.
DeviceControl::IFacade* ScpClientController::facadeOf(uint32_t field) const {
    auto* collection = dynamic_cast<OrvaneFacadeCollection*>(m_pFacades);
    return collection ? collection->getFacade(field) : nullptr;
}

void ScpClientController::channelOf(unsigned int (&channel)[LEVELS], uint32_t index) const {
    memset(channel, 0, sizeof channel);
    // Index 5 gives {0, 5, 0, 0, 0}.
    channel[1] = index;
}

uint32_t ScpClientController::rowOf(uint32_t scpIndex) const {
    for (uint32_t r = 0; r < MMS_PARAMETER_ITEM_NUM; ++r)
        if (mmsParameterItem[r].scpIndex == scpIndex) return r;
    // ROW_NONE equals the table size, so the range checks in getMmsParameter and setMmsParameter
    // reject it like any row past the end.
    return ROW_NONE;
}

// Binds every table path to a fast address again, whatever the status is. The other methods here
// work only on rows marked in m_resolved, so until this has run they neither read nor write the
// store.
int32_t ScpClientController::onChangeMMSStatus(MMSSTAT status) {
    if (!m_pFacades || !m_pAddressCache) return MGR_E_FAILED;
    // Forgotten before the loop, so a path that no longer resolves leaves its row at ROW_NONE
    // instead of a stale number.
    m_rowConsoleLabel = m_rowDeviceLabel = m_rowHaEnable = ROW_NONE;
    m_row48VMaster = m_rowSystem = m_rowSync = m_rowWithRecall = ROW_NONE;
    for (uint32_t r = 0; r < MMS_PARAMETER_ITEM_NUM; ++r) {
        m_resolved[r] = false;
        const MmsParameterItem& item = mmsParameterItem[r];
        DeviceControl::IFacade* facade = facadeOf(item.facadeField);
        if (!facade || item.path[0] == 0) continue;
        FastAddress& a = m_pAddressCache[r];
        if (facade->cnvStrToFastAddr(a.fast, &a.depth, LEVELS, nullptr, item.path, (unsigned int)strlen(item.path)) <
            0)
            continue;
        m_resolved[r] = true;
        // Remembers the rows that other methods look up by role, so those don't depend on
        // positions in the table.
        switch (item.scpIndex) {
        case 11: m_row48VMaster = r; break;
        case 12: m_rowSystem = r; break;
        case 13: m_rowSync = r; break;
        case 1000: m_rowWithRecall = r; break;
        case 1001: m_rowHaEnable = r; break;
        case 1002: m_rowDeviceLabel = r; break;
        case 1007: m_rowConsoleLabel = r; break;
        default: break;
        }
    }
    m_deviceIdBound = false;
    m_deviceIdKnown = false;
    // The device id is bound and read for status 1 alone; with another status it stays unknown
    // until the next call.
    if (status == 1) {
        DeviceControl::IFacade* facade = facadeOf(kStaticSetup);
        m_deviceIdBound = facade && facade->cnvStrToFastAddr(m_deviceIdAddress.fast, &m_deviceIdAddress.depth, LEVELS,
                                                             nullptr, kDeviceIdPath,
                                                             (unsigned int)strlen(kDeviceIdPath)) >= 0;
        uint32_t id = 0;
        // readDeviceId tests m_deviceIdBound itself, so the flag has to be set before this call.
        if (m_deviceIdBound && readDeviceId(id) == 0) {
            m_deviceId = id;
            m_deviceIdKnown = true;
        }
    }
    return 0;
}

int32_t ScpClientController::readDeviceId(uint32_t& id) {
    // Zeroed first, so a failure leaves 0 in id; the return value alone tells that apart from a
    // stored 0.
    id = 0;
    DeviceControl::IFacade* facade = m_deviceIdBound ? facadeOf(kStaticSetup) : nullptr;
    if (!facade) return MGR_E_FAILED;
    unsigned int channel[LEVELS] = {};
    KVariant value;
    unsigned char mark = 0;
    if (facade->getPrmFast(&value, &mark, nullptr, m_deviceIdAddress.fast, channel, m_deviceIdAddress.depth, 0) < 0)
        return MGR_E_FAILED;
    id = value.toUInt32();
    return 0;
}

// Reads one element of a row; index is a port or a device, depending on the row's kind.
int32_t ScpClientController::getMmsParameter(uint32_t row, uint32_t index, KVariant& value) {
    if (!m_pFacades || row >= MMS_PARAMETER_ITEM_NUM || index >= SESSION_NUM || !m_pAddressCache)
        return MGR_E_FAILED;
    DeviceControl::IFacade* facade = facadeOf(mmsParameterItem[row].facadeField);
    // An unresolved row counts as success but leaves value untouched, which is why callers that
    // need a real value also test isValid.
    if (!facade || !m_resolved[row]) return 0;
    const FastAddress& a = m_pAddressCache[row];
    unsigned int channel[LEVELS];
    channelOf(channel, index);
    unsigned char mark = 0;
    return facade->getPrmFast(&value, &mark, nullptr, a.fast, channel, a.depth, 0);
}

// Writes only on a difference. Returns 0 when there was nothing to do, 1 or 2 after a write
// depending on the store's answer, and MGR_E_FAILED when the read or write fails.
int32_t ScpClientController::setMmsParameter(uint32_t row, uint32_t index, KVariant& value, bool notify) {
    if (!m_pFacades || row >= MMS_PARAMETER_ITEM_NUM || index >= SESSION_NUM || !m_pAddressCache)
        return MGR_E_FAILED;
    DeviceControl::IFacade* facade = facadeOf(mmsParameterItem[row].facadeField);
    if (!facade || !m_resolved[row]) return 0;
    const FastAddress& a = m_pAddressCache[row];
    unsigned int channel[LEVELS];
    channelOf(channel, index);
    KVariant current;
    unsigned char mark = 0;
    if (facade->getPrmFast(&current, &mark, nullptr, a.fast, channel, a.depth, 0) < 0) return MGR_E_FAILED;
    // Without this, rewriting the same value would reach the store and could notify listeners for
    // nothing.
    if (current == value) return 0;
    const kerr_t r = facade->setPrmFast(value, nullptr, a.fast, channel, a.depth, WRITER_MARK, notify ? 1 : 0, 0, 0,
                                        nullptr);
    if (r < 0) return MGR_E_FAILED;
    // Looks at the low 16 bits except 0x200: an answer of 0x201 gives 1, while 0 or 0x200 alone
    // gives 2. updateMmsParameterCore treats 2 like a failed write.
    return ((uint32_t)r & 0xFFFFu & ~0x200u) != 0 ? 1 : 2;
}

int32_t ScpClientController::getSubAddressXY(uint32_t& x, uint32_t& y, uint32_t port, uint32_t kind) {
    x = y = 0;
    if (port >= SESSION_NUM || kind > 1) return MGR_E_FAILED;
    // Kind 1 parameters exist once per device and sit at 0, 0; kind 0 takes its position from the
    // channel patched to the port.
    if (kind == 1) return 0;
    return m_manager.getEntryChannelValue(port, x, y);
}

// ---- console to device ---------------------------------------------------------------

int32_t ScpClientController::walkChangedRow(uint32_t row, bool& tookPatch, bool& tookAny) {
    // Takes the changed elements of one row from the store and offers each to the manager, scaled
    // for the device. Both flags are only ever set, so the caller can collect them over all rows.
    const MmsParameterItem& item = mmsParameterItem[row];
    DeviceControl::IFacade* facade = facadeOf(item.facadeField);
    if (!facade || !m_resolved[row]) return 0;
    const FastAddress& a = m_pAddressCache[row];
    // Every element found is cleared, so each query starts from the beginning.
    for (uint32_t guard = 0; guard < 64; ++guard) {
        unsigned int channel[LEVELS] = {};
        unsigned int count = 0;
        // A negative result ends the walk. The limit of 64 queries keeps one pass finite even if
        // the store goes on changing meanwhile.
        if (facade->getChangedPrmChFast(channel, &count, LEVELS, nullptr, a.fast, nullptr, a.depth, 1) < 0) break;
        const uint32_t index = channel[1];
        // Goes on instead of stopping, because this element is already cleared and later ones may
        // be in range.
        if (index >= SESSION_NUM) continue;
        KVariant value;
        if (getMmsParameter(row, index, value) < 0) continue;
        const int32_t r =
            m_manager.onUpdateMmsParameter(item.group, item.scpIndex, item.kind, index, toDevice(value, item.factor));
        if (r == MGR_TAKEN) {
            tookAny = true;
            if (item.group == ScpClientManager::GROUP_PORT_PATCH) tookPatch = true;
        }
        // A value the device cache refused stays as the console has it.
    }
    return 0;
}

// Handles all rows first and does the follow-up work once, however many elements changed.
int32_t ScpClientController::checkMmsDirty() {
    if (!m_pFacades || !m_pAddressCache) return MGR_E_FAILED;
    bool tookPatch = false, tookAny = false;
    for (uint32_t r = 0; r < MMS_PARAMETER_ITEM_NUM; ++r) (void)walkChangedRow(r, tookPatch, tookAny);
    // A changed patch can alter the device behind an entry, so availability and status are worked
    // out again once every patch row has been taken.
    if (tookPatch) {
        (void)resetHaEnableParameter();
        (void)clearCurrentStatus();
    }
    // One event covers the whole pass.
    if (tookAny) sendToThread("Bex", EVENT_SEND_MARKED);
    return 0;
}

// Sets head-amp enable for each entry whose session is registered with one of the two rack model
// groups, unless its device label is the console's own. Needs all three rows resolved.
int32_t ScpClientController::resetHaEnableParameter() {
    if (m_rowConsoleLabel == ROW_NONE || m_rowDeviceLabel == ROW_NONE || m_rowHaEnable == ROW_NONE) return 0;
    KVariant own;
    (void)getMmsParameter(m_rowConsoleLabel, 0, own);
    for (uint32_t i = 0; i < SESSION_NUM; ++i) {
        KVariant label, enable;
        (void)getMmsParameter(m_rowDeviceLabel, i, label);
        if (getMmsParameter(m_rowHaEnable, i, enable) < 0) continue;
        ScpSessionInfo* s = m_manager.session(i);
        const bool rack = s->registered == 1 && (s->modelGroup == SCP_GROUP_BEX || s->modelGroup == SCP_GROUP_BEX64);
        // Both labels must be of type 2; otherwise two labels that could not be read might compare
        // equal and pass for the console itself.
        const bool fromSelf = label.getType() == 2 && own.getType() == 2 && label == own;
        const unsigned int wanted = rack && !fromSelf ? 1u : 0u;
        // Compared as on or off, so a stored 5 already satisfies a wanted 1 and no notification
        // goes out.
        if ((enable.toUInt32() != 0) == (wanted != 0)) continue;
        KVariant v((unsigned char)wanted);
        (void)setMmsParameter(m_rowHaEnable, i, v, true);
    }
    return 0;
}

// Zeroes the 48V master, system and sync status of entries that are registered but have no
// address, so values from an earlier device don't linger.
int32_t ScpClientController::clearCurrentStatus() {
    const uint32_t rows[] = {m_row48VMaster, m_rowSystem, m_rowSync};
    for (uint32_t i = 0; i < SESSION_NUM; ++i) {
        ScpSessionInfo* s = m_manager.session(i);
        if (s->registered != 1 || s->state != SCP_STATE_NO_ADDRESS) continue;
        for (uint32_t row : rows) {
            if (row == ROW_NONE) continue;
            KVariant current;
            if (getMmsParameter(row, i, current) < 0 || !current.isValid()) continue;
            // The zero is signed if the stored value is, otherwise unsigned, so the comparison in
            // setMmsParameter works on matching integer types.
            KVariant zero = current.getType() == 0 ? KVariant(0) : KVariant(0u);
            (void)setMmsParameter(row, i, zero, true);
        }
    }
    return 0;
}

// Pushes the console's head-amp values to one device, provided its with-recall setting is on. Does
// nothing, and returns 0, when that setting is off or can't be read.
int32_t ScpClientController::execRecallSequence(ScpSessionInfo* session, uint32_t sessionIndex) {
    if (!session) return MGR_E_FAILED;
    if (m_rowWithRecall == ROW_NONE || sessionIndex >= SESSION_NUM) return 0;
    KVariant withRecall;
    if (getMmsParameter(m_rowWithRecall, sessionIndex, withRecall) < 0 || withRecall.toUInt32() == 0) return 0;
    bool took = false;
    // Rows 0 and 1 are the phantom power and gain entries, picked by position; moving them in
    // mmsParameterItem would send other parameters here.
    for (uint32_t row = 0; row < 2; ++row) {
        const MmsParameterItem& item = mmsParameterItem[row];
        for (uint32_t j = 0; j < SESSION_NUM; ++j) {
            // Ports are chosen by matching the device identity, so all ports patched to this
            // device are covered and the others are left alone.
            if (!m_manager.isConfirmMatchingDevice(&session->extraInfo, j)) continue;
            KVariant value;
            if (getMmsParameter(row, j, value) < 0 || !value.isValid()) continue;
            if (m_manager.onUpdateMmsParameter(0, item.scpIndex, item.kind, j, toDevice(value, item.factor)) ==
                MGR_TAKEN)
                took = true;
        }
    }
    // Handed over after the port values; being of kind 1, it is addressed by the session and not
    // by a port.
    if (m_manager.onUpdateMmsParameter(0, 6, 1, sessionIndex, KVariant(0)) == MGR_TAKEN) took = true;
    if (took) sendToThread("Bex", EVENT_SEND_MARKED);
    return 0;
}

// Moves each associated session to running: console values are pushed first, then pending memory
// changes are worked off, then the state changes.
int32_t ScpClientController::syncParameterMmsAndDevices() {
    int32_t result = 0;
    for (uint32_t i = 0; i < SESSION_NUM; ++i) {
        ScpSessionInfo* s = m_manager.session(i);
        if (s->state != SCP_STATE_ASSOCIATED) continue;
        // Combining with OR keeps the sign bit, so one negative result leaves the total negative.
        result |= execRecallSequence(s, i);
        // Repeats while the manager reports more, at most 64 times, so one session can't hold up
        // the thread.
        for (uint32_t guard = 0; guard < 64; ++guard) {
            bool more = false;
            (void)m_manager.checkMemoryChange(s, more);
            if (!more) break;
        }
        // Set only after the push, because updateParameterFromDevices skips sessions that aren't
        // running; earlier, device values could overwrite the console's before they were offered.
        s->state = SCP_STATE_RUNNING;
        sendToThread("Bex", EVENT_TAKE_DEVICE_VALUES);
    }
    return result;
}

// Repeats the push for sessions already running; associated ones get theirs in
// syncParameterMmsAndDevices.
int32_t ScpClientController::onCheckParameterChanged() {
    int32_t result = 0;
    for (uint32_t i = 0; i < SESSION_NUM; ++i) {
        ScpSessionInfo* s = m_manager.session(i);
        if (s->state == SCP_STATE_RUNNING) result |= execRecallSequence(s, i);
    }
    return result;
}

int32_t ScpClientController::onRecalled() {
    const int32_t r = onCheckParameterChanged();
    (void)resetHaEnableParameter();
    return r;
}

// ---- device to console ---------------------------------------------------------------

int32_t ScpClientController::updateParameterFromDevices() {
    // Positions in mmsParameterItem, not SCP indices: phantom power, gain, the three status rows
    // and head-amp availability. This list must follow any reordering of the table.
    static const uint32_t rows[] = {0, 1, 2, 3, 4, 9};
    bool took = false;
    for (uint32_t i = 0; i < SESSION_NUM; ++i) {
        ScpSessionInfo* s = m_manager.session(i);
        if (s->state != SCP_STATE_RUNNING || !s->parameter) continue;
        for (uint32_t row : rows) {
            const MmsParameterItem& item = mmsParameterItem[row];
            SCP::ScpAddressAttrib attrib;
            // A device whose parameter table lacks this index is passed over for the row.
            if (s->parameter->getAttrib(attrib, item.scpIndex) < 0) continue;
            if (updateMmsParameter(s, row, item, attrib) == MGR_TAKEN) took = true;
        }
    }
    // MGR_TAKEN arises here only from values sent back to a device, so plain updates of the
    // console post no event.
    if (took) sendToThread("Bex", EVENT_SEND_MARKED);
    return 0;
}

int32_t ScpClientController::updateMmsParameter(ScpSessionInfo* session, uint32_t row, const MmsParameterItem& item,
                                                const SCP::ScpAddressAttrib&) {
    // Indices 6 and 19 are not copied from device to console.
    if (item.scpIndex == 6 || item.scpIndex == 19 || !session || !session->paramCacheAccessor) return 0;
    uint32_t xnum = 0, ynum = 0;
    if (session->paramCacheAccessor->getParameterNum(item.scpIndex, xnum, ynum) < 0) return 0;
    // A parameter without a second dimension still has one value per x; with ynum left at 0 the
    // inner loop would never run.
    if (ynum == 0) ynum = 1;
    int32_t result = 0;
    for (uint32_t x = 0; x < xnum; ++x)
        for (uint32_t y = 0; y < ynum; ++y)
            if (updateMmsParameterCore(session, row, item, x, y) == MGR_TAKEN) result = MGR_TAKEN;
    return result;
}

// Carries one cached device value to every console entry that belongs to this session, and answers
// with the console's value where the store doesn't take it.
int32_t ScpClientController::updateMmsParameterCore(ScpSessionInfo* session, uint32_t row,
                                                    const MmsParameterItem& item, uint32_t x, uint32_t y) {
    KVariant cached;
    bool changed = false;
    uint32_t age = 0;
    if (m_manager.getLocalCacheValue(item.scpIndex, x, y, session, cached, changed, age) < 0 || !cached.isValid())
        return MGR_E_FAILED;
    // An unchanged value with an age of 99 or less is left for later, and the thread gets an event
    // about it; from 100 on it is compared with the console. A changed value goes on at any age.
    if (!changed && age <= FRESH_MS) {
        sendToThread(nullptr, EVENT_TOO_RECENT);
        return 0;
    }
    const KVariant console = toConsole(cached, item.factor);
    int32_t result = 0;
    for (uint32_t i = 0; i < SESSION_NUM; ++i) {
        // No break after a match, since several entries can share one session.
        if (m_manager.getConnectedSessionInfo(i) != session) continue;
        if (item.kind == 1) {
            if (x != 0 || y != 0) continue;
        } else if (item.kind == 0) {
            // Channel ids count from 1 and x from 0, so a port patched to channel 5 takes x = 4. A
            // channel id of 0 wraps to a huge number and matches nothing.
            if (y != 0 || x != m_manager.portPatch(i)->channelId - 1) continue;
        } else {
            continue;
        }
        KVariant current;
        if (getMmsParameter(row, i, current) < 0) continue;
        // The store's own type for the value.
        KVariant wanted = console;
        if (current.getType() == 1 && wanted.getType() == 0) wanted = KVariant((unsigned int)wanted.toInt32());
        if (current.getType() == 0 && wanted.getType() == 1) wanted = KVariant((int)wanted.toUInt32());
        if (current == wanted) continue;
        // Written without notification, unlike the enable and status writes above.
        const int32_t w = setMmsParameter(row, i, wanted, false);
        // The store failed or didn't take the value, so the device is sent what the console held
        // before the write, which brings both sides back in step.
        if (w < 0 || w == 2) {
            if (sendBackParameter(i, item, current) == MGR_TAKEN) result = MGR_TAKEN;
        }
    }
    return result;
}

// Uses the same manager entry as a change made at the console, with the same scaling: a gain of
// 1200 goes back as 12. The caller posts the send event when the result is MGR_TAKEN.
int32_t ScpClientController::sendBackParameter(uint32_t port, const MmsParameterItem& item, const KVariant& value) {
    if (port >= SESSION_NUM || !value.isValid()) return MGR_E_FAILED;
    return m_manager.onUpdateMmsParameter(item.group, item.scpIndex, item.kind, port, toDevice(value, item.factor));
}

}  // namespace ORVANE
