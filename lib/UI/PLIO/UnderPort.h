// One sub-port of the serial port wrapper: the frame being received and
// the read the frame layer asked for, and the frame waiting to be sent.
// Holds pointers only; runs on the serial port's reader thread.
#ifndef UI_PLIO_UNDERPORT_H
#define UI_PLIO_UNDERPORT_H

#include "UI/PLIO/PLIOInterfaces.h"

namespace PLIO {

class UnderPort : public IUnderPort {
public:
    explicit UnderPort(IU2SPort_PrivateInterface& wrapper) : m_Wrapper(&wrapper) {}

    kerr_t setObserver(IUnderPortObserver* observer) override;
    kerr_t readBuf(unsigned char* dst, unsigned long length) override;
    kerr_t writeBuf(const unsigned char* frame, unsigned long length) override;
    bool getSendBuffer(const unsigned char** frame, unsigned long* length) override;

    // Wrapper side: the pending frame has been sent.
    bool sendComplete();
    // Wrapper side: offers a received frame; true when it was taken whole.
    bool setRecvBuffer(const unsigned char* frame, unsigned long length);
    bool reset();

private:
    IU2SPort_PrivateInterface* m_Wrapper;
    IUnderPortObserver* m_Observer = nullptr;
    const unsigned char* m_SendFrame = nullptr;
    unsigned long m_SendLength = 0;
    const unsigned char* m_Input = nullptr;
    unsigned long m_InputLeft = 0;
    unsigned char* m_ReadDst = nullptr;
    unsigned long m_ReadLeft = 0;
    bool m_ReadPending = false;
};

}  // namespace PLIO

#endif
