// Scenes, presets, Dante patches, files and user levels in the copy buffer.
#include <stdio.h>
#include <string.h>

#include <new>
#include <string>

#include "MMSFunc/mmsf_FileList.h"
#include "MMSFunc/mmsf_LibraryList.h"
#include "MMSFunc/mmsf_SceneList.h"
#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneCore/OrvaneCopyBuffer_p.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "fsw/fsw.h"
#include "klib/klib_cfg.h"
#include "klib/klib_string.h"

namespace ORVANE {

namespace copybuffer {
// Each use of the record below follows a null check: without a record, copy and paste calls fail
// and the can-paste calls answer false.
extern OrvaneCopyBufferRecord* g_Record;
extern ICopyBufferLists* g_Lists;
bool onThisPlatform();
}  // namespace copybuffer

using namespace copybuffer;

namespace {

// General user-level functions: scene lists, library lists.
const unsigned int kSceneRight = 0;
// Both rights go to permitted() together with a category index, so a right is checked per scene or
// library category. The paste functions pass the category being pasted into, not the one the items
// came from.
const unsigned int kLibraryRight = 2;
// Levels run from 0 to 4; a higher number is refused before it reaches the export or import calls.
const unsigned int kLevelNum = 5;

// A facade object is built for each query, so this file keeps no answer from one call to the next.
bool permitted(unsigned int function, unsigned int index) {
    return OrvaneUserLevelFacade().isPermitted((GeneralUserLevel)function, index);
}

// A missing provider and a missing list both come back as null, so callers have a single pointer
// to test.
MMSFUNC::ISceneList* sceneListOf(unsigned int category) {
    return g_Lists != nullptr ? g_Lists->sceneList(category) : nullptr;
}
MMSFUNC::ILibraryList* libraryListOf(unsigned int category) {
    return g_Lists != nullptr ? g_Lists->libraryList(category) : nullptr;
}
MMSFUNC::IFileList* fileListOf() { return g_Lists != nullptr ? g_Lists->fileList() : nullptr; }

}  // namespace

// ---------------------------------------------------------- copy and cut

kerr_t OrvaneCopyBuffer::copyListItem(CopyType type, bool cut, unsigned int category, const char* dir,
                                      const char* text, const MMSFUNC::ListItemHandle* item, bool append) {
    if (g_Record == nullptr) return KERR_FAIL;
    // Library items arrive as a handle, scenes and files as text, so a null item means that the
    // text must be there. The refusal comes before the record is touched, which leaves the earlier
    // selection in place.
    if (item != nullptr ? !item->isValid() : text == nullptr) {
        K_LOG("[E] OrvaneCopyBuffer::copyListItem - no item to copy\n");
        return KERR_FAIL;
    }
    OrvaneCopyBufferRecord& r = *g_Record;
    // A null directory is stored as an empty string, which canPasteFile reads as names without a
    // directory prefix.
    const std::string directory = dir != nullptr ? dir : "";
    // Appending needs a buffered selection of the same kind. The switch also asks for the same cut
    // flag and the same category or directory, because the record holds one such value for the
    // whole list. Copying A01 and then appending a cut of A02 therefore starts a new list with A02
    // alone.
    bool keep = append && r.m_BufferedType == type;
    if (keep) {
        switch (type) {
            case COPYTYPE_SCENE: keep = r.m_SceneCut == cut && r.m_SceneCategory == category; break;
            case COPYTYPE_PRESET:
            case COPYTYPE_DANTE_PATCH: keep = r.m_PresetCut == cut && r.m_LibraryCategory == category; break;
            case COPYTYPE_FILE: keep = r.m_FileCut == cut && r.m_FileDir == directory; break;
            default: keep = false; break;
        }
    }
    // The record is cleared before the new fields are set; the other way round would wipe the
    // selection just made.
    if (!keep) r.clear();
    r.m_BufferedType = type;
    switch (type) {
        case COPYTYPE_SCENE:
            r.m_SceneCut = cut;
            r.m_SceneCategory = category;
            r.m_SceneNumbers.push_back(text);
            break;
        case COPYTYPE_PRESET:
        case COPYTYPE_DANTE_PATCH:
            r.m_PresetCut = cut;
            r.m_LibraryCategory = category;
            // The handle is stored by value, so the caller's object need not outlive the call.
            r.m_PresetItems.push_back(*item);
            break;
        default:
            r.m_FileCut = cut;
            r.m_FileDir = directory;
            r.m_FileNames.push_back(text);
            break;
    }
    return 0;
}

// The copy and cut calls differ in one flag. Nothing happens to the source item yet: the flag is
// stored here and handed to the list's own copy call when the selection is pasted.
kerr_t OrvaneCopyBuffer::copyScene(SceneListCategory category, const char* number, bool append) {
    return copyListItem(COPYTYPE_SCENE, false, category, nullptr, number, nullptr, append);
}
kerr_t OrvaneCopyBuffer::cutScene(SceneListCategory category, const char* number, bool append) {
    return copyListItem(COPYTYPE_SCENE, true, category, nullptr, number, nullptr, append);
}
kerr_t OrvaneCopyBuffer::copyPreset(LibraryListCategory category, const MMSFUNC::ListItemHandle& item, bool append) {
    return copyListItem(COPYTYPE_PRESET, false, category, nullptr, nullptr, &item, append);
}
kerr_t OrvaneCopyBuffer::cutPreset(LibraryListCategory category, const MMSFUNC::ListItemHandle& item, bool append) {
    return copyListItem(COPYTYPE_PRESET, true, category, nullptr, nullptr, &item, append);
}
kerr_t OrvaneCopyBuffer::copyDantePatch(LibraryListCategory category, const MMSFUNC::ListItemHandle& item,
                                        bool append) {
    return copyListItem(COPYTYPE_DANTE_PATCH, false, category, nullptr, nullptr, &item, append);
}
kerr_t OrvaneCopyBuffer::cutDantePatch(LibraryListCategory category, const MMSFUNC::ListItemHandle& item,
                                       bool append) {
    return copyListItem(COPYTYPE_DANTE_PATCH, true, category, nullptr, nullptr, &item, append);
}
// Files have no category, so 0 is passed and the directory takes its place in the append test.
kerr_t OrvaneCopyBuffer::copyFile(const char* dir, const char* name, bool append) {
    return copyListItem(COPYTYPE_FILE, false, 0, dir, name, nullptr, append);
}
kerr_t OrvaneCopyBuffer::cutFile(const char* dir, const char* name, bool append) {
    return copyListItem(COPYTYPE_FILE, true, 0, dir, name, nullptr, append);
}

// ------------------------------------------------------------------ scenes

kerr_t OrvaneCopyBuffer::pasteScene(SceneListCategory category, const char* number) {
    if (number == nullptr || g_Record == nullptr) return KERR_FAIL;
    // This is the same code that canPasteScene gives as its reason for a missing right.
    if (!permitted(kSceneRight, category)) return (kerr_t)0x80000006;
    OrvaneCopyBufferRecord& r = *g_Record;
    MMSFUNC::ISceneList* source = sceneListOf(r.m_SceneCategory);
    MMSFUNC::ISceneList* target = sceneListOf(category);
    // An empty number has to be caught before number + 1 is read, since that would point past the
    // terminator.
    if (number[0] == '\0') {
        K_LOG("[E] OrvaneCopyBuffer::pasteScene - empty scene number\n");
        return KERR_FAIL;
    }
    // The first character is kept as it is and the rest is read as a decimal number: "A05" gives
    // 'A' and 5.
    uint32_t first = 0;
    if (klib_strntoul(&first, number + 1, nullptr, 10, (uint32_t)strlen(number + 1)) < 0) {
        K_LOG("[E] OrvaneCopyBuffer::pasteScene - scene number out of range\n");
        return KERR_FAIL;
    }
    kerr_t result = 0;
    const bool cut = r.m_SceneCut;
    // The loop runs over a copy of the list, so it does not depend on the record while the scene
    // list does its work.
    const std::vector<std::string> numbers = r.m_SceneNumbers;
    uint32_t counter = first;
    for (const std::string& from : numbers) {
        // Twelve bytes hold the letter, the ten digits a 32-bit number can have, and the
        // terminator.
        char to[12];
        // Scenes land on consecutive numbers in the order they were buffered: three scenes pasted
        // at A05 go to A05, A06 and A07. Two digits are a minimum, so 7 becomes 07 and 100 keeps
        // its three digits.
        snprintf(to, sizeof to, "%c%02u", number[0], (unsigned int)counter);
        ++counter;
        // A failed copy does not end the loop; the remaining scenes are still tried and the
        // failure shows in the result.
        if (source != nullptr && target != nullptr && target->copy(*source, from.c_str(), to, cut) < 0)
            result = KERR_FAIL;
    }
    // A cut selection is used up by one paste, while a copied one stays for further pastes.
    if (cut) r.clear();
    return result;
}

// Reason 0 means yes. The first obstacle found decides the reason, and a null reason pointer is
// accepted.
bool OrvaneCopyBuffer::canPasteScene(SceneListCategory category, const char* number, unsigned int* reason) {
    if (g_Record == nullptr) return false;
    const OrvaneCopyBufferRecord& r = *g_Record;
    auto answer = [&](unsigned int code) {
        if (reason != nullptr) *reason = code;
        return code == 0;
    };
    MMSFUNC::ISceneList* source = sceneListOf(r.m_SceneCategory);
    if (source == nullptr || r.m_BufferedType != COPYTYPE_SCENE) return answer(0x80000002);
    if (!permitted(kSceneRight, category)) return answer(0x80000006);
    // Scenes are looked up again at this point, so one that has left its list since it was copied
    // makes the answer no.
    for (const std::string& n : r.m_SceneNumbers)
        if (!source->isValid(source->find(n.c_str()))) return answer(0x80000002);
    // Pasting a scene onto itself gives 4 for a copy and 5 for a cut. The comparison uses the one
    // target number given by the caller, and a null number skips it.
    if (category == r.m_SceneCategory && number != nullptr)
        for (const std::string& n : r.m_SceneNumbers)
            if (n == number) return answer(r.m_SceneCut ? 5 : 4);
    return answer(0);
}

// ---------------------------------------------------- presets, Dante patches

kerr_t OrvaneCopyBuffer::pasteLibrary(LibraryListCategory category) {
    // Presets and Dante patches share this path because both keep their handles in m_PresetItems.
    // The kind of the buffered items is compared in canPasteLibrary, not here.
    if (g_Record == nullptr) return KERR_FAIL;
    if (!permitted(kLibraryRight, category)) return (kerr_t)0x80000006;
    OrvaneCopyBufferRecord& r = *g_Record;
    MMSFUNC::ILibraryList* source = libraryListOf(r.m_LibraryCategory);
    MMSFUNC::ILibraryList* target = libraryListOf(category);
    kerr_t result = 0;
    const bool cut = r.m_PresetCut;
    const std::vector<MMSFUNC::ListItemHandle> items = r.m_PresetItems;
    for (const MMSFUNC::ListItemHandle& item : items) {
        MMSFUNC::ListItemHandle made;
        if (source != nullptr && target != nullptr && target->copy(*source, item, made, cut) < 0) result = KERR_FAIL;
    }
    if (cut) r.clear();
    return result;
}

bool OrvaneCopyBuffer::canPasteLibrary(CopyType type, LibraryListCategory category, unsigned int* reason) {
    if (g_Record == nullptr) return false;
    const OrvaneCopyBufferRecord& r = *g_Record;
    auto answer = [&](unsigned int code) {
        if (reason != nullptr) *reason = code;
        return code == 0;
    };
    MMSFUNC::ILibraryList* source = libraryListOf(r.m_LibraryCategory);
    if (source == nullptr || r.m_BufferedType != type) return answer(0x80000002);
    if (!permitted(kLibraryRight, category)) return answer(0x80000006);
    for (const MMSFUNC::ListItemHandle& item : r.m_PresetItems)
        if (!source->isValid(item)) return answer(0x80000002);
    // Cutting within one category is refused, while copying within it is allowed.
    if (category == r.m_LibraryCategory && r.m_PresetCut) return answer(5);
    return answer(0);
}

kerr_t OrvaneCopyBuffer::pastePreset(LibraryListCategory category) { return pasteLibrary(category); }
kerr_t OrvaneCopyBuffer::pasteDantePatch(LibraryListCategory category) { return pasteLibrary(category); }
bool OrvaneCopyBuffer::canPastePreset(LibraryListCategory category, unsigned int* reason) {
    return canPasteLibrary(COPYTYPE_PRESET, category, reason);
}
bool OrvaneCopyBuffer::canPasteDantePatch(LibraryListCategory category, unsigned int* reason) {
    return canPasteLibrary(COPYTYPE_DANTE_PATCH, category, reason);
}

// ------------------------------------------------------------------- files

kerr_t OrvaneCopyBuffer::pasteFile() {
    if (g_Record == nullptr) return KERR_FAIL;
    OrvaneCopyBufferRecord& r = *g_Record;
    // The list's copy call below gets the source directory and name but no destination, so the
    // file list decides where the file lands.
    MMSFUNC::IFileList* list = fileListOf();
    kerr_t result = 0;
    const bool cut = r.m_FileCut;
    const std::string dir = r.m_FileDir;
    const std::vector<std::string> names = r.m_FileNames;
    for (const std::string& name : names) {
        MMSFUNC::ListItemHandle made;
        if (list != nullptr && list->copy(dir.c_str(), name.c_str(), made, cut) < 0) result = KERR_FAIL;
    }
    if (cut) r.clear();
    return result;
}

bool OrvaneCopyBuffer::canPasteFile(unsigned int* reason) {
    if (g_Record == nullptr) return false;
    const OrvaneCopyBufferRecord& r = *g_Record;
    auto answer = [&](unsigned int code) {
        if (reason != nullptr) *reason = code;
        return code == 0;
    };
    if (r.m_BufferedType != COPYTYPE_FILE) return answer(0x80000002);
    // An empty directory must not produce a leading slash: "a" in "songs" becomes "songs/a", and
    // without a directory it stays "a".
    const std::string prefix = r.m_FileDir.empty() ? std::string() : r.m_FileDir + "/";
    for (const std::string& name : r.m_FileNames) {
        // The attribute value is not used; reading it serves as the test that the file is still
        // there.
        uint32_t attribute = 0;
        if (fsw_getAttribute(&attribute, (prefix + name).c_str()) < 0) return answer(0x80000002);
    }
    return answer(0);
}

// ------------------------------------------------------------- user levels

kerr_t OrvaneCopyBuffer::copyUserLevel(unsigned int level) {
    if (level >= kLevelNum || g_Record == nullptr) return KERR_FAIL;
    OrvaneCopyBufferRecord& r = *g_Record;
    // Contents of another kind are dropped at once, but an earlier user-level block stays until
    // its replacement is complete.
    if (r.m_BufferedType != COPYTYPE_USER_LEVEL) r.clear();
    IExclusiveUserLevel* object = OrvaneUserLevelFacade().userLevel();
    if (object == nullptr) return KERR_FAIL;
    unsigned int size = 0;
    if (object->getExportDataSize(size) < 0 || size == 0) return KERR_FAIL;
    // With nothrow, a failed allocation comes back as null and is reported as a status instead of
    // an exception.
    unsigned char* block = new (std::nothrow) unsigned char[size];
    if (block == nullptr) return KERR_FAIL;
    if (object->exportData(block, size, level) < 0) {
        delete[] block;
        return KERR_FAIL;
    }
    // The old block is freed once the export has succeeded, and from here the record owns the new
    // one. It was made with new[], so it has to be released with delete[].
    delete[] r.m_UserLevelData;
    r.m_UserLevelData = block;
    r.m_UserLevelDataSize = size;
    r.m_UserLevelIndex = level;
    r.m_BufferedType = COPYTYPE_USER_LEVEL;
    return 0;
}

kerr_t OrvaneCopyBuffer::pasteUserLevel(unsigned int level) {
    // The level given here is the destination and may differ from m_UserLevelIndex, which is how
    // one level's settings reach another.
    if (level >= kLevelNum || g_Record == nullptr || g_Record->m_UserLevelData == nullptr) return KERR_FAIL;
    IExclusiveUserLevel* object = OrvaneUserLevelFacade().userLevel();
    if (object == nullptr) return KERR_FAIL;
    return object->importData(g_Record->m_UserLevelData, g_Record->m_UserLevelDataSize, level) < 0 ? KERR_FAIL : 0;
}

bool OrvaneCopyBuffer::canPasteUserLevel(unsigned int level, unsigned int* reason) {
    if (g_Record == nullptr) return false;
    const unsigned int code = level >= kLevelNum                                 ? 0x80000002u
                              : g_Record->m_BufferedType == COPYTYPE_USER_LEVEL ? 0u
                                                                                 : 0x80000002u;
    if (reason != nullptr) *reason = code;
    return code == 0;
}

kerr_t OrvaneCopyBuffer::recallUserLevelTemplate(unsigned int templateIndex, unsigned int level) {
    // The upper bound of 2 also keeps the index inside the three entries of kEntry.
    if (templateIndex > 2 || level >= kLevelNum) return KERR_FAIL;
    IExclusiveUserLevel* object = OrvaneUserLevelFacade().userLevel();
    if (object == nullptr) return KERR_FAIL;
    const char* file = onThisPlatform() ? "Template.rv8u" : "Template.kru";
    // Templates count down through the file's entries: template 0 reads entry 4, 1 reads entry 3
    // and 2 reads entry 2.
    static const unsigned int kEntry[] = {4, 3, 2};
    return object->importFromFile(file, 1, kEntry[templateIndex], level) < 0 ? KERR_FAIL : 0;
}

}  // namespace ORVANE
