// The console's service threads that switches of "SystemSetting.ini"
// (section "Setting") start, and the stand-ins for the hardware they open.
//
// | switch       | thread                                   | its line or device          |
// |--------------|------------------------------------------|-----------------------------|
// | "UseHUI"     | "HUI", the panel                          | serial port "HUIPort"       |
// | "UseMIDI"    | "MIDI", MIDI and DAW remote control       | serial port 3               |
// | "UseFPGA"    | "FPGA", with the digital-I/O controller   | the register bus            |
// |              | "DSP", a stand-in for the audio DSP       | none on this platform       |
// | "UseDante"   | "Dante", the Dante module's control       | none on this platform       |
// | "UseRecPlay" | "RecPlay", the USB recorder's host        | serial port 5               |
// | "UseDiag"    | "Diag", the diagnosis console (TCP 50001) | and in self-diagnosis       |
// |              | "MacBarServer" (TCP 50003)                | its provisioning server     |
//
// A serial port takes the device "CommPortDevice<number>" names; without
// one, an emulated board answers on a pseudo-terminal (the panel board, the
// USB-to-host MIDI bridge) or inside the program (the recorder board). The
// register bus of this platform has no hardware: each write is printed as
// its trace line on standard output, among the log's lines.
#ifndef APP_CONSOLE_ORVANECONSOLESERVICES_H
#define APP_CONSOLE_ORVANECONSOLESERVICES_H

#include <memory>

namespace ORVANE {

class OrvaneEmulatedPanelBoard;
class OrvaneEmulatedMidiBridge;

struct OrvaneConsoleSwitches {
    bool panel = false;
    bool midi = false;
    bool fpga = false;
    bool dante = false;
    bool recorder = false;
    bool diagnosis = false;

    // From the product information, which must be initialised.
    static OrvaneConsoleSwitches read();
};

// Made on the GUI thread before the thread tree starts, destroyed after it
// stopped.
class OrvaneConsoleHardware {
public:
    explicit OrvaneConsoleHardware(const OrvaneConsoleSwitches& switches);
    ~OrvaneConsoleHardware();
    OrvaneConsoleHardware(const OrvaneConsoleHardware&) = delete;
    OrvaneConsoleHardware& operator=(const OrvaneConsoleHardware&) = delete;

private:
    // The port's device: the setting's, else the emulated board's (started
    // here); false when neither is at hand.
    template <class Board>
    bool attach(unsigned int port, std::unique_ptr<Board>& board);

    std::unique_ptr<OrvaneEmulatedPanelBoard> m_Panel;
    std::unique_ptr<OrvaneEmulatedMidiBridge> m_Midi;
    unsigned int m_PanelPort = 0;
    bool m_Ports[16] = {};
    bool m_Recorder = false;
};

}  // namespace ORVANE

#endif
