// The device status and information texts the health service reports over
// SCP, by index. The pointers are not owned: the constant defaults, or
// buffers of the writer that outlive their use; a writer replaces a pointer,
// never the characters of a text in use.
#ifndef V2ISERVER_MODULE_V2IDEVICEINFO_H
#define V2ISERVER_MODULE_V2IDEVICEINFO_H

#include <stdint.h>

#include "V2IServer/module/IR2dDevInfoAccess.h"
#include "V2IServer/utility/V2iCriticalSection.h"

namespace V2I {

class V2iDeviceInfo : public IR2dDevStatusAccess, public IR2dDevInfoAccess {
public:
    static constexpr unsigned kDevStatusNum = 6;
    static constexpr unsigned kDevInfoNum = 33;

    V2iDeviceInfo() = default;
    V2iDeviceInfo(const V2iDeviceInfo&) = delete;
    V2iDeviceInfo& operator=(const V2iDeviceInfo&) = delete;

    kerr_t getV2iDevStatus(unsigned index, const wchar_t** text) const override;
    kerr_t setV2iDevStatus(unsigned index, const wchar_t* text) override;
    ~V2iDeviceInfo() override {}
    kerr_t getV2iDevInfo(unsigned index, const wchar_t** text) const override;
    kerr_t setV2iDevInfo(unsigned index, const wchar_t* text) override;

    // Every text back to its default.
    kerr_t initializeCacheData();

    // The keys of the two tables (case matters); null past the end.
    static const char* devStatusKey(unsigned index);
    static const char* devInfoKey(unsigned index);

private:
    mutable V2iCriticalSection m_criticalSection;
    const wchar_t* m_devStatus[kDevStatusNum] = {};
    const wchar_t* m_devInfo[kDevInfoNum] = {};
};

}  // namespace V2I

#endif
