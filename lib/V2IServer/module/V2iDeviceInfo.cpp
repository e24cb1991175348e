/*
 * Keeps the device's status and information texts as arrays of pointers, addressed by the same
 * index as two constant tables of keys and defaults. initializeCacheData fills the arrays from the
 * tables, and the getters and setters then work on single entries. These operations share one
 * lock, which guards the pointers but not the characters behind them.
 */
#include "V2IServer/module/V2iDeviceInfo.h"

namespace V2I {

namespace {

struct DevText {
    const char* key;
    const wchar_t* defaultText;
};

// The row number is the index callers use. "runmode" must stay first, because the device
// controller stores the mode under index 0.
const DevText kDevStatusTable[V2iDeviceInfo::kDevStatusNum] = {
    {"runmode", L"normal"}, {"error", L"none"}, {"fs", L"96k"},
    {"lockstatus", L"lock"}, {"power1", L"fine"}, {"power2", L"down"},
};

// Too many rows fail to compile, but too few would leave null keys at the end, so the count in the
// header must change with the table.
const DevText kDevInfoTable[V2iDeviceInfo::kDevInfoNum] = {
    {"protocolver", L"1.3.0"},
    {"capability", L"base,file"},
    {"paramsetver", L"V2I:1.0.0"},
    {"version", L"1.0.0"},
    {"version_a", L""},
    {"version_b", L""},
    {"version_c", L""},
    {"version_d", L""},
    {"version_e", L""},
    {"productname", L"RV8"},
    {"manufacturer", L"Velmor Corporation"},
    {"serialno", L""},
    {"category", L"mixer"},
    {"deviceid", L""},
    {"devicename", L""},
    {"description", L""},
    {"inputport", L"16"},
    {"outputport", L"8"},
    {"inputch", L"16"},
    {"stinputch", L"2"},
    {"fxrtnch", L"4"},
    {"mixbus", L"6"},
    {"matrixbus", L"2"},
    {"auxbus", L"0"},
    {"fxbus", L"2"},
    {"axslot", L"0"},
    {"bxslot", L"0"},
    {"cxslot", L"0"},
    {"dxslot", L"0"},
    {"pcslot", L"0"},
    {"hcslot", L"1"},
    {"gpi", L"0"},
    {"gpo", L"0"},
};

constexpr kerr_t kDevInfoFail = (kerr_t)0x80000000;

}  // namespace

// Null marks an index past the table. No lock is needed, as the keys are constant.
const char* V2iDeviceInfo::devStatusKey(unsigned index) {
    return index < kDevStatusNum ? kDevStatusTable[index].key : nullptr;
}

const char* V2iDeviceInfo::devInfoKey(unsigned index) {
    return index < kDevInfoNum ? kDevInfoTable[index].key : nullptr;
}

// Copies pointers to literals, not characters, so the defaults stay valid for the whole run.
kerr_t V2iDeviceInfo::initializeCacheData() {
    V2iMutexLock lock(&m_criticalSection);
    for (unsigned i = 0; i < kDevStatusNum; ++i) m_devStatus[i] = kDevStatusTable[i].defaultText;
    for (unsigned i = 0; i < kDevInfoNum; ++i) m_devInfo[i] = kDevInfoTable[i].defaultText;
    return 0;
}

kerr_t V2iDeviceInfo::getV2iDevStatus(unsigned index, const wchar_t** text) const {
    V2iMutexLock lock(&m_criticalSection);
    // A null output pointer is refused with the same code as a bad index.
    if (index >= kDevStatusNum || text == nullptr) return kDevInfoFail;
    *text = m_devStatus[index];
    return 0;
}

kerr_t V2iDeviceInfo::setV2iDevStatus(unsigned index, const wchar_t* text) {
    V2iMutexLock lock(&m_criticalSection);
    if (index >= kDevStatusNum) return kDevInfoFail;
    // Only the pointer is kept, so the text must live until it is replaced and as long as a reader
    // may still use it. Null is accepted.
    m_devStatus[index] = text;
    return 0;
}

// The lock ends on return; the pointer handed out is used without it.
kerr_t V2iDeviceInfo::getV2iDevInfo(unsigned index, const wchar_t** text) const {
    V2iMutexLock lock(&m_criticalSection);
    if (index >= kDevInfoNum || text == nullptr) return kDevInfoFail;
    *text = m_devInfo[index];
    return 0;
}

kerr_t V2iDeviceInfo::setV2iDevInfo(unsigned index, const wchar_t* text) {
    V2iMutexLock lock(&m_criticalSection);
    if (index >= kDevInfoNum) return kDevInfoFail;
    m_devInfo[index] = text;
    return 0;
}

}  // namespace V2I
