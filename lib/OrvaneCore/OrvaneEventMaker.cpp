/*
 * Turns console-link events into a name and a text of fields. A builder resets both strings
 * through begin(), then adds its fields one at a time through appendString() and appendNumber(),
 * which encode into a local buffer and reach the field text only once the whole field is known to
 * fit. The first field that fails ends the builder with kFail, leaving the name and the fields
 * added before it in the caller's strings. No state is kept between calls; the selected channel is
 * the one value read from the parameter store, the rest comes in as arguments.
 */
#include "OrvaneCore/OrvaneEventMaker.h"

#include <stdio.h>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneCoreShared_p.h"
#include "comctrl/Core/EventMessengerProtocol.h"
#include "klib/KVariant.h"

namespace ORVANE {

namespace {

// Each field is encoded on its own into a buffer of this size and must stay
// shorter than kMaxField characters.
const uint32_t kFieldBuffer = 256;
const uint32_t kMaxField = 255;

// Clearing the fields lets a caller reuse the same two strings for one event after another. Since
// builders call this first, the name is already set when a later field fails, so only the returned
// status tells whether the event is complete.
void begin(std::string& name, std::string& fields, const char* eventName) {
    name = eventName;
    fields.clear();
}

// The blank goes in before a field and only when something precedes it, so the text neither starts
// nor ends with a separator: A:1 and then B:2 give "A:1 B:2".
void append(std::string& fields, const char* text, uint32_t length) {
    if (!fields.empty()) fields += ' ';
    fields.append(text, length);
}

}  // namespace

// Encodes key and value together and appends the result. On a null argument, an encoding error or
// an encoded length of 255 or more it returns before append(), so fields is then unchanged.
kerr_t OrvaneEventMaker::appendString(std::string& fields, const char* key, const char* value) {
    if (key == nullptr || value == nullptr) return kFail;
    char buffer[kFieldBuffer];
    uint32_t length = 0;
    if (ComControl::evtpEncodeString(buffer, kFieldBuffer, key, value, &length) != 0 || length >= kMaxField)
        return kFail;
    append(fields, buffer, length);
    return 0;
}

// Encodes the key alone, then prints the decimal digits right behind it in the same buffer. As in
// appendString(), fields changes only on success.
kerr_t OrvaneEventMaker::appendNumber(std::string& fields, const char* key, int value) {
    if (key == nullptr) return kFail;
    char buffer[kFieldBuffer];
    uint32_t length = 0;
    if (ComControl::evtpEncodeKey(buffer, kFieldBuffer, key, &length) != 0 || length >= kMaxField) return kFail;
    // The check above leaves length at 254 or less, so there is always room for at least one
    // character and the terminating NUL.
    const int n = snprintf(buffer + length, kFieldBuffer - length, "%d", value);
    // snprintf returns the length the number needs, not what it wrote, so a cut number is caught
    // here. With a key part of 250 characters, -12345 needs 6 more: 256 is over the limit and the
    // field is refused.
    if (n < 0 || length + (uint32_t)n >= kMaxField) return kFail;
    append(fields, buffer, length + (uint32_t)n);
    return 0;
}

// A type other than the two known ones fails after begin(), so the name is set but no field is
// present.
kerr_t OrvaneEventMaker::setClientTypeEvent(std::string& name, std::string& fields, ClientType type, int direction) {
    begin(name, fields, "SetClientType");
    const char* text = type == CLIENT_EDITOR ? "Editor" : type == CLIENT_MIRELO ? "Mirelo" : nullptr;
    if (text == nullptr) return kFail;
    if (appendString(fields, "TYPE", text) != 0) return kFail;
    return appendNumber(fields, "SYNCDIR", direction);
}

kerr_t OrvaneEventMaker::keepAliveEvent(std::string& name, std::string& fields) {
    begin(name, fields, "KeepAlive");
    return 0;
}

// The number is handed to the encoder even when it is empty, unlike the optional number of
// transportEvent().
kerr_t OrvaneEventMaker::recallSceneEvent(std::string& name, std::string& fields, const std::string& number) {
    begin(name, fields, "RecallScene");
    return appendString(fields, "NUMBER", number.c_str());
}

// The operation is required; an empty file name or number means the field is left out altogether,
// not sent with an empty value. With only a number given, the text holds OPERATE and NUMBER, in
// that order. Values travel as C strings, so a NUL inside a std::string ends the value there.
kerr_t OrvaneEventMaker::transportEvent(std::string& name, std::string& fields, const std::string& operation,
                                        const std::string& fileName, const std::string& number) {
    begin(name, fields, "Transport");
    if (appendString(fields, "OPERATE", operation.c_str()) != 0) return kFail;
    if (!fileName.empty() && appendString(fields, "FILENAME", fileName.c_str()) != 0) return kFail;
    if (!number.empty() && appendString(fields, "NUMBER", number.c_str()) != 0) return kFail;
    return 0;
}

// The three play list builders share the event name "PlayList"; the OPERATE field, which they add
// first, is what tells them apart.
kerr_t OrvaneEventMaker::playListSortEvent(std::string& name, std::string& fields, const std::string& mode,
                                           const std::string& direction) {
    begin(name, fields, "PlayList");
    if (appendString(fields, "OPERATE", "Sort") != 0) return kFail;
    if (!mode.empty() && appendString(fields, "MODE", mode.c_str()) != 0) return kFail;
    if (!direction.empty() && appendString(fields, "DIR", direction.c_str()) != 0) return kFail;
    return 0;
}

kerr_t OrvaneEventMaker::playListChangeDirectoryEvent(std::string& name, std::string& fields,
                                                      const std::string& dirName, const std::string& number) {
    begin(name, fields, "PlayList");
    if (appendString(fields, "OPERATE", "ChangeDirectory") != 0) return kFail;
    if (!dirName.empty() && appendString(fields, "DIRNAME", dirName.c_str()) != 0) return kFail;
    if (!number.empty() && appendString(fields, "NUMBER", number.c_str()) != 0) return kFail;
    return 0;
}

kerr_t OrvaneEventMaker::playListMarkEvent(std::string& name, std::string& fields, const std::string& kind,
                                           const std::string& fileName, const std::string& number) {
    begin(name, fields, "PlayList");
    if (appendString(fields, "OPERATE", "Mark") != 0) return kFail;
    if (!kind.empty() && appendString(fields, "KIND", kind.c_str()) != 0) return kFail;
    if (!fileName.empty() && appendString(fields, "FILENAME", fileName.c_str()) != 0) return kFail;
    if (!number.empty() && appendString(fields, "NUMBER", number.c_str()) != 0) return kFail;
    return 0;
}

kerr_t OrvaneEventMaker::changeSelectedChEvent(std::string& name, std::string& fields) {
    begin(name, fields, "ChangeSelectedCH");
    MMSFUNC::FieldCollectionForKR collection;
    // The address is given a pointer to the collection, so the collection is declared first and
    // thereby destroyed last.
    MMSFUNC::MMSAddress address(&collection, kConsoleSetup, "ConsoleSetup", "Common/SelectedCH");
    KVariant value;
    // Channel 0 is a real channel: an unreadable selection must not claim it.
    if (address.getValue(value) != 0) return kFail;
    return appendNumber(fields, "CHINFO", (int)value.toUInt32());
}

kerr_t OrvaneEventMaker::updateSelectedScene(std::string& name, std::string& fields) {
    begin(name, fields, "UpdateSelectedScene");
    return 0;
}

kerr_t OrvaneEventMaker::notifySyncStatus(std::string& name, std::string& fields, const SyncStatusInfo& info) {
    begin(name, fields, "NotifySyncStatus");
    // The keys stand in the order of info.count, entry i naming count[i]. If COUNT_NUM grows
    // without a key being added here, the new entry is null and appendNumber() fails the event
    // instead of sending a wrong name.
    static const char* const keys[SyncStatusInfo::COUNT_NUM] = {"SCN0INI", "SCN0REQ", "SCN1INI", "SCN1REQ",
                                                                "LIB0INI", "LIB0REQ", "LIB1INI", "LIB1REQ",
                                                                "LIB2INI", "LIB2REQ"};
    for (unsigned int i = 0; i < SyncStatusInfo::COUNT_NUM; ++i)
        if (appendNumber(fields, keys[i], (int)info.count[i]) != 0) return kFail;
    return 0;
}

kerr_t OrvaneEventMaker::requestSelectedChEvent(std::string& name, std::string& fields) {
    begin(name, fields, "RequestSelectedCH");
    return 0;
}

// Meter type and operation are required, the other three are left out when empty. The keys of this
// event are in lower case, unlike those of the other builders.
kerr_t OrvaneEventMaker::requestMeterEvent(std::string& name, std::string& fields, const std::string& meterType,
                                           const std::string& operation, const std::string& target,
                                           const std::string& interval, const std::string& duration) {
    begin(name, fields, "RequestMeter");
    if (appendString(fields, "metertype", meterType.c_str()) != 0) return kFail;
    if (appendString(fields, "operation", operation.c_str()) != 0) return kFail;
    if (!target.empty() && appendString(fields, "target", target.c_str()) != 0) return kFail;
    if (!interval.empty() && appendString(fields, "interval", interval.c_str()) != 0) return kFail;
    if (!duration.empty() && appendString(fields, "duration", duration.c_str()) != 0) return kFail;
    return 0;
}

kerr_t OrvaneEventMaker::onSetClientType(std::string& name, std::string& fields) {
    begin(name, fields, "onSetClientType");
    return 0;
}

// Both fields are required, so a failing status stops the event before the number is added.
kerr_t OrvaneEventMaker::onRecalledScene(std::string& name, std::string& fields, const std::string& status,
                                         const std::string& number) {
    begin(name, fields, "onRecalledScene");
    if (appendString(fields, "STATUS", status.c_str()) != 0) return kFail;
    return appendString(fields, "NUMBER", number.c_str());
}

kerr_t OrvaneEventMaker::onStoredScene(std::string& name, std::string& fields, const std::string& status,
                                       const std::string& number) {
    begin(name, fields, "onStoredScene");
    if (appendString(fields, "STATUS", status.c_str()) != 0) return kFail;
    return appendString(fields, "NUMBER", number.c_str());
}

kerr_t OrvaneEventMaker::onSetWarningMessage(std::string& name, std::string& fields, const char* id,
                                             const char* message) {
    // Tested before begin(), so with a null argument the caller's name and fields keep their
    // previous content; the other builders have already reset them when they fail.
    if (id == nullptr || message == nullptr) return kFail;
    begin(name, fields, "onSetWarningMessage");
    if (appendString(fields, "ID", id) != 0) return kFail;
    return appendString(fields, "MESSAGE", message);
}

kerr_t OrvaneEventMaker::onSynchronized(std::string& name, std::string& fields, const std::string& mark) {
    begin(name, fields, "onSynchronized");
    // Without a mark the event is complete with no fields at all, which counts as success.
    return mark.empty() ? 0 : appendString(fields, "MARK", mark.c_str());
}

}  // namespace ORVANE
