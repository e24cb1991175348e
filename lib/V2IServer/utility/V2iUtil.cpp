/*
 * Turns history records into cell texts and time stamps back into records. The sensor list has
 * three fixed columns and then one for each sensor element, so column - 3 is the element asked of
 * the parameter access; the fault list has eight fixed columns. Most functions keep no state and
 * write into the caller's buffer or value. The seconds counter is the exception: it keeps one
 * process-wide record behind its own lock.
 */
#include "V2IServer/utility/V2iUtil.h"

#include <string.h>

#include "V2IServer/module/V2iParameterInfo.h"
#include "V2IServer/utility/V2iCriticalSection.h"
#include "klib/klib_cfg.h"
#include "klib/klib_printf.h"
#include "klib/klib_string.h"
#include "oswrap/oswrap.h"

namespace V2I {
namespace Util {

namespace {

constexpr kerr_t kUtilFail = (kerr_t)0x80000000;

const char* const kSensorFixedTags[3] = {"UUID", "AbsTime", "RelTime"};
const char* const kFaultTags[8] = {"UUID", "AbsTime", "RelTime", "Type", "Severity", "Count", "Status",
                                   "Supplement"};
// Indexed by the status value, which makeFaultDataStr limits to 0..3 first.
const char* const kFaultStatusTexts[4] = {"", "SO", "SR", "O"};

// KVariant kinds, as the data block numbers them.
bool isInteger(const KVariant& v) {
    return v.getType() == (int)V2iParameterDataBlock::TYPE_INT32 ||
           v.getType() == (int)V2iParameterDataBlock::TYPE_UINT32;
}
bool isText(const KVariant& v) { return v.getType() == (int)V2iParameterDataBlock::TYPE_STRING; }

void copyBounded(char* buffer, unsigned size, const char* text) {
    if (size == 0) return;
    // strncpy leaves no terminator when the text fills the room, so the last byte is set by hand.
    strncpy(buffer, text, size - 1);
    buffer[size - 1] = 0;
}

// One number of a time stamp from at most n characters; `end` moves behind it.
kerr_t readNumber(uint32_t& out, const char*& cursor, uint32_t n) {
    // Stays null if the reader reports no end, and the cursor then does not move.
    char* end = nullptr;
    const kerr_t r = klib_strntoul(&out, cursor, &end, 10, n);
    if (end != nullptr) cursor = end;
    return r;
}

// Reads fixed widths of 4, 2 and 2 digits, a "T", then three times 2. "20240315T101530" gives year
// 124 (from 1900), month 2 (from 0), day 15 and 10:15:30. Fields are written as they are read, so
// valid tells whether the whole text was taken.
kerr_t resolveAbsolute(DateTime& time, const char* text) {
    const char* p = text;
    uint32_t v = 0;
    kerr_t r = readNumber(v, p, 4);
    if (KLIB_FAILED(r)) return *p != 'T' ? kUtilFail : r;
    if (v >= 1900) time.year = (uint8_t)(v - 1900);
    r = readNumber(v, p, 2);
    if (KLIB_FAILED(r)) return r;
    if (v == 0) return kUtilFail;
    time.month = (uint8_t)(v - 1);
    // The day's status is held back because a missing "T" is reported before a day that did not
    // read.
    const kerr_t dayRead = readNumber(v, p, 2);
    if (KLIB_SUCCEEDED(dayRead)) time.day = (uint8_t)v;
    if (*p != 'T') return kUtilFail;
    ++p;
    if (KLIB_FAILED(dayRead)) return dayRead;
    uint8_t* fields[3] = {&time.hour, &time.minute, &time.second};
    for (uint8_t* field : fields) {
        r = readNumber(v, p, 2);
        if (KLIB_FAILED(r)) return r;
        *field = (uint8_t)v;
    }
    // From here the text counts as complete. Fields out of range are replaced, not refused: month
    // 13 was stored as 12 and becomes 0, and hour 24 becomes 0.
    time.valid = 1;
    if (time.month > 11) time.month = 0;
    if (time.day > 31) time.day = 1;
    if (time.hour > 23) time.hour = 0;
    if (time.minute > 59) time.minute = 0;
    if (time.second > 59) time.second = 0;
    return 0;
}

// Null when the access is some other implementation; the callers then do without the store's own
// functions.
const V2iParameterInfo* storeOf(const IR2dParameterAccess& access) {
    return dynamic_cast<const V2iParameterInfo*>(&access);
}

}  // namespace

kerr_t makeTimeStamp(KVariant& absolute, KVariant& relative, const DateTime& time) {
    (void)absolute.invalid();
    (void)relative.invalid();
    // Room for the 15 characters of a stamp with a four-digit year, and the terminator.
    char absText[16] = {};
    char relText[17] = {};
    kerr_t r = 0;
    // A record without a valid clock time still gets an absolute value, the empty string, so both
    // results are strings.
    if (time.valid) {
        r |= klib_snprintf(absText, sizeof absText, nullptr, "%04d%02d%02dT%02d%02d%02d", time.year + 1900,
                           time.month + 1, (int)time.day, (int)time.hour, (int)time.minute, (int)time.second);
    }
    // A power-on count of 3 and 77 seconds give "3+77", the form resolveTimeStamp splits at the
    // "+".
    r |= klib_snprintf(relText, sizeof relText, nullptr, "%d+%d", (int)time.powerOnCount, (int)time.relativeSeconds);
    r |= absolute.setString(absText, (unsigned)strlen(absText) + 1);
    r |= relative.setString(relText, (unsigned)strlen(relText) + 1);
    return r;
}

kerr_t resolveTimeStamp(DateTime* time, const char* absolute, const char* relative) {
    if (time == nullptr) return kUtilFail;
    const kerr_t absResult = absolute != nullptr ? resolveAbsolute(*time, absolute) : 0;
    if (relative == nullptr) return absResult;
    const char* plus = strchr(relative, '+');
    // The first number may use only the characters before the "+". For "3+77" head is 1, the count
    // is 3, and the cursor must then stand on the "+".
    const uint32_t head = plus != nullptr ? (uint32_t)(plus - relative) : (uint32_t)strlen(relative);
    const char* p = relative;
    uint32_t count = 0;
    const kerr_t r = readNumber(count, p, head);
    if (KLIB_SUCCEEDED(r)) time->powerOnCount = (uint16_t)count;
    if (*p != '+') return kUtilFail;
    if (KLIB_FAILED(r)) return r;
    ++p;
    uint32_t seconds = 0;
    const kerr_t s = readNumber(seconds, p, (uint32_t)strlen(p));
    if (KLIB_SUCCEEDED(s)) time->relativeSeconds = seconds;
    return s;
}

kerr_t makeSensorHistoryTag(char* buffer, unsigned size, unsigned id, unsigned index1, unsigned index2) {
    if (buffer == nullptr) return kUtilFail;
    memset(buffer, 0, size);
    return klib_snprintf(buffer, size, nullptr, "%u:%u:%u", id, index1, index2);
}

kerr_t getSensorHistoryTag(char* buffer, unsigned size, unsigned column, const IR2dParameterAccess& access) {
    if (buffer == nullptr) return kUtilFail;
    memset(buffer, 0, size);
    if (column < 3) {
        copyBounded(buffer, size, kSensorFixedTags[column]);
        return 0;
    }
    SensorHistoryHeaderInfo info{};
    const kerr_t described = access.getSensorHistoryInfo(info, column - 3);
    if (KLIB_FAILED(described)) return kUtilFail;
    // A status of getSensorHistoryInfo that is no failure is not lost but joined to the result.
    return makeSensorHistoryTag(buffer, size, info.id, info.index1, info.index2) | described;
}

unsigned getSensorHistoryColumnNum(const IR2dParameterAccess& access) {
    const V2iParameterInfo* store = storeOf(access);
    // An access that is not the store has only the three fixed columns.
    return (store != nullptr ? store->getSensorHistoryHeaderInfoNum() : 0) + 3;
}

kerr_t makeSensorDataStr(char* buffer, unsigned size, unsigned& length, const KVariant& value) {
    if (buffer == nullptr || size == 0 || !value.isValid()) return kUtilFail;
    uint32_t written = 0;
    kerr_t r;
    if (value.getType() == (int)V2iParameterDataBlock::TYPE_INT32)
        r = klib_snprintf(buffer, size, &written, "%d", value.toInt32());
    else if (value.getType() == (int)V2iParameterDataBlock::TYPE_UINT32)
        r = klib_snprintf(buffer, size, &written, "%u", value.toUInt32());
    else if (isText(value))
        r = klib_snprintf(buffer, size, &written, "%s", value.toString() ? value.toString() : "");
    else
        return kUtilFail;
    // Measured in the buffer, so a text that was cut reports what is really there.
    length = (unsigned)strnlen(buffer, size);
    return KLIB_FAILED(r) ? r : 0;
}

kerr_t getFaultHistoryTag(char* buffer, unsigned size, unsigned column) {
    if (buffer == nullptr || column > 7) return kUtilFail;
    memset(buffer, 0, size);
    copyBounded(buffer, size, kFaultTags[column]);
    return 0;
}

unsigned getFaultHistoryColumnNum() { return 8; }

kerr_t makeFaultDataStr(char* buffer, unsigned size, unsigned& length, unsigned column, const KVariant& value) {
    if (buffer == nullptr || size == 0 || !value.isValid()) return kUtilFail;
    const bool textColumn = column == 1 || column == 2 || column == 7;
    // These early answers of 0 leave buffer and length untouched, so the caller must set both
    // beforehand.
    if (column > 7 || (textColumn ? !isText(value) : !isInteger(value))) return 0;
    // Keeps the index into kFaultStatusTexts within its four entries.
    if (column == 6 && value.toUInt32() > 3) return 0;
    kerr_t r;
    if (textColumn)
        r = klib_snprintf(buffer, size, nullptr, "%s", value.toString() ? value.toString() : "");
    else if (column == 3)
        r = klib_snprintf(buffer, size, nullptr, "%08X", value.toUInt32());
    else if (column == 6)
        r = klib_snprintf(buffer, size, nullptr, "%s", kFaultStatusTexts[value.toUInt32()]);
    else
        r = klib_snprintf(buffer, size, nullptr, "%u", value.toUInt32());
    length = (unsigned)strnlen(buffer, size);
    return KLIB_FAILED(r) ? r : 0;
}

kerr_t convertToCommunicationSensorData(KVariant& out, unsigned column, const KVariant& value,
                                        const IR2dParameterAccess& access) {
    if (!value.isValid()) return kUtilFail;
    // The fixed columns are no sensor values and pass unchanged.
    if (column < 3) {
        out = value;
        return 0;
    }
    SensorHistoryHeaderInfo info{};
    const kerr_t described = access.getSensorHistoryInfo(info, column - 3);
    if (KLIB_FAILED(described)) return kUtilFail;
    const V2iParameterInfo* store = storeOf(access);
    if (store == nullptr) {
        out = value;
        return described;
    }
    // The conversion goes by the element's address index, not by its column.
    return store->convertToCommunicationData(out, info.addressIndex, value) | described;
}

unsigned get1SecCount() {
    struct Counter {
        V2iCriticalSection section;
        bool started = false;
        uint32_t lastMs = 0;
        uint32_t residueMs = 0;
        unsigned seconds = 0;
    };
    // One counter serves all callers; its lock keeps the read of the clock and the update
    // together.
    static Counter counter;
    V2iMutexLock lock(&counter.section);
    uint32_t now = 0;
    if (oswrap_Get1msCount(&now) != 0) {
        K_DBGBRK();
        // lastMs is not moved, so the next successful call still counts the time since the last
        // good reading.
        return counter.seconds;
    }
    // Unsigned subtraction survives a wrap of the millisecond count: from 4294967000 to 200 is
    // 496. Two calls must be less than 2^32 ms apart, about 49 days, or a whole round is lost.
    const uint32_t elapsed = counter.started ? now - counter.lastMs : 0;
    counter.started = true;
    counter.lastMs = now;
    // Carries the part of a second between calls. With residue 700 and elapsed 2500, total is
    // 1200, seconds grow by 2 + 1 and 200 remain. Taking elapsed % 1000 first keeps the sum from
    // overflowing.
    const uint32_t total = counter.residueMs + elapsed % 1000;
    counter.seconds += elapsed / 1000 + total / 1000;
    counter.residueMs = total % 1000;
    return counter.seconds;
}

std::string createAlternateFileName(unsigned* toggle, const char* name) {
    if (toggle == nullptr || name == nullptr) return std::string();
    // A toggle of 0 turns "hist.csv" into "hist0.csv" and the next call gives "hist1.csv"; a name
    // without a dot gets the digit at its end.
    const char digit = *toggle == 0 ? '0' : '1';
    *toggle = *toggle == 0 ? 1 : 0;
    std::string result(name);
    const size_t dot = result.rfind('.');
    result.insert(dot == std::string::npos ? result.size() : dot, 1, digit);
    return result;
}

}  // namespace Util
}  // namespace V2I
