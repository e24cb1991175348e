#include "OrvaneConsoleSystemThread.h"

namespace ORVANE {

// Apart from the GUI root's headers, which cannot meet the device control's.
TMS::SystemThread* createConsoleSystemThread() { return new OrvaneConsoleSystemThread(); }

}  // namespace ORVANE
