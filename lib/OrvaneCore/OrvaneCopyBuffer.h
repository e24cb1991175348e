// The process-wide copy-and-paste buffer of the console core: one hidden
// record, alive from initialize() to finalize(), that holds one thing at a
// time: a whole channel, one processing module of a channel, scenes, library
// presets, Dante patch library items, files or the rights of a user level.
//
// Channel and module copies carry what the copy-type table of the console
// family names: a whole channel goes through the channel-library contents, a
// module through its list of address patterns, whose values are kept per
// pattern and written back with the pattern's macros replaced for the target.
// Scenes, presets and files are only remembered at copy time; a paste copies
// or moves them through the lists.
//
// No lock of its own: the GUI thread is the only caller. The fields and lists
// lock themselves on every call.
#ifndef ORVANECORE_ORVANECOPYBUFFER_H
#define ORVANECORE_ORVANECOPYBUFFER_H

#include "MMSFunc/mmsf_ListItemHandle.h"
#include "klib/klib_status.h"

namespace MMSFUNC {
class FieldCollection;
class IFileList;
class ILibraryList;
class ISceneList;
}  // namespace MMSFUNC

namespace ORVANE {

class OrvaneChInfo;
struct OrvaneCopyBufferRecord;

// Where the buffer finds the scene, library and file lists it pastes through.
class ICopyBufferLists {
public:
    virtual ~ICopyBufferLists() {}
    // Null when there is no list of that category.
    virtual MMSFUNC::ISceneList* sceneList(unsigned int category) = 0;
    virtual MMSFUNC::ILibraryList* libraryList(unsigned int category) = 0;
    virtual MMSFUNC::IFileList* fileList() = 0;
};

class OrvaneCopyBuffer {
public:
    enum CopyType : unsigned int {
        COPYTYPE_NONE = 0,
        COPYTYPE_CH = 1,
        COPYTYPE_CH_WITH_SEND = 2,
        COPYTYPE_LABEL = 3,
        COPYTYPE_INPUT = 4,
        COPYTYPE_EQ = 5,
        COPYTYPE_GATE = 6,
        COPYTYPE_COMP = 7,
        COPYTYPE_LEVELER = 8,
        COPYTYPE_DUCKER = 9,
        COPYTYPE_FX = 10,
        COPYTYPE_GEQ = 11,
        COPYTYPE_SEND_TO = 12,
        COPYTYPE_SEND_FROM = 13,
        COPYTYPE_ASSIGN = 14,
        COPYTYPE_OUTPUT = 15,
        COPYTYPE_DCA_ASSIGN = 16,
        COPYTYPE_DELAY = 17,
        COPYTYPE_SCENE = 18,
        COPYTYPE_PRESET = 19,
        COPYTYPE_DANTE_PATCH = 20,
        COPYTYPE_FILE = 21,
        COPYTYPE_USER_LEVEL = 22,
        COPYTYPE_NUM = 23,
    };

    enum TransferMode : unsigned int {
        MODE_COPY = 0,
        MODE_PASTE = 1,
        MODE_COPY_DEFAULT = 2,
        MODE_PASTE_DEFAULT = 3,
    };

    // Columns of the groups, by channel category.
    enum : unsigned int { GROUP_COLUMNS = 12 };

    struct CopyTypeTable {
        unsigned int m_Type;
        unsigned int m_Group[GROUP_COLUMNS];
        const char* const* m_Addresses;
        unsigned int m_AddressNum;
    };
    static const CopyTypeTable m_CopyTypeTable_DRAV[COPYTYPE_NUM];
    static const CopyTypeTable m_CopyTypeTable_KR[COPYTYPE_NUM];

    // Scene-list categories: 0 bank A, 1 bank B. Library-list categories:
    // 0 "BankA", 1 "BankB", 2 "Dante".
    typedef unsigned int SceneListCategory;
    typedef unsigned int LibraryListCategory;

    // A fader level moved by an offset onto the fader-level steps.
    typedef int (*FaderLevelRounding)(int level, int offset);
    // Told, on the writing thread, of a channel that a paste, compare or
    // reset to defaults has written. Those writes are imports, which wake
    // no subscriber of their own.
    typedef void (*ChannelWritten)(const OrvaneChInfo& ch);

    // ------------------------------------------------------------ record
    // Chooses the table (first call only) and makes the record; 0x80000000
    // when there is one already or it cannot be made.
    static kerr_t initialize();
    static kerr_t finalize();
    static kerr_t clear();
    // For a test program whose cases stand for programs on other product
    // types: the next initialize chooses the table again.
    static void test_ResetTable();

    static bool canCopyCh(CopyType type, const OrvaneChInfo& ch);
    static bool canPasteCh(const OrvaneChInfo& ch);
    static bool canCompareCh(const OrvaneChInfo& ch);
    // The buffered type; ch receives the source channel of types 1 to 17,
    // else null. Without a record 0, ch untouched.
    static CopyType bufferedType(const OrvaneChInfo** ch);

    // ------------------------------------------------- channels and modules
    // Results: 0 done, 3 pasted partially, 0x80000000 failure, 0x80000001
    // not copyable from that channel, 0x80000002 not pastable there or
    // nothing left, 0x80000006 not permitted by the user level.
    static kerr_t copyCH(CopyType type, const OrvaneChInfo& ch);
    static kerr_t pasteCH(const OrvaneChInfo& ch);
    // Exchanges the channel's settings of the buffered type with the buffer.
    static kerr_t compareCH(const OrvaneChInfo& ch);
    // Sets the channel or module to its defaults; the buffer stays.
    static kerr_t recallCHDefault(CopyType type, const OrvaneChInfo& ch);

    // ------------------------------------------------------------- lists
    static kerr_t copyScene(SceneListCategory category, const char* number, bool append);
    static kerr_t cutScene(SceneListCategory category, const char* number, bool append);
    static kerr_t pasteScene(SceneListCategory category, const char* number);
    // Reason: 0, 4 onto one of the copied scenes, 5 cut items into their own
    // place, 0x80000002 nothing suitable, 0x80000006 not permitted.
    static bool canPasteScene(SceneListCategory category, const char* number, unsigned int* reason);

    static kerr_t copyPreset(LibraryListCategory category, const MMSFUNC::ListItemHandle& item, bool append);
    static kerr_t cutPreset(LibraryListCategory category, const MMSFUNC::ListItemHandle& item, bool append);
    static kerr_t pastePreset(LibraryListCategory category);
    static bool canPastePreset(LibraryListCategory category, unsigned int* reason);

    static kerr_t copyDantePatch(LibraryListCategory category, const MMSFUNC::ListItemHandle& item, bool append);
    static kerr_t cutDantePatch(LibraryListCategory category, const MMSFUNC::ListItemHandle& item, bool append);
    static kerr_t pasteDantePatch(LibraryListCategory category);
    static bool canPasteDantePatch(LibraryListCategory category, unsigned int* reason);

    static kerr_t copyFile(const char* dir, const char* name, bool append);
    static kerr_t cutFile(const char* dir, const char* name, bool append);
    static kerr_t pasteFile();
    static bool canPasteFile(unsigned int* reason);

    static kerr_t copyUserLevel(unsigned int level);
    static kerr_t pasteUserLevel(unsigned int level);
    static bool canPasteUserLevel(unsigned int level, unsigned int* reason);
    static kerr_t recallUserLevelTemplate(unsigned int templateIndex, unsigned int level);

    // --------------------------------------------------------- services
    // The lists the list operations reach (the process-wide memory lists
    // until set); returns the previous. Without lists every list is missing.
    static ICopyBufferLists* setLists(ICopyBufferLists* lists);
    // The fader-level rounding (the link utility's until set); returns the
    // previous. Without one a linked mono level does not follow a paste.
    static FaderLevelRounding setFaderLevelRounding(FaderLevelRounding rounding);
    // Whom a written channel is told to (nobody until set); returns the previous.
    static ChannelWritten setChannelWritten(ChannelWritten notice);

    // The channel's column of the groups, or -1.
    static int groupColumn(const OrvaneChInfo& ch);

private:
    static kerr_t transferCH(TransferMode mode, CopyType type, OrvaneCopyBufferRecord& record,
                             MMSFUNC::FieldCollection& fields, const OrvaneChInfo& ch);
    static kerr_t copyListItem(CopyType type, bool cut, unsigned int category, const char* dir, const char* text,
                               const MMSFUNC::ListItemHandle* item, bool append);
    static kerr_t pasteLibrary(LibraryListCategory category);
    static bool canPasteLibrary(CopyType type, LibraryListCategory category, unsigned int* reason);
};

}  // namespace ORVANE

#endif
