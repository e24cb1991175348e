// The device status and information texts as other threads reach them: by
// index, as pointers to wide texts the caller keeps alive. 0 success,
// 0x80000000 for an index out of range.
#ifndef V2ISERVER_MODULE_IR2DDEVINFOACCESS_H
#define V2ISERVER_MODULE_IR2DDEVINFOACCESS_H

#include <wchar.h>

#include "klib/klib_status.h"

namespace V2I {

class IR2dDevStatusAccess {
public:
    virtual kerr_t getV2iDevStatus(unsigned index, const wchar_t** text) const = 0;
    virtual kerr_t setV2iDevStatus(unsigned index, const wchar_t* text) = 0;
    virtual ~IR2dDevStatusAccess() {}
};

class IR2dDevInfoAccess {
public:
    virtual kerr_t getV2iDevInfo(unsigned index, const wchar_t** text) const = 0;
    virtual kerr_t setV2iDevInfo(unsigned index, const wchar_t* text) = 0;
    virtual ~IR2dDevInfoAccess() {}
};

// The two meter blocks of 150 level bytes, read and written whole.
class IR2dMeterAccess {
public:
    virtual kerr_t getV2iMeterLevels(unsigned index, uint8_t* levels) = 0;
    virtual kerr_t setV2iMeterLevels(unsigned index, const uint8_t* levels) = 0;
    virtual ~IR2dMeterAccess() {}
};

}  // namespace V2I

#endif
