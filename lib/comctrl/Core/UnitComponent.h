// The common base of a unit's synchronisers: binds one to its virtual port
// on the stream and splits the stream's single observer call into a send
// and a receive operation.
#ifndef COMCTRL_CORE_UNITCOMPONENT_H
#define COMCTRL_CORE_UNITCOMPONENT_H

#include <stdint.h>

#include "comctrl/Core/IPort.h"

namespace ComControl {

class UnitComponent;

// Told by a synchroniser when its synchronisation state changes.
class IUnitComponentObserver {
public:
    virtual void notify(const UnitComponent& component) = 0;
    virtual ~IUnitComponentObserver() = default;
};

class UnitComponent : public IPortObserver {
public:
    UnitComponent();
    kerr_t event(uint8_t* out, uint32_t outCapacity, uint32_t* outLength, const uint8_t* in, uint32_t inLength,
                 uint8_t* flags) override;
    ~UnitComponent() override;
    virtual kerr_t eventReset();
    virtual kerr_t eventSend(uint8_t* out, uint32_t outCapacity, uint32_t* outLength, bool* more);
    virtual kerr_t eventReceived(uint8_t* out, uint32_t outCapacity, uint32_t* outLength, const uint8_t* in,
                                 uint32_t inLength, uint8_t* flags);

    kerr_t setPortName(const char* name);
    kerr_t setPort(IPort* port);
    kerr_t extendReceiveBufferSize(uint32_t size);
    kerr_t writeRequest();
    bool isSendable() const { return m_Port != nullptr; }
    const char* portname() const { return m_PortName; }

protected:
    uint32_t largestMessage() const { return m_Port != nullptr ? m_Port->largestMessage() : 0; }

private:
    IPort* m_Port;
    char m_PortName[5];
    uint32_t m_ReceiveBufferSize;
};

}  // namespace ComControl

#endif
