/*
 * Keeps the last known value of each rack parameter element and follows a console write from the
 * cache to the device and back. setCacheValue marks the element DIRECTION_TO_DEVICE and changed,
 * checkDirty finds it, and getCacheValue with clear set drops the flag but keeps the direction.
 * The device's answer reaches setValue, which turns the direction to DIRECTION_FROM_DEVICE and
 * notes the time. The item list supplies limits and element counts for these steps. The snapshot
 * cache works apart from them, with a changed flag of its own.
 */
#include "OrvaneBex/OrvaneScpClientApps/Bex/ScpParameter_Bex.h"

#include <new>

#include "OrvaneBex/OrvaneScpClientApps/ScpClientUtility.h"
#include "TMS/AbstractThread.h"
#include "TMS/ThreadRepository.h"
#include "oswrap/oswrap.h"

namespace ORVANE {

namespace {

// With the top bit set these are negative as int32_t, while 0 is success. kCacheNoHA has its own
// code so that a caller can tell a refused head amp write from a failed one.
const int32_t kCacheFailed = (int32_t)0x80000000;
const int32_t kCacheUnknown = (int32_t)0x80000005;
const int32_t kCacheNoHA = (int32_t)0x80000008;

}  // namespace

// Sizes each index by its item's xnum. If one of the four arrays can't be allocated, all four are
// given up and size stays 0, which locate and setValue answer with kCacheFailed.
ScpParameter_Bex::ScpParameter_Bex(ScpParameterList_Bex* list) : m_pList(list), m_snapshotName("", 1) {
    if (!m_pList) return;
    for (uint32_t i = 0; i < ScpParameterList_Bex::ADDRESS_NUM; ++i) {
        const ParamItem* item = m_pList->getParameterItem(i);
        if (!item || item->xnum == 0) continue;
        ElementCache& c = m_cache[i];
        const uint32_t n = item->xnum;
        c.values = new (std::nothrow) KVariant[n];
        c.direction = new (std::nothrow) uint32_t[n]();
        c.changed = new (std::nothrow) uint8_t[n]();
        c.recvTime = new (std::nothrow) uint32_t[n]();
        if (!c.values || !c.direction || !c.changed || !c.recvTime) {
            delete[] c.values;
            delete[] c.direction;
            delete[] c.changed;
            delete[] c.recvTime;
            c = ElementCache();
            continue;
        }
        c.size = n;
        for (uint32_t x = 0; x < n; ++x) c.values[x] = item->defaultValue;
    }
}

// The list is owned and deleted here, so it must come from new and nobody else may delete it.
ScpParameter_Bex::~ScpParameter_Bex() {
    for (ElementCache& c : m_cache) {
        delete[] c.values;
        delete[] c.direction;
        delete[] c.changed;
        delete[] c.recvTime;
    }
    delete m_pList;
}

uint32_t ScpParameter_Bex::now() {
    uint32_t ms = 0;
    (void)oswrap_Get1msCount(&ms);
    return ms != 0 ? ms : 1;
}

int32_t ScpParameter_Bex::initialize(SCP::IScpParameterCallback* callback) {
    (void)SCP::ScpParameter::initialize(callback);
    if (!m_pList) return kCacheFailed;
    for (uint32_t i = 0; i < ScpParameterList_Bex::ADDRESS_NUM; ++i) {
        const ParamItem* item = m_pList->getParameterItem(i);
        ElementCache& c = m_cache[i];
        if (!item || item->xnum == 0 || c.size == 0) continue;
        // Availability starts as if the device had reported it, with changed set, so a reader
        // picks up the default before a reply arrives.
        const bool received = i == ScpParameterList_Bex::HA_AVAILABILITY;
        for (uint32_t x = 0; x < c.size; ++x) {
            c.values[x] = item->defaultValue;
            c.direction[x] = received ? SCP::DIRECTION_FROM_DEVICE : SCP::DIRECTION_NONE;
            c.changed[x] = received ? 1 : 0;
            c.recvTime[x] = 0;
        }
    }
    (void)m_snapshotName.setString("", 1);
    m_snapshotIndex = 0;
    m_snapshotReason = SCP::SNAPSHOT_REASON_NONE;
    m_snapshotChanged = false;
    return 0;
}

int32_t ScpParameter_Bex::getIndexFromAddress(uint32_t& index, const SCP::ScpString& address) {
    if (!m_pList) return kCacheUnknown;
    for (uint32_t i = 0; i < ScpParameterList_Bex::ADDRESS_NUM; ++i) {
        const ParamItem* item = m_pList->getParameterItem(i);
        if (item && isSameAddress(address, item->address)) {
            index = i;
            return 0;
        }
    }
    // On no match the index is left out of range, so it can't be mistaken for a real parameter.
    index = ScpParameterList_Bex::ADDRESS_NUM;
    return kCacheUnknown;
}

int32_t ScpParameter_Bex::getAddress(SCP::ScpString& address, uint32_t index) {
    const ParamItem* item = m_pList ? m_pList->getParameterItem(index) : nullptr;
    if (!item) return kCacheUnknown;
    address.clear();
    return KLIB_FAILED(address.assignWide(item->address)) ? kCacheFailed : 0;
}

uint32_t ScpParameter_Bex::getAddressNum() { return m_pList ? m_pList->getAddressNum() : 0; }

int32_t ScpParameter_Bex::getAttrib(SCP::ScpAddressAttrib& attrib, uint32_t index) {
    (void)attrib.clear();
    if (!m_pList) return kCacheFailed;
    const ParamItem* item = m_pList->getParameterItem(index);
    if (!item) return kCacheUnknown;
    return fillAddressAttrib(attrib, *item);
}

int32_t ScpParameter_Bex::locate(uint32_t index, uint32_t x, uint32_t y, const ParamItem*& item,
                                 ElementCache*& cache) {
    if (!m_pList || index >= m_pList->getAddressNum()) return kCacheFailed;
    item = m_pList->getParameterItem(index);
    if (!item) return kCacheUnknown;
    if (x >= item->xnum || y >= item->ynum) return kCacheFailed;
    cache = &m_cache[index];
    // The item is fetched on each call, but the arrays keep their size from construction, so x
    // must fit both.
    if (cache->size == 0 || x >= cache->size) return kCacheFailed;
    return 0;
}

// The origin bits of session decide what happens to the cache. The callback gets the whole session
// byte and runs even when the cache stayed as it was.
int32_t ScpParameter_Bex::setValue(uint8_t session, uint32_t index, uint32_t x, uint32_t y, const KVariant& value) {
    if (!m_pList) return kCacheFailed;
    const ParamItem* item = m_pList->getParameterItem(index);
    if (!item) return kCacheUnknown;
    if (x >= item->xnum || y >= item->ynum) return kCacheFailed;
    KVariant v(value);
    // v, not value, is what gets compared and stored below. A negative status ends the call here;
    // another one is returned at the end.
    int32_t result = ScpCltUtil::round(v, value, item->min, item->max);
    if (result < 0) return result;
    ElementCache& c = m_cache[index];
    if (c.size == 0 || x >= c.size) return kCacheFailed;

    // Pending without changed means the write was already taken by getCacheValue with clear set;
    // pending with changed means it still waits.
    const bool pending = c.direction[x] == SCP::DIRECTION_TO_DEVICE;
    const auto receive = [&](bool store) {
        if (store) {
            c.values[x] = v;
            c.changed[x] = 1;
        }
        c.direction[x] = SCP::DIRECTION_FROM_DEVICE;
        c.recvTime[x] = now();
    };
    switch (session & SCP::SCP_ORIGIN_MASK) {
    case SCP::SCP_ORIGIN_OK:
        // A newer console write of the element is still waiting to go out.
        if (pending && c.changed[x]) break;
        // The cache already holds the acknowledged write, so only direction and time move. For a
        // gain set from 0 to 12 and sent, 12 stays and changed remains 0.
        if (pending) receive(false);
        else receive(c.values[x] != v);
        break;
    // These two replace the element even while a console write waits, and set changed even for an
    // equal value.
    case SCP::SCP_ORIGIN_GET:
    case SCP::SCP_ORIGIN_OKM: receive(true); break;
    case SCP::SCP_ORIGIN_NOTIFY:
        if (pending && c.changed[x]) break;
        // An equal value leaves direction and receive time alone, so a sent write stays marked
        // until its reply.
        if (c.values[x] != v) receive(true);
        break;
    default: break;
    }
    if (m_pCallback) (void)m_pCallback->onParameterChanged(session, index, x, y);
    return result;
}

int32_t ScpParameter_Bex::setCacheValue(uint8_t, uint32_t index, uint32_t x, uint32_t y, const KVariant& value,
                                        bool) {
    const ParamItem* item = nullptr;
    ElementCache* c = nullptr;
    const int32_t r = locate(index, x, y, item, c);
    if (r != 0) return r;
    // For the indexes below INPUT_PARAMS, x is the input channel and selects the same channel in
    // the availability cache.
    if (index < ScpParameterList_Bex::INPUT_PARAMS && !isHAAvailable(x)) return kCacheNoHA;
    // An equal value is refused, so writing the cached value again queues nothing to send.
    if (!(c->values[x] != value)) return kCacheFailed;
    c->values[x] = value;
    c->direction[x] = SCP::DIRECTION_TO_DEVICE;
    c->changed[x] = 1;
    return 0;
}

int32_t ScpParameter_Bex::getCacheValue(KVariant& value, SCP::Direction& direction, bool& changed, uint8_t,
                                        uint32_t index, uint32_t x, uint32_t y, bool clear) {
    const ParamItem* item = nullptr;
    ElementCache* c = nullptr;
    const int32_t r = locate(index, x, y, item, c);
    if (r != 0) return r;
    value = c->values[x];
    direction = (SCP::Direction)c->direction[x];
    changed = c->changed[x] != 0;
    // The direction stays as it is; setValue relies on that to recognise the reply to a sent
    // write.
    if (clear) c->changed[x] = 0;
    return 0;
}

int32_t ScpParameter_Bex::getRecvTime(uint32_t& time, uint8_t, uint32_t index, uint32_t x, uint32_t y) {
    time = 0;
    const ParamItem* item = nullptr;
    ElementCache* c = nullptr;
    const int32_t r = locate(index, x, y, item, c);
    if (r != 0) return r;
    time = c->recvTime[x];
    return 0;
}

int32_t ScpParameter_Bex::getParameterNum(uint32_t index, uint32_t& xnum, uint32_t& ynum) {
    if (!m_pList) return kCacheFailed;
    const ParamItem* item = m_pList->getParameterItem(index);
    if (!item) return kCacheUnknown;
    xnum = item->xnum;
    ynum = item->ynum;
    return 0;
}

bool ScpParameter_Bex::isSupportAction(uint32_t index, uint32_t actions) {
    if (!m_pList || index >= m_pList->getAddressNum()) return false;
    const ParamItem* item = m_pList->getParameterItem(index);
    return item && (item->actionMask & actions) != 0;
}

bool ScpParameter_Bex::isCacheChanged(uint8_t, uint32_t index, uint32_t x, uint32_t y, SCP::Direction direction) {
    const ParamItem* item = nullptr;
    ElementCache* c = nullptr;
    if (locate(index, x, y, item, c) != 0) return false;
    return c->direction[x] == (uint32_t)direction && c->changed[x] != 0;
}

// The outer loop runs on after a hit, so with writes waiting at 3 and 11 the result is 11. With
// none waiting, index is left untouched.
int32_t ScpParameter_Bex::checkDirty(uint32_t& index) {
    if (!m_pList) return kCacheFailed;
    bool found = false;
    for (uint32_t i = 0; i < ScpParameterList_Bex::ADDRESS_NUM; ++i) {
        const ParamItem* item = m_pList->getParameterItem(i);
        const ElementCache& c = m_cache[i];
        if (!item || item->xnum == 0 || c.size == 0) continue;
        for (uint32_t x = 0; x < c.size; ++x)
            if (c.direction[x] == SCP::DIRECTION_TO_DEVICE && c.changed[x]) {
                index = i;
                found = true;
                break;
            }
    }
    return found ? 0 : kCacheFailed;
}

bool ScpParameter_Bex::isHAAvailable(uint32_t channel) {
    const ElementCache& c = m_cache[ScpParameterList_Bex::HA_AVAILABILITY];
    if (c.size == 0 || channel >= c.size) return true;
    return c.values[channel].toUInt32() != 0;
}

int32_t ScpParameter_Bex::setCurrentSnapshot(uint32_t& number, bool, uint8_t, const SCP::ScpString& list) {
    char name[SNAPSHOT_NAME_CHARS + 1];
    const uint32_t n = narrowAddress(name, sizeof name, list);
    (void)m_snapshotName.setString(name, n);
    m_snapshotIndex = number;
    m_snapshotReason = SCP::SNAPSHOT_REASON_RECALL;
    m_snapshotChanged = true;
    TMS::AbstractThread* thread = TMS::getCurrentThread();
    // Sent last, so that a handler finds name, number, reason and flag already set. The event goes
    // to the thread running this call; without one the cache is updated all the same.
    if (thread) (void)thread->sendEvent(EVENT_SNAPSHOT);
    return 0;
}

// The name has to equal that of the last snapshot; otherwise the outputs hold 0 and
// SNAPSHOT_REASON_NONE.
int32_t ScpParameter_Bex::getSnapshotCache(uint32_t& index, SCP::SnapshotReason& reason, const KVariant& name) {
    index = 0;
    reason = SCP::SNAPSHOT_REASON_NONE;
    if (name != m_snapshotName) return kCacheUnknown;
    index = m_snapshotIndex;
    reason = m_snapshotReason;
    return 0;
}

// The outputs are filled whether or not there was a change. With clear set, later calls return
// false until setCurrentSnapshot runs again.
bool ScpParameter_Bex::isSnapshotChanged(uint32_t& index, SCP::SnapshotReason& reason, KVariant& name, bool clear) {
    index = m_snapshotIndex;
    reason = m_snapshotReason;
    name = m_snapshotName;
    const bool changed = m_snapshotChanged;
    if (clear) m_snapshotChanged = false;
    return changed;
}

}  // namespace ORVANE
