// Where the console's serial-line clients get their ports when the boards
// are emulated inside the program: the recorder's port (5) is an emulated
// port that the emulated recorder board answers. No other board is emulated
// here, so every other number answers null (with a debug break).
#ifndef ORVANEGUI_EMULATION_COMPORT_ORVANECOMPORTFACTORY_H
#define ORVANEGUI_EMULATION_COMPORT_ORVANECOMPORTFACTORY_H

namespace COMM {
class ICommPort;
}

namespace ORVANE {

// A new port owned by the caller; null for a port without emulated board or
// without memory. The recorder board (OrvaneGUIRecPlayComPort) must have
// been made on a thread with an event loop before the first port opens.
COMM::ICommPort* makeCommPort(unsigned int port);

}  // namespace ORVANE

#endif
