// The wake-up events every thread of the application shares (bits of
// TMS::AbstractThread::sendEvent). Event 0 is the parameter store's: the
// fields' wake-up (MMSWakeupFunction) sends it to each subscriber of a
// changed root, whatever its base class.
#ifndef ORVANECORE_ORVANETHREADEVENTS_H
#define ORVANECORE_ORVANETHREADEVENTS_H

namespace ORVANE {

// Wake-up events (bits of sendEvent); 10 to 15 are reserved, 16 and above
// belong to the receiving thread.
enum OrvaneThreadEvent : unsigned int {
    EVENT_MMS_PARAM_CHANGED = 0,
    EVENT_RECALLED = 1,
    EVENT_SCENE_LIST_CHANGED = 2,
    EVENT_LIBRARY_LIST_CHANGED = 3,
    EVENT_FILE_LIST_CHANGED = 4,
    EVENT_PROJECT_CHANGED = 5,
    EVENT_MEMORY_INITIALIZED = 6,
    EVENT_IP_ADDRESS_CHANGED = 7,
    EVENT_USER_LEVEL_CHANGED = 8,
    EVENT_DANTE_LIBRARY_LIST_CHANGED = 9,
    EVENT_LOCAL_FIRST = 16,
    EVENT_V2I_SERVER_WAKEUP = 18,
};

}  // namespace ORVANE

#endif
