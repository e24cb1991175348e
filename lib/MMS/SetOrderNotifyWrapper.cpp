#include "MMS/SetOrderNotifyWrapper.h"

#include "MMS/MMSStatus.h"

namespace MMS {

SetOrderNotifyWrapper::~SetOrderNotifyWrapper() {
    if (m_Notify) m_Notify->release();
}

kerr_t SetOrderNotifyWrapper::attach(void* notifier) {
    if (!notifier || m_Notify) return MMS_E_GENERAL;
    m_Notify = static_cast<OrderedNotify::ISetOrderedNotify*>(notifier);
    return 0;
}

}  // namespace MMS
