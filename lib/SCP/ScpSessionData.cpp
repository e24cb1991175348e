/*
 * Holds what one SCP connection needs between messages: its decoder, its mode settings and its
 * meter subscriptions. initialize has to succeed before start, which refuses to enable a session
 * without a decoder. Subscriptions sit in an array with one record per meter index, and a parallel
 * array of next links strings the active ones together in the order they were started.
 * setMeterStart appends to that list, setMeterStop and an expired lifetime take records out, and
 * resetMeterStatusIterator followed by repeated popMeterStatus calls walks it.
 */
#include "SCP/ScpSessionData.h"

#include "SCP/ScpHeap.h"

namespace SCP {

namespace {

void deleteSessionDecoder(ScpAbstractDecoder* decoder) {
    (void)scpDeleteObject(decoder);
}

}  // namespace

ScpSessionData::~ScpSessionData() {
    deleteSessionDecoder(m_pDecoder);
    deleteSessionDecoder(m_pRetired);
    (void)scpDelete(m_pMeters);
    (void)scpDelete(m_pLinks);
}

ScpAbstractDecoder* ScpSessionData::makeDecoder(ScpFormat format) {
    ScpAbstractDecoder* decoder = nullptr;
    // Any format other than JSON gets the raw decoder, SCP_FORMAT_NONE included.
    if (format == SCP_FORMAT_JSON) decoder = scpNew<ScpDecoderJSON>("ScpSessionData::m_pDecoder", m_maxTokens);
    else decoder = scpNew<ScpDecoderRAW>("ScpSessionData::m_pDecoder", m_maxTokens);
    // A decoder that was allocated but is not ready counts as refused, so callers need to test for
    // null alone.
    if (decoder && !decoder->isReady()) {
        deleteSessionDecoder(decoder);
        decoder = nullptr;
    }
    return decoder;
}

void ScpSessionData::resetDefaults() {
    m_encoding = SCP_ENCODING_ASCII;
    m_valueType = SCP_VALUE_RAW;
    m_resolution = 1000;
    m_keepAlive = 0;
    (void)m_keepAliveTimer.stop();
}

int32_t ScpSessionData::initialize(uint32_t meterCount, uint32_t maxTokens) {
    m_maxTokens = maxTokens == 0 ? SCP_MAX_TOKENS : maxTokens;
    // The decoder pointer doubles as the mark of an initialised session. The upper limit on the
    // count keeps every index below NO_METER, which must never name a record.
    if (m_pDecoder != nullptr || meterCount == 0 || meterCount > 0xFFFFFF) return (int32_t)0x80000000;
    m_pMeters = scpNewArray<MeterStatus>(meterCount, "ScpList<T>::m_pObjects");
    m_pLinks = scpNewArray<uint32_t>(meterCount, "ScpList<T>::m_pListInfo");
    if (m_pMeters == nullptr || m_pLinks == nullptr) {
        (void)scpDelete(m_pMeters);
        (void)scpDelete(m_pLinks);
        m_pMeters = nullptr;
        m_pLinks = nullptr;
        return (int32_t)0x80000000;
    }
    // Zero would not do as an empty link, since 0 is a valid record index.
    for (uint32_t i = 0; i < meterCount; ++i) m_pLinks[i] = NO_METER;
    m_meterCount = meterCount;
    m_head = m_tail = m_iterator = NO_METER;
    m_enabled = 0;
    // With the format already at RAW, changeScpFormat would return early and create no decoder.
    m_format = SCP_FORMAT_NONE;
    (void)changeScpFormat(SCP_FORMAT_RAW);
    // changeScpFormat returns 0 even when the heap refused, so the pointer is what tells.
    if (m_pDecoder == nullptr) return (int32_t)0x80000000;
    resetDefaults();
    return 0;
}

int32_t ScpSessionData::start() {
    if (m_pDecoder == nullptr) return (int32_t)0x80000000;
    m_enabled = 1;
    return 0;
}

int32_t ScpSessionData::stop() {
    m_enabled = 0;
    releaseRetiredDecoder();
    if (m_format == SCP_FORMAT_RAW && m_pDecoder) {
        m_pDecoder->clearAll();
    } else {
        (void)changeScpFormat(SCP_FORMAT_RAW);
        // The change above has just retired the former decoder; a stopped session does not wait
        // for a next message to free it.
        releaseRetiredDecoder();
    }
    resetDefaults();
    return 0;
}

int32_t ScpSessionData::changeScpFormat(ScpFormat format) {
    if (format == m_format) return 0;
    // There is room for one retired decoder, so a second change before releaseRetiredDecoder frees
    // the one that the first change kept.
    deleteSessionDecoder(m_pRetired);
    m_pRetired = m_pDecoder;
    m_pDecoder = makeDecoder(format);
    m_format = format;
    return 0;
}

void ScpSessionData::releaseRetiredDecoder() {
    deleteSessionDecoder(m_pRetired);
    // Cleared so that the next change or the destructor does not delete the same decoder again.
    m_pRetired = nullptr;
}

int32_t ScpSessionData::setEncoding(uint32_t e) {
    // The number is checked before the cast because the enum defines 0 and 1 only; a refused value
    // leaves the setting as it was.
    if (e > 1) return (int32_t)0x80000004;
    m_encoding = (ScpEncoding)e;
    return 0;
}

int32_t ScpSessionData::setValueType(uint32_t v) {
    if (v > 1) return (int32_t)0x80000004;
    m_valueType = (ScpValueType)v;
    return 0;
}

int32_t ScpSessionData::setSsNotifyType(uint32_t t) {
    if (t > 1) return (int32_t)0x80000004;
    m_ssNotifyType = (ScpSsNotifyType)t;
    return 0;
}

int32_t ScpSessionData::setOriginMode(uint32_t m) {
    if (m > 1) return (int32_t)0x80000004;
    m_originMode = (ScpOriginMode)m;
    return 0;
}

int32_t ScpSessionData::setResolution(uint32_t n) {
    if (n < 100) return (int32_t)0x80000004;
    m_resolution = n;
    return 0;
}

int32_t ScpSessionData::setKeepAliveInterval(uint32_t ms) {
    if (ms < 2000) return (int32_t)0x80000004;
    m_keepAlive = ms;
    return m_keepAliveTimer.start(ms);
}

int32_t ScpSessionData::setKeepAliveTimerReset() {
    if (m_keepAlive == 0) return (int32_t)0x80000000;
    return m_keepAliveTimer.start(m_keepAlive);
}

// An interval of 0 means keep-alive is off, whatever the timer says.
bool ScpSessionData::isKeepAliveTimeout() { return m_keepAlive != 0 && m_keepAliveTimer.isExpired(); }

// The links run forward only, so the walk from the head finds the predecessor. With 4, 7, 9
// linked, removing 7 sets the link of 4 to 9, and removing 9 instead makes 7 the tail.
void ScpSessionData::unlink(uint32_t record) {
    uint32_t previous = NO_METER;
    for (uint32_t r = m_head; r != NO_METER; previous = r, r = m_pLinks[r]) {
        if (r != record) continue;
        const uint32_t next = m_pLinks[r];
        if (previous == NO_METER) m_head = next;
        else m_pLinks[previous] = next;
        // For a sole record previous is NO_METER, which leaves the tail empty; setMeterStart takes
        // that as an empty list.
        if (m_tail == r) m_tail = previous;
        // An iterator on the removed record moves on to its successor, which lets popMeterStatus
        // drop records in the middle of a walk.
        if (m_iterator == r) m_iterator = next;
        m_pLinks[r] = NO_METER;
        break;
    }
    MeterStatus& m = m_pMeters[record];
    // A record is in the list exactly when it holds its own index; setMeterStart and setMeterStop
    // rely on this.
    m.meterIndex = NO_METER;
    (void)m.intervalTimer.stop();
    (void)m.lifetimeTimer.stop();
}

int32_t ScpSessionData::setMeterStart(uint32_t meterIndex, uint32_t interval) {
    if (meterIndex >= m_meterCount) return (int32_t)0x80000005;
    // One record per meter index: the index names its record.
    MeterStatus& m = m_pMeters[meterIndex];
    if (m.meterIndex == meterIndex) {
        m.interval = interval;
        (void)m.lifetimeTimer.start(METER_LIFETIME_MS);
        // A renewal leaves a running interval alone, so frequent renewals cannot put off the next
        // report. Going from 100 to 50 ms, the current 100 ms run out first and 50 applies from
        // the restart in popMeterStatus.
        if (!m.intervalTimer.isActive()) (void)m.intervalTimer.start(interval);
        return 0;
    }
    m.meterIndex = meterIndex;
    m.interval = interval;
    (void)m.lifetimeTimer.start(METER_LIFETIME_MS);
    (void)m.intervalTimer.start(interval);
    m_pLinks[meterIndex] = NO_METER;
    if (m_tail == NO_METER) m_head = meterIndex;
    else m_pLinks[m_tail] = meterIndex;
    m_tail = meterIndex;
    return 0;
}

int32_t ScpSessionData::setMeterStop(uint32_t meterIndex) {
    if (meterIndex >= m_meterCount) return (int32_t)0x80000005;
    if (m_pMeters[meterIndex].meterIndex == meterIndex) unlink(meterIndex);
    return 0;
}

// Needed before each pass: at the end the iterator stays at NO_METER, even if a subscription is
// appended afterwards.
void ScpSessionData::resetMeterStatusIterator() { m_iterator = m_head; }

int32_t ScpSessionData::popMeterStatus(uint32_t& meterIndex, uint32_t& interval, bool& due) {
    meterIndex = 0;
    interval = 0;
    due = false;
    while (m_iterator != NO_METER && m_pMeters[m_iterator].lifetimeTimer.isExpired()) unlink(m_iterator);
    if (m_iterator == NO_METER) return (int32_t)0x80000000;
    MeterStatus& m = m_pMeters[m_iterator];
    meterIndex = m.meterIndex;
    interval = m.interval;
    // The restart counts from this call, not from the moment of expiry, so missed periods are not
    // made up: a 100 ms interval polled after 250 ms is due once.
    if (m.intervalTimer.isExpired()) {
        (void)m.intervalTimer.start(m.interval);
        due = true;
    }
    m_iterator = m_pLinks[m_iterator];
    return 0;
}

}  // namespace SCP
