/*
 * Gives the client its associate sequence once negotiation is done, and hands the device's set
 * version and product name to the parameter list. SetParameterBex has to come first: it gives the
 * sequence its list, and a set version stored earlier isn't passed on afterwards.
 */
#include "OrvaneBex/OrvaneScpClientApps/Bex/ScpSynchronizeObserver_Bex.h"

#include <string.h>

namespace ORVANE {

// Only 32 and 64 channels have a mode; for another count out is left alone and the callers give
// up.
bool ScpAssociateSequence_Bex::mode(uint32_t& out) const {
    if (m_channels == 32) out = ScpParameterList_Bex::MODE_32;
    else if (m_channels == 64) out = ScpParameterList_Bex::MODE_64;
    else return false;
    return true;
}

// Adds up the counts of the command rows, for example 243 for m_oAssociateCommand32. Without a
// list or a known channel count the result is 0.
uint32_t ScpAssociateSequence_Bex::getCommandNum() const {
    uint32_t m = 0;
    if (!m_pList || !mode(m)) return 0;
    const T_ASSOCIATE_ITEMS* table = m_pList->getAssociateCommandTable(m);
    const uint32_t rows = m_pList->getAssociateCommandCount(m);
    if (!table) return 0;
    uint32_t total = 0;
    for (uint32_t r = 0; r < rows; ++r) total += table[r].count;
    return total;
}

int32_t ScpAssociateSequence_Bex::getCommand(SCP::ScpSequenceItem& item, uint32_t step) const {
    uint32_t m = 0;
    if (!m_pList || !mode(m) || step > getCommandNum()) return (int32_t)0x80000000;
    ScpParameterList_Bex* list = m_pList;
    // The lambda keeps m, so parameter numbers are looked up in the same mode that chose the
    // command table.
    return fillAssociateStep(item, list->getAssociateCommandTable(m), list->getAssociateCommandCount(m), step,
                             [list, m](uint32_t paramNo) { return list->getAddressIndexByCommandNo(m, paramNo); });
}

void ScpSynchronizeObserver_Bex::onNegotiated(SCP::IScpClient& client) { (void)client.associate(true, &m_associate); }

void ScpSynchronizeObserver_Bex::onAssociated(SCP::IScpClient& client) { (void)client.isAssociated(); }

void ScpSynchronizeObserver_Bex::SetParameterBex(ScpParameter_Bex* parameter) {
    m_pParameter = parameter;
    if (!parameter) return;
    m_associate.setParameterList(parameter->list());
}

int32_t ScpSynchronizeObserver_Bex::StoreScpParameterSetVer(const char* text, uint32_t length) {
    if (!text) return 0;
    memset(m_setVer, 0, sizeof m_setVer);
    strncpy(m_setVer, text, TEXT_CHARS);
    // The buffer holds what was copied: a longer length would read past it.
    if (m_pParameter && m_pParameter->list())
        (void)m_pParameter->list()->setParamSetVer(m_setVer, length < sizeof m_setVer ? length : sizeof m_setVer);
    return 0;
}

int32_t ScpSynchronizeObserver_Bex::StoreScpParameterProductName(const char* text, uint32_t length) {
    // Unlike a set version, a product name is refused when there is no parameter object, and a
    // null text is an error.
    if (!text || length == 0 || !m_pParameter) return (int32_t)0x80000000;
    memset(m_productName, 0, sizeof m_productName);
    strncpy(m_productName, text, TEXT_CHARS);
    if (m_pParameter->list())
        (void)m_pParameter->list()->setProductName(m_productName,
                                                   length < sizeof m_productName ? length : sizeof m_productName);
    return 0;
}

}  // namespace ORVANE
