// The sub-CPU's end of the command packets: takes a packet's payload (the
// command byte and its arguments; the transport has stripped N and the
// application id) and carries it out on the sub-CPU's controller model.
// Nothing is read beyond the given length.
#ifndef MINILCD_MINILCDRECEIVER_H
#define MINILCD_MINILCDRECEIVER_H

#include <stdint.h>

#include "MiniLcd/MiniLcdApi.h"

namespace MINILCD {

class MiniLcdReceiver {
public:
    MiniLcdReceiver() = default;
    virtual ~MiniLcdReceiver() = default;

    int32_t initialize(MiniLcdApi& api);
    // 0x80000006 before initialize; 0x80000001 for null data; 0x80000003 for
    // no bytes, an unknown command or short arguments; 0x80000004 for a
    // refused field value or a failed model call.
    int32_t onReceived(const uint8_t* data, unsigned long length);

private:
    MiniLcdApi* api_ = nullptr;
};

// One decoder per command: the model, the argument bytes after the command
// byte and their count. 0x80000003 for short arguments (or a font id without
// a font collection), 0x80000004 for a refused field or model call, else 0.
int32_t cmd_initCPU(MiniLcdApi& api, const uint8_t* data, unsigned long length);
int32_t cmd_makeLCD(MiniLcdApi& api, const uint8_t* data, unsigned long length);
int32_t cmd_startstopLCD(MiniLcdApi& api, const uint8_t* data, unsigned long length);
int32_t cmd_deleteObjects(MiniLcdApi& api, const uint8_t* data, unsigned long length);
int32_t cmd_makePopup(MiniLcdApi& api, const uint8_t* data, unsigned long length);
int32_t cmd_movePopup(MiniLcdApi& api, const uint8_t* data, unsigned long length);
int32_t cmd_showPopup(MiniLcdApi& api, const uint8_t* data, unsigned long length);
int32_t cmd_animatePopup(MiniLcdApi& api, const uint8_t* data, unsigned long length);
int32_t cmd_makeRegion(MiniLcdApi& api, const uint8_t* data, unsigned long length);
int32_t cmd_resizeRegion(MiniLcdApi& api, const uint8_t* data, unsigned long length);
int32_t cmd_setRegionColor(MiniLcdApi& api, const uint8_t* data, unsigned long length);
int32_t cmd_setRegionFont(MiniLcdApi& api, const uint8_t* data, unsigned long length);
int32_t cmd_setRegionBarType(MiniLcdApi& api, const uint8_t* data, unsigned long length);
int32_t cmd_drawRegionText(MiniLcdApi& api, const uint8_t* data, unsigned long length);
int32_t cmd_drawRegionBitmap(MiniLcdApi& api, const uint8_t* data, unsigned long length);
int32_t cmd_drawRegionBar(MiniLcdApi& api, const uint8_t* data, unsigned long length);
int32_t cmd_clearRegion(MiniLcdApi& api, const uint8_t* data, unsigned long length);
int32_t cmd_setContrast(MiniLcdApi& api, const uint8_t* data, unsigned long length);
int32_t cmd_setBasicBrightness(MiniLcdApi& api, const uint8_t* data, unsigned long length);
int32_t cmd_setLED(MiniLcdApi& api, const uint8_t* data, unsigned long length);
int32_t cmd_blinkLED(MiniLcdApi& api, const uint8_t* data, unsigned long length);
int32_t cmd_syncTrigger(MiniLcdApi& api, const uint8_t* data, unsigned long length);
int32_t cmd_changeMode(MiniLcdApi& api, const uint8_t* data, unsigned long length);

// out = data[offset]; 0 and 0x80000001 for null data, 0x80000003 for an
// offset at or beyond the length.
int32_t cmd_getData(uint8_t& out, unsigned long offset, const uint8_t* data, unsigned long length);
// The width bits of data[offset] whose highest is bit topBit (0..7);
// 0x80000001 when topBit > 7 or width > topBit + 1.
int32_t cmd_getData(uint8_t& out, unsigned long offset, const uint8_t* data, unsigned long length, uint8_t topBit,
                    uint8_t width);

}  // namespace MINILCD

#endif
