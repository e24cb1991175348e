/*
 * Answers SCP parameter requests from the store and passes sensor history, fault history and
 * statistics to the application. SCP counts the supported parameters by n, while the store works
 * with address indexes; rowOf and expressionOf translate between them. Ratio, text and step
 * requests are turned into a handle and end in setValue, and their reading counterparts start from
 * getValue, so access check, conversion and change report each have one place. The history saves
 * keep their running ids as parameters in the same store. The object must be initialized first, as
 * that allocates the store's data area.
 */
#include "V2IServer/module/V2iParameter.h"

#include <string.h>

#include "SCP/ScpHeap.h"
#include "SCP/ScpText.h"
#include "SCP/ScpTypes.h"
#include "V2IServer/UIExpressions/Utilities.h"

namespace V2I {

namespace {

const char kExportBufferLabel[] = "V2iParameter::m_pExportStatisticsDataBuff";
constexpr uint32_t kMaxExportSize = 0xFFFFFF;
constexpr uint8_t kAllReaders = V2iParameterInfo::kFactorAll;

// Up to `limit` characters of a wide text as ASCII (a blank for a character
// without an ASCII form), terminated; the characters written.
uint32_t wideToAscii(char* out, uint32_t limit, const SCP::ScpString& text) {
    // The buffer needs limit + 1 characters, because the terminator is written behind the last
    // one. Callers pass 32 for a buffer of 33.
    uint32_t i = 0;
    for (; i < limit && i < text.size() && !text[i].isNull(); ++i) {
        char c = ' ';
        if (KLIB_FAILED(text[i].toAscii(c, ' '))) c = ' ';
        out[i] = c;
    }
    out[i] = 0;
    return i;
}

uint32_t wideToAscii(char* out, uint32_t limit, const wchar_t* text) {
    uint32_t i = 0;
    // A null text gives an empty string and length 0.
    for (; text != nullptr && i < limit && text[i] != 0; ++i) {
        const wchar_t c = text[i];
        // The test for above 0 matters where wchar_t is signed: a negative value becomes a blank
        // too.
        out[i] = c > 0 && c < 0x80 ? (char)c : ' ';
    }
    out[i] = 0;
    return i;
}

// Whole and without regard to letter case.
bool sameAddress(const SCP::ScpString& text, const wchar_t* address) {
    if (address == nullptr) return false;
    uint32_t i = 0;
    for (; address[i] != 0; ++i) {
        // A text that ends before the address does is no match.
        if (i >= text.size()) return false;
        // Both characters are lowered as copies, so the text and the table keep their case.
        KLIB::KUnicode want((wchar_t)address[i]);
        KLIB::KUnicode have = text[i];
        want.toLower();
        have.toLower();
        if (!(have == want)) return false;
    }
    // The text must end here as well, or an address that is merely the beginning of a longer text
    // would match.
    return i >= text.size() || text[i].isNull();
}

}  // namespace

V2iParameter::~V2iParameter() {
    // The block came from the SCP heap, so it has to go back there and not to delete.
    if (m_pExportStatisticsDataBuff != nullptr) (void)SCP::scpFreeBlock(m_pExportStatisticsDataBuff);
}

int32_t V2iParameter::initialize(SCP::IScpParameterCallback* callback) {
    (void)SCP::ScpParameter::initialize(callback);
    (void)m_store.allocateDataArea();
    (void)m_store.initializeCacheData();
    return 0;
}

// Gives null when n is not supported or its index has no row. Callers use addressIndex only after
// a non-null result.
const ParameterItem* V2iParameter::rowOf(uint32_t n, uint32_t& addressIndex) const {
    if (m_store.getSupportedParameterIndex(addressIndex, n) != 0) return nullptr;
    return m_store.getParameterItem(addressIndex);
}

// The same translation as rowOf, for the expressions. A result may still lack its position, text
// or step expression, so callers test the one they need.
const V2iParameterInfo::ExpressionCache* V2iParameter::expressionOf(uint32_t n, uint32_t& addressIndex) const {
    if (m_store.getSupportedParameterIndex(addressIndex, n) != 0) return nullptr;
    return m_store.getExpressionCache(addressIndex);
}

int32_t V2iParameter::getIndexFromAddress(uint32_t& n, const SCP::ScpString& address) {
    n = 0;
    const uint32_t count = m_store.getSupportedParameterNum();
    if (count == 0) return SCP::SCP_E_UNKNOWN_ADDRESS;
    // A linear search in which the first match wins. On a match n is the answer; after a miss it
    // equals the count and must not be used.
    for (; n < count; ++n) {
        uint32_t addressIndex = 0;
        const ParameterItem* row = rowOf(n, addressIndex);
        if (row != nullptr && sameAddress(address, row->address)) return 0;
    }
    return SCP::SCP_E_UNKNOWN_ADDRESS;
}

int32_t V2iParameter::getAddress(SCP::ScpString& address, uint32_t n) {
    uint32_t addressIndex = 0;
    const ParameterItem* row = rowOf(n, addressIndex);
    if (row == nullptr) return SCP::SCP_E_UNKNOWN_ADDRESS;
    (void)address.assignWide(row->address);
    return 0;
}

int32_t V2iParameter::setValue(uint8_t factor, uint32_t n, uint32_t index1, uint32_t index2, const KVariant& value) {
    uint32_t addressIndex = 0;
    const ParameterItem* row = rowOf(n, addressIndex);
    if (row == nullptr) return SCP::SCP_E_UNKNOWN_ADDRESS;
    // Read-only rows are refused before the store is touched. This also covers ratio, step and
    // text requests, which all end here.
    if (row->scpAccess == SCP::ScpAddressAttrib::ACCESS_R) return SCP::SCP_E_READ_ONLY;
    if (m_store.setV2iParameter(factor, addressIndex, index1, index2, value) != 0) return SCP::SCP_E_UNKNOWN_ADDRESS;
    // Reported after the store has taken the value, so a refused write raises no change. The
    // callback gets n, not the address index.
    if (m_pCallback != nullptr) (void)m_pCallback->onParameterChanged(factor, n, index1, index2);
    return 0;
}

int32_t V2iParameter::setRatio(uint8_t factor, uint32_t n, uint32_t index1, uint32_t index2, uint32_t position,
                               uint32_t resolution) {
    uint32_t addressIndex = 0;
    const V2iParameterInfo::ExpressionCache* e = expressionOf(n, addressIndex);
    if (e == nullptr) return SCP::SCP_E_UNKNOWN_ADDRESS;
    // An unknown n and a known parameter without this expression are told apart: the first is an
    // unknown address, the second an internal error.
    if (e->position == nullptr) return SCP::SCP_E_INTERNAL;
    // A resolution of 0 is refused here and never reaches the expression.
    if (resolution == 0) return SCP::SCP_E_INVALID_ARGUMENT;
    unsigned handle = 0;
    if (KLIB_FAILED(e->position->positionToHandle(handle, position, resolution, 2))) return SCP::SCP_E_INTERNAL;
    return setValue(factor, n, index1, index2, KVariant((int)handle));
}

int32_t V2iParameter::incDec(uint8_t factor, uint32_t n, uint32_t index1, uint32_t index2, int32_t delta,
                             uint32_t fineness, uint32_t speed) {
    uint32_t addressIndex = 0;
    const V2iParameterInfo::ExpressionCache* e = expressionOf(n, addressIndex);
    if (e == nullptr) return SCP::SCP_E_UNKNOWN_ADDRESS;
    if (e->incDec == nullptr) return SCP::SCP_E_INTERNAL;
    KVariant current;
    // The step starts from the value as SCP sees it, after conversion, and an error of that read
    // is passed on unchanged.
    const int32_t r = getValue(current, factor, n, index1, index2);
    if (r != 0) return r;
    unsigned handle = current.toUInt32();
    // The handle is both input and output: it goes in as the current value and comes back stepped.
    if (KLIB_FAILED(e->incDec->escalate(handle, delta, fineness, speed))) return SCP::SCP_E_INTERNAL;
    return setValue(factor, n, index1, index2, KVariant((int)handle));
}

int32_t V2iParameter::setText(uint8_t factor, uint32_t n, uint32_t index1, uint32_t index2,
                              const SCP::ScpString& text) {
    uint32_t addressIndex = 0;
    const V2iParameterInfo::ExpressionCache* e = expressionOf(n, addressIndex);
    if (e == nullptr) return SCP::SCP_E_UNKNOWN_ADDRESS;
    if (e->text == nullptr) return SCP::SCP_E_INTERNAL;
    // Room for 32 characters and the terminator. A longer text is cut to 32, not refused.
    char buffer[33];
    (void)wideToAscii(buffer, 32, text);
    unsigned handle = 0;
    // A text that gives no handle is answered as an invalid argument, unlike the ratio and step
    // requests, where a failing expression is an internal error.
    if (KLIB_FAILED(e->text->stringToHandle(handle, buffer, sizeof buffer, 2))) return SCP::SCP_E_INVALID_ARGUMENT;
    return setValue(factor, n, index1, index2, KVariant((int)handle));
}

int32_t V2iParameter::getValue(KVariant& value, uint8_t factor, uint32_t n, uint32_t index1, uint32_t index2) {
    // Set before the first check, so that an error leaves 0 and not an old value.
    value = 0;
    uint32_t addressIndex = 0;
    if (rowOf(n, addressIndex) == nullptr) return SCP::SCP_E_UNKNOWN_ADDRESS;
    KVariant stored;
    if (m_store.getV2iParameter(factor, addressIndex, index1, index2, stored) != 0) return SCP::SCP_E_UNKNOWN_ADDRESS;
    // The store keeps its own form of a value; callers get the converted one. getRatio and getText
    // therefore work on converted values as well.
    return m_store.convertToCommunicationData(value, addressIndex, stored) == 0 ? 0 : SCP::SCP_E_INTERNAL;
}

int32_t V2iParameter::getRatio(uint32_t& position, uint32_t resolution, uint8_t factor, uint32_t n, uint32_t index1,
                               uint32_t index2) {
    position = 0;
    uint32_t addressIndex = 0;
    const V2iParameterInfo::ExpressionCache* e = expressionOf(n, addressIndex);
    if (e == nullptr) return SCP::SCP_E_UNKNOWN_ADDRESS;
    if (e->position == nullptr) return SCP::SCP_E_INTERNAL;
    if (resolution == 0) return SCP::SCP_E_INVALID_ARGUMENT;
    KVariant value;
    const int32_t r = getValue(value, factor, n, index1, index2);
    if (r != 0) return r;
    // A local takes the result, so position stays 0 when the expression fails.
    unsigned p = 0;
    if (KLIB_FAILED(e->position->handleToPosition(p, value.toUInt32(), resolution))) return SCP::SCP_E_INTERNAL;
    position = p;
    return 0;
}

int32_t V2iParameter::getText(SCP::ScpString& text, uint8_t factor, uint32_t n, uint32_t index1, uint32_t index2) {
    // Cleared first, so that each error below leaves an empty text. The text then comes from one
    // of three sources: the string itself, the row's limits and scale, or the text expression.
    text.clear();
    uint32_t addressIndex = 0;
    const V2iParameterInfo::ExpressionCache* e = expressionOf(n, addressIndex);
    if (e == nullptr) return SCP::SCP_E_UNKNOWN_ADDRESS;
    if (e->text == nullptr) return SCP::SCP_E_INTERNAL;
    KVariant value;
    const int32_t r = getValue(value, factor, n, index1, index2);
    if (r != 0) return r;
    char buffer[33] = {};
    if (value.getType() == (int)V2iParameterDataBlock::TYPE_STRING) {
        // A text row is its text; its handle would be 0.
        const char* s = value.toString();
        (void)SCP::scpTextFromUtf8(text, s != nullptr ? s : "", 32);
        return 0;
    }
    if (e->position == nullptr) {
        // The shared default expression keeps the range 0 to 0, so a row
        // without an expression of its own is written by its own limits and
        // scale.
        const ParameterItem* row = m_store.getParameterItem(addressIndex);
        if (row == nullptr) return SCP::SCP_E_INTERNAL;
        // A scale of 100 asks for two decimals. Any other scale asks for none, so a row with scale
        // 10 is written as a plain whole number.
        const unsigned long decimals = row->scale == 100 ? 2 : 0;
        unsigned long used = 0;
        // Unsigned values need their own branch: 3000000000 does not fit a signed 32-bit integer
        // and could not be compared with its limits there.
        if (value.getType() == (int)V2iParameterDataBlock::TYPE_UINT32) {
            const unsigned v = value.toUInt32();
            // A value outside the row's limits gives an error, not a clamped text.
            if (v < row->minimum.toUInt32() || v > row->maximum.toUInt32()) return SCP::SCP_E_INTERNAL;
            used = UIExpressions::Utilities::uintToText(buffer, sizeof buffer, v, decimals);
        } else {
            const int v = value.toInt32();
            if (v < row->minimum.toInt32() || v > row->maximum.toInt32()) return SCP::SCP_E_INTERNAL;
            used = UIExpressions::Utilities::sintToText(buffer, sizeof buffer, v, decimals);
        }
        // No characters written counts as a failure, so an empty text is never returned as a
        // number.
        if (used == 0) return SCP::SCP_E_INTERNAL;
    } else if (KLIB_FAILED(e->text->handleToString(buffer, 32, value.toUInt32(), 0))) {
        return SCP::SCP_E_INTERNAL;
    }
    // Keeps the text terminated whatever was written into the first 32 characters.
    buffer[32] = 0;
    (void)text.assignLatin1(buffer);
    return 0;
}

int32_t V2iParameter::getAttrib(SCP::ScpAddressAttrib& attrib, uint32_t n) {
    uint32_t addressIndex = 0;
    // An n past the end returns before attrib is touched; the failures further down clear it.
    if (n >= m_store.getSupportedParameterNum()) return SCP::SCP_E_UNKNOWN_ADDRESS;
    const ParameterItem* row = rowOf(n, addressIndex);
    if (row == nullptr) {
        (void)attrib.clear();
        return SCP::SCP_E_UNKNOWN_ADDRESS;
    }
    (void)attrib.address.assignWide(row->address);
    attrib.xnum = (int32_t)row->rows;
    attrib.ynum = (int32_t)row->columns;
    attrib.unit = row->unit;
    attrib.type = row->scpType;
    attrib.uiType = row->scpUiType;
    attrib.access = row->scpAccess;
    int minimum = 0, maximum = 0;
    KVariant defaultValue;
    // The limits and the default come from the store, not straight from the row. When they cannot
    // be had, the fields already filled in are cleared, so that no half-filled attribute is left.
    if (m_store.getParameterValueRange(minimum, maximum, defaultValue, addressIndex) != 0) {
        (void)attrib.clear();
        return SCP::SCP_E_INTERNAL;
    }
    attrib.min = minimum;
    attrib.max = maximum;
    attrib.defaultValue = defaultValue;
    return 0;
}

int32_t V2iParameter::checkDirty(uint32_t& count) {
    // No parameter is ever reported as changed here.
    count = 0;
    return 0;
}

// There are no snapshots: the count is 0 for every address, and the snapshot calls below refuse
// with an invalid argument and leave their output arguments as they were.
uint32_t V2iParameter::getSnapshotNum(const SCP::ScpString&) { return 0; }
int32_t V2iParameter::setSnapshotNum(const SCP::ScpString&, uint32_t) { return SCP::SCP_E_INVALID_ARGUMENT; }
int32_t V2iParameter::getSnapshotAttrib(SCP::ScpSnapshotAttrib&, const SCP::ScpString&, uint32_t) {
    return SCP::SCP_E_INVALID_ARGUMENT;
}
int32_t V2iParameter::setSnapshotAttrib(SCP::ScpSnapshotAttrib&, const SCP::ScpString&, uint32_t, uint8_t) {
    return SCP::SCP_E_INVALID_ARGUMENT;
}
int32_t V2iParameter::getCurrentSnapshot(uint32_t&, bool&, const SCP::ScpString&) {
    return SCP::SCP_E_INVALID_ARGUMENT;
}
int32_t V2iParameter::setCurrentSnapshot(uint32_t&, bool, uint8_t, const SCP::ScpString&) {
    return SCP::SCP_E_INVALID_ARGUMENT;
}
int32_t V2iParameter::recallSnapshot(uint8_t, const SCP::ScpString&, uint32_t) { return SCP::SCP_E_INVALID_ARGUMENT; }
int32_t V2iParameter::updateSnapshot(uint8_t, const SCP::ScpString&, uint32_t) { return SCP::SCP_E_INVALID_ARGUMENT; }

// Start and finish are reported around every run, even when nothing could be saved, so the
// application can pair them. The header goes ahead of the values, and the results of the steps are
// not passed on.
int32_t V2iParameter::runSavingSensorHistoryEvent(unsigned time) {
    (void)m_app.onStartSavingSensorHistory();
    (void)saveSensorHistoryHeader();
    (void)saveSensorHistory(time);
    (void)m_app.onFinishSavingSensorHistory();
    return 0;
}

int32_t V2iParameter::saveSensorHistoryHeader() {
    // The header goes out once in the life of the object, not once per run.
    if (m_headerSent) return 0;
    const uint32_t count = m_store.getSensorHistoryHeaderInfoNum();
    for (uint32_t i = 0; i < count; ++i) {
        SensorHistoryHeaderInfo info{};
        if (m_store.getSensorHistoryInfo(info, i) != 0) continue;
        // Set at the first record that can be read. If none can be read the flag stays false and
        // the next run tries again.
        m_headerSent = true;
        (void)m_app.onSaveSensorHistoryHeaderInfo(info.id, info.index1, info.index2);
    }
    return 0;
}

int32_t V2iParameter::saveSensorHistory(unsigned time) {
    KVariant stored;
    const kerr_t read = m_store.getV2iParameter(kAllReaders, kSensorHistoryUuidIndex, 0, 0, stored);
    if (read != 0) return SCP::SCP_E_INTERNAL;
    // Without a valid id nothing is saved, and the result is that of the successful read, 0.
    if (!stored.isValid()) return read;
    // The last id plus one: 41 gives 42. After 0xFFFFFFFF it goes on from 1, so 0 is not given
    // out. All values of this run share the id.
    const uint32_t id = stored.toUInt32() == 0xFFFFFFFFu ? 1u : stored.toUInt32() + 1u;
    // Counts the values saved, not the positions visited. If the first and third elements can be
    // read and the second cannot, they become columns 0 and 1.
    uint32_t column = 0;
    const uint32_t count = m_store.getSupportedParameterNum();
    for (uint32_t n = 0; n < count; ++n) {
        uint32_t addressIndex = 0;
        const ParameterItem* row = rowOf(n, addressIndex);
        if (row == nullptr) continue;
        // The second index runs over sensorHistoryColumns, which need not equal the row's columns.
        // With 2 rows and 3 history columns there are up to 6 values, the second index moving
        // fastest; with 0 the parameter is passed over.
        for (uint32_t i1 = 0; i1 < row->rows; ++i1)
            for (uint32_t i2 = 0; i2 < row->sensorHistoryColumns; ++i2) {
                KVariant value;
                // A skipped element also keeps its old setting time, as that is updated for saved
                // values alone.
                if (m_store.getV2iParameterSensorHistory(kAllReaders, addressIndex, i1, i2, value) != 0 ||
                    !value.isValid())
                    continue;
                (void)m_app.onSaveSensorHistory(id, column, value);
                (void)m_store.updateSensorHistorySettingTime(addressIndex, i1, i2, time);
                ++column;
            }
    }
    // Written back after the loop, and only if something was saved, so an empty run uses up no id.
    if (column > 0) (void)m_store.setV2iParameter(kAllReaders, kSensorHistoryUuidIndex, 0, 0, KVariant(id));
    return read;
}

int32_t V2iParameter::runSavingFaultStatusHistoryEvent() {
    (void)m_app.onStartSavingFaultStatusHistory();
    (void)saveFaultStatusHistory();
    (void)m_app.onFinishSavingFaultStatusHistory();
    return 0;
}

int32_t V2iParameter::saveFaultStatusHistory() {
    std::vector<FaultStatus> records;
    // Taking the records makes the store begin a new history, so whatever is not passed on in this
    // call cannot be fetched again.
    const kerr_t taken = m_store.getFaultStatusHistoryData(records);
    if (taken != 0 || records.empty()) return taken;
    int32_t result = taken;
    for (FaultStatus& record : records) {
        // Entries that are not in use take no id.
        if (!record.inUse) continue;
        // The id is read again for each record because the end of the loop writes it back. From a
        // stored 7, three records get 8, 9 and 10, unlike the sensor history, where a run shares
        // one id.
        KVariant stored;
        if (m_store.getV2iParameter(kAllReaders, kFaultHistoryUuidIndex, 0, 0, stored) != 0) continue;
        uint32_t id = 1;
        if (stored.isValid()) {
            id = stored.toUInt32() == 0xFFFFFFFFu ? 1u : stored.toUInt32() + 1u;
        } else {
            // The store has already started a new history, so stopping here
            // would lose the remaining records: they go on from id 1.
            result = SCP::SCP_E_INTERNAL;
        }
        // The record's details are copied into a zeroed structure of their own, so the application
        // does not get a pointer into the record list.
        AdditionalInfo info{};
        info.time = record.info.time;
        memcpy(info.text, record.info.text, sizeof info.text);
        // The last character is overwritten so that a text filling the whole array still ends. The
        // length is passed as recorded and not worked out again.
        info.text[sizeof info.text - 1] = 0;
        info.length = record.info.length;
        (void)m_app.onSaveFaultStatusHistory(id, record.faultCode, record.count, record.value, record.kind, info);
        (void)m_store.setV2iParameter(kAllReaders, kFaultHistoryUuidIndex, 0, 0, KVariant(id));
    }
    // Keeps the error of an invalid id even though the records were passed on.
    return result;
}

int32_t V2iParameter::runExportStatisticsDataEvent() {
    // Nothing is exported while no statistics are collected, and that is not an error.
    if (!m_store.isStatisticsCollecting()) return 0;
    const uint32_t size = m_store.getExportDataSize();
    if (m_pExportStatisticsDataBuff == nullptr) {
        // An empty image or one above 0xFFFFFF gives 0 without an export. No buffer is kept then,
        // so the next event tries again.
        if (size == 0 || size > kMaxExportSize) return 0;
        void* block = SCP::scpAllocateBlock(size, 1, kExportBufferLabel);
        if (block == nullptr) return 0;
        // Bytes the store does not fill are 0 in the first export. Later exports reuse the buffer
        // without clearing it.
        memset(block, 0, size);
        m_pExportStatisticsDataBuff = static_cast<uint8_t*>(block);
    }
    // The buffer was sized by the first export; the image never grows.
    const uint32_t capacity = SCP::scpBlockCount(m_pExportStatisticsDataBuff);
    // Checked on each export, including the first, so that the store is never asked to write past
    // the block.
    if (size > capacity) return SCP::SCP_E_INTERNAL;
    // The application gets the image only when the store has filled it without an error.
    const kerr_t r = m_store.exportStatisticsData(m_pExportStatisticsDataBuff, size);
    if (r != 0) return r;
    return m_app.onExportStatisticsData(m_pExportStatisticsDataBuff, size);
}

// Passes the statistics parameters one by one, each with its address and data block, whereas
// runExportStatisticsDataEvent sends one image of them. It needs no export buffer.
int32_t V2iParameter::exportStatisticsData() {
    const uint32_t count = m_store.getSupportedParameterNum();
    for (uint32_t n = 0; n < count; ++n) {
        uint32_t addressIndex = 0;
        const ParameterItem* row = rowOf(n, addressIndex);
        if (row == nullptr) continue;
        const uint32_t flags = row->functionFlags;
        const uint32_t statistics = FUNCTION_STATISTICS | FUNCTION_DIRECT_WRITE;
        // A row passes with either of the two flags or both. One with neither is left out, and so
        // is one that carries a further flag beside them.
        if ((flags & ~statistics) != 0 || (flags & statistics) == 0) continue;
        char address[201];
        // The length passed on counts the terminator: an address of 16 characters gives 17, while
        // an empty one gives 0. Addresses are cut at 200 characters.
        const uint32_t length = wideToAscii(address, 200, row->address);
        V2iParameterDataBlock* block = m_store.getParameterDataBlock(0, addressIndex);
        // A row without a data block is passed over, and the loop goes on with the next.
        if (block == nullptr) continue;
        (void)m_app.onExportStatisticsData(address, length == 0 ? 0 : length + 1, row->rows, row->columns, block);
    }
    return 0;
}

}  // namespace V2I
