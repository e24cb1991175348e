// Holds at most one ordered notifier of a root.
#ifndef MMS_SETORDERNOTIFYWRAPPER_H
#define MMS_SETORDERNOTIFYWRAPPER_H

#include "MMS/ISetOrderedNotify.h"
#include "klib/klib_status.h"

namespace MMS {

class SetOrderNotifyWrapper {
public:
    SetOrderNotifyWrapper() : m_Notify(nullptr) {}
    // Releases the attached notifier.
    virtual ~SetOrderNotifyWrapper();

    // A null notifier or a second one: 0x80000000.
    kerr_t attach(void* notifier);
    // Tells the notifier the parameter index of a changed element; 0 without one.
    kerr_t set(unsigned int n) { return m_Notify ? m_Notify->notify(n) : 0; }
    bool isAttached() const { return m_Notify != nullptr; }

private:
    OrderedNotify::ISetOrderedNotify* m_Notify;
};

}  // namespace MMS

#endif
