// The copy buffer's record and the pieces its operations share.
#ifndef ORVANECORE_ORVANECOPYBUFFER_P_H
#define ORVANECORE_ORVANECOPYBUFFER_P_H

#include <string>
#include <vector>

#include "MMSFunc/mmsf_LibraryItemContents.h"
#include "MMSFunc/config/mmsf_ChLibraryContentsImplForKR.h"
#include "MMSFunc/mmsf_ListItemHandle.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "klib/KVariant.h"

namespace ORVANE {

// Values per address pattern, and the macros replaced in the patterns.
typedef MMSFUNC::LibraryContentsMap CopyBufferValueMap;
typedef MMSFUNC::LibraryPatternMap CopyBufferMacroMap;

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

}  // namespace ORVANE

#endif
