#include "SCP/ScpServerParameterCommands.h"

#include "SCP/ScpInterfaces.h"
#include "SCP/ScpSessionData.h"

namespace SCP {

namespace {

constexpr uint8_t kParamRequestReply = SCP_ELEMENT_REQUEST | SCP_ELEMENT_REPLY;
constexpr uint32_t kParamAddressChars = 201;
constexpr uint32_t kParamTextChars = 33;
constexpr uint32_t kParamDefaultResolution = 1000;

uint32_t paramResolution(const ScpInfoAccessor& accessor) {
    return accessor.session ? accessor.session->getResolution() : kParamDefaultResolution;
}

}  // namespace

// ---- get, getn, gett ---------------------------------------------------------

ScpServerCommandGetBase::ScpServerCommandGetBase() {
    (void)m_elements.append(&m_address, kParamRequestReply);
    (void)m_elements.append(&m_x, kParamRequestReply);
    (void)m_elements.append(&m_y, kParamRequestReply);
}

int32_t ScpServerCommandGetBase::run(uint8_t session, ScpInfoAccessor& accessor) {
    ScpParameter* parameter = accessor.parameter;
    if (parameter == nullptr) return SCP_E_INTERNAL;
    uint32_t index = 0;
    if (parameter->getIndexFromAddress(index, m_address.get()) < 0) return SCP_E_UNKNOWN_ADDRESS;
    if (m_x.get() < 0 || m_y.get() < 0 || (m_x.isAll() && m_y.isAll())) return SCP_E_INVALID_ARGUMENT;
    ScpAddressAttrib attrib;
    (void)parameter->getAttrib(attrib, index);
    const uint32_t x0 = m_x.isAll() ? 0 : (uint32_t)m_x.get();
    const uint32_t x1 = m_x.isAll() ? (attrib.xnum > 0 ? (uint32_t)attrib.xnum : 0) : x0 + 1;
    const uint32_t y0 = m_y.isAll() ? 0 : (uint32_t)m_y.get();
    const uint32_t y1 = m_y.isAll() ? (attrib.ynum > 0 ? (uint32_t)attrib.ynum : 0) : y0 + 1;
    ScpString canonical(kParamAddressChars, "UnicodeString", getScpHeapId());
    if (parameter->getAddress(canonical, index) >= 0) (void)m_address.set(canonical);
    clearValues();
    ScpSessionData fallback;
    ScpSessionData& data = accessor.session ? *accessor.session : fallback;
    int32_t kept = 0;
    for (uint32_t y = y0; y < y1; ++y) {
        for (uint32_t x = x0; x < x1; ++x) {
            const int32_t r = readOne(*parameter, data, session, index, x, y);
            if (r < 0) {
                kept = r;
                break;
            }
            kept = overrideError(kept, r);
        }
    }
    return kept;
}

int32_t ScpServerCommandGetBase::run(uint8_t session, ScpInfoAccessor& accessor, const ScpString& address,
                                     int32_t x, int32_t y) {
    (void)m_address.set(address);
    (void)m_x.set(x);
    (void)m_y.set(y);
    if (!isOK(SCP_ELEMENT_REQUEST)) return SCP_E_WRONG_FORMAT;
    return run(session, accessor);
}

ScpServerCommandGET::ScpServerCommandGET() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_param, SCP_ELEMENT_REPLY);
}

int32_t ScpServerCommandGET::readOne(ScpParameter& parameter, ScpSessionData&, uint8_t session, uint32_t index,
                                     uint32_t x, uint32_t y) {
    KVariant value;
    const int32_t r = parameter.getValue(value, session, index, x, y);
    if (r < 0) return r;
    if (ScpElementParameter* item = m_param.appendItem()) (void)item->set(value);
    return r;
}

ScpServerCommandGETN::ScpServerCommandGETN() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_nparam, SCP_ELEMENT_REPLY);
}

int32_t ScpServerCommandGETN::readOne(ScpParameter& parameter, ScpSessionData& data, uint8_t session,
                                      uint32_t index, uint32_t x, uint32_t y) {
    uint32_t ratio = 0;
    const int32_t r = parameter.getRatio(ratio, data.getResolution(), session, index, x, y);
    if (r < 0) return r;
    if (ScpElementInteger* item = m_nparam.appendItem()) (void)item->set((int32_t)ratio);
    return r;
}

ScpServerCommandGETT::ScpServerCommandGETT() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_text, SCP_ELEMENT_REPLY);
}

int32_t ScpServerCommandGETT::readOne(ScpParameter& parameter, ScpSessionData&, uint8_t session, uint32_t index,
                                      uint32_t x, uint32_t y) {
    ScpString text(kParamTextChars, "UnicodeString", getScpHeapId());
    const int32_t r = parameter.getText(text, session, index, x, y);
    if (r < 0) return r;
    if (ScpElementString* item = m_text.appendItem()) (void)item->set(text);
    return r;
}

// ---- set, setn, setr, sett ---------------------------------------------------

ScpServerCommandSetBase::ScpServerCommandSetBase() {
    (void)m_elements.append(&m_address, kParamRequestReply);
    (void)m_elements.append(&m_x, kParamRequestReply);
    (void)m_elements.append(&m_y, kParamRequestReply);
}

int32_t ScpServerCommandSetBase::resolve(ScpInfoAccessor& accessor, uint32_t& index) {
    if (accessor.parameter == nullptr) return SCP_E_INTERNAL;
    if (accessor.parameter->getIndexFromAddress(index, m_address.get()) < 0) return SCP_E_UNKNOWN_ADDRESS;
    if (m_x.get() < 0 || m_y.get() < 0) return SCP_E_INVALID_ARGUMENT;
    return 0;
}

void ScpServerCommandSetBase::readBack(ScpParameter& parameter, uint8_t session, uint32_t index,
                                       ScpElementParameter* value) {
    const uint32_t x = (uint32_t)m_x.get();
    const uint32_t y = (uint32_t)m_y.get();
    ScpString canonical(kParamAddressChars, "UnicodeString", getScpHeapId());
    if (parameter.getAddress(canonical, index) >= 0) (void)m_address.set(canonical);
    if (value != nullptr) {
        KVariant held;
        if (parameter.getValue(held, session, index, x, y) >= 0) (void)value->set(held);
    }
    ScpString text(kParamTextChars, "UnicodeString", getScpHeapId());
    if (parameter.getText(text, session, index, x, y) >= 0) (void)m_text.set(text);
}

ScpServerCommandSET::ScpServerCommandSET() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_param, kParamRequestReply);
    (void)m_elements.append(&m_text, SCP_ELEMENT_REPLY);
}

int32_t ScpServerCommandSET::run(uint8_t session, ScpInfoAccessor& accessor) {
    uint32_t index = 0;
    int32_t r = resolve(accessor, index);
    if (r < 0) return r;
    r = accessor.parameter->setValue(session, index, (uint32_t)m_x.get(), (uint32_t)m_y.get(), m_param.get());
    if (r < 0) return r;
    readBack(*accessor.parameter, session, index, &m_param);
    return r;
}

int32_t ScpServerCommandSET::run(uint8_t session, ScpInfoAccessor& accessor, const ScpString& address, int32_t x,
                                 int32_t y, int32_t value) {
    (void)m_address.set(address);
    (void)m_x.set(x);
    (void)m_y.set(y);
    (void)m_param.set(KVariant(value));
    if (!isOK(SCP_ELEMENT_REQUEST)) return SCP_E_WRONG_FORMAT;
    return run(session, accessor);
}

ScpServerCommandSETN::ScpServerCommandSETN() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_nparam, kParamRequestReply);
    (void)m_elements.append(&m_text, SCP_ELEMENT_REPLY);
}

int32_t ScpServerCommandSETN::run(uint8_t session, ScpInfoAccessor& accessor) {
    uint32_t index = 0;
    int32_t r = resolve(accessor, index);
    if (r < 0) return r;
    const uint32_t resolution = paramResolution(accessor);
    const int32_t requested = m_nparam.get();
    int32_t modified = 0;
    uint32_t ratio = (uint32_t)requested;
    if (requested < 0) {
        ratio = 0;
        modified = 1;
    } else if ((uint32_t)requested >= resolution) {
        ratio = resolution == 0 ? 0 : resolution - 1;
        modified = 1;
    }
    const uint32_t x = (uint32_t)m_x.get();
    const uint32_t y = (uint32_t)m_y.get();
    r = accessor.parameter->setRatio(session, index, x, y, ratio, resolution);
    if (r < 0) return r;
    readBack(*accessor.parameter, session, index, nullptr);
    uint32_t held = 0;
    if (accessor.parameter->getRatio(held, resolution, session, index, x, y) >= 0) (void)m_nparam.set((int32_t)held);
    return modified;
}

int32_t ScpServerCommandSETN::run(uint8_t session, ScpInfoAccessor& accessor, const ScpString& address, int32_t x,
                                  int32_t y, int32_t ratio) {
    (void)m_address.set(address);
    (void)m_x.set(x);
    (void)m_y.set(y);
    (void)m_nparam.set(ratio);
    if (!isOK(SCP_ELEMENT_REQUEST)) return SCP_E_WRONG_FORMAT;
    return run(session, accessor);
}

ScpServerCommandSETR::ScpServerCommandSETR() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_relative, SCP_ELEMENT_REQUEST);
    (void)m_elements.append(&m_param, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_text, SCP_ELEMENT_REPLY);
}

int32_t ScpServerCommandSETR::run(uint8_t session, ScpInfoAccessor& accessor) {
    uint32_t index = 0;
    int32_t r = resolve(accessor, index);
    if (r < 0) return r;
    r = accessor.parameter->incDec(session, index, (uint32_t)m_x.get(), (uint32_t)m_y.get(), m_relative.get(), 0, 0);
    if (r < 0) return r;
    readBack(*accessor.parameter, session, index, &m_param);
    return r;
}

int32_t ScpServerCommandSETR::run(uint8_t session, ScpInfoAccessor& accessor, const ScpString& address, int32_t x,
                                  int32_t y, int32_t step) {
    (void)m_address.set(address);
    (void)m_x.set(x);
    (void)m_y.set(y);
    (void)m_relative.set(step);
    if (!isOK(SCP_ELEMENT_REQUEST)) return SCP_E_WRONG_FORMAT;
    return run(session, accessor);
}

ScpServerCommandSETT::ScpServerCommandSETT() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_text, kParamRequestReply);
    (void)m_elements.append(&m_param, SCP_ELEMENT_REPLY);
}

int32_t ScpServerCommandSETT::run(uint8_t session, ScpInfoAccessor& accessor) {
    uint32_t index = 0;
    int32_t r = resolve(accessor, index);
    if (r < 0) return r;
    r = accessor.parameter->setText(session, index, (uint32_t)m_x.get(), (uint32_t)m_y.get(), m_text.get());
    if (r < 0) return r;
    readBack(*accessor.parameter, session, index, &m_param);
    return r;
}

int32_t ScpServerCommandSETT::run(uint8_t session, ScpInfoAccessor& accessor, const ScpString& address, int32_t x,
                                  int32_t y, const ScpString& text) {
    (void)m_address.set(address);
    (void)m_x.set(x);
    (void)m_y.set(y);
    (void)m_text.set(text);
    if (!isOK(SCP_ELEMENT_REQUEST)) return SCP_E_WRONG_FORMAT;
    return run(session, accessor);
}

// ---- prminfo, prmnum ---------------------------------------------------------

ScpServerCommandPRMINFO::ScpServerCommandPRMINFO() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_index, kParamRequestReply);
    (void)m_elements.append(&m_addressText, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_xnum, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_ynum, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_min, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_max, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_default, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_unit, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_type, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_ui, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_attrib, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_scaling, SCP_ELEMENT_REPLY);
}

int32_t ScpServerCommandPRMINFO::run(uint8_t, ScpInfoAccessor& accessor) {
    if (accessor.parameter == nullptr) return SCP_E_INTERNAL;
    if (m_index.get() < 0) return SCP_E_INVALID_ARGUMENT;
    ScpAddressAttrib attrib;
    const int32_t r = accessor.parameter->getAttrib(attrib, (uint32_t)m_index.get());
    (void)m_addressText.set(attrib.address);
    (void)m_xnum.set(attrib.xnum);
    (void)m_ynum.set(attrib.ynum);
    (void)m_min.set(attrib.min);
    (void)m_max.set(attrib.max);
    (void)m_default.set(attrib.defaultValue);
    // A null unit leaves the field unset: the reply check answers WrongFormat.
    if (attrib.unit != nullptr) (void)m_unit.set(attrib.unit);
    (void)m_type.set(attrib.typeToString());
    (void)m_ui.set(attrib.uiTypeToString());
    (void)m_attrib.set(attrib.accessToString());
    (void)m_scaling.set(attrib.scaling);
    return r;
}

ScpServerCommandPRMNUM::ScpServerCommandPRMNUM() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_number, SCP_ELEMENT_REPLY);
}

int32_t ScpServerCommandPRMNUM::run(uint8_t, ScpInfoAccessor& accessor) {
    if (accessor.parameter == nullptr) return SCP_E_INTERNAL;
    (void)m_number.set((int32_t)accessor.parameter->getAddressNum());
    return 0;
}

}  // namespace SCP
