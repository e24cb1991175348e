// The health service's SCP device object: device information and status by
// key, the device mode, the events "transport" and "identify", and list,
// time-sync, reboot, initialise, identify and update requests handed on to
// the event handler (a negative answer of the handler is "AccessDenied").
#ifndef V2ISERVER_MODULE_V2IDEVICECONTROLLER_H
#define V2ISERVER_MODULE_V2IDEVICECONTROLLER_H

#include "SCP/ScpInterfaces.h"
#include "V2IServer/module/V2iAbstractEventHandler.h"
#include "V2IServer/module/V2iDeviceInfo.h"

namespace V2I {

class V2iDeviceController : public SCP::ScpDeviceController {
public:
    explicit V2iDeviceController(V2iAbstractEventHandler& handler) : m_handler(handler) {}
    ~V2iDeviceController() override {}

    int32_t initialize(SCP::IScpDeviceCallback* callback) override;
    int32_t getDeviceInfo(SCP::ScpString& text, const SCP::ScpString& key) override;
    int32_t getDeviceStatus(SCP::ScpString& text, const SCP::ScpString& key) override;
    int32_t changeDeviceMode(const SCP::ScpString& mode) override;
    int32_t runEvent(uint8_t factor, const SCP::ScpString& event, SCP::ScpUnicodeStringTable& arguments) override;
    int32_t getListItemNum(const SCP::ScpString& list, uint32_t& count, uint32_t& first, uint32_t& last) override;
    int32_t getListItem(const SCP::ScpString& list, uint32_t index, KVariant& value, bool& changed) override;
    int32_t runTimeSync(uint32_t year, uint32_t month, uint32_t day, uint32_t hour, uint32_t minute,
                        uint32_t second) override;
    int32_t runReboot(uint32_t delay) override;
    int32_t runInitialize(const SCP::ScpString& target, uint32_t delay) override;
    int32_t runIdentify(uint32_t duration) override;
    int32_t runApplyUpdate(const SCP::ScpString& target, uint32_t delay) override;

    V2iDeviceInfo& deviceInfo() { return m_deviceInfo; }
    const V2iDeviceInfo& deviceInfo() const { return m_deviceInfo; }

private:
    V2iAbstractEventHandler& m_handler;
    V2iDeviceInfo m_deviceInfo;
};

}  // namespace V2I

#endif
