/*
 * Adapts the SCP library's device, meter and parameter objects to the OSC provider calls. A call
 * converts its 8-bit strings to ScpString, forwards to the delegate, and converts texts and
 * attribute records back; result codes pass through unchanged. A missing delegate gives
 * OSC_E_INTERNAL, or 0 from the calls that return a count. Events travel the other way: initialize
 * creates a callback wrapper, hands it to the delegate, and the wrapper converts the event for the
 * OSC callback. Snapshot calls by name also decode escape sequences before forwarding.
 */
#include "OSCServer/OscCore/OscScpWrappers.h"

#include <stdio.h>

#include <new>

#include "OSCServer/OscCore/OscAddress.h"
#include "OSCServer/OscCore/OscHeap.h"
#include "SCP/ScpDecoder.h"

namespace KOSC {

namespace {

const char kOscScpLabel[] = "SCP::UnicodeString";

// One character a byte; bytes 0x80 and above have no ASCII meaning.
class OscScpText : public SCP::ScpString {
public:
    // The capacity is one more than the byte count, so "abc" asks for 4, the same margin that the
    // 65 and 201 character buffers below keep over the 64 and 200 characters read from them.
    explicit OscScpText(const std::string& text)
        : SCP::ScpString((uint32_t)text.size() + 1, kOscScpLabel, getOscHeapId()) {
        // Conversion ends at the first zero byte, even if the std::string goes on after it. A byte
        // of 0x80 or more becomes U+FFFD, so a two-byte UTF-8 letter turns into two replacement
        // characters. The casts to unsigned char matter: where char is signed, such a byte would
        // be negative and pass the test for ASCII. If append fails, the text simply ends there and
        // the caller is not told.
        for (char c : text) {
            if (c == '\0') break;
            KLIB::KUnicode u;
            (void)u.set((unsigned char)c < 0x80 ? (unsigned)(unsigned char)c : 0xFFFDu);
            if (append(u) < 0) break;
        }
    }
};

// At most max characters, each above 0x7F as a blank.
std::string oscFromScp(const SCP::ScpString& text, uint32_t max) {
    // Stops at whichever comes first: the size, max, or a null character. The blank set before
    // toAscii is the value kept should the conversion leave c alone, as its result is not looked
    // at.
    std::string out;
    for (uint32_t i = 0; i < text.size() && i < max; ++i) {
        if (text[i].isNull()) break;
        char c = ' ';
        (void)text[i].toAscii(c, ' ');
        out.push_back(c);
    }
    return out;
}

// A null pointer gives an empty string. Each wide character keeps only its low 8 bits, so U+0141
// comes out as 0x41, the letter A; this differs from oscFromScp, which puts a blank for a
// character beyond ASCII.
std::string oscFromWide(const wchar_t* text) {
    std::string out;
    if (text == nullptr) return out;
    for (const wchar_t* p = text; *p != 0; ++p) out.push_back((char)((unsigned)*p & 0xFF));
    return out;
}

// Applied to the raw name, before decodeEscapeSequence, by the snapshot calls that take an escaped
// name. A name that opens with a quote is refused, while a quote further in is left to the
// decoder.
bool oscQuotedOrEmpty(const std::string& name) { return name.empty() || name[0] == '"'; }

// name, title and comment are the greatest lengths copied of the three texts. They are parameters
// because the lookups by number and by name use different limits.
void oscSnapshotFromScp(OscSnapshotAttrib& out, const SCP::ScpSnapshotAttrib& in, uint32_t name, uint32_t title,
                        uint32_t comment) {
    out.numberText = oscFromScp(in.numberText, name);
    out.title = oscFromScp(in.title, title);
    out.comment = oscFromScp(in.comment, comment);
    out.attrib = (uint32_t)in.attrib;
}

}  // namespace

// ---------------------------------------------------------------- callbacks

int32_t ScpDeviceCallbackWrapper::onDeviceStatusChanged(const wchar_t* tag, const wchar_t* data) {
    if (m_pTarget == nullptr) return OSC_E_INTERNAL;
    // The converted strings live until this function returns, so the pointers handed to the target
    // are good for the length of the call only. A null tag or data arrives as an empty string, not
    // as null.
    const std::string t = oscFromWide(tag), d = oscFromWide(data);
    return m_pTarget->onDeviceStatusChanged(t.c_str(), d.c_str());
}

int32_t ScpParameterCallbackWrapper::onParameterChanged(uint8_t factor, uint32_t index, uint32_t x, uint32_t y) {
    return m_pTarget != nullptr ? m_pTarget->onParameterChanged(factor, index, x, y) : OSC_E_INTERNAL;
}

int32_t ScpParameterCallbackWrapper::onFoundDirty(uint8_t factor, uint32_t index, uint32_t x, uint32_t y) {
    return m_pTarget != nullptr ? m_pTarget->onFoundDirty(factor, index, x, y) : OSC_E_INTERNAL;
}

int32_t ScpParameterCallbackWrapper::onFoundDirtyWithTarget(uint8_t factor, uint32_t index, uint32_t x, uint32_t y) {
    return m_pTarget != nullptr ? m_pTarget->onFoundDirtyWithTarget(factor, index, x, y) : OSC_E_INTERNAL;
}

int32_t ScpParameterCallbackWrapper::onSnapshotChanged(uint8_t factor, const SCP::ScpString& category,
                                                       uint32_t index, const SCP::ScpString&,
                                                       SSChangeReason reason) {
    // The category is cut to 32 characters and the second text is dropped, so the target always
    // gets the number form of the event. The reason is carried over by its number, which ties the
    // two enums together.
    if (m_pTarget == nullptr) return OSC_E_INTERNAL;
    return m_pTarget->onSnapshotChanged(factor, oscFromScp(category, 32), index, (KOSC::SSChangeReason)reason);
}

// -------------------------------------------------------- device controller

OscScpDeviceControllerWrapper::~OscScpDeviceControllerWrapper() {
    // Frees the callback wrapper that initialize created, not the delegate. The delegate was
    // handed this wrapper, so it must have stopped sending events by now.
    delete m_pCallbackWrapper;
    m_pCallbackWrapper = nullptr;
}

int32_t OscScpDeviceControllerWrapper::initialize(IOscDeviceCallback* callback) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    // The wrapper is made once. A repeated call passes the delegate the same object, the one built
    // for the first callback. Allocation is nothrow, so running out of memory comes back as
    // OSC_E_INTERNAL and not as an exception.
    if (m_pCallbackWrapper == nullptr) {
        m_pCallbackWrapper = new (std::nothrow) ScpDeviceCallbackWrapper(callback);
        if (m_pCallbackWrapper == nullptr) return OSC_E_INTERNAL;
    }
    return m_pDelegate->initialize(m_pCallbackWrapper);
}

int32_t OscScpDeviceControllerWrapper::getDeviceInfo(std::string& out, const std::string& key) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    SCP::ScpString text(65, kOscScpLabel, getOscHeapId());
    const int32_t r = m_pDelegate->getDeviceInfo(text, OscScpText(key));
    // out is overwritten whatever the result, so after an error it holds whatever the delegate
    // left in the buffer, at most 64 characters.
    out = oscFromScp(text, 64);
    return r;
}

int32_t OscScpDeviceControllerWrapper::getDeviceStatus(std::string& out, const std::string& key) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    SCP::ScpString text(65, kOscScpLabel, getOscHeapId());
    const int32_t r = m_pDelegate->getDeviceStatus(text, OscScpText(key));
    out = oscFromScp(text, 64);
    return r;
}

int32_t OscScpDeviceControllerWrapper::changeDeviceMode(const std::string& mode) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    return m_pDelegate->changeDeviceMode(OscScpText(mode));
}

int32_t OscScpDeviceControllerWrapper::runEvent(uint8_t factor, const std::string& eventId,
                                                const OscArgs& arguments) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    SCP::ScpUnicodeStringTable table;
    (void)table.initialize(8, 32);
    // Arguments that are not strings are skipped, not kept as gaps: "a", 5, "b" gives a table of
    // "a" and "b". Positions in the table therefore need not match positions in the message.
    for (const KVariant& a : arguments)
        if (oscIsString(a)) (void)table.append(OscScpText(oscTextOf(a)));
    return m_pDelegate->runEvent(factor, OscScpText(eventId), table);
}

int32_t OscScpDeviceControllerWrapper::getListItemNum(const std::string& listName, uint32_t& count, uint32_t& head,
                                                      uint32_t& tail) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    return m_pDelegate->getListItemNum(OscScpText(listName), count, head, tail);
}

int32_t OscScpDeviceControllerWrapper::getListItem(const std::string& listName, uint32_t index, KVariant& value,
                                                   bool& modified) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    // The value stays a KVariant on both sides, so it passes without the text conversion used
    // elsewhere.
    return m_pDelegate->getListItem(OscScpText(listName), index, value, modified);
}

// Refuses without asking the delegate, so the client sees an unsupported command where the base
// class would report success.
int32_t OscScpDeviceControllerWrapper::runIdentify(uint32_t) { return OSC_E_UNSUPPORTED_COMMAND; }

// -------------------------------------------------------------------- meter

int32_t OscScpMeterWrapper::initialize() { return m_pDelegate != nullptr ? m_pDelegate->initialize() : OSC_E_INTERNAL; }

int32_t OscScpMeterWrapper::getIndexFromAddress(uint32_t& index, const std::string& address) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    return m_pDelegate->getIndexFromAddress(index, OscScpText(address));
}

int32_t OscScpMeterWrapper::getAddress(std::string& out, uint32_t index) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    SCP::ScpString text(201, kOscScpLabel, getOscHeapId());
    const int32_t r = m_pDelegate->getAddress(text, index);
    out = oscFromScp(text, 200);
    return r;
}

// A count has no room for an error code, so a missing delegate looks the same as a meter object
// without addresses.
uint32_t OscScpMeterWrapper::getAddressNum() { return m_pDelegate != nullptr ? m_pDelegate->getAddressNum() : 0; }

// Hands the delegate's own pointer through without copying, so the bytes remain the delegate's and
// are valid only as long as it keeps them.
int32_t OscScpMeterWrapper::getMeters(const uint8_t*& data, uint32_t& length, uint32_t index) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    return m_pDelegate->getMeters(data, length, index);
}

int32_t OscScpMeterWrapper::getAttrib(OscMeterAttrib& attrib, uint32_t index) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    SCP::ScpMeterAttrib scp;
    const int32_t r = m_pDelegate->getAttrib(scp, index);
    // The SCP address is a wide string pointer that may be null; attrib.address then keeps the
    // caller's text, while num and type are overwritten in either case.
    if (scp.address != nullptr) attrib.address = oscFromWide(scp.address);
    attrib.num = scp.num;
    attrib.type = (uint32_t)scp.type;
    return r;
}

// ---------------------------------------------------------------- parameter

OscScpParameterWrapper::~OscScpParameterWrapper() {
    // Same ownership as in the device wrapper: the callback wrapper is freed here, the delegate is
    // not, and events must have ended before.
    delete m_pCallbackWrapper;
    m_pCallbackWrapper = nullptr;
}

int32_t OscScpParameterWrapper::initialize(IOscParameterCallback* callback) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    // As in the device wrapper, a repeated call reuses the object made for the first callback.
    if (m_pCallbackWrapper == nullptr) {
        m_pCallbackWrapper = new (std::nothrow) ScpParameterCallbackWrapper(callback);
        if (m_pCallbackWrapper == nullptr) return OSC_E_INTERNAL;
    }
    return m_pDelegate->initialize(m_pCallbackWrapper);
}

int32_t OscScpParameterWrapper::getIndexFromAddress(uint32_t& index, const std::string& address) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    return m_pDelegate->getIndexFromAddress(index, OscScpText(address));
}

int32_t OscScpParameterWrapper::getAddress(std::string& out, uint32_t index) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    SCP::ScpString text(201, kOscScpLabel, getOscHeapId());
    const int32_t r = m_pDelegate->getAddress(text, index);
    out = oscFromScp(text, 200);
    return r;
}

uint32_t OscScpParameterWrapper::getAddressNum() { return m_pDelegate != nullptr ? m_pDelegate->getAddressNum() : 0; }

int32_t OscScpParameterWrapper::setAddressNum(uint32_t count) {
    return m_pDelegate != nullptr ? m_pDelegate->setAddressNum(count) : OSC_E_INTERNAL;
}

int32_t OscScpParameterWrapper::setValue(uint8_t factor, uint32_t index, uint32_t x, uint32_t y,
                                         const OscArgs& values) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    // The SCP call takes a single value, so an empty list is refused before values[0] is read, and
    // elements after the first are ignored. setRatio, incDec and setText follow the same rule.
    if (values.empty()) return OSC_E_INVALID_ARGUMENT;
    return m_pDelegate->setValue(factor, index, x, y, values[0]);
}

int32_t OscScpParameterWrapper::setRatio(uint8_t factor, uint32_t index, uint32_t x, uint32_t y,
                                         const OscArgs& values, uint32_t resolution) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    if (values.empty()) return OSC_E_INVALID_ARGUMENT;
    // The ratio is converted to an unsigned number, whatever type the argument arrived with;
    // setValue in contrast forwards the KVariant as it is.
    return m_pDelegate->setRatio(factor, index, x, y, values[0].toUInt32(), resolution);
}

int32_t OscScpParameterWrapper::incDec(uint8_t factor, uint32_t index, uint32_t x, uint32_t y, const OscArgs& values,
                                       uint32_t a, uint32_t b) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    if (values.empty()) return OSC_E_INVALID_ARGUMENT;
    // Converted as signed, so that a step can be negative.
    return m_pDelegate->incDec(factor, index, x, y, values[0].toInt32(), a, b);
}

int32_t OscScpParameterWrapper::setText(uint8_t factor, uint32_t index, uint32_t x, uint32_t y,
                                        const OscArgs& values) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    if (values.empty()) return OSC_E_INVALID_ARGUMENT;
    // An argument of another type is not an error: it becomes an empty text, and that empty text
    // is sent on to the delegate.
    const std::string text = oscIsString(values[0]) ? oscTextOf(values[0]) : std::string();
    return m_pDelegate->setText(factor, index, x, y, OscScpText(text));
}

int32_t OscScpParameterWrapper::setAttrib(std::vector<OscAddressAttrib>& attribs, uint32_t index) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    // Only the first record is used, and the list has to hold at least one. The type, uiType and
    // access fields cross by numeric cast, so their numbers have to mean the same on both sides.
    if (attribs.empty()) return OSC_E_INVALID_ARGUMENT;
    const OscAddressAttrib& a = attribs[0];
    SCP::ScpAddressAttrib scp;
    scp.address = OscScpText(a.address);
    scp.xnum = (int32_t)a.xnum;
    scp.ynum = (int32_t)a.ynum;
    scp.min = a.min;
    scp.max = a.max;
    scp.defaultValue = a.defaultValue;
    scp.unit = a.unit;
    scp.type = (SCP::ScpAddressAttrib::Type)a.type;
    scp.uiType = (SCP::ScpAddressAttrib::UiType)a.uiType;
    scp.access = (SCP::ScpAddressAttrib::Access)a.access;
    scp.scaling = a.scaling;
    return m_pDelegate->setAttrib(scp, index);
}

int32_t OscScpParameterWrapper::getValue(OscArgs& values, uint8_t factor, uint32_t index, uint32_t x, uint32_t y) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    KVariant value;
    const int32_t r = m_pDelegate->getValue(value, factor, index, x, y);
    // Appended even when r reports an error, so a caller has to look at the result before using
    // the value. getRatio, getText and getAttrib append in the same way.
    values.push_back(value);
    return r;
}

int32_t OscScpParameterWrapper::getRatio(OscArgs& values, uint32_t resolution, uint8_t factor, uint32_t index,
                                         uint32_t x, uint32_t y) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    uint32_t ratio = 0;
    const int32_t r = m_pDelegate->getRatio(ratio, resolution, factor, index, x, y);
    values.push_back(KVariant((unsigned int)ratio));
    return r;
}

int32_t OscScpParameterWrapper::getText(OscArgs& values, uint8_t factor, uint32_t index, uint32_t x, uint32_t y) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    SCP::ScpString text(33, kOscScpLabel, getOscHeapId());
    const int32_t r = m_pDelegate->getText(text, factor, index, x, y);
    values.push_back(oscText(oscFromScp(text, 33)));
    return r;
}

int32_t OscScpParameterWrapper::getAttrib(std::vector<OscAddressAttrib>& attribs, uint32_t index) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    SCP::ScpAddressAttrib scp;
    const int32_t r = m_pDelegate->getAttrib(scp, index);
    // The reverse of the copy in setAttrib; a field added to one of the two needs its counterpart
    // in the other. The address is cut to 200 characters.
    OscAddressAttrib a;
    a.address = oscFromScp(scp.address, 200);
    a.xnum = (uint32_t)scp.xnum;
    a.ynum = (uint32_t)scp.ynum;
    a.min = scp.min;
    a.max = scp.max;
    a.defaultValue = scp.defaultValue;
    a.unit = scp.unit;
    a.type = (uint32_t)scp.type;
    a.uiType = (uint32_t)scp.uiType;
    a.access = (uint32_t)scp.access;
    a.scaling = scp.scaling;
    attribs.push_back(a);
    return r;
}

int32_t OscScpParameterWrapper::checkDirty(uint32_t& count) {
    return m_pDelegate != nullptr ? m_pDelegate->checkDirty(count) : OSC_E_INTERNAL;
}

uint32_t OscScpParameterWrapper::getSnapshotNum(const std::string& category) {
    // As with getAddressNum, 0 can mean a missing delegate as well as a category without
    // snapshots.
    return m_pDelegate != nullptr ? m_pDelegate->getSnapshotNum(OscScpText(category)) : 0;
}

int32_t OscScpParameterWrapper::setSnapshotNum(const std::string& category, uint32_t count) {
    return m_pDelegate != nullptr ? m_pDelegate->setSnapshotNum(OscScpText(category), count) : OSC_E_INTERNAL;
}

int32_t OscScpParameterWrapper::getSnapshotAttrib(OscSnapshotAttrib& attrib, const std::string& category,
                                                  uint32_t number) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    SCP::ScpSnapshotAttrib scp;
    const int32_t r = m_pDelegate->getSnapshotAttrib(scp, OscScpText(category), number);
    // Fills attrib whatever the result, unlike the lookup by name, which writes it on success
    // only.
    oscSnapshotFromScp(attrib, scp, 10, 64, 200);
    return r;
}

int32_t OscScpParameterWrapper::setSnapshotAttrib(const OscSnapshotAttrib& attrib, const std::string& category,
                                                  uint32_t number, uint8_t factor) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    SCP::ScpSnapshotAttrib scp;
    scp.numberText = OscScpText(attrib.numberText);
    scp.title = OscScpText(attrib.title);
    scp.comment = OscScpText(attrib.comment);
    // A numeric cast again, matching the one in oscSnapshotFromScp that brings the value back.
    scp.attrib = (SCP::ScpSnapshotAttrib::Attrib)attrib.attrib;
    return m_pDelegate->setSnapshotAttrib(scp, OscScpText(category), number, factor);
}

int32_t OscScpParameterWrapper::getCurrentSnapshot(uint32_t& number, bool& modified, const std::string& category) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    return m_pDelegate->getCurrentSnapshot(number, modified, OscScpText(category));
}

int32_t OscScpParameterWrapper::setCurrentSnapshot(uint32_t& number, bool modified, uint8_t factor,
                                                   const std::string& category) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    // number is passed by reference, so a number the delegate writes reaches the caller.
    return m_pDelegate->setCurrentSnapshot(number, modified, factor, OscScpText(category));
}

// The wrappers return the delegate's code untouched and oscHandleRequest compares it with
// OSC_R_ANSWER_LATER. If the two constants differed, a recall that answers later would be taken
// for an ordinary result, so the build stops instead.
static_assert((int32_t)OSC_R_ANSWER_LATER == (int32_t)SCP::SCP_R_ANSWER_LATER, "a later answer passes the wrappers as it is");

int32_t OscScpParameterWrapper::recallSnapshot(uint8_t factor, const std::string& category, uint32_t number) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    return m_pDelegate->recallSnapshot(factor, OscScpText(category), number);
}

int32_t OscScpParameterWrapper::updateSnapshot(uint8_t factor, const std::string& category, uint32_t number) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    return m_pDelegate->updateSnapshot(factor, OscScpText(category), number);
}

int32_t OscScpParameterWrapper::getSnapshotAttrib(OscSnapshotAttrib& attrib, const std::string& category,
                                                  const std::string& name) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    // The raw name is tested before decoding; being non-empty, it also rules out the one error
    // decodeEscapeSequence can return, which is why that result is ignored.
    if (category.empty() || oscQuotedOrEmpty(name)) return OSC_E_INVALID_ARGUMENT;
    std::string decoded;
    (void)decodeEscapeSequence(decoded, name);
    SCP::ScpSnapshotAttrib scp;
    // The SCP call needs somewhere to put the number it found; nothing here uses it.
    uint32_t found = 0;
    const int32_t r = m_pDelegate->getSnapshotAttrib(scp, OscScpText(category), OscScpText(decoded), found);
    // Each limit is one lower than in the lookup by number: a title of 70 characters is cut to 63
    // here and to 64 there. On an error attrib keeps the caller's content.
    if (r >= 0) oscSnapshotFromScp(attrib, scp, 9, 63, 199);
    return r;
}

int32_t OscScpParameterWrapper::getCurrentSnapshot(std::string& name, bool& modified, const std::string& category) {
    // Both outputs are reset before the first check, so an early error leaves an empty name and
    // false and not the caller's old values.
    name.clear();
    modified = false;
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    if (category.empty()) return OSC_E_INVALID_ARGUMENT;
    char buffer[10] = {};
    const int32_t r = m_pDelegate->getCurrentSnapshot(buffer, modified, OscScpText(category));
    // Puts a terminator in the last of the 10 bytes in case the delegate filled them all, so at
    // most 9 characters are read into name.
    buffer[sizeof buffer - 1] = '\0';
    if (r >= 0) name = buffer;
    return r;
}

int32_t OscScpParameterWrapper::setCurrentSnapshot(const std::string& name, bool modified, uint8_t factor,
                                                   const std::string& category) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    unsigned int number = 0;
    // The SCP side is set by number here, so the name has to be a decimal number; it is not passed
    // through decodeEscapeSequence first.
    if (stringToIndex(number, name) < 0) return OSC_E_INVALID_ARGUMENT;
    // The numeric overload needs a uint32_t variable to refer to. Whatever the delegate writes
    // back to it is dropped, since the caller gave a const name.
    uint32_t n = number;
    return setCurrentSnapshot(n, modified, factor, category);
}

// Forwards the decoded name, and the result may be the answer-later code, which passes through
// unchanged.
int32_t OscScpParameterWrapper::recallSnapshot(uint8_t factor, const std::string& category, const std::string& name) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    if (category.empty() || oscQuotedOrEmpty(name)) return OSC_E_INVALID_ARGUMENT;
    std::string decoded;
    (void)decodeEscapeSequence(decoded, name);
    return m_pDelegate->recallSnapshot(factor, OscScpText(category), OscScpText(decoded));
}

int32_t OscScpParameterWrapper::updateSnapshot(uint8_t factor, const std::string& category, const std::string& name) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    if (category.empty() || oscQuotedOrEmpty(name)) return OSC_E_INVALID_ARGUMENT;
    std::string decoded;
    (void)decodeEscapeSequence(decoded, name);
    return m_pDelegate->updateSnapshot(factor, OscScpText(category), OscScpText(decoded));
}

// attrib goes in and out. The decoded name has to be a decimal number, and the work is done by the
// numeric overloads. Afterwards attrib is refilled from the delegate, also when the store failed,
// so the caller sees what is held and not what was asked for. The returned code is that of the
// store; the outcome of reading back is not reported.
int32_t OscScpParameterWrapper::setSnapshotAttrib(OscSnapshotAttrib& attrib, const std::string& category,
                                                  const std::string& name, uint8_t flag) {
    if (m_pDelegate == nullptr) return OSC_E_INTERNAL;
    if (oscQuotedOrEmpty(name)) return OSC_E_INVALID_ARGUMENT;
    std::string decoded;
    (void)decodeEscapeSequence(decoded, name);
    unsigned int number = 0;
    if (stringToIndex(number, decoded) < 0) return OSC_E_INVALID_ARGUMENT;
    // The numeric third argument selects the overload by number, so this does not call itself.
    const int32_t r = setSnapshotAttrib((const OscSnapshotAttrib&)attrib, category, number, flag);
    (void)getSnapshotAttrib(attrib, category, (uint32_t)number);
    return r;
}

// Walks the text with three states. Text without quotes is copied as it stands, backslashes
// included; an opening quote discards what was collected, and escapes count only inside quotes.
// For ab"c\"d" the a and b are dropped at the first quote, \" adds a quote, and the result is c"d.
// Text after a closing quote is added, so x"a"b gives ab. A quote left open is no error. in and
// out must be different strings, because out is cleared first.
int32_t OscScpParameterWrapper::decodeEscapeSequence(std::string& out, const std::string& in) const {
    out.clear();
    if (in.empty()) return OSC_E_INTERNAL;
    enum { OUTSIDE, QUOTED, ESCAPE } state = OUTSIDE;
    for (char c : in) {
        switch (state) {
        case OUTSIDE:
            if (c == '"') {
                // Also happens at a second opening quote: "a""b" ends as b.
                out.clear();
                state = QUOTED;
            } else {
                out.push_back(c);
            }
            break;
        case QUOTED:
            if (c == '\\')
                state = ESCAPE;
            else if (c == '"')
                state = OUTSIDE;
            else
                out.push_back(c);
            break;
        case ESCAPE:
            switch (c) {
            case '"':
            case '/':
            case '\\': out.push_back(c); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 't': out.push_back('\t'); break;
            // An unknown escape leaves nothing behind: both the backslash and the letter after it
            // vanish.
            default: break;
            }
            state = QUOTED;
            break;
        }
    }
    return 0;
}

// index is written on success only, so on OSC_E_INTERNAL the caller keeps its earlier value.
int32_t stringToIndex(unsigned int& index, const std::string& text) {
    uint32_t value = 0;
    if (!oscReadDecimal(text, value)) return OSC_E_INTERNAL;
    index = value;
    return 0;
}

int32_t indexToString(std::string& text, unsigned int index) {
    // Ample for a 32-bit number, whose longest form 4294967295 takes 10 digits and a terminator.
    // text is replaced only once the formatting has succeeded.
    char buffer[32];
    if (snprintf(buffer, sizeof buffer, "%u", index) < 0) return OSC_E_INTERNAL;
    text = buffer;
    return 0;
}

}  // namespace KOSC
