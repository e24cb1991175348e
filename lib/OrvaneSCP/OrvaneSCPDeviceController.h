// The console's answers to SCP device questions (DEVINFO, DEVSTATUS,
// DEVMODE) and its device events: scene recall next and previous, and
// unicast meter requests.
#ifndef ORVANESCP_ORVANESCPDEVICECONTROLLER_H
#define ORVANESCP_ORVANESCPDEVICECONTROLLER_H

#include <stdint.h>
#include <wchar.h>

#include <string>

#include "MMSFunc/MMSAddress.h"
#include "SCP/ScpDecoder.h"
#include "SCP/ScpInterfaces.h"

namespace ORVANE {

struct KmdpOperationItem {
    const wchar_t* word;
    const char* operation;
};

// Who starts and stops a client's unicast meters: the SCP server thread.
class IOrvaneSCPMeterRequester {
public:
    virtual ~IOrvaneSCPMeterRequester() = default;
    // duration in whole seconds; the request's status.
    virtual int32_t requestMeter(uint8_t session, const std::string& operation, uint32_t target, uint32_t interval,
                                 uint32_t duration, uint32_t destination) = 0;
};

class OrvaneSCPDeviceController : public SCP::ScpDeviceController {
public:
    static constexpr uint32_t PROPERTY_KEY_NUM = 8;
    static constexpr uint32_t KMDP_OPERATION_NUM = 2;
    static const KmdpOperationItem KMDP_OPERATION_TABLE[KMDP_OPERATION_NUM];

    OrvaneSCPDeviceController() = default;

    int32_t initialize(SCP::IScpDeviceCallback* callback) override;
    int32_t getDeviceInfo(SCP::ScpString& data, const SCP::ScpString& key) override;
    int32_t getDeviceStatus(SCP::ScpString& data, const SCP::ScpString& key) override;
    int32_t changeDeviceMode(const SCP::ScpString& mode) override;
    int32_t runEvent(uint8_t session, const SCP::ScpString& eventId, SCP::ScpUnicodeStringTable& data) override;

    // When the store becomes ready and when it goes away.
    int32_t start();
    int32_t stop();
    // The thread that owns the meter senders answers meter requests itself;
    // without one a "RequestMeter" message goes to "SCPServer".
    void setMeterRequester(IOrvaneSCPMeterRequester* requester) { m_pMeterRequester = requester; }

    int32_t getDeviceId(SCP::ScpString& out) const;
    int32_t getDeviceLabel(SCP::ScpString& out) const;
    int32_t getUnicastData(std::string& operation, uint32_t& target, uint32_t& interval, uint32_t& duration,
                           uint32_t& destination, const SCP::ScpUnicodeStringTable& data) const;
    int32_t parseUnicodeStr(std::string& out, const SCP::ScpString& word, const KmdpOperationItem* table,
                            uint32_t count) const;
    int32_t parseUnicodeStr(uint32_t& out, const SCP::ScpString& text) const;

private:
    int32_t requestMeter(uint8_t session, const SCP::ScpUnicodeStringTable& data);

    MMSFUNC::MMSAddress m_Property[PROPERTY_KEY_NUM];
    IOrvaneSCPMeterRequester* m_pMeterRequester = nullptr;
};

}  // namespace ORVANE

#endif
