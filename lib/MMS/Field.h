// The public parameter field: one MMS::Base that does the work and the
// MMS::IMutex that every operation takes in the mode it needs (control for
// structure and attribute queries, read for value reads, change queries and
// exports, write for value writes, imports and restores, control + write for
// building, subscription and structure changes). With a null mutex nothing is
// locked and the caller serialises all access.
//
// Link plug-ins and the wake-up trigger run inside a write, in the writing
// thread, with the lock held; the holder of the write lock may take it again
// and read under it, but a holder of the read lock must not ask for the write
// lock of the same mutex.
#ifndef MMS_FIELD_H
#define MMS_FIELD_H

#include "MMS/Base.h"
#include "MMS/IField.h"
#include "MMS/LockedField.h"
#include "MMS/MMSSystem.h"

namespace MMS {

class Field : public LockedField<Base> {
public:
    // The trigger and the mutex are not owned; each memory may be null.
    Field(IEventFlagTrigger* trigger, IMutex* mutex, ISharedMemory* structureMemory, ISharedMemory* valueMemory,
          ISharedMemory* subscriberMemory);
    ~Field() override {}
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    MMS_DECLARE_ALLOCATORS()
};

extern template class LockedField<Base>;

}  // namespace MMS

#endif
