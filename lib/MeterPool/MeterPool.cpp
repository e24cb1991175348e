#include "MeterPool/MeterPool.h"

#include <new>

#include "MeterPool/mtrp_aprx.h"
#include "dbgc/dbgc_output.h"
#include "oswrap/oswrap.h"

static_assert(sizeof(std::atomic<uint8_t>) == 1, "meter bytes keep the plain byte layout");
static_assert(sizeof(std::atomic<uint32_t>) == 4, "hold stamps keep the plain word layout");

namespace METERPOOL {

// ---- conversions ------------------------------------------------------------------

uint8_t linearToMeterData(float level, float offsetDb) {
    if (level == 0.0f) return 0;  // also -0.0
    if (level > 1.0f) return METER_DATA_OVER;
    if (level == 1.0f) return METER_DATA_0DB;
    if (!(level >= 5.0118e-7f)) return 0;  // about -126 dB, negative levels and NaN
    const float d = mtrp_aprx_log10(level) * 20.0f + offsetDb - 0.0001f;
    const int n = (int)d;
    if (n < -125) return 0;
    return (uint8_t)(n + 126);
}

int8_t meterDataToDB(uint8_t data) {
    if (data & 0x80u) return 1;
    return (int8_t)((int)data - 126);
}

uint8_t dspToMeterData(int8_t r) {
    if (r > -18) return METER_DATA_OVER;
    if (r == -128) return 0;
    return (uint8_t)(r + 144);
}

uint8_t dspToM18MeterData(int8_t r) {
    if (r > 0) return METER_DATA_OVER;
    if (r < -126) return 0;
    return (uint8_t)(r + 126);
}

uint8_t dspToGRMeterData(int8_t r) {
    if (r >= 0) return METER_DATA_0DB;
    if (r < -126) return 0;
    return (uint8_t)(r + 126);
}

namespace {

float scaleOf(MeterType type) { return type == METER_TYPE_LEVEL_M18 ? 0.12589253f : 1.0f; }
float offsetOf(MeterType type) { return type == METER_TYPE_GR ? -0.08f : 0.0f; }

uint8_t dspConvert(MeterType type, uint8_t raw) {
    const int8_t r = (int8_t)raw;
    switch (type) {
    case METER_TYPE_LEVEL: return dspToMeterData(r);
    case METER_TYPE_LEVEL_M18: return dspToM18MeterData(r);
    case METER_TYPE_GR: return dspToGRMeterData(r);
    default: return raw;
    }
}

uint32_t now1ms() {
    uint32_t now = 0;
    (void)oswrap_Get1msCount(&now);
    return now;
}

template <typename T>
std::atomic<T>* makeArray(uint32_t count, T value) {
    auto* a = new (std::nothrow) std::atomic<T>[count];
    if (a != nullptr)
        for (uint32_t i = 0; i < count; ++i) a[i].store(value, std::memory_order_relaxed);
    return a;
}

template <typename T>
void copyArray(std::atomic<T>* to, const std::atomic<T>* from, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) to[i].store(from[i].load(std::memory_order_relaxed), std::memory_order_relaxed);
}

}  // namespace

// ---- slot ---------------------------------------------------------------------------

std::atomic<bool> MeterPool::MeterInfo::m_oPeakHold{false};

MeterPool::MeterInfo::MeterInfo()
    : m_name(""), m_type(0), m_data(nullptr), m_hold(nullptr), m_stamp(nullptr), m_count(0), m_fall(-6),
      m_holdTime(1000) {}

MeterPool::MeterInfo::MeterInfo(const MeterInfo& other) : MeterInfo() { copyFrom(other); }

MeterPool::MeterInfo& MeterPool::MeterInfo::operator=(const MeterInfo& other) {
    if (this != &other) copyFrom(other);
    return *this;
}

MeterPool::MeterInfo::~MeterInfo() { finalize(); }

void MeterPool::MeterInfo::copyFrom(const MeterInfo& other) {
    finalize();
    m_name = other.m_name;
    m_type = other.m_type;
    m_fall = other.m_fall;
    m_holdTime = other.m_holdTime;
    if (other.m_data == nullptr) return;
    m_data = makeArray<uint8_t>(other.m_count, 0);
    if (other.m_hold != nullptr) {
        m_hold = makeArray<uint8_t>(other.m_count, 0);
        m_stamp = makeArray<uint32_t>(other.m_count, 0);
    }
    if (m_data == nullptr || (other.m_hold != nullptr && (m_hold == nullptr || m_stamp == nullptr))) {
        finalize();
        return;
    }
    m_count = other.m_count;
    copyArray(m_data, other.m_data, m_count);
    if (m_hold != nullptr) {
        copyArray(m_hold, other.m_hold, m_count);
        copyArray(m_stamp, other.m_stamp, m_count);
    }
}

void MeterPool::MeterInfo::finalize() {
    delete[] m_data;
    delete[] m_hold;
    delete[] m_stamp;
    m_data = nullptr;
    m_hold = nullptr;
    m_stamp = nullptr;
    m_count = 0;
}

kerr_t MeterPool::MeterInfo::initialize(const char* name, MeterType type, uint32_t count, uint32_t fallRate,
                                        uint32_t holdTime) {
    if (count == 0 || type < METER_TYPE_LEVEL || type > METER_TYPE_RAW || fallRate == 0 || fallRate > 127)
        return METERPOOL_E_FAIL;
    finalize();
    m_type = type;
    m_data = makeArray<uint8_t>(count, clearedByte());
    if (m_data != nullptr && holdTime != 0) {
        m_hold = makeArray<uint8_t>(count, 0);
        m_stamp = makeArray<uint32_t>(count, 0);
        if (m_hold == nullptr || m_stamp == nullptr) {
            finalize();
            return METERPOOL_E_FAIL;
        }
    }
    if (m_data == nullptr) return METERPOOL_E_FAIL;
    m_name = name != nullptr ? name : "";
    m_count = count;
    m_fall = (int8_t)-(int)fallRate;
    m_holdTime = holdTime;
    return 0;
}

kerr_t MeterPool::MeterInfo::clearAllData() {
    const uint8_t cleared = clearedByte();
    for (uint32_t i = 0; i < m_count; ++i) {
        m_data[i].store(cleared, std::memory_order_relaxed);
        if (m_hold != nullptr) {
            m_hold[i].store(0, std::memory_order_relaxed);
            m_stamp[i].store(0, std::memory_order_relaxed);
        }
    }
    return 0;
}

kerr_t MeterPool::MeterInfo::setData(uint32_t position, uint8_t data, uint32_t now) {
    if (position >= m_count) return METERPOOL_E_FAIL;
    writeLevel(position, data, now);
    return 0;
}

kerr_t MeterPool::MeterInfo::setHoldData(uint32_t position, uint8_t data, uint32_t now) {
    if (position >= m_count) return METERPOOL_E_FAIL;
    if (m_hold != nullptr) writeHold(position, data, now);
    return 0;
}

uint8_t MeterPool::MeterInfo::getData(uint32_t position) const {
    return position < m_count ? m_data[position].load(std::memory_order_relaxed) : 0;
}

uint8_t MeterPool::MeterInfo::getHoldData(uint32_t position) const {
    return (position < m_count && m_hold != nullptr) ? m_hold[position].load(std::memory_order_relaxed) : 0;
}

// ---- pool -----------------------------------------------------------------------------

MeterPool::MeterPool() = default;

MeterPool::~MeterPool() {
    for (MeterInfo* s : m_slots) delete s;
}

MeterPool::MeterInfo* MeterPool::slot(uint32_t index) const {
    return index < m_slots.size() ? m_slots[index] : nullptr;
}

const MeterPool::MeterInfo* MeterPool::getMeterInfo(uint32_t index) const { return slot(index); }

kerr_t MeterPool::makePool(uint32_t index, const char* name, MeterType type, uint32_t count, uint32_t fallRate,
                           uint32_t holdTime) {
    if (index >= m_slots.size()) m_slots.resize((size_t)index + 1, nullptr);
    delete m_slots[index];
    m_slots[index] = new MeterInfo();
    return m_slots[index]->initialize(name, type, count, fallRate, holdTime);
}

kerr_t MeterPool::clearAllData() {
    for (MeterInfo* s : m_slots)
        if (s != nullptr) (void)s->clearAllData();
    return 0;
}

kerr_t MeterPool::setData(uint32_t index, uint32_t position, uint8_t data, bool hold) {
    MeterInfo* s = slot(index);
    if (s == nullptr) return METERPOOL_E_FAIL;
    const uint32_t now = now1ms();
    return hold ? s->setHoldData(position, data, now) : s->setData(position, data, now);
}

kerr_t MeterPool::setData(uint32_t index, uint32_t position, float level, bool hold) {
    MeterInfo* s = slot(index);
    if (s == nullptr) return METERPOOL_E_FAIL;
    const uint8_t v = linearToMeterData(level * scaleOf(s->type()), offsetOf(s->type()));
    const uint32_t now = now1ms();
    return hold ? s->setHoldData(position, v, now) : s->setData(position, v, now);
}

kerr_t MeterPool::setDataList(uint32_t index, uint32_t first, const uint8_t* data, uint32_t count, bool hold) {
    MeterInfo* s = slot(index);
    if (s == nullptr || data == nullptr || count == 0) return METERPOOL_E_FAIL;
    s->writeList(first, data, count, hold, now1ms(), [](uint8_t v) { return v; });
    return 0;
}

kerr_t MeterPool::setDataList(uint32_t index, uint32_t first, const float* levels, uint32_t count, bool hold) {
    MeterInfo* s = slot(index);
    if (s == nullptr || levels == nullptr || count == 0) return METERPOOL_E_FAIL;
    const float scale = scaleOf(s->type());
    const float offset = offsetOf(s->type());
    s->writeList(first, levels, count, hold, now1ms(),
                 [scale, offset](float level) { return linearToMeterData(level * scale, offset); });
    return 0;
}

kerr_t MeterPool::setRawDataList(uint32_t index, uint32_t first, const uint8_t* readings, uint32_t count,
                                 bool hold) {
    MeterInfo* s = slot(index);
    if (s == nullptr || readings == nullptr || count == 0) return METERPOOL_E_FAIL;
    const MeterType type = s->type();
    s->writeList(first, readings, count, hold, now1ms(), [type](uint8_t r) { return dspConvert(type, r); });
    return 0;
}

kerr_t MeterPool::dump() {
    for (const MeterInfo* s : m_slots) {
        if (s == nullptr || s->count() == 0) continue;
        const char* typeName = s->type() == METER_TYPE_LEVEL ? "Level" : s->type() == METER_TYPE_GR ? "GR" : "??";
        dbgPrintf("[%s:%s] = {", s->name(), typeName);
        for (uint32_t i = 0; i + 1 < s->count(); ++i) dbgPrintf("%d, ", s->getData(i));
        dbgPrintf("%d }", s->getData(s->count() - 1));
        dbgPrintf("\n");
    }
    return 0;
}

// ---- analyser meter ---------------------------------------------------------------------

RTAMeter::RTAData::RTAData() : m_values(nullptr), m_count(0) {}

RTAMeter::RTAData::RTAData(const RTAData& other) : RTAData() { *this = other; }

RTAMeter::RTAData& RTAMeter::RTAData::operator=(const RTAData& other) {
    if (this == &other) return *this;
    reset();
    if (other.m_values != nullptr) {
        m_values = new (std::nothrow) uint32_t[other.m_count];
        if (m_values != nullptr) {
            m_count = other.m_count;
            for (uint32_t i = 0; i < m_count; ++i) m_values[i] = other.m_values[i];
        }
    }
    return *this;
}

RTAMeter::RTAData::~RTAData() { reset(); }

kerr_t RTAMeter::RTAData::initialize(uint32_t count) {
    reset();
    m_values = new (std::nothrow) uint32_t[count]();
    if (m_values == nullptr) return METERPOOL_E_FAIL;
    m_count = count;
    return 0;
}

kerr_t RTAMeter::RTAData::clear() {
    if (m_values == nullptr) return METERPOOL_E_FAIL;
    for (uint32_t i = 0; i < m_count; ++i) m_values[i] = 0;
    return 0;
}

void RTAMeter::RTAData::reset() {
    delete[] m_values;
    m_values = nullptr;
    m_count = 0;
}

kerr_t RTAMeter::RTAData::setData(uint32_t i, float level) {
    if (m_values == nullptr || i >= m_count) return METERPOOL_E_FAIL;
    m_values[i] = linearToMeterData(level, 0.0f);
    return 0;
}

kerr_t RTAMeter::RTAData::setData(const float* levels, uint32_t count) {
    if (m_values == nullptr || levels == nullptr) return METERPOOL_E_FAIL;
    const uint32_t n = count < m_count ? count : m_count;
    for (uint32_t i = 0; i < n; ++i) m_values[i] = linearToMeterData(levels[i], 0.0f);
    return 0;
}

RTAMeter::RTAData& RTAMeter::RTAData::operator+=(const RTAData& other) {
    if (m_values == nullptr || other.m_values == nullptr) return *this;
    const uint32_t n = m_count < other.m_count ? m_count : other.m_count;
    for (uint32_t i = 0; i < n; ++i) m_values[i] += other.m_values[i];
    return *this;
}

RTAMeter::RTAData& RTAMeter::RTAData::operator-=(const RTAData& other) {
    if (m_values == nullptr || other.m_values == nullptr) return *this;
    const uint32_t n = m_count < other.m_count ? m_count : other.m_count;
    for (uint32_t i = 0; i < n; ++i) m_values[i] -= other.m_values[i];
    return *this;
}

RTAMeter::RTAMeter()
    : m_frames(nullptr), m_frameCount(0), m_sum(nullptr), m_bands(0), m_write(0), m_read(0), m_empty(true),
      m_running(false) {}

RTAMeter::~RTAMeter() {
    delete[] m_frames;
    delete[] m_sum;
}

kerr_t RTAMeter::initialize(uint32_t bands, uint32_t frames) {
    if (bands == 0 || frames == 0 || m_frames != nullptr || m_sum != nullptr) return METERPOOL_E_FAIL;
    kerr_t r = 0;
    m_frames = new (std::nothrow) RTAData[frames];
    if (m_frames == nullptr) {
        r = METERPOOL_E_FAIL;
    } else {
        m_frameCount = frames;
        for (uint32_t i = 0; i < frames; ++i)
            if (m_frames[i].initialize(bands) != 0) r = METERPOOL_E_FAIL;
    }
    m_sum = new (std::nothrow) uint32_t[bands]();
    if (m_sum == nullptr) r = METERPOOL_E_FAIL;
    m_bands = bands;
    return r;
}

void RTAMeter::stop() {
    if (m_sum != nullptr)
        for (uint32_t i = 0; i < m_bands; ++i) m_sum[i] = 0;
    m_read = 0;
    m_write = 0;
    m_empty = true;
    m_running = false;
}

kerr_t RTAMeter::setLinearData(const float* levels, uint32_t count) {
    if (m_frames == nullptr || m_sum == nullptr) return METERPOOL_E_FAIL;
    if (!m_running) return 0;
    if (levels == nullptr) return METERPOOL_E_FAIL;
    RTAData& frame = m_frames[m_write];
    const uint32_t bands = frame.dataSize() < m_bands ? frame.dataSize() : m_bands;
    if (m_write == m_read && !m_empty) {
        // Every frame is in use: the oldest leaves the average.
        for (uint32_t i = 0; i < bands; ++i) m_sum[i] -= frame.getData(i);
        m_read = (m_read + 1 == m_frameCount) ? 0 : m_read + 1;
    }
    (void)frame.setData(levels, count);
    for (uint32_t i = 0; i < bands; ++i) m_sum[i] += frame.getData(i);
    m_write = (m_write + 1 == m_frameCount) ? 0 : m_write + 1;
    m_empty = false;
    return 0;
}

uint8_t RTAMeter::getMeterValue(uint32_t band) const {
    if (m_empty || m_sum == nullptr || band >= m_bands) return 0;
    uint32_t n = m_write - m_read;
    if (m_write <= m_read) n += m_frameCount;
    if (n == 0) return 0;
    return (uint8_t)(m_sum[band] / n);
}

}  // namespace METERPOOL
