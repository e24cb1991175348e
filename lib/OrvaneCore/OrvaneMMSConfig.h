// The table of the 19 parameter fields: index, name, the short name that is
// the field's port name on the console link, how it is synchronised with a
// console, the descriptor file of its root and its communication filter.
#ifndef ORVANECORE_ORVANEMMSCONFIG_H
#define ORVANECORE_ORVANEMMSCONFIG_H

namespace ORVANE {

// 0 not exchanged; 1 read from the console first, right after connecting;
// 2 in the direction the user chose; 3 always console to editor; 4 always
// editor to console.
enum MMSSyncKind : unsigned int {
    MMS_SYNC_NONE = 0,
    MMS_SYNC_FIRST = 1,
    MMS_SYNC_BOTH = 2,
    MMS_SYNC_FROM_CONSOLE = 3,
    MMS_SYNC_TO_CONSOLE = 4,
};

// 0 none; 1 only the listed parameters pass; 2 all but the listed pass.
enum MMSFilterKind : unsigned int {
    MMS_FILTER_NONE = 0,
    MMS_FILTER_PASS_LISTED = 1,
    MMS_FILTER_BLOCK_LISTED = 2,
};

struct MMSRootConfig {
    const char* rootName;
    const char* descriptorFile;
};

struct MMSConfig {
    unsigned int index;
    const char* name;
    const char* shortName;  // null for "Fading", which is not exchanged
    unsigned int syncKind;
    const MMSRootConfig* roots;
    unsigned int rootNum;
    unsigned int filterKind;
    const char* const* filterPaths;  // each for all its indexes at every level
    unsigned int filterPathNum;
};

// 19. Only indexes 0 to 17 take part in facades and synchronisation.
unsigned int getMMSConfigNum();
// Null for an index of 19 or more.
const MMSConfig* getMMSConfig(unsigned int index);

}  // namespace ORVANE

#endif
