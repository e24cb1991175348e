// The fault status history of the health store: one record when a stateful
// fault appears or clears, one counted record per momentary fault, in a
// fixed table of records that the history writer takes whole.
#include <string.h>

#include "V2IServer/module/V2iParameterInfo.h"
#include "V2IServer/module/V2iParameterInfoShared_p.h"

namespace V2I {

namespace {

constexpr uint32_t kMaxFaultCount = 255;

int firstFreeRecord(const std::vector<FaultStatus>& history) {
    for (size_t i = 0; i < history.size(); ++i)
        if (!history[i].inUse) return (int)i;
    return -1;
}

int lastRecordOfCode(const std::vector<FaultStatus>& history, uint32_t code) {
    for (size_t i = history.size(); i-- > 0;)
        if (history[i].inUse && history[i].faultCode == code) return (int)i;
    return -1;
}

void fillRecord(FaultStatus& record, uint32_t code, uint32_t value, uint32_t kind, const AdditionalInfo& info) {
    record.inUse = true;
    record.faultCode = code;
    record.value = value;
    record.count = 1;
    record.kind = kind;
    record.info = info;
}

}  // namespace

kerr_t V2iParameterInfo::calculateFaultType(uint32_t& code, const FaultStatusInfo* info, uint32_t index1,
                                            uint32_t index2, const KVariant&) const {
    if (!info) return kV2iFail;
    uint32_t sub = 0;
    switch (info->indexMode) {
        case FaultStatusInfo::INDEX_NONE: sub = 0; break;
        case FaultStatusInfo::INDEX_FIRST: sub = index1 + info->base; break;
        case FaultStatusInfo::INDEX_SECOND: sub = index2 + info->base; break;
        default: return kV2iFail;
    }
    if (info->indexMode != FaultStatusInfo::INDEX_NONE && (sub > info->limit || sub < info->base)) return kV2iFail;
    code = ((info->oneBit & 1u) << 31) | ((info->sevenBit & 0x7Fu) << 24) | ((info->group & 0xFFu) << 16) |
           ((info->item & 0xFFu) << 8) | (sub & 0xFFu);
    return 0;
}

kerr_t V2iParameterInfo::addV2iFaultStatusHistory(uint8_t, uint32_t addressIndex, uint32_t index1, uint32_t index2,
                                                  const KVariant& value, const AdditionalInfo& info) {
    V2iMutexLock lock(&m_criticalSection);
    if (m_status == STATUS_NONE) return kV2iNotAllocated;
    const ParameterItem* item = getParameterItem(addressIndex);
    if (!item || !value.isValid()) return kV2iFail;
    KVariant scratch;
    return updateFaultStatusHistoryValue(*item, index1, index2, clampValue(*item, value, scratch), info);
}

kerr_t V2iParameterInfo::updateFaultStatusHistoryValue(const ParameterItem& item, uint32_t index1, uint32_t index2,
                                                       const KVariant& value, const AdditionalInfo& info) {
    if (!(item.functionFlags & FUNCTION_FAULT_HISTORY)) return 0;
    const FaultStatusInfo* faultInfo = m_faultInfoTable.getFaultStatusInfo(item.addressIndex);
    if (!faultInfo) return kV2iFail;
    if (faultInfo->kind != FaultStatusInfo::KIND_MOMENTARY && faultInfo->kind != FaultStatusInfo::KIND_STATEFUL)
        return kV2iFail;
    if (index1 >= item.rows || index2 >= item.columns) return kV2iFail;
    uint32_t code = 0;
    if (KLIB_FAILED(calculateFaultType(code, faultInfo, index1, index2, value))) return kV2iFail;
    const uint32_t v = value.toUInt32();
    return faultInfo->kind == FaultStatusInfo::KIND_MOMENTARY ? insertMomentaryFaultStatus(code, v, info)
                                                               : insertStatefulFaultStatus(code, v, info);
}

kerr_t V2iParameterInfo::insertMomentaryFaultStatus(uint32_t code, uint32_t value, const AdditionalInfo& info) {
    const int free = firstFreeRecord(m_faultStatusHistory);
    const int same = lastRecordOfCode(m_faultStatusHistory, code);
    if (same >= 0) {
        FaultStatus& record = m_faultStatusHistory[(size_t)same];
        if (record.count < kMaxFaultCount) ++record.count;
        return 0;
    }
    if (free < 0) return kV2iFail;
    fillRecord(m_faultStatusHistory[(size_t)free], code, value, FaultStatus::KIND_MOMENTARY, info);
    return 0;
}

kerr_t V2iParameterInfo::insertStatefulFaultStatus(uint32_t code, uint32_t value, const AdditionalInfo& info) {
    StatefulFaultState* state = nullptr;
    for (StatefulFaultState& s : m_statefulFaultStates)
        if (s.inUse && s.faultCode == code) {
            state = &s;
            break;
        }
    if (state) {
        const int same = lastRecordOfCode(m_faultStatusHistory, code);
        if (same >= 0 && value == state->lastValue) {
            FaultStatus& record = m_faultStatusHistory[(size_t)same];
            if (record.count < kMaxFaultCount) ++record.count;
            return 0;
        }
        const kerr_t r = setStatefulFaultStatus(code, state->lastValue, value, info);
        if (KLIB_FAILED(r)) return r;
        state->lastValue = value;
        return 0;
    }
    const int free = firstFreeRecord(m_faultStatusHistory);
    if (free < 0) return kV2iFail;
    if (value != 0) fillRecord(m_faultStatusHistory[(size_t)free], code, value, FaultStatus::KIND_APPEARED, info);
    for (StatefulFaultState& s : m_statefulFaultStates)
        if (!s.inUse) {
            s = StatefulFaultState{true, code, value};
            break;
        }
    return 0;
}

kerr_t V2iParameterInfo::setStatefulFaultStatus(uint32_t code, uint32_t oldValue, uint32_t newValue,
                                                const AdditionalInfo& info) {
    const int free = firstFreeRecord(m_faultStatusHistory);
    if (free < 0) return kV2iFail;
    if (newValue != 0)
        fillRecord(m_faultStatusHistory[(size_t)free], code, newValue, FaultStatus::KIND_APPEARED, info);
    else if (oldValue != 0)
        fillRecord(m_faultStatusHistory[(size_t)free], code, oldValue, FaultStatus::KIND_CLEARED, info);
    return 0;
}

kerr_t V2iParameterInfo::getFaultStatusHistoryData(std::vector<FaultStatus>& out) {
    FaultStatus free;
    free.reset();
    V2iMutexLock lock(&m_criticalSection);
    out.assign(m_faultStatusHistory.size(), free);
    out.swap(m_faultStatusHistory);
    return 0;
}

}  // namespace V2I
