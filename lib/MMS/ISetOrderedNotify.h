// The producer side of an ordered notification: a root tells it the
// parameter index of every element a write changed.
#ifndef MMS_ISETORDEREDNOTIFY_H
#define MMS_ISETORDEREDNOTIFY_H

#include "klib/klib_status.h"

namespace OrderedNotify {

class ISetOrderedNotify {
public:
    virtual kerr_t release() = 0;
    virtual kerr_t notify(unsigned int n) = 0;
    virtual ~ISetOrderedNotify() {}
};

}  // namespace OrderedNotify

#endif
