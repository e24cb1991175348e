// The wake-up every field of the store is built with: a change wakes each
// subscribing thread with EVENT_MMS_PARAM_CHANGED (OrvaneAppThread.h), the
// GUI's subscription 0x80000000 through "GUIBridge", any other through the
// thread whose task id is its low 16 bits. Called by the store in the
// writing thread, under the field's lock; it only sends events.
#ifndef ORVANECORE_ORVANEMMSWAKEUPFUNCTION_H
#define ORVANECORE_ORVANEMMSWAKEUPFUNCTION_H

#include "MMS/IEventFlagTrigger.h"

namespace ORVANE {

class MMSWakeupFunction : public MMS::IEventFlagTrigger {
public:
    static MMSWakeupFunction& getInstance();
    kerr_t trigger(unsigned char includeSelf, unsigned int writerId, MMS::T_TASK_LIST* tasks) override;
};

}  // namespace ORVANE

#endif
