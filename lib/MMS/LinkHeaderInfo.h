// The link records a link field appends behind a whole-root export: one
// "MLH" header, then per link one "MLC" followed by one "MLI" per member.
// Every record starts with a three-letter tag and its size byte; the numbers
// are in the export's byte order. Records are read through copies, since
// export data may sit at any address.
#ifndef MMS_LINKHEADERINFO_H
#define MMS_LINKHEADERINFO_H

#include <stdint.h>

#include "klib/klib_status.h"

namespace MMS {

// 32 bits whose meaning the link's value type gives.
union LinkInfoPrivate {
    int32_t i;
    float f;
    uint32_t bits;
};

struct T_LINK_ITEM {
    T_LINK_ITEM* previous;
    T_LINK_ITEM* next;
    unsigned int address[5];
    unsigned int indexes[5];
    unsigned int levels;
    LinkInfoPrivate value;
    unsigned char* flags;
};

struct T_LINK_COLLECTION {
    T_LINK_ITEM* members;
    unsigned int id;
    unsigned int valueType;  // 4 integer, 0x304 float, 0 without members
    LinkInfoPrivate minimum;
    LinkInfoPrivate maximum;
    LinkInfoPrivate step;
    unsigned short type;     // 0 relative, 1 toggle
    unsigned short onOff;
    unsigned char* flags;
};

struct T_LINK_INFO_HEADER {
    char magic[3];
    uint8_t size;        // 12
    uint32_t length;     // bytes of every record behind it
    uint32_t levels;     // level capacity of the member records
};
static_assert(sizeof(T_LINK_INFO_HEADER) == 12, "link header layout");

struct T_LINK_COLL_TAG {
    char magic[3];
    uint8_t size;        // 16
    uint32_t id;
    uint16_t type;
    uint16_t onOff;
    uint32_t length;     // bytes of this link's member records
};
static_assert(sizeof(T_LINK_COLL_TAG) == 16, "link record layout");

struct T_LINK_ITEM_TAG {
    char magic[3];
    uint8_t size;        // 52
    uint32_t levels;
    uint32_t value;
    uint32_t address[5];
    uint32_t indexes[5];
};
static_assert(sizeof(T_LINK_ITEM_TAG) == 52, "link member layout");

enum : unsigned int {
    MMS_LINK_HEADER_SIZE = 12,
    MMS_LINK_COLL_SIZE = 16,
    MMS_LINK_ITEM_SIZE = 52,
    MMS_LINK_LEVELS = 5,
};

class LinkHeaderInfo {
public:
    LinkHeaderInfo() {}
    virtual ~LinkHeaderInfo() {}

    static kerr_t writeLinkHeaderData(unsigned char* buffer, unsigned int length, unsigned char byteOrder);
    static kerr_t writeLinkCollectionData(unsigned char* buffer, const T_LINK_COLLECTION* link, unsigned int length,
                                          unsigned char byteOrder);
    static kerr_t writeLinkItemData(unsigned char* buffer, const T_LINK_ITEM* item, unsigned int valueType,
                                    unsigned char byteOrder);
    // Choice 1 little, 2 big endian, other values the machine's order.
    static bool isEndianConvert(unsigned char byteOrder);
    static kerr_t endianCnvLinkHeaderTag(T_LINK_INFO_HEADER* tag, unsigned int levels);
    static kerr_t endianCnvLinkCllTag(T_LINK_COLL_TAG* tag, unsigned int levels);
    static kerr_t endianCnvLinkItemTag(T_LINK_ITEM_TAG* tag, unsigned int levels);

    // The bytes behind the exported data of a whole-root export (null and 0
    // when there are none); sameStructure compares the export's structure
    // identifier with the 36 bytes given.
    static kerr_t getLinkData(const unsigned char** linkData, unsigned int* length, bool* sameStructure, bool* swap,
                              const unsigned char* exportData, unsigned int exportLength, const char* uuid);
    // The records behind the "MLH" (null and 0 without one).
    static kerr_t linkHeaderCheck(const unsigned char** records, unsigned int* length, unsigned int* levels,
                                  const unsigned char* linkData, unsigned int size, bool swap);
    static kerr_t readLinkCollectionData(T_LINK_COLLECTION* link, unsigned int* recordSize,
                                         unsigned int* membersLength, const unsigned char* data, unsigned int size,
                                         bool swap);
    static kerr_t readLinkItemData(T_LINK_ITEM* item, unsigned int* recordSize, const unsigned char* data,
                                   unsigned int size, unsigned int levels, bool swap);

    // The member's address in the exporting structure as a text path below
    // the root, by walking the export's tags (in the machine's order).
    // unnamed: the last parameter has an empty name and the path stops above it.
    static kerr_t cnvLinkPrmAddrRoot(char* path, bool* unnamed, const unsigned int* address, unsigned int levels,
                                     const unsigned char* exportData, unsigned int exportLength);
    static kerr_t cnvLinkPrmAddrCollection(char* path, bool* unnamed, const unsigned char* collectionTag,
                                           const unsigned char* childData, unsigned int childLength,
                                           const unsigned int* address, unsigned int levels, unsigned int level,
                                           bool swap);

    static constexpr unsigned int kPathSize = 120;
};

}  // namespace MMS

#endif
