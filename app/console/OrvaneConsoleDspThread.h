// The thread "DSP", standing in for the audio DSP board this platform does
// not have. It answers what the FPGA thread's digital-I/O controller and the
// recorder ask of the DSP: it reports itself ready ("DSPState" 2) when it
// starts and after every sampling-rate transfer request, takes the source
// switch requests, and answers the self-diagnosis stages addressed to it as
// not run (nothing here can test a DSP).
#ifndef APP_CONSOLE_ORVANECONSOLEDSPTHREAD_H
#define APP_CONSOLE_ORVANECONSOLEDSPTHREAD_H

#include "TMS/AbstractThread.h"

namespace ORVANE {

class OrvaneConsoleDspThread : public TMS::AbstractThread {
public:
    enum : unsigned int {
        MSG_TRANSFER_REQUEST = 0x44544652,  // "DSPTransferRequest": a clock code
        MSG_SOURCE_REQUEST = 0x44525352,    // "DSPSrcOffOnRequest"
        DSP_READY = 2,
    };
    OrvaneConsoleDspThread();
    ~OrvaneConsoleDspThread() override;

protected:
    kerr_t onChangeStatus(TMS::ThreadStatus status, const TMS::MessageDataMap& arguments) override;
    kerr_t onReceiveMessage(const TMS::AbstractMessage& message) override;

private:
    kerr_t reportReady();
};

}  // namespace ORVANE

#endif
