#include "SCP/ScpClientCommand.h"

#include <string.h>

#include "SCP/ScpHeap.h"
#include "SCP/ScpSessionData.h"

namespace SCP {

namespace {

bool clientElementsSet(const ScpElementList& list, uint8_t mask) {
    for (uint32_t i = 0; i < list.size(); ++i)
        if (list.checkType(i, mask) && !list.at(i)->isSet()) return false;
    return true;
}

// Raw: the elements of the mask separated by blanks, then LF. JSON: one
// object led by an empty "report", then each element of the json mask that
// is also written (an outgoing line never carries "result").
int32_t clientWriteLine(const ScpElementList& list, uint8_t written, ScpFormat format, ScpEncoding encoding,
                        ScpOutputStream& stream) {
    stream.clear();
    bool ok = true;
    if (format == SCP_FORMAT_RAW) {
        bool first = true;
        for (uint32_t i = 0; i < list.size() && ok; ++i) {
            if (!list.checkType(i, written)) continue;
            if (!first) ok = scpPutByte(stream, ' ');
            first = false;
            ok = ok && list.at(i)->encode(format, encoding, stream) >= 0;
        }
    } else {
        ok = scpPutText(stream, "{\"report\":\"\"");
        for (uint32_t i = 0; i < list.size() && ok; ++i) {
            if (!list.checkType(i, written)) continue;
            ScpElement* e = list.at(i);
            ok = scpPutByte(stream, ',') && scpPutByte(stream, '"') && scpPutText(stream, e->getTag()) &&
                 scpPutByte(stream, '"') && scpPutByte(stream, ':') && e->encode(format, encoding, stream) >= 0;
        }
        ok = ok && scpPutByte(stream, '}');
    }
    ok = ok && scpPutByte(stream, '\n');
    return ok ? 0 : SCP_E_CLIPPED;
}

}  // namespace

ScpClientCommand::ScpClientCommand() : m_result("result"), m_command("command") {
    (void)m_elements.append(&m_result, SCP_CLIENT_INCOMING | SCP_CLIENT_JSON);
    (void)m_elements.append(&m_command, SCP_CLIENT_REQUEST | SCP_CLIENT_INCOMING | SCP_CLIENT_JSON);
}

int32_t ScpClientCommand::receive(uint8_t, ScpUnicodeStringTable&, ScpDataTable&, ScpInfoReporter&) { return 0; }

int32_t ScpClientCommand::receiveLine(ScpUnicodeStringTable& keys, ScpDataTable& tokens, ScpInfoReporter& reporter,
                                      uint8_t okOrigin, uint8_t okmOrigin, uint8_t notifyOrigin, bool errorRuns) {
    const int32_t decoded = decode(keys, tokens);
    if (decoded < 0 || !isOK(SCP_CLIENT_INCOMING)) return SCP_E_WRONG_FORMAT;
    const uint32_t current = tokens.currentIndex();
    const ScpResultId id = getResultId(keys, tokens);
    tokens.setCurrentIndex(current);
    switch (id) {
    case RESULT_OK: return run(okOrigin, reporter);
    case RESULT_OKM: return run(okmOrigin, reporter);
    case RESULT_ERROR: return errorRuns ? run(okOrigin, reporter) : decoded;
    case RESULT_NOTIFY: return notify(notifyOrigin, reporter);
    default: return decoded;
    }
}

int32_t ScpClientCommand::run(uint8_t, ScpInfoReporter&) { return SCP_E_INTERNAL; }

int32_t ScpClientCommand::notify(uint8_t, ScpInfoReporter&) { return SCP_E_INTERNAL; }

bool ScpClientCommand::isOK(uint8_t mask) const { return clientElementsSet(m_elements, mask); }

int32_t ScpClientCommand::decode(ScpUnicodeStringTable& keys, ScpDataTable& tokens) {
    return decodeOptional(keys, tokens, nullptr);
}

bool ScpClientCommand::isOKOptional(uint8_t mask, const char* optional) const {
    for (uint32_t i = 0; i < m_elements.size(); ++i) {
        const ScpElement* e = m_elements.at(i);
        if (!m_elements.checkType(i, mask) || e->isSet()) continue;
        if (optional != nullptr && e->getTag() != nullptr && strcmp(e->getTag(), optional) == 0) continue;
        return false;
    }
    return true;
}

int32_t ScpClientCommand::decodeOptional(ScpUnicodeStringTable& keys, ScpDataTable& tokens, const char* optional) {
    int32_t result = 0;
    const bool json = keys.size() > 0;
    for (uint32_t i = 0; i < m_elements.size(); ++i) {
        ScpElement* e = m_elements.at(i);
        e->clear();
        if (!m_elements.checkType(i, SCP_CLIENT_INCOMING)) continue;
        const bool mayMiss = optional != nullptr && e->getTag() != nullptr && strcmp(e->getTag(), optional) == 0;
        if (json) {
            const int32_t found = keys.findPos(e->getTag());
            if (found < 0 && mayMiss) continue;
            if (found >= 0 && (uint32_t)found >= tokens.count()) {
                result = SCP_E_WRONG_FORMAT;
                continue;
            }
            // A tag not among the keys reads the token that is current.
            if (found >= 0) tokens.setCurrentIndex((uint32_t)found);
        } else {
            if (i >= tokens.count()) {
                if (!mayMiss) result = SCP_E_WRONG_FORMAT;
                continue;
            }
            tokens.setCurrentIndex(i);
        }
        if (e->decode(tokens) < 0) result = SCP_E_WRONG_FORMAT;
    }
    return result;
}

int32_t ScpClientCommand::makeCommand(ScpFormat format, ScpEncoding encoding, ScpOutputStream& stream) {
    if (!isOK(SCP_CLIENT_REQUEST)) return SCP_E_WRONG_FORMAT;
    return clientWriteLine(m_elements, SCP_CLIENT_REQUEST, format, encoding, stream);
}

namespace {

// The current token is the word, whole, in any letter case; a JSON value
// keeps its quotes.
bool clientTokenIs(const ScpDataTable& tokens, const char* word) {
    if (tokens.compareCurrent(word, 1)) return true;
    const uint32_t at = tokens.currentOffset();
    if (at >= tokens.size() || tokens[at].get() != '"') return false;
    uint32_t n = 0;
    while (word[n] != 0) ++n;
    uint32_t end = at + 1;
    while (end < tokens.size() && !tokens[end].isNull()) ++end;
    if (end - at != n + 2 || tokens[end - 1].get() != '"') return false;
    for (uint32_t k = 0; k < n; ++k) {
        KLIB::KUnicode have = tokens[at + 1 + k];
        KLIB::KUnicode want((unsigned int)(unsigned char)word[k]);
        have.toLower();
        want.toLower();
        if (have != want) return false;
    }
    return true;
}

}  // namespace

ScpClientCommand::ScpResultId ScpClientCommand::getResultId(const ScpDataTable& tokens) {
    if (clientTokenIs(tokens, "OK")) return RESULT_OK;
    if (clientTokenIs(tokens, "OKm")) return RESULT_OKM;
    if (clientTokenIs(tokens, "ERROR")) return RESULT_ERROR;
    if (clientTokenIs(tokens, "NOTIFY")) return RESULT_NOTIFY;
    return RESULT_NONE;
}

ScpClientCommand::ScpResultId ScpClientCommand::getResultId(const ScpUnicodeStringTable& keys, ScpDataTable& tokens) {
    if (keys.size() > 0) {
        const int32_t found = keys.findPos("result");
        if (found >= 0 && (uint32_t)found >= tokens.count()) return RESULT_ERROR;
        if (found >= 0) tokens.setCurrentIndex((uint32_t)found);
    } else {
        if (tokens.count() == 0) return RESULT_ERROR;
        tokens.setCurrentIndex(0);
    }
    return getResultId(tokens);
}

uint8_t ScpClientCommand::toElementType(ScpResultId id) {
    switch (id) {
    case RESULT_OK:
    case RESULT_OKM:
    case RESULT_ERROR: return SCP_CLIENT_JSON;
    case RESULT_NOTIFY: return SCP_CLIENT_NOTIFY;
    default: return 0;
    }
}

uint8_t ScpClientCommand::getElementType(const ScpUnicodeStringTable& keys, ScpDataTable& tokens) {
    return toElementType(getResultId(keys, tokens));
}

int32_t ScpClientCommand::moveReadSection(const ScpUnicodeStringTable& keys, const char* name, uint32_t position,
                                          ScpDataTable& tokens) {
    uint32_t p = position;
    if (keys.size() > 0) {
        const int32_t found = keys.findPos(name);
        if (found < 0) return 0;
        p = (uint32_t)found;
    }
    if (p >= tokens.count()) return (int32_t)0x80000002;
    tokens.setCurrentIndex(p);
    return 0;
}

int32_t ScpClientCommand::overrideError(int32_t current, int32_t candidate) const {
    if (current >= 0 && candidate >= 0) return current > candidate ? current : candidate;
    if (current < 0 && candidate >= 0) return current;
    if (candidate < 0 && current >= 0) return candidate;
    return ((uint32_t)current & 0x7FFFFFFFu) <= ((uint32_t)candidate & 0x7FFFFFFFu) ? current : candidate;
}

ScpClientNotification::ScpClientNotification() : m_command("command") {
    (void)m_elements.append(&m_command, SCP_CLIENT_NOTIFY);
}

bool ScpClientNotification::isOK(uint8_t mask) const { return clientElementsSet(m_elements, mask); }

int32_t ScpClientNotification::makeNotification(ScpFormat format, ScpEncoding encoding, ScpOutputStream& stream) {
    if (!isOK(SCP_CLIENT_NOTIFY)) return SCP_E_WRONG_FORMAT;
    return clientWriteLine(m_elements, SCP_CLIENT_NOTIFY, format, encoding, stream);
}

ScpClientNotificationDEVSTATUS::ScpClientNotificationDEVSTATUS() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_tag, SCP_CLIENT_NOTIFY);
    (void)m_elements.append(&m_data, SCP_CLIENT_NOTIFY);
}

int32_t ScpClientNotificationDEVSTATUS::set(const wchar_t* tag, const wchar_t* data) {
    (void)m_tag.set(tag);
    (void)m_data.set(data);
    return 0;
}

namespace {

// The three reads a meter notification needs: 0 or the first failure.
int32_t readMeter(ScpMeter& meter, uint32_t index, ScpString& address, ScpMeterAttrib& attrib) {
    int32_t r = meter.getAddress(address, index);
    if (r < 0) return r;
    r = meter.getAttrib(attrib, index);
    if (r < 0) return r;
    const uint8_t* values = nullptr;
    uint32_t count = 0;
    return meter.getMeters(values, count, index);
}

}  // namespace

ScpClientNotificationMTRSTART::ScpClientNotificationMTRSTART() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_address, SCP_CLIENT_NOTIFY);
    (void)m_elements.append(&m_interval, SCP_CLIENT_NOTIFY);
}

int32_t ScpClientNotificationMTRSTART::set(ScpMeter& meter, uint32_t index) {
    ScpString address(201, "UnicodeString", getScpHeapId());
    ScpMeterAttrib attrib;
    const int32_t r = readMeter(meter, index, address, attrib);
    if (r < 0) return r;
    (void)m_address.set(address);
    (void)m_interval.set((int32_t)attrib.num);
    return 0;
}

ScpClientNotificationMTRSTOP::ScpClientNotificationMTRSTOP() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_address, SCP_CLIENT_NOTIFY);
}

int32_t ScpClientNotificationMTRSTOP::set(ScpMeter& meter, uint32_t index) {
    ScpString address(201, "UnicodeString", getScpHeapId());
    ScpMeterAttrib attrib;
    const int32_t r = readMeter(meter, index, address, attrib);
    if (r < 0) return r;
    (void)m_address.set(address);
    return 0;
}

ScpClientNotificationSET::ScpClientNotificationSET() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_address, SCP_CLIENT_NOTIFY);
    (void)m_elements.append(&m_x, SCP_CLIENT_NOTIFY);
    (void)m_elements.append(&m_y, SCP_CLIENT_NOTIFY);
    (void)m_elements.append(&m_param, SCP_CLIENT_NOTIFY);
}

int32_t ScpClientNotificationSET::set(uint8_t origin, ScpParameter& parameter, uint32_t address, uint32_t x,
                                      uint32_t y) {
    ScpString text(201, "UnicodeString", getScpHeapId());
    int32_t r = parameter.getAddress(text, address);
    if (r < 0) return r;
    KVariant value;
    r = parameter.getValue(value, origin, address, x, y);
    if (r < 0) return r;
    ScpString shown(33, "UnicodeString", getScpHeapId());
    r = parameter.getText(shown, origin, address, x, y);
    if (r < 0) return r;
    (void)m_address.set(text);
    (void)m_x.set((int32_t)x);
    (void)m_y.set((int32_t)y);
    (void)m_param.set(value);
    return 0;
}

ScpClientNotificationSETN::ScpClientNotificationSETN() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_address, SCP_CLIENT_NOTIFY);
    (void)m_elements.append(&m_x, SCP_CLIENT_NOTIFY);
    (void)m_elements.append(&m_y, SCP_CLIENT_NOTIFY);
    (void)m_elements.append(&m_nparam, SCP_CLIENT_NOTIFY);
}

int32_t ScpClientNotificationSETN::set(uint8_t origin, ScpParameter& parameter, const ScpSessionData& session,
                                       uint32_t address, uint32_t x, uint32_t y) {
    ScpString text(201, "UnicodeString", getScpHeapId());
    int32_t r = parameter.getAddress(text, address);
    if (r < 0) return r;
    uint32_t ratio = 0;
    r = parameter.getRatio(ratio, session.getResolution(), origin, address, x, y);
    if (r < 0) return r;
    ScpString shown(33, "UnicodeString", getScpHeapId());
    r = parameter.getText(shown, origin, address, x, y);
    if (r < 0) return r;
    (void)m_address.set(text);
    (void)m_x.set((int32_t)x);
    (void)m_y.set((int32_t)y);
    (void)m_nparam.set((int32_t)ratio);
    return 0;
}

ScpClientNotificationSnapshot::ScpClientNotificationSnapshot(const char* word) {
    (void)m_command.set(word);
    (void)m_elements.append(&m_category, SCP_CLIENT_NOTIFY);
    (void)m_elements.append(&m_index, SCP_CLIENT_NOTIFY);
}

int32_t ScpClientNotificationSnapshot::set(const char* category, int32_t index) {
    (void)m_category.set(category);
    (void)m_index.set(index);
    return 0;
}

ScpClientNotificationSSRECALL::ScpClientNotificationSSRECALL() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_index, SCP_CLIENT_NOTIFY);
}

int32_t ScpClientNotificationSSRECALL::set(int32_t index) {
    (void)m_index.set(index);
    return 0;
}

}  // namespace SCP
