// Description of a root, or of one collection element of it, from which
// another root can restore its structure or join it.
#ifndef MMS_SHAREDROOTINFO_H
#define MMS_SHAREDROOTINFO_H

#include <stdint.h>

namespace MMS {

class Collection;
struct ProcessOption;

struct sharedRootInfo {
    uint32_t size;                 // sizeof(sharedRootInfo)
    unsigned char* nodePool;
    uint32_t nodePoolSize;
    unsigned char* stringPool;
    uint32_t stringPoolSize;
    unsigned char* tagInfo;
    uint32_t tagInfoSize;
    unsigned char* valueArea;
    uint32_t valueAreaSize;
    void* subscriberList;          // origin of the subscriber list (the change-flag areas)
    uint32_t changeFlagSize;       // bytes of one change-flag area
    unsigned char* setTypeArea;    // writer marks, one per dirty bit
    uint32_t setTypeSize;          // dirty bits
    ProcessOption* pluginSlots;
    char descName[24];
    char descVersion[12];
    uint32_t importFlagSize;       // bytes of one import-flag area
    Collection* topNode;           // the described collection
    const char* tagDigest;         // MD5 text of the tag area when known (null: computed on joining)
};

}  // namespace MMS

#endif
