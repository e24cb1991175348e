// What the explorer and its snapshot list need of an owner of snapshots: a
// row of numbered slots, each empty or holding a snapshot known by an ID
// text and carrying a name. Texts are zero-terminated 8-bit strings; the
// further arguments (error) are always passed as null. The editor has no
// such owner.
#ifndef MMSEXPLORER_IEXPLORERSNAPSHOTCONTROLLER_H
#define MMSEXPLORER_IEXPLORERSNAPSHOTCONTROLLER_H

#include <stddef.h>

#include "klib/klib_status.h"

namespace UI {

class IExplorerSnapshotController {
public:
    virtual unsigned int snapshotCount(unsigned int* error) = 0;
    virtual unsigned int indexOfSnapshot(const char* id, unsigned int* error) = 0;
    virtual bool isSnapshotStored(unsigned int index, unsigned int* error) = 0;
    // Bytes of a buffer for an ID text, its NUL included.
    virtual size_t snapshotIdSize(unsigned int* error) = 0;
    virtual kerr_t snapshotId(unsigned int index, char* buffer, size_t size) = 0;
    // Also called with IDs the controller does not know (the empty one
    // included), which it must take without effect.
    virtual kerr_t setSnapshotName(const char* id, const char* name) = 0;
    // Bytes of the name without its NUL.
    virtual size_t snapshotNameSize(const char* id, unsigned int* error) = 0;
    virtual kerr_t snapshotName(const char* id, char* buffer, size_t size) = 0;
    virtual kerr_t createSnapshot(unsigned int index) = 0;
    virtual kerr_t recallSnapshot(const char* id) = 0;
    virtual kerr_t storeSnapshot(const char* id) = 0;
    virtual kerr_t removeSnapshot(const char* id) = 0;
    virtual ~IExplorerSnapshotController() {}
};

}  // namespace UI

#endif
