/*
 * Each command turns the uniform execute call into one LinkBase entry point, joining the address
 * passed for that link with the value and options held since construction. The link's status is
 * returned unchanged, so weighing it is left to the caller.
 */
#include "ParameterLink/PrmCommand.h"

#include "ParameterLink/LinkBase.h"

namespace ParameterProc {

kerr_t SetPrmCommand::execute(LinkBase* link, const char* unit, const char* field, const char* root,
                              const unsigned int* address, unsigned int levels) {
    return link->setPrmFast(m_Value, unit, field, root, address, m_Index, levels, m_Option1, m_Option2, m_Option3,
                            m_Option4, m_Id, m_Checker);
}

kerr_t GetPrmCommand::execute(LinkBase* link, const char* unit, const char* field, const char* root,
                              const unsigned int* address, unsigned int levels) {
    return link->getPrmFast(m_Value, m_Changed, unit, field, root, address, m_Index, levels, m_Option, m_Id);
}

kerr_t MinMaxPrmCommand::execute(LinkBase* link, const char* unit, const char* field, const char* root,
                                 const unsigned int* address, unsigned int levels) {
    // No index goes along: a limit is asked by address alone.
    return link->getPrmMinMaxFast(m_Value, m_Maximum, unit, field, root, address, levels);
}

}  // namespace ParameterProc
