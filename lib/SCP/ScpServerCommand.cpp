#include "SCP/ScpServerCommand.h"

namespace SCP {

const char* const ScpServerCommand::m_AdditionalInfoTag[3] = {"", "m", "m"};

namespace {

bool commandElementsSet(const ScpElementList& list, uint8_t mask) {
    for (uint32_t i = 0; i < list.size(); ++i) {
        if (list.checkType(i, mask) && !list.at(i)->isSet()) return false;
    }
    return true;
}

// "report":"<word>" and, per element of the mask, ,"tag":value; then } LF.
// Raw: the word, then per element a blank and the value; then LF.
bool commandWriteMessage(const ScpElementList& list, uint8_t mask, ScpFormat format, ScpEncoding encoding,
                         ScpOutputStream& stream, const char* report, const char* suffix) {
    bool ok = true;
    if (format == SCP_FORMAT_JSON) {
        ok = scpPutText(stream, "{\"report\":\"") && ok;
        ok = scpPutText(stream, report) && ok;
        ok = scpPutText(stream, suffix) && ok;
        ok = scpPutByte(stream, '"') && ok;
    } else {
        ok = scpPutText(stream, report) && ok;
        ok = scpPutText(stream, suffix) && ok;
    }
    for (uint32_t i = 0; i < list.size(); ++i) {
        if (!list.checkType(i, mask)) continue;
        ScpElement* e = list.at(i);
        // Only a command whose isOK lets an element stay unset (an empty
        // event data list) gets here with one: raw leaves it out entirely.
        if (format != SCP_FORMAT_JSON && !e->isSet()) continue;
        if (format == SCP_FORMAT_JSON) {
            ok = scpPutByte(stream, ',') && ok;
            ok = scpPutByte(stream, '"') && ok;
            ok = scpPutText(stream, e->getTag() ? e->getTag() : "") && ok;
            ok = scpPutByte(stream, '"') && ok;
            ok = scpPutByte(stream, ':') && ok;
        } else {
            ok = scpPutByte(stream, ' ') && ok;
        }
        ok = e->encode(format, encoding, stream) >= 0 && ok;
    }
    if (format == SCP_FORMAT_JSON) ok = scpPutByte(stream, '}') && ok;
    ok = scpPutByte(stream, '\n') && ok;
    return ok;
}

}  // namespace

ScpServerCommand::ScpServerCommand() : m_command("command") {
    (void)m_elements.append(&m_command, SCP_ELEMENT_REQUEST | SCP_ELEMENT_REPLY);
}

int32_t ScpServerCommand::run(uint8_t, ScpInfoAccessor&) { return SCP_E_INTERNAL; }

bool ScpServerCommand::isOK(uint8_t mask) const { return commandElementsSet(m_elements, mask); }

int32_t ScpServerCommand::moveReadSection(const ScpUnicodeStringTable& keyTable, const char* key, uint32_t position,
                                          ScpDataTable& dataTable) {
    uint32_t p = position;
    if (keyTable.size() > 0) {
        const int32_t found = keyTable.findPos(key);
        if (found < 0) return 1;
        p = (uint32_t)found;
    }
    if (p >= SCP_MAX_ELEMENTS || p >= dataTable.count()) return (int32_t)0x80000002;
    dataTable.setCurrentIndex(p);
    return 0;
}

int32_t ScpServerCommand::decode(ScpUnicodeStringTable& keyTable, ScpDataTable& dataTable) {
    int32_t result = 0;
    const bool json = keyTable.size() > 0;
    for (uint32_t i = 1; i < m_elements.size(); ++i) {
        ScpElement* e = m_elements.at(i);
        e->clear();
        if (m_elements.checkType(i, SCP_ELEMENT_REPEATED)) {
            if (json) {
                // One value under its key (an array's contents are not collected).
                const int32_t r = moveReadSection(keyTable, e->getTag(), i, dataTable);
                if (r < 0) result = SCP_E_WRONG_FORMAT;
                else if (r == 0 && e->decode(dataTable) < 0) result = SCP_E_WRONG_FORMAT;
            } else {
                for (uint32_t j = i; j < dataTable.count(); ++j) {
                    dataTable.setCurrentIndex(j);
                    if (e->decode(dataTable) < 0) result = SCP_E_WRONG_FORMAT;
                }
            }
        } else if (m_elements.checkType(i, SCP_ELEMENT_REQUEST)) {
            const int32_t r = moveReadSection(keyTable, e->getTag(), i, dataTable);
            if (r < 0) result = SCP_E_WRONG_FORMAT;
            else if (r == 0 && e->decode(dataTable) < 0) result = SCP_E_WRONG_FORMAT;
        }
    }
    return result;
}

int32_t ScpServerCommand::receive(uint8_t session, ScpUnicodeStringTable& keyTable, ScpDataTable& dataTable,
                                  ScpInfoAccessor& accessor) {
    int32_t result = SCP_E_WRONG_FORMAT;
    if (decode(keyTable, dataTable) >= 0 && isOK(SCP_ELEMENT_REQUEST)) result = run(session, accessor);
    char word[24];
    (void)m_command.get(word, sizeof word);
    ScpDebugOutput("[SCP] %s: %08X\n", word, (unsigned)result);
    return result;
}

int32_t ScpServerCommand::makeReply(ScpFormat format, ScpEncoding encoding, ScpOutputStream& stream, uint32_t info) {
    if (info > 2 || !isOK(SCP_ELEMENT_REPLY)) return SCP_E_WRONG_FORMAT;
    stream.clear();
    if (!commandWriteMessage(m_elements, SCP_ELEMENT_REPLY, format, encoding, stream, "OK", m_AdditionalInfoTag[info])) {
        stream.clear();
        return SCP_E_CLIPPED;
    }
    return 0;
}

int32_t ScpServerCommand::setOriginMode(ScpOriginMode mode) {
    for (uint32_t i = 1; i < m_elements.size(); ++i) (void)m_elements.at(i)->setOriginMode(mode);
    return 0;
}

int32_t ScpServerCommand::overrideError(int32_t current, int32_t candidate) {
    if (candidate < 0) {
        if (current >= 0) return candidate;
        return ((uint32_t)candidate & 0x7FFFFFFFu) < ((uint32_t)current & 0x7FFFFFFFu) ? candidate : current;
    }
    if (current < 0) return current;
    return candidate > current ? candidate : current;
}

ScpServerNotification::ScpServerNotification() : m_command("command") {
    (void)m_elements.append(&m_command, SCP_ELEMENT_NOTIFY);
}

bool ScpServerNotification::isOK(uint8_t mask) const { return commandElementsSet(m_elements, mask); }

int32_t ScpServerNotification::makeNotification(ScpFormat format, ScpEncoding encoding, ScpOutputStream& stream) {
    if (!isOK(SCP_ELEMENT_NOTIFY)) return SCP_E_WRONG_FORMAT;
    stream.clear();
    if (!commandWriteMessage(m_elements, SCP_ELEMENT_NOTIFY, format, encoding, stream, "NOTIFY", "")) {
        stream.clear();
        return SCP_E_CLIPPED;
    }
    return 0;
}

int32_t ScpServerError::makeError(ScpFormat format, ScpEncoding, ScpOutputStream& stream, int32_t id,
                                  const char* commandName) {
    if (id >= 0) return SCP_E_INTERNAL;
    const char* name = scpErrorName(id);
    const char* word = commandName ? commandName : "unknown";
    stream.clear();
    bool ok = true;
    if (format == SCP_FORMAT_JSON) {
        ok = scpPutText(stream, "{\"report\":\"ERROR\",\"command\":\"") && ok;
        ok = scpPutText(stream, word, 100) && ok;
        ok = scpPutText(stream, "\",\"errorid\":\"") && ok;
        ok = scpPutText(stream, name, 100) && ok;
        ok = scpPutText(stream, "\"}") && ok;
    } else {
        ok = scpPutText(stream, "ERROR ") && ok;
        ok = scpPutText(stream, word, 100) && ok;
        ok = scpPutByte(stream, ' ') && ok;
        ok = scpPutText(stream, name, 100) && ok;
    }
    ok = scpPutByte(stream, '\n') && ok;
    if (!ok) {
        stream.clear();
        return SCP_E_INTERNAL;
    }
    return 0;
}

}  // namespace SCP
