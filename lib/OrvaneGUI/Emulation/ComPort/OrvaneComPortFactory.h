// Where the console's serial-line clients get their ports. No hardware port
// exists here and the emulated ones are built only by tests, so every number
// answers null (with a debug break) and the recorder thread stops its start.
#ifndef ORVANEGUI_EMULATION_COMPORT_ORVANECOMPORTFACTORY_H
#define ORVANEGUI_EMULATION_COMPORT_ORVANECOMPORTFACTORY_H

namespace COMM {
class ICommPort;
}

namespace ORVANE {

COMM::ICommPort* makeCommPort(unsigned int port);

}  // namespace ORVANE

#endif
