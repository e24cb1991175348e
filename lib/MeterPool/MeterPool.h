// Meter bytes and the meter pool.
//
// A meter byte is one meter point: 126 is 0 dB, 127 is over, each step down is
// 1 dB and 0 stands for -126 dB or less. The pool holds named arrays of meter
// bytes (slots) with a fall-back limit and held peaks. One thread writes the
// pool (the one that receives meter packets) while the screens read it, so the
// bytes live in relaxed atomic words of eight points each, written 16 points
// at a time: a reader sees each point either before or after a write, never
// torn, and no lock is taken on the write path. A change serial, raised after
// every write that moved a level or a held peak (a fall and an expired hold
// included), lets a screen skip its meters while nothing moved.
#ifndef METERPOOL_METERPOOL_H
#define METERPOOL_METERPOOL_H

#include <stdint.h>

#include <atomic>
#include <vector>

#include "klib/klib_status.h"

namespace METERPOOL {

typedef uint32_t MeterType;
enum : MeterType {
    METER_TYPE_LEVEL = 1,      // level meter
    METER_TYPE_LEVEL_M18 = 2,  // level meter shifted by 18 dB
    METER_TYPE_GR = 3,         // gain-reduction meter
    METER_TYPE_RAW = 4,        // bytes taken unchanged
};

enum : uint8_t {
    METER_DATA_0DB = 126,
    METER_DATA_OVER = 127,
};

enum : kerr_t { METERPOOL_E_FAIL = (kerr_t)0x80000000 };

uint8_t linearToMeterData(float level, float offsetDb);
int8_t meterDataToDB(uint8_t data);
uint8_t dspToMeterData(int8_t reading);
uint8_t dspToM18MeterData(int8_t reading);
uint8_t dspToGRMeterData(int8_t reading);

class MeterPool {
public:
    class MeterInfo {
    public:
        // When set, held peaks never expire: they only rise until cleared.
        static std::atomic<bool> m_oPeakHold;

        MeterInfo();
        MeterInfo(const MeterInfo& other);
        MeterInfo& operator=(const MeterInfo& other);
        ~MeterInfo();

        // The name pointer is kept, not the text: it must outlive the slot.
        kerr_t initialize(const char* name, MeterType type, uint32_t count, uint32_t fallRate, uint32_t holdTime);
        kerr_t clearAllData();
        kerr_t setData(uint32_t position, uint8_t data, uint32_t now);
        kerr_t setHoldData(uint32_t position, uint8_t data, uint32_t now);
        void finalize();

        const char* name() const { return m_name; }
        MeterType type() const { return m_type; }
        uint32_t count() const { return m_count; }
        int8_t fall() const { return m_fall; }
        uint32_t holdTime() const { return m_holdTime; }
        bool keepsHolds() const { return m_hold != nullptr; }
        // 0 outside the slot.
        uint8_t getData(uint32_t position) const;
        uint8_t getHoldData(uint32_t position) const;

        // The list writes of the pool: positions from `first`, clipped to the
        // slot, all with the same tick. `convert` maps one list element to a byte.
        template <typename T, typename Convert>
        void writeList(uint32_t first, const T* list, uint32_t n, bool hold, uint32_t now, Convert convert);
        // The same for bytes taken as they are.
        void writeBytes(uint32_t first, const uint8_t* bytes, uint32_t n, bool hold, uint32_t now);

        // Raised (release) after each write or clear that changed a level or
        // a held peak of the slot; read it (acquire) before the levels.
        uint32_t changeSerial() const { return m_serial.load(std::memory_order_acquire); }

    private:
        friend class MeterPool;
        static constexpr uint32_t kChunk = 16;  // points written together: two words

        void copyFrom(const MeterInfo& other);
        uint8_t clearedByte() const { return m_type == METER_TYPE_GR ? METER_DATA_0DB : 0; }
        uint32_t chunks() const { return (m_count + kChunk - 1) / kChunk; }
        bool writeLevelChunk(uint32_t chunk, uint32_t lo, uint32_t hi, const uint8_t* in, bool peakHold,
                             uint32_t now);
        bool writeHoldChunk(uint32_t chunk, uint32_t lo, uint32_t hi, const uint8_t* in, uint32_t now);
        void changed();

        const char* m_name;
        MeterType m_type;
        std::atomic<uint64_t>* m_data;    // eight points a word, in memory order
        std::atomic<uint64_t>* m_hold;    // the same for the held peaks
        std::atomic<uint32_t>* m_stamp;   // when each held peak was taken
        std::atomic<uint32_t>* m_oldest;  // per chunk: no stamp of it is older
        uint32_t m_count;
        int8_t m_fall;
        uint32_t m_holdTime;
        std::atomic<uint32_t> m_serial{0};
        std::atomic<uint32_t>* m_poolSerial = nullptr;  // the pool's, for a slot of a pool
    };

    MeterPool();
    MeterPool(const MeterPool&) = delete;
    MeterPool& operator=(const MeterPool&) = delete;
    virtual ~MeterPool();

    virtual kerr_t setData(uint32_t index, uint32_t position, uint8_t data, bool hold);
    virtual kerr_t setData(uint32_t index, uint32_t position, float level, bool hold);
    virtual kerr_t setDataList(uint32_t index, uint32_t first, const uint8_t* data, uint32_t count, bool hold);
    virtual kerr_t setDataList(uint32_t index, uint32_t first, const float* levels, uint32_t count, bool hold);
    virtual kerr_t setRawDataList(uint32_t index, uint32_t first, const uint8_t* readings, uint32_t count, bool hold);

    kerr_t makePool(uint32_t index, const char* name, MeterType type, uint32_t count, uint32_t fallRate,
                    uint32_t holdTime);
    kerr_t clearAllData();
    kerr_t dump();

    // The slot at index, or null. Slots are made before the pool is shared.
    const MeterInfo* getMeterInfo(uint32_t index) const;
    uint32_t slotCount() const { return (uint32_t)m_slots.size(); }

    // Raised (release) after every write or clear that changed a level or a
    // held peak of any slot: a screen that saw the same serial at its last
    // meter tick has nothing new to draw. Read it before the levels.
    uint32_t changeSerial() const { return m_serial.load(std::memory_order_acquire); }

private:
    MeterInfo* slot(uint32_t index) const;

    std::vector<MeterInfo*> m_slots;
    std::atomic<uint32_t> m_serial{0};
};

// A moving average of meter bytes over the last frames (the analyser meters).
class RTAMeter {
public:
    class RTAData {
    public:
        RTAData();
        RTAData(const RTAData& other);
        RTAData& operator=(const RTAData& other);
        ~RTAData();

        kerr_t initialize(uint32_t count);
        kerr_t clear();
        void reset();
        uint32_t dataSize() const { return m_count; }
        uint32_t getData(uint32_t i) const { return (m_values != nullptr && i < m_count) ? m_values[i] : 0; }
        kerr_t setData(uint32_t i, float level);
        kerr_t setData(const float* levels, uint32_t count);
        RTAData& operator+=(const RTAData& other);
        RTAData& operator-=(const RTAData& other);

    private:
        uint32_t* m_values;
        uint32_t m_count;
    };

    RTAMeter();
    RTAMeter(const RTAMeter&) = delete;
    RTAMeter& operator=(const RTAMeter&) = delete;
    virtual ~RTAMeter();

    kerr_t initialize(uint32_t bands, uint32_t frames);
    kerr_t setLinearData(const float* levels, uint32_t count);
    uint8_t getMeterValue(uint32_t band) const;
    uint32_t meterNum() const { return m_bands; }
    void start() { m_running = true; }
    void stop();
    bool isRunning() const { return m_running; }

private:
    RTAData* m_frames;
    uint32_t m_frameCount;
    uint32_t* m_sum;
    uint32_t m_bands;
    uint32_t m_write;
    uint32_t m_read;
    bool m_empty;
    bool m_running;
};

// ---- list writes ------------------------------------------------------------------

template <typename T, typename Convert>
void MeterPool::MeterInfo::writeList(uint32_t first, const T* list, uint32_t n, bool hold, uint32_t now,
                                     Convert convert) {
    if (first >= m_count) return;
    const uint32_t end = (m_count - first < n) ? m_count : first + n;
    uint8_t bytes[64];
    for (uint32_t p = first; p < end;) {
        const uint32_t k = end - p < sizeof bytes ? end - p : (uint32_t)sizeof bytes;
        for (uint32_t i = 0; i < k; ++i) bytes[i] = (uint8_t)convert(list[p - first + i]);
        writeBytes(p, bytes, k, hold, now);
        p += k;
    }
}

}  // namespace METERPOOL

#endif
