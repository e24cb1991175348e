// The copy buffer's record, its copy-type tables and the can-questions.
#include "OrvaneCore/OrvaneCopyBuffer.h"

#include <string.h>

#include <new>

#include "OrvaneCore/OrvaneCopyBuffer_p.h"
#include "OrvaneCore/OrvaneCoreShared_p.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneMMS/OrvaneMMSLinkUtility.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// ------------------------------------------------------------- patterns
#define CB_CH "/Mixing/#TYPE:#CH/"
// Neighbouring string literals are joined by the compiler, so CB_LABEL "Name:0" becomes
// "/Mixing/#TYPE:#CH/Label:0/Name:0". The # words sit inside the literals, where the preprocessor
// leaves them alone.
#define CB_LABEL CB_CH "Label:0/"
const char* const kLabel[] = {CB_LABEL "Category:0", CB_LABEL "Name:0", CB_LABEL "Color:0", CB_LABEL "Icon:0"};

// Two address spaces meet in this list: phase and gain hang on the channel, while 48V and the head
// amp gain hang on an input port, named by #DEST and #PORT instead of #TYPE and #CH.
const char* const kInput[] = {
    CB_CH "Input:0/Phase:0",
    CB_CH "Input:0/Gain:0",
    "/Processing/#DEST:0/InputPort:#PORT/HeadAmp:0/48V:0",
    "/Processing/#DEST:0/InputPort:#PORT/HeadAmp:0/Gain:0",
};

#define CB_PEQ CB_CH "PEQ:0/"
// Expands to twenty paths under the prefix p. p has to be a string literal, or a macro that gives
// one, since it is joined to the text that follows it.
#define CB_FILTERS(p)                                                                                         \
    p "HPF:0/On:0", p "HPF:0/Frequency:0", p "HPF:0/Slope:0", p "LPF:0/On:0", p "LPF:0/Frequency:0",           \
        p "LPF:0/Slope:0", p "BandL:0/Type:0", p "BandL:0/HPFOn:0", p "BandL:0/Frequency:0", p "BandL:0/Gain:0", \
        p "BandL:0/Q:0", p "Band:*/Type:0", p "Band:*/Frequency:0", p "Band:*/Gain:0", p "Band:*/Q:0",          \
        p "BandH:0/Type:0", p "BandH:0/LPFOn:0", p "BandH:0/Frequency:0", p "BandH:0/Gain:0", p "BandH:0/Q:0"
// The filter set is listed twice, once for the live bank and once for OneKnobBackup, so both
// travel together. The one-knob depth stands last, behind both sets and apart from the one-knob
// switch and mode; a walk from the front reaches it after the filters.
const char* const kEq[] = {
    CB_PEQ "On:0",
    CB_PEQ "Bank:0/Type:0",
    CB_PEQ "Bank:0/OneKnob:0/On:0",
    CB_PEQ "Bank:0/OneKnob:0/Mode:0",
    CB_FILTERS(CB_PEQ "Bank:0/"),
    CB_FILTERS(CB_PEQ "OneKnobBackup:0/"),
    CB_PEQ "Bank:0/OneKnob:0/Depth:0",
};

#define CB_GATE CB_CH "Gate:0/"
// Five paths for one dynamics node. The DRAV list uses it for Gate and for Ducking, the KR list
// for Gate alone, which makes 12 paths against 7.
#define CB_GATE_BANK(p) p "Threshold:0", p "Attack:0", p "Range:0", p "Hold:0", p "Decay:0"
const char* const kGate_DRAV[] = {
    CB_GATE "On:0",
    CB_GATE "Bank:0/Type:0",
    CB_GATE_BANK(CB_GATE "Bank:0/Gate:0/"),
    CB_GATE_BANK(CB_GATE "Bank:0/Ducking:0/"),
};
const char* const kGate_KR[] = {
    CB_GATE "On:0",
    CB_GATE "Bank:0/Type:0",
    CB_GATE_BANK(CB_GATE "Bank:0/Gate:0/"),
};

#define CB_COMP CB_CH "Comp:0/"
// The ten paths both compressor lists share; the KR list adds four for the de-esser. A path added
// here reaches both tables.
#define CB_COMP_HEAD                                                                                  \
    CB_COMP "On:0", CB_COMP "Bank:0/Type:0", CB_COMP "Bank:0/OneKnob:0/On:0", CB_COMP "Bank:0/OneKnob:0/Depth:0", \
        CB_COMP "Bank:0/Compressor:0/Threshold:0", CB_COMP "Bank:0/Compressor:0/Attack:0",            \
        CB_COMP "Bank:0/Compressor:0/Release:0", CB_COMP "Bank:0/Compressor:0/Ratio:0",               \
        CB_COMP "Bank:0/Compressor:0/Knee:0", CB_COMP "Bank:0/Compressor:0/Gain:0"
const char* const kComp_DRAV[] = {CB_COMP_HEAD};
const char* const kComp_KR[] = {
    CB_COMP_HEAD,
    CB_COMP "Bank:0/DeEsser:0/Threshold:0",
    CB_COMP "Bank:0/DeEsser:0/Frequency:0",
    CB_COMP "Bank:0/DeEsser:0/Q:0",
    CB_COMP "Bank:0/DeEsser:0/Type:0",
};

const char* const kLeveler[] = {CB_CH "Leveler:0/On:0", CB_CH "Leveler:0/Threshold:0", CB_CH "Leveler:0/Gain:0"};
const char* const kDucker[] = {CB_CH "Ducker:0/On:0", CB_CH "Ducker:0/Threshold:0", CB_CH "Ducker:0/Range:0",
                               CB_CH "Ducker:0/Release:0", CB_CH "Ducker:0/Gain:0"};

#define CB_FX "/FX/#FXCAT:#FXID/"
// Addressed by effect category and number, not by channel, so #TYPE and #CH do not occur in these
// paths.
const char* const kFx[] = {CB_FX "Bypass:0", CB_FX "MixBalance:0", CB_FX "Param:0/PluginName:0",
                           CB_FX "Param:0/LibraryName:0", CB_FX "Param:0/Bank:0/Value:*"};

const char* const kGeq[] = {CB_CH "GEQ:0/On:0", CB_CH "GEQ:0/Band:*/Gain:0"};

const char* const kSendTo_DRAV[] = {
    CB_CH "ToMix:*/Level:0",    CB_CH "ToMix:*/Pan:0",      CB_CH "ToMix:*/On:0",    CB_CH "ToMix:*/Pre:0",
    CB_CH "ToFX:*/Level:0",     CB_CH "ToFX:*/On:0",        CB_CH "ToFX:*/Pre:0",    CB_CH "ToMatrix:*/Level:0",
    CB_CH "ToMatrix:*/Pan:0",   CB_CH "ToMatrix:*/On:0",    CB_CH "ToMatrix:*/Pre:0",
};
// Adds ToStMix and ToMono to the DRAV destinations. The fields are not the same for each
// destination: ToMono has neither Pan nor Pre, and ToMatrix has no Pre here although the DRAV list
// has one.
const char* const kSendTo_KR[] = {
    CB_CH "ToMix:*/Level:0",   CB_CH "ToMix:*/Pan:0",    CB_CH "ToMix:*/On:0",      CB_CH "ToMix:*/Pre:0",
    CB_CH "ToStMix:*/Level:0", CB_CH "ToStMix:*/Pan:0",  CB_CH "ToStMix:*/On:0",    CB_CH "ToStMix:*/Pre:0",
    CB_CH "ToFX:*/Level:0",    CB_CH "ToFX:*/On:0",      CB_CH "ToFX:*/Pre:0",      CB_CH "ToMono:*/Level:0",
    CB_CH "ToMono:*/On:0",     CB_CH "ToMatrix:*/Level:0", CB_CH "ToMatrix:*/Pan:0", CB_CH "ToMatrix:*/On:0",
};

#define CB_FROM(node) "/Mixing/" node ":*/To#SEND:#SNDCH/"
#define CB_FROM4(node) CB_FROM(node) "Level:0", CB_FROM(node) "Pan:0", CB_FROM(node) "On:0", CB_FROM(node) "Pre:0"
// As CB_FROM4 but without Pre, for the source nodes whose sends are listed with no pre switch.
#define CB_FROM3(node) CB_FROM(node) "Level:0", CB_FROM(node) "Pan:0", CB_FROM(node) "On:0"
const char* const kSendFrom_DRAV[] = {CB_FROM4("InputChannel"), CB_FROM4("StInChannel"), CB_FROM4("FxRtnChannel"),
                                      CB_FROM4("Mix"), CB_FROM4("Stereo")};
const char* const kSendFrom_KR[] = {CB_FROM4("InputChannel"), CB_FROM4("StInChannel"), CB_FROM4("FxRtnChannel"),
                                    CB_FROM4("Group"),        CB_FROM3("Mix"),         CB_FROM3("StMix"),
                                    CB_FROM3("Stereo"),       CB_FROM3("Mono")};

const char* const kAssign_DRAV[] = {CB_CH "ToStereo:0/Pan:0", CB_CH "ToStereo:0/Assign:0"};
const char* const kAssign_KR[] = {CB_CH "ToMono:0/Level:0",   CB_CH "ToMono:0/On:0",     CB_CH "ToStereo:0/Pan:0",
                                  CB_CH "ToStereo:0/Assign:0", CB_CH "SubGroup:*/Assign:0", CB_CH "DCAGroup:*/Assign:0"};

// ToStereo Assign is also in the assign lists, yet it is not handled twice for one channel: in
// both tables no column has a group in row 14 and in row 15 at once.
const char* const kOutput_DRAV[] = {CB_CH "ToStereo:0/Assign:0", CB_CH "Output:0/Balance:0"};
const char* const kOutput_KR[] = {CB_CH "ToStereo:0/Assign:0", CB_CH "Output:0/Balance:0", CB_CH "Output:0/Phase:0",
                                  CB_CH "Output:0/Gain:0"};

// Here #CH stands at the DCA group and the channel numbers are wildcards, the reverse of the
// DCAGroup:* path in kAssign_KR.
const char* const kDcaAssign[] = {"/Mixing/InputChannel:*/DCAGroup:#CH/Assign:0",
                                  "/Mixing/FxRtnChannel:*/DCAGroup:#CH/Assign:0"};

const char* const kDelay[] = {CB_CH "Delay:0/On:0", CB_CH "Delay:0/Time:0"};

// Fills two fields of a row at once, the list and its length, so the two cannot drift apart. The
// argument has to be the array itself: with a pointer, sizeof would give a wrong length. kLabel
// gives 4.
#define CB_LIST(a) a, (unsigned int)(sizeof(a) / sizeof(a[0]))
#define CB_NONE nullptr, 0u

// The product types of this platform.

}  // namespace

// Columns: CH, CH extension, STIN, FX, DAW, AUX, AUX extension, MATRIX,
// STEREO, SUB, FXBUS, DCA.
const OrvaneCopyBuffer::CopyTypeTable OrvaneCopyBuffer::m_CopyTypeTable_DRAV[COPYTYPE_NUM] = {
    {0, {0}, CB_NONE},
    {1, {1, 0, 3, 3, 0, 6, 0, 8, 9, 0, 11, 0}, CB_NONE},
    {2, {0, 0, 0, 0, 0, 22, 0, 24, 0, 0, 27, 0}, CB_NONE},
    {3, {33, 0, 33, 33, 0, 38, 0, 38, 38, 0, 43, 0}, CB_LIST(kLabel)},
    {4, {49, 0, 49, 49, 0, 0, 0, 0, 0, 0, 0, 0}, CB_LIST(kInput)},
    {5, {65, 0, 67, 67, 0, 70, 0, 70, 70, 0, 0, 0}, CB_LIST(kEq)},
    {6, {81, 0, 81, 81, 0, 0, 0, 0, 0, 0, 0, 0}, CB_LIST(kGate_DRAV)},
    {7, {97, 0, 97, 97, 0, 102, 0, 102, 102, 0, 0, 0}, CB_LIST(kComp_DRAV)},
    {8, {0}, CB_NONE},
    {9, {0}, CB_NONE},
    {10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 155, 0}, CB_LIST(kFx)},
    {11, {0, 0, 0, 0, 0, 166, 0, 0, 166, 0, 0, 0}, CB_LIST(kGeq)},
    {12, {177, 0, 177, 177, 0, 182, 0, 0, 0, 0, 0, 0}, CB_LIST(kSendTo_DRAV)},
    {13, {0, 0, 0, 0, 0, 198, 0, 200, 0, 0, 203, 0}, CB_LIST(kSendFrom_DRAV)},
    {14, {209, 0, 209, 209, 0, 0, 0, 0, 0, 0, 0, 0}, CB_LIST(kAssign_DRAV)},
    {15, {0, 0, 0, 0, 0, 230, 0, 230, 230, 0, 0, 0}, CB_LIST(kOutput_DRAV)},
    {16, {0}, CB_NONE},
    {17, {257, 0, 257, 257, 0, 262, 0, 262, 262, 0, 0, 0}, CB_LIST(kDelay)},
    {18, {0}, CB_NONE},
    {19, {0}, CB_NONE},
    {20, {0}, CB_NONE},
    {21, {0}, CB_NONE},
    {22, {0}, CB_NONE},
};

// Same columns as the DRAV table. A cell is a group number: 0 means the column does not have this
// type, and two columns can exchange it only when their numbers in the row are equal. In row 5,
// STIN and FX share 67 while CH has 65, so an EQ goes from STIN to FX but not from CH to either.
// The size of a number has no meaning to the checks. Each row begins with its own index, which
// row() verifies, so a new type must go in at its own position.
const OrvaneCopyBuffer::CopyTypeTable OrvaneCopyBuffer::m_CopyTypeTable_KR[COPYTYPE_NUM] = {
    {0, {0}, CB_NONE},
    {1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 11}, CB_NONE},
    {2, {0, 0, 0, 16, 0, 17, 18, 19, 0, 20, 0, 0}, CB_NONE},
    {3, {33, 33, 33, 33, 34, 38, 38, 38, 38, 38, 0, 33}, CB_LIST(kLabel)},
    {4, {49, 49, 49, 0, 0, 0, 0, 0, 0, 0, 0, 0}, CB_LIST(kInput)},
    {5, {65, 66, 67, 67, 68, 70, 70, 70, 70, 71, 0, 0}, CB_LIST(kEq)},
    {6, {81, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, CB_LIST(kGate_KR)},
    {7, {97, 0, 0, 0, 98, 102, 102, 0, 102, 102, 0, 0}, CB_LIST(kComp_KR)},
    {8, {0, 0, 113, 0, 0, 0, 0, 0, 0, 0, 0, 0}, CB_LIST(kLeveler)},
    {9, {0, 0, 129, 0, 0, 0, 0, 0, 0, 0, 0, 0}, CB_LIST(kDucker)},
    {10, {0, 0, 0, 149, 146, 0, 149, 0, 0, 0, 0, 0}, CB_LIST(kFx)},
    {11, {0, 0, 0, 0, 0, 166, 0, 0, 166, 0, 0, 0}, CB_LIST(kGeq)},
    {12, {177, 177, 177, 177, 177, 182, 182, 0, 0, 0, 0, 0}, CB_LIST(kSendTo_KR)},
    {13, {0, 0, 0, 192, 0, 193, 193, 194, 0, 195, 0, 0}, CB_LIST(kSendFrom_KR)},
    {14, {209, 209, 209, 209, 209, 0, 0, 0, 0, 0, 0, 0}, CB_LIST(kAssign_KR)},
    {15, {0, 0, 0, 0, 0, 230, 230, 230, 230, 230, 0, 0}, CB_LIST(kOutput_KR)},
    {16, {241, 241, 0, 241, 0, 0, 0, 0, 0, 0, 0, 0}, CB_LIST(kDcaAssign)},
    {17, {0, 0, 256, 0, 0, 0, 0, 256, 0, 0, 0, 0}, CB_LIST(kDelay)},
    {18, {0}, CB_NONE},
    {19, {0}, CB_NONE},
    {20, {0}, CB_NONE},
    {21, {0}, CB_NONE},
    {22, {0}, CB_NONE},
};

namespace copybuffer {

const OrvaneCopyBuffer::CopyTypeTable* g_Table = nullptr;  // chosen once, kept for the process
// Null before initialize and after finalize; the can-questions answer false in that state.
OrvaneCopyBufferRecord* g_Record = nullptr;
// The process-wide memory lists, which the console pastes through unless a
// caller sets others.
class MemoryCopyBufferLists final : public ICopyBufferLists {
public:
    // The facade is a temporary that ends with the return statement, so this relies on the list
    // outliving it. The two methods below do the same.
    MMSFUNC::ISceneList* sceneList(unsigned int category) override {
        return OrvaneSceneListFacade().sceneList(category);
    }
    MMSFUNC::ILibraryList* libraryList(unsigned int category) override {
        return OrvaneLibraryListFacade().libraryList(category);
    }
    MMSFUNC::IFileList* fileList() override { return OrvaneFileListFacade().fileList(); }
};
// A static object, so the default lists need no allocation and g_Lists has a target from the
// start.
MemoryCopyBufferLists g_MemoryCopyBufferLists;

ICopyBufferLists* g_Lists = &g_MemoryCopyBufferLists;
OrvaneCopyBuffer::FaderLevelRounding g_Rounding = &OrvaneMMSLinkUtility::roundFaderLevel;
// Null until a caller sets one: by default there is nobody to notify.
OrvaneCopyBuffer::ChannelWritten g_ChannelWritten = nullptr;

bool onThisPlatform() { return isThisPlatform(productType()); }

// The row of the type, or null (reported) when the type or the table does
// not fit.
const OrvaneCopyBuffer::CopyTypeTable* row(unsigned int type) {
    // The order matters: the range and the null table are ruled out before the table is indexed.
    // The last test catches a row that stands in the wrong place. Type 0 passes, but its groups
    // are all 0, so the checks below still answer false for it without a report.
    if (type >= OrvaneCopyBuffer::COPYTYPE_NUM || g_Table == nullptr || g_Table[type].m_Type != type) {
        K_DBGBRK();
        return nullptr;
    }
    return &g_Table[type];
}

bool copyCheck(unsigned int type, const OrvaneChInfo& ch) {
    const OrvaneCopyBuffer::CopyTypeTable* r = row(type);
    if (r == nullptr) return false;
    const int column = OrvaneCopyBuffer::groupColumn(ch);
    // The column is tested first because -1 would index before the row. With type 4, an FX channel
    // has 49 in the DRAV table and can be copied, but 0 in the KR table and cannot.
    return column >= 0 && r->m_Group[column] != 0;
}

bool pasteCheck(unsigned int type, const OrvaneChInfo& source, const OrvaneChInfo& target) {
    const OrvaneCopyBuffer::CopyTypeTable* r = row(type);
    if (r == nullptr) return false;
    const int from = OrvaneCopyBuffer::groupColumn(source);
    const int to = OrvaneCopyBuffer::groupColumn(target);
    if (from < 0 || to < 0) return false;
    // The test for 0 is needed because two columns that both lack the type hold equal numbers, 0
    // and 0, and would otherwise match. For labels in the KR table, CH to STIN is 33 and 33 and
    // passes; CH to AUX is 33 and 38 and fails.
    return r->m_Group[to] != 0 && r->m_Group[to] == r->m_Group[from];
}

// Maps a copy type to the user level right it needs on the channel. A channel with its sends needs
// two, the one for a plain channel and the one for SEND_FROM; the second is not asked when the
// first is refused.
bool userLevelCheck(unsigned int type, const OrvaneChInfo& ch) {
    OrvaneUserLevelFacade facade;
    auto right = [&](unsigned int n) { return facade.isPermitted(ch, (ChannelUserLevel)n); };
    switch (type) {
        case OrvaneCopyBuffer::COPYTYPE_CH: return right(10);
        case OrvaneCopyBuffer::COPYTYPE_CH_WITH_SEND: return right(10) && right(9);
        case OrvaneCopyBuffer::COPYTYPE_EQ:
        case OrvaneCopyBuffer::COPYTYPE_GATE:
        case OrvaneCopyBuffer::COPYTYPE_COMP:
        case OrvaneCopyBuffer::COPYTYPE_DELAY: return right(4);
        case OrvaneCopyBuffer::COPYTYPE_FX:
        case OrvaneCopyBuffer::COPYTYPE_GEQ: return right(3);
        case OrvaneCopyBuffer::COPYTYPE_SEND_FROM: return right(9);
        default: K_DBGBRK(); return true;
    }
}

}  // namespace copybuffer

using namespace copybuffer;

// ------------------------------------------------------------------ record

OrvaneCopyBufferRecord::OrvaneCopyBufferRecord()
    : m_BufferedType(0),
      m_ChInfo(-1, -1, -1),
      m_ModuleChInfo(-1, -1, -1),
      m_SceneCut(false),
      m_SceneCategory(0),
      m_PresetCut(false),
      m_LibraryCategory(0),
      m_FileCut(false),
      m_UserLevelData(nullptr),
      m_UserLevelDataSize(0),
      m_UserLevelIndex(0xFFFF) {}

// The record alone owns this array, which is why copying below allocates a new one instead of
// sharing the pointer.
OrvaneCopyBufferRecord::~OrvaneCopyBufferRecord() { delete[] m_UserLevelData; }

// Runs the default constructor first, because the assignment deletes m_UserLevelData and that
// pointer has to be null by then, not undefined.
OrvaneCopyBufferRecord::OrvaneCopyBufferRecord(const OrvaneCopyBufferRecord& other)
    : OrvaneCopyBufferRecord() {
    *this = other;
}

OrvaneCopyBufferRecord& OrvaneCopyBufferRecord::operator=(const OrvaneCopyBufferRecord& other) {
    // Without this, assigning a record to itself would delete the user level data before copying
    // it.
    if (this == &other) return *this;
    m_BufferedType = other.m_BufferedType;
    m_ChInfo = other.m_ChInfo;
    m_ChContents = other.m_ChContents;
    m_ModuleChInfo = other.m_ModuleChInfo;
    m_ModuleValues = other.m_ModuleValues;
    m_SceneCut = other.m_SceneCut;
    m_SceneCategory = other.m_SceneCategory;
    m_SceneNumbers = other.m_SceneNumbers;
    m_PresetCut = other.m_PresetCut;
    m_LibraryCategory = other.m_LibraryCategory;
    m_PresetItems = other.m_PresetItems;
    m_FileCut = other.m_FileCut;
    m_FileDir = other.m_FileDir;
    m_FileNames = other.m_FileNames;
    // Pointer and size are reset together before the allocation, so a failed one leaves a record
    // with null and 0 instead of a size with no data behind it.
    delete[] m_UserLevelData;
    m_UserLevelData = nullptr;
    m_UserLevelDataSize = 0;
    m_UserLevelIndex = other.m_UserLevelIndex;
    if (other.m_UserLevelData != nullptr && other.m_UserLevelDataSize != 0) {
        m_UserLevelData = new (std::nothrow) unsigned char[other.m_UserLevelDataSize];
        if (m_UserLevelData != nullptr) {
            memcpy(m_UserLevelData, other.m_UserLevelData, other.m_UserLevelDataSize);
            // Set only once the bytes are in place: a size other than 0 means there is that much
            // to read.
            m_UserLevelDataSize = other.m_UserLevelDataSize;
        }
    }
    return *this;
}

// Returns the record to its empty state for reuse, with type 0 and index 0xFFFF as the constructor
// sets them. A member added to the class needs a line here, in the constructor and in the
// assignment.
void OrvaneCopyBufferRecord::clear() {
    m_BufferedType = 0;
    (void)m_ChInfo.clear();
    (void)m_ChContents.clear();
    (void)m_ModuleChInfo.clear();
    m_ModuleValues.clear();
    m_SceneCut = m_PresetCut = m_FileCut = false;
    m_SceneCategory = m_LibraryCategory = 0;
    m_SceneNumbers.clear();
    m_PresetItems.clear();
    m_FileNames.clear();
    m_FileDir.clear();
    delete[] m_UserLevelData;
    m_UserLevelData = nullptr;
    m_UserLevelDataSize = 0;
    m_UserLevelIndex = 0xFFFF;
}

// --------------------------------------------------------------- lifecycle

kerr_t OrvaneCopyBuffer::initialize() {
    // The table is chosen before the record is checked and only while none is set, so a finalize
    // followed by another initialize keeps the first choice even if the product type has changed
    // since.
    if (g_Table == nullptr) g_Table = onThisPlatform() ? m_CopyTypeTable_DRAV : m_CopyTypeTable_KR;
    // A second call without finalize fails and leaves the existing record and its contents alone.
    if (g_Record != nullptr) return KERR_FAIL;
    g_Record = new (std::nothrow) OrvaneCopyBufferRecord();
    return g_Record != nullptr ? 0 : KERR_FAIL;
}

// Lets the next initialize choose again for another product type. Until then row() finds no table,
// reports it and the checks answer false.
void OrvaneCopyBuffer::test_ResetTable() { g_Table = nullptr; }

kerr_t OrvaneCopyBuffer::finalize() {
    if (g_Record == nullptr) return KERR_FAIL;
    g_Record->clear();
    delete g_Record;
    // Nulling the pointer makes later questions answer false and a second finalize return
    // KERR_FAIL instead of deleting twice. The table stays chosen.
    g_Record = nullptr;
    return 0;
}

// Empties the buffer but keeps the record, so copying can go on without another initialize.
kerr_t OrvaneCopyBuffer::clear() {
    if (g_Record == nullptr) return KERR_FAIL;
    g_Record->clear();
    return 0;
}

// The numbers are the column positions of both copy-type tables, so a change here has to be made
// in each row there too. FX returns (3) and FX buses (10) are separate columns. Other categories
// give -1, which a caller must test before indexing.
int OrvaneCopyBuffer::groupColumn(const OrvaneChInfo& ch) {
    switch (ch.getCategory()) {
        case OrvaneChInfo::CH_CAT_INPUT: return 0;
        case OrvaneChInfo::CH_CAT_INPUT_EXT: return 1;
        case OrvaneChInfo::CH_CAT_STIN: return 2;
        case OrvaneChInfo::CH_CAT_FX_RTN: return 3;
        case OrvaneChInfo::CH_CAT_DAW: return 4;
        case OrvaneChInfo::CH_CAT_AUX: return 5;
        case OrvaneChInfo::CH_CAT_AUX_EXT: return 6;
        case OrvaneChInfo::CH_CAT_MATRIX: return 7;
        case OrvaneChInfo::CH_CAT_STEREO: return 8;
        case OrvaneChInfo::CH_CAT_SUB: return 9;
        case OrvaneChInfo::CH_CAT_FX_BUS: return 10;
        case OrvaneChInfo::CH_CAT_DCA: return 11;
        default: return -1;
    }
}

bool OrvaneCopyBuffer::canCopyCh(CopyType type, const OrvaneChInfo& ch) {
    if (g_Record == nullptr) return false;
    // Only the table decides here; the user level is asked for pasting, not for copying.
    return copyCheck(type, ch);
}

bool OrvaneCopyBuffer::canPasteCh(const OrvaneChInfo& ch) {
    if (g_Record == nullptr) return false;
    const unsigned int type = g_Record->m_BufferedType;
    // Whole-channel copies keep their source in m_ChInfo, the others in m_ModuleChInfo. Taking the
    // wrong one would compare the group of a channel that was not the source.
    const OrvaneChInfo& source = (type == COPYTYPE_CH || type == COPYTYPE_CH_WITH_SEND) ? g_Record->m_ChInfo
                                                                                         : g_Record->m_ModuleChInfo;
    // An empty buffer or a list kind has no groups: nothing to ask the user
    // level about.
    if (!pasteCheck(type, source, ch)) return false;
    // Asked for the target, the channel about to be changed, not for the source. With the KR
    // table, an EQ from STIN fits an FX return (67 and 67), and then right 4 on that FX return
    // decides.
    return userLevelCheck(type, ch);
}

// Comparing follows the same rule as pasting, the user level included, so a channel the user may
// not paste to cannot be compared either.
bool OrvaneCopyBuffer::canCompareCh(const OrvaneChInfo& ch) { return canPasteCh(ch); }

// ch may be null when only the type is wanted. The pointer given back leads into the record, not
// to a copy: clear changes what it shows, and after finalize it must not be used. Without a record
// the function returns before it touches *ch.
OrvaneCopyBuffer::CopyType OrvaneCopyBuffer::bufferedType(const OrvaneChInfo** ch) {
    if (g_Record == nullptr) return COPYTYPE_NONE;
    const unsigned int type = g_Record->m_BufferedType;
    if (ch != nullptr) {
        if (type == COPYTYPE_CH || type == COPYTYPE_CH_WITH_SEND)
            *ch = &g_Record->m_ChInfo;
        else if (type >= COPYTYPE_LABEL && type <= COPYTYPE_DELAY)
            *ch = &g_Record->m_ModuleChInfo;
        else
            *ch = nullptr;
    }
    return (CopyType)type;
}

// Hands back the previous lists so that a caller can restore them later. Ownership does not
// change: the lists set have to live as long as they are in use. Null is stored as it is and does
// not bring back the memory lists.
ICopyBufferLists* OrvaneCopyBuffer::setLists(ICopyBufferLists* lists) {
    ICopyBufferLists* previous = g_Lists;
    g_Lists = lists;
    return previous;
}

// The first call returns the default, roundFaderLevel of the link utility; keep it to be able to
// put it back.
OrvaneCopyBuffer::FaderLevelRounding OrvaneCopyBuffer::setFaderLevelRounding(FaderLevelRounding rounding) {
    FaderLevelRounding previous = g_Rounding;
    g_Rounding = rounding;
    return previous;
}

// The first call returns null, the state with no notice, and passing null restores it.
OrvaneCopyBuffer::ChannelWritten OrvaneCopyBuffer::setChannelWritten(ChannelWritten notice) {
    ChannelWritten previous = g_ChannelWritten;
    g_ChannelWritten = notice;
    return previous;
}

}  // namespace ORVANE
