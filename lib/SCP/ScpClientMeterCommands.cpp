#include "SCP/ScpClientMeterCommands.h"

#include <stdio.h>

#include "SCP/ScpHeap.h"
#include "SCP/ScpSessionData.h"

namespace SCP {

namespace {

constexpr uint8_t kMeterBoth = SCP_CLIENT_REQUEST | SCP_CLIENT_INCOMING | SCP_CLIENT_JSON;
constexpr uint8_t kMeterIn = SCP_CLIENT_INCOMING | SCP_CLIENT_JSON;

// Code points as ASCII, a blank for the rest, at most size - 1, up to a NUL.
void meterAscii(char* out, uint32_t size, const ScpString& text) {
    uint32_t n = 0;
    for (uint32_t i = 0; i < text.size() && n + 1 < size; ++i) {
        const unsigned int c = text[i].get();
        if (c == 0) break;
        out[n++] = c < 0x80 ? (char)c : ' ';
    }
    out[n] = '\0';
}

}  // namespace

// ----------------------------------------------------------------------- mtr

ScpClientCommandMTR::ScpClientCommandMTR() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_address, kMeterIn);
    (void)m_elements.append(&m_type, kMeterIn);
    (void)m_elements.append(&m_data, SCP_CLIENT_JSON);
}

int32_t ScpClientCommandMTR::receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                                     ScpInfoReporter& reporter) {
    const int32_t decoded = decode(keys, tokens);
    // The values follow the type, one token each.
    const uint32_t first = 4;
    for (uint32_t p = first; p < tokens.count(); ++p) {
        if (moveReadSection(keys, m_data.getTag(), p, tokens) < 0) return SCP_E_WRONG_FORMAT;
        if (m_data.decode(tokens) < 0) return SCP_E_WRONG_FORMAT;
        if (keys.size() > 0) break;
    }
    if (decoded < 0 || !isOK(SCP_CLIENT_INCOMING)) return SCP_E_WRONG_FORMAT;
    switch (getResultId(keys, tokens)) {
    case RESULT_OK:
    case RESULT_OKM:
    case RESULT_ERROR: return run(origin, reporter);
    case RESULT_NOTIFY: return notify(origin, reporter);
    default: return decoded;
    }
}

int32_t ScpClientCommandMTR::apply(uint8_t origin, ScpInfoReporter& reporter, const char* head) {
    if (reporter.meter == nullptr) return SCP_E_INTERNAL;
    uint8_t bytes[150];
    uint32_t count = 0;
    for (uint32_t i = 0; i < m_data.size() && count < sizeof bytes; ++i)
        bytes[count++] = (uint8_t)(m_data.at(i)->get() & 0xFF);
    ScpString address(33, "UnicodeString", getScpHeapId());
    for (uint32_t i = 0; i < m_address.get().size() && i < 33; ++i) (void)address.append(m_address.get()[i]);
    uint32_t index = 0;
    if (reporter.meter->getIndexFromAddress(index, address) == SCP_E_UNKNOWN_ADDRESS) return 0;
    const int32_t r = reporter.meter->reportMeters(origin, bytes, count, index);
    char a[80], t[80];
    meterAscii(a, sizeof a, m_address.get());
    meterAscii(t, sizeof t, m_type.get());
    (void)ScpDebugOutput("\t[%d][%s] %s = %s%s\n", origin + 1, head, a, t, r < 0 ? " -- NG\n" : "");
    return r;
}

int32_t ScpClientCommandMTR::run(uint8_t origin, ScpInfoReporter& reporter) { return apply(origin, reporter, "MTR"); }

int32_t ScpClientCommandMTR::notify(uint8_t origin, ScpInfoReporter& reporter) {
    return apply(origin, reporter, "NOTIFY MTR");
}

// ------------------------------------------------------------------- mtrinfo

ScpClientCommandMTRINFO::ScpClientCommandMTRINFO() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_index, kMeterBoth);
    (void)m_elements.append(&m_address, kMeterIn);
    (void)m_elements.append(&m_num, kMeterIn);
    (void)m_elements.append(&m_type, kMeterIn);
}

int32_t ScpClientCommandMTRINFO::set(int32_t index) { return m_index.set(index); }

int32_t ScpClientCommandMTRINFO::receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                                         ScpInfoReporter& reporter) {
    return receiveLine(keys, tokens, reporter, origin, origin, origin, true);
}

int32_t ScpClientCommandMTRINFO::apply(uint8_t origin, ScpInfoReporter& reporter, const char* head) {
    if (m_index.get() < 0) return SCP_E_INVALID_ARGUMENT;
    if (reporter.meter == nullptr) return SCP_E_INTERNAL;
    ScpMeterAttrib attrib;
    char type[33];
    meterAscii(type, sizeof type, m_type.get());
    if (ScpMeterAttrib::stringToType(attrib.type, type) < 0) attrib.type = ScpMeterAttrib::TYPE_LEVEL;
    wchar_t address[132];
    uint32_t n = 0;
    for (uint32_t i = 0; i < m_address.get().size() && n + 2 < 132; ++i) {
        if (m_address.get()[i].get() == 0) break;
        wchar_t units[2] = {0, 0};
        unsigned int count = 0;
        if (m_address.get()[i].toWChar(units[0], units[1], &count) < 0) continue;
        for (unsigned int k = 0; k < count && n < 131; ++k) address[n++] = units[k];
    }
    address[n] = 0;
    attrib.address = address;
    attrib.num = (uint32_t)m_num.get();
    const int32_t r = reporter.meter->reportAttrib(origin, attrib, (uint32_t)m_index.get());
    char a[140];
    meterAscii(a, sizeof a, m_address.get());
    (void)ScpDebugOutput("\t[%d][%s] [%d]%s = num:%d type:%s%s\n", origin + 1, head, m_index.get(), a, m_num.get(),
                         attrib.typeToString(), r < 0 ? " -- NG\n" : "");
    return r;
}

int32_t ScpClientCommandMTRINFO::run(uint8_t origin, ScpInfoReporter& reporter) {
    return apply(origin, reporter, "MTRINFO");
}

int32_t ScpClientCommandMTRINFO::notify(uint8_t origin, ScpInfoReporter& reporter) {
    return apply(origin, reporter, "NOTIFY MTRINFO");
}

// -------------------------------------------------------------------- mtrnum

ScpClientCommandMTRNUM::ScpClientCommandMTRNUM() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_num, kMeterIn);
}

int32_t ScpClientCommandMTRNUM::receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                                        ScpInfoReporter& reporter) {
    return receiveLine(keys, tokens, reporter, origin, origin, origin, true);
}

int32_t ScpClientCommandMTRNUM::apply(uint8_t origin, ScpInfoReporter& reporter, const char* head) {
    if (reporter.meter == nullptr) return SCP_E_INTERNAL;
    const int32_t r = reporter.meter->reportAddressNum(origin, m_num.get());
    (void)ScpDebugOutput("\t[%d][%s] = %d\n", origin + 1, head, m_num.get());
    return r;
}

int32_t ScpClientCommandMTRNUM::run(uint8_t origin, ScpInfoReporter& reporter) {
    return apply(origin, reporter, "MTRNUM");
}

int32_t ScpClientCommandMTRNUM::notify(uint8_t origin, ScpInfoReporter& reporter) {
    return apply(origin, reporter, "NOTIFY MTRNUM");
}

// ---------------------------------------------------------- mtrstart, mtrstop

ScpClientCommandMTRSTART::ScpClientCommandMTRSTART() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_address, kMeterBoth);
    (void)m_elements.append(&m_interval, SCP_CLIENT_REQUEST);
}

int32_t ScpClientCommandMTRSTART::set(const char* address, int32_t interval) {
    (void)m_address.set(address);
    return m_interval.set(interval);
}

int32_t ScpClientCommandMTRSTART::receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                                          ScpInfoReporter& reporter) {
    return receiveLine(keys, tokens, reporter, origin, origin, origin, true);
}

int32_t ScpClientCommandMTRSTART::run(uint8_t origin, ScpInfoReporter& reporter) {
    if (reporter.meter == nullptr) return SCP_E_INTERNAL;
    uint32_t index = 0;
    if (reporter.meter->getIndexFromAddress(index, m_address.get()) < 0) return SCP_E_UNKNOWN_ADDRESS;
    if (reporter.session != nullptr) (void)reporter.session->setMeterStart(index, 0);
    const int32_t r = reporter.meter->reportMeterStart(origin, index);
    char a[80];
    meterAscii(a, sizeof a, m_address.get());
    (void)ScpDebugOutput("\t[%d][MTRSTART] %s%s\n", origin + 1, a, r < 0 ? " -- NG\n" : "");
    return r;
}

int32_t ScpClientCommandMTRSTART::notify(uint8_t origin, ScpInfoReporter&) {
    char a[80];
    meterAscii(a, sizeof a, m_address.get());
    (void)ScpDebugOutput("\t[%d][NOTIFY MTRSTART] = %s -- NG\n\n", origin + 1, a);
    return SCP_E_WRONG_FORMAT;
}

ScpClientCommandMTRSTOP::ScpClientCommandMTRSTOP() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_address, kMeterBoth);
}

int32_t ScpClientCommandMTRSTOP::set(const char* address) { return m_address.set(address); }

int32_t ScpClientCommandMTRSTOP::receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                                         ScpInfoReporter& reporter) {
    return receiveLine(keys, tokens, reporter, origin, origin, origin, true);
}

int32_t ScpClientCommandMTRSTOP::run(uint8_t origin, ScpInfoReporter& reporter) {
    if (reporter.meter == nullptr) return SCP_E_INTERNAL;
    uint32_t index = 0;
    if (reporter.meter->getIndexFromAddress(index, m_address.get()) < 0) return SCP_E_UNKNOWN_ADDRESS;
    if (reporter.session != nullptr) (void)reporter.session->setMeterStop(index);
    const int32_t r = reporter.meter->reportMeterStop(origin, index);
    char a[80];
    meterAscii(a, sizeof a, m_address.get());
    (void)ScpDebugOutput("\t[%d][MTRSTOP] %s%s\n", origin + 1, a, r < 0 ? " -- NG\n" : "");
    return r;
}

int32_t ScpClientCommandMTRSTOP::notify(uint8_t origin, ScpInfoReporter&) {
    char a[80];
    meterAscii(a, sizeof a, m_address.get());
    (void)ScpDebugOutput("\t[%d][NOTIFY MTRSTOP] = %s -- NG\n\n", origin + 1, a);
    return SCP_E_WRONG_FORMAT;
}

}  // namespace SCP
