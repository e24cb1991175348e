// The statistics engine of the health store: each written value of a row
// with the statistics flag feeds the targets of the row's rule while
// statistics are collecting; otherwise the value is stored as it is, which
// is how saved statistics are restored.
#include "V2IServer/module/V2iParameterInfo.h"
#include "V2IServer/module/V2iParameterInfoShared_p.h"

namespace V2I {

kerr_t V2iParameterInfo::startStatistics() {
    V2iMutexLock lock(&m_criticalSection);
    if (m_status == STATUS_NONE) return kV2iFail;
    m_status = STATUS_COLLECTING;
    return 0;
}

kerr_t V2iParameterInfo::stopStatistics() {
    V2iMutexLock lock(&m_criticalSection);
    if (m_status == STATUS_NONE) return kV2iFail;
    if (m_status == STATUS_COLLECTING) m_status = STATUS_STOPPED;
    return 0;
}

bool V2iParameterInfo::isStatisticsCollecting() const {
    V2iMutexLock lock(&m_criticalSection);
    return m_status == STATUS_COLLECTING;
}

const ParameterItem* V2iParameterInfo::getStatisticsOriginalParameterItem(const ParameterItem* row) const {
    if (!row || row->statisticsIndex >= R2D_STATISTICS_INDEX_NUM) return nullptr;
    return m_statisticsOriginal[row->statisticsIndex];
}

kerr_t V2iParameterInfo::updateStatisticsValue(uint8_t, uint32_t, const ParameterItem* row, uint32_t index1,
                                               uint32_t index2, const KVariant& value) {
    if (!row || !value.isValid()) return kV2iFail;
    const StatisticsInfo* rule = m_statisticsInfo.getStatisticsInfo(row->statisticsIndex);
    if (!rule) return kV2iFail;
    const bool ownLimits = (rule->flags & (STATISTICS_MAXIMUM | STATISTICS_MINIMUM | STATISTICS_LATEST)) != 0;
    if (m_status == STATUS_ALLOCATED || m_status == STATUS_STOPPED) {
        // A monitored value keeps its limits here too: its first block was
        // just given the clamped value by the hold rule. Counts and sums
        // stay unlimited.
        KVariant scratch;
        const KVariant& copy =
            (ownLimits || row->category == CATEGORY_MONITOR) ? clampValue(*row, value, scratch) : value;
        V2iParameterDataBlock* block = firstBlockOf(row->addressIndex);
        return block ? block->set(kFactorAll, index1, index2, copy) : kV2iFail;
    }
    if (m_status == STATUS_NONE) return kV2iNotAllocated;
    if (m_status != STATUS_COLLECTING) return kV2iFail;

    const ParameterItem* limits = nullptr;
    if (ownLimits)
        limits = row;
    else if (rule->flags & STATISTICS_FREQUENCY)
        limits = getStatisticsOriginalParameterItem(row);
    KVariant scratch;
    const KVariant& copy = limits ? clampValue(*limits, value, scratch) : value;

    kerr_t result = 0;
    if (rule->flags & STATISTICS_INTEGRATE) result |= integrate(rule->integrateTarget, index1, index2, copy);
    if (rule->flags & STATISTICS_MAXIMUM) result |= maximum(rule->maximumTarget, index1, rule->maximumColumn, copy);
    if (rule->flags & STATISTICS_MINIMUM) result |= minimum(rule->minimumTarget, index1, rule->minimumColumn, copy);
    if (rule->flags & STATISTICS_LATEST) result |= latest(rule->latestTarget, index1, index2, copy);
    if (rule->flags & STATISTICS_FREQUENCY) result |= frequencyDistribute(rule->frequencyTarget, index1, index2, copy);
    if (rule->flags & STATISTICS_COUNT) result |= countOccurrence(rule->countTarget, index1, index2, copy);
    return result;
}

kerr_t V2iParameterInfo::integrate(uint32_t targetIndex, uint32_t index1, uint32_t index2, const KVariant& value) {
    V2iParameterDataBlock* block = firstBlockOf(targetIndex);
    if (!block) return kV2iFail;
    // Blocks hold 32-bit integers only; the sum wraps alike for either kind.
    uint8_t factor = 0;
    uint32_t stored = 0;
    if (!block->getWord(index1, index2, stored, &factor)) return kV2iFail;
    bool ok = false;
    const uint32_t added = value.toUInt32(&ok);
    if (!ok) return kV2iFail;
    if (block->getType() == V2iParameterDataBlock::TYPE_INT32)
        return block->set(factor, index1, index2, KVariant((int)(stored + added)));
    return block->set(factor, index1, index2, KVariant((unsigned)(stored + added)));
}

kerr_t V2iParameterInfo::maximum(uint32_t targetIndex, uint32_t index1, uint32_t index2, const KVariant& value) {
    const ParameterItem* target = getParameterItem(targetIndex);
    V2iParameterDataBlock* block = firstBlockOf(targetIndex);
    if (!target || !block) return kV2iFail;
    return updateMaxHold(*target, *block, kFactorAll, index1, index2, value);
}

kerr_t V2iParameterInfo::minimum(uint32_t targetIndex, uint32_t index1, uint32_t index2, const KVariant& value) {
    const ParameterItem* target = getParameterItem(targetIndex);
    V2iParameterDataBlock* block = firstBlockOf(targetIndex);
    if (!target || !block) return kV2iFail;
    return updateMinHold(*target, *block, kFactorAll, index1, index2, value);
}

kerr_t V2iParameterInfo::latest(uint32_t targetIndex, uint32_t index1, uint32_t index2, const KVariant& value) {
    V2iParameterDataBlock* block = firstBlockOf(targetIndex);
    return block ? block->set(kFactorAll, index1, index2, value) : kV2iFail;
}

namespace {

// Adds one to an element, keeping the factor it carries.
kerr_t addOneToElement(V2iParameterDataBlock& block, uint32_t row, uint32_t column) {
    uint8_t factor = 0;
    uint32_t count = 0;
    if (!block.getWord(row, column, count, &factor)) return (kerr_t)0x80000000;
    return block.set(factor, row, column, KVariant((unsigned)(count + 1)));
}

}  // namespace

kerr_t V2iParameterInfo::frequencyDistribute(uint32_t targetIndex, uint32_t index1, uint32_t, const KVariant& value) {
    const FreqDistItem* distribution = m_statisticsInfo.getFreqDistItem(targetIndex);
    V2iParameterDataBlock* block = firstBlockOf(targetIndex);
    if (!distribution || !distribution->classInfo || !block) return kV2iFail;
    for (uint32_t k = 0; k < distribution->classCount; ++k)
        if (distribution->classInfo->isInClass((int)distribution->valueType, value, k))
            return addOneToElement(*block, index1, k);
    return kV2iFail;
}

kerr_t V2iParameterInfo::countOccurrence(uint32_t targetIndex, uint32_t index1, uint32_t index2,
                                         const KVariant& value) {
    V2iParameterDataBlock* block = firstBlockOf(targetIndex);
    if (!block || !value.isValid()) return kV2iFail;
    return addOneToElement(*block, index1, index2);
}

}  // namespace V2I
