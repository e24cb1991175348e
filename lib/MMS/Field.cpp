// Field: the locked field over the plain base.
#include "MMS/Field.h"

namespace MMS {

MMS_DEFINE_ALLOCATORS(Field)

Field::Field(IEventFlagTrigger* trigger, IMutex* mutex, ISharedMemory* structureMemory, ISharedMemory* valueMemory,
             ISharedMemory* subscriberMemory)
    : LockedField(mutex, trigger, structureMemory, valueMemory, subscriberMemory) {}

}  // namespace MMS
