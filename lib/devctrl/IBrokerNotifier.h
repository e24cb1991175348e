// What the field broker tells the owner of its entries. Called with the
// broker's control lock held, from the thread that caused the event: it must
// not wait for another thread that needs the broker.
#ifndef DEVCTRL_IBROKERNOTIFIER_H
#define DEVCTRL_IBROKERNOTIFIER_H

namespace DeviceControl {

class IBrokerNotifier {
public:
    enum CATEGORY_WAKEUP_EVENT : unsigned int {
        WAKEUP_CHANGED = 0,   // an entry was created or removed
        WAKEUP_DEFERRED = 1,  // a removal waits because the entry is held
        WAKEUP_RELEASED = 2,  // the last holder of a deleting entry let go
    };
    // owner: the entry's owner task for WAKEUP_RELEASED, else 0.
    virtual void wakeup(unsigned short owner, CATEGORY_WAKEUP_EVENT event) = 0;
    virtual ~IBrokerNotifier() {}
};

}  // namespace DeviceControl

#endif
