// The vocabulary of channel linking: channel categories and group types, the
// rows of the static link table, and the watched parameter arrays whose
// changes the link manager follows.
#ifndef MMSFUNC_MMSF_CHANNELLINKTYPES_H
#define MMSFUNC_MMSF_CHANNELLINKTYPES_H

namespace MMSFUNC {

enum E_CHANNEL_CATEGORY : unsigned int {
    CHANNEL_CATEGORY_INPUT = 0,   // "InputChannel"
    CHANNEL_CATEGORY_STIN = 1,    // "StInChannel"
    CHANNEL_CATEGORY_FXRTN = 2,   // "FxRtnChannel"
    CHANNEL_CATEGORY_MIX = 3,     // "Mix"
    CHANNEL_CATEGORY_MATRIX = 4,  // "Matrix"
    CHANNEL_CATEGORY_NONE = 5,
};

// Only the input side has link groups.
enum E_GROUP_TYPE : unsigned int {
    GROUP_TYPE_INPUT = 0,
    GROUP_TYPE_OUTPUT = 1,
};

enum E_ADDR_FAMILY_MEMBER : unsigned int {
    ADDR_FAMILY_INPUT = 0,
    ADDR_FAMILY_STIN = 1,
    ADDR_FAMILY_FXRTN = 2,
    ADDR_FAMILY_NONE = 3,
};

enum E_LINK_TYPE : unsigned int {
    LINK_EXCLUDE = 0,
    LINK_ABSOLUTE = 1,
    LINK_RELATIVE = 2,
    LINK_RELATIVE_LEVEL = 3,
};

constexpr unsigned int CHLINK_NO_LEVEL = 0xFFFFFFFF;
constexpr unsigned int CHLINK_NO_ENTRY = 0xFFFFFFFF;
constexpr unsigned int CHLINK_ISOLATED = 0x80000000;
constexpr unsigned int CHLINK_LEVELS = 5;

// A channel-list entry: bit 31 isolated, bits 30..24 the category, bits 23..0
// the channel number.
inline unsigned int makeChannelEntry(unsigned int category, unsigned int channel) {
    return (category << 24) | (channel & 0x00FFFFFF);
}
inline unsigned int channelEntryCategory(unsigned int entry) { return (entry >> 24) & 0x7F; }
inline unsigned int channelEntryChannel(unsigned int entry) { return entry & 0x00FFFFFF; }
inline bool isIsolatedEntry(unsigned int entry) { return (entry & CHLINK_ISOLATED) != 0; }

// The flag of one link row: where a group's switch for it lives.
struct T_CHANNEL_LINK_FLAG_ITEM {
    const char* root;  // null: the field's first root
    const char* path;  // null: no flag, the row is always on
    unsigned int groupLevel;
    unsigned int subLevel;  // CHLINK_NO_LEVEL: one flag per group
};

// Where one linked parameter lives for one family member.
struct T_CHANNEL_LINK_ADDR_ITEM {
    const char* path;  // null: the category has no such parameter
    unsigned int channelLevel;
    unsigned int subLevel;  // CHLINK_NO_LEVEL: none
};

struct T_CHANNEL_LINK_PRM_ITEM {
    unsigned int linkType;  // E_LINK_TYPE
    unsigned int field;
    const char* root;  // null: the field's first root
    T_CHANNEL_LINK_ADDR_ITEM member[3];
};

// One link row: the flag part first, so that a pointer to the row is a
// pointer to its flag.
struct T_CHANNEL_LINK_ITEM {
    T_CHANNEL_LINK_FLAG_ITEM flag;
    const T_CHANNEL_LINK_PRM_ITEM* items;
    unsigned int itemCount;
};

struct T_TABLE_INFO {
    unsigned int fieldIndex;
    const char* root;
    const char* path;
    unsigned int pathSize;  // length plus 1
    unsigned int levels;
    unsigned int groupLevel;
    const T_CHANNEL_LINK_ITEM* rows;
    unsigned int rowCount;
};

// One watched parameter array.
struct T_UPDATE_INFO {
    const char* root;
    const char* path;
    unsigned int channelLevel;  // the level whose index is the channel or group
    unsigned int category;      // E_CHANNEL_CATEGORY
};

// An update row resolved against its field.
struct T_UPDATE_DETAILS {
    unsigned int fast[CHLINK_LEVELS];
    unsigned int highest[CHLINK_LEVELS];  // array size minus 1 per level
    unsigned int depth;                   // 0: the address does not resolve
    unsigned int elementCount;
};

struct T_UPDATE_TARGET {
    unsigned int category;  // CHANNEL_CATEGORY_NONE: no target
    const char* path;       // the flag whose references a change re-reads
};

// A trigger row: parameters whose change alters how linked values relate.
struct T_UPDATES_INFO {
    unsigned int fieldIndex;
    const T_UPDATE_INFO* sources;
    unsigned int sourceCount;
    const T_UPDATE_TARGET* targets;
    unsigned int targetCount;
};

// Imports of these nodes re-align only the parameters of the named flags.
struct T_CORRECT_INFO {
    unsigned int fieldIndex;
    const char* root;
    const char* path;
    unsigned int channelLevel;
    unsigned int category;
    const char* const* flagPaths;
    unsigned int flagCount;
};

}  // namespace MMSFUNC

#endif
