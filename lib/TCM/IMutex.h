// The lock the command repository holds for the whole of each operation.
// The repository never takes it twice in one call.
#ifndef TCM_IMUTEX_H
#define TCM_IMUTEX_H

#include "klib/klib_status.h"

namespace TCM {

class IMutex {
public:
    virtual ~IMutex() {}
    virtual void lock() = 0;
    virtual void unlock() = 0;
};

}  // namespace TCM

#endif
