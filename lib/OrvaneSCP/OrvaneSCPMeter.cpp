/*
 * Serves meter reads from the shared meter pool. initialize() finds the table rows the current
 * product has, resolves rows to pool categories, builds the list that turns a client's index into
 * a row, and allocates one buffer sized for the largest row. The other lookups translate through
 * getTableIndex(), so they find no address until initialize() has run. getMeters() fills that one
 * buffer for whichever row is asked, so the data it hands out is overwritten by the next call.
 */
#include "OrvaneSCP/OrvaneSCPMeter.h"

#include <new>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "SCP/ScpTypes.h"

namespace ORVANE {

namespace {

constexpr uint32_t kMeterKindNone = 10;
constexpr uint32_t kMeterNoCategory = OrvaneMeterPool::CATEGORY_NONE;
// Bit n stands for product type n: 0x7E covers types 1 to 6 and 0x1E types 1 to 4, so a kMeterKr
// row is absent on types 5 and 6.
constexpr uint32_t kMeterAll = 0x7E;
constexpr uint32_t kMeterKr = 0x1E;

struct MeterRow {
    const wchar_t* address;
    uint32_t productMask;
    uint32_t point;
    uint32_t kind;
    // Values of a second kind would follow those of the first in the buffer; kMeterKindNone means
    // there are none.
    uint32_t secondKind;
};

// Row order is also the order of the published indexes, so moving a row changes the index a client
// gets for it.
const MeterRow kMeterRows[OrvaneSCPMeter::ADDRESS_ALL_NUM] = {
    {L"MIXER:Current/InCh/PreHPF", kMeterAll, 2, 0, kMeterKindNone},
    {L"MIXER:Current/InCh/PreFader", kMeterAll, 19, 0, kMeterKindNone},
    {L"MIXER:Current/InCh/PostOn", kMeterAll, 20, 0, kMeterKindNone},
    {L"MIXER:Current/StInCh/PreEQ", kMeterAll, 4, 1, kMeterKindNone},
    {L"MIXER:Current/StInCh/PreFader", kMeterAll, 19, 1, kMeterKindNone},
    {L"MIXER:Current/StInCh/PostOn", kMeterAll, 20, 1, kMeterKindNone},
    {L"MIXER:Current/FxRtnCh/PreEQ", kMeterKr, 4, 2, kMeterKindNone},
    {L"MIXER:Current/FxRtnCh/PreFader", kMeterAll, 19, 2, kMeterKindNone},
    {L"MIXER:Current/FxRtnCh/PostOn", kMeterAll, 20, 2, kMeterKindNone},
    {L"MIXER:Current/Mix/PreEQ", kMeterAll, 4, 3, kMeterKindNone},
    {L"MIXER:Current/Mix/PreFader", kMeterAll, 19, 3, kMeterKindNone},
    {L"MIXER:Current/Mix/PostOn", kMeterAll, 20, 3, kMeterKindNone},
    {L"MIXER:Current/Mtrx/PreEQ", kMeterAll, 4, 4, kMeterKindNone},
    {L"MIXER:Current/Mtrx/PreFader", kMeterAll, 19, 4, kMeterKindNone},
    {L"MIXER:Current/Mtrx/PostOn", kMeterAll, 20, 4, kMeterKindNone},
    {L"MIXER:Current/St/PreEQ", kMeterAll, 4, 6, kMeterKindNone},
    {L"MIXER:Current/St/PreFader", kMeterAll, 19, 6, kMeterKindNone},
    {L"MIXER:Current/St/PostOn", kMeterAll, 20, 6, kMeterKindNone},
};
const MeterRow kMeterFallback = {L"", 0, 22, 26, kMeterKindNone};

bool meterRowPresent(uint32_t row) {
    const int type = OrvaneProductInfo::getInstance()->productType(PRODUCT_TYPE_CURRENT);
    // The range test has to precede the shift: shifting a 32-bit value by a negative amount or by
    // 32 and more is undefined.
    return type >= 0 && type < 32 && (kMeterRows[row].productMask & (1u << type)) != 0;
}

uint32_t meterCategory(uint32_t kind, uint32_t point) {
    return kind == kMeterKindNone ? kMeterNoCategory : OrvaneMeterPool::getCategory(kind, point);
}

uint32_t meterValueNum(uint32_t category) {
    if (category < 11) {
        // A negative count cast to unsigned would become a huge buffer size, so it is turned into
        // 0.
        const int n = OrvaneChInfo::getInputAllChNum(false);
        return n > 0 ? (uint32_t)n : 0;
    }
    const METERPOOL::MeterPool::MeterInfo* info = OrvaneMeterPool::getInstance().getMeterInfo(category);
    return info != nullptr ? info->count() : 0;
}

// Ignores the case of ASCII letters only. "mixer:current/st/preeq" matches its row; one more
// character at the end makes the final length test fail.
bool meterTextEquals(const SCP::ScpString& text, const wchar_t* address) {
    uint32_t i = 0;
    for (; address[i] != 0; ++i) {
        if (i >= text.size()) return false;
        unsigned int a = text[i].get(), b = (unsigned int)address[i];
        if (a >= 'A' && a <= 'Z') a += 'a' - 'A';
        if (b >= 'A' && b <= 'Z') b += 'a' - 'A';
        if (a != b) return false;
    }
    return i == text.size();
}

}  // namespace

int32_t OrvaneSCPMeter::initialize() {
    m_AddressNum = 0;
    uint32_t largest = 0;
    for (uint32_t row = 0; row < ADDRESS_ALL_NUM; ++row) {
        const bool present = meterRowPresent(row);
        const MeterRow& r = present ? kMeterRows[row] : kMeterFallback;
        m_Categories[row].first = meterCategory(r.kind, r.point);
        m_Categories[row].second = meterCategory(r.secondKind, r.point);
        if (present) ++m_AddressNum;
        // Fallback rows are measured too, so the buffer fits whatever row is asked for.
        const uint32_t size = meterValueNum(m_Categories[row].first) + meterValueNum(m_Categories[row].second);
        if (size > largest) largest = size;
    }
    m_IndexTable.reset();
    if (m_AddressNum != 0) {
        // A failed allocation leaves the table null; getTableIndex() then reports no row, although
        // initialize() still returns 0.
        m_IndexTable.reset(new (std::nothrow) uint32_t[m_AddressNum]);
        uint32_t next = 0;
        for (uint32_t row = 0; m_IndexTable && row < ADDRESS_ALL_NUM; ++row)
            if (meterRowPresent(row)) m_IndexTable[next++] = row;
    }
    if (largest != 0) {
        m_Buffer.reset(new (std::nothrow) uint8_t[largest]());
        m_BufferSize = m_Buffer ? largest : 0;
    }
    return 0;
}

// On product type 5, row 6 (FxRtnCh/PreEQ) is left out, so index 6 leads to row 7 and index 17
// already has no row.
uint32_t OrvaneSCPMeter::getTableIndex(uint32_t index) const {
    if (index >= m_AddressNum || !m_IndexTable) return ADDRESS_ALL_NUM;
    return m_IndexTable[index];
}

int32_t OrvaneSCPMeter::getIndexFromAddress(uint32_t& index, const SCP::ScpString& address) {
    index = 0;
    for (uint32_t i = 0; i < m_AddressNum; ++i)
        if (meterTextEquals(address, kMeterRows[getTableIndex(i)].address)) {
            index = i;
            return 0;
        }
    return SCP::SCP_E_UNKNOWN_ADDRESS;
}

int32_t OrvaneSCPMeter::getAddress(SCP::ScpString& address, uint32_t index) {
    const uint32_t row = getTableIndex(index);
    if (row >= ADDRESS_ALL_NUM) return SCP::SCP_E_UNKNOWN_ADDRESS;
    (void)address.assignWide(kMeterRows[row].address);
    return 0;
}

int32_t OrvaneSCPMeter::getMeters(const uint8_t*& data, uint32_t& count, uint32_t index) {
    data = nullptr;
    count = 0;
    if (!m_Buffer) return SCP::SCP_E_INTERNAL;
    const uint32_t row = getTableIndex(index);
    if (row >= ADDRESS_ALL_NUM) return SCP::SCP_E_UNKNOWN_ADDRESS;
    const OrvaneMeterPool& pool = OrvaneMeterPool::getInstance();
    uint32_t at = 0;
    for (uint32_t category : {m_Categories[row].first, m_Categories[row].second}) {
        const uint32_t n = meterValueNum(category);
        const METERPOOL::MeterPool::MeterInfo* info = pool.getMeterInfo(category);
        // The count is asked anew on each call and may differ from the one seen by initialize(),
        // so the buffer size limits the copy as well. A category without pool info is filled with
        // zeros, which keeps the positions of later values.
        for (uint32_t i = 0; i < n && at < m_BufferSize; ++i, ++at)
            m_Buffer[at] = info != nullptr ? info->getData(i) : 0;
    }
    data = m_Buffer.get();
    count = at;
    return 0;
}

int32_t OrvaneSCPMeter::getAttrib(SCP::ScpMeterAttrib& attrib, uint32_t index) {
    const uint32_t row = getTableIndex(index);
    if (row >= ADDRESS_ALL_NUM) {
        (void)attrib.clear();
        return SCP::SCP_E_UNKNOWN_ADDRESS;
    }
    const OrvaneMeterPool& pool = OrvaneMeterPool::getInstance();
    const METERPOOL::MeterPool::MeterInfo* info = pool.getMeterInfo(m_Categories[row].first);
    // The second category decides the type only when the first has no info or type 0.
    if (info == nullptr || info->type() == 0) info = pool.getMeterInfo(m_Categories[row].second);
    const uint32_t type = info != nullptr ? info->type() : 0;
    if (type != 1 && type != 3) {
        (void)attrib.clear();
        return SCP::SCP_E_UNKNOWN_ADDRESS;
    }
    attrib.address = kMeterRows[row].address;
    attrib.num = meterValueNum(m_Categories[row].first) + meterValueNum(m_Categories[row].second);
    attrib.type = type == 1 ? SCP::ScpMeterAttrib::TYPE_LEVEL : SCP::ScpMeterAttrib::TYPE_GR;
    return 0;
}

}  // namespace ORVANE
