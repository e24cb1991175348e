#include "SCP/ScpClientDeviceCommands.h"

#include <stdio.h>

#include "SCP/ScpSessionData.h"
#include "klib/klib_string.h"

namespace SCP {

namespace {

constexpr uint8_t kDeviceBoth = SCP_CLIENT_REQUEST | SCP_CLIENT_INCOMING | SCP_CLIENT_JSON;
constexpr uint8_t kDeviceIn = SCP_CLIENT_INCOMING | SCP_CLIENT_JSON;

void deviceAscii(char* out, uint32_t size, const ScpString& text) {
    uint32_t n = 0;
    for (uint32_t i = 0; i < text.size() && n + 1 < size; ++i) {
        const unsigned int c = text[i].get();
        if (c == 0) break;
        out[n++] = c < 0x80 ? (char)c : ' ';
    }
    out[n] = '\0';
}

}  // namespace

// ------------------------------------------------------- devinfo, devstatus

ScpClientDeviceText::ScpClientDeviceText(const char* word, const char* label, bool status)
    : m_label(label), m_status(status) {
    (void)m_command.set(word);
    (void)m_elements.append(&m_tag, kDeviceBoth);
    (void)m_elements.append(&m_data, kDeviceIn);
}

int32_t ScpClientDeviceText::apply(uint8_t origin, ScpInfoReporter& reporter, bool notification) {
    if (reporter.device == nullptr) return SCP_E_INTERNAL;
    m_tag.toLower();
    const int32_t r = m_status ? reporter.device->reportDeviceStatus(origin, m_data.get(), m_tag.get())
                               : reporter.device->reportDeviceInfo(origin, m_data.get(), m_tag.get());
    char tag[80], data[80];
    deviceAscii(tag, sizeof tag, m_tag.get());
    deviceAscii(data, sizeof data, m_data.get());
    (void)ScpDebugOutput("\t[%d][%s%s] %s = %s%s\n", origin + 1, notification ? "NOTIFY " : "", m_label, tag, data,
                         r < 0 ? " -- NG\n" : "");
    return r < 0 ? SCP_E_INVALID_ARGUMENT : 0;
}

// ------------------------------------------------------------------ devmode

ScpClientCommandDEVMODE::ScpClientCommandDEVMODE() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_mode, kDeviceBoth);
}

int32_t ScpClientCommandDEVMODE::run(uint8_t origin, ScpInfoReporter& reporter) {
    if (reporter.device == nullptr) return SCP_E_INTERNAL;
    m_mode.toLower();
    const int32_t r = reporter.device->changeDeviceMode(origin, m_mode.get());
    char mode[80];
    deviceAscii(mode, sizeof mode, m_mode.get());
    (void)ScpDebugOutput("\t[%d][DEVMODE] = %s%s\n", origin + 1, mode, r < 0 ? " -- NG\n" : "");
    return r < 0 ? r : 0;
}

int32_t ScpClientCommandDEVMODE::notify(uint8_t origin, ScpInfoReporter&) {
    char mode[80];
    deviceAscii(mode, sizeof mode, m_mode.get());
    (void)ScpDebugOutput("\t[%d][NOTIFY DEVMODE] = %s -- NG\n\n", origin + 1, mode);
    return SCP_E_WRONG_FORMAT;
}

// -------------------------------------------------------------------- event

ScpClientCommandEVENT::ScpClientCommandEVENT() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_eventId, kDeviceBoth);
    (void)m_elements.append(&m_data, kDeviceBoth);
}

int32_t ScpClientCommandEVENT::set(const char* eventId, const char* data) {
    (void)m_eventId.set(eventId);
    return m_data.set(data);
}

int32_t ScpClientCommandEVENT::apply(uint8_t origin, ScpInfoReporter& reporter, bool notification) {
    if (reporter.device == nullptr) return SCP_E_INTERNAL;
    m_eventId.toLower();
    m_data.toLower();
    const int32_t r = reporter.device->runEvent(origin, m_eventId.get(), m_data.get());
    char id[80], data[80];
    deviceAscii(id, sizeof id, m_eventId.get());
    deviceAscii(data, sizeof data, m_data.get());
    (void)ScpDebugOutput("\t[%d][%sEVENT] %s = %s%s\n", origin + 1, notification ? "NOTIFY " : "", id, data,
                         r < 0 ? " -- NG\n" : "");
    return r;
}

// -------------------------------------------------------------------- lists

ScpClientCommandLISTITEMNUM::ScpClientCommandLISTITEMNUM() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_category, kDeviceBoth);
    (void)m_elements.append(&m_number, kDeviceIn);
    (void)m_elements.append(&m_head, kDeviceIn);
    (void)m_elements.append(&m_tail, kDeviceIn);
}

int32_t ScpClientCommandLISTITEMNUM::run(uint8_t, ScpInfoReporter& reporter) {
    if (reporter.device == nullptr) return SCP_E_INTERNAL;
    return reporter.device->setListItemNum(m_category.get(), (uint32_t)m_number.get(), (uint32_t)m_head.get(),
                                           (uint32_t)m_tail.get());
}

ScpClientCommandLISTITEM::ScpClientCommandLISTITEM() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_category, kDeviceBoth);
    (void)m_elements.append(&m_index, kDeviceBoth);
    (void)m_elements.append(&m_data, kDeviceIn);
}

int32_t ScpClientCommandLISTITEM::set(const char* category, int32_t index) {
    (void)m_category.set(category);
    return m_index.set(index);
}

int32_t ScpClientCommandLISTITEM::run(uint8_t, ScpInfoReporter& reporter) {
    if (reporter.device == nullptr) return SCP_E_INTERNAL;
    const int32_t r = reporter.device->setListItem(m_category.get(), (uint32_t)m_index.get(), m_data.get());
    (void)ScpDebugOutput("%s\n", r < 0 ? " -- NG\n" : "");
    return r;
}

// ------------------------------------------------------------------ scpmode

ScpClientCommandSCPMODE::ScpClientCommandSCPMODE() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_tag, kDeviceBoth);
    (void)m_elements.append(&m_data, kDeviceBoth);
}

int32_t ScpClientCommandSCPMODE::set(const char* tag, const char* value) {
    (void)m_tag.set(tag);
    return m_data.set(value);
}

int32_t ScpClientCommandSCPMODE::applySetting(ScpSessionData& session) {
    const ScpString& tag = m_tag.get();
    const ScpString& data = m_data.get();
    if (tag.compare(0, "format")) {
        if (data.compare(0, "raw")) return session.changeScpFormat(SCP_FORMAT_RAW) < 0 ? SCP_E_INVALID_ARGUMENT : 0;
        if (data.compare(0, "json")) return session.changeScpFormat(SCP_FORMAT_JSON) < 0 ? SCP_E_INVALID_ARGUMENT : 0;
        return SCP_E_INVALID_ARGUMENT;
    }
    if (tag.compare(0, "encoding")) {
        if (data.compare(0, "ascii")) return session.setEncoding(SCP_ENCODING_ASCII) < 0 ? SCP_E_INVALID_ARGUMENT : 0;
        if (data.compare(0, "utf8")) return session.setEncoding(SCP_ENCODING_UTF8) < 0 ? SCP_E_INVALID_ARGUMENT : 0;
        return SCP_E_INVALID_ARGUMENT;
    }
    if (tag.compare(0, "valuetype")) {
        if (data.compare(0, "raw")) return session.setValueType(SCP_VALUE_RAW) < 0 ? SCP_E_INVALID_ARGUMENT : 0;
        if (data.compare(0, "normalized"))
            return session.setValueType(SCP_VALUE_NORMALIZED) < 0 ? SCP_E_INVALID_ARGUMENT : 0;
        return SCP_E_INVALID_ARGUMENT;
    }
    const bool resolution = tag.compare(0, "resolution");
    if (!resolution && !tag.compare(0, "keepalive")) return SCP_E_INVALID_ARGUMENT;
    char text[15];
    deviceAscii(text, sizeof text, data);
    const char* digits = text[0] == '"' ? text + 1 : text;
    int32_t number = 0;
    if (klib_strntol(&number, digits, nullptr, 10, (uint32_t)sizeof text) < 0) return SCP_E_INVALID_ARGUMENT;
    if (number < (resolution ? 100 : 1000)) return SCP_E_INVALID_ARGUMENT;
    // A keep-alive the device confirms is supervised at half its interval;
    // one the session refuses leaves keep-alive off.
    if (resolution) (void)session.setResolution((uint32_t)number);
    else (void)session.setKeepAliveInterval((uint32_t)number / 2);
    char applied[15];
    (void)snprintf(applied, sizeof applied, "%d", number);
    (void)m_data.set(applied);
    return 0;
}

int32_t ScpClientCommandSCPMODE::apply(uint8_t origin, ScpInfoReporter& reporter, bool notification) {
    if (reporter.session == nullptr) return SCP_E_INTERNAL;
    m_tag.toLower();
    m_data.toLower();
    const int32_t r = applySetting(*reporter.session);
    char tag[80], data[80];
    deviceAscii(tag, sizeof tag, m_tag.get());
    deviceAscii(data, sizeof data, m_data.get());
    (void)ScpDebugOutput("\t[%d][%sSCPMODE] %s = %s%s\n", origin + 1, notification ? "NOTIFY " : "", tag, data,
                         r < 0 ? " -- NG\n" : "");
    return r;
}

}  // namespace SCP
