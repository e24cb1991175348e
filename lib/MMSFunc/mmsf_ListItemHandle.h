// The name by which callers point at one item of a scene, library or file
// list: the item's slot and its file name. A handle is only a claim; a list
// takes it only while that slot still holds an item of that file name.
#ifndef MMSFUNC_MMSF_LISTITEMHANDLE_H
#define MMSFUNC_MMSF_LISTITEMHANDLE_H

#include <string>

#include "klib/klib_status.h"

namespace MMSFUNC {

class ListItemHandle {
public:
    static constexpr unsigned int INDEX_NONE = 0xFFFFFFFF;

    ListItemHandle() {}
    virtual ~ListItemHandle() {}

    // Refuses (0x80000000, unchanged) an index of INDEX_NONE or an empty name.
    kerr_t set(unsigned int index, const std::string& fileName);
    kerr_t clear();
    bool isValid() const { return m_Index != INDEX_NONE && !m_FileName.empty(); }
    unsigned int index() const { return m_Index; }
    const std::string& fileName() const { return m_FileName; }

    // Only two valid handles can be equal: two unset handles are not.
    bool operator==(const ListItemHandle& other) const;
    bool operator!=(const ListItemHandle& other) const { return !(*this == other); }

private:
    unsigned int m_Index = INDEX_NONE;
    std::string m_FileName;
};

}  // namespace MMSFUNC

#endif
