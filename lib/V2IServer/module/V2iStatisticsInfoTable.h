// The constant tables of the statistics engine: one rule per statistics
// index (which target rows a written value feeds and how) and the classes of
// the frequency distributions.
#ifndef V2ISERVER_MODULE_V2ISTATISTICSINFOTABLE_H
#define V2ISERVER_MODULE_V2ISTATISTICSINFOTABLE_H

#include <stdint.h>

#include "V2IServer/module/V2iParameterTypes.h"
#include "klib/KVariant.h"

namespace V2I {

// Rule flags.
enum : uint32_t {
    STATISTICS_INTEGRATE = 0x01,
    STATISTICS_MAXIMUM = 0x02,
    STATISTICS_MINIMUM = 0x04,
    STATISTICS_LATEST = 0x08,
    STATISTICS_FREQUENCY = 0x10,
    STATISTICS_COUNT = 0x20,
};

// Targets are address indices; 161 means none.
struct StatisticsInfo {
    uint32_t statisticsIndex;
    uint32_t flags;
    uint32_t integrateTarget;
    uint32_t maximumTarget;
    uint32_t minimumTarget;
    uint32_t latestTarget;
    uint32_t frequencyTarget;
    uint32_t countTarget;
    uint32_t maximumColumn;
    uint32_t minimumColumn;
};

// The closed classes [low, high] of one distribution; class k counts into
// column k of its row.
class FreqDistClassInfo {
public:
    virtual ~FreqDistClassInfo() {}
    virtual bool isInClass(int valueType, const KVariant& value, unsigned classIndex) const;
    // valueType 0 signed, 1 unsigned, 3 float; any other type is in no range.
    static bool isInRange(int valueType, const KVariant& value, const KVariant& low, const KVariant& high);

    unsigned getClassCount() const { return m_count; }
    const KVariant& getLow(unsigned k) const { return m_low[k]; }
    const KVariant& getHigh(unsigned k) const { return m_high[k]; }

protected:
    FreqDistClassInfo(const KVariant* low, const KVariant* high, unsigned count);

private:
    static constexpr unsigned kMaxClasses = 12;
    const KVariant* m_low;
    const KVariant* m_high;
    unsigned m_count;
    // The bounds as words, for integer values tested against integer bounds.
    bool m_integerBounds;
    uint32_t m_lowWord[kMaxClasses];
    uint32_t m_highWord[kMaxClasses];
};

#define RV8_V2I_FREQ_CLASS(Name)                         \
    class Name : public FreqDistClassInfo {              \
    public:                                              \
        Name();                                          \
        static const Name instance;                      \
    };
RV8_V2I_FREQ_CLASS(FreqDistClassInfo_Uptime)
RV8_V2I_FREQ_CLASS(FreqDistClassInfo_IntTemp)
RV8_V2I_FREQ_CLASS(FreqDistClassInfo_EnvTemp)
RV8_V2I_FREQ_CLASS(FreqDistClassInfo_EnvHumidity)
RV8_V2I_FREQ_CLASS(FreqDistClassInfo_PSTemp)
RV8_V2I_FREQ_CLASS(FreqDistClassInfo_PSInVolt)
RV8_V2I_FREQ_CLASS(FreqDistClassInfo_FanSpeed)
RV8_V2I_FREQ_CLASS(FreqDistClassInfo_CPULoad)
RV8_V2I_FREQ_CLASS(FreqDistClassInfo_DanteFreqOffset)
RV8_V2I_FREQ_CLASS(FreqDistClassInfo_AmpTemp)
RV8_V2I_FREQ_CLASS(FreqDistClassInfo_AmpOutVolt)
RV8_V2I_FREQ_CLASS(FreqDistClassInfo_AmpOutCurr)
#undef RV8_V2I_FREQ_CLASS

struct FreqDistItem {
    uint32_t addressIndex;
    uint32_t valueType;  // 0 signed, 1 unsigned, 3 float
    uint32_t classCount;
    const FreqDistClassInfo* classInfo;
};

class V2iStatisticsInfoTable {
public:
    static constexpr unsigned kFreqDistNum = 12;
    static const StatisticsInfo m_statisticsInfoTable[R2D_STATISTICS_INDEX_NUM];
    static const FreqDistItem m_freqDistTable[kFreqDistNum];

    // Null at 38 or above.
    const StatisticsInfo* getStatisticsInfo(uint32_t statisticsIndex) const;
    // Null for a row without a distribution.
    const FreqDistItem* getFreqDistItem(uint32_t addressIndex) const;
};

}  // namespace V2I

#endif
