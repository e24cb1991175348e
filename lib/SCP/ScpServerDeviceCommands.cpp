#include "SCP/ScpServerDeviceCommands.h"

#include "SCP/ScpInterfaces.h"

namespace SCP {

namespace {

constexpr uint8_t kDevRequestReply = SCP_ELEMENT_REQUEST | SCP_ELEMENT_REPLY;
constexpr uint32_t kDevInfoChars = 65;
constexpr uint32_t kDevStatusChars = 201;
constexpr uint32_t kDevEventItems = 8;
constexpr uint32_t kDevEventChars = 32;

// The device's own statuses are not the client's business here.
int32_t devAnyErrorInvalid(int32_t r) { return r < 0 ? SCP_E_INVALID_ARGUMENT : 0; }

}  // namespace

// ---- devinfo, devstatus, devmode ---------------------------------------------

ScpServerCommandDEVINFO::ScpServerCommandDEVINFO() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_tag, kDevRequestReply);
    (void)m_elements.append(&m_data, SCP_ELEMENT_REPLY);
}

int32_t ScpServerCommandDEVINFO::run(uint8_t, ScpInfoAccessor& accessor) {
    if (accessor.device == nullptr) return SCP_E_INTERNAL;
    ScpString text(kDevInfoChars, "UnicodeString", getScpHeapId());
    const int32_t r = accessor.device->getDeviceInfo(text, m_tag.get());
    (void)m_data.set(text);
    return devAnyErrorInvalid(r);
}

int32_t ScpServerCommandDEVINFO::run(uint8_t session, ScpInfoAccessor& accessor, const ScpString& tag,
                                     const ScpString& data) {
    (void)m_tag.set(tag);
    (void)m_data.set(data);
    if (!isOK(SCP_ELEMENT_REQUEST)) return SCP_E_WRONG_FORMAT;
    return run(session, accessor);
}

ScpServerCommandDEVSTATUS::ScpServerCommandDEVSTATUS() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_tag, kDevRequestReply);
    (void)m_elements.append(&m_data, SCP_ELEMENT_REPLY);
}

int32_t ScpServerCommandDEVSTATUS::run(uint8_t, ScpInfoAccessor& accessor) {
    if (accessor.device == nullptr) return SCP_E_INTERNAL;
    ScpString text(kDevStatusChars, "UnicodeString", getScpHeapId());
    const int32_t r = accessor.device->getDeviceStatus(text, m_tag.get());
    (void)m_data.set(text);
    return devAnyErrorInvalid(r);
}

int32_t ScpServerCommandDEVSTATUS::run(uint8_t session, ScpInfoAccessor& accessor, const ScpString& tag,
                                       const ScpString& data) {
    (void)m_tag.set(tag);
    (void)m_data.set(data);
    if (!isOK(SCP_ELEMENT_REQUEST)) return SCP_E_WRONG_FORMAT;
    return run(session, accessor);
}

ScpServerCommandDEVMODE::ScpServerCommandDEVMODE() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_mode, kDevRequestReply);
}

int32_t ScpServerCommandDEVMODE::run(uint8_t, ScpInfoAccessor& accessor) {
    if (accessor.device == nullptr) return SCP_E_INTERNAL;
    return devAnyErrorInvalid(accessor.device->changeDeviceMode(m_mode.get()));
}

// ---- event -------------------------------------------------------------------

ScpServerCommandEVENT::ScpServerCommandEVENT() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_eventId, kDevRequestReply);
    (void)m_elements.append(&m_data, kDevRequestReply | SCP_ELEMENT_REPEATED);
}

bool ScpServerCommandEVENT::isOK(uint8_t mask) const {
    for (uint32_t i = 0; i < m_elements.size(); ++i) {
        const ScpElement* e = m_elements.at(i);
        if (e == &m_data || !m_elements.checkType(i, mask)) continue;
        if (!e->isSet()) return false;
    }
    return true;
}

int32_t ScpServerCommandEVENT::run(uint8_t session, ScpInfoAccessor& accessor) {
    if (accessor.device == nullptr) return SCP_E_INTERNAL;
    ScpUnicodeStringTable table;
    if (table.initialize(kDevEventItems, kDevEventChars) < 0) return SCP_E_INTERNAL;
    for (uint32_t i = 0; i < m_data.size(); ++i) (void)table.append(m_data.at(i)->get());
    return accessor.device->runEvent(session, m_eventId.get(), table);
}

// ---- listitemnum, listitem ---------------------------------------------------

ScpServerCommandLISTITEMNUM::ScpServerCommandLISTITEMNUM() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_category, kDevRequestReply);
    (void)m_elements.append(&m_number, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_head, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_tail, SCP_ELEMENT_REPLY);
}

int32_t ScpServerCommandLISTITEMNUM::run(uint8_t, ScpInfoAccessor& accessor) {
    if (accessor.device == nullptr) return SCP_E_INTERNAL;
    uint32_t number = 0, head = 0, tail = 0;
    const int32_t r = accessor.device->getListItemNum(m_category.get(), number, head, tail);
    (void)m_number.set((int32_t)number);
    (void)m_head.set((int32_t)head);
    (void)m_tail.set((int32_t)tail);
    return r;
}

ScpServerCommandLISTITEM::ScpServerCommandLISTITEM() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_category, kDevRequestReply);
    (void)m_elements.append(&m_index, kDevRequestReply);
    (void)m_elements.append(&m_data, SCP_ELEMENT_REPLY);
}

int32_t ScpServerCommandLISTITEM::run(uint8_t, ScpInfoAccessor& accessor) {
    if (accessor.device == nullptr) return SCP_E_INTERNAL;
    KVariant value;
    bool changed = false;
    const int32_t r = accessor.device->getListItem(m_category.get(), (uint32_t)m_index.get(), value, changed);
    if (value.isValid()) (void)m_data.set(value);
    // A device error wins over the changed flag: the item may not be there.
    if (r < 0) return r;
    return changed ? 1 : r;
}

// ---- applyupdate, initialize, identify, reboot, timesync ---------------------

ScpServerCommandAPPLYUPDATE::ScpServerCommandAPPLYUPDATE() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_mode, kDevRequestReply);
    (void)m_elements.append(&m_delay, kDevRequestReply);
}

int32_t ScpServerCommandAPPLYUPDATE::run(uint8_t, ScpInfoAccessor& accessor) {
    if (accessor.device == nullptr) return SCP_E_INTERNAL;
    return accessor.device->runApplyUpdate(m_mode.get(), (uint32_t)m_delay.get());
}

int32_t ScpServerCommandAPPLYUPDATE::run(uint8_t session, ScpInfoAccessor& accessor, const ScpString& mode,
                                         int32_t delay) {
    (void)m_mode.set(mode);
    (void)m_delay.set(delay);
    if (!isOK(SCP_ELEMENT_REQUEST)) return SCP_E_WRONG_FORMAT;
    return run(session, accessor);
}

ScpServerCommandINITIALIZE::ScpServerCommandINITIALIZE() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_mode, kDevRequestReply);
    (void)m_elements.append(&m_delay, kDevRequestReply);
}

int32_t ScpServerCommandINITIALIZE::run(uint8_t, ScpInfoAccessor& accessor) {
    if (accessor.device == nullptr) return SCP_E_INTERNAL;
    return accessor.device->runInitialize(m_mode.get(), (uint32_t)m_delay.get());
}

int32_t ScpServerCommandINITIALIZE::run(uint8_t session, ScpInfoAccessor& accessor, const ScpString& mode,
                                        int32_t delay) {
    (void)m_mode.set(mode);
    (void)m_delay.set(delay);
    if (!isOK(SCP_ELEMENT_REQUEST)) return SCP_E_WRONG_FORMAT;
    return run(session, accessor);
}

ScpServerCommandIDENTIFY::ScpServerCommandIDENTIFY() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_duration, kDevRequestReply);
}

int32_t ScpServerCommandIDENTIFY::run(uint8_t, ScpInfoAccessor& accessor) {
    if (accessor.device == nullptr) return SCP_E_INTERNAL;
    return accessor.device->runIdentify((uint32_t)m_duration.get());
}

int32_t ScpServerCommandIDENTIFY::run(uint8_t session, ScpInfoAccessor& accessor, int32_t duration) {
    (void)m_duration.set(duration);
    return run(session, accessor);
}

ScpServerCommandREBOOT::ScpServerCommandREBOOT() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_delay, kDevRequestReply);
}

int32_t ScpServerCommandREBOOT::run(uint8_t, ScpInfoAccessor& accessor) {
    if (accessor.device == nullptr) return SCP_E_INTERNAL;
    return accessor.device->runReboot((uint32_t)m_delay.get());
}

int32_t ScpServerCommandREBOOT::run(uint8_t session, ScpInfoAccessor& accessor, int32_t delay) {
    (void)m_delay.set(delay);
    return run(session, accessor);
}

ScpServerCommandTIMESYNC::ScpServerCommandTIMESYNC() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_year, kDevRequestReply);
    (void)m_elements.append(&m_month, kDevRequestReply);
    (void)m_elements.append(&m_day, kDevRequestReply);
    (void)m_elements.append(&m_hour, kDevRequestReply);
    (void)m_elements.append(&m_minute, kDevRequestReply);
    (void)m_elements.append(&m_second, kDevRequestReply);
}

int32_t ScpServerCommandTIMESYNC::run(uint8_t, ScpInfoAccessor& accessor) {
    if (accessor.device == nullptr) return SCP_E_INTERNAL;
    return accessor.device->runTimeSync((uint32_t)m_year.get(), (uint32_t)m_month.get(), (uint32_t)m_day.get(),
                                        (uint32_t)m_hour.get(), (uint32_t)m_minute.get(), (uint32_t)m_second.get());
}

int32_t ScpServerCommandTIMESYNC::run(uint8_t session, ScpInfoAccessor& accessor, int32_t year, int32_t month,
                                      int32_t day, int32_t hour, int32_t minute, int32_t second) {
    (void)m_year.set(year);
    (void)m_month.set(month);
    (void)m_day.set(day);
    (void)m_hour.set(hour);
    (void)m_minute.set(minute);
    (void)m_second.set(second);
    return run(session, accessor);
}

}  // namespace SCP
