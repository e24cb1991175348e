/*
 * Sends meter pool values to one peer through a protocol server that calls back into this class.
 * Starting a category registers up to two meter ids, one for current values and one for holds. The
 * protocol server gets the bytes from encodeMeterPacket and reports a sent packet through
 * issueEvent, which sets a flag and wakes the owning thread. The owner then calls run with
 * RUN_RELEASE, which clears the flag.
 */
#include "OrvaneCore/OrvaneKMDPUnicastServer.h"

#include <algorithm>

#include "OrvaneCore/OrvaneCoreShared_p.h"
#include "TMS/AbstractThread.h"
#include "TMS/ThreadRepository.h"

namespace ORVANE {

namespace {

// Second half of a meter id: 0 asks for current values, 1 for peak holds.
const uint32_t kHoldSelector = 1;

}  // namespace

OrvaneKMDPUnicastServer::OrvaneKMDPUnicastServer(OrvaneMeterPool& pool) : m_Pool(pool) {
    m_Categories.reserve(OrvaneMeterPool::CATEGORY_NUM);
}

OrvaneKMDPUnicastServer::~OrvaneKMDPUnicastServer() {
    // A destructor cannot report a failure, so the status is dropped; call finalize first where it
    // matters.
    if (m_Initialized) (void)finalize();
}

kerr_t OrvaneKMDPUnicastServer::initialize(unsigned int eventId, const char* localAddress,
                                           const KMDP::SendProductId& productId, const char* productName,
                                           const char* destinationAddress, unsigned int port,
                                           unsigned int duration) {
    const kerr_t r = m_Server.initialize(this, localAddress, productId, productName, destinationAddress, 0,
                                         (uint16_t)port, duration, 0);
    if (r != 0) return r;
    // The calling thread becomes the one that issueEvent wakes, so initialize must run on the
    // owning TMS thread.
    m_TaskId = TMS::getCurrentThread()->getTaskId();
    m_EventId = eventId;
    m_Initialized = true;
    m_EventSent = false;
    m_Duration = duration;
    m_Port = port;
    m_Categories.clear();
    return r;
}

kerr_t OrvaneKMDPUnicastServer::finalize() {
    const kerr_t r = m_Server.finalize();
    // On failure everything stays as it was, including the initialized mark, so finalize can be
    // called again and the destructor still tries.
    if (r != 0) return r;
    m_Duration = 0;
    m_Port = 0;
    m_Categories.clear();
    m_Initialized = false;
    return r;
}

void OrvaneKMDPUnicastServer::startCategory(unsigned int category, unsigned int intervalMs) {
    const bool current = OrvaneMeterPool::needToSendData((int)category);
    const bool hold = OrvaneMeterPool::needToSendHoldData((int)category);
    // A category the pool does not send is not listed either, so it does not make isSendingMeter
    // true.
    if (!current && !hold) return;
    // The protocol server's own results are not ours to report: a meter it
    // cannot start simply sends nothing.
    if (current)
        (void)m_Server.startMeter(KMDP::makeMeterId(category, 0), intervalMs, 0, KMDP::KMDPServer::COUNT_ALL);
    if (hold)
        (void)m_Server.startMeter(KMDP::makeMeterId(category, kHoldSelector), intervalMs, 0,
                                  KMDP::KMDPServer::COUNT_ALL);
    // Starting a category again, for instance with another interval, must not list it twice:
    // stopping and isSendingMeter work on this list.
    if (std::find(m_Categories.begin(), m_Categories.end(), category) == m_Categories.end())
        m_Categories.push_back(category);
}

kerr_t OrvaneKMDPUnicastServer::startMeter(unsigned int category, unsigned int intervalMs) {
    // CATEGORY_ALL (97) itself passes and 98 fails. A lower number that the pool does not send
    // returns 0 and starts nothing.
    if (category > CATEGORY_ALL) return kFail;
    if (intervalMs < MIN_INTERVAL_MS) intervalMs = MIN_INTERVAL_MS;
    if (category == CATEGORY_ALL) {
        (void)startMeterAll(intervalMs);
        return 0;
    }
    startCategory(category, intervalMs);
    return 0;
}

kerr_t OrvaneKMDPUnicastServer::startMeterAll(unsigned int intervalMs) {
    // Repeated here because this method can also be called directly; a request for 10 ms becomes
    // 30.
    if (intervalMs < MIN_INTERVAL_MS) intervalMs = MIN_INTERVAL_MS;
    for (unsigned int c = 0; c < OrvaneMeterPool::CATEGORY_NUM; ++c) startCategory(c, intervalMs);
    return 0;
}

kerr_t OrvaneKMDPUnicastServer::stopMeter(unsigned int category) {
    if (category > CATEGORY_ALL) return kFail;
    if (category == CATEGORY_ALL) {
        const kerr_t r = m_Server.stopMeter();
        // If the server refuses, its meters may still run, so the list is kept.
        if (r == 0) m_Categories.clear();
        return r;
    }
    const kerr_t a = m_Server.stopMeter(KMDP::makeMeterId(category, 0));
    // Both ids are stopped without asking the pool whether the category has holds.
    const kerr_t b = m_Server.stopMeter(KMDP::makeMeterId(category, kHoldSelector));
    m_Categories.erase(std::remove(m_Categories.begin(), m_Categories.end(), category), m_Categories.end());
    // Zero only when both stops gave 0. Two different failures merge into one value, so compare
    // the result with 0 and not with a single code.
    return a | b;
}

kerr_t OrvaneKMDPUnicastServer::run(unsigned int flags) {
    // Cleared before the server runs, so that a packet sent during this run can set it again;
    // clearing afterwards would wipe out that notice.
    if ((flags & KMDP::KMDPServer::RUN_RELEASE) != 0) m_EventSent = false;
    return m_Server.run(flags);
}

kerr_t OrvaneKMDPUnicastServer::encodeMeterPacket(KMDP::IMeterBuffer& buffer, const KMDP::MeterId& id,
                                                  uint32_t offset, uint32_t count) {
    const uint32_t category = KMDP::meterKindOf(id);
    if (category >= OrvaneMeterPool::CATEGORY_NUM) return kFail;
    const METERPOOL::MeterPool::MeterInfo* info = m_Pool.getMeterInfo(category);
    if (info == nullptr) return kFail;
    const uint32_t selector = KMDP::meterSelectorOf(id);
    KMDP::MeterFormat format;
    bool hold = false;
    switch (info->type()) {
        case METERPOOL::METER_TYPE_LEVEL:
        case METERPOOL::METER_TYPE_LEVEL_M18:
            // Only level meters have holds, so only they look at the selector; the GR and raw
            // types ignore it.
            if (selector > kHoldSelector) return kFail;
            hold = selector == kHoldSelector;
            format = hold ? KMDP::METER_FORMAT_HOLD : KMDP::METER_FORMAT_LEVEL;
            break;
        case METERPOOL::METER_TYPE_GR: format = KMDP::METER_FORMAT_GR; break;
        case METERPOOL::METER_TYPE_RAW: format = KMDP::METER_FORMAT_RAW; break;
        default: return kFail;
    }
    const uint32_t elements = info->count();
    // An offset at or past the end is no error: nothing is added.
    if (offset >= elements) return 0;
    uint32_t n = count;
    // With 40 elements, offset 32 and count 16, 48 passes the end and n becomes 8. COUNT_ALL is
    // tested first so that it is not added to the offset.
    if (count == KMDP::KMDPServer::COUNT_ALL || offset + count > elements) n = elements - offset;
    // The pool keeps its bytes as atomics: the block goes out from a copy.
    uint8_t values[256];
    // One call yields at most 256 values; with 300 elements, the last 44 take another call at
    // offset 256.
    if (n > sizeof values) n = sizeof values;
    for (uint32_t i = 0; i < n; ++i) values[i] = hold ? info->getHoldData(offset + i) : info->getData(offset + i);
    if (n > 0) (void)buffer.addBlock(format, id, values, (uint16_t)offset, (uint16_t)n, false);
    return 0;
}

void OrvaneKMDPUnicastServer::issueEvent(KMDP::ISSUE_EVENT_TYPE type) {
    if (type != KMDP::ISSUE_EVENT_SENT) return;
    // The flag before the event: the owner may take the event before this
    // task returns from sending it, and a flag set after it would wait for
    // an event that never comes, the packet never released.
    m_EventSent = true;
    TMS::AbstractThread* thread = TMS::getThreadByTaskId(m_TaskId);
    // Without a live thread nobody is woken, but the flag stays set until the next release or
    // initialize.
    if (thread != nullptr && !thread->isNull()) (void)thread->sendEvent(m_EventId);
}

}  // namespace ORVANE
