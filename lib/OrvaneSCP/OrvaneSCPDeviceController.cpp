/*
 * Answers device keys from several sources tried in turn: store addresses bound by start(), fixed
 * texts, two direct store reads and a table chosen by product type. Events are looked up in the
 * event table and end in a scene recall step or in a meter request, which goes to the registered
 * requester or, without one, as a message to "SCPServer". start() has to run before the keys
 * behind m_Property can be answered from the store, and stop() drops those bindings. The query
 * methods clear their output first, so a key that is refused leaves no old text behind.
 */
#include "OrvaneSCP/OrvaneSCPDeviceController.h"

#include <stdio.h>
#include <string.h>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneSCP/OrvaneSCPPlugins.h"
#include "OrvaneSCP/OrvaneSCPScene.h"
#include "SCP/ScpText.h"
#include "SCP/ScpTypes.h"
#include "TMS/AbstractMessage.h"
#include "TMS/AbstractThread.h"
#include "TMS/ThreadRepository.h"
#include "klib/klib_string.h"

namespace ORVANE {

namespace {

constexpr int32_t kDevFail = SCP::SCP_E_INTERNAL;
constexpr unsigned int kDevPropertyField = 9;
constexpr unsigned int kDevStatusField = 7;
// Texts longer than this are no numbers a client may send.
constexpr uint32_t kDevNumberChars = 63;

// Row i belongs to m_Property[i]: start() binds by row number and getDeviceInfo() reads by it, so
// a new row also needs PROPERTY_KEY_NUM raised.
struct DevPropertyKey {
    const char* key;
    const char* path;
};
const DevPropertyKey kDevPropertyKeys[OrvaneSCPDeviceController::PROPERTY_KEY_NUM] = {
    {"version", "Specification/Unit/FirmwareVersion"},
    {"productname", "Specification/Unit/ProductName"},
    {"manufacturer", "Specification/Unit/ManufacturerName"},
    {"serialno", "Specification/Unit/SerialNumber"},
    {"mkslot", "Specification/Slot/MK/SlotNum"},
    {"hcslot", "Specification/Slot/HC/SlotNum"},
    {"gpi", "Specification/Control/Port/GPIn"},
    {"gpo", "Specification/Control/Port/GPOut"},
};

struct DevFixedInfo {
    const char* key;
    const char* value;
};
const DevFixedInfo kDevFixedInfo[] = {
    {"protocolver", "1.3.0"}, {"paramsetver", "MIXER:1.3.0,IO:1.1.0"}, {"category", "mixer"}, {"fxrtnch", "4"},
    {"fxbus", "2"},           {"pcslot", "0"},                          {"nkslot", "0"},
};

// The answers by product type: types 1 to 4, then 5 and 6 (and any other).
struct DevProductInfo {
    const char* key;
    // Indexed by product type minus 1: for type 3 "inputport" takes kr[2], which is "20".
    const char* kr[4];
    const char* rv8;
};
const DevProductInfo kDevProductInfo[] = {
    {"inputport", {"36", "28", "20", "18"}, "16"}, {"outputport", {"16", "16", "16", "16"}, "8"},
    {"inputch", {"40", "40", "32", "32"}, "16"},   {"stinputch", {"4", "4", "4", "4"}, "2"},
    {"auxbus", {"20", "20", "20", "20"}, "0"},     {"mixbus", {"0", "0", "0", "0"}, "6"},
    {"matrixbus", {"4", "4", "4", "4"}, "2"},
};

void devAssign(SCP::ScpString& out, const char* text) {
    out.clear();
    if (text != nullptr) (void)out.assignLatin1(text);
}

// A stored value as DEVINFO shows it: a text as it stands, else unsigned.
void devAssignValue(SCP::ScpString& out, const KVariant& value) {
    bool ok = false;
    const char* text = value.toString(&ok);
    // A text value that comes back null leaves out empty; it does not fall through to the number
    // form.
    if (ok) {
        out.clear();
        if (text != nullptr) (void)SCP::scpTextFromUtf8(out, text);
        return;
    }
    // The largest unsigned value, 4294967295, has ten digits, so number and terminator fit.
    char number[16];
    (void)snprintf(number, sizeof number, "%u", value.toUInt32());
    devAssign(out, number);
}

}  // namespace

const KmdpOperationItem OrvaneSCPDeviceController::KMDP_OPERATION_TABLE[KMDP_OPERATION_NUM] = {
    {L"start", "start"},
    {L"stop", "stop"},
};

int32_t OrvaneSCPDeviceController::initialize(SCP::IScpDeviceCallback* callback) {
    return SCP::ScpDeviceController::initialize(callback);
}

// Binds the store paths one by one. A path that cannot be bound does not stop the rest, and the
// result is 0 in any case.
int32_t OrvaneSCPDeviceController::start() {
    MMSFUNC::FieldCollectionForKR fields;
    for (uint32_t i = 0; i < PROPERTY_KEY_NUM; ++i)
        (void)m_Property[i].setAddress(&fields, kDevPropertyField, nullptr, kDevPropertyKeys[i].path);
    return 0;
}

int32_t OrvaneSCPDeviceController::stop() {
    for (MMSFUNC::MMSAddress& a : m_Property) (void)a.clear();
    return 0;
}

// The first match wins. The stored and fixed keys come before the product type lookup, which they
// do not need. A key found nowhere ends with SCP_E_INVALID_ARGUMENT and empty data.
int32_t OrvaneSCPDeviceController::getDeviceInfo(SCP::ScpString& data, const SCP::ScpString& key) {
    data.clear();
    for (uint32_t i = 0; i < PROPERTY_KEY_NUM; ++i)
        if (key.compare(0, kDevPropertyKeys[i].key, 1)) {
            devAssignValue(data, m_Property[i].getValue());
            return 0;
        }
    for (const DevFixedInfo& f : kDevFixedInfo)
        if (key.compare(0, f.key, 1)) {
            devAssign(data, f.value);
            return 0;
        }
    const int type = OrvaneProductInfo::getInstance()->productType(PRODUCT_TYPE_CURRENT);
    // Also guards the index type - 1 further down, which would leave the four-entry array for any
    // type outside 1 to 4.
    const bool kr = type >= 1 && type <= 4;
    if (key.compare(0, "deviceid", 0)) {
        if (type == PRODUCT_RV8) return getDeviceId(data);
        devAssign(data, "0");
        return 0;
    }
    // On the other products the name is empty but the status is still 0, so the client sees a
    // known key.
    if (key.compare(0, "devicename", 0)) {
        if (type == PRODUCT_RV8S || type == PRODUCT_RV8) return getDeviceLabel(data);
        return 0;
    }
    for (const DevProductInfo& p : kDevProductInfo)
        if (key.compare(0, p.key, 0)) {
            devAssign(data, kr ? p.kr[type - 1] : p.rv8);
            return 0;
        }
    return SCP::SCP_E_INVALID_ARGUMENT;
}

// Builds its own address for each call, so unlike the keys behind m_Property it does not depend on
// start().
int32_t OrvaneSCPDeviceController::getDeviceId(SCP::ScpString& out) const {
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress id(&fields, kDevStatusField, nullptr, "Dante/Config/DeviceID");
    char text[8];
    (void)snprintf(text, sizeof text, "%d", (int)id.getValue().toUInt32());
    devAssign(out, text);
    return 0;
}

int32_t OrvaneSCPDeviceController::getDeviceLabel(SCP::ScpString& out) const {
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress label(&fields, kDevStatusField, nullptr, "Dante/Config/DeviceLabel");
    // Kept in a named variable so that a text pointer taken from it stays usable until the copy
    // below.
    const KVariant value = label.getValue();
    const char* stored = value.toString();
    char text[32];
    (void)snprintf(text, sizeof text, "%s", stored != nullptr ? stored : "");
    (void)SCP::scpTextFromUtf8(out, text);
    return 0;
}

int32_t OrvaneSCPDeviceController::getDeviceStatus(SCP::ScpString& data, const SCP::ScpString& key) {
    data.clear();
    if (!key.compare(0, "runmode", 0)) return SCP::SCP_E_INVALID_ARGUMENT;
    TMS::AbstractThread* thread = TMS::getCurrentThread();
    KVariant state;
    // Without a current TMS thread, or when the state cannot be read, the answer is an empty text
    // with status 0, not an error.
    if (thread == nullptr || thread->getSysParam(state, "ProductState", 0) != 0 || !state.isValid()) return 0;
    const uint32_t s = state.toUInt32();
    devAssign(data, s == 0 ? "booting" : s == 1 ? "normal" : "????");
    return 0;
}

// Stores no mode: an accepted word is only handed to the callback, and without a callback the
// request still succeeds.
int32_t OrvaneSCPDeviceController::changeDeviceMode(const SCP::ScpString& mode) {
    if (!mode.compare(0, "normal", 0) && !mode.compare(0, "emergency", 0)) return SCP::SCP_E_INVALID_ARGUMENT;
    if (m_pCallback != nullptr) {
        // "emergency", the longer of the two words, has exactly nine characters. The loop copies
        // no terminator; the zero fill supplies it.
        wchar_t text[10] = {0};
        for (uint32_t i = 0; i < mode.size() && i < 9; ++i) text[i] = (wchar_t)mode[i].get();
        (void)m_pCallback->onDeviceStatusChanged(L"runmode", text);
    }
    return 0;
}

int32_t OrvaneSCPDeviceController::runEvent(uint8_t session, const SCP::ScpString& eventId,
                                            SCP::ScpUnicodeStringTable& data) {
    const SCPEventDataItem* item = OrvaneSCPEventDataTable::getEventDataItem(eventId);
    if (item == nullptr) return SCP::SCP_E_UNKNOWN_EVENT_ID;
    switch (item->kind) {
    case OrvaneSCPEventDataTable::EVENT_SCENE_RECALL_INC:
    case OrvaneSCPEventDataTable::EVENT_SCENE_RECALL_DEC: {
        if (data.size() != item->argumentNum) return SCP::SCP_E_WRONG_FORMAT;
        const int32_t r = item->kind == OrvaneSCPEventDataTable::EVENT_SCENE_RECALL_INC ? OrvaneSCPScene::incRecall()
                                                                                         : OrvaneSCPScene::decRecall();
        // A refused right is the client's to know; any other failure is one.
        if (r == SCP::SCP_E_NO_PERMISSION) return r;
        // A positive recall result counts as success and is flattened to 0.
        return r < 0 ? kDevFail : 0;
    }
    // Known to the table but refused, so the client hears "denied" and not "unknown event".
    case OrvaneSCPEventDataTable::EVENT_KMDP_MULTICAST: return SCP::SCP_E_ACCESS_DENIED;
    case OrvaneSCPEventDataTable::EVENT_KMDP_UNICAST: return requestMeter(session, data);
    default: return SCP::SCP_E_WRONG_FORMAT;
    }
}

int32_t OrvaneSCPDeviceController::requestMeter(uint8_t session, const SCP::ScpUnicodeStringTable& data) {
    std::string operation;
    uint32_t target = 0, interval = 0, duration = 0, destination = 0;
    // Parsing comes first, so a malformed request reaches neither the requester nor the message
    // queue.
    const int32_t r = getUnicastData(operation, target, interval, duration, destination, data);
    if (r < 0) return r;
    if (m_pMeterRequester != nullptr)
        return m_pMeterRequester->requestMeter(session, operation, target, interval, duration, destination);
    // Carries the same values as the direct call, by name; the session travels under "Factor".
    TMS::AbstractMessage m;
    if (m.initialize(TMS::MSG_TYPE_USER, 0) != 0) return kDevFail;
    (void)m.addData("CommandName", "RequestMeter");
    (void)m.addData("Metertype", "unicast");
    (void)m.addData("Operation", operation.c_str());
    (void)m.addData("Target", target);
    (void)m.addData("Interval", interval);
    (void)m.addData("Duration", duration);
    (void)m.addData("Destination", destination);
    (void)m.addData("Factor", (unsigned int)session);
    return m.sendWithWaiting("SCPServer") < 0 ? kDevFail : 0;
}

// Sets defaults first and then overwrites them in the order operation, target, interval, duration,
// destination, so trailing arguments may be left out. The texts "start", "97", "100", "5000" give
// target 97, interval 100, duration 5 and the default destination 50272. After an error the
// outputs may be partly overwritten, so the status has to be checked before they are used.
int32_t OrvaneSCPDeviceController::getUnicastData(std::string& operation, uint32_t& target, uint32_t& interval,
                                                  uint32_t& duration, uint32_t& destination,
                                                  const SCP::ScpUnicodeStringTable& data) const {
    operation.clear();
    target = 97;
    interval = 30;
    duration = 10;
    destination = 50272;
    if (data.size() > 5) return SCP::SCP_E_WRONG_FORMAT;
    for (uint32_t i = 0; i < data.size(); ++i) {
        const SCP::ScpString* text = data.at(i);
        if (text == nullptr) return SCP::SCP_E_WRONG_FORMAT;
        // An operation word missing from the table is not refused here; operation stays empty and
        // the remaining arguments are still parsed.
        if (i == 0) {
            (void)parseUnicodeStr(operation, *text, KMDP_OPERATION_TABLE, KMDP_OPERATION_NUM);
            continue;
        }
        uint32_t value = 0;
        if (parseUnicodeStr(value, *text) < 0) return SCP::SCP_E_WRONG_FORMAT;
        switch (i) {
        case 1: target = value; break;
        case 2: interval = value; break;
        // Arrives in thousandths of a second and is kept in whole seconds, rounded down: 5999
        // gives 5 and 999 gives 0. The default above is already in seconds.
        case 3: duration = value / 1000; break;
        default:
            if (value > 0xFFFF) return SCP::SCP_E_WRONG_FORMAT;
            destination = value;
            break;
        }
    }
    return 0;
}

// Compares character codes exactly, case included. A word without a match still returns 0; only
// the empty out shows it.
int32_t OrvaneSCPDeviceController::parseUnicodeStr(std::string& out, const SCP::ScpString& word,
                                                   const KmdpOperationItem* table, uint32_t count) const {
    out.clear();
    if (table == nullptr) return kDevFail;
    for (uint32_t i = 0; i < count; ++i) {
        const wchar_t* w = table[i].word;
        const size_t n = wcslen(w);
        // Equal lengths keep the index below inside both texts and stop "starts" from matching
        // "start".
        if (n != word.size()) continue;
        bool same = true;
        for (size_t c = 0; c < n && same; ++c) same = word[(uint32_t)c].get() == (unsigned int)w[c];
        if (same) {
            out = table[i].operation;
            break;
        }
    }
    return 0;
}

// Takes 1 to 63 decimal digits; signs and spaces fail the digit test, while leading zeros pass, so
// "007" gives 7.
int32_t OrvaneSCPDeviceController::parseUnicodeStr(uint32_t& out, const SCP::ScpString& text) const {
    out = 0;
    if (text.size() == 0 || text.size() > kDevNumberChars) return kDevFail;
    char ascii[kDevNumberChars + 1];
    for (uint32_t i = 0; i < text.size(); ++i) {
        const unsigned int c = text[i].get();
        // Only a whole decimal number is one: "12x" or "" would read as 12 or 0.
        if (c < '0' || c > '9') return kDevFail;
        ascii[i] = (char)c;
    }
    ascii[text.size()] = '\0';
    // Signed 32-bit, so no result above 2147483647 can come out.
    int32_t value = 0;
    if (klib_strntol(&value, ascii, nullptr, 10, text.size()) != 0 || value < 0) return kDevFail;
    out = (uint32_t)value;
    return 0;
}

}  // namespace ORVANE
