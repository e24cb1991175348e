/*
 * Reads the service switches from the product information and puts a device behind each serial
 * port the switched-on services need. The hardware object attaches the panel and MIDI ports
 * through attach(), which uses a configured device if there is one and starts an emulated board
 * otherwise. The recorder gets a port maker instead. m_Ports and m_Recorder note what was set up,
 * and the destructor undoes just that.
 */
#include "OrvaneConsoleServices.h"

#include <string>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneEmulatedSerialDevices.h"
#include "OrvaneGUI/Emulation/ComPort/OrvaneComPortFactory.h"
#include "OrvaneGUI/Emulation/ComPort/OrvaneGUIRecPlayComPort.h"
#include "OrvaneMIDI/OrvaneMIDIProtocol/OrvaneMidiProtocolHandler.h"
#include "RecPlay/App/OrvaneRecPlayFacade.h"
#include "UI/PLIO/ComPort/CommPortMac.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

bool switchOn(OrvaneProductInfo& info, const char* key) {
    return OrvaneProductInfo::parseSwitch(info.serviceSetting(key, ""));
}

}  // namespace

OrvaneConsoleSwitches OrvaneConsoleSwitches::read() {
    OrvaneProductInfo& info = *OrvaneProductInfo::getInstance();
    OrvaneConsoleSwitches s;
    s.panel = info.huiControlMode() != 0;
    s.midi = switchOn(info, "UseMIDI");
    s.fpga = switchOn(info, "UseFPGA");
    s.dante = switchOn(info, "UseDante");
    s.recorder = switchOn(info, "UseRecPlay");
    s.diagnosis = switchOn(info, "UseDiag");
    return s;
}

// A failed attach() does not stop the steps after it; its port simply stays unmarked in m_Ports.
OrvaneConsoleHardware::OrvaneConsoleHardware(const OrvaneConsoleSwitches& switches) {
    OrvaneProductInfo& info = *OrvaneProductInfo::getInstance();
    if (switches.panel) {
        m_PanelPort = info.huiPort();
        (void)attach(m_PanelPort, m_Panel);
    }
    if (switches.midi) (void)attach(MIDI_COMM_PORT, m_Midi);
    if (switches.recorder) {
        // The board answers on this thread's event loop.
        (void)OrvaneGUIRecPlayComPort::getInstance();
        (void)setRecPlayCommPortMaker(&makeCommPort);
        m_Recorder = true;
    }
}

OrvaneConsoleHardware::~OrvaneConsoleHardware() {
    if (m_Recorder) (void)setRecPlayCommPortMaker(nullptr);
    // Ports let go of their devices before the boards are destroyed, so none is left set to the
    // path of a board that is gone.
    for (unsigned int port = 0; port < sizeof m_Ports / sizeof m_Ports[0]; ++port)
        if (m_Ports[port]) (void)COMM::setCommPortDevice(port, nullptr);
    m_Midi.reset();
    m_Panel.reset();
}

template <class Board>
bool OrvaneConsoleHardware::attach(unsigned int port, std::unique_ptr<Board>& board) {
    // The panel's port number comes from the product information, so it is checked before it
    // indexes m_Ports.
    if (port >= sizeof m_Ports / sizeof m_Ports[0]) {
        K_LOG("[E] OrvaneConsoleHardware - serial port %u does not exist\n", port);
        return false;
    }
    std::string device = OrvaneProductInfo::getInstance()->commPortDevice(port);
    if (device.empty()) {
        // The board is started before its path is asked for. If start() fails the holder is
        // emptied again and the port is left untouched.
        board.reset(new Board());
        if (!board->start()) {
            board.reset();
            return false;
        }
        device = board->devicePath();
        K_LOG("[i] OrvaneConsoleHardware - serial port %u: an emulated board on %s\n", port, device.c_str());
    }
    if (COMM::setCommPortDevice(port, device.c_str()) != 0) {
        K_LOG("[E] OrvaneConsoleHardware - serial port %u cannot take the device %s\n", port, device.c_str());
        return false;
    }
    // Marked only after the port took the device, since the destructor clears the marked ports.
    m_Ports[port] = true;
    return true;
}

}  // namespace ORVANE
