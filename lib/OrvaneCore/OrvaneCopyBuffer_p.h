// The copy buffer's record and the pieces its operations share.
#ifndef ORVANECORE_ORVANECOPYBUFFER_P_H
#define ORVANECORE_ORVANECOPYBUFFER_P_H

#include <map>
#include <string>
#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/mmsf_ChLibraryContentsImplForKR.h"
#include "MMSFunc/mmsf_ListItemHandle.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "klib/KVariant.h"

namespace ORVANE {

typedef std::map<std::string, std::vector<KVariant>> CopyBufferValueMap;
typedef std::map<std::string, std::string> CopyBufferMacroMap;

struct OrvaneCopyBufferRecord {
    OrvaneCopyBufferRecord();
    ~OrvaneCopyBufferRecord();
    // Deep: the user-level block is duplicated (a failed duplicate leaves
    // none).
    OrvaneCopyBufferRecord(const OrvaneCopyBufferRecord& other);
    OrvaneCopyBufferRecord& operator=(const OrvaneCopyBufferRecord& other);
    void clear();

    unsigned int m_BufferedType;
    OrvaneChInfo m_ChInfo;
    MMSFUNC::ChLibraryContentsImplForKR m_ChContents;
    OrvaneChInfo m_ModuleChInfo;
    CopyBufferValueMap m_ModuleValues;
    bool m_SceneCut;
    unsigned int m_SceneCategory;
    std::vector<std::string> m_SceneNumbers;
    bool m_PresetCut;
    unsigned int m_LibraryCategory;
    std::vector<MMSFUNC::ListItemHandle> m_PresetItems;
    bool m_FileCut;
    std::string m_FileDir;
    std::vector<std::string> m_FileNames;
    unsigned char* m_UserLevelData;
    unsigned int m_UserLevelDataSize;
    unsigned int m_UserLevelIndex;
};

// The values of a list of address patterns, captured and written per
// pattern, as the library contents hold them: "/" + field name, then per level node name ":" index (a number,
// "*" for every index, or a macro). Each macro, in ascending text order,
// replaces its first occurrence in the node name and in the index.
class CopyBufferItemContents {
public:
    // 0x80000000 for a null or empty list.
    kerr_t initialize(MMSFUNC::FieldCollection& fields, const char* title, const char* const* patterns,
                      unsigned int count);
    // Empties the map, then stores each pattern's values (defaults with
    // makeDefault) under the pattern text.
    kerr_t store(CopyBufferValueMap& map, const CopyBufferMacroMap& macros, bool makeDefault) const;
    // Writes each pattern of the list that the map holds.
    kerr_t recall(const CopyBufferValueMap& map, const CopyBufferMacroMap& macros) const;
    // The address of a pattern; 0 with an unresolved address when the
    // pattern names no parameter, 0x80000000 for a malformed pattern or an
    // index the level does not have.
    static kerr_t expand(MMSFUNC::FieldCollection& fields, const std::string& pattern,
                         const CopyBufferMacroMap& macros, MMSFUNC::MMSAddress& address);

private:
    MMSFUNC::FieldCollection* m_Fields = nullptr;
    const char* const* m_Patterns = nullptr;
    unsigned int m_Count = 0;
};

}  // namespace ORVANE

#endif
