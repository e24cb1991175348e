/*
 * Keeps the state of one client session: protocol settings, keep-alive and session timers, and
 * meter subscriptions with their own lifetimes and intervals. Subscriptions come from a fixed pool
 * and are linked between the sentinels m_meterHead and m_meterEnd in the order they were started;
 * a pool node whose object is null is free. initialize must succeed before any meter index is
 * accepted. To poll, call resetMeterStatusIterator and then popMeterStatus until it fails; popping
 * also removes expired subscriptions.
 */
#include "OSCServer/OscCore/OscSessionData.h"

#include <new>

#include "OSCServer/OscCore/OscHeap.h"

namespace KOSC {

// Counts by m_objectCount, not m_capacity: when the node block could not be allocated, the
// capacity is still 0 although the objects are already constructed.
template <class T>
OscList<T>::~OscList() {
    if (m_pObjects != nullptr) {
        for (uint32_t i = 0; i < m_objectCount; ++i) m_pObjects[i].~T();
        oscFreeBlock(m_pObjects);
    }
    oscFreeBlock(m_pListInfo);
}

// Works once per list. Any block left by an earlier call, even a half-failed one, makes it refuse,
// so no block is overwritten and lost.
template <class T>
int32_t OscList<T>::allocate(uint32_t capacity) {
    if (capacity == 0 || capacity > MAX_CAPACITY || m_pObjects != nullptr || m_pListInfo != nullptr)
        return (int32_t)0x80000000;
    void* objects = oscAllocateBlock(capacity, sizeof(T), "OscList<T>::m_pObjects");
    if (objects == nullptr) return (int32_t)0x80000000;
    m_pObjects = static_cast<T*>(objects);
    // Constructs each object in place, which the explicit ~T calls in the destructor match.
    for (uint32_t i = 0; i < capacity; ++i) new (&m_pObjects[i]) T();
    m_objectCount = capacity;
    m_pListInfo = static_cast<Node*>(oscAllocateBlock(capacity, sizeof(Node), "OscList<T>::m_pListInfo"));
    if (m_pListInfo == nullptr) return (int32_t)0x80000000;  // no capacity: every index stays outside
    m_capacity = capacity;
    return 0;
}

// The template members are defined in this source file, so this type is instantiated here for
// other sources to link against.
template class OscList<OscMeterSetting>;

// An empty list is the head linked straight to the end. With the iterator on the end too,
// popMeterStatus fails.
OscSessionData::OscSessionData() {
    m_meterHead.object = nullptr;
    m_meterHead.next = &m_meterEnd;
    m_meterEnd.object = nullptr;
    m_meterEnd.next = nullptr;
    m_meterIterator = &m_meterEnd;
}

// `meterCount` is both the pool size and the bound for meter indices: 8 admits 0 to 7. Zero fails,
// and so does a second call.
int32_t OscSessionData::initialize(unsigned int meterCount) {
    if (m_meterList.allocate(meterCount) < 0) return (int32_t)0x80000000;
    m_meterIterator = m_meterHead.next;
    stop();
    return 0;
}

// Puts the settings back to their defaults. The transmit port and the meter subscriptions are left
// alone; stopMeters ends the latter.
int32_t OscSessionData::stop() {
    m_enabled = false;
    m_encoding = OSC_ENCODING_0;
    m_valueType = OSC_VALUE_RAW;
    m_snapshotType = OSC_SNAPSHOT_NUMBER;
    m_resolution = RESOLUTION_DEFAULT;
    m_keepAliveInterval = 0;
    m_keepAliveTimer.stop();
    m_keepAliveActive = false;
    m_sessionTimer.stop();
    return 0;
}

int32_t OscSessionData::start() {
    m_enabled = true;
    return 0;
}

int32_t OscSessionData::changeOscFormat(OscFormat) { return OSC_E_UNSUPPORTED_COMMAND; }

// Accepts 0 and 1; a refused value keeps the previous setting. The next two setters follow the
// same rule.
int32_t OscSessionData::setEncoding(OscEncoding e) {
    if (e > 1) return OSC_E_INVALID_ARGUMENT;
    m_encoding = e;
    return 0;
}

int32_t OscSessionData::setValueType(OscValueType t) {
    if (t > 1) return OSC_E_INVALID_ARGUMENT;
    m_valueType = t;
    return 0;
}

int32_t OscSessionData::setSnapshotType(OscSnapshotType t) {
    if (t > 1) return OSC_E_INVALID_ARGUMENT;
    m_snapshotType = t;
    return 0;
}

int32_t OscSessionData::setResolution(unsigned int r) {
    if (r < RESOLUTION_MIN) return OSC_E_INVALID_ARGUMENT;
    m_resolution = r;
    return 0;
}

// Out-of-range values are clamped, not refused, so 0 becomes KEEPALIVE_MIN_MS. A running timer is
// not touched: the new length applies from the next start or reset.
int32_t OscSessionData::setKeepAliveInterval(unsigned int ms) {
    if (ms < KEEPALIVE_MIN_MS) ms = KEEPALIVE_MIN_MS;
    if (ms > KEEPALIVE_MAX_MS) ms = KEEPALIVE_MAX_MS;
    m_keepAliveInterval = ms;
    return 0;
}

int32_t OscSessionData::setTxPort(unsigned short port) {
    m_txPort = port;
    return 0;
}

int32_t OscSessionData::startKeepAlive() {
    if (m_keepAliveInterval == 0) m_keepAliveInterval = KEEPALIVE_MIN_MS;
    m_keepAliveActive = true;
    m_keepAliveTimer.start(m_keepAliveInterval);
    return 0;
}

// The zero interval makes isKeepAliveTimeout false and setKeepAliveTimerReset fail from here on.
// It also forgets the configured length, so the next startKeepAlive uses the minimum unless an
// interval is set again.
int32_t OscSessionData::stopKeepAlive() {
    m_keepAliveInterval = 0;
    m_keepAliveTimer.stop();
    m_keepAliveActive = false;
    return 0;
}

bool OscSessionData::isKeepAliveTimeout() const {
    return m_keepAliveInterval != 0 && m_keepAliveTimer.isExpired();
}

int32_t OscSessionData::setKeepAliveTimerReset() {
    if (m_keepAliveInterval == 0) return (int32_t)0x80000000;
    return m_keepAliveTimer.start(m_keepAliveInterval);
}

int32_t OscSessionData::setSessionTimerReset() { return m_sessionTimer.start(SESSION_TIMEOUT_MS); }

bool OscSessionData::isSessionTimeout() const { return m_sessionTimer.isExpired(); }

// `previous` must be the direct predecessor of `node`. The iterator moves on before node->next is
// cleared, or a polling pass would lose its place. The null object returns the node to the pool.
void OscSessionData::unlink(Node* previous, Node* node) {
    if (m_meterIterator == node) m_meterIterator = node->next;
    previous->next = node->next;
    node->object = nullptr;
    node->next = nullptr;
}

// Starts a subscription or renews an existing one, so a meter index is linked at most once. A new
// one goes to the tail; an iterator already at the end does not see it until it is reset.
int32_t OscSessionData::setMeterStart(unsigned int meterIndex, unsigned int intervalMs) {
    if (meterIndex >= m_meterList.capacity()) return OSC_E_UNKNOWN_ADDRESS;
    if (intervalMs < METER_INTERVAL_MIN_MS) intervalMs = METER_INTERVAL_MIN_MS;
    Node* last = &m_meterHead;
    for (Node* n = m_meterHead.next; n != &m_meterEnd; n = n->next) {
        OscMeterSetting* s = n->object;
        if (s->meterIndex == (int32_t)meterIndex) {
            // A running subscription keeps its pacing; the new interval
            // applies from its next period.
            s->interval = intervalMs;
            // Each repeated request grants a full new lifetime; a client that stops asking lets
            // the subscription run out.
            s->lifeTimer.start(METER_LIFETIME_MS);
            if (!s->intervalTimer.isActive()) s->intervalTimer.start(intervalMs);
            return 0;
        }
        last = n;
    }
    Node* nodes = m_meterList.nodes();
    for (uint32_t i = 0; i < m_meterList.capacity(); ++i) {
        if (nodes[i].object != nullptr) continue;
        // Node i is paired with object i, so a free node implies a free object.
        OscMeterSetting* s = &m_meterList.objects()[i];
        s->meterIndex = (int32_t)meterIndex;
        s->interval = intervalMs;
        s->lifeTimer.start(METER_LIFETIME_MS);
        s->intervalTimer.start(intervalMs);
        nodes[i].object = s;
        nodes[i].next = &m_meterEnd;
        last->next = &nodes[i];
        return 0;
    }
    return 0;  // full pool: the request is dropped
}

// Stopping a valid index that is not subscribed succeeds without effect; an index beyond the
// capacity is an error.
int32_t OscSessionData::setMeterStop(unsigned int meterIndex) {
    if (meterIndex >= m_meterList.capacity()) return OSC_E_UNKNOWN_ADDRESS;
    Node* previous = &m_meterHead;
    for (Node* n = m_meterHead.next; n != &m_meterEnd; previous = n, n = n->next) {
        OscMeterSetting* s = n->object;
        if (s->meterIndex != (int32_t)meterIndex) continue;
        s->meterIndex = -1;
        s->intervalTimer.stop();
        s->lifeTimer.stop();
        unlink(previous, n);
        return 0;
    }
    return 0;
}

// Removes the front node until head meets end. unlink carries the iterator along, so it finishes
// on the end as well.
void OscSessionData::stopMeters() {
    while (m_meterHead.next != &m_meterEnd) {
        Node* n = m_meterHead.next;
        n->object->meterIndex = -1;
        n->object->intervalTimer.stop();
        n->object->lifeTimer.stop();
        unlink(&m_meterHead, n);
    }
}

int32_t OscSessionData::resetMeterStatusIterator() {
    m_meterIterator = m_meterHead.next;
    return 0;
}

// Reports the subscription at the iterator, due or not, and steps on. With 3, 5 and 7 linked and
// just 3 expired, the first call drops 3 and returns 5, the second returns 7, and the third fails
// with the outputs zeroed.
int32_t OscSessionData::popMeterStatus(unsigned int& meterIndex, unsigned int& intervalMs, bool& due) {
    meterIndex = 0;
    intervalMs = 0;
    due = false;
    if (m_meterIterator == &m_meterEnd || m_meterIterator == nullptr) return (int32_t)0x80000000;
    Node* node = m_meterIterator;
    if (node->object->lifeTimer.isExpired()) {
        // The list is singly linked, so the predecessor is searched from the head.
        Node* previous = &m_meterHead;
        while (previous->next != node) previous = previous->next;
        node->object->meterIndex = -1;
        unlink(previous, node);  // moves the iterator on
        node = m_meterIterator;
        if (node == &m_meterEnd) return (int32_t)0x80000000;
    }
    OscMeterSetting* s = node->object;
    meterIndex = (unsigned int)s->meterIndex;
    intervalMs = s->interval;
    if (s->intervalTimer.isExpired()) {
        // Restarts with the stored interval, which is how a length changed by setMeterStart takes
        // effect.
        s->intervalTimer.start(s->interval);
        due = true;
    }
    m_meterIterator = node->next;
    return 0;
}

// Expired subscriptions still count until popMeterStatus removes them.
uint32_t OscSessionData::meterCount() const {
    uint32_t count = 0;
    for (const Node* n = m_meterHead.next; n != &m_meterEnd; n = n->next) ++count;
    return count;
}

}  // namespace KOSC
