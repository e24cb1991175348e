#include "SCP/ScpServerSnapshotCommands.h"

#include "SCP/ScpInterfaces.h"

namespace SCP {

namespace {

constexpr uint8_t kSsRequestReply = SCP_ELEMENT_REQUEST | SCP_ELEMENT_REPLY;
constexpr uint32_t kSsNameBytes = 11;

const char* ssStatusWord(bool modified) { return modified ? "modified" : "unmodified"; }

// The plain forms name no category.
ScpString ssEmptyCategory() { return ScpString(1, "UnicodeString", getScpHeapId()); }

}  // namespace

// ---- ssnum, ssnum_ex ---------------------------------------------------------

ScpServerCommandSSNUM::ScpServerCommandSSNUM() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_number, SCP_ELEMENT_REPLY);
}

int32_t ScpServerCommandSSNUM::run(uint8_t, ScpInfoAccessor& accessor) {
    if (accessor.parameter == nullptr) return SCP_E_INTERNAL;
    (void)m_number.set((int32_t)accessor.parameter->getSnapshotNum(ssEmptyCategory()));
    return 0;
}

ScpServerCommandSSNUM_EX::ScpServerCommandSSNUM_EX() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_category, kSsRequestReply);
    (void)m_elements.append(&m_number, SCP_ELEMENT_REPLY);
}

int32_t ScpServerCommandSSNUM_EX::run(uint8_t, ScpInfoAccessor& accessor) {
    if (accessor.parameter == nullptr) return SCP_E_INTERNAL;
    (void)m_number.set((int32_t)accessor.parameter->getSnapshotNum(m_category.get()));
    return 0;
}

// ---- ssinfo, ssinfo_ex, ssinfot_ex -------------------------------------------

void ScpServerCommandSnapshotInfoBase::fill(const ScpSnapshotAttrib& attrib, bool withName) {
    if (withName) (void)m_numtext.set(attrib.numberText);
    (void)m_title.set(attrib.title);
    (void)m_comment.set(attrib.comment);
    (void)m_attrib.set(attrib.attribToString());
}

ScpServerCommandSSINFO::ScpServerCommandSSINFO() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_index, kSsRequestReply);
    (void)m_elements.append(&m_numtext, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_title, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_comment, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_attrib, SCP_ELEMENT_REPLY);
}

int32_t ScpServerCommandSSINFO::run(uint8_t, ScpInfoAccessor& accessor) {
    if (accessor.parameter == nullptr) return SCP_E_INTERNAL;
    if (m_index.get() < 0) return SCP_E_INVALID_ARGUMENT;
    ScpSnapshotAttrib attrib;
    const int32_t r = accessor.parameter->getSnapshotAttrib(attrib, ssEmptyCategory(), (uint32_t)m_index.get());
    fill(attrib, true);
    return r;
}

ScpServerCommandSSINFO_EX::ScpServerCommandSSINFO_EX() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_category, kSsRequestReply);
    (void)m_elements.append(&m_index, kSsRequestReply);
    (void)m_elements.append(&m_numtext, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_title, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_comment, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_attrib, SCP_ELEMENT_REPLY);
}

int32_t ScpServerCommandSSINFO_EX::run(uint8_t, ScpInfoAccessor& accessor) {
    if (accessor.parameter == nullptr) return SCP_E_INTERNAL;
    if (m_index.get() < 0) return SCP_E_INVALID_ARGUMENT;
    ScpSnapshotAttrib attrib;
    const int32_t r = accessor.parameter->getSnapshotAttrib(attrib, m_category.get(), (uint32_t)m_index.get());
    fill(attrib, true);
    return r;
}

ScpServerCommandSSINFOT_EX::ScpServerCommandSSINFOT_EX() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_category, kSsRequestReply);
    (void)m_elements.append(&m_numtext, kSsRequestReply);
    (void)m_elements.append(&m_index, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_title, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_comment, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_attrib, SCP_ELEMENT_REPLY);
}

int32_t ScpServerCommandSSINFOT_EX::run(uint8_t, ScpInfoAccessor& accessor) {
    if (accessor.parameter == nullptr) return SCP_E_INTERNAL;
    ScpSnapshotAttrib attrib;
    uint32_t index = 0;
    const int32_t r = accessor.parameter->getSnapshotAttrib(attrib, m_category.get(), m_numtext.get(), index);
    (void)m_index.set((int32_t)index);
    fill(attrib, false);
    return r;
}

// ---- sscurrent, sscurrent_ex, sscurrentt_ex ----------------------------------

ScpServerCommandSSCURRENT::ScpServerCommandSSCURRENT() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_index, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_status, SCP_ELEMENT_REPLY);
}

int32_t ScpServerCommandSSCURRENT::run(uint8_t, ScpInfoAccessor& accessor) {
    if (accessor.parameter == nullptr) return SCP_E_INTERNAL;
    uint32_t index = 0;
    bool modified = false;
    const int32_t r = accessor.parameter->getCurrentSnapshot(index, modified, ssEmptyCategory());
    (void)m_index.set((int32_t)index);
    (void)m_status.set(ssStatusWord(modified));
    return r;
}

ScpServerCommandSSCURRENT_EX::ScpServerCommandSSCURRENT_EX() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_category, kSsRequestReply);
    (void)m_elements.append(&m_index, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_status, SCP_ELEMENT_REPLY);
}

int32_t ScpServerCommandSSCURRENT_EX::run(uint8_t, ScpInfoAccessor& accessor) {
    if (accessor.parameter == nullptr) return SCP_E_INTERNAL;
    uint32_t index = 0;
    bool modified = false;
    const int32_t r = accessor.parameter->getCurrentSnapshot(index, modified, m_category.get());
    (void)m_index.set((int32_t)index);
    (void)m_status.set(ssStatusWord(modified));
    return r;
}

ScpServerCommandSSCURRENTT_EX::ScpServerCommandSSCURRENTT_EX() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_category, kSsRequestReply);
    (void)m_elements.append(&m_number, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_status, SCP_ELEMENT_REPLY);
}

int32_t ScpServerCommandSSCURRENTT_EX::run(uint8_t, ScpInfoAccessor& accessor) {
    if (accessor.parameter == nullptr) return SCP_E_INTERNAL;
    char name[kSsNameBytes] = {};
    bool modified = false;
    const int32_t r = accessor.parameter->getCurrentSnapshot(name, modified, m_category.get());
    name[kSsNameBytes - 1] = 0;
    (void)m_number.set(name);
    (void)m_status.set(ssStatusWord(modified));
    return r;
}

// ---- ssrecall, ssrecall_ex, ssrecallt_ex -------------------------------------

ScpServerCommandSSRECALL::ScpServerCommandSSRECALL() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_index, kSsRequestReply);
}

int32_t ScpServerCommandSSRECALL::run(uint8_t session, ScpInfoAccessor& accessor) {
    if (accessor.parameter == nullptr) return SCP_E_INTERNAL;
    if (m_index.get() < 0) return SCP_E_INVALID_ARGUMENT;
    return accessor.parameter->recallSnapshot(session, ssEmptyCategory(), (uint32_t)m_index.get());
}

ScpServerCommandSSRECALL_EX::ScpServerCommandSSRECALL_EX() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_category, kSsRequestReply);
    (void)m_elements.append(&m_index, kSsRequestReply);
}

int32_t ScpServerCommandSSRECALL_EX::run(uint8_t session, ScpInfoAccessor& accessor) {
    if (accessor.parameter == nullptr) return SCP_E_INTERNAL;
    if (m_index.get() < 0) return SCP_E_INVALID_ARGUMENT;
    return accessor.parameter->recallSnapshot(session, m_category.get(), (uint32_t)m_index.get());
}

ScpServerCommandSSRECALLT_EX::ScpServerCommandSSRECALLT_EX() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_category, kSsRequestReply);
    (void)m_elements.append(&m_number, kSsRequestReply);
}

int32_t ScpServerCommandSSRECALLT_EX::run(uint8_t session, ScpInfoAccessor& accessor) {
    if (accessor.parameter == nullptr) return SCP_E_INTERNAL;
    return accessor.parameter->recallSnapshot(session, m_category.get(), m_number.get());
}

// ---- ssupdate, ssupdate_ex, ssupdatet_ex -------------------------------------

ScpServerCommandSSUPDATE::ScpServerCommandSSUPDATE() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_index, SCP_ELEMENT_REPLY);
}

int32_t ScpServerCommandSSUPDATE::run(uint8_t session, ScpInfoAccessor& accessor) {
    if (accessor.parameter == nullptr) return SCP_E_INTERNAL;
    const ScpString category = ssEmptyCategory();
    uint32_t index = 0;
    bool modified = false;
    (void)accessor.parameter->getCurrentSnapshot(index, modified, category);
    (void)m_index.set((int32_t)index);
    return accessor.parameter->updateSnapshot(session, category, index);
}

ScpServerCommandSSUPDATE_EX::ScpServerCommandSSUPDATE_EX() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_category, kSsRequestReply);
    (void)m_elements.append(&m_index, kSsRequestReply);
}

int32_t ScpServerCommandSSUPDATE_EX::decode(ScpUnicodeStringTable& keyTable, ScpDataTable& dataTable) {
    // A raw line that ends after the category leaves the index unset.
    if (keyTable.size() == 0 && dataTable.count() == 2) {
        m_category.clear();
        m_index.clear();
        if (moveReadSection(keyTable, m_category.getTag(), 1, dataTable) < 0) return SCP_E_WRONG_FORMAT;
        return m_category.decode(dataTable) < 0 ? SCP_E_WRONG_FORMAT : 0;
    }
    return ScpServerCommand::decode(keyTable, dataTable);
}

bool ScpServerCommandSSUPDATE_EX::isOK(uint8_t mask) const {
    for (uint32_t i = 0; i < m_elements.size(); ++i) {
        const ScpElement* e = m_elements.at(i);
        if (e == &m_index || !m_elements.checkType(i, mask)) continue;
        if (!e->isSet()) return false;
    }
    return true;
}

int32_t ScpServerCommandSSUPDATE_EX::run(uint8_t session, ScpInfoAccessor& accessor) {
    if (accessor.parameter == nullptr) return SCP_E_INTERNAL;
    if (!m_index.isSet()) {
        uint32_t current = 0;
        bool modified = false;
        (void)accessor.parameter->getCurrentSnapshot(current, modified, m_category.get());
        (void)m_index.set((int32_t)current);
    }
    // The index is the model's to check.
    return accessor.parameter->updateSnapshot(session, m_category.get(), (uint32_t)m_index.get());
}

ScpServerCommandSSUPDATET_EX::ScpServerCommandSSUPDATET_EX() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_category, kSsRequestReply);
    (void)m_elements.append(&m_number, kSsRequestReply);
}

int32_t ScpServerCommandSSUPDATET_EX::run(uint8_t session, ScpInfoAccessor& accessor) {
    if (accessor.parameter == nullptr) return SCP_E_INTERNAL;
    return accessor.parameter->updateSnapshot(session, m_category.get(), m_number.get());
}

}  // namespace SCP
