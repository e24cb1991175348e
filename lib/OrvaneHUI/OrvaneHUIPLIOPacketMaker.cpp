#include "OrvaneHUI/OrvaneHUIPLIOPacketMaker.h"

#include "klib/klib_status.h"

namespace ORVANE {

namespace {

// Which key and whether the next frame presses it; shared by every maker.
bool s_SecondKey = false;
bool s_Pressed = false;

}  // namespace

kerr_t OrvaneHUIPLIOPacketMaker::makePLIOPacket(unsigned char* out, unsigned int size, unsigned int& length) {
    length = 0;
    if (!out || size < PACKET_SIZE) return KERR_FAIL;
    out[0] = 0x3A;  // node address
    out[1] = 0x03;  // bytes after the application id
    out[2] = 0x41;  // switch application
    out[3] = 0x10;  // key on/off
    out[4] = s_SecondKey ? 0x38 : 0x31;
    if (s_Pressed) {
        out[5] = 1;
        s_Pressed = false;
    } else {
        out[5] = 0;
        s_Pressed = true;
        s_SecondKey = !s_SecondKey;
    }
    length = PACKET_SIZE;
    return 0;
}

void OrvaneHUIPLIOPacketMaker::test_reset() {
    s_SecondKey = false;
    s_Pressed = false;
}

}  // namespace ORVANE
