#include "SCP/ScpServerNotifications.h"

#include "SCP/ScpInterfaces.h"
#include "SCP/ScpSessionData.h"

namespace SCP {

namespace {

constexpr uint8_t kNotify = SCP_ELEMENT_NOTIFY;

}  // namespace

ScpServerNotificationSET::ScpServerNotificationSET() {
    (void)m_command.set("set");
    (void)m_elements.append(&m_address, kNotify);
    (void)m_elements.append(&m_x, kNotify);
    (void)m_elements.append(&m_y, kNotify);
    (void)m_elements.append(&m_param, kNotify);
    (void)m_elements.append(&m_text, kNotify);
}

int32_t ScpServerNotificationSET::set(uint8_t session, ScpParameter& parameter, uint32_t index, uint32_t x,
                                      uint32_t y, ScpOriginMode originMode) {
    ScpString address(201, "UnicodeString", getScpHeapId());
    int32_t r = parameter.getAddress(address, index);
    if (r < 0) return r;
    KVariant value;
    r = parameter.getValue(value, session, index, x, y);
    if (r < 0) return r;
    ScpString text(33, "UnicodeString", getScpHeapId());
    r = parameter.getText(text, session, index, x, y);
    if (r < 0) return r;
    (void)m_address.set(address);
    (void)m_x.set((int32_t)x);
    (void)m_y.set((int32_t)y);
    (void)m_param.set(value);
    (void)m_text.set(text);
    for (uint32_t i = 1; i < m_elements.size(); ++i) (void)m_elements.at(i)->setOriginMode(originMode);
    return 0;
}

void ScpServerNotificationSET::setOriginMode(ScpOriginMode originMode) {
    for (uint32_t i = 1; i < m_elements.size(); ++i) (void)m_elements.at(i)->setOriginMode(originMode);
}

ScpServerNotificationSETN::ScpServerNotificationSETN() {
    (void)m_command.set("setn");
    (void)m_elements.append(&m_address, kNotify);
    (void)m_elements.append(&m_x, kNotify);
    (void)m_elements.append(&m_y, kNotify);
    (void)m_elements.append(&m_nparam, kNotify);
    (void)m_elements.append(&m_text, kNotify);
}

int32_t ScpServerNotificationSETN::set(uint8_t session, ScpParameter& parameter, const ScpSessionData& sessionData,
                                       uint32_t index, uint32_t x, uint32_t y, ScpOriginMode originMode) {
    ScpString address(201, "UnicodeString", getScpHeapId());
    int32_t r = parameter.getAddress(address, index);
    if (r < 0) return r;
    uint32_t ratio = 0;
    r = parameter.getRatio(ratio, sessionData.getResolution(), session, index, x, y);
    if (r < 0) return r;
    ScpString text(33, "UnicodeString", getScpHeapId());
    r = parameter.getText(text, session, index, x, y);
    if (r < 0) return r;
    (void)m_address.set(address);
    (void)m_x.set((int32_t)x);
    (void)m_y.set((int32_t)y);
    (void)m_nparam.set((int32_t)ratio);
    (void)m_text.set(text);
    for (uint32_t i = 1; i < m_elements.size(); ++i) (void)m_elements.at(i)->setOriginMode(originMode);
    return 0;
}

void ScpServerNotificationSETN::setOriginMode(ScpOriginMode originMode) {
    for (uint32_t i = 1; i < m_elements.size(); ++i) (void)m_elements.at(i)->setOriginMode(originMode);
}

ScpServerNotificationDEVSTATUS::ScpServerNotificationDEVSTATUS() {
    (void)m_command.set("devstatus");
    (void)m_elements.append(&m_tag, kNotify);
    (void)m_elements.append(&m_data, kNotify);
}

int32_t ScpServerNotificationDEVSTATUS::set(const wchar_t* name, const wchar_t* status) {
    (void)m_tag.set(name);
    (void)m_data.set(status);
    return 0;
}

ScpServerNotificationMTR::ScpServerNotificationMTR() {
    (void)m_command.set("mtr");
    (void)m_elements.append(&m_address, kNotify);
    (void)m_elements.append(&m_type, kNotify);
    (void)m_elements.append(&m_meter, kNotify);
}

int32_t ScpServerNotificationMTR::set(ScpMeter& meter, uint32_t meterIndex) {
    ScpString address(201, "UnicodeString", getScpHeapId());
    int32_t r = meter.getAddress(address, meterIndex);
    if (r < 0) return r;
    ScpMeterAttrib attrib;
    r = meter.getAttrib(attrib, meterIndex);
    if (r < 0) return r;
    const uint8_t* data = nullptr;
    uint32_t length = 0;
    r = meter.getMeters(data, length, meterIndex);
    if (r < 0) return r;
    (void)m_address.set(address);
    (void)m_type.set(attrib.typeToString());
    m_meter.clear();
    const uint32_t count = attrib.num < length ? attrib.num : length;
    for (uint32_t i = 0; i < count && data != nullptr; ++i) {
        ScpElementMeter* item = m_meter.appendItem();
        if (item == nullptr) break;  // beyond 150
        (void)item->set(data[i]);
    }
    return 0;
}

ScpServerNotificationSnapshotIndex::ScpServerNotificationSnapshotIndex(const char* word, bool withStatus)
    : m_withStatus(withStatus) {
    (void)m_command.set(word);
    (void)m_elements.append(&m_category, kNotify);
    (void)m_elements.append(&m_index, kNotify);
    if (withStatus) (void)m_elements.append(&m_status, kNotify);
}

int32_t ScpServerNotificationSnapshotIndex::set(const ScpString& name, uint32_t number) {
    (void)m_category.set(name);
    (void)m_index.set((int32_t)number);
    if (m_withStatus) (void)m_status.set("unmodified");
    return 0;
}

ScpServerNotificationSnapshotTitle::ScpServerNotificationSnapshotTitle(const char* word) {
    (void)m_command.set(word);
    (void)m_elements.append(&m_category, kNotify);
    (void)m_elements.append(&m_number, kNotify);
}

int32_t ScpServerNotificationSnapshotTitle::set(const ScpString& name, const ScpString& title) {
    (void)m_category.set(name);
    (void)m_number.set(title);
    return 0;
}

ScpServerNotificationSSNUM_EX::ScpServerNotificationSSNUM_EX() {
    (void)m_command.set("ssnum_ex");
    (void)m_elements.append(&m_category, kNotify);
    (void)m_elements.append(&m_num, kNotify);
}

}  // namespace SCP
