// Dummy frames for the panel line: on each dummy-receive event the port
// wrapper asks for one frame and takes it in as if the panel had sent it.
// The frames imitate two keys (0x31, 0x38) going up and down in turn:
// 0x31 up, 0x38 down, 0x38 up, 0x31 down, then again.
//
// Threads: the thread that handles the dummy-receive event; the key state
// is process-wide and unguarded, as only one port wrapper asks.
#ifndef ORVANEHUI_ORVANEHUIPLIOPACKETMAKER_H
#define ORVANEHUI_ORVANEHUIPLIOPACKETMAKER_H

#include "UI/PLIO/PLIOInterfaces.h"

namespace ORVANE {

class OrvaneHUIPLIOPacketMaker : public PLIO::IDummyPLIOEvent {
public:
    enum : unsigned int { PACKET_SIZE = 6 };

    // One key frame into out; length 6 and 0. A buffer under 6 bytes gets
    // nothing (length 0, 0x80000000) and the cycle does not move on.
    kerr_t makePLIOPacket(unsigned char* out, unsigned int size, unsigned int& length) override;

    // Starts the cycle again from its first frame (tests).
    static void test_reset();
};

}  // namespace ORVANE

#endif
