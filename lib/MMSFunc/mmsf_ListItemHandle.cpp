/*
 * Sets, clears and compares list item handles; set() checks both parts before it writes either, so
 * a handle goes from unset to valid in one step.
 */
#include "MMSFunc/mmsf_ListItemHandle.h"

#include "MMSFunc/MMSFuncStatus.h"

namespace MMSFUNC {

kerr_t ListItemHandle::set(unsigned int index, const std::string& fileName) {
    if (index == INDEX_NONE || fileName.empty()) return MMSFUNC_E_GENERAL;
    m_Index = index;
    m_FileName = fileName;
    return MMSFUNC_OK;
}

kerr_t ListItemHandle::clear() {
    m_Index = INDEX_NONE;
    m_FileName.clear();
    return MMSFUNC_OK;
}

bool ListItemHandle::operator==(const ListItemHandle& other) const {
    return m_Index == other.m_Index && m_FileName == other.m_FileName && m_Index != INDEX_NONE &&
           !m_FileName.empty();
}

}  // namespace MMSFUNC
