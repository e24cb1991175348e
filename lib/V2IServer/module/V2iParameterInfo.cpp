/*
 * Keeps the health values in data blocks described by a parameter table and folds each newly
 * reported value into them. A write is clamped to its row's limits, then passed by function flags
 * to the current value, the sensor history, the statistics or a plain store. A block's change mark
 * drives the holds: the first value after a mark is cleared is stored as it is, later ones must
 * beat the held extreme, and reads clear the mark. The history also shares a flat list of setting
 * times, whose order follows the table, so that averages can weight samples by up-time.
 * allocateDataArea() must run before initializeCacheData(), and value access is refused until the
 * allocation is done.
 */
#include "V2IServer/module/V2iParameterInfo.h"

#include <string.h>

#include "V2IServer/module/V2iParameterInfoShared_p.h"
#include "klib/KUnicode.h"
#include "klib/klib_cfg.h"

namespace V2I {

const char* getV2iNonInitializedDirName() { return ""; }

// The raw bytes are zeroed first and the non-zero fields written afterwards; the other way round
// would wipe them. This also means the record has to stay plain data: a member such as a vector or
// string would be corrupted by the memset.
void FaultStatus::reset() {
    memset(this, 0, sizeof(*this));
    inUse = false;
    faultCode = 0xFFFFFFFFu;
    info.time.valid = 1;
}

V2iParameterInfo::V2iParameterInfo() : V2iParameterInfo(V2I_PARAM_SPEC_TABLE) {}

// A null table falls back to the built-in one. The table is not copied, only its address is kept,
// so a caller's table must outlive this object. What is derived from it here is worked out once,
// so later changes to the table would not be seen.
V2iParameterInfo::V2iParameterInfo(const ParameterItem* table)
    : m_table(table ? table : V2I_PARAM_SPEC_TABLE),
      m_dataBlocks(kDataBlockNum),
      m_sensorHistoryBlocks(kSensorHistoryBlockNum),
      m_faultStatusHistory(kFaultStatusHistoryNum) {
    resetFaultStatusHistory();
    uint32_t historyOffset = 0;
    for (uint32_t i = 0; i < kParameterItemNum; ++i) {
        m_expressionCache[i] = ExpressionCache{nullptr, nullptr, nullptr, nullptr, nullptr};
        // kParameterItemNum is an index no lookup accepts, so findCache() returns null for each
        // row until allocateDataArea() fills in the real index.
        m_parameterCache[i] = ParameterCache{kParameterItemNum, nullptr, nullptr, nullptr, nullptr};
        const ParameterItem& item = m_table[i];
        // Running start of the row's elements in the flat list of setting times. Rows of 2 x 3 and
        // 1 x 1 elements get offsets 0 and 6, and the next history row starts at 7. The row order
        // and the condition must match allocateDataArea() and getSensorHistoryParameterItem(), or
        // times would land on another row's elements.
        m_sensorHistoryOffset[i] = historyOffset;
        if ((item.functionFlags & FUNCTION_SENSOR_HISTORY) && item.sensorHistoryColumns != 0)
            historyOffset += item.rows * item.sensorHistoryColumns;
        const int minKind = item.minimum.getType(), maxKind = item.maximum.getType();
        // Only a row whose data type and both limits are 32-bit integers gets word limits. Other
        // rows keep numeric false and zero limits, and clampValue() compares them through KVariant
        // instead.
        m_rowLimits[i].numeric = item.dataType <= V2iParameterDataBlock::TYPE_UINT32 && minKind <= 1 && maxKind <= 1;
        m_rowLimits[i].minimum = m_rowLimits[i].numeric ? item.minimum.toUInt32() : 0;
        m_rowLimits[i].maximum = m_rowLimits[i].numeric ? item.maximum.toUInt32() : 0;
    }
    // For each statistics index, the first monitor row in the range 27 to 64 that carries it wins.
    // An index without such a row stays null, so users of this array must check for that.
    for (uint32_t s = 0; s < R2D_STATISTICS_INDEX_NUM; ++s) {
        m_statisticsOriginal[s] = nullptr;
        for (uint32_t k = kFirstMonitorIndex; k <= kLastMonitorIndex; ++k) {
            const ParameterItem* item = getParameterItem(k);
            if (item && item->statisticsIndex == s) {
                m_statisticsOriginal[s] = item;
                break;
            }
        }
    }
}

V2iParameterInfo::~V2iParameterInfo() = default;

void V2iParameterInfo::resetFaultStatusHistory() {
    for (FaultStatus& f : m_faultStatusHistory) f.reset();
}

// Slow path of getParameterItem() for a table whose rows are not at their own index. With
// duplicate indexes the first row wins.
const ParameterItem* V2iParameterInfo::searchParameterItem(uint32_t index) const {
    if (index >= kParameterItemNum) return nullptr;
    for (uint32_t i = 0; i < kParameterItemNum; ++i)
        if (m_table[i].addressIndex == index) return &m_table[i];
    return nullptr;
}

// A null item, a null address pointer and an empty address text all count as having no address.
bool V2iParameterInfo::hasV2iAddress(const ParameterItem* item) {
    return item && item->address && item->address[0] != 0;
}

const V2iParameterInfo::ParameterCache* V2iParameterInfo::searchCache(uint32_t addressIndex) const {
    if (addressIndex >= kParameterItemNum) return nullptr;
    for (const ParameterCache& c : m_parameterCache)
        if (c.addressIndex == addressIndex) return &c;
    return nullptr;
}

const V2iParameterInfo::ParameterCache* V2iParameterInfo::getParameterData(uint32_t addressIndex) const {
    return findCache(addressIndex);
}

// Factors 255 and 0 both give the first block, so a read for both readers sees the first reader's
// value. Other factors except 1 give null. The block stays owned by this object.
V2iParameterDataBlock* V2iParameterInfo::getParameterDataBlock(uint8_t factor, uint32_t addressIndex) const {
    const ParameterCache* c = findCache(addressIndex);
    if (!c) return nullptr;
    if (factor == kFactorAll || factor == 0) return c->first;
    if (factor == 1) return c->second;
    return nullptr;
}

// Indexed directly by position, without the search that findCache() falls back on, so it relies on
// rows sitting at their own index.
const V2iParameterInfo::ExpressionCache* V2iParameterInfo::getExpressionCache(uint32_t addressIndex) const {
    return addressIndex < kParameterItemNum ? &m_expressionCache[addressIndex] : nullptr;
}

V2iParameterDataBlock* V2iParameterInfo::getSensorHistoryDataBlock(uint32_t addressIndex) const {
    const ParameterCache* c = findCache(addressIndex);
    return (c && c->sensorHistory && c->sensorHistory->isValid()) ? c->sensorHistory : nullptr;
}

// The enumerators up to TYPE_STRING are used unchanged as variant kinds. Later ones map to 5, for
// which compare() has no case and answers V2I_CMP_NONE.
int V2iParameterInfo::getKVariantType(V2iParameterDataBlock::EType type) {
    return type <= V2iParameterDataBlock::TYPE_STRING ? (int)type : 5;
}

// The result describes a relative to b, so 7 against 5 gives V2I_CMP_GREATER. Both sides are
// converted to the given type first, and a failed conversion or an invalid operand gives
// V2I_CMP_NONE.
uint32_t V2iParameterInfo::compare(int type, const KVariant& a, const KVariant& b) const {
    if (!a.isValid() || !b.isValid()) return V2I_CMP_NONE;
    bool okA = false, okB = false;
    switch (type) {
        case 0: {
            const int32_t x = a.toInt32(&okA), y = b.toInt32(&okB);
            if (!okA || !okB) return V2I_CMP_NONE;
            return x == y ? V2I_CMP_EQUAL : (x > y ? V2I_CMP_GREATER : V2I_CMP_LESS);
        }
        case 1: {
            const uint32_t x = a.toUInt32(&okA), y = b.toUInt32(&okB);
            if (!okA || !okB) return V2I_CMP_NONE;
            return x == y ? V2I_CMP_EQUAL : (x > y ? V2I_CMP_GREATER : V2I_CMP_LESS);
        }
        case 3: {
            const float x = a.toFloat(&okA), y = b.toFloat(&okB);
            if (!okA || !okB) return V2I_CMP_NONE;
            // A NaN is neither equal, greater nor less, so it ends as V2I_CMP_NONE. Clamping then
            // leaves such a value alone, and the minimum and maximum holds reject it.
            return x == y ? V2I_CMP_EQUAL : (x > y ? V2I_CMP_GREATER : (x < y ? V2I_CMP_LESS : V2I_CMP_NONE));
        }
        default: return V2I_CMP_NONE;
    }
}

// The held element is the left operand: V2I_CMP_GREATER means that the stored value exceeds the
// new one. If the fast word read does not apply or fails, the element is fetched as a KVariant and
// compared the general way.
uint32_t V2iParameterInfo::compareElement(int type, const V2iParameterDataBlock& block, uint32_t index1,
                                          uint32_t index2, const KVariant& value) const {
    const int kind = value.getType();
    uint32_t held = 0;
    if ((type == 0 || type == 1) && (kind == 0 || kind == 1) && block.getWord(index1, index2, held))
        return compareWords(type, held, value.toUInt32());
    uint8_t factor = 0;
    KVariant stored;
    if (KLIB_FAILED(block.get(index1, index2, factor, stored))) return V2I_CMP_NONE;
    return compare(type, stored, value);
}

// Returns a reference to either value or scratch, so both must live as long as the result is used.
// With limits 0 to 100, 120 yields scratch holding 100, while 60 yields value itself. A value that
// cannot be compared with the limits passes through unchanged.
const KVariant& V2iParameterInfo::clampValue(const ParameterItem& item, const KVariant& value,
                                             KVariant& scratch) const {
    const int type = getKVariantType(item.dataType);
    const uint32_t row = item.addressIndex;
    const int kind = value.getType();
    // The address check makes sure that the cached limits belong to this very item, because the
    // row number alone would also match an item from elsewhere or a displaced row.
    if (row < kParameterItemNum && &m_table[row] == &item && m_rowLimits[row].numeric && (kind == 0 || kind == 1)) {
        const uint32_t v = value.toUInt32();
        // The limit is the left operand here and below, hence GREATER for a value under the
        // minimum and LESS for one over the maximum.
        if (compareWords(type, m_rowLimits[row].minimum, v) == V2I_CMP_GREATER) {
            scratch = item.minimum;
            return scratch;
        }
        if (compareWords(type, m_rowLimits[row].maximum, v) == V2I_CMP_LESS) {
            scratch = item.maximum;
            return scratch;
        }
        return value;
    }
    if (compare(type, item.minimum, value) == V2I_CMP_GREATER) {
        scratch = item.minimum;
        return scratch;
    }
    if (compare(type, item.maximum, value) == V2I_CMP_LESS) {
        scratch = item.maximum;
        return scratch;
    }
    return value;
}

// Hands out blocks from the fixed vectors and links them into the caches; the vectors must not be
// resized later, since the caches hold plain pointers into them. Blocks that are already valid are
// kept rather than allocated again. Results of the single allocations are dropped, so the return
// value of 0 does not vouch for each block.
kerr_t V2iParameterInfo::allocateDataArea() {
    V2iMutexLock lock(&m_criticalSection);
    uint32_t monitorBlocks = 0, historyBlocks = 0, statefulStates = 0, supported = 0, historyElements = 0;
    for (uint32_t k = 0; k < kParameterItemNum; ++k) {
        const ParameterItem& item = m_table[k];
        ParameterCache& cache = m_parameterCache[k];
        cache.addressIndex = item.addressIndex;
        cache.expression = item.expression;
        // The address index selects the block below, so a row outside the range gets no blocks.
        if (item.addressIndex >= kParameterItemNum) continue;
        // For a string row the maximum is a length, not a value limit; the other types take 4
        // bytes per element.
        const uint32_t length = item.dataType == V2iParameterDataBlock::TYPE_STRING ? item.maximum.toUInt32() : 4;
        if (item.functionFlags != 0) {
            V2iParameterDataBlock& first = m_dataBlocks[item.addressIndex];
            if (!first.isValid()) (void)first.allocate(item.dataType, item.rows, item.columns, length);
            cache.first = &first;
            // Both readers share one block unless the row is a monitor row, which replaces the
            // second pointer below. A write with factor 255 to a shared block therefore runs the
            // update step on it twice.
            cache.second = &first;
            if (item.category == CATEGORY_MONITOR && kParameterItemNum + monitorBlocks < kDataBlockNum) {
                // Second blocks lie behind the per-row ones: with 161 rows the first monitor row
                // takes block 161, the next 162. The bound checked above keeps the index inside
                // the vector.
                V2iParameterDataBlock& second = m_dataBlocks[kParameterItemNum + monitorBlocks++];
                if (!second.isValid()) (void)second.allocate(item.dataType, item.rows, item.columns, length);
                cache.second = &second;
            }
            if (hasV2iAddress(&item)) ++supported;
        }
        if ((item.functionFlags & FUNCTION_SENSOR_HISTORY) && item.sensorHistoryColumns != 0) {
            if (historyBlocks < kSensorHistoryBlockNum) {
                V2iParameterDataBlock& history = m_sensorHistoryBlocks[historyBlocks++];
                if (!history.isValid())
                    (void)history.allocate(item.dataType, item.rows, item.sensorHistoryColumns, length);
                cache.sensorHistory = &history;
                historyElements += item.rows * item.sensorHistoryColumns;
            } else {
                K_DBGBRK();
            }
        }
        if (item.functionFlags & FUNCTION_FAULT_HISTORY) statefulStates += item.rows;
    }
    m_supportedParameterNum = supported;
    m_supportedParameterIndexes.clear();
    m_supportedParameterIndexes.reserve(supported);
    m_sensorHistoryHeaderInfoNum = historyElements;
    m_sensorHistorySettingTimes.assign(historyElements, 0);
    m_statefulFaultStates.assign(statefulStates, StatefulFaultState{false, 0, 0});
    // Leaving STATUS_NONE is what opens the value operations, so it comes after the blocks, lists
    // and counters are in place.
    m_status = STATUS_ALLOCATED;
    return 0;
}

// Needs the expressions and blocks linked by allocateDataArea(). A row without an expression makes
// the final result a failure and gets no default values, but the loop goes on so that the
// remaining rows are still set up.
kerr_t V2iParameterInfo::initializeCacheData() {
    V2iMutexLock lock(&m_criticalSection);
    static const char* const kInterfaceNames[5] = {"IValueExpression_v0", "IIncDecExpression_v0",
                                                   "IPositionExpression_v0", "ITextExpression_v0",
                                                   "ITextValueExpression_v0"};
    kerr_t result = 0;
    // Cleared because the loop appends; a second run would otherwise list each index twice.
    m_supportedParameterIndexes.clear();
    for (uint32_t k = 0; k < kParameterItemNum; ++k) {
        const ParameterItem& item = m_table[k];
        ParameterCache& cache = m_parameterCache[k];
        if (!cache.expression) {
            result = kV2iFail;
        } else {
            UIExpressions::IExpression* found[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
            // A failed query may leave its output in an unknown state, so the slot is put back to
            // null. The casts below rely on the slot order matching kInterfaceNames.
            for (int i = 0; i < 5; ++i)
                if (KLIB_FAILED(cache.expression->queryInterface(kInterfaceNames[i], found[i]))) found[i] = nullptr;
            ExpressionCache& e = m_expressionCache[k];
            e.value = found[0];
            e.incDec = static_cast<UIExpressions::IIncDecExpression_v0*>(found[1]);
            e.position = static_cast<UIExpressions::IPositionExpression_v0*>(found[2]);
            e.text = static_cast<UIExpressions::ITextExpression_v0*>(found[3]);
            e.textValue = static_cast<UIExpressions::ITextValueExpression_v0*>(found[4]);
            for (uint32_t r = 0; r < item.rows; ++r)
                for (uint32_t c = 0; c < item.columns; ++c) {
                    if (cache.first) (void)cache.first->init(kFactorAll, r, c, item.defaultValue);
                    if (cache.second) (void)cache.second->init(kFactorAll, r, c, item.defaultValue);
                }
        }
        if (item.functionFlags != 0 && hasV2iAddress(&item)) m_supportedParameterIndexes.push_back(item.addressIndex);
    }
    // A zero setting time means that no sample has been recorded, so the next sample of an
    // averaged element only starts the clock.
    for (uint32_t& t : m_sensorHistorySettingTimes) t = 0;
    resetFaultStatusHistory();
    return result;
}

// Walks the list built by initializeCacheData(), in table order. n is a position in that list, not
// an address index.
kerr_t V2iParameterInfo::getSupportedParameterIndex(uint32_t& addressIndex, uint32_t n) const {
    if (n >= m_supportedParameterIndexes.size()) return kV2iFail;
    addressIndex = m_supportedParameterIndexes[n];
    return 0;
}

uint32_t V2iParameterInfo::getStatus() const {
    V2iMutexLock lock(&m_criticalSection);
    return m_status;
}

// Only factors 0 and 1 clear the change mark; a read with 255 looks at the first block without
// ending a hold period. Clearing happens after a successful get, so a failed read loses nothing.
kerr_t V2iParameterInfo::getV2iParameter(uint8_t factor, uint32_t addressIndex, uint32_t index1, uint32_t index2,
                                         KVariant& value) const {
    V2iMutexLock lock(&m_criticalSection);
    if (m_status == STATUS_NONE) return kV2iNotAllocated;
    const ParameterItem* item = getParameterItem(addressIndex);
    if (!item || item->functionFlags == 0) return kV2iFail;
    V2iParameterDataBlock* block = getParameterDataBlock(factor, addressIndex);
    // With no block, or a factor other than 0, 1 and 255, the call returns 0 and leaves value as
    // the caller passed it.
    if (!block || (factor != kFactorAll && factor > 1)) return 0;
    uint8_t stored = 0;
    const kerr_t r = block->get(index1, index2, stored, value);
    // A read by one reader ends that reader's hold period.
    if (r == 0 && factor != kFactorAll) (void)block->clearDirty(index1, index2);
    return r;
}

// One write can feed several stores, depending on the row's function flags. The steps run
// independently and their codes are combined with OR, so 0 means that each step taken succeeded,
// while a non-zero result may be a mix and does not tell which step failed. A row with none of the
// tested flags returns 0 and stores nothing.
kerr_t V2iParameterInfo::setV2iParameter(uint8_t factor, uint32_t addressIndex, uint32_t index1, uint32_t index2,
                                         const KVariant& value) {
    V2iMutexLock lock(&m_criticalSection);
    if (m_status == STATUS_NONE) return kV2iNotAllocated;
    const ParameterItem* item = getParameterItem(addressIndex);
    ParameterCache* cache = findCache(addressIndex);
    if (!item || !cache) return kV2iFail;
    const uint32_t f = item->functionFlags;
    kerr_t result = 0;
    // The current value and the sensor history keep the row's limits; the
    // value is clamped once for both.
    KVariant scratch;
    // Both arms are references, so nothing is copied unless a limit is passed. An invalid value
    // skips clamping and is left for the update steps to deal with.
    const KVariant& clamped = (f & (FUNCTION_CURRENT_VALUE | FUNCTION_SENSOR_HISTORY)) && value.isValid()
                                  ? clampValue(*item, value, scratch)
                                  : value;
    if (f & FUNCTION_CURRENT_VALUE) result |= updateCurrentValue(factor, *item, *cache, index1, index2, clamped);
    if (f & FUNCTION_SENSOR_HISTORY)
        result |= updateSensorHistoryValue(factor, *item, *cache, index1, index2, clamped);
    // Statistics receive the value as reported, not the clamped one.
    if (f & FUNCTION_STATISTICS) result |= updateStatisticsValue(factor, addressIndex, item, index1, index2, value);
    // A plain store is used only for rows without statistics, and it also takes the unclamped
    // value.
    if (!(f & FUNCTION_STATISTICS) && (f & FUNCTION_DIRECT_WRITE))
        result |= updateLatestValue(*cache, index1, index2, value);
    return result;
}

// Writes the first block only; a row with its own second block would keep the old value there.
kerr_t V2iParameterInfo::updateLatestValue(ParameterCache& cache, uint32_t index1, uint32_t index2,
                                           const KVariant& value) {
    if (!value.isValid() || !cache.first) return kV2iFail;
    return cache.first->set(kFactorAll, index1, index2, value);
}

// With factor 255 both blocks are updated, each by its own change mark, so the two can hold
// different extremes when one reader has read more recently. A missing block turns the result into
// a failure, even if the other was written.
kerr_t V2iParameterInfo::updateCurrentValue(uint8_t factor, const ParameterItem& item, ParameterCache& cache,
                                            uint32_t index1, uint32_t index2, const KVariant& value) {
    if (!value.isValid()) return kV2iFail;
    const KVariant& clamped = value;  // clamped by the caller
    if (factor == kFactorAll) {
        kerr_t r = kV2iFail;
        if (cache.first) r = updateCurrentValueCore(item, *cache.first, factor, index1, index2, clamped);
        if (cache.second)
            r |= updateCurrentValueCore(item, *cache.second, factor, index1, index2, clamped);
        else
            r |= kV2iFail;
        return r;
    }
    V2iParameterDataBlock* block = factor == 0 ? cache.first : factor == 1 ? cache.second : nullptr;
    if (!block) return kV2iFail;
    return updateCurrentValueCore(item, *block, factor, index1, index2, clamped);
}

// An unmarked element takes the value directly, which starts a new hold period. While the mark is
// set, the row's hold method decides whether the held value changes. With HOLD_MAX and 10 held, 8
// leaves 10 in place and 12 replaces it. The hold step's own code is dropped and the result of
// heldSet() is returned.
kerr_t V2iParameterInfo::updateCurrentValueCore(const ParameterItem& item, V2iParameterDataBlock& block,
                                                uint8_t factor, uint32_t index1, uint32_t index2,
                                                const KVariant& value) {
    if (!block.isChanged(index1, index2)) return block.set(factor, index1, index2, value);
    kerr_t r = 0;
    switch (item.holdMethod) {
        case HOLD_MIN: r = updateMinHold(item, block, factor, index1, index2, value); break;
        case HOLD_MAX: r = updateMaxHold(item, block, factor, index1, index2, value); break;
        case HOLD_ABS_MAX: r = updateAbsMaxHold(item, block, factor, index1, index2, value); break;
        case HOLD_TRIPLE:
        case HOLD_TRIPLE_2:
            if (index2 <= 2) r = updatePeakHold(item, block, factor, index1, index2, value);
            break;
        default: r = block.set(factor, index1, index2, value); break;
    }
    (void)r;
    // The newest value follows once the held extreme has been read.
    return block.heldSet(factor, index1, index2, value);
}

// GREATER means the held value is above the new one: 20 held and 15 reported stores 15, while 25
// or an equal value writes nothing and returns 0.
kerr_t V2iParameterInfo::updateMinHold(const ParameterItem& item, V2iParameterDataBlock& block, uint8_t factor,
                                       uint32_t index1, uint32_t index2, const KVariant& value) {
    const uint32_t c = compareElement(getKVariantType(item.dataType), block, index1, index2, value);
    if (c == V2I_CMP_NONE) return kV2iFail;
    return c == V2I_CMP_GREATER ? block.set(factor, index1, index2, value) : 0;
}

// Mirror of updateMinHold(): only a held value below the new one is replaced.
kerr_t V2iParameterInfo::updateMaxHold(const ParameterItem& item, V2iParameterDataBlock& block, uint8_t factor,
                                       uint32_t index1, uint32_t index2, const KVariant& value) {
    const uint32_t c = compareElement(getKVariantType(item.dataType), block, index1, index2, value);
    if (c == V2I_CMP_NONE) return kV2iFail;
    return c == V2I_CMP_LESS ? block.set(factor, index1, index2, value) : 0;
}

// Compares by magnitude but stores the signed value. With -7 held, 5 changes nothing and -9
// replaces it; 7 does not, since the magnitudes are equal.
kerr_t V2iParameterInfo::updateAbsMaxHold(const ParameterItem& item, V2iParameterDataBlock& block, uint8_t factor,
                                          uint32_t index1, uint32_t index2, const KVariant& value) {
    if (item.dataType == V2iParameterDataBlock::TYPE_STRING) return kV2iFail;
    uint32_t heldBits = 0;
    if (!block.getWord(index1, index2, heldBits)) return kV2iFail;
    bool okNew = false;
    const int32_t h = (int32_t)heldBits, n = value.toInt32(&okNew);
    if (!okNew) return kV2iFail;
    // Negating in unsigned arithmetic keeps the most negative number valid: its magnitude becomes
    // 0x80000000, where a signed negation would overflow.
    const uint32_t magnitudeHeld = h < 0 ? 0u - (uint32_t)h : (uint32_t)h;
    const uint32_t magnitudeNew = n < 0 ? 0u - (uint32_t)n : (uint32_t)n;
    return magnitudeNew > magnitudeHeld ? block.set(factor, index1, index2, value) : 0;
}

// The second index chooses the role within a triple: 0 holds the minimum, 1 the maximum and 2
// takes the newest value.
kerr_t V2iParameterInfo::updatePeakHold(const ParameterItem& item, V2iParameterDataBlock& block, uint8_t factor,
                                        uint32_t index1, uint32_t index2, const KVariant& value) {
    switch (index2) {
        case 0: return updateMinHold(item, block, factor, index1, index2, value);
        case 1: return updateMaxHold(item, block, factor, index1, index2, value);
        case 2: return block.set(factor, index1, index2, value);
        default: return kV2iFail;
    }
}

// Works like the current value but on the row's single history block, which both factors share.
// The factor chooses the block from which the up-time is read. Minimum, maximum and plain rows can
// do without an up-time; averaged elements fail without one.
kerr_t V2iParameterInfo::updateSensorHistoryValue(uint8_t factor, const ParameterItem& item, ParameterCache& cache,
                                                  uint32_t index1, uint32_t index2, const KVariant& value) {
    const KVariant& clamped = value;  // clamped by the caller
    V2iParameterDataBlock* history = cache.sensorHistory;
    if (!history || !history->isValid()) return kV2iFail;
    if (factor != kFactorAll && factor > 1) return kV2iFail;
    // The up-time the averages integrate over.
    bool upTimeValid = false;
    uint32_t upTime = 0;
    V2iParameterDataBlock* upTimeBlock = getParameterDataBlock(factor, kUpTimeLatestIndex);
    if (upTimeBlock) upTimeValid = upTimeBlock->getWord(0, 0, upTime);
    kerr_t r = 0;
    // Sampled before the update, because a successful set may change the mark.
    const bool marked = history->isChanged(index1, index2);
    switch (item.holdMethod) {
        case HOLD_MIN:
            r = marked ? updateMinHold(item, *history, factor, index1, index2, clamped)
                       : history->set(factor, index1, index2, clamped);
            break;
        case HOLD_MAX:
            r = marked ? updateMaxHold(item, *history, factor, index1, index2, clamped)
                       : history->set(factor, index1, index2, clamped);
            break;
        case HOLD_ABS_MAX:
            r = marked ? updateAbsMaxHold(item, *history, factor, index1, index2, clamped)
                       : history->set(factor, index1, index2, clamped);
            break;
        case HOLD_AVERAGE:
            r = upTimeValid ? updateSensorHistoryAvg(item, *history, index1, index2, clamped, upTime) : kV2iFail;
            break;
        case HOLD_TRIPLE:
        case HOLD_TRIPLE_2:
            if (index2 == 0)
                r = marked ? updateMinHold(item, *history, factor, index1, index2, clamped)
                           : history->set(factor, index1, index2, clamped);
            else if (index2 == 1)
                r = marked ? updateMaxHold(item, *history, factor, index1, index2, clamped)
                           : history->set(factor, index1, index2, clamped);
            else if (index2 == 2)
                r = upTimeValid ? updateSensorHistoryAvg(item, *history, index1, index2, clamped, upTime) : kV2iFail;
            else
                r = kV2iFail;
            break;
        default: r = history->set(factor, index1, index2, clamped); break;
    }
    // Must follow the update: the average measures its time span from the previous setting time,
    // which this overwrites. A failed update keeps the old time.
    if (r == 0 && upTimeValid) (void)updateSensorHistorySettingTime(item.addressIndex, index1, index2, upTime);
    return r;
}

// Adds the new value multiplied by the seconds since the element's last setting time. With a last
// time of 100, a value of 5 at up-time 110 adds 50; a value of 2 at 130 then adds 40, giving 90.
// The block holds this sum, and the division happens on reading.
kerr_t V2iParameterInfo::updateSensorHistoryAvg(const ParameterItem& item, V2iParameterDataBlock& block,
                                                uint32_t index1, uint32_t index2, const KVariant& value,
                                                uint32_t upTime) {
    uint32_t since = 0;
    if (KLIB_FAILED(getSensorHistorySettingTime(since, item.addressIndex, index1, index2))) return kV2iFail;
    uint32_t stored = 0;
    if (!block.getWord(index1, index2, stored)) return kV2iFail;  // strings too
    // A history read clears the mark but not the setting time, so the next sum starts from 0 while
    // its first span still runs from the last sample.
    const bool marked = block.isChanged(index1, index2);
    // The first sample of a period only records its time.
    if (since == 0) return 0;
    // Unsigned subtraction, so the span stays correct if the up-time counter wraps past 32 bits.
    const uint32_t seconds = upTime - since;
    bool ok = false;
    const uint32_t v = value.toUInt32(&ok);
    if (!ok) return kV2iFail;
    // Wrapping 32-bit arithmetic gives the same bits for either kind.
    const uint32_t sum = (marked ? stored : 0u) + v * seconds;
    if (item.dataType == V2iParameterDataBlock::TYPE_INT32)
        return block.set(kFactorAll, index1, index2, KVariant((int)sum));
    return block.set(kFactorAll, index1, index2, KVariant((unsigned)sum));
}

// The sum covers one 30-second save period. A signed row's sum is divided as
// signed, rounding down, so that a negative mean reads negative.
int32_t V2iParameterInfo::calculateSensorHistoryAvg(const ParameterItem& item, uint32_t sum) const {
    if (item.dataType != V2iParameterDataBlock::TYPE_INT32) return (int32_t)(sum / 30);
    const int64_t s = (int32_t)sum;
    // Adding 29 before dividing rounds the magnitude up, which rounds the negative result down:
    // -31 gives -(60 / 30) = -2, and -30 gives -(59 / 30) = -1. The 64-bit copy lets the lowest
    // 32-bit sum be negated without overflow.
    return (int32_t)(s >= 0 ? s / 30 : -((-s + 29) / 30));
}

// The factor is ignored because a row has only one history block. Reading ends the hold period of
// that element for both factors, so a second caller would see the start of a new period.
kerr_t V2iParameterInfo::getV2iParameterSensorHistory(uint8_t, uint32_t addressIndex, uint32_t index1,
                                                      uint32_t index2, KVariant& value) const {
    V2iMutexLock lock(&m_criticalSection);
    if (m_status == STATUS_NONE) return kV2iNotAllocated;
    const ParameterItem* item = getParameterItem(addressIndex);
    if (!item || !(item->functionFlags & FUNCTION_SENSOR_HISTORY)) return kV2iFail;
    V2iParameterDataBlock* history = getSensorHistoryDataBlock(addressIndex);
    if (!history) return kV2iFail;
    const bool triple = item->holdMethod == HOLD_TRIPLE || item->holdMethod == HOLD_TRIPLE_2;
    if (triple && index2 > 2) return kV2iFail;
    uint8_t f = 0;
    KVariant stored;
    const kerr_t r = history->get(index1, index2, f, stored);
    if (r != 0) return r;
    // Averaged elements hold a running sum, so it is turned into a mean here: a sum of 90 reads as
    // 3. The result is an int even for an unsigned row.
    if (item->holdMethod == HOLD_AVERAGE || (triple && index2 == 2))
        value = KVariant((int)calculateSensorHistoryAvg(*item, stored.toUInt32()));
    else
        value = stored;
    (void)history->clearDirty(index1, index2);
    return 0;
}

// Maps a row and element to its place in the flat list. With offset 10 and 3 columns, element (2,
// 1) is at 10 + 2 * 3 + 1 = 17. Both indexes are checked against the shape first, since a too
// large one would reach a neighbour's entry.
kerr_t V2iParameterInfo::getSensorHistoryHeaderIndex(uint32_t& n, uint32_t addressIndex, uint32_t index1,
                                                     uint32_t index2) const {
    const ParameterItem* target = getParameterItem(addressIndex);
    if (!target || !(target->functionFlags & FUNCTION_SENSOR_HISTORY) || index1 >= target->rows ||
        index2 >= target->sensorHistoryColumns)
        return kV2iFail;
    const uint32_t row = (uint32_t)(target - m_table);
    const uint32_t position = m_sensorHistoryOffset[row] + index1 * target->sensorHistoryColumns + index2;
    // The list is empty until allocateDataArea() sizes it, so earlier calls fail here.
    if (position >= m_sensorHistorySettingTimes.size()) return kV2iFail;
    n = position;
    return 0;
}

// Takes no lock itself; the update path calls it with the section already held. On failure time is
// left unchanged.
kerr_t V2iParameterInfo::getSensorHistorySettingTime(uint32_t& time, uint32_t addressIndex, uint32_t index1,
                                                     uint32_t index2) const {
    uint32_t n = 0;
    if (KLIB_FAILED(getSensorHistoryHeaderIndex(n, addressIndex, index1, index2))) return kV2iFail;
    time = m_sensorHistorySettingTimes[n];
    return 0;
}

kerr_t V2iParameterInfo::updateSensorHistorySettingTime(uint32_t addressIndex, uint32_t index1, uint32_t index2,
                                                        uint32_t time) {
    uint32_t n = 0;
    if (KLIB_FAILED(getSensorHistoryHeaderIndex(n, addressIndex, index1, index2))) return kV2iFail;
    m_sensorHistorySettingTimes[n] = time;
    return 0;
}

// Inverse of getSensorHistoryHeaderIndex(). For n = 17 and a row starting at 10 with 3 columns,
// the offset 7 gives element (7 / 3, 7 % 3) = (2, 1). Outputs are written only when a row is
// found.
kerr_t V2iParameterInfo::getSensorHistoryParameterItem(const ParameterItem*& found, uint32_t& addressIndex,
                                                       uint32_t& index1, uint32_t& index2, uint32_t n) const {
    if (n >= m_sensorHistoryHeaderInfoNum) return kV2iFail;
    uint32_t position = 0;
    for (uint32_t k = 0; k < kParameterItemNum; ++k) {
        const ParameterItem& item = m_table[k];
        if (!(item.functionFlags & FUNCTION_SENSOR_HISTORY) || item.sensorHistoryColumns == 0) continue;
        const uint32_t count = item.rows * item.sensorHistoryColumns;
        if (n < position + count) {
            const uint32_t offset = n - position;
            found = &item;
            addressIndex = item.addressIndex;
            index1 = offset / item.sensorHistoryColumns;
            index2 = offset % item.sensorHistoryColumns;
            return 0;
        }
        position += count;
    }
    return kV2iFail;
}

kerr_t V2iParameterInfo::getSensorHistoryInfo(SensorHistoryHeaderInfo& info, uint32_t n) const {
    V2iMutexLock lock(&m_criticalSection);
    if (m_status == STATUS_NONE) return kV2iNotAllocated;
    const ParameterItem* item = nullptr;
    uint32_t addressIndex = 0, index1 = 0, index2 = 0;
    if (KLIB_FAILED(getSensorHistoryParameterItem(item, addressIndex, index1, index2, n))) return kV2iFail;
    memset(&info, 0, sizeof(info));
    info.addressIndex = addressIndex;
    info.id = item->id;
    uint32_t length = 0;
    // Stops one short of the buffer to leave room for the terminator, so a longer address is cut
    // off.
    for (const wchar_t* p = item->address; p && *p != 0 && length < sizeof(info.address) - 1; ++p) {
        char c = ' ';
        (void)KLIB::KUnicode(*p).toAscii(c, ' ');
        info.address[length++] = c;
    }
    info.address[length] = 0;
    // The reported length includes the terminator, except that an empty address counts as 0: two
    // characters give 3.
    info.addressLength = length == 0 ? 0 : length + 1;
    info.index1 = index1;
    info.index2 = index2;
    return 0;
}

// Rows 22, 47, 52 and 53 are delivered as text, so their range is given in characters rather than
// values: minimum and maximum are the shortest and longest text over the row's values, and the
// default is the length of the default's text. Other rows return their table limits.
kerr_t V2iParameterInfo::getParameterValueRange(int& minimum, int& maximum, KVariant& defaultValue,
                                                uint32_t addressIndex) const {
    const ParameterItem* item = getParameterItem(addressIndex);
    if (!item) return kV2iFail;
    // The bounds start reversed, so that the first length found replaces both.
    minimum = 0x7FFFFFFF;
    maximum = (int)0x80000000u;
    defaultValue.invalid();
    const ExpressionCache* e = getExpressionCache(addressIndex);
    if (addressIndex == 22 || addressIndex == 47 || addressIndex == 52 || addressIndex == 53) {
        if (e && e->text) {
            char buffer[32];
            const uint32_t from = item->minimum.toUInt32(), to = item->maximum.toUInt32();
            // The counter is 64 bits wide so that the loop still ends when the upper limit is
            // 0xFFFFFFFF. Values without a text are skipped.
            for (uint64_t v = from; v <= to; ++v) {
                if (KLIB_FAILED(e->text->handleToString(buffer, sizeof(buffer), (unsigned)v, 0))) continue;
                const int length = (int)strnlen(buffer, sizeof(buffer));
                if (length < minimum) minimum = length;
                if (length > maximum) maximum = length;
            }
            if (KLIB_SUCCEEDED(e->text->handleToString(buffer, sizeof(buffer), item->defaultValue.toUInt32(), 0)))
                defaultValue = KVariant((unsigned)strnlen(buffer, sizeof(buffer)));
            // An untouched minimum means that no value had a text; the default is then dropped
            // too, which makes the call fail.
            if (minimum == 0x7FFFFFFF) {
                maximum = (int)0x80000000u;
                defaultValue.invalid();
            }
        }
    } else {
        minimum = item->minimum.toInt32();
        maximum = item->maximum.toInt32();
        defaultValue = item->defaultValue;
    }
    return defaultValue.isValid() ? 0 : kV2iFail;
}

// Applies the same four-row rule as getParameterValueRange(), so the text sent matches the range
// reported there, except that the length passed here also counts the terminator. Without a text
// expression, or if the conversion fails, out stays invalid and the call fails.
kerr_t V2iParameterInfo::convertToCommunicationData(KVariant& out, uint32_t addressIndex,
                                                    const KVariant& value) const {
    (void)out.invalid();
    if (addressIndex == 22 || addressIndex == 47 || addressIndex == 52 || addressIndex == 53) {
        const ExpressionCache* e = getExpressionCache(addressIndex);
        if (e && e->text) {
            char buffer[32];
            if (KLIB_SUCCEEDED(e->text->handleToString(buffer, sizeof(buffer), value.toUInt32(), 0)))
                (void)out.setString(buffer, (unsigned)strnlen(buffer, sizeof(buffer)) + 1);
        }
    } else {
        out = value;
    }
    return out.isValid() ? 0 : kV2iFail;
}

}  // namespace V2I
