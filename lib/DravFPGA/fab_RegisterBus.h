// The register bus of this platform, which has none: every write becomes the
// line "write regAddress:0x%04x regData:0x%04x\n" for a sink (standard
// output unless another is installed) and every read answers from a table.
// The FPGA layer runs on one thread; so do the hooks.
#ifndef DRAVFPGA_FAB_REGISTERBUS_H
#define DRAVFPGA_FAB_REGISTERBUS_H

#include <stdint.h>

namespace FAB_BUS {

class IRegisterSink {
public:
    virtual ~IRegisterSink() {}
    // One register write; formatWriteLine gives its line.
    virtual void registerWritten(uint16_t address, uint16_t data) = 0;
};

// The trace line of a write, with its line feed, into a buffer of at least
// 48 bytes.
void formatWriteLine(char* buffer, unsigned int size, uint16_t address, uint16_t data);

// Returns the previous sink; null puts standard output back. The sink must
// outlive its installation.
IRegisterSink* setRegisterSink(IRegisterSink* sink);

// What the reads answer.
struct ReadAnswers {
    uint16_t sysMute = 0x0000;
    uint16_t hardMuteEnable = 0x0004;
    uint16_t hardMuteStatus = 0x0004;
    uint16_t twoTrackClock = 0;
    uint16_t addaType = 0x0000;
    uint16_t addaFsMode = 0;
    uint16_t phantom = 0x0000;
    uint16_t gpioIn = 0x0003;
    uint16_t gpioOut = 0x0000;
    uint16_t patchDiag = 0x0000;
    uint32_t inputMonitor = 0x55555555u;
    uint32_t deviceId = 0x46414200u;  // "FAB" and a zero, most significant byte first
    uint16_t version = 0x0213;
};

// The answers in use, to change in a test; resetReadAnswers puts the fixed
// ones back (and the word clock to 1).
ReadAnswers& readAnswers();
void resetReadAnswers();

}  // namespace FAB_BUS

#endif
